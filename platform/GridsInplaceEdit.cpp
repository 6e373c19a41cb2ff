/*
 * TInplaceEdit is the grid's cell editor: it stays hidden until Move places it over a cell, loads
 * the cell's text from the grid and writes typed text back. TInplaceEditPeer drives a QTextEdit,
 * which counts each CR LF of the text as one character, so selection positions are mapped between
 * the text's byte offsets and the widget's positions. LFIndex and CRLFIndex make that mapping in
 * each direction. UpdateContents sets FUpdating so that loading a cell does not echo back to the
 * grid through Change. Keys that move between cells, Enter and Esc are handed to the grid.
 */
#include "platform/Grids.h"
#include "platform/StdPeers.h"
#include "platform/SysUtils.h"

#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>

namespace {

// The widget shows each line end of the text as one character.
int LFIndex(const String& text, int byteIndex) {
    // A CR LF pair counts as one only when both bytes lie before byteIndex: in "a\r\nb", byte 4
    // ('b') gives 3, while byte 2 (the LF) stays 2.
    byteIndex = std::clamp(byteIndex, 0, static_cast<int>(text.size()));
    int index = byteIndex;
    for (int i = 0; i + 1 < byteIndex; ++i)
        if (text[i] == '\r' && text[i + 1] == '\n')
            --index;
    return index;
}

// Walks the text and counts each CR LF as one step until lfIndex steps are made: in "a\r\nb",
// index 2 gives byte 3 ('b'). An index past the end stops at the text's size.
int CRLFIndex(const String& text, int lfIndex) {
    int counted = 0;
    int i = 0;
    for (; i < static_cast<int>(text.size()) && counted < lfIndex; ++i, ++counted)
        if (text[i] == '\r' && i + 1 < static_cast<int>(text.size()) && text[i + 1] == '\n')
            ++i;
    return i;
}

} // namespace

// The grid's editor holds the lines of a cell, wrapped at the cell's width, as the framework's
// multi-line edit over the cell does; nothing of it but the text shows.
class TInplaceEditPeer : public TEditPeer {
public:
    // The widget takes plain text only and shows no frame or scroll bars; lines wrap at its width.
    explicit TInplaceEditPeer(TControl& control) : TEditPeer(control, new QTextEdit) {
        Editor()->setAcceptRichText(false);
        Editor()->setFrameShape(QFrame::NoFrame);
        Editor()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Editor()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Editor()->setLineWrapMode(QTextEdit::WidgetWidth);
        Editor()->document()->setDocumentMargin(1);
        Watch(Editor()->viewport());
        // Every change of the widget's text runs Edited.
        QObject::connect(Editor(), &QTextEdit::textChanged, this, Report([this] { Edited(); }));
    }
    void SetText(const String& text) override {
        // When ShowLines returns false, the alignment is left as it is.
        if (!ShowLines(*Editor(), text))
            return;
        // Setting block formats must not run Edited again, so the widget's signals stay blocked
        // while alignment is applied.
        QSignalBlocker blocker(Editor());
        ApplyAlignment();
    }
    void SetReadOnly(bool readOnly) override { Editor()->setReadOnly(readOnly); }
    void SetTextAlignment(TAlignment alignment) override {
        FAlignment = QtAlignment(alignment);
        QSignalBlocker blocker(Editor());
        ApplyAlignment();
    }
    // Each widget position is turned into an index in the text with LF line ends, then into a byte
    // offset in the CR LF text.
    int SelStart(const String& text) const override {
        return ByteAt(text, Editor()->textCursor().selectionStart());
    }
    int SelLength(const String& text) const override {
        QTextCursor cursor = Editor()->textCursor();
        return ByteAt(text, cursor.selectionEnd()) - ByteAt(text, cursor.selectionStart());
    }
    void Select(const String& text, int start, int length) override {
        // A start past the end is clamped to the text's size, and a negative length selects
        // nothing. The end offset is clamped later in LFIndex.
        start = std::clamp(start, 0, static_cast<int>(text.size()));
        QTextCursor cursor = Editor()->textCursor();
        cursor.setPosition(PositionOf(text, start));
        // KeepAnchor leaves the anchor at start, so the span from start to the end offset is
        // selected.
        cursor.setPosition(PositionOf(text, start + std::max(length, 0)), QTextCursor::KeepAnchor);
        Editor()->setTextCursor(cursor);
    }
    void SelectAll() override { Editor()->selectAll(); }
    // A value of 0 or less sets no limit (see Edited).
    void SetMaxLength(int maxLength) override { FMaxLength = maxLength; }

private:
    QTextEdit* Editor() const { return static_cast<QTextEdit*>(Widget()); }

    static int ByteAt(const String& text, int position) {
        return CRLFIndex(text, ByteIndex(WithLF(text), position));
    }
    static int PositionOf(const String& text, int byteIndex) {
        return WidgetIndex(WithLF(text), LFIndex(text, byteIndex));
    }

    // Typing writes the widget's lines back as the text, with CR LF; past the most bytes typing
    // may bring it to, the text stays as it was.
    void Edited() {
        TEdit& edit = static_cast<TEdit&>(Control());
        String typed =
            AdjustLineBreaks(TextFromDisplay(Editor()->toPlainText(), WithLF(edit.Text())));
        // Text over the limit is refused only when it grows. Deleting from a text that is already
        // too long still works. With a limit of 5, typing "f" into "abcde" gives 6 bytes, so the
        // old text is shown again with the cursor at the end.
        if (FMaxLength > 0 && typed.size() > static_cast<size_t>(FMaxLength) &&
            typed.size() > edit.Text().size()) {
            SetText(edit.Text());
            Editor()->moveCursor(QTextCursor::End);
            return;
        }
        edit.SetText(typed);
        QSignalBlocker blocker(Editor());
        ApplyAlignment();
    }

    // Every line of the cell keeps the cell's alignment, new lines included.
    void ApplyAlignment() {
        for (QTextBlock block = Editor()->document()->begin(); block.isValid();
             block = block.next()) {
            // Blocks that already carry the alignment are skipped, so their formats are not
            // touched.
            if (block.blockFormat().alignment() == FAlignment)
                continue;
            QTextCursor cursor(block);
            QTextBlockFormat format = block.blockFormat();
            format.setAlignment(FAlignment);
            cursor.setBlockFormat(format);
        }
    }

    Qt::Alignment FAlignment = Qt::AlignLeft;
    int FMaxLength = 0;
};

// ---- The grid's editor

TInplaceEdit::TInplaceEdit(TCustomGrid* grid)
    : TEdit(grid, MakePeer<TInplaceEditPeer>), FGrid(grid) {
    // The editor stays hidden until Move shows it over a cell.
    SetVisible(false);
    SetParent(grid);
}

void TInplaceEdit::Move(const TRect& rect) {
    SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
    Show();
}

void TInplaceEdit::UpdateContents() {
    // While the cell's text is loaded, Change leaves the grid's text alone.
    FUpdating = true;
    SetText(FGrid->GetEditText(FGrid->Col(), FGrid->Row()));
    FUpdating = false;
}

void TInplaceEdit::Change() {
    if (!FUpdating)
        FGrid->SetEditText(FGrid->Col(), FGrid->Row(), Text());
    TEdit::Change();
}

void TInplaceEdit::DefaultHandler(TMessage& Message) {
    // Escape gives up the cell's edit, unless the editor is always shown: then it is the
    // dialog's.
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        if (Message.WParam != VK_ESCAPE || !FGrid->Options().Contains(goAlwaysShowEditor))
            Message.Result |= DLGC_WANTALLKEYS;
        return;
    }
    TEdit::DefaultHandler(Message);
}

void TInplaceEdit::SetFocus() {
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // The grid is told of the focus before the peer takes it.
    FGrid->Perform(WM_SETFOCUS, 0, 0);
    Peer().SetFocus();
}

void TInplaceEdit::WndProc(TMessage& Message) {
    // The grid hears of the focus first. The message then goes to TControl, and TEdit's handling
    // of it is skipped.
    if (Message.Msg == WM_SETFOCUS) {
        FGrid->Perform(WM_SETFOCUS, 0, 0);
        TControl::WndProc(Message);
        return;
    }
    TEdit::WndProc(Message);
}

// Keys that move between cells belong to the grid, as do Enter, Esc and Tab.
void TInplaceEdit::KeyDown(WORD& Key, TShiftState Shift) {
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_TAB:
        // The key goes on to the grid, which may change or clear it.
        FGrid->KeyDown(Key, Shift);
        break;
    case VK_ESCAPE:
        if (!FGrid->Options().Contains(goAlwaysShowEditor))
            FGrid->HideEditor();
        // Esc is consumed here even when the editor stays shown.
        Key = 0;
        break;
    default:
        TEdit::KeyDown(Key, Shift);
    }
}

void TInplaceEdit::KeyPress(char& Key) {
    // Enter goes to the grid and is then cleared, so it never reaches the edit.
    if (Key == '\r') {
        FGrid->KeyPress(Key);
        Key = 0;
        return;
    }
    TEdit::KeyPress(Key);
}
