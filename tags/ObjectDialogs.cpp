/*
 * Adds five tag-bar buttons and wires each to a handler: the applet, multimedia and DIV/SPAN
 * buttons open modal dialogs, and the style button inserts an empty style block directly. A dialog
 * handler builds a TDialogGuard, does nothing if the guard comes out empty, prepares the form, and
 * only on OK passes the form's texts to TagInsertion. DIV and SPAN share one form, which is given
 * the element name and the class names read from the active page's style block. Build must run
 * before Bind, because Bind dereferences the button pointers that Build stores.
 */
#include "tags/ObjectDialogs.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "site/FilePane.h"
#include "tags/DialogAttributes.h"
#include "tags/HTMLAppletForm.h"
#include "tags/HTMLDivForm.h"
#include "tags/HTMLSoundForm.h"
#include "tags/TagBarGroups.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmToolbars.h"

namespace {

// The text from the first "<STYLE" up to the first "</STYLE" after it (or the end of the page);
// "" when the page has no style block. Both found without regard to case.
String StyleBlock(const String& page) {
    // The searches run on an upper-cased copy so that "<style" and "<Style" match too. The indexes
    // found in the copy are then used to cut the original page, so the copy must keep every
    // character at the same index.
    const String upper = UpperCase(page);
    const size_t start = upper.find("<STYLE");
    if (start == String::npos)
        return "";
    // The search starts at the opening tag, so an end tag earlier in the page is passed over. For
    // "<style>a{}</style>", start is 0 and end is 10, so the result is "<style>a{}": the opening
    // tag is kept and the end tag is not.
    const size_t end = upper.find("</STYLE", start);
    // With no end tag, npos takes everything to the end of the page.
    return page.substr(start, end == String::npos ? String::npos : end - start);
}

} // namespace

// Each returned pointer is kept for Bind and for nothing else in this file.
void TObjectDialogs::Build() {
    AppletButton = Form.TagButtons->AddButton(TagBarGroup::Objects, "AppletButton", "Obj",
                                              "<APPLET> or <OBJECT>", TPressKind::NoPress);
    SoundButton = Form.TagButtons->AddButton(TagBarGroup::Objects, "SoundButton", "Snd",
                                             "Insert multimedia file", TPressKind::NoPress);
    DivButton = Form.TagButtons->AddButton(TagBarGroup::Blocks, "DivButton", "DIV", "<DIV>",
                                           TPressKind::NoPress);
    SpanButton = Form.TagButtons->AddButton(TagBarGroup::Blocks, "SpanButton", "SPAN", "<SPAN>",
                                            TPressKind::NoPress);
    StyleButton = Form.TagButtons->AddButton(TagBarGroup::StyleTag, "StyleButton", "STYLE",
                                             "<STYLE>", TPressKind::NoPress);
}

void TObjectDialogs::Bind() {
    BindCommand(Form, AppletButton->OnClick, HelpContexts::AppletButtonClick,
                Handler(this, &TObjectDialogs::AppletButtonClick));
    BindCommand(Form, SoundButton->OnClick, HelpContexts::SoundButtonClick,
                Handler(this, &TObjectDialogs::SoundButtonClick));
    BindCommand(Form, DivButton->OnClick, HelpContexts::DivButtonClick,
                Handler(this, &TObjectDialogs::DivButtonClick));
    BindCommand(Form, SpanButton->OnClick, HelpContexts::SpanButtonClick,
                Handler(this, &TObjectDialogs::SpanButtonClick));
    BindCommand(Form, StyleButton->OnClick, HelpContexts::StyleButtonClick,
                Handler(this, &TObjectDialogs::StyleButtonClick));
}

void TObjectDialogs::AppletButtonClick(TObject* /*Sender*/) {
    // An empty guard means there is no dialog to show, and the click then does nothing.
    TDialogGuard<TAppletForm> dialog(AppletForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    // The fields are cleared before every showing, so the form does not open with its last
    // entries.
    dialog->ClearFields();
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->StartText(), dialog->EndText(), 0);
}

void TObjectDialogs::SoundButtonClick(TObject* /*Sender*/) {
    TDialogGuard<TSoundForm> dialog(SoundForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    // The file dialog inside the form starts in the folder that the file pane is showing.
    dialog->OpenDialog->SetInitialDir(Form.FilePane->FolderShown());
    dialog->PageFolder = DialogPageFolder(Form);
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->EmbedTag(), "", 0);
}

void TObjectDialogs::DivButtonClick(TObject* /*Sender*/) {
    RunDivDialog("DIV");
}

void TObjectDialogs::SpanButtonClick(TObject* /*Sender*/) {
    RunDivDialog("SPAN");
}

// The class list is gathered fresh on each opening, so edits to the style block show up the next
// time either button is pressed.
void TObjectDialogs::RunDivDialog(const String& elementName) {
    TDialogGuard<TDivForm> dialog(DivForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    TStringList classes;
    GetStyleClasses(classes);
    dialog->Prepare(elementName, classes);
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->StartText(), dialog->EndText(), 0);
}

void TObjectDialogs::StyleButtonClick(TObject* /*Sender*/) {
    // The start ends by opening an HTML comment and the end closes it, so the rules typed between
    // them sit inside the comment; all line breaks are CR LF.
    Form.TagInsertion->InsertTag("<STYLE TYPE=\"text/css\">\r\n<!--\r\n", "\r\n\r\n-->\r\n</STYLE>",
                                 0);
}

// Every "." starts a name that runs to the next "{", so a selector such as P.intro gives
// "intro"; a full stop inside a declaration (1.5em) gives a name too.
void TObjectDialogs::GetStyleClasses(TStrings& list) const {
    // The list is cleared first, so it comes back empty even on the early returns.
    list.Clear();
    if (!Form.AnyDocumentOpen())
        return;
    const String block = StyleBlock(Form.GetMemo(-1)->Text());
    size_t from = 0;
    while (true) {
        // For ".a{x:1} P.intro{y:2}", the first dot yields "a", the search resumes after its "{",
        // and the next dot yields "intro".
        const size_t dot = block.find('.', from);
        if (dot == String::npos)
            return;
        const size_t brace = block.find('{', dot + 1);
        if (brace == String::npos) {
            // With no "{" left, the name runs to the block's end but drops its final character;
            // for a block ending ".note}", the name is "note".
            list.Add(Trim(block.substr(dot + 1, block.size() - dot - 2)));
            return;
        }
        list.Add(Trim(block.substr(dot + 1, brace - dot - 1)));
        // The search resumes after the brace, so the dots that lie before it have already been
        // used up in this name.
        from = brace + 1;
    }
}
