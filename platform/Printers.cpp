/*
 * Holds the one printer settings object and runs print jobs through Qt's printer.
 * UseCurrentPrinter copies those settings onto a QPrinter, and BeginJob opens it; when a print
 * file is involved, BeginJob points the printer at a private temporary file and records the chosen
 * name in a map keyed by the printer's address. Each job begun that way must end in EndJob, which
 * copies the temporary file to the chosen name through the write gate, or in DropPrintFile, which
 * discards it. TRecordedPagesJob replays recorded page pictures onto such a job, each stretched
 * over the printable area.
 */
#include "platform/Printers.h"

#include "platform/CommonDialogs.h"
#include "platform/DisplayText.h"
#include "platform/FileUtils.h"
#include "platform/Peer.h"
#include "platform/PrinterDevice.h"
#include "platform/TestHooks.h"
#include "platform/WriteGate.h"

#include <QFile>
#include <QPainter>
#include <QPrinterInfo>

#include <algorithm>
#include <cerrno>
#include <map>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

// A function-local static: created on the first call and shared by every caller afterwards.
TPrinter& Printer() {
    static TPrinter printer;
    return printer;
}

// The folder of a non-empty name is kept, so OfferedOutputFileName still offers that folder after
// the name is cleared again.
void TPrinter::SetOutputFileName(const String& value) {
    FOutputFileName = value;
    if (!value.empty())
        FChosenFolder = ExtractFilePath(value);
}

// With no output name and no chosen folder, a document "/home/x/report.txt" gives
// "/home/x/report.pdf"; with a chosen folder "/tmp" and no document the offer is "/tmp/print.pdf";
// with neither folder it is empty.
String TPrinter::OfferedOutputFileName() const {
    if (!FOutputFileName.empty())
        return FOutputFileName;
    const String folder =
        FChosenFolder.empty() ? ExtractFilePath(FDocumentFileName) : FChosenFolder;
    if (folder.empty())
        return "";
    const String name = FDocumentFileName.empty()
                            ? String("print")
                            : ChangeFileExt(ExtractFileName(FDocumentFileName), "");
    return IncludeTrailingPathDelimiter(folder) + name + ".pdf";
}

// The tests' printer: 600 pixels an inch, and edges it cannot print on of 6 mm, 7 at the foot.
void UseStandInPage(QPrinter& printer) {
    printer.setResolution(600);
    printer.setPageMargins(QMarginsF(6, 6, 6, 7), QPageLayout::Millimeter);
}

namespace {

// The system's printers; none with the test hooks on, so that no test reaches a real printer.
std::vector<String> SystemPrinters() {
    std::vector<String> names;
    if (TestHooks::Active())
        return names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(TextFromDisplay(name));
    return names;
}

} // namespace

// The PDF entry is appended last, so its index equals the number of system printers.
std::vector<String> OfferedPrinters() {
    std::vector<String> names = SystemPrinters();
    names.push_back("Print to File (PDF)");
    return names;
}

void UseCurrentPrinter(QPrinter& printer) {
    // The tests' machine has no printer: a job without a file goes to the PDF file printer.
    if (TestHooks::Active())
        printer.setOutputFormat(QPrinter::PdfFormat);
    // Empty names leave Qt's default printer and output file in place.
    if (!Printer().PrinterName().empty())
        printer.setPrinterName(DisplayText(Printer().PrinterName()));
    if (!Printer().OutputFileName().empty())
        printer.setOutputFileName(DisplayText(Printer().OutputFileName()));
    // A paper name that matches no Qt page size leaves the printer's own paper.
    QPageSize::PageSizeId paper = PaperId(Printer().PaperName());
    if (paper != QPageSize::Custom)
        printer.setPageSize(QPageSize(paper));
    printer.setPageOrientation(Printer().Orientation() == poLandscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
    printer.setDocName(DisplayText(Printer().Title()));
    if (TestHooks::Active() && !TestHooks::ProgramsPrinterPage())
        UseStandInPage(printer);
}

namespace {

// The name chosen for each print file being printed: the printer itself writes into the
// program's private temporary folder, and the finished file goes to the name through the write
// gate, so that a link at the name or a folder swapped for one never receives it.
std::map<const QPrinter*, String>& ChosenPrintFiles() {
    static std::map<const QPrinter*, String> chosen;
    return chosen;
}

} // namespace

// Checks run in order: a link at the name, the name being a folder, the parent missing or not a
// folder, then the parent not writable or searchable. A bare "out.pdf" has no folder part and is
// checked against ".". errno is read straight after the call that failed, before anything can
// change it.
String PrintFileError(const String& chosen) {
    const TWriteCheck check = CheckChosenName(chosen);
    if ((check.Problems & wpLinkAtName) != 0)
        return chosen + " is a link to " + check.LeadsTo +
               ". The print file is not written through a link.";
    auto systemError = [](int error) {
        return std::error_code(error, std::generic_category()).message();
    };
    struct stat info {};
    if (::stat(chosen.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return systemError(EISDIR);
    const String folder = ExtractFileDir(chosen).empty() ? String(".") : ExtractFileDir(chosen);
    if (::stat(folder.c_str(), &info) != 0)
        return systemError(errno);
    if (!S_ISDIR(info.st_mode))
        return systemError(ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return systemError(errno);
    return {};
}

// A start name sets both the folder the dialog opens in and the name it proposes.
String AskPrintFileName(const String& start) {
    TSaveDialog dialog(nullptr);
    if (!start.empty()) {
        dialog.SetInitialDir(ExtractFilePath(start));
        dialog.SetFileName(start);
    }
    dialog.SetTitle("Save Print Output As");
    dialog.SetFilter("PDF Document (*.pdf)|*.pdf");
    dialog.SetDefaultExt("pdf");
    dialog.SetOptions({ofOverwritePrompt, ofHideReadOnly, ofEnableSizing});
    return dialog.Execute() ? dialog.FileName() : String();
}

// Only the PDF printer with no file asks for a name; a system printer without a file prints
// directly, gets no map entry and never has a temporary file. After the redirect, the printer's
// output name is the temporary path that DropPrintFile and EndJob read back.
void BeginJob(QPainter& painter, QPrinter& printer) {
    String chosen = FileSystemName(printer.outputFileName());
    if (printer.outputFormat() == QPrinter::PdfFormat && chosen.empty()) {
        chosen = AskPrintFileName();
        // The user who cancels is told nothing: no page is printed and no file written.
        if (chosen.empty())
            throw EAbort("");
    }
    if (!chosen.empty()) {
        if (String error = PrintFileError(chosen); !error.empty())
            throw EPrinterFailure(psStart, true, error);
        printer.setOutputFileName(ShownFileName(GetProcessTempFileName(TempFolder(), "print")));
        ChosenPrintFiles()[&printer] = chosen;
    }
    if (!painter.begin(&printer)) {
        // Removes the entry and deletes the temporary file, so a failed start leaves nothing
        // behind.
        DropPrintFile(printer);
        throw EPrinterFailure(psStart, !chosen.empty());
    }
}

// erase returns 0 for a printer with no chosen file, so a direct job's output is never deleted and
// a second call does nothing.
void DropPrintFile(const QPrinter& printer) {
    if (ChosenPrintFiles().erase(&printer) > 0)
        DeleteProgramFile(FileSystemName(printer.outputFileName()));
}

// The entry is removed before the copy, so a failed copy leaves no stale entry. The temporary file
// is deleted whether or not the copy worked, and a write error's message goes into the
// EPrinterFailure.
void EndJob(QPainter& painter, QPrinter& printer) {
    const bool ended = painter.end() && printer.printerState() != QPrinter::Error;
    const auto chosen = ChosenPrintFiles().find(&printer);
    if (chosen == ChosenPrintFiles().end()) {
        if (!ended)
            throw EPrinterFailure(psEnd);
        return;
    }
    const String name = chosen->second;
    const String printed = FileSystemName(printer.outputFileName());
    ChosenPrintFiles().erase(chosen);
    String error;
    try {
        if (ended)
            WriteChosenFile(name, ReadFileBytes(printed), wpNone);
    } catch (const Exception& failure) {
        error = failure.Message();
    }
    DeleteProgramFile(printed);
    if (!ended || !error.empty())
        throw EPrinterFailure(psEnd, true, error);
}

// Linear search over every Qt page size id with a case-insensitive name match, so "a4" finds A4;
// no match gives Custom, which UseCurrentPrinter treats as "keep the paper".
QPageSize::PageSizeId PaperId(const String& name) {
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        auto sizeId = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::name(sizeId).compare(DisplayText(name), Qt::CaseInsensitive) == 0)
            return sizeId;
    }
    return QPageSize::Custom;
}

// Offsets are the printable corner minus the paper corner in device pixels: at 600 pixels an inch
// a 6 mm edge is about 142 pixels.
TPrinterPage PageOf(const QPrinter& printer) {
    QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    TPrinterPage page;
    page.PixelsPerInchX = printer.logicalDpiX();
    page.PixelsPerInchY = printer.logicalDpiY();
    page.PhysicalWidth = paper.width();
    page.PhysicalHeight = paper.height();
    page.PrintableWidth = printable.width();
    page.PrintableHeight = printable.height();
    page.OffsetX = printable.left() - paper.left();
    page.OffsetY = printable.top() - paper.top();
    return page;
}

// Measured once, on the first call, from a temporary high-resolution printer set up like a real
// job; later calls return the stored page.
TPrinterPage TPrinter::Page() const {
    if (!FPage) {
        QPrinter printer(QPrinter::HighResolution);
        UseCurrentPrinter(printer);
        FPage = PageOf(printer);
    }
    return *FPage;
}

TPagePicture::TPagePicture(const TPrinterPage& page) : FPage(page) {}

// Reporting the printable size and the printer's resolution makes anything painted onto the
// picture lay out as it would on paper; all other metrics come from QPicture.
int TPagePicture::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return FPage.PrintableWidth;
    case PdmHeight:
        return FPage.PrintableHeight;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return FPage.PixelsPerInchX;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return FPage.PixelsPerInchY;
    default:
        return QPicture::metric(metric);
    }
}

// Playing a picture enlarges it by the device's resolution over the screen's, as if it were drawn
// in screen pixels; a page is in the printer's pixels already.
void DrawStretched(QPainter& painter, const TPagePicture& picture, int width, int height) {
    // With a target width equal to the page's, a played resolution of 96 and a device at 600, the
    // factor is 96/600 = 0.16, which cancels the 600/96 enlargement drawPicture applies. std::max
    // keeps a zero size or resolution from dividing by zero.
    const TPrinterPage& page = picture.Page();
    const QPaintDevice& device = *painter.device();
    painter.setClipRect(0, 0, width, height, Qt::IntersectClip);
    painter.scale(double(width) / std::max(1, page.PrintableWidth) * picture.PlayedDpiX() /
                      std::max(1, device.logicalDpiX()),
                  double(height) / std::max(1, page.PrintableHeight) * picture.PlayedDpiY() /
                      std::max(1, device.logicalDpiY()));
    painter.drawPicture(0, 0, picture);
}

bool LoadRecordedPage(const String& fileName, TPagePicture& picture) {
    return QFile::exists(DisplayText(fileName)) && picture.load(DisplayText(fileName));
}

struct TRecordedPagesJob::TJob {
    QPrinter Device{QPrinter::HighResolution};
    QPainter Painter;
    bool ToFile = false;
};

TRecordedPagesJob::TRecordedPagesJob(int width, int height) : FWidth(width), FHeight(height) {}

// A job dropped without End still closes its painter and deletes its temporary file.
TRecordedPagesJob::~TRecordedPagesJob() {
    if (FJob && FJob->Painter.isActive())
        FJob->Painter.end();
    if (FJob)
        DropPrintFile(FJob->Device);
}

// A PDF file printer writes every page of the job into its one file; a stand-in printer that a
// test puts on paper keeps a job per page, each overwriting its file.
void TRecordedPagesJob::Start() {
    FJob = std::make_unique<TJob>();
    UseCurrentPrinter(FJob->Device);
    // Not full page, so the painter's origin is the printable area's corner, where DrawStretched
    // starts.
    FJob->Device.setFullPage(false);
    FJob->ToFile =
        FJob->Device.outputFormat() == QPrinter::PdfFormat && !TestHooks::PrinterOnPaper();
    BeginJob(FJob->Painter, FJob->Device);
}

void TRecordedPagesJob::Finish() {
    // Moving the job out first leaves FJob empty even when EndJob throws, so the destructor does
    // not end or drop it again and the next Print starts afresh.
    const std::unique_ptr<TJob> job = std::move(FJob);
    try {
        EndJob(job->Painter, job->Device);
    } catch (EPrinterFailure& failure) {
        failure.ToFile = job->ToFile;
        throw;
    }
}

bool TRecordedPagesJob::Print(const String& fileName) {
    // The page keeps the printer's resolution and offsets but takes the recorded pages' size, so
    // the picture's coordinates match how it was recorded.
    TPrinterPage recorded = Printer().Page();
    recorded.PrintableWidth = FWidth;
    recorded.PrintableHeight = FHeight;
    TPagePicture picture(recorded);
    // An unreadable file returns false before any job is started or page added.
    if (!LoadRecordedPage(fileName, picture))
        return false;
    if (!FJob)
        Start();
    else if (!FJob->Device.newPage())
        throw EPrinterFailure(psNewPage, FJob->ToFile);
    QRect printable = FJob->Device.pageRect(QPrinter::DevicePixel).toRect();
    // save and restore undo the clip and scale DrawStretched adds, so the next page starts
    // unscaled.
    FJob->Painter.save();
    DrawStretched(FJob->Painter, picture, printable.width(), printable.height());
    FJob->Painter.restore();
    TestHooks::RecordReprintedPage(fileName);
    if (!FJob->ToFile)
        Finish();
    return true;
}

// With a job per page nothing is open here, so End does nothing.
void TRecordedPagesJob::End() {
    if (FJob)
        Finish();
}
