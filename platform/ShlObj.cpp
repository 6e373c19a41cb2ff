#include "platform/ShlObj.h"
#include "platform/DialogHelp.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/Peer.h"
#include "platform/TestHooks.h"

#include <QFile>
#include <QFileDialog>

namespace {

// The browser has no topic of its own: F1 opens that of the command that runs it, else that of
// the window that owns it.
void ShowBrowserHelp(HWND owner) {
    ShowDialogHelp(0, FindControl(owner));
}

String ShownChoice(HWND owner, const String& title, const String& startFolder) {
    TWinControl* control = FindControl(owner);
    QFileDialog dialog(control ? control->Peer().Widget() : nullptr, DisplayText(title),
                       QFile::decodeName(QByteArray::fromStdString(startFolder)));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (ExecWithHelp(dialog, [owner] { ShowBrowserHelp(owner); }) != QDialog::Accepted ||
        dialog.selectedFiles().isEmpty())
        return String();
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

// The answer of a test, or an empty text when it cancelled. The prompt records the folder the
// browser would have opened at; an answer that presses F1 presses it in the browser as shown.
String HookedChoice(HWND owner, const String& title, const String& startFolder) {
    TestHooks::TDialogAnswer answer;
    if (!TestHooks::TakeDialogAnswer(
            "FolderBrowser", title, answer, startFolder,
            [&] { PressHelpKeyIn([&] { ShownChoice(owner, title, startFolder); }); }) ||
        !answer.Accepted)
        return String();
    return answer.Folder;
}

} // namespace

bool SHBrowseForFolder(HWND owner, const String& title, const String& startFolder, String& folder) {
    TModalScope modal;
    // A start folder that is not there leaves the browser where it opens by itself.
    String start = DirectoryExists(startFolder) ? startFolder : String();
    String chosen =
        TestHooks::Active() ? HookedChoice(owner, title, start) : ShownChoice(owner, title, start);
    if (chosen.empty())
        return false;
    folder = chosen.size() > 1 ? ExcludeTrailingPathDelimiter(chosen) : chosen;
    return true;
}
