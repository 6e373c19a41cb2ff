#pragma once
// The file pane as the benchmarks that list folders drive it.

#include "editor/CorvaletForm.h"
#include "widgets/QmFilSys.h"

// The file pane's folder tree opened at the folder, as a click in it would.
inline void OpenFolderInPane(THTMLEMainForm& form, const String& folder) {
    dynamic_cast<TQmDirectoryListBox&>(*form.FindComponent("DirectoryListBox1"))
        .SetDirectory(folder);
}
