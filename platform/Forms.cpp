/*
 * Implements forms on top of Qt. TFormPeer owns a top-level QWidget that stacks an optional menu
 * bar above a client widget, and it sizes the window from the form's client size. TForm keeps the
 * Delphi-like model around it: frame insets from classic window metrics, one active form among
 * Screen's forms, focus tracking, closing and modal loops, and message dispatch through WndProc.
 * ShowModal marks the form modal and shows it, then runs a loop that only SetModalResult ends,
 * after CloseModal lets the handlers agree. The file also finds drag targets across forms and
 * matches accelerator keys against captions.
 */
#include "platform/Forms.h"
#include "platform/FormPeer.h"
#include "platform/MenuPeers.h"
#include "platform/TestHooks.h"
#include "platform/Win32Draw.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

// ---- The form's window

TFormPeer::TFormPeer(TControl& control) : TControlPeer(control, new QWidget), FClient(new QWidget) {
    // Zero margins and spacing put the client area directly under the menu bar, so ResizeWindow
    // only has to add the menu bar's height.
    auto* layout = new QVBoxLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The client area takes all the height the menu bar leaves.
    layout->addWidget(FClient, 1);
    // The client widget fills its own background, so the Window colour that SetColor puts in its
    // palette is what shows behind the children.
    FClient->setAutoFillBackground(true);
    Watch(FClient);
}

void TFormPeer::SetMenu(TMainMenu* menu) {
    // The new bar is built before the old one is deleted. Because FMenuBar is a QPointer, a bar
    // already destroyed elsewhere reads as null, and deleting null does nothing.
    QWidget* menuBar = menu ? CreateMenuBar(*menu) : nullptr;
    delete FMenuBar.data();
    FMenuBar = menuBar;
    if (menuBar)
        static_cast<QVBoxLayout*>(Widget()->layout())->insertWidget(0, menuBar);
    // Resizing afterwards grows or shrinks the window by the bar's height and keeps the client
    // size as it was.
    ResizeWindow();
}

void TFormPeer::SetGeometry(const TRect& bounds) {
    // Only the position comes from the bounds; the size always comes from the form's client width
    // and height.
    Widget()->move(bounds.Left, bounds.Top);
    ResizeWindow();
}

// The window is the client area and the menu bar; the frame is the window system's.
void TFormPeer::ResizeWindow() {
    auto& form = static_cast<TForm&>(Control());
    int menuHeight = FMenuBar ? FMenuBar->sizeHint().height() : 0;
    // For example, a client area of 312x194 with a menu bar whose size hint is 22 high gives a
    // window of 312x216, and the client widget gets 312x194 again.
    QSize size(std::max(0, form.ClientWidth()), std::max(0, form.ClientHeight()) + menuHeight);
    if (FFixedSize)
        Widget()->setFixedSize(size);
    else {
        // Clearing the limits undoes an earlier setFixedSize from a fixed-frame style, so a
        // sizeable window can be resized again.
        Widget()->setMinimumSize(0, 0);
        Widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        Widget()->resize(size);
    }
    FClient->resize(size.width(), size.height() - menuHeight);
}

void TFormPeer::SetShown(bool shown) {
    // The flag is set only for a top-level widget that goes from hidden to shown. It is read
    // before the base call, because after that call isVisible is already true.
    FAwaitingExposure = shown && Widget()->isWindow() && !Widget()->isVisible();
    TControlPeer::SetShown(shown);
}

// A window just shown reaches the screen, and can be painted, only once the desktop's answer to
// showing it is handled. That answer is waited for here, for a little while and once per showing,
// without taking the user's input, timers or sockets, so that nothing of the program runs
// meanwhile and a busy program's progress window shows what it holds.
void TFormPeer::Repaint() {
    QWindow* window = Widget()->windowHandle();
    if (FAwaitingExposure && window) {
        // The flag is cleared before waiting, so a Repaint only waits once per showing.
        FAwaitingExposure = false;
        QDeadlineTimer deadline(500);
        // The wait ends when the window is hidden again, when it is exposed, or after 500 ms,
        // whichever comes first.
        while (Widget()->isVisible() && !window->isExposed() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                            QEventLoop::ExcludeSocketNotifiers |
                                            QEventLoop::X11ExcludeTimers);
    }
    TControlPeer::Repaint();
}

void TFormPeer::SetColor(TColor color) {
    QPalette palette = FClient->palette();
    // The colour goes only to the client widget's palette; the outer widget and the menu bar are
    // left unchanged.
    palette.setColor(QPalette::Window, ToQColor(color));
    FClient->setPalette(palette);
}

void TFormPeer::SetWindowStyle(TFormBorderStyle border, bool stayOnTop, bool minimize,
                               bool maximize) {
    Qt::WindowFlags flags = Qt::Window;
    switch (border) {
    case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
    // Dialog and tool borders replace Qt::Window outright, so they never get minimize or maximize
    // buttons.
    case bsDialog:
        flags =
            Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        flags =
            Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    // This covers bsSingle and bsSizeable. Of these, only bsSizeable can have a maximize button.
    default:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        if (minimize)
            flags |= Qt::WindowMinimizeButtonHint;
        if (maximize && border == bsSizeable)
            flags |= Qt::WindowMaximizeButtonHint;
        break;
    }
    if (stayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    // bsSizeable, bsSizeToolWin and bsNone stay resizable; the other three borders get a fixed
    // size in ResizeWindow.
    FFixedSize = border == bsSingle || border == bsDialog || border == bsToolWindow;
    // Changing the flags of a visible Qt widget hides it, so the visible state is saved here and
    // the window is shown again afterwards.
    bool shown = Widget()->isVisible();
    if (Widget()->isWindow())
        Widget()->setWindowFlags(flags);
    ResizeWindow();
    if (shown)
        Widget()->show();
}

void TFormPeer::SetWindowState(TWindowState state) {
    // A hidden window ignores the state; VisibleChanged sends FWindowState again each time the
    // form is shown.
    if (!Widget()->isVisible())
        return;
    if (state == wsMaximized)
        Widget()->showMaximized();
    else if (state == wsMinimized)
        Widget()->showMinimized();
    else
        Widget()->showNormal();
}

void TFormPeer::SetModal(bool modal) {
    Widget()->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
}

void TFormPeer::ActivateWindow() {
    if (Widget()->isVisible())
        QApplication::setActiveWindow(Widget());
}

void TFormPeer::FocusNext(bool forward) {
    // The search starts at the focused widget when it is inside this window, and at the window
    // itself otherwise.
    QWidget* from = QApplication::focusWidget();
    if (!from || from->window() != Widget())
        from = Widget();
    // The focus chain is circular, so the walk stops when it gets back to its start. If no widget
    // qualifies, the focus does not move.
    for (QWidget* next = forward ? from->nextInFocusChain() : from->previousInFocusChain();
         next && next != from;
         next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
        // The chain can run through widgets of other windows, so the last test keeps the search
        // inside this one.
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
            next->isVisibleTo(Widget()) && next->window() == Widget()) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void TFormPeer::RunModalLoop() {
    // The loop lives on the stack, and FModalLoop points at it only while exec runs, so a
    // QuitModalLoop call at any other time does nothing.
    QEventLoop loop;
    FModalLoop = &loop;
    loop.exec();
    FModalLoop = nullptr;
}

void TFormPeer::QuitModalLoop() {
    if (FModalLoop)
        FModalLoop->quit();
}

// ---- TForm

namespace {

// This is the peer factory given to TWinControl, so each TForm's peer is a TFormPeer.
std::unique_ptr<TControlPeer> MakeFormPeer(TControl& control) {
    return std::make_unique<TFormPeer>(control);
}

TFormPeer& FormPeer(const TForm& form) {
    // This cast relies on the form having been built with MakeFormPeer.
    return static_cast<TFormPeer&>(form.Peer());
}

// Frame and caption sizes of the classic window metrics.
constexpr int CaptionHeight = 19;
// The same constants feed FrameInsets and GetSystemMetrics, so the reported metrics match the
// sizes that forms really use.
constexpr int ToolCaptionHeight = 15;
constexpr int SizingFrame = 4;
constexpr int FixedFrame = 3;
constexpr int MenuBarHeight = 19;

} // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, MakeFormPeer) {
    // A new form starts hidden, 320x240 at the origin, and its style is applied with both the
    // minimize and maximize buttons.
    SetVisible(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    FormPeer(*this).SetWindowStyle(FBorderStyle, false, true, true);
    if (Screen)
        Screen->AddForm(this);
}

TForm::~TForm() {
    // Deleted without Free, the form and its parts still learn first that they are going.
    Destroying();
    // Owned components are destroyed before the form leaves Screen's list and Application's books,
    // so they can still reach the form while they go.
    DestroyComponents();
    if (Screen)
        Screen->RemoveForm(this);
    if (Application)
        Application->FormDestroyed(this);
}

void TForm::BeforeDestruction() {
    // The flag makes OnDestroy fire at most once, however many times this is called.
    if (FDestroyCalled)
        return;
    FDestroyCalled = true;
    if (OnDestroy)
        OnDestroy(this);
}

void TForm::BuildForm(const std::function<void()>& setProperties) {
    // Properties are loaded first, so OnCreate sees the finished form. An exception from OnCreate
    // goes to Application's handler and does not escape.
    LoadComponents(setProperties);
    if (!OnCreate)
        return;
    try {
        OnCreate(this);
    } catch (...) {
        Application->HandleException(this);
    }
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CYCAPTION:
        return CaptionHeight;
    case SM_CXSIZE:
    case SM_CYSIZE:
        // For example, SM_CYSIZE gives 19 - 1 = 18. Any index not listed gives 0.
        return CaptionHeight - 1;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return SizingFrame;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME:
        return FixedFrame;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYSMCAPTION:
        return ToolCaptionHeight;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
        return ToolCaptionHeight - 1;
    default:
        return 0;
    }
}

void TForm::SetTitleBarText(const String& value) {
    if (Change(FTitleBarText, value))
        Peer().SetText(FTitleBarText.empty() ? Caption() : FTitleBarText);
}

void TForm::SetText(const String& value) {
    TWinControl::SetText(value);
    // After a caption change, a non-empty title bar text is sent to the peer again, so the window
    // keeps showing it.
    if (!FTitleBarText.empty())
        Peer().SetText(FTitleBarText);
}

TRect TForm::FrameInsets() const {
    int frame = 0;
    int caption = 0;
    switch (FBorderStyle) {
    case bsNone:
        break;
    case bsSingle:
    case bsDialog:
        frame = FixedFrame;
        caption = CaptionHeight;
        break;
    case bsSizeable:
        frame = SizingFrame;
        caption = CaptionHeight;
        break;
    case bsToolWindow:
        frame = FixedFrame;
        caption = ToolCaptionHeight;
        break;
    case bsSizeToolWin:
        frame = SizingFrame;
        caption = ToolCaptionHeight;
        break;
    }
    // The insets are returned as left, top, right and bottom. For example, bsSizeable with a menu
    // gives 4, 4+19+19 = 42, 4 and 4.
    return Rect(frame, frame + caption + (FMenu ? MenuBarHeight : 0), frame, frame);
}

TRect TForm::ClientRect() const {
    TRect insets = FrameInsets();
    // With those insets, a form of 320x240 has a client area of 312x194. Frames larger than the
    // form give 0, never a negative size.
    return Rect(0, 0, std::max(0, Width() - insets.Left - insets.Right),
                std::max(0, Height() - insets.Top - insets.Bottom));
}

// Changing the frame keeps the client area's size, as a window's style change does.
void TForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == FBorderStyle)
        return;
    // The client size is read with the old insets and then set again under the new ones, so only
    // Width and Height change.
    int clientWidth = ClientWidth();
    int clientHeight = ClientHeight();
    FBorderStyle = value;
    SetClientWidth(clientWidth);
    SetClientHeight(clientHeight);
    FormPeer(*this).SetWindowStyle(FBorderStyle, FFormStyle == fsStayOnTop,
                                   FBorderIcons.Contains(biMinimize),
                                   FBorderIcons.Contains(biMaximize));
}

void TForm::SetBorderIcons(TBorderIcons value) {
    // There is no equality test, so the window style is always applied again.
    FBorderIcons = value;
    FormPeer(*this).SetWindowStyle(FBorderStyle, FFormStyle == fsStayOnTop,
                                   value.Contains(biMinimize), value.Contains(biMaximize));
}

void TForm::SetFormStyle(TFormStyle value) {
    if (!Change(FFormStyle, value))
        return;
    FormPeer(*this).SetWindowStyle(FBorderStyle, value == fsStayOnTop,
                                   FBorderIcons.Contains(biMinimize),
                                   FBorderIcons.Contains(biMaximize));
}

void TForm::SetMenu(TMainMenu* value) {
    if (value == FMenu)
        return;
    // A menu adds 19 to the top inset; restoring the client height moves that change into the
    // outer Height.
    int clientHeight = ClientHeight();
    FMenu = value;
    SetClientHeight(clientHeight);
    FormPeer(*this).SetMenu(value);
}

void TForm::SetWindowState(TWindowState value) {
    FWindowState = value;
    FormPeer(*this).SetWindowState(value);
}

// A form being destroyed follows the focus without raising events: their handlers may belong
// to the part of the form that is already gone.
void TForm::FocusChanged(TWinControl* control) {
    // FActiveControl is updated even when the focus does not change.
    FActiveControl = control;
    if (control == FFocusedControl)
        return;
    TWinControl* previous = FFocusedControl;
    FFocusedControl = control;
    if (IsDestroying())
        return;
    if (previous)
        previous->Perform(CM_EXIT, 0, 0);
    // The test is repeated because the CM_EXIT handler may already have moved the focus elsewhere;
    // CM_ENTER is sent only if control still holds it.
    if (control && FFocusedControl == control)
        control->Perform(CM_ENTER, 0, 0);
}

void TForm::ControlRemoved(TControl* control) {
    // This clears both pointers when the removed control is the one they hold or contains it, so
    // neither points into a removed subtree.
    auto inside = [control](TWinControl* window) {
        auto* removed = dynamic_cast<TWinControl*>(control);
        return window && (window == control || (removed && removed->ContainsControl(window)));
    };
    if (inside(FActiveControl))
        FActiveControl = nullptr;
    if (inside(FFocusedControl))
        FFocusedControl = nullptr;
}

void TForm::SetFocus() {
    // The form's own window takes the focus first, then the active control, if it can take it.
    Peer().SetFocus();
    if (FActiveControl && FActiveControl->CanFocus())
        FActiveControl->SetFocus();
}

// Where the form goes when it is shown: the screen's centre, or the main form's.
void TForm::PlaceOnScreen() {
    auto centreOn = [this](const TRect& area) {
        // For example, on a 1024x768 screen a 320x240 form goes to 352, 264.
        SetBounds(area.Left + (area.Width() - Width()) / 2,
                  area.Top + (area.Height() - Height()) / 2, Width(), Height());
    };
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        centreOn(Rect(0, 0, Screen->Width(), Screen->Height()));
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TForm* centre = Application->MainForm();
        // Owner centring uses the owner only when that owner is a form; otherwise the main form is
        // used.
        if (FPosition == poOwnerFormCenter && dynamic_cast<TForm*>(Owner()))
            centre = static_cast<TForm*>(Owner());
        // With no main form, or when the form is its own centre, it is centred on the screen.
        if (centre && centre != this)
            centreOn(centre->BoundsRect());
        else
            centreOn(Rect(0, 0, Screen->Width(), Screen->Height()));
        break;
    }
    default:
        break;
    }
}

void TForm::CentreOnWorkArea() {
    const TRect area = Screen->WorkAreaRect();
    const int left = area.Left + (area.Width() - Width()) / 2;
    const int top = area.Top + (area.Height() - Height()) / 2;
    // A form larger than the work area is pinned to the area's top-left corner, not placed at a
    // negative offset.
    SetBounds(std::max(left, area.Left), std::max(top, area.Top), Width(), Height());
}

void TForm::FitInWorkArea() {
    const TRect area = Screen->WorkAreaRect();
    // The size is capped at the work area first, so the kept-in-area bounds can fit.
    const int width = std::min(Width(), area.Width());
    const int height = std::min(Height(), area.Height());
    SetBoundsRect(KeptInArea(Bounds(Left(), Top(), width, height), area));
}

void TForm::VisibleChanging() {
    // Placement happens while the form is still hidden, so it appears at its final place.
    if (!Visible())
        PlaceOnScreen();
}

void TForm::Show() {
    SetVisible(true);
    BringToFront();
}

void TForm::DoShow() {
    if (OnShow)
        OnShow(this);
}

void TForm::DoHide() {
    if (OnHide)
        OnHide(this);
}

void TForm::Activate() {
    if (OnActivate)
        OnActivate(this);
}

void TForm::Deactivate() {
    if (OnDeactivate)
        OnDeactivate(this);
}

// One form is active at a time.
void TForm::SetActive(bool value) {
    if (value == FActive)
        return;
    // The other forms are deactivated first, so their Deactivate handlers run before this form's
    // Activate.
    if (value && Screen)
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (TForm* other = Screen->Forms(i); other != this)
                other->SetActive(false);
    FActive = value;
    // The title bar shows the window's activity.
    Perform(WM_NCACTIVATE, value ? 1 : 0, 0);
    if (!value) {
        Deactivate();
        return;
    }
    Activate();
    // The form's controls get the focus before the window system is asked to activate the window.
    FocusFirstControl();
    // The window system follows: the keyboard goes to the active form's window.
    FormPeer(*this).ActivateWindow();
}

// An active form has a control with the focus: its ActiveControl, else the first one that takes
// the Tab key.
void TForm::FocusFirstControl() {
    // A control that already holds the focus keeps it.
    if (FFocusedControl)
        return;
    TWinControl* first = FActiveControl;
    // This is a depth-first search in child order. It skips graphic controls and hidden or
    // disabled windows, and it looks inside containers that are not tab stops.
    std::function<TWinControl*(TWinControl&)> findTabStop = [&](TWinControl& parent) {
        for (int i = 0; i < parent.ControlCount(); ++i) {
            auto* window = dynamic_cast<TWinControl*>(parent.Controls(i));
            if (!window || !window->Visible() || !window->Enabled())
                continue;
            if (window->TabStop())
                return window;
            if (TWinControl* inner = findTabStop(*window))
                return inner;
        }
        return static_cast<TWinControl*>(nullptr);
    };
    if (!first)
        first = findTabStop(*this);
    if (first && first->CanFocus())
        first->SetFocus();
}

// A form that hides while active hands activation back to the form that was active before it,
// as the window system would, or to the main form when that one is gone or hidden; a modal form
// gives it back on its own.
void TForm::VisibleChanged() {
    if (Visible()) {
        // The active form is read before SetActive changes it, so it can be recorded as the form
        // to go back to.
        TForm* before = Screen ? Screen->ActiveForm() : nullptr;
        DoShow();
        FormPeer(*this).SetWindowState(FWindowState);
        SetActive(true);
        // It is recorded only when the activation really took effect.
        if (FActive && before != this)
            FActivatedFrom = before;
        // As the window system tells a window shown, once it is active.
        Perform(WM_WINDOWPOSCHANGED, 0, 0);
        return;
    }
    DoHide();
    Perform(WM_WINDOWPOSCHANGED, 0, 0);
    if (!FActive)
        return;
    SetActive(false);
    if (FModal)
        return;
    TForm* back = FActivatedFrom;
    // The main form is used when no earlier form was recorded or Screen no longer shows it.
    if (!back || !Screen || !Screen->Shows(back))
        back = Application ? Application->MainForm() : nullptr;
    if (back && back != this && back->Visible())
        back->SetActive(true);
}

bool TForm::HandleControlMessage(TMessage& Message) {
    // For most of these messages LParam carries the control. CM_PREVIEWKEY carries a message in it
    // instead, and CM_CONTEXTPOPUP carries its control in WParam.
    auto* control = reinterpret_cast<TControl*>(Message.LParam);
    switch (Message.Msg) {
    case CM_FOCUSCHANGED:
        FocusChanged(static_cast<TWinControl*>(control));
        return true;
    case CM_CONTROLREMOVED:
        ControlRemoved(control);
        return true;
    case CM_PREVIEWKEY:
        Message.Result = FKeyPreview && DoKey(*reinterpret_cast<TMessage*>(Message.LParam));
        return true;
    case CM_MENUKEY:
        Message.Result = IsMenuKey(*static_cast<TWinControl*>(control),
                                   static_cast<WORD>(Message.WParam), CurrentShiftState());
        return true;
    case CM_CONTEXTPOPUP:
        Message.Result =
            PopupContextMenu(*reinterpret_cast<TControl*>(Message.WParam), Message.LParam);
        return true;
    case CM_HINTCONTROL:
        if (Application)
            Application->SetHint(control ? GetLongHint(control->Hint()) : String());
        return true;
    case CM_INVOKEHELP:
        if (Application)
            Message.Result = Application->HelpCommand(static_cast<UINT>(Message.WParam),
                                                      static_cast<uintptr_t>(Message.LParam));
        return true;
    default:
        return false;
    }
}

void TForm::WndProc(TMessage& Message) {
    // Messages handled here end at this point and never reach the base WndProc.
    if (HandleControlMessage(Message))
        return;
    switch (Message.Msg) {
    case CM_VISIBLECHANGED:
        VisibleChanged();
        break;
    case WM_CLOSE:
        Close();
        return;
    case WM_NEXTDLGCTL:
        // WParam 0 moves forward through the tab order; any other value moves backward.
        FormPeer(*this).FocusNext(Message.WParam == 0);
        return;
    case WM_ACTIVATE:
        // Only a change from another of the program's forms makes the form active: coming back
        // from another program or from a system dialog leaves it as it was.
        if (Visible() && Message.WParam != WA_INACTIVE)
            SetActive(true);
        break;
    case WM_SIZE: {
        TRect insets = FrameInsets();
        // The low and high words of LParam are the client width and height. With bsSizeable and a
        // menu, 312x194 gives bounds of 320x240.
        BoundsSetByPeer(Left(), Top(), LOWORD(Message.LParam) + insets.Left + insets.Right,
                        HIWORD(Message.LParam) + insets.Top + insets.Bottom);
        break;
    }
    case WM_MOVE:
        BoundsSetByPeer(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam), Width(),
                        Height());
        break;
    case WM_PAINT:
        if (OnPaint) {
            // When OnPaint is assigned, it replaces the base painting completely.
            OnPaint(this);
            return;
        }
        break;
    default:
        break;
    }
    TWinControl::WndProc(Message);
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction& Action) {
    if (OnClose)
        OnClose(this, Action);
}

void TForm::Close() {
    if (FModal) {
        // A modal form does not ask its handlers here. mrCancel ends the modal loop, and
        // CloseModal asks them there.
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    // Closing the main form ends the application for any action except caNone.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Release();
}

// Freed from the event loop, once the handler that asked has returned.
void TForm::Release() {
    // The handle is captured instead of this, so if the form is already gone when the call runs,
    // FindControl finds nothing and nothing is freed.
    HWND handle = Handle();
    CallLater([handle] {
        if (TWinControl* form = FindControl(handle))
            form->Free();
    });
}

void TForm::SetModalResult(TModalResult value) {
    FModalResult = value;
    // Setting mrNone never ends the loop.
    if (FModal && value != mrNone)
        FormPeer(*this).QuitModalLoop();
}

// A modal form closes when it agrees to: OnCloseQuery, then OnClose, may keep it open.
bool TForm::CloseModal() {
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone) {
        // When the close is refused, the result is reset so the modal loop keeps running.
        FModalResult = mrNone;
        return false;
    }
    if (action == caFree)
        Release();
    return true;
}

void TForm::RunModalLoop() {
    while (true) {
        // A result already set, for example in OnShow, skips the loop and goes straight to
        // CloseModal.
        if (FModalResult == mrNone)
            FormPeer(*this).RunModalLoop();
        // Termination forces mrCancel. The loop then exits even if CloseModal refuses.
        if (Application->Terminated())
            FModalResult = mrCancel;
        if (FModalResult != mrNone && CloseModal())
            break;
        if (Application->Terminated())
            break;
    }
}

// In tests the queued answers play the user: each runs on the shown form until one leaves it
// closed; with none left the form is cancelled and the test fails.
void TForm::RunHookedModal() {
    while (true) {
        std::function<void(TForm&)> fill;
        if (!TestHooks::TakeModalAnswer(*this, fill)) {
            FModalResult = mrCancel;
            CloseModal();
            // The cancel is set again because a refused CloseModal resets the result to mrNone,
            // and the caller must still see mrCancel.
            FModalResult = mrCancel;
            return;
        }
        fill(*this);
        if (FModalResult != mrNone && CloseModal())
            return;
    }
}

TModalResult TForm::ShowModal() {
    // A form that is already visible, disabled or modal cannot be shown modally.
    if (Visible() || !Enabled() || FModal)
        throw EInvalidOperation("Cannot make a visible window modal");
    TModalScope modal;
    // The form that was active before is captured ahead of Show, so it can be activated again
    // later.
    TForm* previous = Screen->ActiveForm();
    FModal = true;
    FModalResult = mrNone;
    FormPeer(*this).SetModal(true);
    // This runs on both the normal path and the exception path. It hides the form, clears its
    // modality, and hands activation back to the earlier form when that form is still visible.
    auto finish = [this, previous] {
        Hide();
        FModal = false;
        FormPeer(*this).SetModal(false);
        if (previous && previous != this && previous->Visible())
            previous->SetActive(true);
    };
    try {
        Show();
        if (TestHooks::Active())
            RunHookedModal();
        else
            RunModalLoop();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return FModalResult;
}

TForm* GetParentForm(const TControl* control) {
    // The walk goes up to the topmost parent. If that parent is not a form, the result is null.
    while (control && control->Parent())
        control = control->Parent();
    return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

namespace {

bool CanBeTarget(const TControl& control, bool allowDisabled) {
    return control.Visible() && (allowDisabled || control.Enabled());
}

// Windows lie above the graphic controls that share their parent, as on screen.
TControl* ControlAt(TWinControl& parent, const TPoint& point, bool allowDisabled) {
    // The first pass looks only at windowed controls and the second only at graphic ones. Each
    // pass goes from the last child to the first, so the topmost control wins.
    for (bool windowed : {true, false}) {
        for (int i = parent.ControlCount() - 1; i >= 0; --i) {
            TControl* control = parent.Controls(i);
            auto* window = dynamic_cast<TWinControl*>(control);
            if ((window != nullptr) != windowed || !CanBeTarget(*control, allowDisabled) ||
                !control->BoundsRect().Contains(point))
                continue;
            if (!window)
                return control;
            // The point is moved into the child's coordinates before the search goes deeper.
            TPoint inner{point.x - control->Left(), point.y - control->Top()};
            TControl* child = ControlAt(*window, inner, allowDisabled);
            return child ? child : control;
        }
    }
    return nullptr;
}

// The active form is on top; the others in the order they were made, the latest above.
std::vector<TForm*> FormsFromTop() {
    std::vector<TForm*> forms;
    if (!Screen)
        return forms;
    // Each form is listed once: the active form first, then the others from the last one made.
    if (TForm* active = Screen->ActiveForm())
        forms.push_back(active);
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
        if (Screen->Forms(i) != Screen->ActiveForm())
            forms.push_back(Screen->Forms(i));
    return forms;
}

} // namespace

TControl* FindDragTarget(const TPoint& screenPoint, bool allowDisabled) {
    for (TForm* form : FormsFromTop()) {
        if (!form->Visible())
            continue;
        TPoint point = form->ScreenToClient(screenPoint);
        // The first visible form whose client area contains the point is the answer, even when no
        // control there is a target.
        if (!form->ClientRect().Contains(point))
            continue;
        TControl* control = ControlAt(*form, point, allowDisabled);
        return control ? control : form;
    }
    return nullptr;
}

// ---- Accelerators

bool IsAccel(WORD key, const String& caption) {
    // Stopping one character early ignores a trailing '&'.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        // A doubled "&&" is a literal ampersand and is skipped. In "&&Save &As", the key 'a'
        // matches at the second '&'.
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        // Only the first single '&' is checked. Keys above 0xFF never match.
        return key <= 0xFF && UpCase(static_cast<char>(key)) == UpCase(caption[i + 1]);
    }
    return false;
}
