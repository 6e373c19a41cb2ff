/*
 * Implements tab sheets and the page control that holds them. The pages are kept in order in a
 * vector shared with their sheets, and the sheets whose tab shows are mirrored onto a Qt tab bar
 * held by the peer. A sheet joins or leaves through SetPageControl or its destructor, which call
 * InsertPage and RemovePage. Those, TabShownChanged and SetActivePage choose the active page, and
 * ChangeActivePage shows that one sheet over the display area and hides the one before. Sheet and
 * tab changes end in ShowTabs, which rebuilds the bar and realigns; only SelectByUser asks
 * OnChanging and raises OnChange.
 */
#include "platform/ComCtrls.h"
#include "platform/StdPeers.h"

#include <QFontMetrics>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

// A sheet starts hidden; ChangeActivePage shows it only once it becomes the active page.
TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
    SetColor(clBtnFace);
    SetVisible(false);
}

// Leaves its page control so the control keeps no pointer to a freed sheet; the control's own
// destructor clears FPageControl first, so pages freed after it skip this.
TTabSheet::~TTabSheet() {
    if (FPageControl)
        FPageControl->RemovePage(this);
}

// Removing from the old control first lets it pass on its active page; the parent is set before
// InsertPage, which appends, so the sheet ends up last.
void TTabSheet::SetPageControl(TPageControl* value) {
    if (value == FPageControl)
        return;
    if (FPageControl)
        FPageControl->RemovePage(this);
    SetParent(value);
    if (value)
        value->InsertPage(this);
}

int TTabSheet::PageIndex() const {
    if (!FPageControl)
        return -1;
    const std::vector<TTabSheet*>& pages = FPageControl->FPages;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetTabVisible(bool value) {
    if (!Change(FTabVisible, value))
        return;
    if (FPageControl)
        FPageControl->TabShownChanged(this);
}

// Counts the shown tabs before this sheet: with pages A (tab shown), B (hidden) and C (shown), C's
// index is 1.
int TTabSheet::TabIndex() const {
    if (!FTabVisible || !FPageControl)
        return -1;
    int index = 0;
    for (TTabSheet* page : FPageControl->FPages) {
        if (page == this)
            return index;
        if (page->FTabVisible)
            ++index;
    }
    return -1;
}

// A caption change rebuilds the tabs so the new text shows on the bar.
void TTabSheet::WndProc(TMessage& Message) {
    TWinControl::WndProc(Message);
    if (Message.Msg == CM_TEXTCHANGED && FPageControl)
        FPageControl->ShowTabs();
}

// ---- TPageControl

// The tabs in a row along the top; the pages are the control's children below them.
class TPageControlPeer : public TControlPeer {
public:
    explicit TPageControlPeer(TControl& control)
        : TControlPeer(control, new QWidget), FBar(new QTabBar(Widget())) {
        Widget()->setAutoFillBackground(true);
        FBar->setFocusPolicy(Qt::NoFocus);
        FBar->setExpanding(false);
        FBar->setUsesScrollButtons(true);
        Watch(FBar);
    }

    // Rebuilds every tab from scratch; the blocker keeps the bar's own change signals silent
    // meanwhile, since the control sets the current tab itself.
    void ShowTabs(const std::vector<String>& captions, int current) {
        QSignalBlocker blocker(FBar);
        while (FBar->count() > 0)
            FBar->removeTab(FBar->count() - 1);
        for (const String& caption : captions)
            FBar->addTab(DisplayText(caption));
        if (current >= 0)
            FBar->setCurrentIndex(current);
    }
    // A positive width fixes every tab's width through a style sheet; zero or less clears it, so
    // tabs size to their text.
    void SetTabWidth(int width) {
        FBar->setStyleSheet(width > 0 ? QString("QTabBar::tab { width: %1px; }").arg(width)
                                      : QString());
    }
    // At least the font's line height plus 8 pixels, for fonts where the bar's own size hint comes
    // out smaller.
    int TabHeight() const {
        return std::max(FBar->sizeHint().height(), QFontMetrics(FBar->font()).height() + 8);
    }
    void PlaceTabs(int width) { FBar->setGeometry(0, 0, width, TabHeight()); }
    // The point is in the control's client coordinates; the bar's offset is taken off before
    // asking it.
    int TabAt(int x, int y) const { return FBar->tabAt(QPoint(x, y) - FBar->pos()); }
    // The tab's text as it reads on the screen: a lone "&" marks the access key and shows none.
    String ShownText(int index) const {
        // Each "&" is skipped and the character after it kept, so "A&&B" reads "A&B", "&File"
        // reads "File", and a trailing lone "&" is dropped.
        QString shown;
        const QString text = FBar->tabText(index);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == '&' && ++i == text.size())
                break;
            shown += text[i];
        }
        return TextFromDisplay(shown);
    }
    // Translated from the bar's coordinates into the control's.
    TRect TabRect(int index) const {
        QRect r = FBar->tabRect(index).translated(FBar->pos());
        return Bounds(r.x(), r.y(), r.width(), r.height());
    }

private:
    QTabBar* FBar;
};

TPageControl::TPageControl(TComponent* AOwner)
    : TWinControl(AOwner, MakePeer<TPageControlPeer>), TPeerOf(Peer()) {
    SetControlStyle(WithoutClickEvents(ControlStyle()));
    SetColor(clBtnFace);
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

// The pages outlive it as children being freed; they must not find it then.
TPageControl::~TPageControl() {
    for (TTabSheet* page : FPages)
        page->FPageControl = nullptr;
    FPages.clear();
}

TTabSheet* TPageControl::Pages(int index) const {
    // An index out of range raises EListError naming the index.
    if (index < 0 || index >= PageCount())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FPages[index];
}

// A new sheet with a shown tab becomes active when there is no active page or the active one's tab
// is hidden; otherwise it stays hidden.
void TPageControl::InsertPage(TTabSheet* page) {
    FPages.push_back(page);
    page->FPageControl = this;
    if (page->TabVisible() && (!FActivePage || !FActivePage->TabVisible()))
        ChangeActivePage(page);
    ShowTabs();
}

void TPageControl::RemovePage(TTabSheet* page) {
    // The successor is found before erasing, as FindNextPage needs the page's place; it returns
    // the page itself when no other tab shows, and then no page stays active.
    if (page == FActivePage) {
        TTabSheet* next = FindNextPage(page, true, true);
        ChangeActivePage(next != page ? next : nullptr);
    }
    std::erase(FPages, page);
    page->FPageControl = nullptr;
    ShowTabs();
}

// A tab that shows while the active page has none takes over; the active page's tab hidden
// hands over to the tab that comes into its place, or the one before when it was the last. With
// no tab left the page stays active.
void TPageControl::TabShownChanged(TTabSheet* page) {
    // Example: tabs A, B and C with B active; hiding B gives place 1 and two tabs left, so C takes
    // over; hiding C instead gives place 2, limited to 1, so B does.
    if (page->TabVisible()) {
        if (!FActivePage || !FActivePage->TabVisible())
            ChangeActivePage(page);
    } else if (page == FActivePage) {
        int place = 0;
        for (TTabSheet* other : FPages) {
            if (other == page)
                break;
            if (other->TabVisible())
                ++place;
        }
        int tabs = static_cast<int>(std::count_if(FPages.begin(), FPages.end(),
                                                  [](TTabSheet* p) { return p->TabVisible(); }));
        if (tabs > 0)
            ChangeActivePage(PageOfTab(std::min(place, tabs - 1)));
    }
    ShowTabs();
}

TTabSheet* TPageControl::PageOfTab(int tabIndex) const {
    // Counts only shown tabs; a negative or too large index gives nullptr.
    if (tabIndex < 0)
        return nullptr;
    for (TTabSheet* page : FPages)
        if (page->TabVisible() && tabIndex-- == 0)
            return page;
    return nullptr;
}

void TPageControl::ChangeActivePage(TTabSheet* page) {
    // Raises no event and leaves the tabs to its callers; the new page is sized to the display
    // area and brought to front before the old one is hidden.
    if (page == FActivePage)
        return;
    TTabSheet* previous = FActivePage;
    FActivePage = page;
    if (page) {
        page->SetBoundsRect(DisplayRect());
        page->SetVisible(true);
        page->BringToFront();
    }
    if (previous)
        previous->SetVisible(false);
}

void TPageControl::SetActivePage(TTabSheet* value) {
    // A sheet of another control is ignored; nullptr leaves no page active. Raises neither
    // OnChanging nor OnChange.
    if (value && value->FPageControl != this)
        return;
    ChangeActivePage(value);
    ShowTabs();
}

int TPageControl::ActivePageIndex() const {
    return FActivePage ? FActivePage->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int value) {
    // An index out of range clears the active page, whereas SetTabIndex leaves it as it is for a
    // tab that does not exist.
    SetActivePage(value >= 0 && value < PageCount() ? FPages[value] : nullptr);
}

int TPageControl::TabIndex() const {
    return FActivePage ? FActivePage->TabIndex() : -1;
}

void TPageControl::SetTabIndex(int value) {
    if (TTabSheet* page = PageOfTab(value))
        SetActivePage(page);
}

void TPageControl::SetTabWidth(int value) {
    FTabWidth = value;
    TypedPeer().SetTabWidth(value);
    // Realign has AlignControls lay out the bar and pages again for the new tab size.
    Realign();
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward,
                                      bool checkTabVisible) const {
    // When current is not among the pages, the start lies one step before the first page in the
    // walking direction, so forward begins at page 0 and backward at the last. Stepping back adds
    // count - 1 to keep the remainder non-negative: with 3 pages, back from 0 is (0 + 2) % 3 = 2.
    // The count-th step reaches current itself, which is returned when nothing else qualifies.
    int count = PageCount();
    if (count == 0)
        return nullptr;
    auto it = std::find(FPages.begin(), FPages.end(), current);
    int start =
        it == FPages.end() ? (goForward ? count - 1 : 0) : static_cast<int>(it - FPages.begin());
    int index = start;
    for (int i = 0; i < count; ++i) {
        index = (index + (goForward ? 1 : count - 1)) % count;
        if (!checkTabVisible || FPages[index]->TabVisible())
            return FPages[index];
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward) {
    SelectByUser(FindNextPage(FActivePage, goForward, true));
}

void TPageControl::SelectByUser(TTabSheet* page) {
    // Nothing happens for no page, the page already active, or a refusal from OnChanging; OnChange
    // follows only a real switch.
    if (!page || page == FActivePage || !CanChange())
        return;
    ChangeActivePage(page);
    ShowTabs();
    Change();
}

bool TPageControl::CanChange() {
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    return allow;
}

void TPageControl::Change() {
    if (OnChange)
        OnChange(this);
}

int TPageControl::IndexOfTabAt(int X, int Y) const {
    return TypedPeer().TabAt(X, Y);
}

String TPageControl::ShownTabText(int index) const {
    return TypedPeer().ShownText(index);
}

TRect TPageControl::TabRect(int index) const {
    return TypedPeer().TabRect(index);
}

TRect TPageControl::DisplayRect() const {
    // Pages sit 4 pixels inside the edges and below the tabs; std::max keeps the rectangle from
    // turning inside out on a control too small for it.
    int top = TypedPeer().TabHeight() + 4;
    return Rect(4, top, std::max(4, Width() - 4), std::max(top, Height() - 4));
}

void TPageControl::SetLiteralCaptions(bool value) {
    FLiteralCaptions = value;
    // Rebuilding the tabs applies the new caption treatment at once.
    ShowTabs();
}

void TPageControl::ShowTabs() {
    std::vector<String> captions;
    // Only shown tabs are listed, in page order, so list positions match TabIndex; literal
    // captions double each "&", which the bar then shows as one.
    for (TTabSheet* page : FPages)
        if (page->TabVisible())
            captions.push_back(FLiteralCaptions
                                   ? StringReplace(page->Caption(), "&", "&&", rfReplaceAll)
                                   : page->Caption());
    TypedPeer().ShowTabs(captions, TabIndex());
    Realign();
}

void TPageControl::AlignControls(TControl* AControl, TRect& Rect) {
    // Every page, not only the active one, gets the display rectangle, so a page shown later
    // already has the right size.
    TypedPeer().PlaceTabs(Width());
    TRect display = DisplayRect();
    for (TTabSheet* page : FPages)
        page->SetBoundsRect(display);
    TWinControl::AlignControls(AControl, Rect);
}

void TPageControl::DefaultHandler(TMessage& Message) {
    if (Message.Msg == WM_LBUTTONDOWN) {
        // A press outside any tab goes on to the default handling.
        int tab = IndexOfTabAt(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
        if (tab >= 0) {
            SelectByUser(PageOfTab(tab));
            return;
        }
    }
    TWinControl::DefaultHandler(Message);
}
