/*
 * Adds the body, frameset, frame and inline-frame buttons and binds each one to its handler. The
 * body handler runs only when a page is open. After OK it reads the page, retires its BODY start
 * tag, writes the page back and recolours if anything changed, then inserts the new tag and
 * scrolls back to where the view was. The frameset and frame buttons share the frames wizard,
 * which is given a mode, the editor and a callback that inserts through TagInsertion. The
 * inline-frame form gets the editor and the page folder, and this code does nothing more after it
 * closes.
 */
#include "tags/PageStructureDialogs.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/TagColouring.h"
#include "platform/Events.h"
#include "platform/RichEdit.h"
#include "tags/BodyTags.h"
#include "tags/DialogAttributes.h"
#include "tags/HTMLBodyForm.h"
#include "tags/HTMLFrameWizForm1.h"
#include "tags/HTMLIFrame.h"
#include "tags/TagBarGroups.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

void TPageStructureDialogs::Build() {
    BodyButton = Form.TagButtons->AddButton(TagBarGroup::Body, "BodyButton", "BODY", "<BODY>",
                                            TPressKind::KeepsShift);
    FrameSetButton = Form.TagButtons->AddButton(TagBarGroup::FrameSets, "FrameSetButton", "FSET",
                                                "Frame set <FRAMESET>", TPressKind::KeepsShift);
    FrameButton = Form.TagButtons->AddButton(TagBarGroup::FrameSets, "FrameButton", "FRAME",
                                             "Frame <FRAME>", TPressKind::KeepsShift);
    IFrameButton = Form.TagButtons->AddButton(TagBarGroup::InlineFrame, "IFrameButton", "IFR",
                                              "Inline frame <IFRAME>", TPressKind::KeepsShift);
}

void TPageStructureDialogs::Bind() {
    BindCommand(Form, BodyButton->OnClick, HelpContexts::BodyButtonClick,
                Handler(this, &TPageStructureDialogs::BodyButtonClick));
    BindCommand(Form, FrameSetButton->OnClick, HelpContexts::FrameSetButtonClick,
                Handler(this, &TPageStructureDialogs::FrameSetButtonClick));
    BindCommand(Form, FrameButton->OnClick, HelpContexts::FrameButtonClick,
                Handler(this, &TPageStructureDialogs::FrameButtonClick));
    BindCommand(Form, IFrameButton->OnClick, HelpContexts::IFrameButtonClick,
                Handler(this, &TPageStructureDialogs::IFrameButtonClick));
}

TRichEdit* TPageStructureDialogs::OpenEditor() const {
    return Form.PageInUse(-1) ? Form.GetMemo(-1) : nullptr;
}

// The page's text is rewritten whole only when it held a BODY start tag; the end tag is added
// unless the page already ends its body in exactly "</BODY>" and nothing is selected.
void TPageStructureDialogs::BodyButtonClick(TObject* /*Sender*/) {
    TRichEdit* editor = OpenEditor();
    // With no page open, the dialog is never shown.
    if (!editor)
        return;
    TDialogGuard<TBodyForm> dialog(BodyForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->PageFolder = DialogPageFolder(Form);
    dialog->Prepare();
    if (dialog.ShowModal() != mrOk)
        return;
    // The hourglass is held until the method returns, which covers the rewrite, the insertion and
    // the scroll.
    TScreenCursorScope hourglass(crHourGlass);
    // The top visible line is taken before the page is written back, so the view can be scrolled
    // back to it at the end.
    const int firstLine = Form.FirstVisibleLine(editor);
    const TPageText before = ReadPage(*editor);
    const TPageText after = RetireBodyTag(before);
    WritePage(*editor, after);
    // A page that had no BODY start tag keeps its text, and then the whole-page recolouring is
    // skipped.
    if (after.Text != before.Text)
        Form.TagColouring->ColourAllTags(false);
    // The search is case-sensitive on the rewritten text, so a page ending in "</body>" still gets
    // a "</BODY>" added.
    const bool endPresent = after.SelLength == 0 && after.Text.find("</BODY>") != String::npos;
    Form.TagInsertion->InsertWhole(dialog->BodyTag(), endPresent ? "" : "\r\n</BODY>", 0);
    Form.ScrollToLine(editor, firstLine);
}

void TPageStructureDialogs::FrameSetButtonClick(TObject* /*Sender*/) {
    RunFrameWizard(1);
}

void TPageStructureDialogs::FrameButtonClick(TObject* /*Sender*/) {
    RunFrameWizard(2);
}

void TPageStructureDialogs::RunFrameWizard(int mode) {
    TDialogGuard<TFrameWizForm> dialog(FrameWizForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->PageFolder = DialogPageFolder(Form);
    // With no page open the wizard is given nullptr, and the wizard itself must cope with that.
    dialog->Editor = OpenEditor();
    dialog->Mode = mode;
    // The callback captures this, so its inserts go through the same insertion path as the other
    // buttons and can be made while the wizard is still open.
    dialog->InsertTag = [this](const String& start, const String& end) {
        Form.TagInsertion->InsertWhole(start, end, 0);
    };
    if (dialog.ShowModal() == mrOk)
        Form.TagColouring->ColourAllTags(false);
}

void TPageStructureDialogs::IFrameButtonClick(TObject* /*Sender*/) {
    TDialogGuard<TIFrameForm> dialog(IFrameForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    dialog->Editor = OpenEditor();
    dialog->PageFolder = DialogPageFolder(Form);
    // The result is not used: this method neither inserts text nor recolours after the form
    // closes.
    dialog.ShowModal();
}
