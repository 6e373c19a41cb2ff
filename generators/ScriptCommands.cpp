/*
 * Builds the tag bar's Scripts button and its drop-down menu, wires each item to its command, and
 * runs the drop-down links, time-limited image and last-modified commands. Each page command first
 * needs an open document, then shows its dialog and writes only once the user presses OK. The
 * drop-down and time-limited commands read the page's head part state, refuse a damaged one, add
 * the head part before the closing HEAD tag when it is absent, and put the body at the caret.
 * Image tags and relative paths are built against the page's folder, or against the file pane's
 * folder for an untitled page.
 */
#include "generators/ScriptCommands.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/Documents.h"
#include "editor/HTMLLocationForm.h"
#include "editor/TagColouring.h"
#include "generators/HTMLDropLink.h"
#include "generators/HTMLNewButtonScript.h"
#include "generators/ScriptBlocks.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/Menus.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "platform/WinHelp.h"
#include "platform/WriteGate.h"
#include "site/FilePane.h"
#include "tags/DialogAttributes.h"
#include "tags/HTMLGlobal.h"
#include "tags/TagBarGroups.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmToolbars.h"
#include "widgets/ToolEdit.h"

namespace {

// The size reader for the kinds the script wizards know: GIF, JPEG and PNG.
TImageSizeReader ScriptImageReader(const String& fileName) {
    // The name is lowered so that ".GIF" matches too; the extension may sit anywhere in the name,
    // and GIF is tested first.
    const String lower = LowerCase(fileName);
    if (lower.find(".gif") != String::npos)
        return &TGlobalForm::GetGifSize;
    if (lower.find(".jpg") != String::npos)
        return &TGlobalForm::GetJpegSize;
    if (lower.find(".png") != String::npos)
        return &TGlobalForm::GetPngSize;
    return nullptr;
}

int ImageSize(TImageSizeReader reader, const String& fileName, char selector) {
    // Yields 0 when no reader is known for the file or when the reader's text is not a number, so
    // the caller can treat 0 as "size unknown".
    return reader ? StrToIntDef((GlobalForm->*reader)(fileName, selector), 0) : 0;
}

} // namespace

void TScriptCommands::Build() {
    ScriptsMenuButton =
        Form.TagButtons->AddButton(TagBarGroup::ScriptsMenu, "ScriptsMenuButton", "Scripts",
                                   "Menu of JavaScripts", TPressKind::NoPress);
    ScriptsMenu = NewComponent<TPopupMenu>(&Form, "ScriptsMenu");
    TMenuItem* items = ScriptsMenu->Items();
    DropDownLinksMenu1 = AddItem(&Form, items, "DropDownLinksMenu1", "DropDown Links Menu");
    DropDownLinksMenu1->SetHelpContext(HelpContexts::DropLinkButtonClick);
    Newimagebodycode1 = AddItem(&Form, items, "Newimagebodycode1", "Time-limited Image");
    Newimagebodycode1->SetHelpContext(HelpContexts::Newimage1Click);
    MouseOverButton1 = AddItem(&Form, items, "MouseOverButton1", "\"MouseOver\" Button");
    MouseOverButton1->SetHelpContext(HelpContexts::MouseOverButton1Click);
    LastModifiedDate1 = AddItem(&Form, items, "LastModifiedDate1", "\"Last Modified\" Date");
    LastModifiedDate1->SetHelpContext(HelpContexts::LastModifiedDate1Click);
    // A caption of "-" makes this item a separator line in the menu.
    N29 = AddItem(&Form, items, "N29", "-");
    Help2 = AddItem(&Form, items, "Help2", "&Help on Scripts");
    Help2->SetHelpContext(HelpContexts::ScriptsMenuButtonClick);
}

// The Scripts button drops the Scripts menu down.
void TScriptCommands::Bind() {
    ScriptsMenuButton->SetDropdownMenu(ScriptsMenu);
    BindCommand(Form, DropDownLinksMenu1->OnClick, HelpContexts::DropLinkButtonClick,
                Handler(this, &TScriptCommands::DropLinkButtonClick));
    BindCommand(Form, Newimagebodycode1->OnClick, HelpContexts::Newimage1Click,
                Handler(this, &TScriptCommands::Newimage1Click));
    BindCommand(Form, MouseOverButton1->OnClick, HelpContexts::MouseOverButton1Click,
                Handler(this, &TScriptCommands::MouseOverButton1Click));
    BindCommand(Form, LastModifiedDate1->OnClick, HelpContexts::LastModifiedDate1Click,
                Handler(this, &TScriptCommands::LastModifiedDate1Click));
    Help2->OnClick = Handler(this, &TScriptCommands::Help2Click);
}

String TScriptCommands::PageFolder() const {
    return DialogPageFolder(Form);
}

// A page whose reading is not known is taken by its name.
bool TScriptCommands::PageFolderIsAsRead() const {
    const String file = Form.ActiveFileName();
    if (file.empty())
        return Form.FilePane->ListedFolderNow() == PageFolder();
    const THeldFolder folder = Form.Documents->PageFile(Form.ActivePageIndex()).Folder();
    return !folder.Known() || folder.IsReachedBy(ExtractFilePath(file));
}

String TScriptCommands::PathRelativeToPage(const String& fileName, const String& folder) const {
    // An empty folder falls back to PageFolder, which is the file pane's folder for an untitled
    // page.
    return GlobalForm->RelativeURL(fileName, folder.empty() ? PageFolder() : folder);
}

// An untitled page refers to the image by its bare name: the image's own folder stands in for
// the page's.
String TScriptCommands::MakeImageTag(const String& fileName, const String& altText,
                                     bool withStart) const {
    const String pageFile = Form.ActiveFileName();
    const String folder = pageFile.empty() ? ExtractFilePath(fileName) : ExtractFilePath(pageFile);
    String tag = withStart ? "<IMG" : "";
    tag += " SRC=\"" + QuotedValue(PathRelativeToPage(fileName, folder)) + "\" ALT=\"" +
           QuotedValue(altText) + "\"";
    if (TImageSizeReader reader = ScriptImageReader(fileName)) {
        const int width = ImageSize(reader, fileName, 'W');
        // A width or height of 0 or less, or a failed read, leaves the attribute out rather than
        // writing a zero.
        if (width > 0)
            tag += " WIDTH=" + IntToStr(width);
        const int height = ImageSize(reader, fileName, 'H');
        if (height > 0)
            tag += " HEIGHT=" + IntToStr(height);
    }
    // Every tag ends in ">", which callers rely on: the drop-down command inserts before the last
    // character, and the mouse-over command drops it.
    return tag + " BORDER=0>";
}

void TScriptCommands::ShowPage(TRichEdit* editor, const TPageText& page) {
    editor->SetText(page.Text);
    // The caret is set only after the text is replaced, so that it is read against the new text.
    editor->SetSelStart(page.Caret);
    Form.ScrollToCaret(editor, -1);
}

// Recolouring keeps the view, so the caret is brought into view once the colours are done.
void TScriptCommands::FinishPageChange(TRichEdit* editor) {
    // Colours are redone only when tag colouring is switched on.
    if (Form.TagColouring->ColouringOn())
        Form.TagColouring->ColourAllTags(false);
    Form.ScrollToCaret(editor, -1);
    Form.UpdateStatusBar();
}

void TScriptCommands::Help2Click(TObject* /*Sender*/) {
    WinHelp(Form.Handle(), Form.HelpFileName(), HELP_CONTEXT, HelpContexts::ScriptsMenuButtonClick);
}

// ---- Drop-down links menu ----

namespace {

String MenuColour(TColor colour) {
    const String digits = GlobalForm->ColourToHex(colour);
    const String name = GlobalForm->ColourNameOfHex("#" + digits);
    // Digits "FF0000" give the name that ColourNameOfHex has for "#FF0000"; with none, the result
    // is "\"#FF0000\"", quotes included, as BGCOLOR takes it.
    return "\"" + (name.empty() ? "#" + digits : name) + "\"";
}

TDropMenu MenuOf(const TDropLinkForm& dialog, int number, const String& imageTag) {
    TDropMenu menu;
    menu.Activation = static_cast<TDropActivation>(dialog.ButtonGroup->ItemIndex());
    menu.FormName = "FormList" + IntToStr(number);
    menu.MenuName = dialog.LinkNameEdit->Text();
    menu.NewWindow = dialog.NewWindowCheck->Checked();
    menu.WindowName = dialog.WindowNameEdit->Text();
    menu.Border = dialog.BorderCheck->Checked();
    menu.BorderSize = dialog.BorderSizeEdit->Text();
    // Only the low 24 bits of the panel colour are kept before they are turned into hex.
    menu.Colour = MenuColour(dialog.ColourPanel->Color() & 0xFFFFFF);
    menu.Align = static_cast<TDropAlign>(dialog.AlignGroup->ItemIndex());
    menu.ClickText = dialog.ClickTextEdit->Text();
    menu.ImageTag = imageTag;
    menu.Entries = dialog.Links();
    return menu;
}

} // namespace

// The head part goes in and the caret is kept by counting rather than by a marker in the text,
// so that nothing already in the page can be taken for the marker.
void TScriptCommands::DropLinkButtonClick(TObject* /*Sender*/) {
    if (!Form.AnyDocumentOpen())
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    // The head state is read before the dialog opens, so the user is not asked to fill in a menu
    // that would then be refused.
    const THeadState head = FindHeadPart(editor->Text(), DropLinksMarks);
    if (head == THeadState::Damaged) {
        ShowMessage(DamagedScriptMessage);
        return;
    }
    // Each menu on the page carries one start marker, so a page that already holds two menus gives
    // 3, and the new menu is named LinkList3 in a form named FormList3.
    const int number = 1 + CountOccurrences(editor->Text(), "**DropDown Menu Start**");
    TDialogGuard<TDropLinkForm> dialog(DropLinkForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    dialog->ClearLinks();
    dialog->LinkNameEdit->SetText("LinkList" + IntToStr(number));
    dialog->NewWindowCheck->SetChecked(false);
    dialog->WindowNameEdit->SetEnabled(false);
    dialog->PageEditor = editor;
    dialog->OpenDialog->SetInitialDir(Form.FilePane->FolderShown());
    if (dialog.ShowModal() != mrOk)
        return;
    Form.LeaveViewsOverPages();
    if (head == THeadState::Absent) {
        TPageText page{editor->Text(), editor->SelStart()};
        size_t headEnd = FindHeadEnd(page.Text);
        // Without a closing HEAD tag the user is warned, but the command still goes on.
        if (headEnd == String::npos) {
            ShowMessage("WARNING: Cannot find closing </HEAD> tag!");
            // Inserted at 0 and ahead of the caret, so a caret at 0 moves past the head part and
            // the menu lands after it.
            page.InsertAt(0, DropLinksHeadPart(), true);
        } else {
            // A caret placed exactly at the tag's start is not moved, so it stays in front of the
            // inserted head part.
            page.InsertAt(headEnd, DropLinksHeadPart(), false);
        }
        ShowPage(editor, page);
    }
    // Only the image activation names a file whose size is read.
    String imageTag;
    if (dialog->ButtonGroup->ItemIndex() == daImage) {
        imageTag = MakeImageTag(dialog->ClickTextEdit->Text(), "", true);
        // Placed just before the tag's final ">": "... BORDER=0>" becomes "... BORDER=0
        // ALIGN=ABSMIDDLE>".
        imageTag.insert(imageTag.size() - 1, " ALIGN=ABSMIDDLE");
    }
    // The menu's lines are written at the editor's selection, which ShowPage has just placed when
    // a head part was added.
    editor->SetSelText(JoinLines(DropMenuLines(MenuOf(*dialog, number, imageTag))));
    FinishPageChange(editor);
}

// ---- Time-limited image ----

// The page is tested before anything is put into it, so that a refusal leaves it as it was.
void TScriptCommands::Newimage1Click(TObject* /*Sender*/) {
    if (!Form.AnyDocumentOpen())
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    TDialogGuard<TNewButtonScriptForm> dialog(NewButtonScriptForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    dialog->DateEdit->SetDateValue(Now());
    dialog->OpenDialog->SetInitialDir(Form.FilePane->FolderShown());
    if (dialog.ShowModal() != mrOk)
        return;
    // The page is worked on as a copy and handed to the editor only at the end, so any refusal
    // before that point leaves the editor untouched.
    TPageText page{editor->Text(), editor->SelStart()};
    const THeadState head = FindHeadPart(page.Text, TimeLimitedMarks);
    if (head == THeadState::Damaged) {
        ShowMessage(DamagedScriptMessage);
        return;
    }
    // Only the exact upper-case tag is looked for in this command.
    const size_t headEnd = page.Text.find("</HEAD>");
    if (head == THeadState::Absent && headEnd == String::npos) {
        ShowMessage("Cannot find </HEAD> tag.");
        return;
    }
    bool locked = false;
    if (head == THeadState::Absent) {
        // Window drawing is frozen only when the head part is added; the lock is released at the
        // end only if it was taken.
        locked = LockWindowUpdate(Form.Handle());
        page.InsertAt(headEnd, TimeLimitedHeadPart(), false);
    }
    TTimeLimitedCall call;
    DecodeDate(dialog->DateEdit->GetDateValue(), call.Year, call.Month, call.Day);
    // The period is the number at the start of the typed text.
    call.Period = TLocationForm::LeadingNumber(dialog->PeriodEdit->Text());
    const String image = dialog->ImageEdit->Text();
    if (!image.empty()) {
        call.Src = PathRelativeToPage(image, "");
        // The reader is chosen from the relative URL's extension, while the sizes are read from
        // the file as typed.
        TImageSizeReader reader = ScriptImageReader(call.Src);
        call.Width = ImageSize(reader, image, 'W');
        call.Height = ImageSize(reader, image, 'H');
    }
    call.Alt = dialog->AltTextEdit->Text();
    call.Text = dialog->AdditionalTextEdit->Text();
    // For example, with the caret at 100 and a head part of length L put in at 50, the caret is at
    // 100+L; the body goes there and, being ahead of the caret, leaves it just after the body.
    page.InsertAt(static_cast<size_t>(page.Caret), TimeLimitedBody(call), true);
    ShowPage(editor, page);
    FinishPageChange(editor);
    if (locked)
        LockWindowUpdate(nullptr);
}

// ---- Last-modified date ----

void TScriptCommands::LastModifiedDate1Click(TObject* /*Sender*/) {
    if (!Form.AnyDocumentOpen())
        return;
    TDialogGuard<TLocationForm> dialog(LocationForm, TButtonLook::Unchanged);
    if (!dialog ||
        !Form.SetupLocationForm("Page last modified on", "", "Text to appear before date:", false,
                                false) ||
        dialog.ShowModal() != mrOk)
        return;
    // The typed text, placed before the date, is built into the block, which is then inserted
    // whole through the tag insertion feature.
    Form.TagInsertion->InsertWhole(LastModifiedBlock(dialog->LocEdit->Text()), "", 0);
}
