#pragma once
// The current printer as Qt's printer, and the page recorded for a preview, for the platform's
// own .cpp files.

#include "platform/Printers.h"

#include <QPageSize>
#include <QPicture>
#include <QPrinter>

#include <vector>

class QPainter;

// The printers a print dialog offers: the system's, then the printer that writes PDF files,
// which is always there, so a machine without a print server still prints. With the test hooks
// on the system offers none, as on such a machine.
std::vector<String> OfferedPrinters();
// The printer, paper, orientation, output file and job title of the current printer.
void UseCurrentPrinter(QPrinter& printer);
// Opens a job of the printer on the painter. Raises EPrinterFailure at the start when it cannot,
// with the text of the error when the print file cannot be written at the name chosen, and
// EAbort when the user cancels the question where to write the print file. A print file is
// printed into the program's private temporary folder; EndJob puts it at the name chosen.
void BeginJob(QPainter& painter, QPrinter& printer);
// Ends the job: the print file, whole, goes to the name chosen through the write gate (never
// through a link that stands there by then). Raises EPrinterFailure at the end when the printer
// failed or the file could not be written there, with the reason for the latter.
void EndJob(QPainter& painter, QPrinter& printer);
// Why the print file cannot go to the name chosen, in the system's words or the gate's; empty
// when it can.
String PrintFileError(const String& chosen);
// The PDF file printer asks where to write a job for which no file was chosen, as a system's own
// PDF printer does, starting at start when one is given; empty when the user cancels.
String AskPrintFileName(const String& start = String());
// A job given up: its print file in the temporary folder is deleted and nothing is written.
void DropPrintFile(const QPrinter& printer);
QPageSize::PageSizeId PaperId(const String& name);
TPrinterPage PageOf(const QPrinter& printer);

// A page drawn as the printer would draw it: its size and resolution are the printer's
// printable area, so fonts take the size they have on paper.
class TPagePicture : public QPicture {
public:
    explicit TPagePicture(const TPrinterPage& page);
    const TPrinterPage& Page() const { return FPage; }
    // The resolution a picture is taken to be in when it is played on a device: the screen's.
    int PlayedDpiX() const { return QPicture::metric(PdmDpiX); }
    int PlayedDpiY() const { return QPicture::metric(PdmDpiY); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    TPrinterPage FPage;
};

// A recorded page from its file; false when the file cannot be read.
bool LoadRecordedPage(const String& fileName, TPagePicture& picture);
// The recorded page stretched over width x height from the painter's origin, whatever its own
// proportions.
void DrawStretched(QPainter& painter, const TPagePicture& picture, int width, int height);
