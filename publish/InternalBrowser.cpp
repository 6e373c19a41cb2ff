// The browser inside the main window: its panel, its navigation bar in place of the tag buttons,
// its address history, the simulated screen sizes, the table views, the browser menu's settings,
// and the system browser's settings that the program overrides while it runs.

#include "publish/InternalBrowser.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/MenuGroups.h"
#include "editor/ToolbarGroups.h"
#include "platform/Events.h"
#include "platform/SHDocVw.h"
#include "services/ProgramSettings.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"

#include <algorithm>

namespace {

// Read and written below Settings(), as the key named here, not as an absolute path of its own.
const String InternetSettingsKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
// Each pair is a width, as text, and the label caption for it. The width 0 of Normal has no entry.
const String ScreenSizeTexts[][2] = {{"800", "Screen size: 800 x 600"},
                                     {"1024", "Screen size: 1024 x 768"},
                                     {"640", "Screen size: 640 x 480"},
                                     {"540", "Screen size: 540 x 245 (WebTV)"}};
// The character the combo receives for the Enter key.
const char CarriageReturn = 13;

bool GlobalUserOffline(const TSettingsKey& settings) {
    // Reads as not offline when the value is absent.
    return settings.Key(InternetSettingsKey).ReadOr("GlobalUserOffline", false);
}

// The width is compared as text: 540 matches "540" and gives the WebTV caption, while 0 or any
// other width finds nothing.
String ScreenSizeText(int width) {
    for (const auto& [number, text] : ScreenSizeTexts)
        if (number == IntToStr(width))
            return text;
    return "";
}

} // namespace

// The lock's timer runs only while a preview holds the lock.
void TInternalBrowser::Build() {
    // Order matters: AddPageCommands needs the menu item just made, and the navigation bar's
    // controls are placed on IntBrowserPanel, which BuildBrowserPanel makes.
    BuildMenuItems();
    IntBrowserButton = Form.AddToolbarButton(Form.StdToolbar, ToolbarGroup::Internal,
                                             "IntBrowserButton", "Internal Browser");
    Form.AddPageCommands({InternalBrowser1}, {IntBrowserButton});
    BuildBrowserPanel();
    BuildNavigationBar();
    // Used one-shot: its tick clears BrowserLocked and disables the timer again, two seconds after
    // it is enabled.
    BrowserLockTimer = NewComponent<TTimer>(&Form, "BrowserLockTimer");
    BrowserLockTimer->SetEnabled(false);
    BrowserLockTimer->SetInterval(2000);
}

// Show Browser Full Size is hidden until the settings are read.
void TInternalBrowser::BuildMenuItems() {
    TMenuItem* view = Form.View1;
    InternalBrowser1 =
        Form.AddMenuItem(view, MenuGroup::Internal, "InternalBrowser1", "Internal &Browser");
    BrowserSize1 = Form.AddMenuItem(view, MenuGroup::Browsing, "BrowserSize1", "&Set Browser Size");
    Browser1024 = AddItem(&Form, BrowserSize1, "Browser1024", "&1024x768");
    Browser800 = AddItem(&Form, BrowserSize1, "Browser800", "&800x600");
    Browser640 = AddItem(&Form, BrowserSize1, "Browser640", "&640x480");
    WebTV1 = AddItem(&Form, BrowserSize1, "WebTV1", "&WebTV");
    Normal1 = AddItem(&Form, BrowserSize1, "Normal1", "&Normal");
    // Normal, width 0, starts as the checked size; ChooseBrowserScreenWidth keeps exactly one size
    // item checked after that.
    Normal1->SetChecked(true);
    ShowTables1 = Form.AddMenuItem(view, MenuGroup::Browsing, "ShowTables1", "View &Tables");
    Borders1 = AddItem(&Form, ShowTables1, "Borders1", "&Borders");
    Background1 = AddItem(&Form, ShowTables1, "Background1", "B&ackground");
    Normal3 = AddItem(&Form, ShowTables1, "Normal3", "&Normal");
    WorkOffline1 = Form.AddMenuItem(view, MenuGroup::Offline, "WorkOffline1", "Work &Offline");
    DisplayImages = Form.AddMenuItem(view, MenuGroup::Offline, "DisplayImages", "&Display Images");
    ShowBrowserFullSize1 = Form.AddMenuItem(Form.Preferences1, MenuGroup::Browser,
                                            "ShowBrowserFullSize1", "Show &Browser Full Size");
    ShowBrowserFullSize1->SetVisible(false);
}

// The browser's panel takes the pages' place, its navigation bar the tag buttons'.
void TInternalBrowser::BuildBrowserPanel() {
    BrowserPanel = NewControl<TPanel>(&Form, &Form, "BrowserPanel");
    // BrowserPanel fills the form and IntBrowserPanel fills TopPanel. Both stay hidden until
    // ShowInternalBrowser.
    IntBrowserPanel = NewControl<TPanel>(&Form, Form.TopPanel, "IntBrowserPanel");
    for (TPanel* panel : {BrowserPanel, IntBrowserPanel}) {
        panel->SetAlign(alClient);
        panel->SetCaption("");
        panel->SetVisible(false);
    }
    // Black with white text, it carries the simulated screen's caption that SizeBrowserToScreen
    // sets.
    BrowserPanelLabel = NewControl<TLabel>(&Form, BrowserPanel, "BrowserPanelLabel");
    BrowserPanelLabel->SetBounds(4, 4, 300, 16);
    BrowserPanelLabel->SetCaption("");
    BrowserPanelLabel->SetColor(clBlack);
    BrowserPanelLabel->Font().SetColor(clWhite);
    IntBrowser = NewControl<TWebBrowser>(&Form, BrowserPanel, "IntBrowser");
    // The browser's own visibility is the test ShowInternalBrowser and SizeBrowserToScreen use for
    // whether the preview is up.
    IntBrowser->SetVisible(false);
}

void TInternalBrowser::BuildNavigationBar() {
    const int ButtonWidth = 60;
    const int ButtonHeight = 25;
    // Pointers to members let one loop make the four buttons and store each in its own field.
    struct NavigationButton {
        TQmToolbarButton* TInternalBrowser::*Member;
        const char* Name;
        const char* Caption;
    };
    static const NavigationButton Buttons[] = {
        {&TInternalBrowser::IntBrowserStopButton, "IntBrowserStopButton", "Stop"},
        {&TInternalBrowser::IntBrowserBackButton, "IntBrowserBackButton", "Back"},
        {&TInternalBrowser::IntBrowserFwdButton, "IntBrowserFwdButton", "Forward"},
        {&TInternalBrowser::IntBrowserRefreshButton, "IntBrowserRefreshButton", "Refresh"},
    };
    // Each button is 60 wide, so they start at 4, 64, 124 and 184, and left ends at 244, which
    // puts the address combo at 252.
    int left = 4;
    for (const NavigationButton& place : Buttons) {
        auto* button = NewControl<TQmToolbarButton>(&Form, IntBrowserPanel, place.Name);
        button->SetBounds(left, 4, ButtonWidth, ButtonHeight);
        button->SetCaption(place.Caption);
        button->SetHint(place.Caption);
        button->SetShowHint(true);
        this->*place.Member = button;
        left += ButtonWidth;
    }
    // Stop is enabled only while a download runs, from DownloadBegin to DownloadComplete.
    IntBrowserStopButton->SetEnabled(false);
    IntBrowserCombo = NewControl<TComboBox>(&Form, IntBrowserPanel, "IntBrowserCombo");
    IntBrowserCombo->SetBounds(left + 8, 6, 400, 21);
    TitleLabel = NewControl<TLabel>(&Form, IntBrowserPanel, "TitleLabel");
    TitleLabel->SetBounds(4, 36, 600, 16);
    TitleLabel->SetCaption("");

    IntBrowserOpen = NewControl<TQmToolbarButton>(&Form, IntBrowserPanel, "IntBrowserOpen");
    IntBrowserClose = NewControl<TQmToolbarButton>(&Form, IntBrowserPanel, "IntBrowserClose");
    // These two stay hidden and only carry glyphs; ShowInternalBrowser copies the Close glyph onto
    // IntBrowserButton.
    for (TQmToolbarButton* holder : {IntBrowserOpen, IntBrowserClose}) {
        holder->SetVisible(false);
        Form.LoadButtonGlyph(holder);
    }
}

// A press on the browser's button keeps its shift state for the preview, as the tag buttons keep
// theirs for the insertion.
void TInternalBrowser::Bind() {
    // Showing makes the browser's button and menu item visible; FirstShowing removes any preview
    // file left over.
    Form.Events.Showing.Subscribe([this] { WindowShowing(); });
    Form.Events.FirstShowing.Subscribe([this] { RemoveLeftoverPreviewFile(); });
    BindCommand(Form, IntBrowserButton->OnClick, HelpContexts::IntBrowserButtonClick,
                Handler(this, &TInternalBrowser::IntBrowserButtonClick));
    // The mouse-down goes to the tag buttons' handler, which records the shift state before the
    // click arrives.
    IntBrowserButton->OnMouseDown =
        Handler(Form.TagButtons, &TTagButtons::IntBrowserButtonMouseDown);
    InternalBrowser1->OnClick = Handler(this, &TInternalBrowser::IntBrowserButtonClick);
    BindCommand(Form, IntBrowserBackButton->OnClick, HelpContexts::IntBrowserBackButtonClick,
                Handler(this, &TInternalBrowser::IntBrowserBackButtonClick));
    BindCommand(Form, IntBrowserFwdButton->OnClick, HelpContexts::IntBrowserFwdButtonClick,
                Handler(this, &TInternalBrowser::IntBrowserFwdButtonClick));
    BindCommand(Form, IntBrowserStopButton->OnClick, HelpContexts::IntBrowserStopButtonClick,
                Handler(this, &TInternalBrowser::IntBrowserStopButtonClick));
    BindCommand(Form, IntBrowserRefreshButton->OnClick, HelpContexts::IntBrowserRefreshButtonClick,
                Handler(this, &TInternalBrowser::IntBrowserRefreshButtonClick));
    IntBrowserCombo->OnClick = Handler(this, &TInternalBrowser::IntBrowserComboClick);
    IntBrowserCombo->OnKeyPress = Handler(this, &TInternalBrowser::IntBrowserComboKeyPress);
    IntBrowser->OnNavigateComplete2 = Handler(this, &TInternalBrowser::IntBrowserNavigateComplete);
    IntBrowser->OnStatusTextChange = Handler(this, &TInternalBrowser::IntBrowserStatusTextChange);
    IntBrowser->OnTitleChange = Handler(this, &TInternalBrowser::IntBrowserTitleChange);
    IntBrowser->OnDownloadBegin = Handler(this, &TInternalBrowser::IntBrowserDownloadBegin);
    IntBrowser->OnDownloadComplete = Handler(this, &TInternalBrowser::IntBrowserDownloadComplete);
    BrowserPanel->OnResize = Handler(this, &TInternalBrowser::BrowserPanelResize);
    BrowserLockTimer->OnTimer = Handler(this, &TInternalBrowser::BrowserLockTimerTimer);
    BindCommand(Form, Browser1024->OnClick, HelpContexts::Browser1024Click,
                Handler(this, &TInternalBrowser::Browser1024Click));
    BindCommand(Form, Browser800->OnClick, HelpContexts::Browser800Click,
                Handler(this, &TInternalBrowser::Browser800Click));
    BindCommand(Form, Browser640->OnClick, HelpContexts::Browser640Click,
                Handler(this, &TInternalBrowser::Browser640Click));
    BindCommand(Form, WebTV1->OnClick, HelpContexts::WebTV1Click,
                Handler(this, &TInternalBrowser::WebTV1Click));
    BindCommand(Form, Normal1->OnClick, HelpContexts::Normal1Click,
                Handler(this, &TInternalBrowser::Normal1Click));
    BindCommand(Form, Borders1->OnClick, HelpContexts::Borders1Click,
                Handler(this, &TInternalBrowser::Borders1Click));
    BindCommand(Form, Background1->OnClick, HelpContexts::Background1Click,
                Handler(this, &TInternalBrowser::Background1Click));
    BindCommand(Form, Normal3->OnClick, HelpContexts::Normal3Click,
                Handler(this, &TInternalBrowser::Normal3Click));
    // Bound directly: it only refreshes the three checks from the flags before the submenu shows.
    ShowTables1->OnClick = Handler(this, &TInternalBrowser::ShowTables1Click);
    BindCommand(Form, ShowBrowserFullSize1->OnClick, HelpContexts::ShowBrowserFullSize1Click,
                Handler(this, &TInternalBrowser::ShowBrowserFullSize1Click));
    BindCommand(Form, WorkOffline1->OnClick, HelpContexts::WorkOffline1Click,
                Handler(this, &TInternalBrowser::WorkOffline1Click));
}

// ---- The settings and the commands' state ----

void TInternalBrowser::ReadSettings() {
    // Show Browser Full Size becomes visible here, once its stored value has been read into
    // BrowserFullSize.
    LimitBrowserSizes();
    ReadFullSizeSetting();
    OverrideBrowserSettings();
}

void TInternalBrowser::LimitBrowserSizes() {
    // A size wider than the screen is not offered: on a screen 900 wide, 1024x768 is disabled and
    // 800x600 stays.
    if (Screen->Width() < 1024)
        Browser1024->SetEnabled(false);
    if (Screen->Width() < 800)
        Browser800->SetEnabled(false);
}

void TInternalBrowser::ReadFullSizeSetting() {
    ShowBrowserFullSize1->SetVisible(true);
    // Full size is on when nothing is stored.
    BrowserFullSize = Settings().ReadOr("BrowserFullSize", true);
    ShowBrowserFullSize1->SetChecked(BrowserFullSize);
}

// While the program runs, the system browser shows images and works offline; what the user had
// is kept to be put back at the close.
void TInternalBrowser::OverrideBrowserSettings() {
    // These defaults stand when a value is absent. Read fills the saved value and tells whether it
    // was there, and only a value that was there is overridden.
    SavedInlineImages = "yes";
    SavedGlobalUserOffline = false;
    const TSettingsKey browser = Settings().Key(BrowserMainKey);
    browser.Create();
    if (browser.Read("Display Inline Images", SavedInlineImages))
        browser.WriteString("Display Inline Images", "yes");
    if (browser.Read("GlobalUserOffline", SavedGlobalUserOffline))
        browser.WriteBool("GlobalUserOffline", true);
    // Checked here whatever was read; Browser1Click sets it from the stored value each time the
    // View menu opens.
    WorkOffline1->SetChecked(true);
}

// A setting that is not there was never overridden and stays away.
void TInternalBrowser::WriteSettings() {
    const TSettingsKey browser = Settings().Key(BrowserMainKey);
    browser.Create();
    // ValueExists tells an overridden value from one that never existed, since
    // OverrideBrowserSettings wrote only values it found.
    if (browser.ValueExists("Display Inline Images"))
        browser.WriteString("Display Inline Images", SavedInlineImages);
    if (browser.ValueExists("GlobalUserOffline"))
        browser.WriteBool("GlobalUserOffline", SavedGlobalUserOffline);
}

// The View menu is the browser's menu too.
void TInternalBrowser::MenuOpening(TMenuItem& menu) {
    // Only the View menu refreshes the offline and image checks; other menus pass through.
    if (&menu == Form.View1)
        Browser1Click(&menu);
}

bool TInternalBrowser::CanClose() {
    // An open preview is closed first, and closing is never refused.
    if (Showing())
        ClosePreview();
    return true;
}

bool TInternalBrowser::Showing() const {
    // The preview counts as showing while its navigation bar is visible.
    return IntBrowserPanel->Visible();
}

void TInternalBrowser::WindowShowing() {
    IntBrowserButton->SetVisible(true);
    InternalBrowser1->SetVisible(true);
}

// ---- The navigation bar and the browser's events ----

void TInternalBrowser::IntBrowserBackButtonClick(TObject* /*Sender*/) {
    MoveThroughBrowserHistory(&TWebBrowser::GoBack);
}

void TInternalBrowser::IntBrowserFwdButtonClick(TObject* /*Sender*/) {
    MoveThroughBrowserHistory(&TWebBrowser::GoForward);
}

// The browser raises when there is no page to go to; the user hears that instead.
void TInternalBrowser::MoveThroughBrowserHistory(void (TWebBrowser::*move)()) {
    // The move is passed as a pointer to member, so Back and Forward share this single handler of
    // the browser's exception.
    try {
        (IntBrowser->*move)();
    } catch (const EOleException&) {
        // 0xFFFFFFFF asks MessageBeep for the simple beep.
        MessageBeep(0xFFFFFFFF);
    }
}

void TInternalBrowser::IntBrowserStopButtonClick(TObject* /*Sender*/) {
    IntBrowser->Stop();
}

void TInternalBrowser::IntBrowserRefreshButtonClick(TObject* /*Sender*/) {
    IntBrowser->Refresh();
}

void TInternalBrowser::IntBrowserComboClick(TObject* /*Sender*/) {
    const String address = IntBrowserCombo->Text();
    // Unlike Enter, a click navigates even when the text is empty.
    IntBrowser->Navigate(address);
    AddURLToHistory(address);
}

void TInternalBrowser::IntBrowserComboKeyPress(TObject* /*Sender*/, char& Key) {
    // Only Enter with some text typed navigates; any other key is left to the combo.
    if (Key != CarriageReturn || IntBrowserCombo->Text().empty())
        return;
    const String address = IntBrowserCombo->Text();
    IntBrowser->Navigate(address);
    AddURLToHistory(address);
}

void TInternalBrowser::IntBrowserNavigateComplete(TObject* /*Sender*/, const String& URL) {
    // A typed address is therefore added twice, once when typed and once when loaded; the second
    // call only moves it back to the top.
    AddURLToHistory(URL);
}

void TInternalBrowser::IntBrowserStatusTextChange(TObject* /*Sender*/, const String& Text) {
    // The status bar's folder panel shows the browser's status text while the preview is used.
    Form.StatusBar1->Panels().Items(Form.FolderPanel)->SetText(Text);
}

void TInternalBrowser::IntBrowserTitleChange(TObject* /*Sender*/, const String& Text) {
    TitleLabel->SetCaption(Text);
}

void TInternalBrowser::IntBrowserDownloadBegin(TObject* /*Sender*/) {
    IntBrowserStopButton->SetEnabled(true);
}

void TInternalBrowser::IntBrowserDownloadComplete(TObject* /*Sender*/) {
    // The browser's button is enabled again when a download is done.
    IntBrowserButton->SetEnabled(true);
    IntBrowserStopButton->SetEnabled(false);
}

void TInternalBrowser::AddURLToHistory(const String& URL) {
    TStrings& items = IntBrowserCombo->Items();
    const String wanted = UpperCase(URL);
    // Walking from the end keeps the indexes still to be checked from shifting as entries are
    // deleted.
    for (int i = items.Count() - 1; i >= 0; --i)
        if (UpperCase(items[i]) == wanted)
            items.Delete(i);
    items.Insert(0, URL);
    IntBrowserCombo->SetText(URL);
    // Selecting entry 0 keeps the combo's selection on the address just shown.
    IntBrowserCombo->SetItemIndex(0);
}

// ---- Showing the browser and its size ----

// While the browser shows the page as it was when the preview opened, the page is not saved,
// closed or changed behind it: the preview stays what the user sees of the page.
void TInternalBrowser::ShowInternalBrowser() {
    // A second call while the browser is up does nothing, so the glyph, hint and check are set
    // once per showing.
    if (IntBrowser->Visible())
        return;
    // The pages are covered by the preview and the tag bar is hidden, so the navigation bar can
    // stand in its place.
    Form.SetViewOverPages(TViewOverPages::Preview, true);
    Form.TagButtons->ShowBar(false);
    IntBrowserPanel->SetVisible(true);
    BrowserPanel->SetVisible(true);
    IntBrowser->SetVisible(true);
    SizeBrowserToScreen();
    IntBrowserButton->SetEnabled(true);
    IntBrowserButton->SetGlyph(&IntBrowserClose->Glyph());
    IntBrowserButton->SetHint("Close Internal Browser");
    InternalBrowser1->SetChecked(true);
}

void TInternalBrowser::ShowPaneFilePage(const String& pageFile, const String& image,
                                        bool asBackground) {
    if (asBackground) {
        if (!IntBrowser->Visible()) {
            // The left panel is hidden only when the preview first opens, and only with Show
            // Browser Full Size on.
            if (BrowserFullSize)
                Form.LeftPanel->SetVisible(false);
            ShowInternalBrowser();
        }
        // For a background the history shows the page; for an image it shows the image's name,
        // though the page is what is loaded.
        AddURLToHistory(pageFile);
    } else {
        // Once set, SizeBrowserToScreen gives the image preview the whole panel, whatever screen
        // size is chosen.
        ImagePreviewShown = true;
        ShowInternalBrowser();
        // ShowInternalBrowser sizes only when it first shows the browser; this call also resizes a
        // browser that was already up.
        SizeBrowserToScreen();
        AddURLToHistory(image);
    }
    IntBrowser->Navigate(pageFile);
}

void TInternalBrowser::SizeBrowserToScreen() {
    if (!IntBrowser->Visible())
        return;
    const int panelWidth = BrowserPanel->Width();
    const int panelHeight = BrowserPanel->Height();
    const int screenWidth = Screen->Width();
    // A width is simulated only when one is chosen and is no wider than the real screen: 1024 on a
    // screen 800 wide is not.
    const bool simulated = BrowserScreenWidth != 0 && BrowserScreenWidth <= screenWidth;
    // With no smaller screen simulated the page takes the whole panel: cut to a screen's
    // proportions it would stand between black bands above and below.
    if (ImagePreviewShown || !simulated) {
        IntBrowser->SetBounds(0, 0, panelWidth, panelHeight);
        return;
    }
    // For 800 the label reads "Screen size: 800 x 600".
    BrowserPanelLabel->SetCaption(ScreenSizeText(BrowserScreenWidth));
    // A panel narrower than the simulated screen's margins leaves the browser no room at all.
    const int width = std::max(0, panelWidth - (screenWidth - BrowserScreenWidth));
    // The height is 6/10 of the width, capped by the panel. With a screen 1280 wide, a simulated
    // 800 and a panel of 1000 x 700, the width is 1000 - 480 = 520 and the height 312, placed at
    // 240, 194.
    const int height = std::max(0, std::min(panelHeight, width * 6 / 10));
    IntBrowser->SetBounds((panelWidth - width) / 2, (panelHeight - height) / 2, width, height);
}

void TInternalBrowser::BrowserPanelResize(TObject* /*Sender*/) {
    SizeBrowserToScreen();
}

void TInternalBrowser::BrowserLockTimerTimer(TObject* /*Sender*/) {
    // Disabling first makes each enabling give a single tick.
    BrowserLockTimer->SetEnabled(false);
    BrowserLocked = false;
}

void TInternalBrowser::ChooseBrowserScreenWidth(TMenuItem* item, int width) {
    // A width of 0 means no simulation, so the browser fills the panel.
    BrowserScreenWidth = width;
    for (TMenuItem* size : {Browser1024, Browser800, Browser640, WebTV1, Normal1})
        size->SetChecked(size == item);
    SizeBrowserToScreen();
}

void TInternalBrowser::Browser1024Click(TObject* /*Sender*/) {
    ChooseBrowserScreenWidth(Browser1024, 1024);
}

void TInternalBrowser::Browser800Click(TObject* /*Sender*/) {
    ChooseBrowserScreenWidth(Browser800, 800);
}

void TInternalBrowser::Browser640Click(TObject* /*Sender*/) {
    ChooseBrowserScreenWidth(Browser640, 640);
}

void TInternalBrowser::WebTV1Click(TObject* /*Sender*/) {
    // WebTV is simulated as 540 wide, the width whose caption ScreenSizeTexts gives.
    ChooseBrowserScreenWidth(WebTV1, 540);
}

void TInternalBrowser::Normal1Click(TObject* /*Sender*/) {
    ChooseBrowserScreenWidth(Normal1, 0);
}

// ---- Table views and the browser menu ----

void TInternalBrowser::Borders1Click(TObject* /*Sender*/) {
    // Only the flag changes; ShowTables1Click brings the check up to date when the submenu opens
    // next.
    ShowTableBorders = !ShowTableBorders;
}

void TInternalBrowser::Background1Click(TObject* /*Sender*/) {
    ShowTableBackgrounds = !ShowTableBackgrounds;
}

void TInternalBrowser::Normal3Click(TObject* /*Sender*/) {
    // Normal turns both views off, and its check shows only when neither is on.
    ShowTableBorders = false;
    ShowTableBackgrounds = false;
}

void TInternalBrowser::ShowTables1Click(TObject* /*Sender*/) {
    Borders1->SetChecked(ShowTableBorders);
    Background1->SetChecked(ShowTableBackgrounds);
    Normal3->SetChecked(!ShowTableBorders && !ShowTableBackgrounds);
}

void TInternalBrowser::ShowBrowserFullSize1Click(TObject* /*Sender*/) {
    BrowserFullSize = !BrowserFullSize;
    // The choice is stored at once, not at the close.
    Settings().WriteBool("BrowserFullSize", BrowserFullSize);
    ShowBrowserFullSize1->SetChecked(BrowserFullSize);
}

void TInternalBrowser::WorkOffline1Click(TObject* /*Sender*/) {
    // The toggle starts from the stored value, not from the menu's check, so the two cannot drift
    // apart.
    const bool offline = !GlobalUserOffline(Settings());
    Settings().Key(InternetSettingsKey).WriteBool("GlobalUserOffline", offline);
    WorkOffline1->SetChecked(offline);
}

void TInternalBrowser::Browser1Click(TObject* /*Sender*/) {
    WorkOffline1->SetChecked(GlobalUserOffline(Settings()));
    // Only a stored "yes" checks Display Images; an absent value reads as empty and leaves it
    // unchecked.
    DisplayImages->SetChecked(
        Settings().Key(BrowserMainKey).ReadOr("Display Inline Images", String()) == "yes");
}
