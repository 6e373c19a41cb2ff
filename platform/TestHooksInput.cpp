#include "platform/CommonDialogs.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/MenuPeers.h"
#include "platform/Peer.h"
#include "platform/Printers.h"
#include "platform/RichEdit.h"
#include "platform/RichEditPeer.h"
#include "platform/SHDocVw.h"
#include "platform/TestHooks.h"
#include "platform/WebBrowserPeer.h"
#include "platform/WindowFrame.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <variant>

// Qt's test library declares it, Qt's GUI library provides it: a mouse event handed to a window as
// the window system hands it over.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

// ---- Simulated input

namespace {

Qt::KeyboardModifiers ModifiersOf(TShiftState shift) {
    Qt::KeyboardModifiers modifiers;
    if (shift.Contains(ssShift))
        modifiers |= Qt::ShiftModifier;
    if (shift.Contains(ssCtrl))
        modifiers |= Qt::ControlModifier;
    if (shift.Contains(ssAlt))
        modifiers |= Qt::AltModifier;
    return modifiers;
}

Qt::MouseButton QtButtonOf(TMouseButton button) {
    switch (button) {
    case mbRight:
        return Qt::RightButton;
    case mbMiddle:
        return Qt::MiddleButton;
    default:
        return Qt::LeftButton;
    }
}

// The text a key types: its character for letters, digits, space, Enter and Tab.
QString KeyText(WORD virtualKey, TShiftState shift) {
    // The X server gives Ctrl with a letter the letter's control character (Ctrl+A is 1), which
    // reaches the control as a character before the widget selects, copies or pastes.
    if (shift.Contains(ssCtrl) && !shift.Contains(ssAlt) && virtualKey >= 'A' && virtualKey <= 'Z')
        return QString(QChar(virtualKey - 'A' + 1));
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt))
        return QString();
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return QString(
            QChar(shift.Contains(ssShift) ? virtualKey : LowCase(static_cast<char>(virtualKey))));
    if ((virtualKey >= '0' && virtualKey <= '9') || virtualKey == VK_SPACE)
        return QString(QChar(virtualKey));
    if (virtualKey == VK_RETURN)
        return QStringLiteral("\r");
    if (virtualKey == VK_TAB)
        return QStringLiteral("\t");
    if (virtualKey == VK_BACK)
        return QStringLiteral("\b");
    // The X server gives the Delete key a character of its own.
    if (virtualKey == VK_DELETE)
        return QStringLiteral("\x7f");
    return QString();
}

void SendKeyEvent(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                  const QString& text) {
    QKeyEvent event(type, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &event);
}

// Keys go where the focus is inside the control's widget (an inner editor of a compound one).
QWidget* KeyTarget(TControl& control) {
    QWidget* widget = control.Peer().Widget();
    QWidget* focus = widget->focusWidget();
    return focus && widget->isAncestorOf(focus) ? focus : widget;
}

// A press gives the focus to the widget, or the nearest parent, that takes it by a click, as the
// window system's own clicks do.
void FocusByClick(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow())
            return;
    }
}

void SendMouseEvent(TControl& control, QEvent::Type type, int x, int y, Qt::MouseButton button,
                    Qt::MouseButtons buttons, TShiftState shift) {
    QWidget* widget = control.Peer().ClientWidget();
    if (type == QEvent::MouseButtonPress)
        FocusByClick(widget);
    QPointF global = widget->mapToGlobal(QPointF(x, y));
    // The mouse reaches a scrolling control through its viewport, as the window system sends it.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        widget = area->viewport();
    QPointF local = widget->mapFromGlobal(global);
    QMouseEvent event(type, local, local, global, button, buttons, ModifiersOf(shift));
    QCoreApplication::sendEvent(widget, &event);
}

// Each event a second after the last, so that two presses never make a double click.
// Each event comes a pause after the one before: a second apart unless a double click is meant.
void SendWindowMouse(TControl& control, QEvent::Type type, int x, int y, Qt::MouseButtons buttons,
                     int pause = 1000) {
    static int timestamp = 0;
    timestamp += pause;
    QWidget* widget = control.Peer().ClientWidget();
    QWindow* window = widget->window()->windowHandle();
    if (!window)
        throw std::logic_error("The control is not in a window on screen");
    const QPoint global = widget->mapToGlobal(QPoint(x, y));
    qt_handleMouseEvent(window, QPointF(window->mapFromGlobal(global)), QPointF(global), buttons,
                        Qt::LeftButton, type, Qt::NoModifier, timestamp);
}

} // namespace

namespace TestHooks {

void PressKey(TControl& control, WORD virtualKey, TShiftState shift) {
    bool keypad = false;
    int key = QtKeyOf(virtualKey, keypad);
    Qt::KeyboardModifiers modifiers = ModifiersOf(shift);
    if (keypad)
        modifiers |= Qt::KeypadModifier;
    else if (shift.Contains(ssShift))
        key = UsShiftedQtKey(key);
    QString text = KeyText(virtualKey, shift);
    QWidget* target = KeyTarget(control);
    SendKeyEvent(target, QEvent::KeyPress, key, modifiers, text);
    SendKeyEvent(target, QEvent::KeyRelease, key, modifiers, text);
}

void PressKeyInMenu(TMenuItem& item, WORD virtualKey) {
    bool keypad = false;
    int key = QtKeyOf(virtualKey, keypad);
    if (QWidget* menu = HighlightMenuItem(item)) {
        SendKeyEvent(menu, QEvent::KeyPress, key, Qt::NoModifier, QString());
        SendKeyEvent(menu, QEvent::KeyRelease, key, Qt::NoModifier, QString());
    }
}

std::vector<TMenuItem*> OpenSubmenu(TMenuItem& item) {
    return OpenSubmenuAsUser(item);
}

namespace {

// A click in the middle of the widget, delivered to its window by the window system.
void ClickWidgetThroughWindowSystem(QWidget& widget) {
    const QPoint centre = widget.mapTo(widget.window(), widget.rect().center());
    QTest::mouseClick(widget.window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
}

// A key from the window system to the window, which hands it to its focused control.
void KeyClickInWindow(QWidget& window, WORD virtualKey, TShiftState shift) {
    bool keypad = false;
    const int key = QtKeyOf(virtualKey, keypad);
    QTest::keyClick(window.windowHandle(), static_cast<Qt::Key>(key), ModifiersOf(shift));
}

QWidget* HelpWindowWidget() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "helpWindow" && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

// While a list drops down over the form, the window system gives the keyboard to the list's
// window, as the pop-up takes the keyboard for as long as it shows.
void PressKeyInWindow(TForm& form, WORD virtualKey, TShiftState shift) {
    QWidget* popup = QApplication::activePopupWidget();
    KeyClickInWindow(popup ? *popup : *form.Peer().Widget()->window(), virtualKey, shift);
}

// The help window's input comes through the window system, as the user's does: while a modal
// window blocks the help window, it gets none.
bool PressKeyInHelpWindow(WORD virtualKey, TShiftState shift) {
    QWidget* window = HelpWindowWidget();
    if (!window)
        return false;
    KeyClickInWindow(*window, virtualKey, shift);
    return true;
}

bool MoveHelpWindow(int left, int top, int width, int height) {
    QWidget* window = HelpWindowWidget();
    if (!window)
        return false;
    QRect place = FrameGeometryOf(*window);
    place.moveTopLeft(QPoint(left, top));
    if (width > 0 && height > 0)
        place.setSize(QSize(width, height));
    SetFrameGeometry(*window, place);
    return true;
}

void ClickThroughWindowSystem(TControl& control) {
    ClickWidgetThroughWindowSystem(*control.Peer().Widget());
}

TRect WindowBounds(const TForm& form) {
    const QRect frame = FrameGeometryOf(*form.Peer().Widget()->window());
    return Bounds(frame.x(), frame.y(), frame.width(), frame.height());
}

bool ClickHelpWindowBack() {
    QWidget* window = HelpWindowWidget();
    auto* back = window ? window->findChild<QPushButton*>() : nullptr;
    if (!back || !back->isEnabled())
        return false;
    ClickWidgetThroughWindowSystem(*back);
    return true;
}

void TypeText(TControl& control, const String& text) {
    for (QChar ch : DisplayText(text)) {
        QWidget* target = KeyTarget(control);
        int key = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
        if (ch == QChar('\r') || ch == QChar('\n'))
            key = Qt::Key_Return;
        SendKeyEvent(target, QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        SendKeyEvent(target, QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    }
}

TDrawnLook DrawnLookAt(TRichEdit& edit, int position) {
    TSciCalls& sci = static_cast<TRichEditPeer&>(edit.Peer()).Calls();
    int style = sci.StyleAt(position);
    TSciStyle look = sci.StyleOf(style);
    return TDrawnLook{style,       look.Font,      look.Size, look.Bold,
                      look.Italic, look.Underline, look.Fore, look.Back};
}

void OwnVerticalMove(TRichEdit& edit, int direction, bool page) {
    static_cast<TRichEditPeer&>(edit.Peer()).Calls().OwnVerticalMove(direction, page);
}

int RowOf(TRichEdit& edit, int position) {
    TSciCalls& calls = static_cast<TRichEditPeer&>(edit.Peer()).Calls();
    return calls.PointYFromPosition(position) / calls.TextHeight(0);
}

int XInRow(TRichEdit& edit, int position) {
    TSciCalls& calls = static_cast<TRichEditPeer&>(edit.Peer()).Calls();
    return calls.PointXFromPosition(position) + calls.XOffset();
}

void LayOutAfresh(TRichEdit& edit) {
    TSciCalls& calls = static_cast<TRichEditPeer&>(edit.Peer()).Calls();
    calls.SetLayoutCache(TSciCache::None);
    calls.SetLayoutCache(TSciCache::Page);
}

void ScrollAcrossTo(TRichEdit& edit, int position) {
    TSciCalls& calls = static_cast<TRichEditPeer&>(edit.Peer()).Calls();
    const int textStart = calls.PointXFromPosition(calls.PositionFromLine(0)) + calls.XOffset();
    calls.SetXOffset(calls.XOffset() + calls.PointXFromPosition(position) - textStart);
}

int PositionCacheOf(TRichEdit& edit) {
    return static_cast<TRichEditPeer&>(edit.Peer()).Calls().PositionCache();
}

void JoinPieces(TRichEdit& edit) {
    TSciCalls& calls = static_cast<TRichEditPeer&>(edit.Peer()).Calls();
    auto same = [](const TSciStyle& a, const TSciStyle& b) {
        return a.Font == b.Font && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
               a.Underline == b.Underline && a.Fore == b.Fore && a.Back == b.Back;
    };
    std::array<TSciStyle, TSciCalls::StyleMax + 1> looks;
    std::array<char, TSciCalls::StyleMax + 1> first{};
    for (size_t style = 0; style < looks.size(); ++style) {
        looks[style] = calls.StyleOf(static_cast<int>(style));
        size_t alike = 0;
        while (alike < style && !same(looks[alike], looks[style]))
            ++alike;
        first[style] = static_cast<char>(alike);
    }
    String styles = calls.StylesOf(0, calls.Length());
    for (char& style : styles)
        style = first[static_cast<unsigned char>(style)];
    calls.SetStylesOf(0, styles);
}

void MinimizeByDesktop(TForm& form, bool minimized) {
    QWidget* window = form.Peer().Widget();
    const Qt::WindowStates state = window->windowState();
    window->setWindowState(minimized ? state | Qt::WindowMinimized : state & ~Qt::WindowMinimized);
}

// The close goes to the platform window, as the window system's does, so that Qt's own handling
// of it (closing the widget unless someone refuses) runs around the form's.
bool CloseByDesktop(TForm& form) {
    QWidget* widget = form.Peer().Widget();
    QWindow* window = widget->windowHandle();
    if (!window || !widget->isVisible())
        return false;
    QPointer<QWidget> alive(widget);
    QCloseEvent close;
    QCoreApplication::sendEvent(window, &close);
    return !alive || !widget->isVisible();
}

// A right click also asks for the context menu, as the window system does after the release.
void ClickMouse(TControl& control, int x, int y, TMouseButton button, TShiftState shift) {
    Qt::MouseButton qtButton = QtButtonOf(button);
    SendMouseEvent(control, QEvent::MouseButtonPress, x, y, qtButton, qtButton, shift);
    SendMouseEvent(control, QEvent::MouseButtonRelease, x, y, qtButton, Qt::NoButton, shift);
    if (button != mbRight)
        return;
    QWidget* widget = control.Peer().ClientWidget();
    // The pointer is where the click was: a menu opened by it may be placed by the pointer.
    QCursor::setPos(widget->mapToGlobal(QPoint(x, y)));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(x, y),
                            widget->mapToGlobal(QPoint(x, y)), ModifiersOf(shift));
    QCoreApplication::sendEvent(widget, &event);
}

void DoubleClickMouse(TControl& control, int x, int y) {
    ClickMouse(control, x, y);
    SendMouseEvent(control, QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, Qt::LeftButton, {});
    SendMouseEvent(control, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton, {});
}

void PressMouse(TControl& control, int x, int y) {
    SendMouseEvent(control, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton, {});
}

void MoveHeldMouse(TControl& control, int x, int y) {
    SendMouseEvent(control, QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton, {});
}

void ReleaseMouse(TControl& control, int x, int y) {
    SendMouseEvent(control, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton, {});
}

void PressMouseInWindow(TControl& control, int x, int y) {
    SendWindowMouse(control, QEvent::MouseButtonPress, x, y, Qt::LeftButton);
}

void MoveHeldMouseInWindow(TControl& control, int x, int y) {
    SendWindowMouse(control, QEvent::MouseMove, x, y, Qt::LeftButton);
}

void ReleaseMouseInWindow(TControl& control, int x, int y) {
    SendWindowMouse(control, QEvent::MouseButtonRelease, x, y, Qt::NoButton);
}

void ClickMouseInWindow(TControl& control, int x, int y) {
    PressMouseInWindow(control, x, y);
    ReleaseMouseInWindow(control, x, y);
}

void DoubleClickMouseInWindow(TControl& control, int x, int y) {
    const int quick = 10;
    SendWindowMouse(control, QEvent::MouseButtonPress, x, y, Qt::LeftButton);
    SendWindowMouse(control, QEvent::MouseButtonRelease, x, y, Qt::NoButton, quick);
    SendWindowMouse(control, QEvent::MouseButtonPress, x, y, Qt::LeftButton, quick);
    SendWindowMouse(control, QEvent::MouseButtonRelease, x, y, Qt::NoButton, quick);
}

bool MouseGrabbed() {
    return QWidget::mouseGrabber() != nullptr;
}

void MoveMouse(TControl& control, int x, int y, TShiftState shift) {
    SendMouseEvent(control, QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton, shift);
}

void DragMouse(TControl& control, int fromX, int fromY, int toX, int toY) {
    PressMouse(control, fromX, fromY);
    MoveHeldMouse(control, toX, toY);
    ReleaseMouse(control, toX, toY);
}

namespace {

// A scroll bar's description for its style, which only the bar itself is meant to make.
struct TScrollBarOptions : QScrollBar {
    static QStyleOptionSlider Of(const QScrollBar& bar) {
        QStyleOptionSlider option;
        (bar.*(&TScrollBarOptions::initStyleOption))(&option);
        return option;
    }
};

void SendBarMouse(QScrollBar& bar, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QPointF local(at);
    QMouseEvent event(type, local, local, bar.mapToGlobal(local), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &event);
}

} // namespace

bool DragScrollBarThumb(TControl& control, bool horizontal, int pixels) {
    QWidget* window = control.Peer().Widget();
    for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
        if (bar->orientation() != (horizontal ? Qt::Horizontal : Qt::Vertical) ||
            !bar->isVisibleTo(window))
            continue;
        QStyleOptionSlider option = TScrollBarOptions::Of(*bar);
        QPoint from =
            bar->style()
                ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
                .center();
        QPoint to = from + (horizontal ? QPoint(pixels, 0) : QPoint(0, pixels));
        SendBarMouse(*bar, QEvent::MouseButtonPress, from, Qt::LeftButton);
        SendBarMouse(*bar, QEvent::MouseMove, to, Qt::LeftButton);
        SendBarMouse(*bar, QEvent::MouseButtonRelease, to, Qt::NoButton);
        return true;
    }
    return false;
}

// The application passes the entering drag up to the first window that takes it, and the drop to
// that one.
bool DropFiles(TControl& control, const std::vector<String>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const String& path : paths)
        urls << QUrl::fromLocalFile(ShownFileName(path));
    data.setUrls(urls);
    QWidget* widget = control.Peer().ClientWidget();
    QPointF middle(widget->width() / 2.0, widget->height() / 2.0);
    QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

} // namespace TestHooks
