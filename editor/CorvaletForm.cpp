// The main window's life: its construction from its features, and its destruction.

#include "editor/CorvaletForm.h"

#include "platform/FileListBox.h"
#include "platform/FileUtils.h"

#include <algorithm>

THTMLEMainForm* HTMLEMainForm = nullptr;

namespace {

THTMLEMainForm::TFeatureMaker& FeatureMaker() {
    static THTMLEMainForm::TFeatureMaker maker;
    return maker;
}

std::shared_ptr<TSettingsStore>& SettingsStore() {
    static std::shared_ptr<TSettingsStore> store;
    return store;
}

} // namespace

TSettingsKey THTMLEMainForm::StoreSettings() {
    return ProgramSettingsKey(SettingsStore());
}

void THTMLEMainForm::SetSettingsStore(std::shared_ptr<TSettingsStore> store) {
    SettingsStore() = std::move(store);
}

void THTMLEMainForm::SetFeatureMaker(TFeatureMaker maker) {
    FeatureMaker() = std::move(maker);
}

// A window without its features would be a shell with dead commands: that is the program's
// fault, never the user's, and it is said at once.
void THTMLEMainForm::MakeFeatures() {
    if (!FeatureMaker())
        throw EInvalidOperation("The main window's features were not set up");
    FeatureMaker()(*this);
}

void THTMLEMainForm::LeaveViewsOverPages() {
    Events.LeavingViewsOverPages.Notify();
}

bool THTMLEMainForm::ShowsViewOverPages() const {
    return Events.ShowingViewOverPages.Ask(false);
}

bool THTMLEMainForm::RunOnShownView(TShownViewCommand command) {
    return Events.CommandOnShownView.Ask(false, command);
}

void THTMLEMainForm::AddViewSensitiveCommands(TViewOverPages view, TGivingWay way,
                                              std::initializer_list<TMenuItem*> items,
                                              std::initializer_list<TControl*> controls) {
    for (TMenuItem* item : items)
        FViewSensitiveCommands.push_back({view, way, item, nullptr, item});
    TMenuItem* firstItem = items.size() ? *items.begin() : nullptr;
    for (TControl* control : controls)
        FViewSensitiveCommands.push_back({view, way, nullptr, control, firstItem});
}

bool THTMLEMainForm::ViewOverPages(TViewOverPages view) const {
    return FViewsOverPages[static_cast<size_t>(view)];
}

void THTMLEMainForm::SetViewOverPages(TViewOverPages view, bool shown) {
    FViewsOverPages[static_cast<size_t>(view)] = shown;
    auto ofView = [view](const TViewSensitiveCommand& command) { return command.View == view; };
    if (shown) {
        for (TViewSensitiveCommand& command : FViewSensitiveCommands) {
            if (!ofView(command))
                continue;
            if (command.Way == TGivingWay::Held)
                command.HeldEnabled = command.Enabled();
            if (command.Way != TGivingWay::OffInMenus)
                command.SetEnabled(false);
        }
        return;
    }
    if (std::ranges::any_of(FViewSensitiveCommands, [&](const TViewSensitiveCommand& command) {
            return ofView(command) && command.Way == TGivingWay::OffUntilRefresh;
        }))
        UpdateDocumentCommands();
    for (const TViewSensitiveCommand& command : FViewSensitiveCommands) {
        if (!ofView(command))
            continue;
        if (command.Way == TGivingWay::Off)
            command.SetEnabled(true);
        else if (command.Way == TGivingWay::Held)
            command.SetEnabled(command.HeldEnabled);
    }
}

void THTMLEMainForm::KeepOffUnderViews(std::initializer_list<TGivingWay> ways) {
    for (const TViewSensitiveCommand& command : FViewSensitiveCommands)
        if (ViewOverPages(command.View) &&
            std::find(ways.begin(), ways.end(), command.Way) != ways.end())
            command.SetEnabled(false);
}

void THTMLEMainForm::KeepOffInMenu(const TMenuItem& menu) {
    auto inMenu = [&menu](const TMenuItem* item) {
        for (; item; item = item->Parent())
            if (item == &menu)
                return true;
        return false;
    };
    for (const TViewSensitiveCommand& command : FViewSensitiveCommands)
        if (ViewOverPages(command.View) && command.Way == TGivingWay::OffInMenus &&
            inMenu(command.MenuItem))
            command.SetEnabled(false);
}

THTMLEMainForm::THTMLEMainForm(TComponent* AOwner) : TForm(AOwner), FSettings(StoreSettings()) {
    SetName("HTMLEMainForm");
    SetCaption("Quiltmarker");
    SetBounds(0, 0, 800, 600);
    MakeFeatures();
    BuildForm([this] {
        BuildMenuBar();
        BuildTopPanel();
        BuildLeftPanel();
        BuildStatusBar();
        // The logo panel lies under the pages, which cover it while a page is open.
        BuildImagePanel();
        BuildDocumentPages();
        BuildHiddenHelpers();
        BuildHelpCommands();
        for (const auto& feature : FFeatures)
            feature->Build();
        FMenuPlaces.Arrange();
        FToolbarPlaces.Arrange();
        BindEvents();
        // No page is open yet: the commands that need one start disabled.
        UpdateDocumentCommands();
    });
}

void THTMLEMainForm::BindEvents() {
    BindMainSettings();
    BindMainWindowLayout();
    BindFirstShowing();
    BindMainClose();
    BindDocumentPages();
    BindMainMenus();
    BindHelpCommands();
    for (const auto& feature : FFeatures)
        feature->Bind();
    BindMenuBar();
}

// Each menu of the bar, and the pages' pop-up menu, as it drops down, runs its own step and then
// lets every feature bring its items in it up to date; what gives way to a view over the pages
// has the last word, whatever order the features were made in.
void THTMLEMainForm::BindMenuBar() {
    TMenuItem* bar = MainMenu1->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        TMenuItem* menu = bar->Items(i);
        CallAfter(menu->OnClick, [this, menu](TObject*) {
            for (const auto& feature : FFeatures)
                feature->MenuOpening(*menu);
            KeepOffInMenu(*menu);
        });
    }
    CallAfter(MainPopupMenu->OnPopup, [this](TObject*) {
        for (const auto& feature : FFeatures)
            feature->MenuOpening(*MainPopupMenu->Items());
        KeepOffInMenu(*MainPopupMenu->Items());
    });
}

TFileListBox* THTMLEMainForm::WorkingFileList() const {
    return Events.WorkingFileList.Ask(nullptr);
}

String THTMLEMainForm::WorkingFolder() const {
    TFileListBox* list = WorkingFileList();
    return list ? list->Directory() : GetCurrentDir();
}

THTMLEMainForm::~THTMLEMainForm() {
    // Taking the menu away while the components go resizes the window, whose layout needs them.
    OnResize = nullptr;
}
