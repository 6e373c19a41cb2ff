/*
 * Implements colours, fonts, pens, brushes, canvases and pictures on top of Qt. A colour is an RGB
 * value or a flagged index into a fixed system table, and it is resolved before it reaches Qt. The
 * font, pen and brush setters call Changed only when Change reports a new value. Every canvas
 * drawing call goes through TCanvasDevice::Paint, which uses either a control's QPainter, bound by
 * TCanvasPainting for the length of a paint, or a short-lived painter on the canvas's bitmap; with
 * neither, nothing is drawn. TPicture owns one TGraphic, picked from the extension registry or by
 * the kind asked for, and passes its changes on.
 */
#include "platform/Graphics.h"
#include "platform/FileUtils.h"
#include "platform/GraphicsPrivate.h"
#include "platform/Peer.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// The classic grey scheme, so that every machine draws alike.
constexpr std::array<TColor, 29> SystemColors = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // desktop
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0),       // 3D dark shadow
    RGB(223, 223, 223), // 3D light
    RGB(0, 0, 0),       // tooltip text
    RGB(255, 255, 225), // tooltip background
    RGB(0, 0, 0),       // unused
    RGB(0, 0, 255),     // hot-tracked item
    RGB(16, 132, 208),  // gradient of the active caption
    RGB(181, 181, 181), // gradient of the inactive caption
};

// Rounds half away from zero through a double, so negative heights round symmetrically:
// MulDiv(-11, 72, 96) is lround(-8.25), which is -8.
int MulDiv(int number, int numerator, int denominator) {
    return static_cast<int>(std::lround(static_cast<double>(number) * numerator / denominator));
}

} // namespace

// Index 25 is a filler entry and also gives black; negative or too-large indexes are caught before
// the array is read.
TColor GetSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(SystemColors.size()))
        return clBlack;
    return SystemColors[index];
}

TColor ColorToRGB(TColor color) {
    // Only the low byte is taken as the index: clBtnFace is 0x8000000F, so it gives entry 15,
    // RGB(192, 192, 192). Values without the flag, clNone and clDefault included, pass through as
    // they are.
    if ((color & SystemColorFlag) != 0)
        return GetSysColor(static_cast<int>(color & 0xFF));
    return color;
}

int SquaredColourDistance(TColor a, TColor b) {
    // Each difference lies in -255..255, so the sum is at most 3 x 255^2 = 195075 and fits an int.
    int dr = GetRValue(a) - GetRValue(b), dg = GetGValue(a) - GetGValue(b),
        db = GetBValue(a) - GetBValue(b);
    return dr * dr + dg * dg + db * db;
}

int ColourBrightness(TColor c) {
    // The weights add up to 256, so white gives (256 x 255) >> 8 = 255, and pure red gives (77 x
    // 255) >> 8 = 76.
    return (77 * GetRValue(c) + 150 * GetGValue(c) + 29 * GetBValue(c)) >> 8;
}

namespace {

struct TColorIdent {
    TColor Color;
    const char* Name;
};

// Searched in order by ColorToString. Aliases such as clLtGray share a value with an entry here
// and so come out under that entry's name.
const TColorIdent ColorIdents[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

} // namespace

// Matches on the exact value. Any other colour, such as RGB(1, 2, 3) = 0x030201, comes out as
// "0x00030201".
String ColorToString(TColor color) {
    for (const TColorIdent& ident : ColorIdents)
        if (ident.Color == color)
            return ident.Name;
    return Format("0x%.8X", static_cast<unsigned>(color));
}

// ---- Fonts, pens, brushes

void TGraphicsObject::Changed() {
    // Without a handler a change is simply not reported.
    if (OnChange)
        OnChange(this);
}

TFont::TFont() = default;

void TFont::SetName(const String& value) {
    // An empty name is ignored, so a font always keeps some family name; setting the current name
    // again fires nothing.
    if (value.empty() || value == FName)
        return;
    FName = value;
    Changed();
}

int TFont::Size() const {
    // Height is in pixels at 96 per inch and negative for a character height: the default -11
    // gives -MulDiv(-11, 72, 96) = 8 points.
    return -MulDiv(FHeight, 72, ScreenPixelsPerInch);
}

void TFont::SetSize(int value) {
    // The inverse of Size: 8 points gives -lround(8 x 96 / 72) = -lround(10.67) = -11 pixels, so
    // the default round-trips.
    SetHeight(-MulDiv(value, ScreenPixelsPerInch, 72));
}

void TFont::SetHeight(int value) {
    if (Change(FHeight, value))
        Changed();
}

void TFont::SetStyle(TFontStyles value) {
    if (Change(FStyle, value))
        Changed();
}

void TFont::SetColor(TColor value) {
    if (Change(FColor, value))
        Changed();
}

void TFont::SetOrientation(int value) {
    if (Change(FOrientation, value))
        Changed();
}

void TFont::SetPitch(TFontPitch value) {
    if (Change(FPitch, value))
        Changed();
}

bool TFont::SameAs(const TFont& other) const {
    return FName == other.FName && FHeight == other.FHeight && FStyle == other.FStyle &&
           FColor == other.FColor && FOrientation == other.FOrientation && FPitch == other.FPitch;
}

void TFont::Assign(const TFont& source) {
    // Assigning an identical font fires no change, so copying a font into itself or into an equal
    // one leaves listeners quiet.
    if (SameAs(source))
        return;
    FName = source.FName;
    FHeight = source.FHeight;
    FStyle = source.FStyle;
    FColor = source.FColor;
    FOrientation = source.FOrientation;
    FPitch = source.FPitch;
    Changed();
}

void TPen::SetColor(TColor value) {
    if (Change(FColor, value))
        Changed();
}

void TPen::SetWidth(int value) {
    if (Change(FWidth, value))
        Changed();
}

void TPen::SetStyle(TPenStyle value) {
    if (Change(FStyle, value))
        Changed();
}

void TPen::SetMode(TPenMode value) {
    if (Change(FMode, value))
        Changed();
}

void TBrush::SetColor(TColor value) {
    if (Change(FColor, value))
        Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
    if (Change(FStyle, value))
        Changed();
}

void TBrush::Assign(const TBrush& source) {
    // Unlike TFont::Assign, this fires Changed even when nothing differs.
    FColor = source.FColor;
    FStyle = source.FStyle;
    Changed();
}

// ---- Qt conversions

QColor ToQColor(TColor color) {
    // System colours are resolved first; the QColor is always fully opaque.
    TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& color) {
    // The alpha channel is dropped.
    return RGB(color.red(), color.green(), color.blue());
}

namespace {

struct FontKind {
    const char* Name;
    std::vector<const char*> Candidates;
    QFontDatabase::SystemFont Fallback;
};

// The Windows families the program names, and the installed families that look most like them.
const std::vector<FontKind>& FontKinds() {
    // Candidates are tried in the order listed, and Fallback is the Qt system-font role used when
    // none of them is installed.
    static const std::vector<FontKind> kinds = {
        {"MS Sans Serif",
         {"Microsoft Sans Serif", "Liberation Sans", "Arimo", "DejaVu Sans", "Noto Sans"},
         QFontDatabase::GeneralFont},
        {"Small Fonts",
         {"Liberation Sans", "Arimo", "DejaVu Sans", "Noto Sans"},
         QFontDatabase::SmallestReadableFont},
        {"Arial",
         {"Arial", "Liberation Sans", "Arimo", "Helvetica", "DejaVu Sans", "Noto Sans"},
         QFontDatabase::GeneralFont},
        {"Courier New",
         {"Courier New", "Liberation Mono", "Cousine", "DejaVu Sans Mono", "Noto Sans Mono"},
         QFontDatabase::FixedFont},
        {"Times New Roman",
         {"Times New Roman", "Liberation Serif", "Tinos", "DejaVu Serif", "Noto Serif"},
         QFontDatabase::GeneralFont},
    };
    return kinds;
}

QString InstalledFamily(const QString& wanted) {
    // Case-insensitive, and it returns the database's own spelling of the family. An empty result
    // means no such family is installed.
    for (const QString& family : QFontDatabase::families())
        if (family.compare(wanted, Qt::CaseInsensitive) == 0)
            return family;
    return QString();
}

QString FindNearestFamily(const String& name) {
    for (const FontKind& kind : FontKinds()) {
        // A listed name is resolved only through its own candidates and fallback; it never falls
        // through to the general lookup below.
        if (!SameText(name, kind.Name))
            continue;
        for (const char* candidate : kind.Candidates) {
            QString found = InstalledFamily(QString::fromLatin1(candidate));
            if (!found.isEmpty())
                return found;
        }
        return QFontDatabase::systemFont(kind.Fallback).family();
    }
    // Any other name is used when it is installed under that name and otherwise becomes the
    // general system font, so the result is never an empty family.
    QString found = InstalledFamily(DisplayText(name));
    return found.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : found;
}

} // namespace

QString NearestFontFamily(const String& name) {
    // Each name is resolved once per run and never evicted; the font database is not consulted
    // again for it.
    static std::map<String, QString> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.emplace(name, FindNearestFamily(name)).first;
    return it->second;
}

// Drawing asks for the same font many times in a row (every cell of a grid, every call of a
// canvas), so the last one made is kept.
QFont ToQFont(const TFont& font) {
    static TFont lastFont;
    static QFont lastResult;
    static bool made = false;
    // The key holds only name, height and style, the fields that go into the QFont; colour and
    // orientation are applied when drawing.
    if (made && font.Name() == lastFont.Name() && font.Height() == lastFont.Height() &&
        font.Style() == lastFont.Style())
        return lastResult;
    QFont result(NearestFontFamily(font.Name()));
    // Pixel size is the height's magnitude, at least 1: a height of -11 or 11 gives 11 px, and 0
    // gives 1.
    result.setPixelSize(std::max(1, std::abs(font.Height())));
    result.setBold(font.Style().Contains(fsBold));
    result.setItalic(font.Style().Contains(fsItalic));
    result.setUnderline(font.Style().Contains(fsUnderline));
    result.setStrikeOut(font.Style().Contains(fsStrikeOut));
    // lastFont has no OnChange handler, so this copy notifies no one.
    lastFont.Assign(font);
    lastResult = result;
    made = true;
    return result;
}

// ---- Canvas

struct TCanvasDevice {
    // Set and cleared by TCanvasPainting; while set, it wins over Bitmap.
    QPainter* Painter = nullptr; // while a control paints
    // Set once when TBitmap::Canvas creates the canvas; the bitmap owns the canvas, so the pointer
    // lives as long as the canvas.
    TBitmap* Bitmap = nullptr;   // the canvas of a bitmap

    static void Bind(TCanvas& canvas, QPainter* painter) { canvas.FDevice->Painter = painter; }
    static void AttachBitmap(TCanvas& canvas, TBitmap* bitmap) { canvas.FDevice->Bitmap = bitmap; }
    static QImage& Image(TBitmap& bitmap) { return bitmap.FImage->Image; }
    static const QImage& Image(const TBitmap& bitmap) { return bitmap.FImage->Image; }

    // Runs draw with a painter set up from the canvas's pen, brush and font. A bitmap's canvas
    // paints on the image through a painter of its own for each call, so the image can be read
    // between calls.
    static void Paint(TCanvas& canvas, const std::function<void(QPainter&)>& draw) {
        // When neither branch applies (a control outside painting, or an empty bitmap), draw is
        // never called and the call has no effect.
        TCanvasDevice& device = *canvas.FDevice;
        if (device.Painter) {
            // save and restore keep the pen, brush, font and composition mode that Prepare sets
            // from leaking into the control's own painting after the call.
            device.Painter->save();
            Prepare(canvas, *device.Painter);
            draw(*device.Painter);
            device.Painter->restore();
        } else if (device.Bitmap && !device.Bitmap->Empty()) {
            MakeDrawable(*device.Bitmap->FImage);
            // This painter ends with the scope, which finishes the drawing on the image before the
            // next call or a PixelAt can read it.
            QPainter painter(&device.Bitmap->FImage->Image);
            Prepare(canvas, painter);
            draw(painter);
        }
    }

    // A painter cannot draw on palette images: drawing gives the bitmap the device's depth.
    static void MakeDrawable(TBitmapImage& image) {
        if (image.Image.format() == QImage::Format_Indexed8) {
            // The palette and the per-pixel indexes are lost from here on, so PixelFormat is reset
            // to match.
            image.Image = image.Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            image.PixelFormat = pfDevice;
        }
    }

    static void Prepare(TCanvas& canvas, QPainter& painter) {
        const TPen& pen = canvas.FPen;
        if (pen.Style() == psClear) {
            painter.setPen(Qt::NoPen);
        } else {
            // psClear is handled above. Every other pen style has an entry, so at() finds one;
            // psInsideFrame draws as a plain solid line.
            static const std::map<TPenStyle, Qt::PenStyle> styles = {
                {psSolid, Qt::SolidLine},
                {psDash, Qt::DashLine},
                {psDot, Qt::DotLine},
                {psDashDot, Qt::DashDotLine},
                {psDashDotDot, Qt::DashDotDotLine},
                {psInsideFrame, Qt::SolidLine}};
            QPen qpen(ToQColor(pen.Color()));
            // A width of 0 or less still draws a one-pixel line.
            qpen.setWidth(std::max(1, pen.Width()));
            qpen.setStyle(styles.at(pen.Style()));
            painter.setPen(qpen);
        }
        painter.setBrush(QtBrush(canvas.FBrush));
        painter.setFont(ToQFont(canvas.FFont));
        // Only pmXor changes the mode. A control's painter gets its mode back on restore, and a
        // bitmap's painter is new on each call.
        if (pen.Mode() == pmXor)
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    }

    static QBrush QtBrush(const TBrush& brush) {
        static const std::map<TBrushStyle, Qt::BrushStyle> styles = {
            {bsSolid, Qt::SolidPattern},     {bsClear, Qt::NoBrush},
            {bsHorizontal, Qt::HorPattern},  {bsVertical, Qt::VerPattern},
            {bsFDiagonal, Qt::FDiagPattern}, {bsBDiagonal, Qt::BDiagPattern},
            {bsCross, Qt::CrossPattern}};
        // Every TBrushStyle has an entry; bsClear becomes Qt::NoBrush, so filled shapes keep only
        // their outline.
        return QBrush(ToQColor(brush.Color()), styles.at(brush.Style()));
    }
};

TCanvasPainting::TCanvasPainting(TCanvas& canvas, QPainter& painter) : FCanvas(canvas) {
    // Binds the painter for this object's lifetime, so drawing must happen inside the scope in
    // which the painter is valid.
    TCanvasDevice::Bind(canvas, &painter);
}

TCanvasPainting::~TCanvasPainting() {
    TCanvasDevice::Bind(FCanvas, nullptr);
}

TCanvas::TCanvas() : FDevice(std::make_unique<TCanvasDevice>()) {}

TCanvas::~TCanvas() = default;

namespace {

QRect ToQRect(const TRect& r) {
    // Converts edges to a size, so Right and Bottom fall just outside the QRect.
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// Images drawn transparent leave out every pixel of their own transparent colour.
QImage WithTransparency(const TBitmap& bitmap) {
    // Converted to non-premultiplied ARGB32 so the RGB bits of each pixel can be compared directly
    // with the key.
    QImage image = BitmapImage(bitmap).convertToFormat(QImage::Format_ARGB32);
    QRgb key = ToQColor(bitmap.TransparentColor()).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                line[x] = 0;
    }
    return image;
}

QImage DrawableImage(const TGraphic& graphic) {
    // An icon's picture already carries its transparency, so it is used without colour keying.
    if (auto* icon = dynamic_cast<const TIcon*>(&graphic))
        return icon->Empty() ? QImage() : BitmapImage(icon->Picture());
    auto* bitmap = dynamic_cast<const TBitmap*>(&graphic);
    // Graphics that are neither icons nor bitmaps give a null image here, and TGraphic::Draw then
    // draws nothing for them.
    if (!bitmap || bitmap->Empty())
        return QImage();
    return graphic.Transparent() ? WithTransparency(*bitmap) : BitmapImage(*bitmap);
}

QPolygon ToQPolygon(const std::vector<TPoint>& points) {
    QPolygon polygon;
    for (const TPoint& p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

} // namespace

void TCanvas::MoveTo(int x, int y) {
    FPenPos = TPoint{x, y};
}

void TCanvas::LineTo(int x, int y) {
    TPoint from = FPenPos;
    TCanvasDevice::Paint(*this, [&](QPainter& p) { p.drawLine(from.x, from.y, x, y); });
    FPenPos = TPoint{x, y};
}

// The outline lies inside the rectangle, whose right and bottom edges are outside it.
void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    TCanvasDevice::Paint(*this, [&](QPainter& p) {
        // Without a pen the whole area from left to right-1 is filled. With a pen, a QRect of
        // width w outlined with a one-pixel pen covers w + 1 pixels, hence the -1: Rectangle(0, 0,
        // 10, 10) outlines pixels 0 to 9.
        if (p.pen().style() == Qt::NoPen)
            p.fillRect(QRect(left, top, right - left, bottom - top), p.brush());
        else
            p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    });
}

void TCanvas::Rectangle(const TRect& rect) {
    Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    TCanvasDevice::Paint(*this, [&](QPainter& p) { p.drawPolygon(ToQPolygon(points)); });
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    TCanvasDevice::Paint(*this, [&](QPainter& p) { p.drawPolyline(ToQPolygon(points)); });
}

void TCanvas::FillRect(const TRect& rect) {
    TCanvasDevice::Paint(*this, [&](QPainter& p) { p.fillRect(ToQRect(rect), p.brush()); });
}

void TCanvas::DrawFocusRect(const TRect& rect) {
    // A rectangle with no area is skipped. Drawing it at all matters, because a second XOR draw is
    // what erases it.
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    TCanvasDevice::Paint(*this, [&](QPainter& p) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
    });
}

// With a solid brush the text's box is filled first, as an opaque background does.
void TCanvas::TextOut(int x, int y, const String& text) {
    // Measured before painting, because the box to fill and the new pen position both need the
    // extent.
    TSize extent = TextExtent(text);
    TCanvasDevice::Paint(*this, [&](QPainter& p) {
        p.translate(x, y);
        // Orientation is in tenths of a degree counter-clockwise while Qt turns clockwise: 900
        // gives rotate(-90.0), so the text runs upward from (x, y).
        p.rotate(-FFont.Orientation() / 10.0);
        QRect box(0, 0, extent.cx, extent.cy);
        // The box is filled in the rotated coordinates, so it turns with the text.
        if (FBrush.Style() != bsClear)
            p.fillRect(box, ToQColor(FBrush.Color()));
        p.setPen(ToQColor(FFont.Color()));
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, DisplayText(text));
    });
    // The pen moves along x by the text width even when the text is rotated.
    FPenPos = TPoint{x + extent.cx, y};
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const String& text) {
    TSize extent = TextExtent(text);
    TCanvasDevice::Paint(*this, [&](QPainter& p) {
        p.setClipRect(ToQRect(rect));
        // The whole clip rectangle is filled, not just the text's box.
        if (FBrush.Style() != bsClear)
            p.fillRect(ToQRect(rect), ToQColor(FBrush.Color()));
        p.setPen(ToQColor(FFont.Color()));
        p.drawText(QRect(x, y, extent.cx, extent.cy), Qt::AlignLeft | Qt::AlignTop,
                   DisplayText(text));
    });
}

TSize TCanvas::TextExtent(const String& text) {
    // Needs no device, so a control's canvas can measure text outside painting.
    QFontMetrics metrics(ToQFont(FFont));
    return TSize{metrics.horizontalAdvance(DisplayText(text)), metrics.height()};
}

int TCanvas::TextWidth(const String& text) {
    return TextExtent(text).cx;
}

int TCanvas::TextHeight(const String& text) {
    return TextExtent(text).cy;
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    // Draws through the graphic's own Draw, so a TMetafile's override is used as well.
    graphic.Draw(*this, TRect{x, y, x + graphic.Width(), y + graphic.Height()});
}

void PaintOnCanvas(TCanvas& canvas, const std::function<void(QPainter&)>& draw) {
    TCanvasDevice::Paint(canvas, draw);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    TCanvasDevice::Paint(*this, [&](QPainter& p) { p.fillRect(x, y, 1, 1, ToQColor(color)); });
}

// ---- Pictures

void TGraphic::SetTransparent(bool value) {
    if (Change(FTransparent, value))
        Changed();
}

void TGraphic::Draw(TCanvas& canvas, const TRect& rect) const {
    // Transparent bitmaps are keyed on every draw; there is no cached copy.
    QImage image = DrawableImage(*this);
    if (image.isNull())
        return;
    // The image is scaled to fill rect, whatever its aspect ratio.
    TCanvasDevice::Paint(canvas, [&](QPainter& p) { p.drawImage(ToQRect(rect), image); });
}

void TGraphic::Changed() {
    if (OnChange)
        OnChange(this);
}

namespace {

QImage ReadImageFile(const String& fileName) {
    // Checked first so a missing file raises EFOpenError, distinct from the EInvalidGraphic raised
    // for an unreadable one.
    if (!FileExists(fileName))
        throw EFOpenError("Cannot open file \"" + fileName + "\". No such file.");
    QImage image;
    if (!image.load(QString::fromUtf8(fileName.c_str())))
        throw EInvalidGraphic("The picture \"" + fileName +
                              "\" cannot be read: it is damaged or of a kind not supported.");
    // Every loaded picture is stored as premultiplied ARGB32, the format SetSize also creates.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const char* ImageFormatFor(const String& fileName) {
    // Case-insensitive; any other extension, or none, is written as BMP.
    String ext = LowerCase(ExtractFileExt(fileName));
    if (ext == ".png")
        return "PNG";
    if (ext == ".jpg" || ext == ".jpeg")
        return "JPEG";
    return "BMP";
}

} // namespace

TBitmap::TBitmap() : FImage(std::make_unique<TBitmapImage>()) {}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
    return FImage->Image.width();
}

int TBitmap::Height() const {
    return FImage->Image.height();
}

bool TBitmap::Empty() const {
    // A default-constructed bitmap has a null image and counts as empty.
    return FImage->Image.isNull() || Width() == 0 || Height() == 0;
}

// A new area is white; what was drawn stays where it was.
void TBitmap::SetSize(int width, int height) {
    // Negative sizes count as 0, and a zero width or height leaves a null image.
    width = std::max(0, width);
    height = std::max(0, height);
    // An unchanged size fires no change.
    if (width == Width() && height == Height())
        return;
    QImage resized;
    if (width > 0 && height > 0) {
        resized = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        resized.fill(Qt::white);
        // The old picture is drawn at the top-left and cropped where it no longer fits: going from
        // 100x50 to 80x80 keeps columns 0 to 79 of the old rows 0 to 49, and rows 50 to 79 are
        // white.
        if (!Empty()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, FImage->Image);
        }
    }
    FImage->Image = resized;
    FImage->PixelFormat = pfDevice;
    Changed();
}

void TBitmap::LoadFromFile(const String& fileName) {
    // ReadImageFile returns before the assignment, so when it throws, the bitmap keeps its old
    // image.
    FImage->Image = ReadImageFile(fileName);
    FImage->PixelFormat = pfDevice;
    Changed();
}

void TBitmap::LoadFromResourceName(HINSTANCE /*instance*/, const String& name) {
    // Cleared first, so a missing glyph file leaves the bitmap empty, and Changed fires either
    // way.
    FImage->Image = QImage();
    FImage->PixelFormat = pfDevice;
    try {
        // Any Exception thrown while building the name or reading the file is swallowed.
        String fileName = ProgramFolder() + "glyphs" + PathDelim + name + ".bmp";
        if (FileExists(fileName))
            FImage->Image = ReadImageFile(fileName);
    } catch (const Exception&) {
        // No program folder, or a damaged picture: the bitmap stays empty.
    }
    Changed();
}

void TBitmap::SaveToProgramFile(const String& fileName) const {
    // QImage::save reports failure only as false, which becomes EFCreateError.
    if (!FImage->Image.save(QString::fromUtf8(fileName.c_str()), ImageFormatFor(fileName)))
        throw EFCreateError("Cannot create file \"" + fileName + "\".");
}

void TBitmap::Assign(const TBitmap& source) {
    *FImage = *source.FImage;
    SetTransparent(source.Transparent());
    Changed();
}

TCanvas& TBitmap::Canvas() {
    // Created on first use and attached to this bitmap, so the canvas draws on this bitmap's image
    // from then on.
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        TCanvasDevice::AttachBitmap(*FCanvas, this);
    }
    return *FCanvas;
}

TColor TBitmap::PixelAt(int x, int y) const {
    // Coordinates outside the image give clNone rather than a colour.
    if (!FImage->Image.valid(x, y))
        return clNone;
    return FromQColor(FImage->Image.pixelColor(x, y));
}

TColor TBitmap::TransparentColor() const {
    // An empty bitmap has no pixel to take, so it reports clNone.
    return Empty() ? clNone : PixelAt(0, Height() - 1);
}

QImage& BitmapImage(TBitmap& bitmap) {
    return TCanvasDevice::Image(bitmap);
}

const QImage& BitmapImage(const TBitmap& bitmap) {
    return TCanvasDevice::Image(bitmap);
}

namespace {

std::map<unsigned, TPicture::TGraphicMaker>& ClipboardKinds() {
    // Allocated on first use and never destroyed, so it exists whenever another unit registers or
    // looks up, whatever the order in which static objects are built and torn down.
    static auto* kinds = new std::map<unsigned, TPicture::TGraphicMaker>;
    return *kinds;
}

struct TFileFormat {
    String Description;
    TPicture::TGraphicMaker Maker;
};

// By extension in lower case, without its dot.
std::map<String, TFileFormat>& FileFormats() {
    static auto* formats = new std::map<String, TFileFormat>;
    return *formats;
}

const TFileFormat* FileFormatOf(const String& extension) {
    // Lookups are case-insensitive because keys are stored lower-cased by RegisterFileFormat.
    auto it = FileFormats().find(LowerCase(extension));
    return it == FileFormats().end() ? nullptr : &it->second;
}

} // namespace

void TPicture::RegisterFileFormat(const String& extension, const String& description,
                                  TGraphicMaker maker) {
    // Registering an extension again replaces its earlier description and maker.
    FileFormats()[LowerCase(extension)] = TFileFormat{description, std::move(maker)};
}

String TPicture::FileFormatDescription(const String& extension) {
    const TFileFormat* format = FileFormatOf(extension);
    return format ? format->Description : String();
}

void TPicture::RegisterClipboardFormat(unsigned format, TGraphicMaker maker) {
    // Registering a format again replaces its maker.
    ClipboardKinds()[format] = std::move(maker);
}

bool TPicture::SupportsClipboardFormat(unsigned format) {
    return ClipboardKinds().count(format) != 0;
}

std::unique_ptr<TGraphic> TPicture::GraphicForClipboardFormat(unsigned format) {
    auto it = ClipboardKinds().find(format);
    // Each call makes a fresh graphic through the registered maker.
    return it == ClipboardKinds().end() ? nullptr : it->second();
}

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

TGraphic* TPicture::Graphic() const {
    return FGraphic.get();
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    // Takes ownership and dereferences the graphic, so it must not be null. It fires no OnChange
    // itself; callers decide whether the swap counts as a change.
    FGraphic = std::move(graphic);
    // Changes inside the graphic reach the picture's listeners with the picture as sender.
    FGraphic->OnChange = [this](TObject*) {
        if (OnChange)
            OnChange(this);
    };
}

template <typename G> G& TPicture::GraphicOfKind() {
    auto* graphic = dynamic_cast<G*>(FGraphic.get());
    // A graphic that is already of kind G is returned untouched. Anything else, or no graphic at
    // all, is replaced by a new empty G.
    if (!graphic) {
        auto made = std::make_unique<G>();
        graphic = made.get();
        const bool replaced = FGraphic != nullptr;
        SetGraphic(std::move(made));
        // OnChange fires only when an existing graphic was thrown away; creating the first graphic
        // of an empty picture is silent.
        if (replaced && OnChange)
            OnChange(this);
    }
    return *graphic;
}

TBitmap& TPicture::Bitmap() {
    return GraphicOfKind<TBitmap>();
}

TMetafile& TPicture::Metafile() {
    return GraphicOfKind<TMetafile>();
}

int TPicture::Width() const {
    return FGraphic ? FGraphic->Width() : 0;
}

int TPicture::Height() const {
    return FGraphic ? FGraphic->Height() : 0;
}

bool TPicture::Empty() const {
    return !FGraphic || FGraphic->Empty();
}

void TPicture::LoadFromFile(const String& fileName) {
    String extension = ExtractFileExt(fileName);
    // Strips the dot, so "photo.PNG" looks up "PNG", which FileFormatOf lower-cases to "png".
    if (!extension.empty())
        extension.erase(0, 1);
    const TFileFormat* format = FileFormatOf(extension);
    // An unregistered or missing extension is loaded as a bitmap.
    std::unique_ptr<TGraphic> graphic = format ? format->Maker() : std::make_unique<TBitmap>();
    // Loaded before SetGraphic, so a throw here leaves the current graphic in place and fires no
    // OnChange.
    graphic->LoadFromFile(fileName);
    SetGraphic(std::move(graphic));
    if (OnChange)
        OnChange(this);
}
