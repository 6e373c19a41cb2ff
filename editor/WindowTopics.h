#pragma once
// The help topics of windows that no command of the help-pointer table names: those that commands
// taking no part in help-pointer mode open, and those that several commands share. Each has its
// topic in the shipped help index (data/help/Quiltmarker.hlp).

#include "editor/HelpPointer.h"

namespace HelpContexts {

constexpr THelpContext DownloadTimeWindow = 244;
constexpr THelpContext ModifiedFilesWindow = 282;
constexpr THelpContext PublishFolderWindow = 812;
constexpr THelpContext ISPSelectWindow = 814;

} // namespace HelpContexts
