#pragma once
// Templates and the framework document: pages started from a template, templates opened and
// saved, the template folder (which takes the glossary along when it moves, unless the new folder
// has a glossary of its own), and the framework document that new pages can be wrapped in, saved
// from the active page. Templates go through the documents' opening and saving; the framework
// document is read and written here.

#include "editor/MainFormFeature.h"
#include "platform/SysUtils.h"
#include "platform/WriteGate.h"

#include <utility>
#include <vector>

// The glossary's index file, in the template folder (the program folder while none is set), and
// its section of titles, each with its phrase file.
inline const char* const GlossaryIndexName = "glossary.ini";
inline const char* const GlossaryPhraseSection = "Custom Phrases";

// The full path of the phrase file that an index entry names: a name inside the glossary's
// folder, or a full path into it. "" for an empty entry and for one that names a file outside the
// folder (a full path elsewhere, or a name that climbs out through ".."): the glossary neither
// reads nor writes files outside its own folder, so an index can never make an edited phrase
// land anywhere else.
String GlossaryPhraseFile(const String& folder, const String& entry);

class TMenuItem;

class TTemplates : public TMainFormFeature {
public:
    using TMainFormFeature::TMainFormFeature;
    // From Template follows Blank Document, Template follows Open's File..., the two saving items
    // follow Save As, and Template Folder goes into Set up.
    void Build() override;
    void Bind() override;
    // The template folder; one that is not set yet is the program's own, made now.
    void ReadSettings() override;
    void MenuOpening(TMenuItem& menu) override;

    void Template1Click(TObject* Sender);
    void OpenTemplateClick(TObject* Sender);
    void SaveAsTemplateClick(TObject* Sender);
    void SaveAsFrameworkDocument1Click(TObject* Sender);
    void TemplateFolder1Click(TObject* Sender);

    // The framework document's file, in the program folder.
    String FrameworkDocumentName() const;
    // Asks the question before the framework document is written over (Yes/No, No the default),
    // naming where a link at its name leads: the file written is the one it leads to.
    bool AskToReplaceFrameworkDocument(const String& question) const;
    // What a new framework document puts before the caret (up to the end of the BODY start tag,
    // then a line break) and after it; the built-in skeleton when the file gives no text.
    std::pair<String, String> FrameworkDocumentParts() const;
    // The folder where templates are kept and looked for, and the glossary with them.
    const String& Folder() const { return TemplateFolder; }

private:
    // The glossary goes along to the new template folder, unless that folder has one of its own.
    void TakeGlossaryAlong(const String& oldFolder, const String& newFolder);
    // The index and the phrase files it names go from the old folder to the new one; a file that
    // cannot be copied is reported, and the old folder stays as it was with nothing left behind in
    // the new one.
    void MoveGlossary(const String& oldFolder, const String& newFolder);
    bool CopyGlossaryFile(const String& source, const String& target, std::vector<TFileRead>& made);

    TMenuItem* Template1 = nullptr;
    TMenuItem* OpenTemplate = nullptr;
    TMenuItem* SaveAsTemplate = nullptr;
    TMenuItem* SaveAsFrameworkDocument1 = nullptr;
    TMenuItem* TemplateFolder1 = nullptr;
    String TemplateFolder;
};
