// The printing half of the rich-edit printer: the pages of a rich edit with a header and a footer
// line, printed or previewed, and the page-setup dialog.

#include "services/RichPrint.h"

#include "platform/CommonDialogs.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "services/RichPreview.h"

#include <cmath>

namespace {

// The entries between "|" separators: an empty text is one empty entry, a trailing "|" gives a
// final empty one.
std::vector<String> SplitColumns(const String& text) {
    // Starting with one entry is what gives an empty text one entry; "a||b" gives "a", "" and "b".
    std::vector<String> entries(1);
    for (char c : text) {
        if (c == '|')
            entries.emplace_back();
        else
            entries.back() += c;
    }
    return entries;
}

// "<65" a left column 65 units wide, ">95" right, "^30" centred; no sign is left, and a width
// that is missing or not a number is 0.
TPrintColumn ParseColumnFormat(String entry) {
    TPrintColumn column;
    // Only the first character can be a sign: "<65" becomes a left column 65 wide, and ">" alone a
    // right column of width 0.
    if (!entry.empty() && (entry[0] == '<' || entry[0] == '>' || entry[0] == '^')) {
        column.Alignment = entry[0] == '>'   ? taRightJustify
                           : entry[0] == '^' ? taCenter
                                             : taLeftJustify;
        // The sign is removed before parsing, since StrToFloat would refuse it.
        entry.erase(0, 1);
    }
    try {
        // StrToFloat raises EConvertError on an empty rest too, as after "<", which is how a
        // missing width becomes 0.
        column.Width = StrToFloat(entry);
    } catch (const EConvertError&) {
        column.Width = 0;
    }
    return column;
}

// Every occurrence replaced, scanning from the start after each; nothing when the value holds
// the placeholder itself, which would never end.
String ReplacePlaceholder(const String& placeholder, const String& value, String text) {
    if (value.find(placeholder) != String::npos)
        return text;
    // Each pass searches again from the start, so "{$PAGE} of {$PAGE}" with "3" becomes "3 of 3".
    for (size_t at = text.find(placeholder); at != String::npos; at = text.find(placeholder))
        text.replace(at, placeholder.size(), value);
    return text;
}

// Header and footer lines do not advance the line count, so "{$LINE}" is 0 in them.
String ExpandPlaceholders(String text, int page, const String& title) {
    // One reading of the clock serves both {$DATE} and {$TIME}, so the two cannot disagree across
    // midnight.
    TDateTime now = Now();
    text = ReplacePlaceholder("{$LINE}", "0", text);
    text = ReplacePlaceholder("{$PAGE}", IntToStr(page), text);
    text = ReplacePlaceholder("{$DATE}", FormatDateTime("ddddd", now), text);
    text = ReplacePlaceholder("{$TIME}", FormatDateTime("tt", now), text);
    // {$TITLE} goes last, so any placeholder inside the title itself is left as written.
    return ReplacePlaceholder("{$TITLE}", title, text);
}

} // namespace

String PrinterFailureMessage(const EPrinterFailure& failure) {
    // A non-empty IOError wins at every stage, not only at the start.
    if (!failure.IOError.empty())
        return failure.IOError;
    // Failures printing to a file after the start share one message; at the start, the start
    // message stands.
    if (failure.ToFile && failure.Stage != psStart)
        return "Not be able to print to a file.";
    switch (failure.Stage) {
    case psStart:
        return "Not be able to start the printing.";
    case psNewPage:
        return "Not be able to print a new page.";
    case psEnd:
        // psEnd leaves the switch, so the end message also serves any stage the cases do not name.
        break;
    }
    return "Not be able to end the printing.";
}

TRichPrntProgDlg::TRichPrntProgDlg(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(PrintingHelpTopic);
    BuildForm([this] {
        SetName("RichPrntProgDlg");
        SetCaption("Print Progress");
        SetFormStyle(fsStayOnTop);
        SetBorderStyle(bsSizeToolWin);
        // An empty set leaves the window without title-bar buttons, so the user cannot close it
        // from there while a job runs.
        SetBorderIcons({});
        SetPosition(poScreenCenter);
        SetClientWidth(284);
        SetClientHeight(85);
        Font().SetName("MS Sans Serif");
        Bevel = NewControl<TBevel>(this, this, "Bevel", 4, 4, 277, 77);
        Bevel->SetShape(bsFrame);
        lblStatus = NewControl<TLabel>(this, this, "lblStatus", 12, 16, 0, 13);
        lblTitle = NewControl<TLabel>(this, this, "lblTitle", 12, 36, 0, 13);
        lblPageNumDesc = NewControl<TLabel>(this, this, "lblPageNumDesc", 12, 56, 0, 13);
        lblPageNumDesc->SetCaption("Page Number:");
        // At x 92 on the same row (y 56) as the "Page Number:" caption, to its right.
        lblPageNumber = NewControl<TLabel>(this, this, "lblPageNumber", 92, 56, 0, 13);
    });
}

double TRichPrinter::Millimetres(double value) const {
    // The job works in millimetres: 1.5 inches gives 38.1, and a millimetre value passes
    // unchanged.
    return MeasureUnit() == muInches ? value * 25.4 : value;
}

std::vector<TPrintColumn> TRichPrinter::LineColumns(const String& format, const String& text,
                                                    int page) const {
    // The formats decide how many columns there are: text entries beyond them are dropped, and a
    // format with no text entry leaves that column's Text unset.
    std::vector<String> formats = SplitColumns(format);
    std::vector<String> texts = SplitColumns(text);
    std::vector<TPrintColumn> columns;
    for (size_t i = 0; i < formats.size(); ++i) {
        TPrintColumn column = ParseColumnFormat(formats[i]);
        column.Width = Millimetres(column.Width);
        // Only entries holding "{$" are expanded; with format "<50|>50", text "{$TITLE}|Page
        // {$PAGE}" and page 3, the columns are the title on the left and "Page 3" on the right,
        // each 50 units wide.
        if (i < texts.size())
            column.Text = texts[i].find("{$") != String::npos
                              ? ExpandPlaceholders(texts[i], page, Title())
                              : texts[i];
        columns.push_back(column);
    }
    return columns;
}

TPageDecoration TRichPrinter::DecoratePage(int page) const {
    TPageDecoration decoration;
    // An empty header or footer is not built at all, so that line stays out of the decoration.
    if (!Header().empty())
        decoration.Header = LineColumns(HeaderFormat(), Header(), page);
    if (!Footer().empty())
        decoration.Footer = LineColumns(FooterFormat(), Footer(), page);
    decoration.TopBorder = PageBorders().Contains(pbTop);
    decoration.BottomBorder = PageBorders().Contains(pbBottom);
    decoration.LeftBorder = PageBorders().Contains(pbLeft);
    decoration.RightBorder = PageBorders().Contains(pbRight);
    // Converted like the margins and column widths, since the job takes millimetres.
    decoration.BorderOffset = Millimetres(BorderOffset());
    return decoration;
}

TPagePrint TRichPrinter::PageJob(int firstPage) {
    // Loading first lets the stored margins, unit and orientation govern this run; the values
    // copied below are then fixed for the job.
    LoadPageSettings();
    TPagePrint job;
    job.Title = Title();
    job.MarginLeft = Millimetres(MarginLeft());
    job.MarginTop = Millimetres(MarginTop());
    job.MarginRight = Millimetres(MarginRight());
    job.MarginBottom = Millimetres(MarginBottom());
    job.DecorationFont = FFontHeaderFooter.Name();
    job.DecorationFontSize = FFontHeaderFooter.Size();
    job.FirstPage = firstPage;
    // The callbacks and the logo pointer refer to this printer, so it must outlive the job.
    job.Decorate = [this](int page) { return DecoratePage(page); };
    job.Logo = &FBitmapLogo;
    // Logo values in MeasureUnit become fractions of the paper: a LogoWidth of 25 on paper 210
    // wide gives about 0.119.
    job.LogoLeft = LogoLeft() / PhysicalPageWidth();
    job.LogoTop = LogoTop() / PhysicalPageHeight();
    job.LogoWidth = LogoWidth() / PhysicalPageWidth();
    job.LogoHeight = LogoHeight() / PhysicalPageHeight();
    job.BeginDoc = [this] {
        if (OnBeginDoc)
            OnBeginDoc(this);
    };
    job.Opened = [this] {
        // FPreviewing, set by PreviewRichEdit before its run, picks the preview wording.
        UpdateProgress(FPreviewing ? "Preparing to Print Preview" : "Preparing to Print");
    };
    job.PageBegun = [this](int page) {
        // Stored before the update, so the window shows the page just begun.
        FPageNumber = page;
        UpdateProgress("Currently Printing");
    };
    job.NewPage = [this](int) {
        if (OnNewPage)
            OnNewPage(this);
    };
    job.Closing = [this] {
        UpdateProgress(FPreviewing ? "Finished Preparing Preview" : "Finished Printing");
    };
    // However the run ended, the progress window goes before the caller hears of it.
    job.EndDoc = [this] {
        // FPreviewing is cleared first, so UpdateProgress closes and frees the window unless the
        // printer still reports a job open.
        FPreviewing = false;
        UpdateProgress();
        if (OnEndDoc)
            OnEndDoc(this);
    };
    return job;
}

void TRichPrinter::UpdateProgress(const String& message) {
    if (ShowProgress() && (IsPrinting() || FPreviewing)) {
        // Made on first need and owned by Application; shown again whenever it is hidden.
        if (!FProgressDlg)
            FProgressDlg = new TRichPrntProgDlg(Application);
        if (!FProgressDlg->Visible())
            FProgressDlg->Show();
        if (!message.empty())
            FProgressDlg->lblStatus->SetCaption(message);
        FProgressDlg->lblTitle->SetCaption(Title());
        FProgressDlg->lblPageNumber->SetCaption(IntToStr(FPageNumber));
        FProgressDlg->Repaint();
    } else if (FProgressDlg) {
        if (FProgressDlg->Visible())
            FProgressDlg->Close();
        // The pointer is reset after the delete, so the next run builds a fresh window.
        delete FProgressDlg;
        FProgressDlg = nullptr;
    }
}

// The printer's failures become the messages the user is told.
void TRichPrinter::RunJob(const std::function<void(const TPagePrint&)>& run, TPagePrint job) {
    try {
        run(job);
    } catch (const EPrinterFailure& failure) {
        // Only EPrinterFailure is translated; any other exception passes through unchanged.
        throw ELinePrinter(PrinterFailureMessage(failure));
    }
}

void TRichPrinter::PrintRichEditPages(TRichEdit* richEdit, int firstPage) {
    RunJob([richEdit](const TPagePrint& job) { richEdit->PrintPages(job); }, PageJob(firstPage));
}

// The window shows the pages as they arrive and keeps them in a folder of its own.
void TRichPrinter::PreviewRichEdit(TRichEdit* richEdit) {
    // A preview numbers its pages from 1.
    TPagePrint job = PageJob(1);
    auto* preview = new TRichPreviewForm(Application);
    TPrinterPage page = Printer().Page();
    preview->SetPageSize(page.PrintableWidth, page.PrintableHeight);
    // Paper height over width, about 1.414 for A4 (297 / 210).
    preview->SetAspectRatio(PhysicalPageHeight() / PhysicalPageWidth());
    job.PreviewFolder = preview->PagesFolder();
    job.PageRecorded = [preview](int) { preview->AddPage(); };
    // Recording lasts as long as the run, however it ends.
    FPreviewing = true;
    // The guard resets FPreviewing on every exit, a throw included; EndDoc also clears it when the
    // job reaches it.
    struct TRecording {
        bool& Previewing;
        ~TRecording() { Previewing = false; }
    } recording{FPreviewing};
    try {
        RunJob([richEdit](const TPagePrint& j) { richEdit->RecordPreviewPages(j); }, job);
    } catch (...) {
        // On failure the window is freed before rethrowing; on success it stays with Application,
        // its owner.
        delete preview;
        throw;
    }
}

bool TRichPrinter::RunPageSetupDialog() {
    LoadPageSettings();
    // 25 mm is seeded as 2500 hundredths and 1.25 inches as 1250 thousandths; the same scale
    // divides the answer back.
    double scale = MeasureUnit() == muInches ? 1000 : 100;
    auto dialogUnits = [scale](double margin) {
        // Rounded to the nearest integer, so 25.004 mm goes in as 2500 and comes back as 25.
        return static_cast<int>(std::nearbyint(margin * scale));
    };
    TPageSetupDialog dialog(nullptr);
    dialog.SetInches(MeasureUnit() == muInches);
    dialog.SetOrientation(Orientation());
    dialog.SetPaperName(Printer().PaperName());
    dialog.SetMargins(Rect(dialogUnits(MarginLeft()), dialogUnits(MarginTop()),
                           dialogUnits(MarginRight()), dialogUnits(MarginBottom())));
    // The answer is only kept for the return; the dialog's values are applied whether it was
    // confirmed or not.
    bool confirmed = dialog.Execute();
    // Paper and orientation are applied before the margins, so the margin setters bound them by
    // the page just chosen.
    Printer().SetPaperName(dialog.PaperName());
    SetOrientation(dialog.Orientation());
    TRect chosen = dialog.Margins();
    SetMarginLeft(chosen.Left / scale);
    SetMarginTop(chosen.Top / scale);
    SetMarginRight(chosen.Right / scale);
    SetMarginBottom(chosen.Bottom / scale);
    // Run after all four setters and before storing, so what is stored is what the getters give
    // back.
    ReapplyMargins();
    SavePageSettings();
    return confirmed;
}
