#include "tags/ElementDialogs.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/TagColouring.h"
#include "platform/Events.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "tags/DialogAttributes.h"
#include "tags/HTMLFontTag.h"
#include "tags/HTMLImage.h"
#include "tags/HTMLLink.h"
#include "tags/HTMLListForm.h"
#include "tags/HTMLMailToForm.h"
#include "tags/HTMLMeta.h"
#include "tags/HTMLRuleForm.h"
#include "tags/TagBarGroups.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

namespace {

// The selected text of the open page, "" with no page open.
String SelectedText(const THTMLEMainForm& main) {
    return main.AnyDocumentOpen() ? main.GetMemo(-1)->SelText() : String();
}

// A dialog's element takes the place of the selection.
void ReplaceSelection(THTMLEMainForm& main, const String& start, const String& end) {
    if (main.AnyDocumentOpen())
        main.GetMemo(-1)->ClearSelection();
    main.TagInsertion->InsertWhole(start, end, 0);
}

using F = TElementDialogs;

// In the order the buttons stand on the bar.
struct TDialogButton {
    const String& Group;
    const char* Name;
    const char* Caption;
    const char* Hint;
    TPressKind Press;
    void (TElementDialogs::*Click)(TObject*);
    THelpContext Help;
};

const TDialogButton DialogButtons[] = {
    {TagBarGroup::Elements, "RuleButton", "HR", "Horizontal rule <HR>", TPressKind::ClearsShift,
     &F::RuleButtonClick, HelpContexts::RuleButtonClick},
    {TagBarGroup::Elements, "LinkButton", "A", "Link <A HREF>", TPressKind::ClearsShift,
     &F::LinkButtonClick, HelpContexts::LinkButtonClick},
    {TagBarGroup::Elements, "MailToButton", "@", "Mail link <A HREF=mailto:>",
     TPressKind::ClearsShift, &F::MailToButtonClick, HelpContexts::MailToButtonClick},
    {TagBarGroup::Elements, "ImageButton", "Img", "Image <IMG>", TPressKind::ClearsShift,
     &F::ImageButtonClick, HelpContexts::ImageButtonClick},
    {TagBarGroup::Meta, "MetaButton", "META", "META Tags", TPressKind::NoPress, &F::MetaButtonClick,
     HelpContexts::MetaButtonClick},
    {TagBarGroup::Face, "FaceButton", "FONT", "Font <FONT>", TPressKind::KeepsShift,
     &F::FaceButtonClick, HelpContexts::FaceButtonClick},
    {TagBarGroup::BaseFont, "BaseFontButton", "BASE", "Base font <BASEFONT>",
     TPressKind::KeepsShift, &F::BaseFontButtonClick, HelpContexts::BaseFontButtonClick},
    {TagBarGroup::ListBuilder, "ListButton", "List", "List builder", TPressKind::KeepsShift,
     &F::ListButtonClick, HelpContexts::ListButtonClick},
};

} // namespace

void TElementDialogs::Build() {
    for (const TDialogButton& entry : DialogButtons)
        Buttons.push_back(Form.TagButtons->AddButton(entry.Group, entry.Name, entry.Caption,
                                                     entry.Hint, entry.Press));
}

void TElementDialogs::Bind() {
    for (size_t i = 0; i < std::size(DialogButtons); ++i)
        BindCommand(Form, Buttons[i]->OnClick, DialogButtons[i].Help,
                    Handler(this, DialogButtons[i].Click));
}

void TElementDialogs::LinkButtonClick(TObject* /*Sender*/) {
    if (!Form.AnyDocumentOpen())
        return;
    TDialogGuard<TLinkForm> dialog(LinkForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    dialog->PageFolder = DialogPageFolder(Form);
    dialog->LinkEdit->SetText(SelectedText(Form));
    if (dialog.ShowModal() == mrOk)
        ReplaceSelection(Form, dialog->StartText(), dialog->EndText());
}

void TElementDialogs::ImageButtonClick(TObject* /*Sender*/) {
    TDialogGuard<TImageForm> dialog(ImageForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->PageFolder = DialogPageFolder(Form);
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->ImageTag(), "", 0);
}

void TElementDialogs::FaceButtonClick(TObject* /*Sender*/) {
    RunFontDialog("FONT", "</FONT>");
}

void TElementDialogs::BaseFontButtonClick(TObject* /*Sender*/) {
    RunFontDialog("BASEFONT", "");
}

void TElementDialogs::RunFontDialog(const String& name, const String& end) {
    TDialogGuard<THTMLFontTagForm> dialog(HTMLFontTagForm, TButtonLook::FromSetting);
    if (dialog && dialog.ShowModal() == mrOk)
        BuildFontTag(name, end);
}

// A tag pair around the selection: the Alt or Ctrl of the press on the font button leaves out
// one of its texts, as for every tag button.
void TElementDialogs::BuildFontTag(const String& name, const String& end) {
    const String tag = HTMLFontTagForm->StartTag(name);
    if (!tag.empty())
        Form.TagInsertion->InsertTag(tag, end, 0);
}

// The dialog outlives a Cancel so that what was typed into it is there next time.
void TElementDialogs::ListButtonClick(TObject* /*Sender*/) {
    TDialogGuard<TListForm> dialog(ListForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->Prepare();
    if (dialog.ShowModal() != mrOk) {
        dialog.Keep();
        return;
    }
    Form.TagInsertion->InsertWhole(dialog->ListHTML(Form.AutoInsertTab()), "", 0);
}

void TElementDialogs::MailToButtonClick(TObject* /*Sender*/) {
    TDialogGuard<TMailToForm> dialog(MailToForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->LinkTextEdit->SetText(SelectedText(Form));
    if (dialog.ShowModal() == mrOk)
        ReplaceSelection(Form, dialog->MailLink(), "");
}

void TElementDialogs::RuleButtonClick(TObject* /*Sender*/) {
    TDialogGuard<TRuleForm> dialog(RuleForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->Prepare();
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->RuleTag(), "\r\n", 0);
}

// The page loses its known META tags while the dialog shows; OK writes them back as one block
// after the HEAD start tag, Cancel puts the page back as it was.
void TElementDialogs::MetaButtonClick(TObject* /*Sender*/) {
    if (!Form.AnyDocumentOpen())
        return;
    TDialogGuard<THTMLMetaForm> dialog(HTMLMetaForm, TButtonLook::Unchanged,
                                       [this] { return new THTMLMetaForm(nullptr, Settings()); });
    if (!dialog)
        return;
    dialog.Keep();
    dialog->DontIndexCheck->SetChecked(false);
    dialog->DontFollowCheck->SetChecked(false);
    TRichEdit* editor = Form.GetMemo(-1);
    dialog->SourceEditor = editor;
    const String page = editor->Text();
    const bool modified = editor->Modified();
    const int selStart = editor->SelStart();
    const int selLength = editor->SelLength();
    const int firstVisible = Form.FirstVisibleLine(editor);
    TMetaFields fields = dialog->Fields();
    const String rest = TakeMetaTags(page, fields);
    // A page without the tags keeps its undo history and colours.
    const bool taken = rest != page;
    if (taken)
        SetWholeText(editor, rest);
    dialog->SetFields(fields);
    if (dialog.ShowModal() == mrOk) {
        const int position = MetaBlockPosition(rest);
        editor->SetSelStart(position);
        Form.TagInsertion->InsertWhole(
            MetaBlockAt(rest, position, dialog->Fields(), Form.VerLabelInvis->Caption()), "", 0);
    } else if (taken) {
        SetWholeText(editor, page);
        editor->SetModified(modified);
        editor->SetSelStart(selStart);
        editor->SetSelLength(selLength);
        Form.ScrollToLine(editor, firstVisible);
        Form.UpdateStatusBar();
    }
}

// Text set whole comes in plain: the page gets its colours back at once.
void TElementDialogs::SetWholeText(TRichEdit* editor, const String& text) {
    editor->SetText(text);
    Form.TagColouring->ColourAllTags(false);
}
