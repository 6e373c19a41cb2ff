// The rich edit's whole-text and programmatic edits: a text put in whole or read from a file, and
// the pieces its lines are shown in.

#include "platform/DisplayText.h"
#include "platform/FileUtils.h"
#include "platform/RichEdit.h"
#include "platform/RichEditPeer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <functional>
#include <string_view>

namespace {

// Enough for the pieces of a page of several megabytes.
constexpr int LargePositionCache = 1 << 20;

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

// Where the characters of a text start: every byte, or in UTF-8 every byte but continuations.
struct TCharStarts {
    std::string_view Text;
    bool Utf8 = false;
    bool At(size_t p) const {
        return p >= Text.size() || !Utf8 || (static_cast<unsigned char>(Text[p]) & 0xC0) != 0x80;
    }
};

// A line longer than this many bytes is cut into the longest pieces Scintilla keeps widths of,
// between words (see WideLinePieceEnd): fewer pieces where laying a line out costs most.
constexpr size_t WideLine = 1 << 14;

// Scintilla keeps the width of a text shorter than 30 bytes, and measures a longer one afresh.
constexpr size_t LongestKeptPiece = 29;

bool IsSign(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && !(byte >= '0' && byte <= '9') && !(byte >= 'A' && byte <= 'Z') &&
           !(byte >= 'a' && byte <= 'z');
}

bool IsWideLine(std::string_view text, size_t position) {
    size_t lineStart = position == 0 ? 0 : text.rfind('\n', position - 1) + 1;
    size_t lineEnd = std::min(text.find('\n', position), text.size());
    return lineEnd - lineStart > WideLine;
}

// A piece of a line ends before a tag, after one, and after a run of blanks, so that the same
// word or tag makes the same piece wherever it stands; a longer run is cut every so many bytes.
size_t PieceEnd(const TCharStarts& chars, size_t from, size_t lineEnd, size_t length) {
    const std::string_view text = chars.Text;
    for (size_t p = from + 1; p < lineEnd; ++p)
        if (chars.At(p) && ((text[p - 1] == ' ' && text[p] != ' ') || text[p - 1] == '>' ||
                            text[p] == '<' || p - from >= length))
            return p;
    return lineEnd;
}

// Each piece is measured and drawn as a run of its own, so a word cut in two would lose what the
// font does between its halves: on a wide line a piece is as long as Scintilla keeps and ends
// where the control itself ends a long run of one style, after a run of blanks; only a run of
// more than that without a blank is cut before the last sign in it (never between two letters or
// digits), else at the last character that fits.
size_t WideLinePieceEnd(const TCharStarts& chars, size_t from, size_t lineEnd) {
    const std::string_view text = chars.Text;
    const size_t limit = from + LongestKeptPiece;
    if (limit >= lineEnd)
        return lineEnd;
    size_t afterBlanks = 0;
    size_t beforeSign = 0;
    size_t lastFitting = 0;
    // Bytes that are no characters' starts (a text that is not UTF-8 throughout) make one piece.
    for (size_t p = from + 1; p < lineEnd && (p <= limit || !lastFitting); ++p) {
        if (!chars.At(p))
            continue;
        if (text[p - 1] == ' ' && text[p] != ' ')
            afterBlanks = p;
        else if (IsSign(text[p]))
            beforeSign = p;
        lastFitting = p;
    }
    return afterBlanks   ? afterBlanks
           : beforeSign  ? beforeSign
           : lastFitting ? lastFitting
                         : lineEnd;
}

} // namespace

void TRichEdit::ReplaceAll(std::string_view text) {
    StopSharing();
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
    StopSharing();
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
    FLongestLine = 0;
    FTakingWholeText = true;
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
    FTakingWholeText = false;
    FInserted = TInsertion{};
    CutLinesIntoPieces();
    Sci().EmptyUndoBuffer();
    Sci().SetUndoCollection(true);
    Sci().SetSavePoint();
    // Emptying the control put the caret and the view at the start. Nothing here may scroll to
    // the caret: that would lay the first line out now, and a page that is one long line would
    // be measured whole before its colours are given, then again after.
    SetWordWrap(FWordWrap);
}

// Scintilla lays a line out whole after every change in it, and as it wraps it, and measures
// each run of one style in it afresh unless the run is shorter than 30 bytes and in its position
// cache. Lines of one style (a page without colouring) would be measured whole: a long line
// would cost seconds a keystroke, and wrapping a large page seconds more than the moves that
// wait for it. Cut into short pieces of styles that look the same, coloured or not, they
// cost a tenth of that. The styles go in a stretch of lines at a time, so that a large page
// needs no second page's worth of them.
void TRichEdit::CutLinesIntoPieces() {
    constexpr size_t Stretch = 1 << 16;
    std::string_view text = TextView();
    size_t stretchStart = 0;
    while (stretchStart < text.size()) {
        size_t stretchEnd = std::min(text.find('\n', stretchStart + Stretch), text.size() - 1) + 1;
        String styles(stretchEnd - stretchStart, '\0');
        CutIntoPieces(static_cast<int>(stretchStart), styles);
        Sci().SetStylesOf(static_cast<int>(stretchStart), styles);
        stretchStart = stretchEnd;
    }
}

// With Scintilla's thousand entries, nearly every piece of a long line or of a page being wrapped
// is measured again at every layout, seconds a keystroke on a page that is one long line. A large
// cache is as large in every editor, though, used or not (16 bytes an entry): it grows with what
// the editor lays out at once, the whole text when wrapped and its longest line when not, about
// one entry for each four bytes, each growth at least doubling it, as growing empties it.
void TRichEdit::FitPositionCache() {
    int64_t laidOut = FWordWrap ? GetTextLen() : FLongestLine;
    int wanted = static_cast<int>(
        std::min<int64_t>(std::bit_ceil(static_cast<uint64_t>(laidOut) / 4), LargePositionCache));
    if (wanted <= FPositionCacheEntries)
        return;
    Sci().SetPositionCache(wanted);
    FPositionCacheEntries = wanted;
}

// The lines around the bytes are measured whole, as a paste may have made one long line of two.
// Lines joined by a deletion are seen at the next cut.
void TRichEdit::NoteLongestLine(int start, int length) {
    int from = LineStart(LineFromPosition(start));
    int to = LineEnd(LineFromPosition(start + length));
    std::string_view lines =
        TextView().substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    for (size_t lineStart = 0; lineStart <= lines.size();) {
        size_t lineEnd = std::min(lines.find('\n', lineStart), lines.size());
        FLongestLine = std::max(FLongestLine, static_cast<int>(lineEnd - lineStart));
        lineStart = lineEnd + 1;
    }
}

// Pieces follow the words and tags, which recur, so that most are measured once; a run of blanks
// (an indent) is one piece, as every piece costs a look-up in the cache. A piece ends only
// where a character starts, so that no character is drawn in two parts, and each line starts a
// piece. Lines wrap only after blanks (see SetWordWrap), so the pieces' borders, where the style
// changes, change nothing of where lines break. Scintilla keeps a width for a text in one style:
// a piece takes the variant its text picks, so that a word found again is found in the cache,
// unless the piece before it took that variant (the two would be one piece). The variants are
// found first, as finding a style may give back numbers not yet in the text.
void TRichEdit::CutIntoPieces(int start, String& styles) {
    NoteLongestLine(start, static_cast<int>(styles.size()));
    FitPositionCache();
    std::array<bool, TSciCalls::StyleMax + 1> used{};
    for (char style : styles)
        used[static_cast<unsigned char>(style)] = true;
    std::array<std::array<char, TSciCalls::StyleMax + 1>, Variants> looks{};
    for (int attempt = 0; attempt < 2; ++attempt) {
        unsigned generation = FStyleGeneration;
        for (int style = 0; style <= TSciCalls::StyleMax; ++style)
            for (size_t variant = 0; variant < Variants; ++variant)
                if (used[static_cast<size_t>(style)])
                    looks[variant][static_cast<size_t>(style)] =
                        static_cast<char>(LookAlike(style, static_cast<int>(variant)));
        if (generation == FStyleGeneration)
            break;
    }
    const std::string_view whole = TextView();
    const std::string_view text = whole.substr(static_cast<size_t>(start), styles.size());
    TCharStarts charStarts{text, FShowsUtf8};
    size_t previous = Variants; // none: a line starts
    auto finish = [&](size_t from, size_t to) {
        size_t variant = std::hash<std::string_view>{}(text.substr(from, to - from)) % Variants;
        if (variant == previous)
            variant = (variant + 1) % Variants;
        for (size_t p = from; p < to; ++p)
            styles[p] = looks[variant][static_cast<unsigned char>(styles[p])];
        previous = text[to - 1] == '\n' ? Variants : variant;
    };
    for (size_t lineStart = 0; lineStart < text.size();) {
        size_t lineEnd = std::min(text.find('\n', lineStart), text.size() - 1) + 1;
        bool wide = IsWideLine(whole, static_cast<size_t>(start) + lineStart);
        for (size_t from = lineStart; from < lineEnd;) {
            size_t to = wide ? WideLinePieceEnd(charStarts, from, lineEnd)
                             : PieceEnd(charStarts, from, lineEnd, PieceLength);
            finish(from, to);
            from = to;
        }
        lineStart = lineEnd;
    }
}

// Only when Scintilla has no style left does a style stand for another variant of its look.
int TRichEdit::LookAlike(int style, int variant) {
    TCharFormat format = FormatOf(style);
    if (format.Variant == variant)
        return style;
    format.Variant = static_cast<unsigned char>(variant);
    int alike = StyleFor(format);
    return FormatOf(alike) == format ? alike : style;
}

void TRichEdit::ReplaceBytes(int start, int end, const String& text) {
    TakeOwnCopy();
    TProgramEdit edit(FProgrammatic, Sci());
    Sci().ReplaceRange(start, end, text);
}

void TRichEdit::ChooseDisplay(std::string_view text) {
    FShowsUtf8 = HasHighByte(text) && IsValidUtf8(text);
    TypedPeer().ShowAsUtf8(FShowsUtf8);
}

// ---- Another control's text

// Scintilla keeps the text, its styles and its undo history in a document that several views
// may show; the styles' looks belong to each view. A large page is shown at once and held once.
void TRichEdit::ShowTextOf(const TRichEdit& other) {
    Clear();
    FOwnDocument = Sci().DocPointer();
    Sci().AddRefDocument(FOwnDocument);
    Sci().SetDocPointer(other.Sci().DocPointer());
    // The code page is the document's and stays as the other control chose it; how the bytes
    // it leaves undefined look is this view's.
    FShowsUtf8 = other.FShowsUtf8;
    TypedPeer().ShowAsUtf8(FShowsUtf8);
    FFileLineBreaks = other.FFileLineBreaks;
    FFileVersion = other.FFileVersion;
    FWholeTextLength = GetTextLen();
    FLongestLine = other.FLongestLine;
    ApplyStyles();
    FitPositionCache();
    FModified = false;
    FlushNotifications();
}

void TRichEdit::TakeOwnCopy() {
    if (!FOwnDocument)
        return;
    TSciDocument shared = Sci().DocPointer();
    Sci().AddRefDocument(shared);
    const int anchor = Sci().Anchor();
    const int caret = Sci().CurrentPos();
    const int firstLine = Sci().FirstVisibleLine();
    const int xOffset = Sci().XOffset();
    const bool modified = FModified;
    const bool changePending = FChangePending;
    // The shared bytes stay where they are while this view shows its own document: the other
    // control and the reference taken above keep them.
    ReplaceAll(TextView());
    Sci().ReleaseDocument(shared);
    FModified = modified;
    FChangePending = changePending;
    Sci().SetSel(anchor, caret);
    Sci().SetFirstVisibleLine(firstLine);
    Sci().SetXOffset(xOffset);
}

void TRichEdit::StopSharing() {
    if (!FOwnDocument)
        return;
    Sci().SetDocPointer(FOwnDocument);
    Sci().ReleaseDocument(FOwnDocument);
    FOwnDocument = nullptr;
    Sci().SetReadOnly(FReadOnly);
    ApplyStyles();
}
