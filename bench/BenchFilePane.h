#pragma once
// The file pane as the benchmarks that list folders drive it.

#include "editor/CorvaletForm.h"
#include "platform/FileListBox.h"
#include "platform/TestHooks.h"
#include "widgets/QmFilSys.h"

// The file pane's folder tree opened at the folder, as a click in it would.
inline void OpenFolderInPane(THTMLEMainForm& form, const String& folder) {
    dynamic_cast<TQmDirectoryListBox&>(*form.FindComponent("DirectoryListBox1"))
        .SetDirectory(folder);
}

// The folder opened in the file pane with every file listed and selected, the first one
// current, as Select All leaves it.
inline void ShowFolderAllSelected(THTMLEMainForm& form, const String& folder) {
    OpenFolderInPane(form, folder);
    TFileListBox& list = *form.WorkingFileList();
    list.SetMask("*.*");
    list.Update();
    for (int i = 0; i < list.Items().Count(); ++i)
        list.SetSelected(i, true);
    if (list.Items().Count() > 0)
        list.SetItemIndex(0);
}

// The most files the list's commands (Copy, Global Replace) take in one run, the first of those
// selected.
const int FilesACommandTakes = 500;

// Runs the command once for each lot of files a command takes, in the list's order, with that lot
// alone selected: how a user has every file of a large folder gone through. The command queues
// the answers to its prompts; false when one was left unused or a prompt was left unanswered.
template <typename Command> bool InLotsOfSelected(THTMLEMainForm& form, Command command) {
    TFileListBox& list = *form.WorkingFileList();
    bool answered = true;
    TestHooks::TUnansweredHandler before = TestHooks::SetUnansweredPromptHandler(
        [&answered](const TestHooks::TPrompt&, const String&) { answered = false; });
    for (int first = 0; first < list.Items().Count(); first += FilesACommandTakes) {
        for (int i = 0; i < list.Items().Count(); ++i)
            list.SetSelected(i, i >= first && i < first + FilesACommandTakes);
        list.SetItemIndex(first);
        command();
        answered = answered && TestHooks::QueuedAnswers() == 0;
        TestHooks::Reset();
    }
    TestHooks::SetUnansweredPromptHandler(before);
    return answered;
}
