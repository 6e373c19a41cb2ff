#include "platform/DialogHelp.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>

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

namespace {

// Inside PressHelpKeyIn: the next dialog run takes F1 instead of waiting for the user.
bool PressingHelpKey = false;

// The key comes from the window system, to the dialog's window, which hands it to its focused
// control; the dialog runs modally, so no other window takes it.
void PressHelpKeyInShown(QDialog& dialog) {
    PressingHelpKey = false;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.activateWindow();
    QCoreApplication::processEvents();
    QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
    dialog.hide();
}

} // namespace

int ExecWithHelp(QDialog& dialog, std::function<void()> help) {
    TDialogHelpKey key(dialog, std::move(help));
    if (!PressingHelpKey)
        return dialog.exec();
    PressHelpKeyInShown(dialog);
    return QDialog::Rejected;
}

void PressHelpKeyIn(const std::function<void()>& run) {
    PressingHelpKey = true;
    run();
    PressingHelpKey = false;
}
