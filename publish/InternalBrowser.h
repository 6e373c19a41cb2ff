#pragma once
// The browser inside the main window and its preview of the active page: the browser's panel in
// the pages' place, its navigation bar in place of the tag buttons, its address history, the
// simulated screen sizes, the table views, and the system browser's settings that the program
// overrides while it runs and puts back as it closes.

#include "editor/HelpPointer.h"
#include "editor/MainFormFeature.h"
#include "platform/Controls.h"
#include "platform/WriteGate.h"

#include <initializer_list>

class TComboBox;
class TLabel;
class TPanel;
class TQmToolbarButton;
class TTimer;
class TWebBrowser;

class TInternalBrowser : public TMainFormFeature {
public:
    using TMainFormFeature::TMainFormFeature;
    void Build() override;
    void Bind() override;
    void ReadSettings() override;
    void WriteSettings() override;
    // The View menu follows the browser's settings.
    void MenuOpening(TMenuItem& menu) override;
    // The preview's file goes as the preview leaves it, even within the preview's lock.
    bool CanClose() override;
    void WindowShowing();
    bool Showing() const;

    // The preview command; a file of the file pane, when given, is shown instead of the page,
    // without copies or the lock.
    void RunPreviewCommand(const String& paneFile);
    void ShowInternalBrowser();
    void SizeBrowserToScreen();
    // The address first in the combo's history, once, whatever its case was there.
    void AddURLToHistory(const String& URL);
    void IntBrowserComboKeyPress(TObject* Sender, char& Key);

    // A page the file pane wrote for one of its files: over an image it shows the image alone,
    // the browser sized as for the screen; as an image's background it shows in the browser as
    // it stands.
    void ShowPaneFilePage(const String& pageFile, const String& image, bool asBackground);

private:
    TQmToolbarButton* IntBrowserButton = nullptr;
    TMenuItem* InternalBrowser1 = nullptr;
    TPanel* BrowserPanel = nullptr;
    TWebBrowser* IntBrowser = nullptr;
    TLabel* TitleLabel = nullptr;
    TLabel* BrowserPanelLabel = nullptr;
    TComboBox* IntBrowserCombo = nullptr;
    TQmToolbarButton* IntBrowserBackButton = nullptr;
    TTimer* BrowserLockTimer = nullptr;
    TMenuItem* Browser1024 = nullptr;
    TMenuItem* Browser800 = nullptr;
    TMenuItem* Browser640 = nullptr;
    TMenuItem* WebTV1 = nullptr;
    TMenuItem* Normal1 = nullptr;
    TMenuItem* ShowTables1 = nullptr;
    TMenuItem* Borders1 = nullptr;
    TMenuItem* Normal3 = nullptr;
    TMenuItem* WorkOffline1 = nullptr;
    TMenuItem* ShowBrowserFullSize1 = nullptr;
    bool BrowserFullSize = false;
    // The browser shows an image of the file pane, at the panel's full size.
    bool ImagePreviewShown = false;
    // The system browser's settings as they were before the program overrode them.
    String SavedInlineImages;

    void BuildMenuItems();
    void BuildNavigationBar();
    void BuildBrowserPanel();
    // The start's settings, in their order.
    void OverrideBrowserSettings();
    void LimitBrowserSizes();
    void ReadFullSizeSetting();

    // Opens or closes the preview of the active page.
    void IntBrowserButtonClick(TObject* Sender);
    void IntBrowserBackButtonClick(TObject* Sender);
    void IntBrowserFwdButtonClick(TObject* Sender);
    void MoveThroughBrowserHistory(void (TWebBrowser::*move)());
    void IntBrowserStopButtonClick(TObject* Sender);
    void IntBrowserRefreshButtonClick(TObject* Sender);
    void IntBrowserComboClick(TObject* Sender);
    void IntBrowserNavigateComplete(TObject* Sender, const String& URL);
    void IntBrowserStatusTextChange(TObject* Sender, const String& Text);
    void IntBrowserTitleChange(TObject* Sender, const String& Text);
    void IntBrowserDownloadBegin(TObject* Sender);
    void IntBrowserDownloadComplete(TObject* Sender);
    void BrowserPanelResize(TObject* Sender);
    void BrowserLockTimerTimer(TObject* Sender);
    void Browser1024Click(TObject* Sender);
    void Browser800Click(TObject* Sender);
    void Browser640Click(TObject* Sender);
    void WebTV1Click(TObject* Sender);
    void Normal1Click(TObject* Sender);
    void Borders1Click(TObject* Sender);
    void Background1Click(TObject* Sender);
    void Normal3Click(TObject* Sender);
    void ShowTables1Click(TObject* Sender);
    void ShowBrowserFullSize1Click(TObject* Sender);
    void WorkOffline1Click(TObject* Sender);
    void Browser1Click(TObject* Sender);
    // The simulated screen width chosen, its item alone checked.
    void ChooseBrowserScreenWidth(TMenuItem* item, int width);
    // Opening with the page's, the preview's or the pane's file shown; closing removes the
    // preview's file.
    void OpenPreview(const String& path, bool fromFileList, TShiftState shift);
    void ClosePreview();
    // Saves a modified page that is to be saved before viewing (an untitled one, or any with
    // Permanent Save on); false when the command is to end.
    bool SaveForPreview();
    // With pre-publishing or a table view, the preview's own file beside the page, written and
    // named in shown; false when the command is to end.
    bool PrepareShownFile(const String& path, TShiftState shift, String& shown);
    THeldFolder PageFolder(const String& path) const;
    // The page published into the preview's file; false when the user cancelled the destination.
    bool PrePublishIntoPreviewFile(const String& path, const THeldFolder& held,
                                   const String& previewName, TShiftState shift);
    // The page's tables made visible in the preview's file.
    void WriteTableView(const String& path, const THeldFolder& folder, const String& previewName);
    void RemovePreviewFile();
    // What a run that did not end normally left showing is removed at the next start.
    void RemoveLeftoverPreviewFile();
    void SetStatusPanelWidths(std::initializer_list<int> widths);

    TPanel* IntBrowserPanel = nullptr;
    TQmToolbarButton* IntBrowserStopButton = nullptr;
    TQmToolbarButton* IntBrowserFwdButton = nullptr;
    TQmToolbarButton* IntBrowserRefreshButton = nullptr;
    // Hidden: they only hold the two pictures of the browser button.
    TQmToolbarButton* IntBrowserOpen = nullptr;
    TQmToolbarButton* IntBrowserClose = nullptr;
    TMenuItem* BrowserSize1 = nullptr;
    TMenuItem* Background1 = nullptr;
    // Shows the browser's setting only: choosing it changes nothing.
    TMenuItem* DisplayImages = nullptr;
    bool SavedGlobalUserOffline = false;
    bool ShowTableBorders = false;
    bool ShowTableBackgrounds = false;
    bool BrowserLocked = false;
    int BrowserScreenWidth = 0;
    // The preview's own file while it shows, made under a name no file or link held; not known
    // when the page's file shows as it is.
    TFileRead ShownPreviewFile;
};
