// Templates and the framework document.
//
// The framework document is read whole: Save As Framework Document writes a whole page, so a
// framework document saved from a long page must come back with its end, not cut off after its
// first kilobyte.

#include "editor/Templates.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/Documents.h"
#include "editor/MenuGroups.h"
#include "platform/Events.h"
#include "platform/FileUtils.h"
#include "platform/IniFiles.h"
#include "platform/WriteGate.h"
#include "platform/WriteGateCopies.h"
#include "widgets/FBrowse.h"

#include <map>
#include <vector>

namespace {

const char* const FrameworkFileName = "framewk.htm";

// The file's text up to its first NUL; empty when there is no file or it cannot be read.
String ReadFrameworkText(const String& fileName) {
    String text;
    try {
        text = ReadFileBytes(fileName);
    } catch (const Exception&) {
        return String();
    }
    return AdjustLineBreaks(text.substr(0, text.find('\0')));
}

// The same folder, however it was written: with or without its last separator, through "..", or
// through a link to it.
bool SameFolder(const String& one, const String& other) {
    return ResolvedFileName(one) == ResolvedFileName(other);
}

// The folder as every path inside it begins.
String FolderPrefix(const String& folder) {
    return IncludeTrailingPathDelimiter(ExpandFileName(folder));
}

// Whether the path names something inside the folder (given with its trailing separator).
bool WithinFolder(const String& path, const String& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

} // namespace

// A link inside the folder may lead out of it: the file that the name reaches must lie inside
// too, or an edited phrase would be written over a file elsewhere.
String GlossaryPhraseFile(const String& folder, const String& entry) {
    if (entry.empty())
        return String();
    const String inside = FolderPrefix(folder);
    const String path = ExpandFileName(entry[0] == PathDelim ? entry : inside + entry);
    const bool within = WithinFolder(path, inside) &&
                        WithinFolder(ResolvedFileName(path),
                                     IncludeTrailingPathDelimiter(ResolvedFileName(folder)));
    return within ? path : String();
}

void TTemplates::Build() {
    using MenuGroup::Templates;
    Template1 = Form.AddMenuItem(Form.New1, MenuGroup::Template, "Template1", "From &Template...");
    OpenTemplate =
        Form.AddMenuItem(Form.Open1, MenuGroup::Template, "OpenTemplate", "&Template...");
    SaveAsTemplate =
        Form.AddMenuItem(Form.File1, Templates, "SaveAsTemplate", "Save As &Template...");
    SaveAsFrameworkDocument1 = Form.AddMenuItem(Form.File1, Templates, "SaveAsFrameworkDocument1",
                                                "Save As &Framework Document");
    Form.AddPageCommands({SaveAsTemplate, SaveAsFrameworkDocument1});
    Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::OffInMenus,
                                  {SaveAsTemplate});
    TemplateFolder1 =
        Form.AddMenuItem(Form.Setup1, Templates, "TemplateFolder1", "&Template Folder...");
}

void TTemplates::Bind() {
    BindCommand(Form, Template1->OnClick, HelpContexts::Template1Click,
                Handler(this, &TTemplates::Template1Click));
    BindCommand(Form, OpenTemplate->OnClick, HelpContexts::OpenTemplateClick,
                Handler(this, &TTemplates::OpenTemplateClick));
    BindCommand(Form, SaveAsTemplate->OnClick, HelpContexts::SaveAsTemplateClick,
                Handler(this, &TTemplates::SaveAsTemplateClick));
    BindCommand(Form, SaveAsFrameworkDocument1->OnClick,
                HelpContexts::SaveAsFrameworkDocument1Click,
                Handler(this, &TTemplates::SaveAsFrameworkDocument1Click));
    BindCommand(Form, TemplateFolder1->OnClick, HelpContexts::TemplateFolder1Click,
                Handler(this, &TTemplates::TemplateFolder1Click));
}

void TTemplates::MenuOpening(TMenuItem& menu) {
    if (&menu == Form.File1)
        SaveAsTemplate->SetEnabled(Form.PageCommandsOffered());
}

// ---- Templates ----

// The template's text makes an untitled page, so Save never writes over the template.
void TTemplates::Template1Click(TObject* /*Sender*/) {
    Form.Documents->OpenDocument("", true, false, false);
    Form.UpdateDocumentCommands();
}

void TTemplates::OpenTemplateClick(TObject* /*Sender*/) {
    Form.Documents->OpenDocument("", true, true, false);
    Form.UpdateDocumentCommands();
}

void TTemplates::SaveAsTemplateClick(TObject* /*Sender*/) {
    Form.Documents->SaveDocument(Form.ActivePageIndex(), true, true);
}

// A folder of the program's own when none is set, so that the glossary's files and the templates
// never land loose in the home folder.
void TTemplates::ReadSettings() {
    TemplateFolder = Form.ProgramFolder() + "templates" + PathDelim;
    Settings().Create();
    if (!Settings().Read("TemplateFolder", TemplateFolder))
        ForceProgramFolders(TemplateFolder);
}

void TTemplates::TemplateFolder1Click(TObject* /*Sender*/) {
    TFolderBrowse& browser = *Form.FolderBrowse1;
    browser.SetDirectory(TemplateFolder);
    browser.SetTitle("Select Template Folder");
    if (!browser.Execute(FolderBrowserOwner))
        return;
    const String chosen = browser.Directory();
    if (!TemplateFolder.empty() && !SameFolder(TemplateFolder, chosen))
        TakeGlossaryAlong(TemplateFolder, chosen);
    TemplateFolder = chosen;
    Settings().WriteString("TemplateFolder", chosen);
}

// A folder that has a glossary of its own keeps it, and that glossary is used from now on: its
// phrases are the ones the user made for that folder (it may well be a copy of a whole template
// folder), and a glossary is never written over. The old glossary stays whole where it was, ready
// for the day that folder is chosen again; the user is told, since the phrases shown change.
// Joining the two was the other way, but it mixes two sets of phrases whose titles may clash, and
// nothing could part them again.
void TTemplates::TakeGlossaryAlong(const String& oldFolder, const String& newFolder) {
    const String from = IncludeTrailingPathDelimiter(oldFolder) + GlossaryIndexName;
    if (!FileExists(from))
        return;
    const String to = IncludeTrailingPathDelimiter(newFolder) + GlossaryIndexName;
    if (FileExists(to))
        MessageBox(Form.Handle(),
                   "The folder " + newFolder + " has a glossary of its own, " + to +
                       ", which is used from now on.\r\nThe glossary " + from + " stays there.",
                   "Quiltmarker", MB_OK | MB_ICONINFORMATION);
    else
        MoveGlossary(oldFolder, newFolder);
}

// The glossary reads phrase files only inside its own folder, so they come along with the index
// (keeping their places within the folder), and the entries that named them by their old full
// paths are given the new ones. Nothing is deleted before everything has been copied, nothing in
// the new folder (no file, no link) is written over, and an old file is deleted only as it was
// copied: one that another program changed meanwhile stays.
void TTemplates::MoveGlossary(const String& oldFolder, const String& newFolder) {
    const String from = IncludeTrailingPathDelimiter(oldFolder) + GlossaryIndexName;
    const String to = IncludeTrailingPathDelimiter(newFolder) + GlossaryIndexName;
    std::vector<TFileRead> made;
    const auto fail = [&](const String& target) {
        for (const TFileRead& file : made)
            DeleteOwnFile(file);
        MessageBox(Form.Handle(),
                   "The glossary file could not be copied to " + target + ".\r\nIt stays in " +
                       from + ".",
                   "Quiltmarker", MB_OK | MB_ICONWARNING);
    };
    const TFileRead oldIndex(from, CurrentFileVersion(from));
    TIniFile oldEntries(from);
    TStringList titles;
    oldEntries.ReadSection(GlossaryPhraseSection, &titles);
    std::map<String, String> copies; // each phrase file and its copy: titles may share a file
    std::vector<std::pair<String, String>> entries; // each title's new entry
    std::vector<TFileRead> copied;
    // A phrase in a subfolder gets that subfolder in the new folder, made in the folder chosen.
    const THeldFolder newHeld(newFolder);
    const String newPrefix = IncludeTrailingPathDelimiter(newFolder);
    for (int i = 0; i < titles.Count(); ++i) {
        const String source = GlossaryPhraseFile(
            oldFolder, oldEntries.ReadString(GlossaryPhraseSection, titles[i], ""));
        if (source.empty() || !FileExists(source))
            continue;
        String& target = copies[source];
        if (target.empty()) {
            target = newPrefix + source.substr(FolderPrefix(oldFolder).size());
            copied.emplace_back(source, CurrentFileVersion(source));
            if (!MakeFoldersIn(newHeld, ExtractFilePath(target.substr(newPrefix.size()))) ||
                !CopyGlossaryFile(source, target, made)) {
                fail(target);
                return;
            }
        }
        entries.emplace_back(titles[i], target);
    }
    // The index is copied last, once every phrase has its copy, and its entries then changed.
    if (!CopyGlossaryFile(from, to, made)) {
        fail(to);
        return;
    }
    try {
        TIniFile index(to);
        for (const auto& [title, target] : entries)
            index.WriteString(GlossaryPhraseSection, title, target);
    } catch (const Exception&) {
        fail(to);
        return;
    }
    DeleteReadFile(oldIndex);
    for (const TFileRead& source : copied)
        DeleteReadFile(source);
}

// The copy is a new file: false when a file or link holds its name or the copy fails.
bool TTemplates::CopyGlossaryFile(const String& source, const String& target,
                                  std::vector<TFileRead>& made) {
    try {
        TFileRead copy = CopyToChosenFile(source, target, false, wpNone);
        if (!copy.Known())
            return false;
        made.push_back(std::move(copy));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// ---- The framework document ----

String TTemplates::FrameworkDocumentName() const {
    return Form.ProgramFolder() + FrameworkFileName;
}

std::pair<String, String> TTemplates::FrameworkDocumentParts() const {
    const String text = ReadFrameworkText(FrameworkDocumentName());
    if (text.empty()) {
        const String& tab = Form.AutoInsertTab();
        return {"<HTML>\r\n<HEAD>\r\n" + tab + "<TITLE>\r\n\r\n" + tab + "</TITLE>\r\n" +
                    "</HEAD>\r\n\r\n<BODY>\r\n",
                "\r\n</BODY>\r\n</HTML>"};
    }
    const int body = Pos("<BODY", UpperCase(text));
    if (body == 0)
        return {text, String()};
    const size_t close = text.find('>', static_cast<size_t>(body - 1));
    const size_t headLength = close == String::npos ? text.size() : close + 1;
    return {text.substr(0, headLength) + "\r\n", text.substr(headLength)};
}

// The page keeps its own name, caption and modified flag: the framework document is a copy. Enter
// keeps the framework document that is there.
void TTemplates::SaveAsFrameworkDocument1Click(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    const String path = FrameworkDocumentName();
    if (AskToReplaceFrameworkDocument("Save this file as your new 'framework' document,\r\n     '" +
                                      path + "'?"))
        Form.Documents->WriteEditorText(Form.GetMemo(-1), path);
}

bool TTemplates::AskToReplaceFrameworkDocument(const String& question) const {
    const String linkNote = ChosenLinkNote(FrameworkDocumentName());
    return MessageBox(Form.Handle(), question + (linkNote.empty() ? "" : "\r\n" + linkNote),
                      "Quiltmarker", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
