/*
 * Builds an about dialog whose two hidden panels share the area above the button row. One panel
 * rolls credits loaded from a text file in the program folder. The other shows memory use and the
 * operating system version, read again each time it opens. The System and Credits buttons each
 * toggle their own panel, and opening the credits also hides the system panel. The helpers in the
 * anonymous namespace turn raw byte counts and version fields into the bar positions and captions
 * of the system panel.
 */
#include "editor/AboutForm.h"

#include "editor/HelpPointer.h"
#include "platform/ComCtrls.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/StdCtrls.h"
#include "platform/SystemStatus.h"
#include "widgets/DialogLayout.h"
#include "widgets/QmCtrls.h"
#include "widgets/WebButton.h"
#include "widgets/WebLabel.h"

// Global instance pointer; nothing in this file creates the form or assigns it.
TAboutForm* AboutForm = nullptr;

namespace {

// Serves as both the mail target and the visible caption of the e-mail label.
const char* const SupportAddress = "support@olvane.example";
const char* const WebSite = "https://www.olvane.example/";

// Places a bar in the fixed value column of the system panel; the 0 to 100 range lets a percentage
// be its position unchanged.
TProgressBar* AddBar(TForm* form, TWinControl* parent, const String& name, int top) {
    auto* bar = NewControl<TProgressBar>(form, parent, name, 112, top, 120, 14);
    bar->SetMin(0);
    bar->SetMax(100);
    return bar;
}

// One decimal and a percent sign, so 37.46 becomes "37.5%".
String OneDecimalPercent(double percent) {
    return Format("%.1f%%", percent);
}

// Integer division truncates: 1572863 in MB units gives "1MB", never a fraction.
String WholeUnits(uint64_t amount, uint64_t unit, const char* suffix) {
    return IntToStr(static_cast<int64_t>(amount / unit)) + suffix;
}

// The bar drops the fraction while the label keeps one decimal, so 75.96 sets the bar to 75 and
// the label to "76.0%".
void ShowUsage(TProgressBar* bar, TLabel* label, uint64_t total, uint64_t available) {
    double percent = UsedPercentage(total, available);
    bar->SetPosition(static_cast<int>(percent));
    label->SetCaption(OneDecimalPercent(percent));
}

// Turns the platform id into the first list line; any other id gives "Unknown", without the
// "System:" prefix.
String PlatformLine(unsigned platformId) {
    switch (platformId) {
    case VER_PLATFORM_WIN32s:
        return "System: Windows Win 32s";
    case VER_PLATFORM_WIN32_WINDOWS:
        return "System: Windows 95/98";
    case VER_PLATFORM_WIN32_NT:
        return "System: Windows NT";
    default:
        return "Unknown";
    }
}

} // namespace

// Share of total in use. Available is capped at total, so a larger value gives 0 instead of
// wrapping the unsigned subtraction. For example, total 1000 and available 250 give (1000 - 250) *
// 100 / 1000 = 75.0. A total of 0 returns 0 rather than dividing by zero.
double UsedPercentage(uint64_t total, uint64_t available) {
    if (total == 0)
        return 0.0;
    return static_cast<double>(total - std::min(available, total)) * 100.0 /
           static_cast<double>(total);
}

// The handlers dereference members that BuildControls assigns, so none of them may run before the
// build has finished.
TAboutForm::TAboutForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::AboutHelpClick));
    BuildForm([this] { BuildControls(); });
}

// A panel still playing stops as it is freed; by then the panels its handler would hide may be
// gone.
TAboutForm::~TAboutForm() {
    SecretPanel1->OnStopPlay = nullptr;
}

// Positions are fixed pixel coordinates on a 400 by 296 client area; both panels start hidden and
// share the space between the web row and the button row.
void TAboutForm::BuildControls() {
    SetName("AboutForm");
    SetCaption("About Quiltmarker");
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    SetPosition(poScreenCenter);
    SetClientWidth(400);
    SetClientHeight(296);
    VersionLabel = AddLabel(this, this, "VersionLabel", "", 16, 16, 280);
    Label1 = AddLabel(this, this, "Label1", "E-mail: ", 16, 40, 40);
    WebLabel1 = NewControl<TWebLabel>(this, this, "WebLabel1", 60, 40, 200, 13);
    WebLabel1->SetServiceType(svMAIL);
    WebLabel1->SetURL(SupportAddress);
    WebLabel1->SetCaption(SupportAddress);
    WebLabel1->SetHint("Send e-mail");
    WebLabel1->SetShowHint(true);
    WebLabel1->OnClick = Handler(this, &TAboutForm::WebLabel1Click);
    // Two lines beside the web button: on one line the text would run under it.
    Label2 =
        AddLabel(this, this, "Label2",
                 "Visit the Olvane Software website for upgrades and more software", 16, 58, 330);
    Label2->SetWordWrap(true);
    WebButton = NewControl<TWebButton>(this, this, "WebButton", 352, 58, 25, 25);
    WebButton->SetURL(WebSite);
    WebButton->SetHint("Connect to web site");
    WebButton->SetShowHint(true);
    // OK closes the dialog through its modal result; the other two buttons only toggle panels.
    OKButton = AddModalButton(this, this, "OKButton", mrOk, 312, 262);
    SystemButton = AddButton(this, this, "SystemButton", "&System", 16, 262);
    SystemButton->OnClick = Handler(this, &TAboutForm::SystemButtonClick);
    AckButton = AddButton(this, this, "AckButton", "&Credits", 96, 262);
    // The Credits button shares the handler named for a double-click.
    AckButton->OnClick = Handler(this, &TAboutForm::Image2DblClick);
    BuildCreditsPanel();
    BuildSystemPanel();
}

void TAboutForm::BuildCreditsPanel() {
    AckPanel = NewControl<TPanel>(this, this, "AckPanel", 52, 50, 298, 206);
    AckPanel->SetVisible(false);
    // Fills its frame panel with a 2-pixel margin on every side: 294 = 298 - 4 and 202 = 206 - 4.
    SecretPanel1 = NewControl<TSecretPanel>(this, AckPanel, "SecretPanel1", 2, 2, 294, 202);
    SecretPanel1->Glyph().LoadFromResourceName(HInstance, "MAINICON");
    SecretPanel1->SetInterval(5);
    SecretPanel1->SetTextStyle(bvLowered);
    SecretPanel1->SetBevelOuter(bvNone);
    SecretPanel1->Font().SetColor(clNavy);
    SecretPanel1->Font().SetStyle(TFontStyles{fsBold});
    // The same handler serves both the end of play and a double-click, so either one hides the
    // credits.
    SecretPanel1->OnStopPlay = Handler(this, &TAboutForm::SecretPanel1StopPlay);
    SecretPanel1->OnDblClick = Handler(this, &TAboutForm::SecretPanel1StopPlay);
}

// Builds the four usage rows from a table of pointers to members, so a single loop both creates
// each control and stores it in its field.
void TAboutForm::BuildSystemPanel() {
    SystemPanel = NewControl<TPanel>(this, this, "SystemPanel", 16, 88, 368, 168);
    SystemPanel->SetVisible(false);
    struct Row {
        const char* Caption;
        TLabel* TAboutForm::*Percent;
        TProgressBar* TAboutForm::*Bar;
        TLabel* TAboutForm::*Bytes;
        TLabel* TAboutForm::*Free;
    };
    const Row rows[] = {
        {"Memory Load", &TAboutForm::MemLoadLabel, &TAboutForm::ProgressBar1, nullptr, nullptr},
        {"Physical Memory", &TAboutForm::PhysMemLabel, &TAboutForm::ProgressBar2,
         &TAboutForm::PhysBytesLabel, &TAboutForm::PhysFreeLabel},
        {"Virtual Memory", &TAboutForm::VirtMemLabel, &TAboutForm::ProgressBar3,
         &TAboutForm::VirtBytesLabel, &TAboutForm::VirtFreeLabel},
        {"Page File", &TAboutForm::PFileMemLabel, &TAboutForm::ProgressBar4,
         &TAboutForm::PFileBytesLabel, &TAboutForm::PFileFreeLabel},
    };
    // Component names per row, in the order percent label, bar, total label, free label. The empty
    // names of the first row are never used, because its Bytes pointer is null.
    const char* const valueNames[][4] = {
        {"MemLoadLabel", "ProgressBar1", "", ""},
        {"PhysMemLabel", "ProgressBar2", "PhysBytesLabel", "PhysFreeLabel"},
        {"VirtMemLabel", "ProgressBar3", "VirtBytesLabel", "VirtFreeLabel"},
        {"PFileMemLabel", "ProgressBar4", "PFileBytesLabel", "PFileFreeLabel"},
    };
    // Rows with byte counts take 34 pixels and the first row takes 20. The row tops are 6, 26, 60
    // and 94, which leaves the list box at 128 with height 160 - 128 = 32.
    int top = 6;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const String index = IntToStr(static_cast<int>(i));
        AddLabel(this, SystemPanel, "Caption" + index, row.Caption, 8, top, 100);
        // Assigns through the member pointer, so each new control lands in the field that its row
        // names.
        this->*row.Bar = AddBar(this, SystemPanel, valueNames[i][1], top);
        this->*row.Percent = AddLabel(this, SystemPanel, valueNames[i][0], "", 240, top, 50);
        if (row.Bytes) {
            AddLabel(this, SystemPanel, "TotalCaption" + index, "Total Bytes:", 16, top + 16, 64);
            this->*row.Bytes = AddLabel(this, SystemPanel, valueNames[i][2], "", 80, top + 16, 90);
            AddLabel(this, SystemPanel, "FreeCaption" + index, "Free:", 180, top + 16, 30);
            this->*row.Free = AddLabel(this, SystemPanel, valueNames[i][3], "", 212, top + 16, 90);
        }
        top += row.Bytes ? 34 : 20;
    }
    ListBox1 = NewControl<TListBox>(this, SystemPanel, "ListBox1", 8, top, 352, 160 - top);
}

// Sets the mail subject at click time, from whatever the version label shows then.
void TAboutForm::WebLabel1Click(TObject* /*Sender*/) {
    WebLabel1->SetSubject("Quiltmarker " + VersionLabel->Caption());
}

// Toggles the credits: a second click hides them. Opening reloads the file every time and hides
// the system panel before showing the credits.
void TAboutForm::Image2DblClick(TObject* /*Sender*/) {
    if (AckPanel->Visible()) {
        AckPanel->SetVisible(false);
        return;
    }
    SystemPanel->SetVisible(false);
    SecretPanel1->Lines().LoadFromFile(ProgramFolder() + "acknowledgements.txt");
    AckPanel->SetVisible(true);
    SecretPanel1->SetActive(true);
}

// Only hides the frame panel; the loaded lines stay until the next opening replaces them.
void TAboutForm::SecretPanel1StopPlay(TObject* /*Sender*/) {
    AckPanel->SetVisible(false);
}

// Toggles the panel; the figures are read afresh on each opening, never kept from the last one.
void TAboutForm::SystemButtonClick(TObject* /*Sender*/) {
    if (SystemPanel->Visible()) {
        SystemPanel->SetVisible(false);
        return;
    }
    TMemoryStatus memory;
    GlobalMemoryStatus(memory);
    TOSVersionInfo version;
    GetVersionEx(version);
    FillSystemPanel(memory, version);
    SystemPanel->SetVisible(true);
}

// MemoryLoad already is a percentage and goes to its bar directly, while the other three rows
// compute theirs from total and available. Physical memory is shown in KB, and virtual memory and
// the page file in MB.
void TAboutForm::FillSystemPanel(const TMemoryStatus& memory, const TOSVersionInfo& version) {
    const uint64_t KB = 1024;
    const uint64_t MB = 1048576;
    ProgressBar1->SetPosition(static_cast<int>(memory.MemoryLoad));
    MemLoadLabel->SetCaption(OneDecimalPercent(memory.MemoryLoad));
    ShowUsage(ProgressBar2, PhysMemLabel, memory.TotalPhys, memory.AvailPhys);
    PhysBytesLabel->SetCaption(WholeUnits(memory.TotalPhys, KB, "KB"));
    PhysFreeLabel->SetCaption(WholeUnits(memory.AvailPhys, KB, "KB"));
    ShowUsage(ProgressBar3, VirtMemLabel, memory.TotalVirtual, memory.AvailVirtual);
    VirtBytesLabel->SetCaption(WholeUnits(memory.TotalVirtual, MB, "MB"));
    VirtFreeLabel->SetCaption(WholeUnits(memory.AvailVirtual, MB, "MB"));
    ShowUsage(ProgressBar4, PFileMemLabel, memory.TotalPageFile, memory.AvailPageFile);
    PFileBytesLabel->SetCaption(WholeUnits(memory.TotalPageFile, MB, "MB"));
    PFileFreeLabel->SetCaption(WholeUnits(memory.AvailPageFile, MB, "MB"));
    TStrings& lines = ListBox1->Items();
    // Cleared first so that reopening the panel replaces the four lines rather than appending to
    // them.
    lines.Clear();
    lines.Add(PlatformLine(version.PlatformId));
    lines.Add("Version: " + IntToStr(static_cast<int>(version.MajorVersion)) + "." +
              IntToStr(static_cast<int>(version.MinorVersion)));
    // Only the low 16 bits of the build number are shown.
    lines.Add("Build: " + IntToStr(static_cast<int>(version.BuildNumber & 0xFFFF)));
    // The service-pack text is wrapped in single quotes.
    lines.Add("System Info: '" + version.CSDVersion + "'");
}
