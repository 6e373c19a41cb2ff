#include "tags/TagInsertion.h"

#include "editor/CommandBinding.h"
#include "editor/MenuGroups.h"
#include "editor/TagColouring.h"
#include "editor/TextTransforms.h"
#include "platform/Events.h"

namespace {

String AnglesAsReferences(const String& text) {
    String converted;
    converted.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            converted += "&lt;";
        else if (c == '>')
            converted += "&gt;";
        else
            converted += c;
    }
    return converted;
}

// Line breaks go after an insertion unless a line already ends where the selection starts; a
// text of two characters or fewer never gets them.
bool WantsLineBreaks(const TRichEdit& editor, int position) {
    char next = editor.CharAt(position);
    return editor.GetTextLen() > 2 && next != '\r' && next != '\n';
}

} // namespace

void TTagInsertion::Build() {
    BuildHiddenShortcuts();
    RepeatLastTag1 =
        Form.AddMenuItem(Form.Edit1, MenuGroup::Repeat, "RepeatLastTag1", "Repeat &Last Tag");
    RepeatLastTag1->SetShortCut(ShortCut(VK_OEM_5, TShiftState{ssCtrl, ssAlt}));
    RepeatLastTag2 = Form.AddMenuItem(Form.MainPopupMenu->Items(), MenuGroup::Repeat,
                                      "RepeatLastTag2", "&Repeat Last Tag");
}

void TTagInsertion::Bind() {
    BindHiddenShortcuts();
    FollowPresses();
    BindCommand(Form, RepeatLastTag1->OnClick, HelpContexts::RepeatLastTag1Click,
                Handler(this, &TTagInsertion::RepeatLastTag1Click));
    BindCommand(Form, RepeatLastTag2->OnClick, HelpContexts::RepeatLastTag1Click,
                Handler(this, &TTagInsertion::RepeatLastTag1Click));
}

// The window's creation gives the non-breaking space its key.
void TTagInsertion::ReadSettings() {
    nbsp1->SetShortCut(ShortCut(VK_SPACE, ssCtrl));
}

// Repeat Last Tag is offered once there is a tag to repeat, and in help-pointer mode.
void TTagInsertion::MenuOpening(TMenuItem& menu) {
    if (&menu == Form.Edit1)
        RepeatLastTag1->SetEnabled(!LastStartTag.empty() || Form.HelpPointerMode());
    else if (&menu == Form.MainPopupMenu->Items())
        RepeatLastTag2->SetEnabled(!LastStartTag.empty());
}

void TTagInsertion::InsertTag(const String& start, const String& end, int newlineCount) {
    if (Form.TextTransforms->ReplacesAngles())
        WrapSelection(AnglesAsReferences(start), AnglesAsReferences(end), newlineCount, PressShift);
    else
        WrapSelection(start, end, newlineCount, PressShift);
}

TShiftState TTagInsertion::LastPress() const {
    return PressShift;
}

// A release in a page counts as a press; a file dropped on the page arrives as one.
void TTagInsertion::FollowPresses() {
    Form.Events.Pressed.Subscribe([this](TShiftState shift) { PressShift = shift; });
    for (TRichEdit* editor : Form.Memos) {
        CallAfter(editor->OnMouseUp, [this](TObject*, TMouseButton, TShiftState Shift, int, int) {
            PressShift = Shift;
        });
    }
}

TMenuItem* TTagInsertion::UserItem(int index) const {
    return UserItems.at(index);
}

TMenuItem* TTagInsertion::DeleteWithoutBinItem() const {
    return DelwoBin1;
}

void TTagInsertion::InsertWhole(const String& start, const String& end, int newlineCount) {
    WrapSelection(start, end, newlineCount, {});
}

void TTagInsertion::WrapSelection(const String& start, const String& end, int newlineCount,
                                  TShiftState shift) {
    if (!Form.AnyDocumentOpen()) {
        Form.HidePopupLists();
        return;
    }
    TRichEdit* editor = Form.GetMemo(-1);
    if (!editor)
        return;
    // One replacement with drawing held back, so that a large page does not flicker.
    bool locked = LockWindowUpdate(Form.Handle());
    int selStart = editor->SelStart();
    int colourLength = editor->SelLength() + static_cast<int>(start.size() + end.size());
    LastStartTag = start;
    LastEndTag = end;
    LastNewlineCount = newlineCount;
    String replacement = editor->SelText();
    if (!shift.Contains(ssAlt))
        replacement = start + replacement;
    if (!shift.Contains(ssCtrl))
        replacement += end;
    if (newlineCount > 0 && WantsLineBreaks(*editor, selStart))
        for (int i = 0; i < newlineCount; ++i)
            replacement += "\r\n";
    editor->SetSelText(replacement);
    // The caret goes inside the new element, before its end text.
    if (!end.empty() && !shift.Contains(ssCtrl))
        editor->SetSelStart(editor->SelStart() - static_cast<int>(end.size()));
    // The old selection and both texts, whichever of them went in.
    if (Form.TagColouring->ColouringOn())
        Form.TagColouring->ColourTagRange(selStart, colourLength);
    editor->SetSelLength(1);
    editor->SetSelLength(0);
    if (locked)
        LockWindowUpdate(nullptr);
    if (editor->CanFocus())
        editor->SetFocus();
}

void TTagInsertion::RepeatLastTag1Click(TObject* /*Sender*/) {
    if (LastStartTag.empty()) {
        MessageBeep(0);
        return;
    }
    InsertTag(LastStartTag, LastEndTag, LastNewlineCount);
}
