#include "platform/DropDown.h"

#include "platform/KeyTables.h"
#include "platform/Peer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

// A drop-down and the button it dropped from, by their widgets, which go with the controls.
struct TDropped {
    QPointer<QWidget> DropDown;
    QPointer<QWidget> Button;
};

// Watches the whole application's input while a drop-down is open.
class TDropDownWatch : public QObject {
public:
    static TDropDownWatch& Instance() {
        static TDropDownWatch* watch = new TDropDownWatch;
        return *watch;
    }

    void Open(QWidget* dropDown, QWidget* button, TCloseUpHandler closeUp) {
        const auto from = IsOpen() ? std::find_if(FChain.begin(), FChain.end(),
                                                  [button](const TDropped& dropped) {
                                                      return Contains(dropped.DropDown, button);
                                                  })
                                   : FChain.end();
        if (from == FChain.end())
            CloseUp();
        else
            FChain.erase(from + 1, FChain.end());
        FChain.push_back({dropDown, button});
        FCloseUp = std::move(closeUp);
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(this);
    }

    // The handler runs after the watch is cleared, so whatever it does cannot close up again.
    void CloseUp() {
        const bool open = IsOpen();
        TCloseUpHandler closeUp = std::move(FCloseUp);
        FChain.clear();
        FCloseUp = nullptr;
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
        if (open && closeUp)
            closeUp();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsOpen())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* target = qobject_cast<QWidget*>(watched);
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            if (target && !PressKeepsOpen(target, at))
                CloseUp();
            return false;
        }
        case QEvent::KeyPress:
            if (VirtualKeyOf(*static_cast<QKeyEvent*>(event)) != VK_ESCAPE)
                return false;
            CloseUp();
            return true;
        default:
            return false;
        }
    }

private:
    // Open while the last drop-down still shows; one hidden by its own means is open no more.
    bool IsOpen() const {
        return !FChain.empty() && FChain.back().DropDown && FChain.back().DropDown->isVisible();
    }

    // A press is in a part when it lands on the part's window within the part's rectangle: a
    // control without a window of its own (a speed button) gets its presses through its parent.
    static bool Contains(const QWidget* part, const QWidget* target, const QPoint& at) {
        if (!part || !part->isVisible() || part->window() != target->window())
            return false;
        return QRect(part->mapToGlobal(QPoint(0, 0)), part->size()).contains(at);
    }
    static bool Contains(const QWidget* part, const QWidget* inner) {
        return part && inner && (part == inner || part->isAncestorOf(inner));
    }

    bool PressKeepsOpen(const QWidget* target, const QPoint& at) const {
        for (const TDropped& dropped : FChain)
            if (Contains(dropped.DropDown, target, at) || Contains(dropped.Button, target, at))
                return true;
        return false;
    }

    std::vector<TDropped> FChain;
    TCloseUpHandler FCloseUp;
};

} // namespace

void OpenDropDown(TControl& dropDown, TControl& button, TCloseUpHandler closeUp) {
    TDropDownWatch::Instance().Open(dropDown.Peer().Widget(), button.Peer().Widget(),
                                    std::move(closeUp));
}

void CloseDropDown() {
    TDropDownWatch::Instance().CloseUp();
}
