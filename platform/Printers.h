#pragma once
// The current printer: the one the print and printer-setup dialogs chose last, with the paper and
// orientation page setup chose, which every print job of the program uses. An empty name stands
// for the system's default printer.

#include "platform/SysUtils.h"
#include "platform/Types.h"

#include <memory>
#include <optional>
#include <utility>

enum TPrinterOrientation { poPortrait, poLandscape };

class EPrinter : public Exception {
public:
    using Exception::Exception;
};

// The stage of a job at which the printer failed, whether it was writing to a file, and, for an
// input/output error or a print file that cannot go to the name chosen, the text of that error.
enum TPrinterStage { psStart, psNewPage, psEnd };
class EPrinterFailure : public EPrinter {
public:
    explicit EPrinterFailure(TPrinterStage stage, bool toFile = false, String ioError = {})
        : EPrinter("The printer failed."), Stage(stage), ToFile(toFile),
          IOError(std::move(ioError)) {}
    TPrinterStage Stage;
    bool ToFile;
    String IOError;
};

// The current printer's page in its own pixels: the paper, the part of it the printer reaches,
// and where that part starts on the paper.
struct TPrinterPage {
    int PixelsPerInchX = 600;
    int PixelsPerInchY = 600;
    int PhysicalWidth = 0;
    int PhysicalHeight = 0;
    int PrintableWidth = 0;
    int PrintableHeight = 0;
    int OffsetX = 0;
    int OffsetY = 0;
};

class TPrinter {
public:
    const String& PrinterName() const { return FPrinterName; }
    void SetPrinterName(const String& value) { Change(FPrinterName, value); }
    // Where the print dialog's "print to file" sends the next jobs; empty prints on paper. The
    // folder of the last file named here is where printing to a file starts from then on.
    const String& OutputFileName() const { return FOutputFileName; }
    void SetOutputFileName(const String& value);
    // The file of the page the print commands work on now; empty for a page without one.
    const String& DocumentFileName() const { return FDocumentFileName; }
    void SetDocumentFileName(const String& value) { FDocumentFileName = value; }
    // The file printing to a file offers as a print dialog opens: the print file of the current
    // printer; else a PDF named after the page, in the folder chosen last or the page's own;
    // empty when there is neither folder.
    String OfferedOutputFileName() const;
    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation value) { Change(FOrientation, value); }
    // The paper's name as page setup offers it ("A4", "A5", "Letter"); empty: the printer's own.
    const String& PaperName() const { return FPaperName; }
    void SetPaperName(const String& value) { Change(FPaperName, value); }
    // The next job's title.
    const String& Title() const { return FTitle; }
    void SetTitle(const String& value) { FTitle = value; }
    // A job is open.
    bool Printing() const { return FPrinting; }
    void SetPrinting(bool value) { FPrinting = value; }

    // Asked of the printer once for each choice of printer, paper and orientation.
    TPrinterPage Page() const;

private:
    template <typename T> void Change(T& field, const T& value) {
        field = value;
        FPage.reset();
    }

    String FPrinterName;
    String FOutputFileName;
    String FDocumentFileName;
    String FChosenFolder;
    String FPaperName;
    String FTitle;
    TPrinterOrientation FOrientation = poPortrait;
    bool FPrinting = false;
    mutable std::optional<TPrinterPage> FPage;
};

TPrinter& Printer();

// Pages recorded for a preview, kept in files, printed again on the current printer, each
// stretched from the recorded page's printable area (width x height pixels of the printer it was
// recorded for) over the printable area of the page being printed. To a print file every page goes
// into the one file, each a page of its own; on paper every page is a job of its own.
class TRecordedPagesJob {
public:
    TRecordedPagesJob(int width, int height);
    ~TRecordedPagesJob();
    // False when the file cannot be read; raises EPrinterFailure when the job fails.
    bool Print(const String& fileName);
    // Ends the print file; raises EPrinterFailure when it cannot be written.
    void End();

private:
    struct TJob;
    void Start();
    void Finish();

    std::unique_ptr<TJob> FJob;
    int FWidth;
    int FHeight;
};
