// The commands that rewrite the active page in place: change case, tag case, indents, Perl
// comments, Replace<> and its conversions, blank lines and comments. Each is one undo step and
// replaces only the stretch of text that changes, so the rest keeps its colouring.

#include "editor/TextTransforms.h"

#include "editor/ChangeCaseForm.h"
#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/EditCommands.h"
#include "editor/MenuGroups.h"
#include "editor/TagColouring.h"
#include "editor/ToolbarGroups.h"
#include "platform/Events.h"
#include "widgets/QmToolbars.h"

#include <algorithm>

using namespace TextTransforms;

namespace {

// Holds back the window's painting while a command rewrites lines, when no one else does.
class TUpdateLock {
public:
    // LockWindowUpdate locks only one window at a time and fails when another is locked, so
    // FLocked records whether this lock took it and the destructor releases only its own lock.
    explicit TUpdateLock(HWND window) : FLocked(LockWindowUpdate(window)) {}
    ~TUpdateLock() {
        if (FLocked)
            LockWindowUpdate(nullptr);
    }
    // Not copyable, so the window is unlocked once only.
    TUpdateLock(const TUpdateLock&) = delete;
    TUpdateLock& operator=(const TUpdateLock&) = delete;

private:
    bool FLocked;
};

} // namespace

void TTextTransforms::Build() {
    BuildEditMenuItems();
    TMenuItem* popup = Form.MainPopupMenu->Items();
    using MenuGroup::Transform;
    ChangeCase2 = Form.AddMenuItem(popup, Transform, "ChangeCase2", "C&hange Case");
    RemoveLinespaces2 =
        Form.AddMenuItem(popup, Transform, "RemoveLinespaces2", "R&emove Linespaces");
    RemoveComments2 = Form.AddMenuItem(popup, Transform, "RemoveComments2", "Remove C&omments");
    IndentButton =
        Form.AddToolbarButton(Form.EditToolbar, ToolbarGroup::Indent, "IndentButton", "Indent");
    UnindentButton =
        Form.AddToolbarButton(Form.EditToolbar, ToolbarGroup::Indent, "UnindentButton", "Unindent");
    // Indent, Unindent and Remove Comments, and both toolbar buttons, are handed to the form as
    // commands that need a page; the buttons also go off in the Preview and Report views.
    Form.AddPageCommands({Indent1, Unindent1, RemoveComments1}, {IndentButton, UnindentButton});
    Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::OffUntilRefresh, {},
                                  {IndentButton, UnindentButton});
    Form.AddViewSensitiveCommands(TViewOverPages::Report, TGivingWay::OffAsItComes, {},
                                  {IndentButton, UnindentButton});
}

void TTextTransforms::BuildEditMenuItems() {
    TMenuItem* edit = Form.Edit1;
    using MenuGroup::Transform;
    ChangeCase1 = Form.AddMenuItem(edit, MenuGroup::Case, "ChangeCase1", "C&hange Case");
    Indent1 = Form.AddMenuItem(edit, MenuGroup::Indent, "Indent1", "&Indent");
    Unindent1 = Form.AddMenuItem(edit, MenuGroup::Indent, "Unindent1", "U&nindent");
    TagCase1 = Form.AddMenuItem(edit, Transform, "TagCase1", "Tag &Case");
    Uppercase1 = AddItem(&Form, TagCase1, "Uppercase1", "&Uppercase");
    Lowercase1 = AddItem(&Form, TagCase1, "Lowercase1", "&Lowercase");
    RemoveIndents1 = Form.AddMenuItem(edit, Transform, "RemoveIndents1", "Remove In&dents");
    RemoveLinespaces1 =
        Form.AddMenuItem(edit, Transform, "RemoveLinespaces1", "R&emove Linespaces");
    RemoveComments1 = Form.AddMenuItem(edit, Transform, "RemoveComments1", "Remove C&omments");
    ReplaceAngles1 = Form.AddMenuItem(edit, Transform, "ReplaceAngles1", "Replace<>");
}

void TTextTransforms::Bind() {
    BindCommand(Form, ChangeCase1->OnClick, HelpContexts::ChangeCase1Click,
                Handler(this, &TTextTransforms::ChangeCase1Click));
    BindCommand(Form, ChangeCase2->OnClick, HelpContexts::ChangeCase1Click,
                Handler(this, &TTextTransforms::ChangeCase1Click));
    BindCommand(Form, Uppercase1->OnClick, HelpContexts::Uppercase1Click,
                Handler(this, &TTextTransforms::Uppercase1Click));
    BindCommand(Form, Lowercase1->OnClick, HelpContexts::Lowercase1Click,
                Handler(this, &TTextTransforms::Lowercase1Click));
    BindCommand(Form, Indent1->OnClick, HelpContexts::IndentButtonClick,
                Handler(this, &TTextTransforms::IndentButtonClick));
    BindCommand(Form, IndentButton->OnClick, HelpContexts::IndentButtonClick,
                Handler(this, &TTextTransforms::IndentButtonClick));
    BindCommand(Form, Unindent1->OnClick, HelpContexts::UnindentButtonClick,
                Handler(this, &TTextTransforms::UnindentButtonClick));
    BindCommand(Form, UnindentButton->OnClick, HelpContexts::UnindentButtonClick,
                Handler(this, &TTextTransforms::UnindentButtonClick));
    BindCommand(Form, RemoveIndents1->OnClick, HelpContexts::RemoveIndents1Click,
                Handler(this, &TTextTransforms::RemoveIndents1Click));
    // Set directly rather than through BindCommand, so this item carries no help context.
    ReplaceAngles1->OnClick = Handler(this, &TTextTransforms::ReplaceAngles1Click);
    BindCommand(Form, RemoveLinespaces1->OnClick, HelpContexts::RemoveLinespaces1Click,
                Handler(this, &TTextTransforms::RemoveLinespaces1Click));
    BindCommand(Form, RemoveLinespaces2->OnClick, HelpContexts::RemoveLinespaces1Click,
                Handler(this, &TTextTransforms::RemoveLinespaces1Click));
    BindCommand(Form, RemoveComments1->OnClick, HelpContexts::RemoveComments1Click,
                Handler(this, &TTextTransforms::RemoveComments1Click));
    BindCommand(Form, RemoveComments2->OnClick, HelpContexts::RemoveComments1Click,
                Handler(this, &TTextTransforms::RemoveComments1Click));
}

// Only the Edit menu is handled; Remove Comments and Replace<> are not in the list below, so their
// enabled state is not touched here.
void TTextTransforms::MenuOpening(TMenuItem& menu) {
    if (&menu != Form.Edit1)
        return;
    bool enabled = Form.EditorCommandsOffered();
    for (TMenuItem* item :
         {ChangeCase1, TagCase1, RemoveIndents1, RemoveLinespaces1, Indent1, Unindent1})
        item->SetEnabled(enabled);
}

// ---- Shared steps ----

int TTextTransforms::LineIndex(TRichEdit* editor, int line) {
    // EM_LINEINDEX gives the character index where the line starts, or -1 for a line past the
    // last; ShiftSelectedLines relies on that -1.
    return static_cast<int>(editor->Perform(EM_LINEINDEX, line, 0));
}

// Taking the page out of use and back makes the editor control measure all its text again, a
// second of work after the command on a large page: only a command that asks for it pays that.
void TTextTransforms::RewriteWholePage(TRichEdit* editor,
                                       const std::function<String(std::string_view)>& rewrite,
                                       bool holdInput) {
    // The view is kept by the line on screen, which asks nothing of the wrapping of the rest of
    // a large page.
    if (holdInput)
        editor->SetEnabled(false);
    int selStart = editor->SelStart();
    int selLength = editor->SelLength();
    int firstVisible = Form.FirstVisibleLine(editor);
    const String text = rewrite(editor->TextView());
    std::string_view old = editor->TextView();
    size_t common = std::min(old.size(), text.size());
    // head is the length of the common prefix; tail counts the common suffix but is capped at
    // common - head so the two never overlap. Example: old "abXcd" and new "abYYcd" give common 5,
    // head 2 and tail 2, so only old [2, 3) is replaced by "YY".
    size_t head =
        std::mismatch(old.begin(), old.begin() + common, text.begin()).first - old.begin();
    size_t tail = 0;
    while (tail < common - head && old[old.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    // Nothing is replaced only when the texts are equal; a new text that merely extends the old
    // one still counts as changed.
    bool changed = head != old.size() || old.size() != text.size();
    if (changed)
        editor->ReplaceRange(static_cast<int>(head), static_cast<int>(old.size() - tail),
                             text.substr(head, text.size() - tail - head));
    // The text may have shrunk, so the old selection is clamped to the new length before it is set
    // again.
    int length = editor->GetTextLen();
    selStart = std::min(selStart, length);
    editor->SetSelStart(selStart);
    editor->SetSelLength(std::min(selLength, length - selStart));
    // The line recorded before the rewrite is scrolled back to the top of the view.
    Form.ScrollToLine(editor, firstVisible);
    if (holdInput)
        editor->SetEnabled(true);
    editor->Repaint();
    // Tags are coloured again only when some text was replaced.
    if (changed)
        Form.TagColouring->ColourAllTags(false);
}

// The selection widens to whole lines, from the line holding start to the line holding start +
// length.
void TTextTransforms::ShiftSelectedLines(TRichEdit* editor, int start, int length, bool indent) {
    int first = Form.LineOfPosition(editor, start);
    int last = Form.LineOfPosition(editor, start + length);
    int lineStart = LineIndex(editor, first);
    int next = LineIndex(editor, last + 1);
    int textLength = editor->GetTextLen();
    // With no line after the last one, the stretch runs to the end of the text; otherwise it stops
    // two characters before the next line's start, leaving out the line end.
    int lineEnd = next < 0 ? textLength : next - 2;
    std::string_view text = editor->TextView();
    // A selection that takes the text's final line end takes no line after it.
    if (next < 0 && lineEnd - lineStart >= 2 && text.substr(lineEnd - 2, 2) == "\r\n")
        lineEnd -= 2;
    String lines(text.substr(lineStart, lineEnd - lineStart));
    int count = 0;
    String shifted = indent ? IndentLines(lines, count) : UnindentLines(lines, count);
    editor->ReplaceRange(lineStart, std::min(lineEnd + 2, textLength), shifted);
    editor->SetSelStart(lineStart);
    // The new selection covers the shifted lines; count, as the helper sets it, is added when
    // indenting and taken away when unindenting.
    editor->SetSelLength(lineEnd - lineStart + (indent ? count : -count));
}

// ---- Change case and tag case ----

void TTextTransforms::ChangeCase1Click(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    TDialogGuard<TChangeCaseForm> dialog(ChangeCaseForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    // GetAsyncKeyState is negative while Shift is down, and then the dialog is skipped and
    // uppercase is chosen.
    if (GetAsyncKeyState(VK_SHIFT) < 0)
        dialog->UCButton->SetChecked(true);
    else if (dialog.ShowModal() != mrOk)
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    // With nothing selected the page is left unchanged.
    if (editor->SelLength() > 0)
        editor->SetSelText(ChangeCase(editor->SelText(), dialog->Mode()));
    editor->Repaint();
}

void TTextTransforms::Uppercase1Click(TObject* /*Sender*/) {
    ChangeTagCase("Upper");
}

void TTextTransforms::Lowercase1Click(TObject* /*Sender*/) {
    ChangeTagCase("Lower");
}

void TTextTransforms::ChangeTagCase(const String& mode) {
    if (!Form.PageInUse(-1))
        return;
    TScreenCursorScope hourglass(crHourGlass);
    // The window stays locked through the whole rewrite and is unlocked when the command returns.
    TUpdateLock lock(Form.Handle());
    // Any mode other than "Upper" lowers the tags.
    bool upper = mode == "Upper";
    RewriteWholePage(Form.GetMemo(-1), [upper](std::string_view text) {
        return TextTransforms::ChangeTagCase(text, upper);
    });
}

// ---- Indents ----

void TTextTransforms::IndentButtonClick(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    TUpdateLock lock(Form.Handle());
    int start = editor->SelStart();
    int length = editor->SelLength();
    // With no selection a tab is typed at the caret and no lines are shifted.
    if (length == 0) {
        // In place: the rest of the page keeps its colouring, history and scroll position.
        editor->SetSelText("\t");
        return;
    }
    std::string_view text = editor->TextView();
    while (length > 0 && (text[start + length - 1] == '\r' || text[start + length - 1] == '\n'))
        --length;
    ShiftSelectedLines(editor, start, length, true);
}

void TTextTransforms::UnindentButtonClick(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    TUpdateLock lock(Form.Handle());
    int caret = editor->SelStart();
    // With a selection, every line it touches loses one indent.
    if (editor->SelLength() > 0) {
        ShiftSelectedLines(editor, caret, editor->SelLength(), false);
        return;
    }
    // Without a selection, the tab just before the caret is removed, or the one two places back
    // when that is a tab. Example: "ab\t" with the caret at 3 removes index 2; "\tx" with the
    // caret at 2 removes index 0 and the caret moves to 1, still after the x.
    int p = caret >= 2 && editor->CharAt(caret - 2) == '\t' ? caret - 1 : caret;
    if (p < 1 || editor->CharAt(p - 1) != '\t')
        return;
    editor->ReplaceRange(p - 1, p, "");
    editor->SetSelStart(caret - 1);
}

void TTextTransforms::RemoveIndents1Click(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    RewriteWholePage(Form.GetMemo(-1), TextTransforms::RemoveIndents);
}

// ---- Perl comments ----

void TTextTransforms::PerlCommentButtonClick(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    int first = Form.LineOfPosition(editor, editor->SelStart());
    int last = Form.LineOfPosition(editor, editor->SelStart() + editor->SelLength());
    if (last <= first)
        return;
    int start = LineIndex(editor, first);
    int end = LineIndex(editor, last);
    String lines = CommentLines(editor->TextView().substr(start, end - start));
    editor->ReplaceRange(start, end, lines);
    editor->SetSelStart(start);
    editor->SetSelLength(static_cast<int>(lines.size()));
}

void TTextTransforms::PerlNoCommentButtonClick(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    int textLength = editor->GetTextLen();
    int start = LineIndex(editor, Form.LineOfPosition(editor, editor->SelStart()));
    // The range ends at the start of the line holding the position one past the selection, or at
    // the end of the text when that position lies beyond it.
    int after = editor->SelStart() + editor->SelLength() + 1;
    int end =
        after > textLength ? textLength : LineIndex(editor, Form.LineOfPosition(editor, after));
    if (end <= start)
        return;
    std::string_view lines = editor->TextView().substr(start, end - start);
    String uncommented = UncommentLines(lines);
    // Text with nothing to uncomment is left alone, so no undo step is made.
    if (uncommented == lines)
        return;
    editor->ReplaceRange(start, end, uncommented);
    editor->SetSelStart(start);
    editor->SetSelLength(static_cast<int>(uncommented.size()));
}

// ---- Replace<> ----

void TTextTransforms::ToggleReplaceAngles() {
    SetReplaceAnglesMode(!ReplaceAngles);
}

void TTextTransforms::SetReplaceAnglesMode(bool on) {
    ReplaceAngles = on;
    // The caption shows what the next click will do.
    ReplaceAngles1->SetCaption(on ? "Use <>" : "Replace <>");
}

void TTextTransforms::ReplaceAngles1Click(TObject* /*Sender*/) {
    ToggleReplaceAngles();
}

void TTextTransforms::ConvertAnglesInSelection(int k) {
    // k picks the conversion: 0 and 1 turn angles into codes and 2 and 3 turn codes back, with k 1
    // or 3 passing true to the conversion. Any other value does nothing.
    if (!Form.PageInUse(-1) || k < 0 || k > 3)
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    // The scratch editor keeps the last text converted.
    Form.TempMemo->SetWordWrap(false);
    Form.TempMemo->SetText(editor->SelText());
    std::string_view text = Form.TempMemo->TextView();
    editor->SetSelText(k <= 1 ? AnglesToCodes(text, k == 1) : CodesToAngles(text, k == 3));
}

// ---- Blank lines and comments ----

void TTextTransforms::RemoveLinespaces1Click(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    RewriteWholePage(Form.GetMemo(-1), TextTransforms::RemoveBlankLines);
}

void TTextTransforms::RemoveComments1Click(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    // A page with no comment start is not rewritten; the user is told instead and no undo step is
    // made.
    if (editor->TextView().find("<!--") == std::string_view::npos) {
        MessageBox(Form.Handle(), "No comments found", Application->Title(), MB_OK);
        return;
    }
    // The hourglass is shown only once a rewrite will really run.
    TScreenCursorScope hourglass(crHourGlass);
    RewriteWholePage(editor, TextTransforms::RemoveComments);
}
