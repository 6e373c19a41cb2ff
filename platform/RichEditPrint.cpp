// The rich edit's pages on the printer or recorded for a preview: the text laid out page by page
// inside the margins, each page decorated with its header and footer lines, logo and borders.

#include "platform/Peer.h"
#include "platform/PrinterDevice.h"
#include "platform/RichEdit.h"
#include "platform/RichEditPeer.h"
#include "platform/TestHooks.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

// Where a job's pages go: the printer, one page after another, or a picture file for each.
class TPageTarget {
public:
    virtual ~TPageTarget() = default;
    // RenderPages asks for the page before Begin, calls NextPage between pages and End after the
    // last one.
    virtual TPrinterPage Page() const = 0;
    virtual void Begin(QPainter& painter) = 0;
    virtual void NextPage(QPainter& painter) = 0;
    virtual void End(QPainter& painter) = 0;
    virtual bool Preview() const = 0;
};

namespace {

class TPrinterTarget : public TPageTarget {
public:
    TPrinterTarget() : FPrinter(QPrinter::HighResolution) {
        UseCurrentPrinter(FPrinter);
        // Printing to a file is noted so a failure can say so.
        FToFile = !FPrinter.outputFileName().isEmpty();
    }
    // A job that failed before its end leaves no print file behind.
    ~TPrinterTarget() override { DropPrintFile(FPrinter); }
    TPrinterTarget(const TPrinterTarget&) = delete;
    TPrinterTarget& operator=(const TPrinterTarget&) = delete;
    TPrinterPage Page() const override { return PageOf(FPrinter); }
    void Begin(QPainter& painter) override { BeginJob(painter, FPrinter); }
    void NextPage(QPainter&) override {
        // A failed page break aborts the job with an exception.
        if (!FPrinter.newPage())
            throw EPrinterFailure(psNewPage, FToFile);
    }
    void End(QPainter& painter) override { EndJob(painter, FPrinter); }
    bool Preview() const override { return false; }

private:
    QPrinter FPrinter;
    bool FToFile = false;
};

class TPreviewTarget : public TPageTarget {
public:
    // The job is held by reference and must outlive the target. The pages take the current
    // printer's geometry.
    explicit TPreviewTarget(const TPagePrint& job) : FJob(job), FPage(Printer().Page()) {}
    TPrinterPage Page() const override { return FPage; }
    void Begin(QPainter& painter) override { StartPicture(painter); }
    void NextPage(QPainter& painter) override {
        FinishPicture(painter);
        StartPicture(painter);
    }
    void End(QPainter& painter) override { FinishPicture(painter); }
    bool Preview() const override { return true; }

private:
    void StartPicture(QPainter& painter) {
        // Each page gets a fresh picture, which releases the previous one.
        FPicture = std::make_unique<TPagePicture>(FPage);
        painter.begin(FPicture.get());
    }
    void FinishPicture(QPainter& painter) {
        painter.end();
        // Pages are saved in the preview folder as PreviewMetafile0, PreviewMetafile1 and so on.
        QString name = QDir(DisplayText(FJob.PreviewFolder))
                           .filePath(QStringLiteral("PreviewMetafile%1").arg(FIndex));
        if (!FPicture->save(name))
            throw EPrinterFailure(psNewPage, true);
        // PageRecorded hears of a page only after its picture is saved.
        if (FJob.PageRecorded)
            FJob.PageRecorded(FIndex);
        ++FIndex;
    }

    const TPagePrint& FJob;
    TPrinterPage FPage;
    std::unique_ptr<TPagePicture> FPicture;
    int FIndex = 0;
};

// The longest start of the text that fits the width, found by halving; never less than one
// character. A text that fits is kept whole.
QString FitTextToWidth(const QFontMetrics& metrics, const QString& text, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // Trace with ten characters where six fit: mid 5 is narrower, so lo = 5; mid 7 is wider, so hi
    // = 7; mid 6 is narrower, so lo = 6. Mid 6 then repeats, the loop stops, and six characters
    // are returned. If even one character is too wide, hi falls to 1 and one character is still
    // returned.
    qsizetype lo = 1, hi = text.size(), mid = 0, previous = 0;
    do {
        previous = mid;
        mid = (lo + hi) / 2;
        int measured = metrics.horizontalAdvance(text.left(mid));
        if (measured > width)
            hi = mid;
        else if (measured < width)
            lo = mid;
        else
            lo = hi;
    } while (mid != previous && hi > lo);
    return text.left(std::max<qsizetype>(mid, 1));
}

// A page's layout on the printer, in its pixels from the printable area's top-left corner.
class TPageLayout {
public:
    TPageLayout(const TPagePrint& job, const TPrinterPage& page, int lineHeight)
        : FJob(job), FPage(page), FLineHeight(lineHeight) {
        // The printer's coordinates start at the printable area, so the unprintable gutters are
        // taken off the margins, which are measured from the paper's edges.
        int gutterRight = page.PhysicalWidth - page.PrintableWidth - page.OffsetX;
        int gutterBottom = page.PhysicalHeight - page.PrintableHeight - page.OffsetY;
        // At 600 dpi a 25.4 mm margin is 600 pixels, so with OffsetX 100 the text starts at 500.
        FLeft = PixelsX(job.MarginLeft) - page.OffsetX;
        FTop = PixelsY(job.MarginTop) - page.OffsetY;
        int right = PixelsX(job.MarginRight) - gutterRight;
        // The bottom margin is at least one line high so the footer has room.
        FBottom = std::max(PixelsY(job.MarginBottom) - gutterBottom, lineHeight);
        FWidth = page.PrintableWidth - FLeft - right;
        FHeight = page.PrintableHeight - FTop - FBottom;
    }

    int PixelsX(double millimetres) const {
        // Millimetres become inches, then pixels, rounded to the nearest pixel.
        return static_cast<int>(std::nearbyint(millimetres / 25.4 * FPage.PixelsPerInchX));
    }
    int PixelsY(double millimetres) const {
        return static_cast<int>(std::nearbyint(millimetres / 25.4 * FPage.PixelsPerInchY));
    }
    QRect TextArea() const { return QRect(FLeft, FTop, FWidth, FHeight); }
    // False when the margins leave no text area; RenderPages then refuses the job.
    bool Fits() const { return FWidth > 0 && FHeight > 0; }
    // The header is centred in the top margin: FTop 600 with lineHeight 100 gives 250.
    int HeaderY() const { return std::max(0, (FTop - FLineHeight) / 2); }
    int FooterY() const { return FTop + FHeight + std::max(0, (FBottom - FLineHeight) / 2); }
    int Left() const { return FLeft; }
    int LineHeight() const { return FLineHeight; }
    const TPrinterPage& Page() const { return FPage; }
    // The logo's place: fractions of the text area, from the header line's bottom.
    QRect LogoRect() const {
        // With LogoLeft 0.5 and a 4000-pixel text width, the logo starts 2000 pixels right of the
        // text's left edge.
        int top =
            HeaderY() + FLineHeight + static_cast<int>(std::nearbyint(FJob.LogoTop * FHeight));
        int left = FLeft + static_cast<int>(std::nearbyint(FJob.LogoLeft * FWidth));
        return QRect(left, top, static_cast<int>(std::nearbyint(FJob.LogoWidth * FWidth)),
                     static_cast<int>(std::nearbyint(FJob.LogoHeight * FHeight)));
    }

private:
    const TPagePrint& FJob;
    TPrinterPage FPage;
    int FLineHeight;
    int FLeft = 0;
    int FTop = 0;
    int FBottom = 0;
    int FWidth = 0;
    int FHeight = 0;
};

class TPageDecorator {
public:
    TPageDecorator(const TPagePrint& job, const TPageLayout& layout, bool preview)
        : FJob(job), FLayout(layout), FPreview(preview) {}

    void Decorate(QPainter& painter, int number) {
        TestHooks::TPrintedPage logged;
        logged.Number = number;
        logged.Preview = FPreview;
        logged.PixelsPerInch = FLayout.Page().PixelsPerInchX;
        logged.PrintableWidth = FLayout.Page().PrintableWidth;
        logged.PrintableHeight = FLayout.Page().PrintableHeight;
        QRect area = FLayout.TextArea();
        // QRect's right() is left + width - 1, so adding 1 records an exclusive right and bottom
        // edge.
        logged.TextArea = Rect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
        // Without a Decorate callback the page gets a default-constructed decoration.
        TPageDecoration page = FJob.Decorate ? FJob.Decorate(number) : TPageDecoration{};
        // Saving and restoring keeps the pens and fonts set here away from the text drawn
        // afterwards.
        painter.save();
        painter.setPen(Qt::black);
        if (!page.Header.empty()) {
            logged.Header = DrawLine(painter, page.Header, FLayout.HeaderY());
            // The logo is drawn only on pages that have a header.
            logged.Logo = DrawLogo(painter);
        }
        if (!page.Footer.empty())
            logged.Footer = DrawLine(painter, page.Footer, FLayout.FooterY());
        logged.Borders = DrawBorders(painter, page);
        painter.restore();
        TestHooks::RecordPrintedPage(logged);
    }

private:
    // The columns side by side from the text's left edge, each text cut to its column.
    std::vector<TestHooks::TPrintedText> DrawLine(QPainter& painter,
                                                  const std::vector<TPrintColumn>& columns, int y) {
        std::vector<TestHooks::TPrintedText> drawn;
        QFontMetrics metrics = painter.fontMetrics();
        // Integer division comes first: 600 dpi gives 6 pixels, 1200 gives 12, and 300 gives 0.
        int pad = FLayout.Page().PixelsPerInchX / 600 * 6;
        int x = FLayout.Left();
        for (const TPrintColumn& column : columns) {
            int width = FLayout.PixelsX(column.Width);
            QString text = FitTextToWidth(metrics, DisplayText(column.Text), width);
            int textWidth = metrics.horizontalAdvance(text);
            int offset = 0;
            // Right alignment in a 1000-pixel column with 400 pixels of text and a pad of 6 gives
            // offset 594. Text that fills the column within the pad gets no pad.
            if (column.Alignment == taRightJustify)
                offset = width - textWidth - (textWidth < width - pad ? pad : 0);
            else if (column.Alignment == taCenter)
                offset = (width - textWidth) / 2;
            else if (textWidth < width - pad)
                offset = pad;
            // A lone character wider than its column would give a negative offset, so it starts at
            // the column's edge.
            offset = std::max(0, offset);
            // An empty column draws nothing but still takes its width.
            if (!text.isEmpty()) {
                // y is the line's top, so the baseline is one ascent below it.
                painter.drawText(x + offset, y + metrics.ascent(), text);
                drawn.push_back({TextFromDisplay(text), x + offset, y});
            }
            x += width;
        }
        return drawn;
    }

    TRect DrawLogo(QPainter& painter) {
        if (!FJob.Logo || FJob.Logo->Empty())
            return {};
        QRect rect = FLayout.LogoRect();
        painter.save();
        // A pen of width 0 is Qt's cosmetic one-pixel pen.
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter.drawRect(rect);
        painter.drawImage(rect, BitmapImage(*FJob.Logo));
        painter.restore();
        return Rect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    }

    std::vector<TestHooks::TPrintedLine> DrawBorders(QPainter& painter,
                                                     const TPageDecoration& page) {
        std::vector<TestHooks::TPrintedLine> drawn;
        QRect area = FLayout.TextArea();
        int l = area.left(), t = area.top(), w = area.width(), h = area.height();
        auto line = [&](int penWidth, int x1, int y1, int x2, int y2) {
            painter.setPen(QPen(Qt::black, penWidth));
            painter.drawLine(x1, y1, x2, y2);
            drawn.push_back({TPoint{x1, y1}, TPoint{x2, y2}, penWidth});
        };
        // Two pixels per 600 dpi, by integer division; below 600 dpi the width is 0, Qt's cosmetic
        // pen.
        int penY = FLayout.Page().PixelsPerInchY / 600 * 2;
        // Borders sit BorderOffset millimetres outside the text area and run past its corners by
        // the same distance.
        int oy = FLayout.PixelsY(page.BorderOffset);
        if (page.TopBorder)
            line(penY, l - oy, t - oy, l + w + oy, t - oy);
        if (page.BottomBorder)
            line(penY, l - oy, t + h + oy, l + w + oy, t + h + oy);
        int penX = FLayout.Page().PixelsPerInchX / 600 * 2;
        int ox = FLayout.PixelsX(page.BorderOffset);
        if (page.LeftBorder)
            line(penX, l - ox, t - ox, l - ox, t + h + ox);
        if (page.RightBorder)
            line(penX, l + w + ox, t - ox, l + w + ox, t + h + ox);
        return drawn;
    }

    const TPagePrint& FJob;
    const TPageLayout& FLayout;
    bool FPreview;
};

// The job's EndDoc, told however the run ends.
struct TEndDocScope {
    const TPagePrint& Job;
    // EndDoc runs from the destructor, so it is told even when rendering throws.
    ~TEndDocScope() {
        if (Job.EndDoc)
            Job.EndDoc();
    }
};

// The printer counts as printing while a job is open.
struct TPrintingScope {
    // The printing flag is set either way, but only a job that opened it clears it again.
    explicit TPrintingScope(bool open) : Open(open) { Printer().SetPrinting(open); }
    ~TPrintingScope() {
        if (Open)
            Printer().SetPrinting(false);
    }
    bool Open;
};

} // namespace

// Callbacks run in this order: BeginDoc, Opened, then PageBegun, the decoration and NewPage for
// each page, Closing, and EndDoc last.
void TRichEditPeer::RenderPages(const TPagePrint& job, TPageTarget& target) {
    TEndDocScope endDoc{job};
    if (job.BeginDoc)
        job.BeginDoc();
    QPainter painter;
    QFont font(DisplayText(job.DecorationFont));
    font.setPointSize(job.DecorationFontSize);
    TPrinterPage page = target.Page();
    TPrintingScope printing(!target.Preview());
    target.Begin(painter);
    // QPainter::begin resets the painter's settings, so the font is set after Begin and after
    // every NextPage.
    painter.setFont(font);
    TPageLayout layout(job, page, painter.fontMetrics().height());
    if (!layout.Fits()) {
        // The painter is ended before throwing so the device is not left open.
        painter.end();
        throw EPrinterFailure(psStart);
    }
    if (job.Opened)
        job.Opened();
    TPageDecorator decorator(job, layout, target.Preview());
    // Page numbers start from the job's FirstPage.
    int number = job.FirstPage;
    auto startPage = [&] {
        if (job.PageBegun)
            job.PageBegun(number);
        decorator.Decorate(painter, number);
        if (job.NewPage)
            job.NewPage(number);
    };
    startPage();
    FCalls.SetPrintWrapMode(TSciWrap::Word);
    const int length = FCalls.Length();
    int start = 0;
    for (;;) {
        const int next = FCalls.FormatRange(painter, layout.TextArea(), start, length);
        // FormatRange returns where the next page starts. With 5000 bytes giving 2100, 4300 and
        // then 5000, there are three pages. A return that does not move past the start, as on a
        // text area too small for one line, ends the loop instead of repeating forever.
        if (next >= length || next <= start)
            break;
        target.NextPage(painter);
        painter.setFont(font);
        ++number;
        startPage();
        start = next;
    }
    if (job.Closing)
        job.Closing();
    target.End(painter);
}

void TRichEditPeer::PrintPages(const TPagePrint& job) {
    TPrinterTarget target;
    RenderPages(job, target);
}

void TRichEditPeer::RecordPreviewPages(const TPagePrint& job) {
    TPreviewTarget target(job);
    RenderPages(job, target);
}
