/*
 * Turns a control into a frameless tool window owned by another window, draws a halftone outline
 * on the screen, and holds the keyboard and the other mouse buttons during a drag. MakeToolWindow
 * installs an application-wide filter, once. On the first expose of each non-tool top-level
 * window, that filter hides and shows again the visible tool windows directly under it, on the
 * next pass of the event loop. TScreenOutline owns a masked widget that ignores input, and a
 * file-wide pointer records which outline is on screen; Hide and the destructor clear it.
 * TInputHold filters every event of the application for as long as it lives.
 */
#include "platform/ToolWindow.h"

#include "platform/KeyTables.h"
#include "platform/Peer.h"
#include "platform/Win32Draw.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWindow>

namespace {

// A window manager takes a tool window for its owner's only when the owner is on the screen as
// the tool window is mapped: a floating toolbar restored at start, mapped before the main window,
// would stay under the main window for good. So when a window is first on the screen, the tool
// windows it owns are mapped again.
class TToolWindowsRemap : public QObject {
public:
    static void Install() {
        // The static pointer makes the filter once per run; its parent is qApp, so it lives as
        // long as the application.
        static TToolWindowsRemap* installed = nullptr;
        if (installed)
            return;
        installed = new TToolWindowsRemap(qApp);
        qApp->installEventFilter(installed);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Always returns false, so the expose still reaches the window. The property limits the
        // remap to each window's first expose.
        if (event->type() == QEvent::Expose && watched->isWindowType())
            if (QWidget* window = WidgetOf(static_cast<QWindow*>(watched));
                window && window->windowType() != Qt::Tool &&
                !window->property(Remapped).toBool()) {
                window->setProperty(Remapped, true);
                // A zero timer runs the remap after the expose is handled; with the window as
                // context it is dropped if the window is destroyed first.
                QTimer::singleShot(0, window, [window] { RemapToolWindowsOf(window); });
            }
        return false;
    }

private:
    using QObject::QObject;
    static constexpr const char* Remapped = "qmToolWindowsRemapped";

    static QWidget* WidgetOf(const QWindow* window) {
        // Returns nullptr when no top-level widget owns the window, and then nothing is remapped.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == window)
                return widget;
        return nullptr;
    }

    static void RemapToolWindowsOf(QWidget* ownerWindow) {
        // Only direct children are searched, which are the windows that MakeToolWindow parents to
        // the owner's window.
        for (QWidget* child :
             ownerWindow->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isWindow() && child->windowType() == Qt::Tool && child->isVisible()) {
                child->hide();
                child->show();
            }
    }
};

} // namespace

void MakeToolWindow(TControl& control, const TControl& owner) {
    QWidget* widget = control.Peer().Widget();
    QWidget* ownerWindow = owner.Peer().Widget()->window();
    TToolWindowsRemap::Install();
    // In Qt, setParent leaves the widget hidden, so its visibility is read before and restored
    // after.
    const bool shown = widget->isVisible();
    widget->setParent(ownerWindow,
                      Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    widget->setFocusPolicy(Qt::NoFocus);
    // Now that the widget is a window, these values are screen coordinates.
    widget->setGeometry(control.Left(), control.Top(), control.Width(), control.Height());
    widget->setVisible(shown);
}

bool IsIconic(const TControl& owner) {
    return owner.Peer().Widget()->isMinimized();
}

// ---- The outline

namespace {

const TScreenOutline* CurrentOutline = nullptr;

} // namespace

struct TScreenOutline::TWidget : QWidget {
    TWidget()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    int Thickness = 1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QBrush halftone(Qt::black, Qt::Dense4Pattern);
        const int w = width();
        const int h = height();
        // For a 100x40 frame with Thickness 3, t is 3: the top edge covers rows 0 to 2 and the
        // bottom edge rows 37 to 39. The sides cover only rows 3 to 36, so the corners are not
        // painted twice.
        const int t = std::min(Thickness, std::min(w, h) / 2 + 1);
        painter.fillRect(0, 0, w, t, halftone);
        painter.fillRect(0, h - t, w, t, halftone);
        painter.fillRect(0, t, t, h - 2 * t, halftone);
        painter.fillRect(w - t, t, t, h - 2 * t, halftone);
    }
};

TScreenOutline::TScreenOutline() : FWidget(std::make_unique<TWidget>()) {}

TScreenOutline::~TScreenOutline() {
    // The pointer is cleared only if it points to this object, so another outline shown later
    // stays current.
    if (CurrentOutline == this)
        CurrentOutline = nullptr;
}

void TScreenOutline::Hide() {
    FWidget->hide();
    if (CurrentOutline == this)
        CurrentOutline = nullptr;
}

void TScreenOutline::Show(const TRect& rect, int thickness) {
    FRect = rect;
    FThickness = thickness;
    // An empty rectangle still updates FRect and FThickness before it hides the frame.
    if (IsRectEmpty(rect)) {
        Hide();
        return;
    }
    CurrentOutline = this;
    FWidget->Thickness = thickness;
    FWidget->setGeometry(rect.Left, rect.Top, rect.Width(), rect.Height());
    // Only the edges are part of the window, so what lies inside the frame stays in view even
    // without a compositing window manager.
    const QRegion whole(0, 0, rect.Width(), rect.Height());
    // A 100x40 rectangle with thickness 3 keeps a 94x34 hole at (3,3).
    FWidget->setMask(whole.subtracted(QRegion(thickness, thickness, rect.Width() - 2 * thickness,
                                              rect.Height() - 2 * thickness)));
    FWidget->show();
    FWidget->update();
}

const TScreenOutline* TScreenOutline::Current() {
    return CurrentOutline;
}

// ---- Input held by a drag

struct TInputHold::TFilter : QObject {
    std::function<void(int, bool)> OnKey;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool down = event->type() == QEvent::KeyPress;
            const int virtualKey = VirtualKeyOf(*key);
            NoteKeyInput(virtualKey, down);
            // Every key is noted, auto-repeats included, but OnKey hears only real presses and
            // releases. Returning true keeps all keys from the widgets.
            if (!key->isAutoRepeat() && OnKey)
                OnKey(virtualKey, down);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Only the left button passes on, so the drag keeps its own button.
            return static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
        case QEvent::ContextMenu:
        // These are swallowed, so no context menu or shortcut fires during the hold.
        case QEvent::ShortcutOverride:
            return true;
        default:
            return false;
        }
    }
};

TInputHold::TInputHold(std::function<void(int virtualKey, bool down)> onKey)
    : FFilter(std::make_unique<TFilter>()) {
    FFilter->OnKey = std::move(onKey);
    // Without an application no filter is installed; the destructor checks the same before it
    // removes one.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(FFilter.get());
}

TInputHold::~TInputHold() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(FFilter.get());
}
