#include "platform/DialogHelp.h"
#include "platform/Forms.h"

#include <QCoreApplication>
#include <QKeyEvent>

void ShowDialogHelp(int ownTopic, const TComponent* owner) {
    if (!Application)
        return;
    int topic = ownTopic != 0 ? ownTopic : Application->CommandHelpContext();
    for (const TComponent* c = owner; topic == 0 && c; c = c->Owner())
        if (const auto* form = dynamic_cast<const TForm*>(c)) {
            topic = form->HelpContext();
            break;
        }
    if (topic != 0)
        Application->HelpContext(topic);
    else
        Application->HelpCommand(HELP_FINDER, 0);
}

TDialogHelpKey::TDialogHelpKey(QWidget& dialog, std::function<void()> help)
    : FDialog(&dialog), FHelp(std::move(help)) {
    QCoreApplication::instance()->installEventFilter(this);
}

TDialogHelpKey::~TDialogHelpKey() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TDialogHelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!FDialog || (widget != FDialog && !FDialog->isAncestorOf(widget)))
        return false;
    FHelp();
    return true;
}
