#pragma once
// Publishing from the main window: the Publish button and the Publish menu's commands on the
// active page (Current Document, Multiple Documents, For Validation), the publish folder, the
// publisher's set-up, the pre-publish preference and the validation copy.

#include "editor/MainFormFeature.h"
#include "platform/SysUtils.h"
#include "platform/WriteGate.h"

#include <vector>

class TQmToolbarButton;

class TPublishCommands : public TMainFormFeature {
public:
    using TMainFormFeature::TMainFormFeature;
    void Build() override;
    void Bind() override;

    void PublishButtonClick(TObject* Sender);
    void PublishButtonMouseEnter(TObject* Sender);
    // The Publish menu drops down: Current Document needs a page, the commands on the file list
    // a selection in it.
    void Publish1Click(TObject* Sender);
    void MultipleDocuments1Click(TObject* Sender);
    void SetupPublisherClick(TObject* Sender);
    void Prepublishfiles1Click(TObject* Sender);
    void ForValidation1Click(TObject* Sender);
    // The stored publish folder, empty when none is stored.
    String ReadPublishFolder() const;
    // The internal browser's preview publishes the page into the preview's own file (as the
    // publisher's preview settings name it), for the folder given, through the button's binding,
    // so that publishing's dialogs answer F1 with its topic. Nothing is saved and no publish
    // folder is asked for or stored; the preview's closing ends it.
    void PublishForPreview(const String& source, const String& folder);
    void EndPreviewPublishing();

private:
    TQmToolbarButton* PublishButton = nullptr;
    TMenuItem* CurrentDocument1 = nullptr;
    TMenuItem* MultipleDocuments1 = nullptr;
    TMenuItem* ForValidation1 = nullptr;
    TMenuItem* SetupPublisher = nullptr;
    bool PublishPreviewCopy = false;
    String PreviewFileName;
    String PreviewFolder;
    // The folder the validation copy is published into, in place of the stored one; empty
    // otherwise.
    String RunFolder;
    // The validation copies this run of the program published, as each was left: the next
    // validation in the same folder replaces its own copy while it is still as published.
    std::vector<TFileRead> ValidationCopies;

    // Asks for the publish folder with the publish-folder dialog, saving a modified page first
    // when one is in use; false when the dialog was left without a choice (Cancel, Escape, its
    // close box).
    bool ChoosePublishFolder(int page, bool inUse);
    // The stored publish folder, else the one chosen in the dialog (empty when none is stored
    // then); false when the dialog was left without a choice.
    bool StoredOrChosenFolder(int page, bool inUse, String& folder);
    // The folder the page is published into: the validation copy's, else the stored or chosen one;
    // false when the folder dialog was cancelled.
    bool FolderToPublishTo(int page, bool inUse, String& folder);
    // Saves the page when its editor is shown and modified; false when it stays modified (the
    // save was cancelled or failed).
    bool SaveBeforePublishing(int page);
    // One run of the publisher on the source file into the folder, with the hourglass.
    void RunPublisher(const String& source, const String& folder);
    // The folder the validation copy goes into.
    THeldFolder CopysFolder(int page) const;
    // Publishes the page's text as "zvalid~.html" into the page's own folder, or under the next
    // free name where a file or link holds that one.
    void PublishValidationCopy(int page);
};
