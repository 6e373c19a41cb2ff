// The rich edit's whole-text and programmatic edits: a text put in whole or read from a file, and
// the pieces its lines are shown in.

#include "platform/DisplayText.h"
#include "platform/FileUtils.h"
#include "platform/RichEdit.h"
#include "platform/RichEditPeer.h"

#include <algorithm>
#include <climits>

namespace {

// A line is shown in pieces (see CutLinesIntoPieces) of at most PieceLength bytes, short enough
// for Scintilla to keep their widths.
constexpr size_t PieceLength = 16;

bool HasHighByte(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// While the program itself edits, the text limit and the read-only state do not apply.
class TProgramEdit {
public:
    TProgramEdit(int& depth, TSciCalls& sci) : FDepth(depth), FSci(sci) {
        ++FDepth;
        FReadOnly = FSci.ReadOnly();
        FSci.SetReadOnly(false);
    }
    ~TProgramEdit() {
        FSci.SetReadOnly(FReadOnly);
        --FDepth;
    }
    TProgramEdit(const TProgramEdit&) = delete;
    TProgramEdit& operator=(const TProgramEdit&) = delete;

private:
    int& FDepth;
    TSciCalls& FSci;
    bool FReadOnly = false;
};

} // namespace

void TRichEdit::ReplaceAll(const String& text) {
    TProgramEdit edit(FProgrammatic, Sci());
    StartWholeText(static_cast<int64_t>(text.size()));
    ChooseDisplay(text);
    Sci().AppendText(text);
    FinishWholeText();
}

// The blocks go straight into the control, so a large page is never held twice. The display
// follows the bytes, known only at the end; choosing it then lays the text out again, which
// costs little while the text is not wrapped.
void TRichEdit::ReadWholeText(TFileBlocks& file, TLineBreakAdjuster& lineBreaks) {
    TProgramEdit edit(FProgrammatic, Sci());
    StartWholeText(file.Size());
    String block;
    bool firstBlock = true;
    for (std::string_view bytes = file.Next(); !bytes.empty(); bytes = file.Next()) {
        block.clear();
        lineBreaks.Append(bytes, block);
        // Line ends that grow to CR LF are seen in the first block: room for the rest grown
        // alike, so that the text is not moved while it comes in.
        if (firstBlock && block.size() > bytes.size()) {
            auto grown = static_cast<int64_t>(block.size());
            Sci().Allocate(
                RoomFor(file.Size() * grown / static_cast<int64_t>(bytes.size()) + grown));
        }
        firstBlock = false;
        Sci().AppendText(block);
    }
    block.clear();
    lineBreaks.Finish(block);
    Sci().AppendText(block);
    FWholeTextLength = GetTextLen();
    ChooseDisplay(TextView());
    FinishWholeText();
}

// Scintilla takes a large text in a fraction of a second unwrapped, and many seconds wrapped; it
// wraps the lines later, as they are shown. The display is best chosen while the text is empty,
// as changing it lays out the whole text again.
void TRichEdit::StartWholeText(int64_t length) {
    FTyping = TTypingFormat{};
    FWholeTextLength = static_cast<int>(std::min<int64_t>(length, INT_MAX));
    Sci().SetUndoCollection(false);
    Sci().ClearAll();
    Sci().SetWrapMode(TSciWrap::None);
    Sci().Allocate(RoomFor(length));
}

// Room beyond the text. Scintilla moves its whole buffer to a larger one when the room runs out
// (and when a text fills it exactly), holding a large page twice for a moment; with room for a
// session's typing, typing into a large page just opened does not. A small text grows as
// Scintilla grows it.
int TRichEdit::RoomFor(int64_t length) {
    return static_cast<int>(std::min<int64_t>(length + length / 32 + 2, INT_MAX));
}

void TRichEdit::FinishWholeText() {
    CutLinesIntoPieces(TextView());
    Sci().EmptyUndoBuffer();
    Sci().SetUndoCollection(true);
    Sci().SetSavePoint();
    SetWordWrap(FWordWrap);
    Sci().GotoPos(0);
}

// Scintilla lays a line out whole after every change in it, and as it wraps it, and measures
// each run of one style in it afresh unless the run is shorter than 30 bytes and recently
// measured. Lines of one style (a page without colouring) would be measured whole: a long line
// would cost seconds a keystroke, and wrapping a large page seconds more than the moves that
// wait for it. Cut into short pieces of two styles that look the same, as colouring cuts them,
// they cost a tenth of that. The styles go in a stretch of lines at a time, so that a large page
// needs no second page's worth of them.
void TRichEdit::CutLinesIntoPieces(std::string_view text) {
    constexpr size_t Stretch = 1 << 16;
    String styles;
    size_t stretchStart = 0;
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        GivePieces(text, lineStart, lineEnd, styles);
        if (lineEnd < text.size())
            styles += '\0';
        lineStart = lineEnd + 1;
        if (styles.size() >= Stretch || lineStart >= text.size()) {
            Sci().SetStylesOf(static_cast<int>(stretchStart), styles);
            stretchStart += styles.size();
            styles.clear();
        }
    }
}

// Pieces follow the words and tags, which recur, so that most are measured once; one ends only
// where a character starts, so that no character is drawn in two parts. Style 0 and the
// default style, which every other style starts from, both look as the control's font.
void TRichEdit::GivePieces(std::string_view text, size_t start, size_t end, String& styles) const {
    char style = 0;
    size_t pieceStart = start;
    for (size_t p = start; p < end; ++p) {
        bool continuation = FShowsUtf8 && (static_cast<unsigned char>(text[p]) & 0xC0) == 0x80;
        bool wordStart =
            p > pieceStart && (text[p - 1] == ' ' || text[p - 1] == '>' || text[p] == '<');
        if (!continuation && (wordStart || p - pieceStart >= PieceLength)) {
            style = style == 0 ? static_cast<char>(TSciCalls::StyleDefault) : 0;
            pieceStart = p;
        }
        styles += style;
    }
}

void TRichEdit::ReplaceRange(int start, int end, const String& text) {
    TProgramEdit edit(FProgrammatic, Sci());
    Sci().ReplaceRange(start, end, text);
}

void TRichEdit::ChooseDisplay(std::string_view text) {
    FShowsUtf8 = HasHighByte(text) && IsValidUtf8(text);
    TypedPeer().ShowAsUtf8(FShowsUtf8);
}
