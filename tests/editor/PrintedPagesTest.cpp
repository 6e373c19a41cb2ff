// Pages printed for real on the stand-in printer (600 pixels an inch, unprintable edges of 6 mm,
// 7 at the foot) into a PDF file: the header and footer columns and their cut texts, the page
// numbers, the borders and the margins in both orientations and units; the failures the user is
// told of; the progress window that follows a run; and the print preview window's pages,
// navigation, zoom and range printing.

#include "MainWindowSupport.h"
#include "editor/PrintCommands.h"
#include "platform/CommonDialogs.h"
#include "platform/Mask.h"
#include "platform/Printers.h"
#include "platform/TestHooks.h"
#include "platform/Win32Draw.h"
#include "services/RichPreview.h"
#include "services/RichPrint.h"
#include "site/ReportPane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <regex>
#include <sstream>
#include <unistd.h>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

int Pixels(double millimetres) {
    return static_cast<int>(std::nearbyint(millimetres / 25.4 * 600));
}

String LongText(int lines) {
    String text;
    for (int i = 1; i <= lines; ++i)
        text += "line " + IntToStr(i) + "\r\n";
    return text;
}

String FileText(const String& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pages of a PDF file and the first page's size in points.
struct TPdf {
    int Pages = 0;
    double Width = 0;
    double Height = 0;
};

TPdf ReadPdf(const String& fileName) {
    String text = FileText(fileName);
    TPdf pdf;
    std::regex page(R"(/Type\s*/Page[^s])");
    pdf.Pages = static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), page),
                                               std::sregex_iterator()));
    std::smatch box;
    if (std::regex_search(text, box,
                          std::regex(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+))"))) {
        pdf.Width = std::stod(box[1]);
        pdf.Height = std::stod(box[2]);
    }
    return pdf;
}

// The text of each page of a PDF file, as a reader extracts it.
std::vector<String> PdfPageTexts(const String& fileName) {
    std::vector<String> pages;
    for (int page = 1; page <= ReadPdf(fileName).Pages; ++page) {
        String command = "pdftotext -layout -f " + IntToStr(page) + " -l " + IntToStr(page) + " '" +
                         fileName + "' -";
        String text;
        if (FILE* out = popen(command.c_str(), "r")) {
            char buffer[4096];
            for (size_t got; (got = fread(buffer, 1, sizeof buffer, out)) > 0;)
                text.append(buffer, got);
            pclose(out);
        }
        pages.push_back(text);
    }
    return pages;
}

// The paths of what a folder holds.
std::vector<String> PathsIn(const String& folder) {
    std::vector<String> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        paths.push_back(entry.path().string());
    return paths;
}

bool Holds(const String& text, const String& part) {
    return text.find(part) != String::npos;
}

class PrintedPagesTest : public testing::Test {
protected:
    void SetUp() override {
        Form = MakeMainWindow();
        Form->VerLabelInvis->SetCaption("Version 3.0c");
        Printer().SetOutputFileName(Folder("print") + "out.pdf");
        TestHooks::SetPrintForReal(true);
        Printer_ = &Named<TRichPrinter>(*Form, "RichPrinter1");
    }
    void TearDown() override {
        if (RichPreviewForm)
            delete RichPreviewForm;
    }

    // As the user does: the File menu opens, then its item is clicked.
    void Print() {
        Form->File1->Click();
        Named<TMenuItem>(*Form, "Print1").Click();
    }
    void Preview() {
        Form->File1->Click();
        Named<TMenuItem>(*Form, "PrintPreview1").Click();
    }

    // As the user does: Print Setup chooses the PDF file printer and its file.
    void ChoosePrintFileInPrintSetup(const String& file) {
        TestHooks::TDialogAnswer setup;
        setup.Accepted = true;
        setup.FileName = file;
        TestHooks::AnswerDialog(setup);
        Form->File1->Click();
        Named<TMenuItem>(*Form, "PrintSetup1").Click();
    }

    void AnswerPageSetup(TPrinterOrientation orientation, const String& paper) {
        TestHooks::TDialogAnswer answer;
        answer.Accepted = true;
        answer.Fill = [orientation, paper](TComponent* dialog) {
            auto* setup = static_cast<TPageSetupDialog*>(dialog);
            setup->SetOrientation(orientation);
            setup->SetPaperName(paper);
        };
        TestHooks::AnswerDialog(answer);
        Named<TMenuItem>(*Form, "PageSetup1").Click();
    }

    std::unique_ptr<THTMLEMainForm> Form;
    TRichPrinter* Printer_ = nullptr;
};

} // namespace

// A long page prints on three pages, each with the program and the file in the header's two
// columns, "Page n" right-aligned in the footer's column and the top and bottom borders.
TEST_F(PrintedPagesTest, ALongPagePrintsDecoratedNumberedPages) {
    UsePage(*Form, 0, "/site/docs/index.htm", LongText(150));
    Print();
    const auto& pages = TestHooks::PrintedPages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(ReadPdf(Printer().OutputFileName()).Pages, 3);
    int left = Pixels(20) - Pixels(6), top = Pixels(20) - Pixels(6);
    for (size_t i = 0; i < pages.size(); ++i) {
        const TestHooks::TPrintedPage& page = pages[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(page.Number, int(i) + 1);
        EXPECT_EQ(page.TextArea.Left, left);
        EXPECT_EQ(page.TextArea.Top, top);
        ASSERT_EQ(page.Header.size(), 2u);
        EXPECT_EQ(page.Header[0].Text, "Quiltmarker v.3.0c");
        EXPECT_EQ(page.Header[0].X, left + 6) << "a left column's pad";
        EXPECT_EQ(page.Header[1].Text, "/site/docs/index.htm");
        EXPECT_GT(page.Header[1].X, left + Pixels(65));
        EXPECT_LT(page.Header[0].Y, top);
        ASSERT_EQ(page.Footer.size(), 1u);
        EXPECT_EQ(page.Footer[0].Text, "Page " + IntToStr(int(i) + 1));
        EXPECT_GT(page.Footer[0].Y, page.TextArea.Bottom);
        int offset = Pixels(2);
        ASSERT_EQ(page.Borders.size(), 2u);
        EXPECT_EQ(page.Borders[0].From, (TPoint{left - offset, top - offset}));
        EXPECT_EQ(page.Borders[0].To, (TPoint{page.TextArea.Right + offset, top - offset}));
        EXPECT_EQ(page.Borders[1].From.y, page.TextArea.Bottom + offset);
        EXPECT_EQ(page.Borders[0].Width, 2);
    }
}

// A line wider than the page goes on over the next lines, and onto the next page once it fills
// one, instead of being cut at the page's edge.
TEST_F(PrintedPagesTest, ALineWiderThanThePageWrapsOntoFurtherLinesAndPages) {
    String words;
    for (int i = 0; i < 3000; ++i)
        words += "word ";
    UsePage(*Form, 0, "/site/docs/index.htm", words);
    Print();
    EXPECT_GE(TestHooks::PrintedPages().size(), 2u);
}

// A text wider than its column is cut to the longest start that fits; all borders and the title.
TEST_F(PrintedPagesTest, ColumnTextsAreCutToFitAndEveryBorderIsDrawn) {
    String longName = "/site/" + String(200, 'x') + ".htm";
    UsePage(*Form, 0, longName, "text");
    Printer_->SetPageBorders({pbTop, pbBottom, pbLeft, pbRight});
    Printer_->SetTitle("My pages");
    Printer_->SetFooter("{$TITLE}, page {$PAGE}");
    Print();
    ASSERT_EQ(TestHooks::PrintedPages().size(), 1u);
    const TestHooks::TPrintedPage& page = TestHooks::PrintedPages()[0];
    ASSERT_EQ(page.Header.size(), 2u);
    String cut = page.Header[1].Text;
    EXPECT_LT(cut.size(), longName.size());
    EXPECT_GT(cut.size(), 10u);
    EXPECT_EQ(longName.substr(0, cut.size()), cut);
    EXPECT_GE(page.Header[1].X, page.TextArea.Left + Pixels(65));
    ASSERT_EQ(page.Footer.size(), 1u);
    EXPECT_EQ(page.Footer[0].Text, "My pages, page 1");
    EXPECT_EQ(page.Logo.Width(), 0) << "no logo is drawn without a bitmap";
    ASSERT_EQ(page.Borders.size(), 4u);
    EXPECT_EQ(page.Borders[2].From.x, page.TextArea.Left - Pixels(2));
    EXPECT_EQ(page.Borders[3].From.x, page.TextArea.Right + Pixels(2));
}

// Page setup's landscape A5 gives landscape pages of A5 in the PDF; the margins are kept from the
// paper's edges in millimetres and in inches.
TEST_F(PrintedPagesTest, MarginsHoldInBothOrientationsAndUnits) {
    UsePage(*Form, 0, "/site/a.htm", LongText(60));
    struct Case {
        TPrinterOrientation Orientation;
        TMeasureUnit Unit;
        double Left;
        double Top;
    };
    for (const Case& c :
         {Case{poPortrait, muMillimeters, 20, 20}, Case{poLandscape, muMillimeters, 20, 20},
          Case{poLandscape, muInches, 1, 0.5}}) {
        TestHooks::Reset();
        TestHooks::SetPrintForReal(true);
        Printer().SetOutputFileName(Folder("print") + "out.pdf");
        AnswerPageSetup(c.Orientation, "A5");
        Printer_->SetMeasureUnit(c.Unit);
        Printer_->SetMarginLeft(c.Left);
        Printer_->SetMarginTop(c.Top);
        Print();
        SCOPED_TRACE(c.Orientation * 10 + c.Unit);
        ASSERT_FALSE(TestHooks::PrintedPages().empty());
        const TestHooks::TPrintedPage& page = TestHooks::PrintedPages()[0];
        double mm = c.Unit == muInches ? 25.4 : 1;
        EXPECT_EQ(page.TextArea.Left, Pixels(c.Left * mm) - Pixels(6));
        EXPECT_EQ(page.TextArea.Top, Pixels(c.Top * mm) - Pixels(6));
        TPdf pdf = ReadPdf(Printer().OutputFileName());
        EXPECT_EQ(pdf.Width > pdf.Height, c.Orientation == poLandscape);
        EXPECT_NEAR(std::max(pdf.Width, pdf.Height), 595, 2) << "A5 is 210 mm long";
        EXPECT_EQ(page.PrintableWidth > page.PrintableHeight, c.Orientation == poLandscape);
        Printer_->SetMeasureUnit(muMillimeters);
    }
}

// A print file that cannot be written stops the print before it starts, and the user is told why
// in the system's words, for the page and for the report; nothing is drawn.
TEST_F(PrintedPagesTest, APrintThatCannotStartSaysWhy) {
    UsePage(*Form, 0, "/site/a.htm", "page");
    String folder = Folder("print");
    std::ofstream(folder + "plain") << "not a folder";
    struct Case {
        String Output;
        const char* Told;
    };
    const Case cases[] = {
        {"/no/such/folder/out.pdf", "No such file or directory."},
        {folder + "plain/out.pdf", "Not a directory."},
        {folder, "Is a directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Output);
        size_t told = TestHooks::Prompts().size();
        Printer().SetOutputFileName(c.Output);
        TestHooks::AnswerMessageBox(IDOK);
        Print();
        ASSERT_EQ(TestHooks::Prompts().size(), told + 1);
        EXPECT_EQ(TestHooks::Prompts().back().Text, c.Told);
    }
    EXPECT_TRUE(TestHooks::PrintedPages().empty());

    Printer().SetOutputFileName("/no/such/folder/out.pdf");

    Form->ReportPane->ShowReportPane();
    TestSupport::Named<TRichEdit>(*Form, "ReportForm").SetText("report");
    TestHooks::TDialogAnswer accepted;
    accepted.Accepted = true;
    TestHooks::AnswerDialog(accepted);
    TestHooks::AnswerMessageBox(IDOK);
    size_t told = TestHooks::Prompts().size();
    TestSupport::Named<TButton>(*Form, "PrintReportButton").Click();
    ASSERT_EQ(TestHooks::Prompts().size(), told + 2);
    EXPECT_EQ(TestHooks::Prompts().back().Text, "No such file or directory.");
}

// Margins that leave the text no room cannot start a print either.
TEST_F(PrintedPagesTest, MarginsLeavingNoRoomCannotStart) {
    UsePage(*Form, 0, "/site/a.htm", "page");
    Printer_->SetMarginLeft(150);
    Printer_->SetMarginRight(150);
    TestHooks::AnswerMessageBox(IDOK);
    Print();
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "Not be able to start the printing.");
}

// The printer tells of the job's start, of each page and of its end, and refuses changes to the
// page while the job is open.
TEST_F(PrintedPagesTest, EventsComeInOrderAndThePageCannotChangeWhilePrinting) {
    UsePage(*Form, 0, "/site/a.htm", LongText(150));
    std::vector<String> events;
    Printer_->OnBeginDoc = [&](TObject*) { events.push_back("begin"); };
    Printer_->OnEndDoc = [&](TObject*) { events.push_back(Printer_->IsPrinting() ? "?" : "end"); };
    Printer_->OnNewPage = [&](TObject*) {
        events.push_back("page");
        try {
            Printer_->SetOrientation(poLandscape);
        } catch (const ELinePrinter& refused) {
            events.push_back(refused.Message());
        }
    };
    Print();
    EXPECT_EQ(events,
              (std::vector<String>{"begin", "page", "Unable to change orientation while printing",
                                   "page", "Unable to change orientation while printing", "page",
                                   "Unable to change orientation while printing", "end"}));
    EXPECT_EQ(Printer().Orientation(), poPortrait);
}

// The logo sits below the header line, its sizes fractions of the paper applied to the text
// area.
TEST_F(PrintedPagesTest, TheLogoIsDrawnBelowTheHeader) {
    UsePage(*Form, 0, "/site/a.htm", "text");
    TBitmap logo;
    logo.SetSize(10, 10);
    Printer_->SetBitmapLogo(logo);
    Printer_->SetLogoLeft(21);
    Print();
    ASSERT_EQ(TestHooks::PrintedPages().size(), 1u);
    const TestHooks::TPrintedPage& page = TestHooks::PrintedPages()[0];
    int width = page.TextArea.Width();
    EXPECT_NEAR(page.Logo.Left, page.TextArea.Left + width * 21 / 210.0, 2);
    EXPECT_NEAR(page.Logo.Width(), width * 8 / 210.0, 2);
    ASSERT_FALSE(page.Header.empty());
    EXPECT_GT(page.Logo.Top, page.Header[0].Y);
    EXPECT_LT(page.Logo.Top, page.TextArea.Top + page.TextArea.Height() / 10);
}

// A stored landscape page survives the next start.
TEST_F(PrintedPagesTest, StoredOrientationSurvivesARestart) {
    AnswerPageSetup(poLandscape, "A5");
    Printer().SetOrientation(poPortrait);
    TRichPrinter next(nullptr);
    EXPECT_EQ(next.Orientation(), poLandscape);
    EXPECT_EQ(Printer().Orientation(), poLandscape);
}

// The preview records its pages into a folder of its own and shows the last; the page buttons
// and keys, the zoom and the printing of a range of pages work on them; closing deletes them.
TEST_F(PrintedPagesTest, PreviewWindowShowsNavigatesZoomsAndPrintsItsPages) {
    UsePage(*Form, 0, "/site/a.htm", LongText(150));
    Preview();
    TRichPreviewForm* preview = RichPreviewForm;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Caption(), "Print Preview");
    ASSERT_EQ(preview->PageCount(), 3);
    String folder = preview->PagesFolder();
    EXPECT_EQ(folder.find(TempFolder()), 0u);
    EXPECT_TRUE(FileExists(folder + "PreviewMetafile2"));
    EXPECT_EQ(preview->Label5->Caption(), "   3 of    3");
    EXPECT_TRUE(TestHooks::PrintedPages().at(0).Preview);

    preview->ArrowButton1->Click();
    EXPECT_EQ(preview->Label5->Caption(), "   2 of    3");
    WORD key = VK_HOME;
    preview->FormKeyDown(preview, key, {});
    EXPECT_EQ(preview->PageOnDisplay(), 0);
    EXPECT_FALSE(preview->Label2->Enabled());
    key = VK_PRIOR;
    preview->FormKeyDown(preview, key, {});
    EXPECT_EQ(preview->PageOnDisplay(), 1);
    EXPECT_TRUE(preview->ArrowButton2->Enabled());
    preview->ArrowButton2->Click();
    EXPECT_EQ(preview->PageOnDisplay(), 2);
    EXPECT_FALSE(preview->ArrowButton2->Enabled()) << "no Next on the last page";
    key = VK_END;
    preview->FormKeyDown(preview, key, {});
    EXPECT_EQ(preview->PageOnDisplay(), 2);
    preview->ArrowButton2->Click();
    EXPECT_EQ(preview->PageOnDisplay(), 2) << "the last page stays";

    preview->SpeedButton2->Click();
    EXPECT_DOUBLE_EQ(preview->ZoomFactor(), 1.5);
    EXPECT_EQ(preview->Label7->Caption(), "1.500");
    EXPECT_TRUE(preview->SpeedButton3->Enabled());
    preview->MaskEdit1->SetText("_.___");
    EXPECT_DOUBLE_EQ(preview->ZoomStep(), 0.1) << "only blanks";
    TestHooks::TypeText(*preview, "s");
    EXPECT_DOUBLE_EQ(preview->ZoomFactor(), 1.4);
    TestHooks::ClickMouse(*preview->Image1, 5, 5);
    EXPECT_DOUBLE_EQ(preview->ZoomFactor(), 1.4) << "a left click on the page keeps the zoom";
    TestHooks::DoubleClickMouse(*preview->Label7, 2, 2);
    EXPECT_DOUBLE_EQ(preview->ZoomFactor(), 1.0);
    EXPECT_FALSE(preview->SpeedButton3->Enabled());
    preview->SpeedButton2->Click();
    TestHooks::ClickMouse(*preview->Image1, 5, 5, mbRight);
    EXPECT_DOUBLE_EQ(preview->ZoomFactor(), 1.0) << "a right click on the page resets it";
    EXPECT_FALSE(preview->SpeedButton3->Enabled());

    TestHooks::TDialogAnswer range;
    range.Accepted = true;
    range.Fill = [](TComponent* dialog) {
        auto* print = static_cast<TPrintDialog*>(dialog);
        EXPECT_EQ(print->MaxPage, 3);
        print->PrintRange = prPageNums;
        print->FromPage = 2;
        print->ToPage = 3;
    };
    TestHooks::AnswerDialog(range);
    preview->SpeedButton1->Click();
    EXPECT_EQ(TestHooks::ReprintedPages(),
              (std::vector<String>{folder + "PreviewMetafile1", folder + "PreviewMetafile2"}));
    EXPECT_EQ(preview->PageOnDisplay(), 2);
    std::vector<String> printed = PdfPageTexts(Printer().OutputFileName());
    ASSERT_EQ(printed.size(), 2u) << "the range in one file";
    EXPECT_TRUE(Holds(printed[0], "Page 2"));
    EXPECT_FALSE(Holds(printed[0], "Page 3"));
    EXPECT_TRUE(Holds(printed[1], "Page 3"));
    EXPECT_TRUE(Holds(printed[1], "line 150"));

    preview->BitBtn1->Click();
    Application->ProcessMessages();
    EXPECT_EQ(RichPreviewForm, nullptr);
    EXPECT_FALSE(DirectoryExists(folder));
}

// As the user prints a preview to a file: Print Setup chooses the PDF file printer, then the
// preview's Print writes every page into that file, each at the size it has on paper, with its
// header, its lines of text and its footer.
TEST_F(PrintedPagesTest, PreviewPrintsEveryPageIntoThePrintFileChosenInPrintSetup) {
    Printer().SetOutputFileName("");
    UsePage(*Form, 0, "/site/a.htm", LongText(150));
    const String file = Folder("chosen") + "preview.pdf";
    ChoosePrintFileInPrintSetup(file);
    Preview();
    ASSERT_NE(RichPreviewForm, nullptr);
    ASSERT_EQ(RichPreviewForm->PageCount(), 3);

    TestHooks::TDialogAnswer print;
    print.Accepted = true;
    TestHooks::AnswerDialog(print);
    RichPreviewForm->SpeedButton1->Click();
    EXPECT_EQ(TestHooks::Prompts().size(), 2u) << "the chosen file asks nothing";
    std::vector<String> pages = PdfPageTexts(file);
    ASSERT_EQ(pages.size(), 3u);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const String& text = pages[page - 1];
        EXPECT_TRUE(Holds(text, "Quiltmarker"));
        EXPECT_TRUE(Holds(text, "/site/a.htm"));
        EXPECT_TRUE(Holds(text, "Page " + IntToStr(page)));
    }
    EXPECT_TRUE(Holds(pages[0], "line 1\n"));
    EXPECT_TRUE(Holds(pages[2], "line 150"));
    TPdf pdf = ReadPdf(file);
    EXPECT_NEAR(pdf.Width, 595, 1);
    EXPECT_NEAR(pdf.Height, 842, 1);
}

// The same on the page the program itself finds, not the tests' stand-in page: every line of the
// page is printed once, in order, on pages of the paper's size that each carry their decoration.
TEST_F(PrintedPagesTest, PreviewPrintsEveryLineOnceOnThePageTheProgramMeasures) {
    TestHooks::SetProgramsPrinterPage(true);
    AnswerPageSetup(poPortrait, "A4");
    Printer().SetOutputFileName("");
    UsePage(*Form, 0, "/site/a.htm", LongText(150));
    const String file = Folder("chosen") + "measured.pdf";
    ChoosePrintFileInPrintSetup(file);
    Preview();
    ASSERT_NE(RichPreviewForm, nullptr);
    const int count = RichPreviewForm->PageCount();
    ASSERT_GE(count, 2);

    TestHooks::TDialogAnswer print;
    print.Accepted = true;
    TestHooks::AnswerDialog(print);
    RichPreviewForm->SpeedButton1->Click();
    std::vector<String> pages = PdfPageTexts(file);
    ASSERT_EQ(static_cast<int>(pages.size()), count);
    std::vector<int> lines;
    for (int page = 1; page <= count; ++page) {
        SCOPED_TRACE(page);
        const String& text = pages[page - 1];
        EXPECT_TRUE(Holds(text, "Quiltmarker"));
        EXPECT_TRUE(Holds(text, "/site/a.htm"));
        EXPECT_TRUE(Holds(text, "Page " + IntToStr(page)));
        std::regex line(R"(line (\d+))");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line);
             it != std::sregex_iterator(); ++it)
            lines.push_back(std::stoi((*it)[1]));
    }
    std::vector<int> expected(150);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(lines, expected);
    TPdf pdf = ReadPdf(file);
    EXPECT_NEAR(pdf.Width, 595, 1);
    EXPECT_NEAR(pdf.Height, 842, 1);
}

// On paper every page of the preview's range is a job of its own: each replaces the one before in
// the stand-in printer's file.
TEST_F(PrintedPagesTest, PreviewPrintsEachPageOnPaperAsAJobOfItsOwn) {
    UsePage(*Form, 0, "/site/a.htm", LongText(150));
    Preview();
    ASSERT_NE(RichPreviewForm, nullptr);
    TestHooks::SetPrinterOnPaper(true);
    TestHooks::TDialogAnswer range;
    range.Accepted = true;
    range.Fill = [](TComponent* dialog) {
        auto* print = static_cast<TPrintDialog*>(dialog);
        print->PrintRange = prPageNums;
        print->FromPage = 1;
        print->ToPage = 2;
    };
    TestHooks::AnswerDialog(range);
    RichPreviewForm->SpeedButton1->Click();
    String folder = RichPreviewForm->PagesFolder();
    EXPECT_EQ(TestHooks::ReprintedPages(),
              (std::vector<String>{folder + "PreviewMetafile0", folder + "PreviewMetafile1"}));
    std::vector<String> pages = PdfPageTexts(Printer().OutputFileName());
    ASSERT_EQ(pages.size(), 1u) << "the last job's page";
    EXPECT_TRUE(Holds(pages[0], "Page 2"));
    EXPECT_TRUE(Holds(pages[0], "Quiltmarker"));
}

// The preview is a window of its own: keys typed into its zoom-step field edit the field, and the
// main window's shortcuts for the same keys (Select All, Cut) leave the page behind it alone.
TEST_F(PrintedPagesTest, KeysTypedInThePreviewsFieldActOnTheFieldNotOnThePage) {
    Form.reset();
    Form = MakeApplicationMainWindow();
    const String text = LongText(3);
    UsePage(*Form, 0, "/site/a.htm", text);
    TRichEdit& page = *Form->Memos[0];
    page.SetSelStart(4);
    Preview();
    ASSERT_NE(RichPreviewForm, nullptr);
    TMaskEdit& field = *RichPreviewForm->MaskEdit1;
    field.SetFocus();
    const String step = field.Text();
    ASSERT_FALSE(step.empty());

    TestHooks::PressKey(field, 'A', {ssCtrl});
    EXPECT_EQ(field.SelLength(), static_cast<int>(step.size()));
    TestHooks::PressKey(field, 'X', {ssCtrl});
    EXPECT_EQ(TestHooks::ClipboardText(), step);
    EXPECT_NE(field.Text(), step);

    EXPECT_EQ(page.Text(), text);
    EXPECT_EQ(page.SelStart(), 4);
    EXPECT_EQ(page.SelLength(), 0);
    EXPECT_FALSE(page.Modified());
}

namespace {

// The scroll box as the screen shows it.
std::unique_ptr<TBitmap> Shown(TScrollBox& box) {
    auto shot = std::make_unique<TBitmap>();
    shot->SetSize(box.Width(), box.Height());
    PaintTo(box, shot->Canvas(), 0, 0);
    return shot;
}

// The pixels of the box's client area shown after that differ from those shown before (dx, dy)
// further on: none when what is shown moved back by exactly that much.
int PixelsMovedOtherwise(TScrollBox& box, const TBitmap& before, const TBitmap& after, int dx,
                         int dy) {
    int differing = 0;
    for (int y = 0; y + dy < box.ClientHeight(); ++y)
        for (int x = 0; x + dx < box.ClientWidth(); ++x)
            differing += before.PixelAt(x + dx, y + dy) != after.PixelAt(x, y);
    return differing;
}

int Round(double value) {
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

// The page grows past the scroll box only for a factor beyond 1.00001: the box's ranges then are
// its size times the factor, and the picture takes that size; else the picture fills the box.
TEST_F(PrintedPagesTest, OnlyAZoomBeyondOneGivesThePreviewScrollRanges) {
    UsePage(*Form, 0, "/site/a.htm", LongText(150));
    Preview();
    TRichPreviewForm* preview = RichPreviewForm;
    ASSERT_NE(preview, nullptr);
    TScrollBox* box = preview->ScrollBox1;
    struct Case {
        const char* Step;
        double Factor;
        bool Scrolls;
    };
    const Case cases[] = {
        // The field keeps three decimals: the fourth and fifth are not taken.
        {"0.000", 1.0, false}, {"0.00001", 1.0, false}, {"0.001", 1.001, true},
        {"0.500", 1.5, true},  {"4.000", 5.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Step);
        TestHooks::DoubleClickMouse(*preview->Label7, 2, 2);
        preview->MaskEdit1->SetText(c.Step);
        preview->SpeedButton2->Click();
        ASSERT_DOUBLE_EQ(preview->ZoomFactor(), c.Factor);
        int width = c.Scrolls ? Round(box->Width() * c.Factor) : 0;
        int height = c.Scrolls ? Round(box->Height() * c.Factor) : 0;
        EXPECT_EQ(box->HorzScrollBar().Range(), width);
        EXPECT_EQ(box->VertScrollBar().Range(), height);
        EXPECT_EQ(box->VertScrollBar().IsScrollBarVisible(), c.Scrolls);
        EXPECT_EQ(preview->Image1->BoundsRect(),
                  c.Scrolls ? Rect(0, 0, width, height) : Rect(0, 0, box->Width(), box->Height()));
    }
}

// The zoom step is typed into a field of a digit, a full stop and three digits: nothing else gets
// in, so that no step is huge, below zero or no number at all.
TEST_F(PrintedPagesTest, TheZoomStepFieldTakesOnlyADecimalNumber) {
    UsePage(*Form, 0, "/site/a.htm", LongText(150));
    Preview();
    TRichPreviewForm* preview = RichPreviewForm;
    ASSERT_NE(preview, nullptr);
    struct Case {
        const char* Typed;
        const char* Shown;
        double Step;
    };
    const Case cases[] = {
        {"1e9", "1.9  ", 1.9},     {"inf", "0.500", 0.5},   {"nan", "0.500", 0.5},
        {"-3", "3.   ", 3.0},      {"1.25", "1.25 ", 1.25}, {".5", " .5  ", 0.5},
        {"99999", "9.999", 9.999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        preview->MaskEdit1->SetText("0.500");
        preview->MaskEdit1->SelectAll();
        TestHooks::TypeText(*preview->MaskEdit1, c.Typed);
        EXPECT_EQ(preview->MaskEdit1->Text(), c.Shown);
        EXPECT_DOUBLE_EQ(preview->ZoomStep(), c.Step);
    }
}

// A zoom draws the page from the copy the window holds; paging reads the page's file again.
// Pasted with either key into the emptied field, whose blanks already fill its length, a text
// goes in as if it were typed there: what the mask takes lands in its places, the rest is refused.
TEST_F(PrintedPagesTest, TextPastedIntoTheZoomStepFieldIsTakenAsTyped) {
    UsePage(*Form, 0, "/site/a.htm", LongText(150));
    Preview();
    ASSERT_NE(RichPreviewForm, nullptr);
    TMaskEdit& field = *RichPreviewForm->MaskEdit1;
    field.SetFocus();
    struct Case {
        const char* Keys;
        WORD Key;
        TShiftState Shift;
        const char* Pasted;
        const char* Shown;
        double Step;
    };
    const Case cases[] = {
        {"Ctrl+V", 'V', {ssCtrl}, "0.25", "0.25 ", 0.25},
        {"Shift+Insert", VK_INSERT, {ssShift}, "0.25", "0.25 ", 0.25},
        {"Ctrl+V", 'V', {ssCtrl}, "1e9", "1.9  ", 1.9},
        {"Shift+Insert", VK_INSERT, {ssShift}, "2", "2.   ", 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.Keys) + " " + c.Pasted);
        field.SetText("");
        field.SetSelStart(0);
        TestHooks::SetClipboardText(c.Pasted);
        TestHooks::PressKey(field, c.Key, c.Shift);
        Application->ProcessMessages();
        EXPECT_EQ(field.Text(), c.Shown);
        EXPECT_DOUBLE_EQ(RichPreviewForm->ZoomStep(), c.Step);
    }
}

TEST_F(PrintedPagesTest, AZoomRedrawsThePageWithoutReadingItsFileAgain) {
    UsePage(*Form, 0, "/site/a.htm", LongText(150));
    Preview();
    TRichPreviewForm* preview = RichPreviewForm;
    ASSERT_NE(preview, nullptr);
    std::ofstream(preview->PageFileName(2), std::ios::trunc) << "damaged";
    preview->SpeedButton2->Click();
    EXPECT_GT(preview->ScrollBox1->HorzScrollBar().Range(), 0);
    EXPECT_THROW(preview->ArrowButton2->Click(), EInvalidGraphic);
}

// Left and Right move the horizontal bar by its increment, Up and Down the vertical one, never
// beyond its ends, and the page moves with them.
TEST_F(PrintedPagesTest, ArrowKeysScrollTheZoomedPageByTheBarsIncrement) {
    UsePage(*Form, 0, "/site/a.htm", LongText(150));
    Preview();
    TRichPreviewForm* preview = RichPreviewForm;
    ASSERT_NE(preview, nullptr);
    preview->SpeedButton2->Click();
    TControlScrollBar& horz = preview->ScrollBox1->HorzScrollBar();
    TControlScrollBar& vert = preview->ScrollBox1->VertScrollBar();
    ASSERT_EQ(horz.Increment(), vert.Increment());
    int step = horz.Increment();
    struct Case {
        WORD Key;
        int Horz;
        int Vert;
    };
    const Case cases[] = {
        {VK_RIGHT, step, 0}, {VK_RIGHT, 2 * step, 0}, {VK_LEFT, step, 0}, {VK_DOWN, step, step},
        {VK_UP, step, 0},    {VK_UP, step, 0},        {VK_LEFT, 0, 0},    {VK_LEFT, 0, 0},
    };
    String page = preview->Label5->Caption();
    for (const Case& c : cases) {
        SCOPED_TRACE(IntToStr(c.Key) + " to " + IntToStr(c.Horz) + ", " + IntToStr(c.Vert));
        TestHooks::PressKey(*preview, c.Key);
        EXPECT_EQ(horz.Position(), c.Horz);
        EXPECT_EQ(vert.Position(), c.Vert);
        EXPECT_EQ(preview->Image1->Left(), -c.Horz);
        EXPECT_EQ(preview->Image1->Top(), -c.Vert);
    }
    EXPECT_EQ(preview->Label5->Caption(), page);
    vert.SetPosition(vert.Range());
    int last = vert.Position();
    EXPECT_GT(last, 0);
    TestHooks::PressKey(*preview, VK_DOWN);
    EXPECT_EQ(vert.Position(), last) << "the end of the page";
}

// Dragging a scroll bar's thumb brings another part of the zoomed page into view: what was shown
// moves by as much as the bar did.
TEST_F(PrintedPagesTest, DraggingAScrollBarShowsAnotherPartOfTheZoomedPage) {
    UsePage(*Form, 0, "/site/a.htm", LongText(150));
    Preview();
    TRichPreviewForm* preview = RichPreviewForm;
    ASSERT_NE(preview, nullptr);
    preview->MaskEdit1->SetText("2.000");
    preview->SpeedButton2->Click();
    TScrollBox& box = *preview->ScrollBox1;
    for (bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        auto before = Shown(box);
        ASSERT_TRUE(TestHooks::DragScrollBarThumb(box, horizontal, 30));
        TControlScrollBar& bar = horizontal ? box.HorzScrollBar() : box.VertScrollBar();
        int moved = bar.Position();
        EXPECT_GT(moved, 0);
        auto after = Shown(box);
        EXPECT_GT(PixelsMovedOtherwise(box, *before, *after, 0, 0), 0) << "the view changed";
        EXPECT_EQ(PixelsMovedOtherwise(box, *before, *after, horizontal ? moved : 0,
                                       horizontal ? 0 : moved),
                  0);
        bar.SetPosition(0);
    }
}

namespace {

TRichPrntProgDlg* ProgressWindow() {
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* window = dynamic_cast<TRichPrntProgDlg*>(Screen->Forms(i)))
            return window;
    return nullptr;
}

// The progress window as the user sees it at one moment: "none" while there is none.
String ProgressSeen() {
    TRichPrntProgDlg* window = ProgressWindow();
    if (!window)
        return "none";
    return String(window->Visible() ? "" : "hidden ") + window->lblStatus->Caption() + " | " +
           window->lblTitle->Caption() + " | " + window->lblPageNumDesc->Caption() + " " +
           window->lblPageNumber->Caption();
}

// Notes the progress window at the run's start, on every page and at its end, and the last
// message it is painted with before it goes.
void WatchProgress(TRichPrinter& printer, std::vector<String>& seen) {
    printer.OnBeginDoc = [&seen](TObject*) { seen.push_back("begin " + ProgressSeen()); };
    printer.OnNewPage = [&seen, &printer](TObject*) {
        seen.push_back(ProgressSeen());
        EXPECT_EQ(printer.PageNumber(), int(seen.size()) - 1) << "the pages come after the begin";
        TRichPrntProgDlg* window = ProgressWindow();
        if (!window || window->OnPaint)
            return;
        EXPECT_EQ(window->Owner(), Application);
        EXPECT_EQ(window->Caption(), "Print Progress");
        EXPECT_EQ(window->FormStyle(), fsStayOnTop);
        window->OnPaint = [&seen, window](TObject*) {
            if (window->lblStatus->Caption().find("Finished") == 0)
                seen.push_back(window->lblStatus->Caption());
        };
    };
    printer.OnEndDoc = [&seen](TObject*) { seen.push_back("end " + ProgressSeen()); };
}

} // namespace

// While a long page prints or is previewed, a window on top of the others tells what is done, to
// which title and on which page; it is gone before the run's end is told, and never shows when
// progress is off.
TEST_F(PrintedPagesTest, TheProgressWindowFollowsTheRunWhileProgressIsShown) {
    UsePage(*Form, 0, "/site/a.htm", LongText(150));
    Printer_->SetTitle("Long page");
    struct Case {
        bool Preview;
        bool ShowProgress;
        std::vector<String> Seen;
    };
    const Case cases[] = {
        {false,
         true,
         {"begin none", "Currently Printing | Long page | Page Number: 1",
          "Currently Printing | Long page | Page Number: 2",
          "Currently Printing | Long page | Page Number: 3", "Finished Printing", "end none"}},
        {true,
         true,
         {"begin none", "Currently Printing | Long page | Page Number: 1",
          "Currently Printing | Long page | Page Number: 2",
          "Currently Printing | Long page | Page Number: 3", "Finished Preparing Preview",
          "end none"}},
        {false, false, {"begin none", "none", "none", "none", "end none"}},
        {true, false, {"begin none", "none", "none", "none", "end none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.Preview ? "preview" : "print") + (c.ShowProgress ? "" : " quiet"));
        Printer_->SetShowProgress(c.ShowProgress);
        std::vector<String> seen;
        WatchProgress(*Printer_, seen);
        TForm* before = Screen->ActiveForm();
        c.Preview ? Preview() : Print();
        EXPECT_EQ(seen, c.Seen);
        EXPECT_EQ(ProgressSeen(), "none");
        EXPECT_EQ(Screen->ActiveForm(), c.Preview ? RichPreviewForm : before)
            << "the keyboard stays with the window it was with";
        if (RichPreviewForm)
            delete RichPreviewForm;
    }
}

// A run that fails midway, or cannot start, leaves no progress window behind, and after a failed
// or a recorded preview the printer prints as before.
TEST_F(PrintedPagesTest, AFailedRunLeavesNoProgressWindow) {
    UsePage(*Form, 0, "/site/a.htm", LongText(150));
    std::vector<String> seen;
    WatchProgress(*Printer_, seen);
    TNotifyEvent watchPage = Printer_->OnNewPage;
    Printer_->OnNewPage = [&](TObject* sender) {
        watchPage(sender);
        std::filesystem::remove_all(RichPreviewForm->PagesFolder());
    };
    TestHooks::AnswerMessageBox(IDOK);
    Preview();
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "Not be able to print to a file.");
    EXPECT_EQ(seen, (std::vector<String>{"begin none", "Currently Printing |  | Page Number: 1",
                                         "end none"}));
    EXPECT_EQ(ProgressSeen(), "none");

    seen.clear();
    Printer_->OnNewPage = watchPage;
    Printer().SetOutputFileName("/no/such/folder/out.pdf");
    TestHooks::AnswerMessageBox(IDOK);
    Print();
    ASSERT_EQ(TestHooks::Prompts().size(), 2u);
    EXPECT_EQ(TestHooks::Prompts()[1].Text, "No such file or directory.");
    EXPECT_EQ(seen, (std::vector<String>{"begin none", "end none"}));

    Printer().SetOutputFileName(Folder("print") + "out.pdf");
    UsePage(*Form, 0, "/site/a.htm", "one page");
    TestHooks::SetPrintForReal(false);
    Preview();
    ASSERT_EQ(TestHooks::PrintJobs().size(), 1u);
    delete RichPreviewForm;
    TestHooks::SetPrintForReal(true);
    seen.clear();
    Print();
    EXPECT_EQ(seen, (std::vector<String>{"begin none", "Currently Printing |  | Page Number: 1",
                                         "Finished Printing", "end none"}));
}

TEST(PreviewLayout, FollowsTheScreenAndThePagesProportions) {
    struct Case {
        int ScreenWidth;
        int ScreenHeight;
        double Ratio;
    };
    for (const Case& c : {Case{1280, 1024, 297.0 / 210}, Case{1280, 1024, 0},
                          Case{1280, 1024, 210.0 / 297}, Case{400, 1024, 297.0 / 210}}) {
        TPreviewLayout layout = PreviewLayout(c.ScreenWidth, c.ScreenHeight, c.Ratio);
        SCOPED_TRACE(c.ScreenWidth + c.Ratio);
        EXPECT_LE(layout.FormWidth, std::max(c.ScreenWidth, 412));
        EXPECT_LE(layout.FormHeight, c.ScreenHeight);
        double ratio = c.Ratio > 0 ? c.Ratio : 1 / 0.707;
        EXPECT_NEAR(double(layout.Picture.Height()) / layout.Picture.Width(), ratio, 0.05);
    }
}

// A machine without a printer still prints: every print dialog offers the PDF file printer, and a
// job for which no file was chosen asks where to write it.
TEST_F(PrintedPagesTest, WithoutAPrinterPrintingWritesAPdfFile) {
    Printer().SetOutputFileName("");
    UsePage(*Form, 0, "/site/a.htm", "one page");
    const String folder = Folder("pdf");

    AnswerName(folder + "asked.pdf");
    Print();
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Kind, "SaveDialog");
    EXPECT_EQ(TestHooks::Prompts()[0].Caption, "Save Print Output As");
    EXPECT_EQ(ReadPdf(folder + "asked.pdf").Pages, 1);
    EXPECT_EQ(Printer().OutputFileName(), "") << "the next job asks again";

    AnswerName(folder + "chosen.pdf");
    Form->File1->Click();
    Named<TMenuItem>(*Form, "PrintSetup1").Click();
    ASSERT_EQ(TestHooks::Prompts().size(), 2u);
    EXPECT_EQ(TestHooks::Prompts()[1].Kind, "PrinterSetupDialog");
    EXPECT_EQ(TestHooks::Prompts()[1].Text, "Print to File (PDF)");
    Print();
    EXPECT_EQ(TestHooks::Prompts().size(), 2u) << "the chosen file asks nothing";
    EXPECT_EQ(ReadPdf(folder + "chosen.pdf").Pages, 1);

    // The preview's print dialog asks for no file of its own, yet offers the PDF file printer.
    Preview();
    ASSERT_NE(RichPreviewForm, nullptr);
    AnswerName(folder + "preview.pdf");
    RichPreviewForm->SpeedButton1->Click();
    ASSERT_EQ(TestHooks::Prompts().size(), 3u);
    EXPECT_EQ(TestHooks::Prompts()[2].Kind, "PrintDialog");
    EXPECT_EQ(TestHooks::Prompts()[2].Text, "Print to File (PDF)");
    EXPECT_EQ(ReadPdf(folder + "preview.pdf").Pages, 1);
}

// Cancelling the question where to write the print is quiet, from every command that prints: no
// message, nothing printed, no file written.
TEST_F(PrintedPagesTest, CancellingThePrintFileQuestionIsQuiet) {
    struct TCase {
        const char* Command;
        std::function<void()> Print;
    };
    const TCase cases[] = {
        {"Print", [this] { Print(); }},
        {"Print... > Normal",
         [this] {
             Form->File1->Click();
             Named<TMenuItem>(*Form, "Normal2").Click();
         }},
        {"Print... > As formatted",
         [this] {
             Form->File1->Click();
             Named<TMenuItem>(*Form, "Asformatted1").Click();
         }},
    };
    Printer().SetOutputFileName("");
    const String folder = Folder("beside");
    UsePage(*Form, 0, folder + "a.htm", "one page");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Command);
        TestHooks::Reset();
        TestHooks::SetPrintForReal(true);
        TestHooks::AnswerDialogCancel();
        c.Print();
        ASSERT_EQ(TestHooks::Prompts().size(), 1u) << "only the question where to write";
        EXPECT_EQ(TestHooks::Prompts()[0].Caption, "Save Print Output As");
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        EXPECT_EQ(Printer().OutputFileName(), "");
    }
}

// The preview opens in the middle of the desktop's work area, as the dialogs do.
TEST_F(PrintedPagesTest, PreviewOpensCentredOnTheWorkArea) {
    struct Case {
        const char* What;
        TRect Area;
    };
    for (const Case& c : {Case{"the whole screen", Rect(0, 0, 1280, 1024)},
                          Case{"a panel above", Rect(0, 30, 1280, 1024)},
                          Case{"a panel at the left", Rect(100, 0, 1280, 1024)}}) {
        SCOPED_TRACE(c.What);
        TestHooks::SetScreenSize(1280, 1024);
        TestHooks::SetWorkArea(c.Area);
        UsePage(*Form, 0, "/site/a.htm", LongText(3));
        Preview();
        ASSERT_NE(RichPreviewForm, nullptr);
        const TRect shown = RichPreviewForm->BoundsRect();
        EXPECT_NEAR(shown.Left + shown.Width() / 2, c.Area.Left + c.Area.Width() / 2, 1);
        EXPECT_NEAR(shown.Top + shown.Height() / 2, c.Area.Top + c.Area.Height() / 2, 1);
        delete RichPreviewForm;
    }
}

// The preview's own Print dialog starts beside the page, with a PDF named after it, and once the
// user has chosen a print file, in that file's folder.
TEST_F(PrintedPagesTest, ThePreviewsPrintDialogOffersAFileBesideThePage) {
    Printer() = TPrinter();
    const String site = Folder("site");
    UsePage(*Form, 0, site + "manual.htm", LongText(3));
    Preview();
    ASSERT_NE(RichPreviewForm, nullptr);
    String offered;
    auto print = [&offered](const String& chosen) {
        TestHooks::TDialogAnswer answer;
        answer.Accepted = true;
        answer.FileName = chosen;
        answer.Fill = [&offered](TComponent* dialog) {
            offered = static_cast<TPrintDialog*>(dialog)->OfferedFileName();
        };
        TestHooks::AnswerDialog(answer);
        RichPreviewForm->SpeedButton1->Click();
        EXPECT_EQ(ReadPdf(chosen).Pages, 1);
    };
    print(Folder("pdf") + "first.pdf");
    EXPECT_EQ(offered, site + "manual.pdf");
    Printer().SetOutputFileName(""); // a printer chosen since
    print(Folder("pdf") + "second.pdf");
    EXPECT_EQ(offered, Folder("pdf") + "manual.pdf") << "the folder chosen last";
}

// The name typed into Save Print Output As is the print file's name, exactly as typed, quotes and
// all; the printer writes in the program's own temporary folder and the finished file goes to
// that name alone. A link that stands at the name chosen is refused with a message naming both,
// and the file it leads to stays as it was.
TEST_F(PrintedPagesTest, ThePrintFileGoesToTheNameTypedAndNeverThroughALink) {
    namespace fs = std::filesystem;
    Printer().SetOutputFileName("");
    UsePage(*Form, 0, "/site/a.htm", "one page");
    const String folder = Folder("typed");
    const String typed = folder + "x\" onclick=\"y a&b<c.pdf";
    TestHooks::TDialogAnswer answer;
    answer.Accepted = true;
    answer.Typed = typed;
    TestHooks::AnswerDialog(answer);
    Print();
    EXPECT_EQ(ReadPdf(typed).Pages, 1);
    EXPECT_EQ(PathsIn(folder), std::vector<String>{typed});
    for (const auto& entry : fs::directory_iterator(TempFolder()))
        EXPECT_NE(entry.path().filename().string().rfind("print", 0), 0u) << entry.path();

    const String elsewhere = Folder("elsewhere") + "theirs.pdf";
    WriteProgramFile(elsewhere, "not yours");
    const String link = folder + "linked.pdf";
    ASSERT_EQ(symlink(elsewhere.c_str(), link.c_str()), 0);
    TestHooks::Reset();
    TestHooks::SetPrintForReal(true);
    AnswerName(link);
    TestHooks::AnswerMessageBox(IDYES); // the dialog's question before replacing it
    TestHooks::AnswerMessageBox(IDOK);
    Print();
    ASSERT_EQ(TestHooks::Prompts().size(), 3u);
    EXPECT_EQ(TestHooks::Prompts()[2].Text, link + " is a link to " +
                                                fs::weakly_canonical(elsewhere).string() +
                                                ". The print file is not written through a link.");
    EXPECT_EQ(ReadFileBytes(elsewhere), "not yours");
    EXPECT_EQ(fs::read_symlink(link).string(), elsewhere);
}

// Print Setup's own dialog: a name chosen with its "..." button is one name, exactly as typed, and
// the output file is checked as printing checks it before anything is made: a link at the name,
// even to a file not yet there, is refused with a message, and neither the link nor the folder
// it leads to is touched.
TEST_F(PrintedPagesTest, PrintSetupTakesTheOutputFileAsTypedAndMakesNothingThroughALink) {
    namespace fs = std::filesystem;
    UsePage(*Form, 0, "/site/a.htm", "one page");
    const String folder = Folder("setup");
    const String typed = folder + "x\" onclick=\"y a&b<c.pdf";
    // A name typed into the dialog's field is refused with a message, answered with OK.
    auto printSetup = [this](const String& typedInField, const String& browsedTo) {
        TestHooks::TDialogAnswer setup;
        setup.Accepted = true;
        setup.Browse = !browsedTo.empty();
        setup.Typed = typedInField;
        TestHooks::AnswerDialog(setup);
        TestHooks::TDialogAnswer name;
        name.Accepted = true;
        name.Typed = browsedTo;
        if (setup.Browse)
            TestHooks::AnswerDialog(name);
        if (!typedInField.empty())
            TestHooks::AnswerMessageBox(IDOK);
        Form->File1->Click();
        Named<TMenuItem>(*Form, "PrintSetup1").Click();
    };

    printSetup("", typed);
    ASSERT_EQ(TestHooks::Prompts().size(), 2u);
    EXPECT_EQ(TestHooks::Prompts()[1].Caption, "Save Print Output As");
    EXPECT_EQ(Printer().OutputFileName(), typed);
    Print();
    EXPECT_EQ(ReadPdf(typed).Pages, 1);
    EXPECT_EQ(PathsIn(folder), std::vector<String>{typed});

    const String elsewhere = Folder("elsewhere") + "notyet.pdf";
    for (const String& target : {elsewhere, Folder("elsewhere") + "theirs.pdf"}) {
        SCOPED_TRACE(target);
        if (target != elsewhere)
            WriteProgramFile(target, "not yours");
        const String link = folder + "linked.pdf";
        fs::remove(link);
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        TestHooks::Reset();
        TestHooks::SetPrintForReal(true);
        const String before = Printer().OutputFileName();
        printSetup(link, "");
        ASSERT_EQ(TestHooks::Prompts().size(), 2u);
        EXPECT_EQ(TestHooks::Prompts()[1].Text,
                  link + " is a link to " + fs::weakly_canonical(target).string() +
                      ". The print file is not written through a link.");
        EXPECT_EQ(Printer().OutputFileName(), before) << "the dialog left without OK";
        EXPECT_EQ(fs::read_symlink(link).string(), target);
    }
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_EQ(ReadFileBytes(Folder("elsewhere") + "theirs.pdf"), "not yours");
}
