#pragma once
// The main window as the program makes it, with its features, for the benchmarks that drive it.

#include "app/MainFormFeatures.h"
#include "editor/CorvaletForm.h"
#include "editor/Documents.h"
#include "widgets/QmFilSys.h"

#include <memory>

inline std::unique_ptr<THTMLEMainForm> MakeBenchMainWindow() {
    THTMLEMainForm::SetFeatureMaker(MakeMainFormFeatures);
    return std::make_unique<THTMLEMainForm>(nullptr);
}

// The file pane's folder tree opened at the folder, as a click in it would.
inline void OpenFolderInPane(THTMLEMainForm& form, const String& folder) {
    dynamic_cast<TQmDirectoryListBox&>(*form.FindComponent("DirectoryListBox1"))
        .SetDirectory(folder);
}
