// The main window's frame around the pages, built as its form resource would build it, one
// builder per area, and its layout on resizing.

#include "editor/CorvaletForm.h"
#include "editor/HTMLSplash.h"
#include "editor/MenuGroups.h"
#include "editor/ToolbarGroups.h"

#include "platform/Events.h"
#include "services/ProgramSettings.h"
#include "services/VersionNo.h"
#include "widgets/FBrowse.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmGrdCpt.h"
#include "widgets/QmToolbars.h"
#include "widgets/WebConnect.h"

#include <algorithm>

// The menus with their named groups in order, and the items that no feature places itself; the
// features put theirs into the groups.
void THTMLEMainForm::BuildMenuBar() {
    // Both menus are owned by the form, which frees them with itself.
    MainMenu1 = NewComponent<TMainMenu>(this, "MainMenu1");
    MainPopupMenu = NewComponent<TPopupMenu>(this, "MainPopupMenu");
    // The top-level items of the menu bar; each menu below is added directly to it with AddItem.
    TMenuItem* bar = MainMenu1->Items();

    File1 = AddItem(this, bar, "File1", "&File");
    // Only recorded here; items made with AddMenuItem are put into these groups by name, and their
    // final order follows this list once the menus are arranged.
    FMenuPlaces.AddGroups(File1,
                          {MenuGroup::New, MenuGroup::Open, MenuGroup::Save, MenuGroup::Templates,
                           MenuGroup::Print, MenuGroup::Check, MenuGroup::Analyse, MenuGroup::Index,
                           MenuGroup::Close, MenuGroup::Exit, MenuGroup::Files});
    // New1 is both an item in File's New group and a menu with groups of its own.
    New1 = AddMenuItem(File1, MenuGroup::New, "New1", "&New");
    FMenuPlaces.AddGroups(New1, {MenuGroup::Blank, MenuGroup::Template, MenuGroup::Framework});
    Open1 = AddMenuItem(File1, MenuGroup::Open, "Open1", "&Open");
    FMenuPlaces.AddGroups(Open1, {MenuGroup::File, MenuGroup::Template});
    Exit1 = AddMenuItem(File1, MenuGroup::Exit, "Exit1", "E&xit");

    Edit1 = AddItem(this, bar, "Edit1", "&Edit");
    FMenuPlaces.AddGroups(Edit1,
                          {MenuGroup::Clipboard, MenuGroup::Selection, MenuGroup::Find,
                           MenuGroup::Case, MenuGroup::Global, MenuGroup::GoTo, MenuGroup::Indent,
                           MenuGroup::Bookmark, MenuGroup::Transform, MenuGroup::Colour,
                           MenuGroup::Formatting, MenuGroup::Repeat, MenuGroup::Attributes});
    ColourTags1 = AddMenuItem(Edit1, MenuGroup::Colour, "ColourTags1", "Colo&ur Tags");
    // Made disabled; nothing in this file enables it.
    ColourTags1->SetEnabled(false);

    Tools1 = AddItem(this, bar, "Tools1", "&Tools");
    FMenuPlaces.AddGroups(Tools1, {MenuGroup::Validate, MenuGroup::Publish});
    Publish1 = AddMenuItem(Tools1, MenuGroup::Publish, "Publish1", "&Publish");
    FMenuPlaces.AddGroups(Publish1, {MenuGroup::Current, MenuGroup::Multiple});

    View1 = AddItem(this, bar, "View1", "&View");
    FMenuPlaces.AddGroups(View1, {MenuGroup::Internal, MenuGroup::Browsers, MenuGroup::Browsing,
                                  MenuGroup::Multimedia, MenuGroup::Offline, MenuGroup::Marks,
                                  MenuGroup::Layout, MenuGroup::Pane, MenuGroup::Listing,
                                  MenuGroup::Report});
    ShowHideMarks1 = AddMenuItem(View1, MenuGroup::Marks, "ShowHideMarks1", "Sho&w/Hide Marks");
    // Hidden at build; ShowHiddenCommands makes it visible during creation.
    ShowHideMarks1->SetVisible(false);

    // Made after View and before Help.
    BuildPreferencesMenu();

    Help1 = AddItem(this, bar, "Help1", "&Help");
    FMenuPlaces.AddGroups(Help1, {MenuGroup::Help, MenuGroup::Reference});

    // Keyboard commands without a visible item.
    Invis1 = AddHiddenItem(this, bar, "Invis1", "Invis");
    FMenuPlaces.AddGroups(Invis1, {MenuGroup::Shortcuts, MenuGroup::Pages});

    // The pop-up menu is a separate container, so its groups are found by this menu plus the name,
    // apart from the same names in the main menu.
    FMenuPlaces.AddGroups(MainPopupMenu->Items(),
                          {MenuGroup::Formatting, MenuGroup::Repeat, MenuGroup::Clipboard,
                           MenuGroup::Selection, MenuGroup::Check, MenuGroup::Transform,
                           MenuGroup::Published, MenuGroup::Report, MenuGroup::Help,
                           MenuGroup::Attributes, MenuGroup::Download});
    FileListBoxMenu = NewComponent<TPopupMenu>(this, "FileListBoxMenu");
    FMenuPlaces.AddGroups(FileListBoxMenu->Items(),
                          {MenuGroup::Files, MenuGroup::Download, MenuGroup::Listing});

    // Attaches the built menu bar to the window.
    SetMenu(MainMenu1);
}

void THTMLEMainForm::BuildPreferencesMenu() {
    Preferences1 = AddItem(this, MainMenu1->Items(), "Preferences1", "&Preferences");
    FMenuPlaces.AddGroups(Preferences1, {MenuGroup::Font, MenuGroup::Viewing, MenuGroup::Browser,
                                         MenuGroup::Colouring, MenuGroup::Colours,
                                         MenuGroup::Editing, MenuGroup::Autosave, MenuGroup::Typing,
                                         MenuGroup::Margins, MenuGroup::Wrapping, MenuGroup::Splash,
                                         MenuGroup::Setup, MenuGroup::Texts, MenuGroup::Masks});
    PermanentSaveonViewing1 = AddMenuItem(Preferences1, MenuGroup::Viewing,
                                          "PermanentSaveonViewing1", "Permanent Save on &Viewing");
    UseTagColouring1 =
        AddMenuItem(Preferences1, MenuGroup::Colouring, "UseTagColouring1", "&Use Tag Colouring");
    StatusBarShows1 =
        AddMenuItem(Preferences1, MenuGroup::Editing, "StatusBarShows1", "Status Ba&r");
    // Made with AddRadioItem under StatusBarShows1 rather than through FMenuPlaces, so it takes no
    // group and keeps the order it was made in. Its check is kept opposite to ShowSize2's by
    // ReadDisplaySettings and SetShowLineNumbers.
    ShowLineNumber2 =
        AddRadioItem(this, StatusBarShows1, "ShowLineNumber2", "Show &Line Number", 1);
    ShowSize2 = AddRadioItem(this, StatusBarShows1, "ShowSize2", "Show &Character Position", 1);
    RequestALTtags1 =
        AddMenuItem(Preferences1, MenuGroup::Editing, "RequestALTtags1", "Re&quest ALT tags");
    ParaPrefs = AddMenuItem(Preferences1, MenuGroup::Typing, "ParaPrefs", "&Use <P>...</P>");
    Office97Style1 =
        AddMenuItem(Preferences1, MenuGroup::Typing, "Office97Style1", "&Office 97 Style Buttons");
    AutoInsertTabs =
        AddMenuItem(Preferences1, MenuGroup::Typing, "AutoInsertTabs", "Auto &Insert Tabs");
    SmartTabsMenu = AddMenuItem(Preferences1, MenuGroup::Typing, "SmartTabsMenu", "S&mart Tabs");
    Prepublishfiles1 =
        AddMenuItem(Preferences1, MenuGroup::Wrapping, "Prepublishfiles1", "&Pre-publish Files");
    WordWrap1 =
        AddMenuItem(Preferences1, MenuGroup::Wrapping, "WordWrap1", "&Word Wrap - current page");
    // Ctrl+W is the shortcut for word wrap on the current page.
    WordWrap1->SetShortCut(ShortCut('W', ssCtrl));
    WordWrapallpages1 = AddMenuItem(Preferences1, MenuGroup::Wrapping, "WordWrapallpages1",
                                    "Wor&d Wrap - all pages");
    // Their checks come from the stored WordWrap value in ApplyEditorSettings.
    On2 = AddRadioItem(this, WordWrapallpages1, "On2", "&On", 3);
    Off2 = AddRadioItem(this, WordWrapallpages1, "Off2", "O&ff", 3);
    MaxPageSize1 =
        AddMenuItem(Preferences1, MenuGroup::Wrapping, "MaxPageSize1", "&Max. Page Size");
    // Hidden at build; ReadDisplaySettings shows it.
    MaxPageSize1->SetVisible(false);
    // The features that are set up once (publisher, browsers) put their commands here.
    Setup1 = AddMenuItem(Preferences1, MenuGroup::Setup, "Setup1", "&Set up");
    // Groups are found by their menu plus their name, so Help and Templates here are apart from
    // the groups of those names in Help and File.
    FMenuPlaces.AddGroups(Setup1, {MenuGroup::Publisher, MenuGroup::Browsers, MenuGroup::Templates,
                                   MenuGroup::Help, MenuGroup::Extension});
}

TMenuItem* THTMLEMainForm::AddMenuItem(TMenuItem* menu, const String& group, const String& name,
                                       const String& caption) {
    // The form owns every item made here; the item joins its group only when the menus are
    // arranged.
    return FMenuPlaces.Add(this, menu, group, name, caption);
}

void THTMLEMainForm::BuildTopPanel() {
    TopPanel = NewControl<TPanel>(this, this, "TopPanel");
    TopPanel->SetAlign(alTop);
    // The top panel has a fixed height of 118 pixels. The toolbar panel takes its left 300 pixels,
    // and the buttons page panel fills the rest.
    TopPanel->SetHeight(118);
    TopPanel->SetBevelOuter(bvNone);
    TopPanel->SetCaption("");

    ToolbarPanel = NewControl<TPanel>(this, TopPanel, "ToolbarPanel");
    ToolbarPanel->SetAlign(alLeft);
    ToolbarPanel->SetWidth(300);
    ButtonsPagePanel = NewControl<TPanel>(this, TopPanel, "ButtonsPagePanel");
    ButtonsPagePanel->SetAlign(alClient);
    for (TPanel* panel : {ToolbarPanel, ButtonsPagePanel}) {
        panel->SetBevelOuter(bvNone);
        panel->SetCaption("");
    }

    DockStd = NewControl<TQmDock>(this, ToolbarPanel, "DockStd");
    DockEdit = NewControl<TQmDock>(this, ToolbarPanel, "DockEdit");
    // The toolbars are made as components and reach their docks through SetDockedTo. The default
    // dock gives each toolbar the dock it belongs to.
    StdToolbar = NewComponent<TQmToolbar>(this, "StdToolbar");
    StdToolbar->SetCaption("Standard Toolbar");
    // Without a close button, the toolbar cannot be closed from its own frame.
    StdToolbar->SetCloseButton(false);
    StdToolbar->SetDefaultDock(DockStd);
    StdToolbar->SetDockedTo(DockStd);
    EditToolbar = NewComponent<TQmToolbar>(this, "EditToolbar");
    EditToolbar->SetCaption("Editing Toolbar");
    EditToolbar->SetCloseButton(false);
    EditToolbar->SetDefaultDock(DockEdit);
    EditToolbar->SetDockedTo(DockEdit);
    FToolbarPlaces.AddGroups(StdToolbar,
                             {ToolbarGroup::File, ToolbarGroup::Print, ToolbarGroup::Close,
                              ToolbarGroup::Internal, ToolbarGroup::Help, ToolbarGroup::Analyse,
                              ToolbarGroup::Publish, ToolbarGroup::Browsers});
    FToolbarPlaces.AddGroups(EditToolbar,
                             {ToolbarGroup::Clipboard, ToolbarGroup::Bookmark, ToolbarGroup::Find,
                              ToolbarGroup::Selection, ToolbarGroup::Indent, ToolbarGroup::Global});
    // Made last in the top panel's build, after both toolbars exist.
    BuildEdgeDocks();
}

// Made before the file pane and the status bar, so that the side docks lie at the window's
// edges and the bottom dock above the status bar.
void THTMLEMainForm::BuildEdgeDocks() {
    QmDock1 = NewComponent<TQmDock>(this, "QmDock1");
    QmDock1->SetPosition(dpBottom);
    QmDock2 = NewComponent<TQmDock>(this, "QmDock2");
    QmDock2->SetPosition(dpRight);
    QmDock3 = NewComponent<TQmDock>(this, "QmDock3");
    QmDock3->SetPosition(dpLeft);
    // Parented only after their positions are set, so each dock attaches to its own edge.
    for (TQmDock* dock : {QmDock1, QmDock2, QmDock3})
        dock->SetParent(this);
}

// A store that cannot be written is reported; the window closes all the same.
void THTMLEMainForm::SaveToolbarPlaces() {
    try {
        // Positions are stored under the Toolbars subkey of ProductKey; LoadToolbarPlaces reads
        // the same path.
        SaveToolbarPositions(this, ProductKey + "\\Toolbars");
    } catch (const std::exception&) {
        Application->HandleException(this);
    }
}

void THTMLEMainForm::LoadToolbarPlaces() {
    // Unlike saving, a failure here is not caught and passes to the caller.
    LoadToolbarPositions(this, ProductKey + "\\Toolbars");
}

TQmToolbarButton* THTMLEMainForm::AddToolbarButton(TQmToolbar* toolbar, const String& group,
                                                   const String& name, const String& hint) {
    const int ButtonSize = 23;
    auto* button = NewControl<TQmToolbarButton>(this, toolbar, name);
    // Every button starts at the origin, 23 pixels wide and 22 high, before arrangement.
    button->SetBounds(0, 0, ButtonSize, ButtonSize - 1);
    button->SetHint(hint);
    button->SetShowHint(true);
    LoadButtonGlyph(button);
    // Only recorded here; the button reaches its final place in the group when the toolbars are
    // arranged.
    FToolbarPlaces.Put(toolbar, group, button);
    return button;
}

namespace {
template <typename T> T* NamedComponent(const TComponent& owner, const String& name) {
    // The cast yields null both when no component has the name and when it has another type, so
    // both cases throw.
    auto* found = dynamic_cast<T*>(owner.FindComponent(name));
    if (!found)
        throw Exception("The main window has no " + name);
    return found;
}
} // namespace

void THTMLEMainForm::ShowLeftPanel(bool shown) {
    LeftPanel->SetVisible(shown);
    // FormResize reads this flag to decide whether the pane's width counts when centring the logo.
    FLeftPanelVisible = shown;
}

// Each of these setters changes the member and its menu check together, so the two never disagree.
void THTMLEMainForm::SetPrePublish(bool on) {
    FPrePublish = on;
    Prepublishfiles1->SetChecked(on);
}

void THTMLEMainForm::SetPermSave(bool on) {
    FPermSave = on;
    PermanentSaveonViewing1->SetChecked(on);
}

void THTMLEMainForm::SetAskForAltData(bool on) {
    FAskForAltData = on;
    RequestALTtags1->SetChecked(on);
}

void THTMLEMainForm::SetDoubleParaTags(bool on) {
    FDoubleParaTags = on;
    ParaPrefs->SetChecked(on);
}

void THTMLEMainForm::SetSmartTabs(bool on) {
    FSmartTabs = on;
    SmartTabsMenu->SetChecked(on);
}

void THTMLEMainForm::SetAutoInsertTab(bool insert) {
    AutoInsertTabs->SetChecked(insert);
    // Stores the text to insert, a tab or nothing, as ReadGeneralSettings does.
    FAutoInsertTab = insert ? String("\t") : String();
}

void THTMLEMainForm::SetShowLineNumbers(bool lineNumbers) {
    FShowLineNumbers = lineNumbers;
    ShowLineNumber2->SetChecked(lineNumbers);
    ShowSize2->SetChecked(!lineNumbers);
    // Refreshes the status bar's position display after the switch.
    UpdateLinePosition();
}

// The toolbars work without pictures, so a missing one leaves the button bare. A program folder
// that cannot be made is reported once the window reads its settings; a damaged picture is
// reported here and the window is built all the same.
void THTMLEMainForm::LoadButtonGlyph(TQmToolbarButton* button) {
    String fileName;
    try {
        // The picture's path is <program folder>glyphs<delimiter><button name>.bmp. If the program
        // folder cannot be found or made, the button simply stays without a picture.
        fileName = ::ProgramFolder() + "glyphs" + PathDelim + button->Name() + ".bmp";
    } catch (const EInOutError&) {
        return;
    }
    // A missing file is silent; only an existing file that fails to load is reported.
    if (FileExists(fileName))
        LoadButtonGlyph(button, fileName);
}

// A damaged picture is reported with its name; the button keeps its caption.
void THTMLEMainForm::LoadButtonGlyph(TQmToolbarButton* button, const String& fileName) {
    try {
        button->Glyph().LoadFromFile(fileName);
    } catch (const std::exception&) {
        // The button is passed as the failing object, so the report names it.
        Application->HandleException(button);
    }
}

void THTMLEMainForm::BuildImagePanel() {
    ImagePanel = NewControl<TPanel>(this, this, "ImagePanel");
    ImagePanel->SetBounds(0, 0, 260, 120);
    ImagePanel->SetBevelOuter(bvLowered);
    ImagePanel->SetCaption("");
    VersionLabel = NewControl<TLabel>(this, ImagePanel, "VersionLabel");
    VersionLabel->SetAlign(alBottom);
    VersionLabel->SetAlignment(taCenter);
    auto* picture = NewControl<TImage>(this, ImagePanel, "LogoImage");
    // The picture is inset one pixel inside the 260-wide panel, giving 258 by 100. It is painted
    // once, at build.
    picture->SetBounds(1, 1, ImagePanel->Width() - 2, 100);
    PaintProductPicture(picture->Canvas(), picture->Width(), picture->Height(), 2);
}

void THTMLEMainForm::BuildHiddenHelpers() {
    VerLabelInvis = NewControl<TLabel>(this, this, "VerLabelInvis");
    VerLabelInvis->SetVisible(false);
    VersionNo = NewComponent<TVersionNo>(this, "VersionNo");
    VersionNo->SetVerMajor(3);
    VersionNo->SetVerMinor("0");
    VersionNo->SetVerSubType(vtLetter);
    VersionNo->SetVerSub("d");
    VersionNo->SetLabelFormat("Version %1.%2%3");
    // The label receives the formatted version text. It is what TakeVersionFromLabel,
    // ShowVersionLabel and PrepareSplash read at creation.
    VersionNo->SetAssociatedLabel(VerLabelInvis);

    TempMemo = NewControl<TRichEdit>(this, this, "TempMemo");
    PrinterForm = NewControl<TRichEdit>(this, this, "PrinterForm");
    // Both stay hidden plain-text editors. PrinterForm gets the pages' indents and tabs, and
    // TempMemo gets the default plain font.
    for (TRichEdit* editor : {TempMemo, PrinterForm}) {
        editor->SetPlainText(true);
        editor->SetVisible(false);
    }

    FolderBrowse1 = NewComponent<TFolderBrowse>(this, "FolderBrowse1");
    WebConnect1 = NewComponent<TWebConnect>(this, "WebConnect1");
    GradientCaption1 = NewComponent<TQmGradientCaption>(this, "GradientCaption1");
    GradientCaption1->SetFormCaption("Quiltmarker");
}

void THTMLEMainForm::BuildLeftPanel() {
    LeftPanel = NewControl<TPanel>(this, this, "LeftPanel");
    LeftPanel->SetAlign(alLeft);
    // Its 180-pixel width is what FormResize subtracts when the pane is visible.
    LeftPanel->SetWidth(180);
    LeftPanel->SetBevelOuter(bvNone);
    LeftPanel->SetCaption("");
}

void THTMLEMainForm::BindMainWindowLayout() {
    OnResize = Handler(this, &THTMLEMainForm::FormResize);
}

namespace {

// The logo panel's place: centred in the area beside the file pane and below
// the top panel, never closer than 6 pixels to either.
int CentredStart(int areaStart, int areaSize, int panelSize) {
    // Centres the panel in the area, then clamps it. For example, area start 180, size 620 and
    // panel 260 give 180 + 310 - 130 = 360, which is kept. With size 200, the result is 150, which
    // is raised to 186.
    int start = areaStart + areaSize / 2 - panelSize / 2;
    return std::max(std::max(start, 0), areaStart + 6);
}

} // namespace

void THTMLEMainForm::FormResize(TObject* /*Sender*/) {
    bool locked = LockWindowUpdate(Handle());
    // A hidden pane counts as zero width, so the logo centres across the whole client width.
    int paneWidth = FLeftPanelVisible ? LeftPanel->Width() : 0;
    int topHeight = TopPanel->Height();
    ImagePanel->SetLeft(CentredStart(paneWidth, ClientWidth() - paneWidth, ImagePanel->Width()));
    ImagePanel->SetTop(CentredStart(topHeight, ClientHeight() - topHeight, ImagePanel->Height()));
    // Listeners hear of the resize after the logo has moved, and before redrawing resumes.
    Events.Resized.Notify();
    if (locked)
        LockWindowUpdate(nullptr);
}
