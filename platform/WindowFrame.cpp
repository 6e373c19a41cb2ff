#include "platform/WindowFrame.h"
#include "platform/TestHooks.h"

#include <QApplication>
#include <QWidget>

namespace {

bool HasTitleBar(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return window.isWindow() && !window.windowFlags().testFlag(Qt::FramelessWindowHint) &&
           (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

// The frame the window manager put around the window, none while it has not framed it. A test's
// windows get the frame the test gives them, as the window manager would.
QMargins FrameGiven(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    const QMargins given(inside.left() - frame.left(), inside.top() - frame.top(),
                         frame.right() - inside.right(), frame.bottom() - inside.bottom());
    if (!given.isNull() || !TestHooks::Active() || !HasTitleBar(window))
        return given;
    const TRect widths = TestHooks::WindowFrame();
    return QMargins(widths.Left, widths.Top, widths.Right, widths.Bottom);
}

} // namespace

QMargins FrameMarginsOf(const QWidget& window) {
    const QMargins own = FrameGiven(window);
    if (!own.isNull() || !HasTitleBar(window))
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible() && HasTitleBar(*other))
            if (const QMargins frame = FrameGiven(*other); !frame.isNull())
                return frame;
    return own;
}

QRect FrameGeometryOf(const QWidget& window) {
    return window.geometry().marginsAdded(FrameMarginsOf(window));
}

void SetFrameGeometry(QWidget& window, const QRect& place) {
    window.setGeometry(place.marginsRemoved(FrameMarginsOf(window)));
}
