/*
 * Rectangle helpers, three-dimensional edges, formatted text and pictures of controls, all drawn
 * through a TCanvas. FillWith is the one painting step for rectangles and edges, and it leaves the
 * canvas brush solid in the last colour used, so DrawEdge saves the brush first and restores it at
 * the end. DrawText first turns the text into lines (accelerator marks removed, breaks split,
 * words wrapped), then either measures those lines or places and clips each one in turn. PaintTo
 * and PaintBackgroundTo have the control's peer render into a bitmap, then draw that bitmap on the
 * canvas.
 */
#include "platform/Win32Draw.h"
#include "platform/StdPeers.h"

#include <algorithm>
#include <vector>

// ---- Rectangles

void FillWith(TCanvas& canvas, const TRect& rect, TColor color) {
    // Zero or negative sizes are skipped, so the brush is changed only when something is filled.
    if (IsRectEmpty(rect))
        return;
    canvas.Brush().SetColor(color);
    canvas.Brush().SetStyle(bsSolid);
    canvas.FillRect(rect);
}

TRect Intersection(const TRect& a, const TRect& b) {
    // Rectangles that do not meet give a negative size: a=(0,0,10,10) and b=(20,0,30,10) give Left
    // 20 and Right 10, a width of -10, which IsRectEmpty treats as empty.
    return Rect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom));
}

// Right and bottom edges are pulled in first, so that the top-left corner stays in view.
TRect KeptInArea(const TRect& rect, const TRect& area) {
    // Example: a rect 50 wide at Left 90 in area 0..100 gives min(90, 50) = 50, then max(50, 0) =
    // 50. A rect 150 wide gives min(90, -50) = -50, and the max with 0 keeps Left at 0.
    const int left = std::max(std::min(rect.Left, area.Right - rect.Width()), area.Left);
    const int top = std::max(std::min(rect.Top, area.Bottom - rect.Height()), area.Top);
    return Bounds(left, top, rect.Width(), rect.Height());
}

bool IsRectEmpty(const TRect& rect) {
    // A rectangle whose right or bottom edge lies before its left or top edge also counts as
    // empty.
    return rect.Width() <= 0 || rect.Height() <= 0;
}

TRect Moved(const TRect& rect, int dx, int dy) {
    return Rect(rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy);
}

TRect Inset(const TRect& rect, int by) {
    return Rect(rect.Left + by, rect.Top + by, rect.Right - by, rect.Bottom - by);
}

// ---- Edges

namespace {

struct EdgeColors {
    TColor TopLeft;
    TColor BottomRight;
};

// Soft edges swap the two light colours of a raised edge and the two dark ones of a sunken
// edge, so a pushed button looks rounder.
EdgeColors OuterEdgeColors(UINT edge, bool soft) {
    // When the outer raised and outer sunken bits are both set, the raised colours are used.
    if (edge & BDR_RAISEDOUTER)
        return {soft ? clBtnHighlight : cl3DLight, cl3DDkShadow};
    return {soft ? cl3DDkShadow : clBtnShadow, clBtnHighlight};
}

EdgeColors InnerEdgeColors(UINT edge, bool soft) {
    if (edge & BDR_RAISEDINNER)
        return {soft ? cl3DLight : clBtnHighlight, clBtnShadow};
    return {soft ? clBtnShadow : cl3DDkShadow, cl3DLight};
}

// One line along each side asked for; the dark lines go last, so they own the corners they
// share with the light ones. The sides drawn come off rect.
void DrawEdgeLine(TCanvas& canvas, TRect& rect, EdgeColors colors, UINT flags) {
    // The lines are placed from a copy, so every side is drawn against the same bounds while rect
    // shrinks afterwards.
    const TRect r = rect;
    if (flags & BF_LEFT)
        FillWith(canvas, Rect(r.Left, r.Top, r.Left + 1, r.Bottom), colors.TopLeft);
    if (flags & BF_TOP)
        FillWith(canvas, Rect(r.Left, r.Top, r.Right, r.Top + 1), colors.TopLeft);
    if (flags & BF_RIGHT)
        FillWith(canvas, Rect(r.Right - 1, r.Top, r.Right, r.Bottom), colors.BottomRight);
    if (flags & BF_BOTTOM)
        FillWith(canvas, Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), colors.BottomRight);
    // Each side drawn comes one pixel in, so the inner line called next lies inside the outer one.
    if (flags & BF_LEFT)
        ++rect.Left;
    if (flags & BF_TOP)
        ++rect.Top;
    if (flags & BF_RIGHT)
        --rect.Right;
    if (flags & BF_BOTTOM)
        --rect.Bottom;
}

} // namespace

BOOL DrawEdge(TCanvas& canvas, TRect& rect, UINT edge, UINT flags) {
    // Saved because FillWith leaves the brush solid in the last edge colour.
    TColor brushColor = canvas.Brush().Color();
    TBrushStyle brushStyle = canvas.Brush().Style();
    bool soft = (flags & BF_SOFT) != 0;
    // The caller's rect changes only under BF_ADJUST; BF_MIDDLE fills what is left inside both
    // lines.
    TRect inside = rect;
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
        DrawEdgeLine(canvas, inside, OuterEdgeColors(edge, soft), flags);
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
        DrawEdgeLine(canvas, inside, InnerEdgeColors(edge, soft), flags);
    if (flags & BF_MIDDLE)
        FillWith(canvas, inside, clBtnFace);
    if (flags & BF_ADJUST)
        rect = inside;
    canvas.Brush().SetColor(brushColor);
    canvas.Brush().SetStyle(brushStyle);
    return 1;
}

// ---- Text

namespace {

std::vector<String> SplitLines(const String& text) {
    // Starting with one empty line means empty text gives one empty line, and a trailing break
    // gives an empty last line. "a\r\nb" gives "a" and "b", because the pair CR LF counts as a
    // single break.
    std::vector<String> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

String WithoutLineBreaks(const String& text) {
    String result;
    std::copy_if(text.begin(), text.end(), std::back_inserter(result),
                 [](char c) { return c != '\r' && c != '\n'; });
    return result;
}

// Words stay whole: a word wider than the room gets a line of its own and passes the edge.
void AppendWrapped(TCanvas& canvas, const String& line, int width, std::vector<String>& lines) {
    String current;
    size_t i = 0;
    while (i < line.size()) {
        size_t end = line.find(' ', i);
        if (end == String::npos)
            end = line.size();
        String word = line.substr(i, end - i);
        String candidate = current.empty() ? word : current + " " + word;
        // The first word of a line is always taken, even when it alone is wider than width.
        if (!current.empty() && canvas.TextWidth(candidate) > width) {
            lines.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        // Skips the space. After the last word end is line.size(), so i passes the end and the
        // loop stops; two spaces in a row give an empty word.
        i = end + 1;
    }
    lines.push_back(current);
}

std::vector<String> LayOutLines(TCanvas& canvas, const String& text, const TRect& rect,
                                UINT format) {
    if (format & DT_SINGLELINE)
        return {WithoutLineBreaks(text)};
    std::vector<String> lines;
    for (const String& line : SplitLines(text)) {
        if (format & DT_WORDBREAK)
            AppendWrapped(canvas, line, rect.Width(), lines);
        else
            lines.push_back(line);
    }
    return lines;
}

// The longest start of line that fits width with "..." after it.
String EndEllipsis(TCanvas& canvas, const String& line, int width) {
    if (canvas.TextWidth(line) <= width)
        return line;
    size_t low = 0;
    size_t high = line.size();
    while (low < high) {
        // Rounding middle up makes low = middle always move forward. The prefix of length low
        // always fits; if even "..." is too wide, low stays 0 and only "..." comes back.
        size_t middle = (low + high + 1) / 2;
        if (canvas.TextWidth(line.substr(0, middle) + "...") <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return line.substr(0, low) + "...";
}

} // namespace

int DrawText(TCanvas& canvas, const String& text, TRect& rect, UINT format) {
    String shown = (format & DT_NOPREFIX) ? text : WithoutAccelerator(text);
    std::vector<String> lines = LayOutLines(canvas, shown, rect, format);
    // "Wg" gives a height that holds both the tall and the low parts of letters.
    int lineHeight = canvas.TextHeight("Wg");
    int height = lineHeight * static_cast<int>(lines.size());
    // Lines are measured without the ellipsis, so the rect fits the full text.
    if (format & DT_CALCRECT) {
        int width = 0;
        for (const String& line : lines)
            width = std::max(width, canvas.TextWidth(line));
        rect.Right = rect.Left + width;
        rect.Bottom = rect.Top + height;
        return height;
    }
    int y = rect.Top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = rect.Top + (rect.Height() - lineHeight) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        y = rect.Bottom - lineHeight;
    for (String& line : lines) {
        if (format & DT_END_ELLIPSIS)
            line = EndEllipsis(canvas, line, rect.Width());
        int width = canvas.TextWidth(line);
        int x = rect.Left;
        // Example: rect width 100 and text width 60 give x = Left + 20; text wider than the rect
        // starts left of it.
        if (format & DT_CENTER)
            x = rect.Left + (rect.Width() - width) / 2;
        else if (format & DT_RIGHT)
            x = rect.Right - width;
        if (format & DT_NOCLIP)
            canvas.TextOut(x, y, line);
        else if (TRect clip = Intersection(rect, Bounds(x, y, width, lineHeight));
                 !IsRectEmpty(clip))
            canvas.TextRect(clip, x, y, line);
        y += lineHeight;
    }
    // The full height is returned even when lines were clipped.
    return height;
}

// ---- Pictures of windows

void PaintTo(TControl& control, TCanvas& canvas, int x, int y) {
    TBitmap picture;
    control.Peer().RenderTo(picture);
    canvas.Draw(x, y, picture);
}

void PaintBackgroundTo(TWinControl& control, TCanvas& canvas, int x, int y) {
    TBitmap picture;
    control.Peer().RenderBackgroundTo(picture);
    canvas.Draw(x, y, picture);
}

// taCenter and any value not listed fall through to DT_CENTER.
UINT AlignmentFormat(TAlignment alignment) {
    switch (alignment) {
    case taLeftJustify:
        return DT_LEFT;
    case taRightJustify:
        return DT_RIGHT;
    case taCenter:
        break;
    }
    return DT_CENTER;
}
