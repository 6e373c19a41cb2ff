/*
 * Text attributes read the selection's character format and fall back to the control's font for
 * each part the format leaves unset: no colour or style flag, an empty name or a zero size. Their
 * setters change only the fields they name, through ChangeSelFormat. Paragraph attributes keep
 * indents and up to 32 tab stops and call ApplyParagraph after changing them. A run formatter
 * copies the style byte of each character in a range, remaps them to styles with a new colour and
 * font style, and writes them back once, on Apply or when destroyed.
 */
#include "platform/RichEdit.h"
#include "platform/RichEditPeer.h"

#include <algorithm>

namespace {

// The rich edit's tab stops when none are set: every half inch.
constexpr int DefaultTabSpacing = 36;
constexpr int MaxTabStops = 32;

} // namespace

// ---- Text attributes

TColor TTextAttributes::Color() const {
    TRichEdit::TCharFormat format = FEdit.SelFormat();
    return format.HasColor ? format.Color : FEdit.Font().Color();
}

void TTextAttributes::SetColor(TColor value) {
    FEdit.ChangeSelFormat([value](TRichEdit::TCharFormat& format) {
        format.HasColor = true;
        format.Color = value;
    });
}

TFontStyles TTextAttributes::Style() const {
    TRichEdit::TCharFormat format = FEdit.SelFormat();
    return format.HasStyle ? TFontStyles::FromBits(format.StyleBits) : FEdit.Font().Style();
}

void TTextAttributes::SetStyle(TFontStyles value) {
    FEdit.ChangeSelFormat([value](TRichEdit::TCharFormat& format) {
        format.HasStyle = true;
        format.StyleBits = value.Bits();
    });
}

String TTextAttributes::Name() const {
    TRichEdit::TCharFormat format = FEdit.SelFormat();
    // An empty name in the format means the selection has no font name of its own, so the
    // control's is reported.
    return format.Name.empty() ? FEdit.Font().Name() : format.Name;
}

int TTextAttributes::Size() const {
    TRichEdit::TCharFormat format = FEdit.SelFormat();
    // A size of zero is the unset size, so the control's font size is reported.
    return format.Size == 0 ? FEdit.Font().Size() : format.Size;
}

void TTextAttributes::SetSize(int value) {
    // Only the size is set; the colour and style flags keep whatever the selection had.
    FEdit.ChangeSelFormat([value](TRichEdit::TCharFormat& format) { format.Size = value; });
}

void TTextAttributes::Assign(const TFont& font) {
    FEdit.ChangeSelFormat([&font](TRichEdit::TCharFormat& format) {
        // Every field is replaced and both flags are set, so later reads of the selection no
        // longer fall back to the control's font.
        format = TRichEdit::TCharFormat{true,        font.Color(), true, font.Style().Bits(),
                                        font.Name(), font.Size()};
    });
}

// ---- Paragraph attributes

void TParaAttributes::SetFirstIndent(int value) {
    if (Change(FFirstIndent, value))
        FEdit.ApplyParagraph();
}

void TParaAttributes::SetLeftIndent(int value) {
    if (Change(FLeftIndent, value))
        FEdit.ApplyParagraph();
}

void TParaAttributes::SetRightIndent(int value) {
    if (Change(FRightIndent, value))
        FEdit.ApplyParagraph();
}

void TParaAttributes::SetTabCount(int value) {
    // The count is clamped to 0..32, so a negative count empties the list. New stops start at
    // zero, and shrinking drops the last stops. ApplyParagraph runs even when the count is
    // unchanged.
    FTabs.resize(static_cast<size_t>(std::clamp(value, 0, MaxTabStops)), 0);
    FEdit.ApplyParagraph();
}

int TParaAttributes::Tab(int index) const {
    return index >= 0 && index < TabCount() ? FTabs[static_cast<size_t>(index)] : 0;
}

void TParaAttributes::SetTab(int index, int value) {
    // An index of 32 or more is ignored without applying anything.
    if (index < 0 || index >= MaxTabStops)
        return;
    // Setting past the end fills the gap with zero stops: SetTab(3, 100) with one stop gives {t0,
    // 0, 0, 100}.
    if (index >= TabCount())
        FTabs.resize(static_cast<size_t>(index) + 1, 0);
    FTabs[static_cast<size_t>(index)] = value;
    FEdit.ApplyParagraph();
}

int TParaAttributes::TabSpacing() const {
    // Two or more stops give the gap between the first two: {72, 108} gives 36. One stop gives its
    // distance from the first indent, with a negative indent counted as 0: stop 90 with indent 18
    // gives 72.
    int spacing = FTabs.size() >= 2   ? FTabs[1] - FTabs[0]
                  : FTabs.size() == 1 ? FTabs[0] - std::max(FFirstIndent, 0)
                                      : DefaultTabSpacing;
    // A non-positive gap, such as stops {100, 50}, falls back to the default half inch.
    return spacing > 0 ? spacing : DefaultTabSpacing;
}

// ---- The formatting of single bytes, and marks

TColor TRichEdit::ColorAt(int position) const {
    TCharFormat format = FormatAt(position);
    return format.HasColor ? format.Color : Font().Color();
}

TFontStyles TRichEdit::StyleAt(int position) const {
    TCharFormat format = FormatAt(position);
    return format.HasStyle ? TFontStyles::FromBits(format.StyleBits) : Font().Style();
}

bool TRichEdit::ShowMarks() const {
    return Sci().ViewWS() != TSciWhiteSpace::Invisible;
}

void TRichEdit::SetShowMarks(bool value) {
    Sci().SetViewWS(value ? TSciWhiteSpace::VisibleAlways : TSciWhiteSpace::Invisible);
    Sci().SetViewEOL(value);
    ApplyMarksColor();
}

void TRichEdit::ApplyMarksColor() {
    Sci().SetWhitespaceFore(true, ColorToRGB(Font().Color()));
}

// ---- Formatting many runs

// A formatter changes the styles of the control's text, which must be its own first.
TRichEdit& TRunFormatter::OwnText(TRichEdit& edit) {
    // This runs from the constructors' initializer lists, so the formatter reads and writes the
    // control's own copy of the text.
    edit.TakeOwnCopy();
    return edit;
}

// Copies the style bytes of [start, end), each end clamped to the text. With a length of 200,
// start -5 and end 1000 give 0..200. FPendingStyles points the control at this buffer until Apply.
TRunFormatter::TRunFormatter(TRichEdit& edit, int start, int end)
    : FEdit(OwnText(edit)), FStart(std::clamp(start, 0, edit.GetTextLen())),
      FStyles(edit.Sci().StylesOf(FStart, std::clamp(end, FStart, edit.GetTextLen()))),
      FGeneration(edit.FStyleGeneration) {
    FEdit.FPendingStyles = &FStyles;
}

TRunFormatter::TRunFormatter(TRichEdit& edit, int start, int end, TColor color, TFontStyles style)
    : FEdit(OwnText(edit)), FStart(std::clamp(start, 0, edit.GetTextLen())),
      FGeneration(edit.FStyleGeneration) {
    FEdit.FPendingStyles = &FStyles;
    int stop = std::clamp(end, FStart, edit.GetTextLen());
    // When no known format carries its own font name or size, every byte takes the same style at
    // once. Otherwise each byte is remapped so it keeps its font.
    if (FEdit.FormatsKeepFont()) {
        TRichEdit::TCharFormat format{true, color, true, style.Bits(), "", 0};
        FStyles.assign(static_cast<size_t>(stop - FStart),
                       static_cast<char>(FEdit.StyleFor(format)));
    } else {
        FStyles = FEdit.Sci().StylesOf(FStart, stop);
        Format(FStart, stop, color, style);
    }
}

bool TRichEdit::FormatsKeepFont() const {
    // Here FStyles is the control's table of formats, not the formatter's buffer. An empty table
    // counts as keeping the font.
    return std::all_of(FStyles.begin(), FStyles.end(), [](const auto& entry) {
        return entry.first.Name.empty() && entry.first.Size == 0;
    });
}

TRunFormatter::~TRunFormatter() {
    // The result lands even without an explicit Apply; FApplied makes a second Apply do nothing.
    Apply();
}

void TRunFormatter::Apply() {
    if (FApplied)
        return;
    FApplied = true;
    // Cut anew: the old pieces follow where the old formatting let lines wrap.
    FEdit.CutIntoPieces(FStart, FStyles);
    FEdit.FPendingStyles = nullptr;
    // An empty range writes no styles.
    if (!FStyles.empty())
        FEdit.Sci().SetStylesOf(FStart, FStyles);
}

TRunFormatter::TMapping& TRunFormatter::MappingFor(TColor color, uint64_t styleBits) {
    // A linear search gives one mapping per colour and style pair.
    for (TMapping& mapping : FMappings)
        if (mapping.Color == color && mapping.StyleBits == styleBits)
            return mapping;
    TMapping& mapping = FMappings.emplace_back(TMapping{color, styleBits, {}});
    // -1 marks an old style whose new style is not known yet.
    mapping.Styles.fill(-1);
    return mapping;
}

short TRunFormatter::NewStyle(TMapping& mapping, unsigned char old) {
    if (mapping.Styles[old] < 0) {
        // The old style's format keeps its font name and size; only the colour and style change.
        TRichEdit::TCharFormat format = FEdit.FormatOf(old);
        format.HasColor = true;
        format.Color = mapping.Color;
        format.HasStyle = true;
        format.StyleBits = mapping.StyleBits;
        int style = FEdit.StyleFor(format);
        // Numbers given back while finding a free one may stand for other formats now.
        if (FEdit.FStyleGeneration != FGeneration) {
            FGeneration = FEdit.FStyleGeneration;
            // Every cached number in every mapping is dropped, not just this one's, before this
            // entry is stored.
            for (TMapping& each : FMappings)
                each.Styles.fill(-1);
        }
        mapping.Styles[old] = static_cast<short>(style);
    }
    return mapping.Styles[old];
}

void TRunFormatter::Format(int start, int end, TColor color, TFontStyles style) {
    // Text positions become buffer offsets. With FStart 100 and a 15-byte buffer, a start of 90
    // and an end of 110 give offsets 0..10. Nothing is changed once applied.
    int from = std::max(start - FStart, 0);
    int to = std::min(end - FStart, static_cast<int>(FStyles.size()));
    if (from >= to || FApplied)
        return;
    TMapping& mapping = MappingFor(color, style.Bits());
    for (int i = from; i < to; ++i) {
        char& cell = FStyles[static_cast<size_t>(i)];
        auto old = static_cast<unsigned char>(cell);
        short known = mapping.Styles[old];
        // The cache lets StyleFor run once per distinct old style rather than once per byte.
        cell = static_cast<char>(known >= 0 ? known : NewStyle(mapping, old));
    }
}
