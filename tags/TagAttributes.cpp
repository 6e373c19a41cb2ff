/*
 * Offers the attributes of the tag around the caret and writes the chosen one into that tag. Both
 * menu items run one click handler, which differs only in first moving the caret to the last press
 * point when the pop-up item is the sender. EditTagAttributes finds the tag with TagAroundCaret
 * and reads the catalogue section named by the upper-cased tag name. It sorts that section's lines
 * and shows them in the dialog, placed at the last press point. On OK, WriteAttribute inserts the
 * text just before the tag's '>' and scrolls the view back to where it was.
 */
#include "tags/TagAttributes.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/EditorKeys.h"
#include "editor/HelpPointer.h"
#include "editor/MenuGroups.h"
#include "editor/TagColouring.h"
#include "platform/Events.h"
#include "platform/IniFiles.h"
#include "platform/RichEdit.h"
#include "tags/DroppedFiles.h"
#include "tags/HTMLAttForm.h"
#include "widgets/Strutils.h"

namespace {

// The characters that end a tag's name: space, tab, carriage return and line feed.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

void TTagAttributes::Build() {
    InsertAttribute1 = Form.AddMenuItem(Form.Edit1, MenuGroup::Attributes, "InsertAttribute1",
                                        "Insert &Attribute");
    Attributes1 = Form.AddMenuItem(Form.MainPopupMenu->Items(), MenuGroup::Attributes,
                                   "Attributes1", "Attributes...");
}

void TTagAttributes::Bind() {
    // Both items share one handler, and Attributes1Click tells them apart by Sender.
    BindCommand(Form, InsertAttribute1->OnClick, HelpContexts::Attributes1Click,
                Handler(this, &TTagAttributes::Attributes1Click));
    BindCommand(Form, Attributes1->OnClick, HelpContexts::Attributes1Click,
                Handler(this, &TTagAttributes::Attributes1Click));
}

void TTagAttributes::MenuOpening(TMenuItem& menu) {
    if (&menu == Form.Edit1)
        InsertAttribute1->SetEnabled(!Form.TagNameOutsideComment().empty());
    else if (&menu == Form.MainPopupMenu->Items())
        NameTagInPopupItem();
}

// An end tag has no attributes to add.
void TTagAttributes::NameTagInPopupItem() {
    // Three cases: no tag gives a disabled item, a name starting with '/' gives a disabled item,
    // and any other name is shown in the caption. For example, "<p align>" gives "Attrib&utes for
    // <P>...".
    const String name = UpperCase(Form.TagNameOutsideComment());
    if (name.empty()) {
        Attributes1->SetCaption("Attrib&utes...");
        Attributes1->SetEnabled(false);
    } else if (name[0] == '/') {
        Attributes1->SetCaption("Attributes...");
        Attributes1->SetEnabled(false);
    } else {
        Attributes1->SetCaption("Attrib&utes for <" + LiteralCaption(name) + ">...");
        Attributes1->SetEnabled(true);
    }
}

void TTagAttributes::Attributes1Click(TObject* Sender) {
    // The pop-up menu speaks of the tag that was right-clicked: the caret goes there first, so
    // the attributes offered and the tag written into are that tag's.
    if (Sender == Attributes1 && Form.AnyDocumentOpen())
        Form.DroppedFiles->ClickEditorAt(Form.GetMemo(-1), Form.EditorKeys->LastPressPoint().x,
                                         Form.EditorKeys->LastPressPoint().y);
    EditTagAttributes();
}

int TTagAttributes::TagAroundCaret(const String& text, int caret, String& tagName) {
    // Scanning starts at the character before the caret, so a caret just after a '>' finds that
    // '>' and counts as outside. The loop stops at index 0 without testing it, and the check below
    // tests it. A caret of 0 gives -1 here and returns -1.
    int open = std::min(caret, static_cast<int>(text.size())) - 1;
    while (open > 0 && text[open] != '<' && text[open] != '>')
        --open;
    if (open < 0 || text[open] != '<')
        return -1;
    // The first '>' after the '<' ends the tag. For "<p align>x" with the caret at 3, the scan
    // reaches '<' at 0, close is 8 and the name is "p". With the caret at 9, the scan meets the
    // '>' at 8 and the method returns -1.
    const size_t close = text.find('>', open + 1);
    if (close == String::npos)
        return -1;
    // A tag written over several lines still has its name before the first line end.
    size_t nameEnd = open + 1;
    // The name runs to the first blank or to the '>', so "<br>" gives "br".
    while (nameEnd < close && !IsBlank(text[nameEnd]))
        ++nameEnd;
    tagName = text.substr(open + 1, nameEnd - open - 1);
    return static_cast<int>(close);
}

void TTagAttributes::EditTagAttributes() {
    if (!Form.AnyDocumentOpen())
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    if (!editor)
        return;
    String tagName;
    const int close = TagAroundCaret(editor->Text(), editor->SelStart(), tagName);
    if (close < 0)
        return;
    TDialogGuard<TAttForm> dialog(AttForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    // True only when the name's first byte lies from 'a' to 127: "p" gives true and "P" gives
    // false. The unsigned cast keeps bytes above 127 out.
    dialog->LowerCaseTag = !tagName.empty() && static_cast<unsigned char>(tagName[0]) >= 'a' &&
                           static_cast<unsigned char>(tagName[0]) <= 127;
    // The section is the upper-cased name, so "p" and "P" read the same catalogue section.
    const String section = UpperCase(tagName);
    TStringList nameValues;
    TIniFile(AttributeCatalogueFile()).ReadSectionValues(section, &nameValues);
    nameValues.Sort();
    dialog->ListAttributes(section, nameValues);
    // A tag with no catalogued attributes shows no dialog.
    if (dialog->ListBox->Items().Count() == 0)
        return;
    PlaceAttributeDialog(&*dialog, editor);
    // Taken before the modal dialog, so the view can be put back after the insertion moves the
    // caret.
    const int firstVisible = Form.FirstVisibleLine(editor);
    if (dialog.ShowModal() == mrOk && !dialog->AttributeText.empty())
        WriteAttribute(editor, close, dialog->AttributeText, firstVisible);
}

void TTagAttributes::PlaceAttributeDialog(TForm* dialog, TRichEdit* editor) const {
    // LastPressPoint is in the editor's client coordinates, so it is turned into screen
    // coordinates for the dialog. For example, on a 768-pixel-high screen a 300-pixel dialog at y
    // 600 would end at 900, past 728, so its top becomes 428.
    const TPoint corner = editor->ClientToScreen(Form.EditorKeys->LastPressPoint());
    dialog->SetLeft(corner.x);
    dialog->SetTop(corner.y);
    if (dialog->Top() + dialog->Height() > Screen->Height() - 40)
        dialog->SetTop(Screen->Height() - 40 - dialog->Height());
    if (dialog->Left() + dialog->Width() > Screen->Width())
        dialog->SetLeft(Screen->Width() - dialog->Width());
}

void TTagAttributes::WriteAttribute(TRichEdit* editor, int closePosition, const String& attribute,
                                    int firstVisible) {
    // Redrawing is held off while the caret jumps and the text goes in, and it is released only if
    // the lock was taken.
    const bool locked = LockWindowUpdate(editor->Handle());
    // Inserting at the '>' position puts the text just before it. For "<p>" the close position is
    // 2, and ALIGN=LEFT gives "<p ALIGN=LEFT>".
    editor->SetSelStart(closePosition);
    // The typing attributes are set first, so the inserted text takes the parameter colour and
    // style when colouring is on.
    if (Form.TagColouring->ColouringOn())
        TTagColouring::SetTypingAttributes(editor, Form.TagColouring->Looks().Param.Colour,
                                           Form.TagColouring->Looks().Param.Style);
    editor->SetSelText(" " + attribute);
    Form.ScrollToLine(editor, firstVisible);
    if (locked)
        LockWindowUpdate(nullptr);
}
