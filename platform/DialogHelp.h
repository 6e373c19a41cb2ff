#pragma once
// F1 in a system dialog of the stand-in (files, fonts, printing, folders, find): the window is the
// toolkit's, so the key is watched for there and leads to the dialog's help.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;
class TComponent;

// The topic F1 opens in a system dialog: its own, else that of the command that runs now, else
// that of the form that owns the dialog; the help's contents where none has one.
void ShowDialogHelp(int ownTopic, const TComponent* owner);

// F1 anywhere in the dialog while it is shown asks for its help. The dialog builds some of its
// controls only as it shows, so the key is watched for the whole application and taken when it
// is meant for the dialog or a control in it.
class TDialogHelpKey : public QObject {
public:
    TDialogHelpKey(QWidget& dialog, std::function<void()> help);
    ~TDialogHelpKey() override;
    TDialogHelpKey(const TDialogHelpKey&) = delete;
    TDialogHelpKey& operator=(const TDialogHelpKey&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A modeless dialog may go with the form that owns it while its key is still watched for.
    QPointer<QWidget> FDialog;
    std::function<void()> FHelp;
};

// Runs a system dialog modally, F1 in it leading to help.
int ExecWithHelp(QDialog& dialog, std::function<void()> help);

// The user of a test who presses F1 in a system dialog: run shows the dialog as it runs it for the
// user (through ExecWithHelp), and the dialog, instead of waiting, takes F1 through the window
// system at the control that has the focus, and is cancelled.
void PressHelpKeyIn(const std::function<void()>& run);
