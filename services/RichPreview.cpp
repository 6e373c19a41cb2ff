/*
 * Builds the preview window, lays it out from the screen's size and the page's proportions, and
 * shows recorded pages kept as metafiles named by index in the window's own temporary folder.
 * AddPage, the arrow buttons and the keys go through ShowPage, which clamps the index, asks for a
 * fresh load and paints. The zoom handlers go through ShowZoom, which paints from the picture
 * already loaded. FReload tells these two paths apart, and FZoom sets the scroll ranges in
 * ApplyZoom. Printing replays the chosen pages' files through a recorded-pages job, and the
 * destructor deletes the files and the folder.
 */
#include "services/RichPreview.h"
#include "services/RichPrint.h"

#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/Mask.h"
#include "platform/Printers.h"
#include "platform/StdCtrls.h"

#include <algorithm>
#include <cmath>

namespace {

// std::nearbyint in the default rounding mode sends halves to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4.
int Round(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// "   1 of    5": the page number and the count right-aligned in four characters each.
String PageLabel(int page, int count) {
    return Format("%4d of %4d", page, count);
}

// A factor of 1.5 shows as "1.500", which fills all five places for any factor below 10.
String ZoomText(double value) {
    return Format("%5.3f", value);
}

// The step as typed, "." separating the decimals, the field's empty places around it ignored;
// 0.1 for a text that is no such number.
double ReadStep(const String& text) {
    // A text that parses is taken as it is, even 0; a step of 0 then leaves both Larger and
    // Smaller without effect.
    double value = 0;
    return TryStrToFloat(text, value) ? value : 0.1;
}

// One increment of the bar, backward (-1) or forward (1).
void StepScrollBar(TControlScrollBar& bar, int direction) {
    bar.SetPosition(bar.Position() + direction * bar.Increment());
}

// The height of Panel1 under the picture, which the layout also takes off the picture's height.
constexpr int PanelHeight = 71;

} // namespace

// The window takes most of the screen's height and the page's proportions; a page too wide for
// the screen takes its width instead, and the height follows the proportions.
TPreviewLayout PreviewLayout(int screenWidth, int screenHeight, double aspectRatio) {
    double ratio = aspectRatio > 0 ? aspectRatio : 1 / 0.707;
    int height = Round(screenHeight * 0.95);
    int clientHeight = height - 27;
    // Example for a 1920 x 1080 screen and ratio 1.414: height 1026, client height 999, width
    // round((979.02 - 71) / 1.414) = 642.
    int width = Round((clientHeight * 0.98 - PanelHeight) / ratio);
    // The form is 1.0204 times the picture's width, so the fit test compares that with the screen.
    // 655 fits in 1920, so the height-bound layout stands.
    if (screenWidth < Round(width * 1.0204)) {
        width = Round(screenWidth * 0.98);
        // Here the page is bound by width and the height is worked back from it, panel included.
        height = Round(width * ratio + PanelHeight) + 27;
        clientHeight = height - 27;
    }
    TPreviewLayout layout;
    layout.FormHeight = height;
    layout.FormWidth = Round(width * 1.0204);
    int clientWidth = layout.FormWidth - 8;
    // Keeps the client at least 395 plus 2% wide; the panel's fixed controls end at x = 381. For
    // 647 the test is 647 < 408, so nothing changes.
    if (clientWidth < Round(clientWidth * 0.02) + 395) {
        layout.FormWidth = Round((clientWidth * 0.02 + 395) * 1.0204);
        clientWidth = layout.FormWidth - 8;
    }
    // 1% margins on each side leave the 98% given to the picture. Example: top 10, left 6, picture
    // 634 x 908.
    int top = Round(clientHeight * 0.01);
    int left = Round(clientWidth * 0.01);
    layout.Picture =
        Bounds(left, top, Round(clientWidth * 0.98), Round(clientHeight * 0.98) - PanelHeight);
    return layout;
}

// Set in the constructor; the destructor clears it only while it still points to that window, so
// freeing an older window keeps the newer one.
TRichPreviewForm* RichPreviewForm = nullptr;

TRichPreviewForm::TRichPreviewForm(TComponent* AOwner) : TForm(AOwner) {
    RichPreviewForm = this;
    SetHelpContext(PrintingHelpTopic);
    // The folder exists before any page is added or any page file name is made.
    FFolder = CreateTempFolder("preview-");
    BuildForm([this] { BuildControls(); });
    // Runs after BuildControls because it moves ScrollBox1, Panel1 and BitBtn1. With no page yet,
    // its FormPaint finds no file and returns.
    SetAspectRatio(0);
    Show();
}

TRichPreviewForm::~TRichPreviewForm() {
    if (RichPreviewForm == this)
        RichPreviewForm = nullptr;
    DeletePages();
}

void TRichPreviewForm::BuildControls() {
    SetCaption("Print Preview");
    SetBorderStyle(bsSingle);
    SetBorderIcons({});
    SetKeyPreview(true);
    ScrollBox1 = NewControl<TScrollBox>(this, this, "ScrollBox1");
    // The paper shows through the page where nothing is printed.
    ScrollBox1->SetColor(clWhite);
    ScrollBox1->HorzScrollBar().SetTracking(true);
    ScrollBox1->VertScrollBar().SetTracking(true);
    Image1 = NewControl<TImage>(this, ScrollBox1, "Image1");
    Image1->SetAlign(alClient);
    Image1->SetStretch(true);
    Panel1 = NewControl<TPanel>(this, this, "Panel1");
    Panel1->SetHeight(PanelHeight);
    ArrowButton1 = NewControl<TButton>(this, Panel1, "ArrowButton1", 8, 8, 25, 25);
    ArrowButton1->SetCaption("<");
    ArrowButton1->SetHint("Showing previous pages [PgDn]");
    Label2 = NewControl<TLabel>(this, Panel1, "Label2", 36, 8, 60, 13);
    Label2->SetCaption("PREVIOUS");
    Label9 = NewControl<TLabel>(this, Panel1, "Label9", 36, 22, 60, 13);
    Label9->SetCaption("page");
    ArrowButton2 = NewControl<TButton>(this, Panel1, "ArrowButton2", 8, 38, 25, 25);
    ArrowButton2->SetCaption(">");
    ArrowButton2->SetHint("Showing next pages [PgUp]");
    Label1 = NewControl<TLabel>(this, Panel1, "Label1", 36, 38, 60, 13);
    Label1->SetCaption("NEXT ");
    Label3 = NewControl<TLabel>(this, Panel1, "Label3", 36, 52, 60, 13);
    Label3->SetCaption("page");
    Label4 = NewControl<TLabel>(this, Panel1, "Label4", 100, 8, 80, 13);
    Label4->SetCaption("Page number:");
    Label5 = NewControl<TLabel>(this, Panel1, "Label5", 100, 24, 90, 13);
    Label5->SetHint("Actual page number");
    SpeedButton1 = NewControl<TButton>(this, Panel1, "SpeedButton1", 100, 40, 60, 25);
    SpeedButton1->SetCaption("&Print");
    SpeedButton1->SetHint("Printing of selection from document ['P' key]");
    SpeedButton2 = NewControl<TButton>(this, Panel1, "SpeedButton2", 196, 8, 60, 25);
    SpeedButton2->SetCaption("&Larger");
    SpeedButton2->SetHint("Larger zoom ['L' key]");
    SpeedButton3 = NewControl<TButton>(this, Panel1, "SpeedButton3", 196, 40, 60, 25);
    SpeedButton3->SetCaption("&Smaller");
    SpeedButton3->SetHint("Smaller zoom ['S' key]");
    // The zoom starts at 1 and never goes below it, so there is nothing to make smaller yet.
    SpeedButton3->SetEnabled(false);
    Label8 = NewControl<TLabel>(this, Panel1, "Label8", 262, 8, 70, 13);
    Label8->SetCaption("Zoom factor:");
    Label7 = NewControl<TLabel>(this, Panel1, "Label7", 336, 8, 40, 13);
    Label7->SetHint("Actual size of the zoom (double click for a value of one)");
    Label6 = NewControl<TLabel>(this, Panel1, "Label6", 262, 40, 70, 13);
    Label6->SetCaption("Zoom step:");
    MaskEdit1 = NewControl<TMaskEdit>(this, Panel1, "MaskEdit1", 336, 36, 45, 21);
    MaskEdit1->SetEditMask("9.999;1;_");
    MaskEdit1->SetMaxLength(5);
    MaskEdit1->SetHint("Input step size zooming");
    BitBtn1 = NewControl<TButton>(this, Panel1, "BitBtn1", 0, 20, 40, 25);
    BitBtn1->SetCaption("Close");
    BitBtn1->SetHint("Closing this preview");
    PrintDialog1 = NewComponent<TPrintDialog>(this, "PrintDialog1");
    PrintDialog1->SetOptions({poPageNums, poWarning});

    // These texts are set before the handlers are attached, so this SetText does not run
    // MaskEdit1Change.
    MaskEdit1->SetText(ZoomText(FStep));
    Label7->SetCaption(ZoomText(FZoom));
    ArrowButton1->OnClick = Handler(this, &TRichPreviewForm::ArrowButton1Click);
    ArrowButton2->OnClick = Handler(this, &TRichPreviewForm::ArrowButton2Click);
    SpeedButton1->OnClick = Handler(this, &TRichPreviewForm::SpeedButton1Click);
    SpeedButton2->OnClick = Handler(this, &TRichPreviewForm::SpeedButton2Click);
    SpeedButton3->OnClick = Handler(this, &TRichPreviewForm::SpeedButton3Click);
    MaskEdit1->OnChange = Handler(this, &TRichPreviewForm::MaskEdit1Change);
    Label7->OnDblClick = Handler(this, &TRichPreviewForm::Label7DblClick);
    BitBtn1->OnClick = Handler(this, &TRichPreviewForm::BitBtn1Click);
    Image1->OnMouseDown = Handler(this, &TRichPreviewForm::Image1MouseDown);
    OnKeyDown = Handler(this, &TRichPreviewForm::FormKeyDown);
    OnKeyPress = Handler(this, &TRichPreviewForm::FormKeyPress);
    OnClose = Handler(this, &TRichPreviewForm::FormClose);
}

void TRichPreviewForm::SetPageSize(int width, int height) {
    FPageWidth = width;
    FPageHeight = height;
}

// The window opens centred on the desktop's work area, as the dialogs do.
void TRichPreviewForm::SetAspectRatio(double ratio) {
    TPreviewLayout layout = PreviewLayout(Screen->Width(), Screen->Height(), ratio);
    SetWidth(layout.FormWidth);
    SetHeight(layout.FormHeight);
    CentreOnWorkArea();
    ScrollBox1->SetBoundsRect(layout.Picture);
    Panel1->SetBounds(layout.Picture.Left, layout.Picture.Bottom, layout.Picture.Width(),
                      PanelHeight);
    // Puts Close at the right end of the panel, 4 pixels in from the picture's right edge.
    BitBtn1->SetLeft(layout.Picture.Width() - BitBtn1->Width() - 4);
    FormPaint();
}

String TRichPreviewForm::PageFileName(int index) const {
    // The index counts from 0, while Label5 shows it counting from 1.
    return FFolder + "PreviewMetafile" + IntToStr(index);
}

void TRichPreviewForm::AddPage() {
    // The count grows first so that ShowPage's clamp admits the new last index: with 2 pages, the
    // third is shown as index 2.
    ++FPageCount;
    ShowPage(FPageCount - 1);
}

// The page on display, stretched over Image1. A page only zoomed is drawn from the copy Image1
// holds; a page whose file is gone leaves the window as it is.
void TRichPreviewForm::FormPaint() {
    String fileName = PageFileName(FPage);
    if (!FileExists(fileName))
        return;
    // Zooming clears FReload, so only page changes read the file again.
    if (FReload)
        Image1->Picture().Metafile().LoadFromFile(fileName);
    ApplyZoom();
    Label5->SetCaption(PageLabel(FPage + 1, FPageCount));
    Image1->Refresh();
}

// Beyond a factor of 1.00001 the page grows past the scroll box, which scrolls over it; Image1,
// aligned to the box's client area, takes the size of the ranges. The page is drawn as it is
// painted, only the part in view, however large it grows.
void TRichPreviewForm::ApplyZoom() {
    // Example: a box 634 wide at zoom 1.5 gets a horizontal range of 951. At zoom 1 both ranges
    // are 0 and the page fills the box.
    bool zoomed = FZoom > 1.00001;
    ScrollBox1->HorzScrollBar().SetRange(zoomed ? Round(ScrollBox1->Width() * FZoom) : 0);
    ScrollBox1->VertScrollBar().SetRange(zoomed ? Round(ScrollBox1->Height() * FZoom) : 0);
}

void TRichPreviewForm::ShowPage(int index) {
    // With no pages the upper bound is max(0, -1) = 0, so the page stays 0.
    FPage = std::clamp(index, 0, std::max(0, FPageCount - 1));
    FReload = true;
    FormPaint();
}

void TRichPreviewForm::EnablePrevious(bool enabled) {
    ArrowButton1->SetEnabled(enabled);
    Label2->SetEnabled(enabled);
    Label9->SetEnabled(enabled);
}

void TRichPreviewForm::EnableNext(bool enabled) {
    ArrowButton2->SetEnabled(enabled);
    Label1->SetEnabled(enabled);
    Label3->SetEnabled(enabled);
}

void TRichPreviewForm::ArrowButton2Click(TObject* /*Sender*/) {
    ShowPage(FPage + 1);
    EnablePrevious(true);
    // The clamp keeps FPage on the last page, so Next turns off there.
    EnableNext(FPage < FPageCount - 1);
}

void TRichPreviewForm::ArrowButton1Click(TObject* /*Sender*/) {
    ShowPage(FPage - 1);
    EnablePrevious(FPage > 0);
    EnableNext(true);
}

void TRichPreviewForm::FormKeyDown(TObject* /*Sender*/, WORD& Key, TShiftState /*Shift*/) {
    switch (Key) {
    // PgUp shows the next page and PgDn the previous one, as the arrow buttons' hints say.
    case VK_PRIOR:
        ArrowButton2Click(this);
        break;
    case VK_NEXT:
        ArrowButton1Click(this);
        break;
    case VK_END:
        ShowPage(FPageCount - 1);
        Label1->SetEnabled(false);
        Label3->SetEnabled(false);
        Label2->SetEnabled(true);
        Label9->SetEnabled(true);
        break;
    case VK_HOME:
        ShowPage(0);
        Label1->SetEnabled(true);
        Label3->SetEnabled(true);
        Label2->SetEnabled(false);
        Label9->SetEnabled(false);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // The arrow keys scroll by one increment of the bar, to the left or up for -1.
        StepScrollBar(ScrollBox1->HorzScrollBar(), Key == VK_LEFT ? -1 : 1);
        break;
    case VK_UP:
    case VK_DOWN:
        StepScrollBar(ScrollBox1->VertScrollBar(), Key == VK_UP ? -1 : 1);
        break;
    default:
        break;
    }
}

void TRichPreviewForm::FormKeyPress(TObject* /*Sender*/, char& Key) {
    switch (Key) {
    case 'L':
    case 'l':
        SpeedButton2Click(this);
        break;
    case 'P':
    case 'p':
        SpeedButton1Click(this);
        break;
    case 'S':
    case 's':
        SpeedButton3Click(this);
        break;
    default:
        break;
    }
}

void TRichPreviewForm::ShowZoom() {
    Label7->SetCaption(ZoomText(FZoom));
    // Only the label and the scroll ranges change; FormPaint reuses the picture Image1 already
    // holds.
    FReload = false;
    FormPaint();
}

void TRichPreviewForm::SpeedButton2Click(TObject* /*Sender*/) {
    FZoom += FStep;
    // Any step above 0 lifts the factor above 1, which turns Smaller on.
    SpeedButton3->SetEnabled(FZoom > 1);
    ShowZoom();
}

void TRichPreviewForm::SpeedButton3Click(TObject* /*Sender*/) {
    // The factor stops at 1: from 1.2 with step 0.5 it goes to 1.0, and Smaller turns off.
    FZoom = std::max(1.0, FZoom - FStep);
    SpeedButton3->SetEnabled(FZoom != 1);
    ShowZoom();
}

void TRichPreviewForm::MaskEdit1Change(TObject* /*Sender*/) {
    // The step is read again on each edit, so a half-typed value applies at once.
    FStep = ReadStep(MaskEdit1->Text());
}

void TRichPreviewForm::ResetZoom() {
    FZoom = 1.0;
    SpeedButton3->SetEnabled(false);
    ShowZoom();
}

void TRichPreviewForm::Label7DblClick(TObject* /*Sender*/) {
    ResetZoom();
}

void TRichPreviewForm::Image1MouseDown(TObject* /*Sender*/, TMouseButton Button,
                                       TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    // Only the right button resets; other buttons do nothing.
    if (Button == mbRight)
        ResetZoom();
}

// The window shows the page being printed. On paper each page of the range is a job of its own;
// to a print file the range is one file. A page whose file is gone is skipped.
void TRichPreviewForm::SpeedButton1Click(TObject* /*Sender*/) {
    // The scope object holds the hourglass for the whole method, the dialog's time included.
    TScreenCursorScope hourglass(crHourGlass);
    PrintDialog1->MinPage = 1;
    PrintDialog1->MaxPage = FPageCount;
    PrintDialog1->FromPage = 1;
    PrintDialog1->ToPage = FPageCount;
    if (!PrintDialog1->Execute())
        return;
    bool range = PrintDialog1->PrintRange == prPageNums;
    int from = range ? PrintDialog1->FromPage : 1;
    int to = range ? PrintDialog1->ToPage : FPageCount;
    TRecordedPagesJob job(FPageWidth, FPageHeight);
    // The range is kept within the recorded pages: from 2 to 9 with 5 pages prints indices 1 to 4.
    // Each page is shown as it is printed.
    for (int index = std::max(from, 1) - 1; index < std::min(to, FPageCount); ++index) {
        ShowPage(index);
        job.Print(PageFileName(index));
    }
    // Runs once after all the pages; a cancelled dialog returns before the job is made.
    job.End();
}

void TRichPreviewForm::BitBtn1Click(TObject* /*Sender*/) {
    Close();
}

void TRichPreviewForm::FormClose(TObject* /*Sender*/, TCloseAction& Action) {
    // caFree frees the form, and its destructor then deletes the page files.
    Action = caFree;
}

void TRichPreviewForm::DeletePages() {
    for (int index = 0; index < FPageCount; ++index)
        DeleteProgramFile(PageFileName(index));
    // The folder is removed only after its page files are deleted.
    RemoveProgramFolder(FFolder);
}
