// The File menu's printing commands: the page printed or previewed plain or as the editor shows
// it, the report printed, page setup and printer setup.

#include "editor/PrintCommands.h"

#include "editor/CommandBinding.h"
#include "editor/CommandHelp.h"
#include "editor/CorvaletForm.h"
#include "editor/Documents.h"
#include "editor/HelpPointer.h"
#include "editor/MenuGroups.h"
#include "editor/TagColouring.h"
#include "editor/ToolbarGroups.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/Forms.h"
#include "platform/Printers.h"
#include "services/RichPrint.h"
#include "widgets/QmToolbars.h"

#include <cmath>

namespace {

using TMarginSetter = void (TRichPrinter::*)(double);
using TMarginGetter = double (TRichPrinter::*)() const;

struct TMargin {
    const char* Name;
    TMarginSetter Set;
    TMarginGetter Get;
};

// The margins as page setup stores them under "Printer Font", in whole millimetres.
const TMargin Margins[] = {
    {"MarginTop", &TRichPrinter::SetMarginTop, &TRichPrinter::MarginTop},
    {"MarginBottom", &TRichPrinter::SetMarginBottom, &TRichPrinter::MarginBottom},
    {"MarginLeft", &TRichPrinter::SetMarginLeft, &TRichPrinter::MarginLeft},
    {"MarginRight", &TRichPrinter::SetMarginRight, &TRichPrinter::MarginRight},
};

} // namespace

void TPrintCommands::Build() {
    TMenuItem* file = Form.File1;
    using MenuGroup::Print;
    Print1 = Form.AddMenuItem(file, Print, "Print1", "&Print");
    PrintExtra = Form.AddMenuItem(file, Print, "PrintExtra", "&Print...");
    Normal2 = AddItem(&Form, PrintExtra, "Normal2", "&Normal");
    Asformatted1 = AddItem(&Form, PrintExtra, "Asformatted1", "&As formatted");
    PrintPreview1 = Form.AddMenuItem(file, Print, "PrintPreview1", "Print Pre&view");
    PrintPreviewExtra = Form.AddMenuItem(file, Print, "PrintPreviewExtra", "Print Pre&view...");
    Normal4 = AddItem(&Form, PrintPreviewExtra, "Normal4", "&Normal");
    Asformatted2 = AddItem(&Form, PrintPreviewExtra, "Asformatted2", "&As formatted");
    PageSetup1 = Form.AddMenuItem(file, Print, "PageSetup1", "Page Set&up");
    PrintSetup1 = Form.AddMenuItem(file, Print, "PrintSetup1", "P&rint Setup...");
    PrintButton =
        Form.AddToolbarButton(Form.StdToolbar, ToolbarGroup::Print, "PrintButton", "Print");
    Form.AddPageCommands({Print1, PrintPreview1}, {PrintButton});
    // The preview is not printed; a report is printed once it is written.
    Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::OffUntilRefresh,
                                  {Print1, PrintPreview1}, {PrintButton});
    Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::OffInMenus,
                                  {Print1, PrintExtra, PrintPreview1, PrintPreviewExtra},
                                  {PrintButton});
    Form.AddViewSensitiveCommands(TViewOverPages::ReportInProgress, TGivingWay::Held, {Print1},
                                  {PrintButton});

    PrintDialog = NewComponent<TPrintDialog>(&Form, "PrintDialog");
    PrintDialog->SetOptions({poPrintToFile});
    PrinterSetupDialog = NewComponent<TPrinterSetupDialog>(&Form, "PrinterSetupDialog");
    RichPrinter1 = NewComponent<TRichPrinter>(&Form, "RichPrinter1");
    RichPrinter1->SetHeaderFormat("<65|>95");
    RichPrinter1->SetFooter("Page {$PAGE}");
    RichPrinter1->SetFooterFormat(">100");
    RichPrinter1->SetPageBorders({pbTop, pbBottom});
    RichPrinter1->SetMarginTop(20);
    RichPrinter1->SetMarginBottom(25);
    RichPrinter1->SetMarginLeft(20);
    RichPrinter1->SetMarginRight(20);
    RichPrinter1->SetLogoWidth(8);
    RichPrinter1->SetLogoHeight(8);
    RichPrinter1->SetBorderOffset(2);
    RichPrinter1->Font_HeaderFooter().SetName("Courier New");
    RichPrinter1->Font_HeaderFooter().SetHeight(-13);
    RichPrinter1->Font_HeaderFooter().SetPitch(fpVariable);
    RichPrinter1->SetOptions_Dialog({poMargins});
    ShowPrintItems();
}

void TPrintCommands::Bind() {
    auto print = Handler(this, &TPrintCommands::Print1Click);
    for (TMenuItem* item : {Print1, Normal2})
        BindCommand(Form, item->OnClick, HelpContexts::Print1Click, print);
    BindCommand(Form, PrintButton->OnClick, HelpContexts::Print1Click, print);
    BindCommand(Form, Asformatted1->OnClick, HelpContexts::Asformatted1Click,
                Handler(this, &TPrintCommands::Asformatted1Click));
    for (TMenuItem* item : {PrintPreview1, Normal4})
        item->OnClick = Handler(this, &TPrintCommands::PrintPreview1Click);
    Asformatted2->OnClick = Handler(this, &TPrintCommands::Asformatted2Click);
    PageSetup1->OnClick = Handler(this, &TPrintCommands::PageSetup1Click);
    BindCommand(Form, PrintSetup1->OnClick, HelpContexts::PrintSetup1Click,
                Handler(this, &TPrintCommands::PrintSetup1Click));
}

void TPrintCommands::ReadSettings() {
    const TSettingsKey printerFont = Settings().Key("Printer Font");
    for (const TMargin& margin : Margins) {
        int value = 0;
        if (printerFont.Read(margin.Name, value))
            (RichPrinter1->*margin.Set)(value);
    }
}

// The File menu offers the commands with a page open or in help-pointer mode.
void TPrintCommands::MenuOpening(TMenuItem& menu) {
    if (&menu != Form.File1)
        return;
    bool offered = Form.PageCommandsOffered();
    for (TMenuItem* item : {Print1, PrintExtra, PrintPreview1, PrintPreviewExtra})
        item->SetEnabled(offered);
    ShowPrintItems();
    PrintButton->SetEnabled(offered);
}

// With tag colouring on, "Normal" and "As formatted" print differently, so both are offered.
void TPrintCommands::ShowPrintItems() {
    Print1->SetVisible(!Form.TagColouring->ColouringOn());
    PrintPreview1->SetVisible(!Form.TagColouring->ColouringOn());
    PrintExtra->SetVisible(Form.TagColouring->ColouringOn());
    PrintPreviewExtra->SetVisible(Form.TagColouring->ColouringOn());
}

// "Quiltmarker v." and the version, then the active page's file name in the right column. The
// version is the label's caption after its first blank, or the whole caption without one.
String TPrintCommands::PrintHeader() const {
    String caption = Form.VerLabelInvis->Caption();
    size_t blank = caption.find(' ');
    String version = blank == String::npos ? caption : caption.substr(blank + 1);
    return "Quiltmarker v." + version + "|" + Form.ActiveFileName();
}

// Printing to a file starts beside the page, named after it: the print dialogs, the preview's
// among them, and the question where to write a job ask the printer for that file.
void TPrintCommands::NotePrintedPage() {
    Printer().SetDocumentFileName(Form.ActiveFileName());
}

// The page's text alone, in the print font: no tag colours, no styles.
void TPrintCommands::MakePlainCopy() {
    TRichEdit* copy = Form.PrinterForm;
    copy->Hide();
    copy->Clear();
    copy->SelAttributes().SetStyle({});
    copy->SetText(Form.GetMemo(-1)->Text());
}

// A printer that fails is reported to the user; nothing counts as printed. A job the user
// cancelled ends without a word.
void TPrintCommands::ReportPrinterFailure(const std::function<void()>& print) {
    try {
        print();
    } catch (const EAbort&) {
    } catch (const EPrinterFailure& failure) {
        Application->ShowException(ELinePrinter(PrinterFailureMessage(failure)));
    } catch (const ELinePrinter& failure) {
        Application->ShowException(failure);
    }
}

// What a feature shows in the pages' place, as it prints it; else the page, plain or as shown, on
// the current printer.
void TPrintCommands::PrintReportOrPage(bool formatted) {
    NotePrintedPage();
    ReportPrinterFailure([this, formatted] {
        if (Form.RunOnShownView(TShownViewCommand::Print) || !Form.PageInUse(-1))
            return;
        if (!formatted)
            MakePlainCopy();
        RichPrinter1->SetHeader(PrintHeader());
        RichPrinter1->PrintRichEditPages(formatted ? Form.GetMemo(-1) : Form.PrinterForm, 1);
    });
}

void TPrintCommands::PreviewPage(bool formatted) {
    if (!Form.PageInUse(-1))
        return;
    NotePrintedPage();
    if (!formatted)
        MakePlainCopy();
    RichPrinter1->SetHeader(PrintHeader());
    ReportPrinterFailure([this, formatted] {
        RichPrinter1->PreviewRichEdit(formatted ? Form.GetMemo(-1) : Form.PrinterForm);
    });
}

void TPrintCommands::Print1Click(TObject* /*Sender*/) {
    PrintReportOrPage(false);
}

void TPrintCommands::Asformatted1Click(TObject* /*Sender*/) {
    PrintReportOrPage(true);
}

void TPrintCommands::PrintPreview1Click(TObject* /*Sender*/) {
    PreviewPage(false);
}

void TPrintCommands::Asformatted2Click(TObject* /*Sender*/) {
    PreviewPage(true);
}

// The margins are copied whether the dialog was confirmed or not: a cancelled dialog leaves them
// as they were, so the copy is still right. Page Setup runs even in help-pointer mode, so no gate
// names its topic: F1 in its dialog opens the printing topic, which tells of it.
void TPrintCommands::PageSetup1Click(TObject* /*Sender*/) {
    const TCommandHelpScope topic(static_cast<int>(HelpContexts::Print1Click));
    RichPrinter1->RunPageSetupDialog();
    const TSettingsKey printerFont = Settings().Key("Printer Font");
    for (const TMargin& margin : Margins)
        printerFont.WriteInteger(margin.Name,
                                 static_cast<int>(std::trunc((RichPrinter1->*margin.Get)())));
}

void TPrintCommands::PrintSetup1Click(TObject* /*Sender*/) {
    NotePrintedPage();
    PrinterSetupDialog->Execute();
}

bool TPrintCommands::AskToPrint() {
    return PrintDialog->Execute();
}
