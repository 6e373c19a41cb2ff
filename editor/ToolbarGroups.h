#pragma once
// The names of the groups the shell makes on the main window's toolbars, in their order, for the
// features to put their buttons in (editor/ToolbarPlaces.h). A name is unique within its toolbar;
// each group is one feature's, so no two features share a place and the order they were made in
// decides nothing.

#include "platform/SysUtils.h"

namespace ToolbarGroup {
// The standard toolbar, in its order.
inline const String File = "file";
inline const String Print = "print";
inline const String Close = "close";
inline const String Internal = "internal";
inline const String Help = "help";
inline const String Analyse = "analyse";
inline const String Publish = "publish";
inline const String Browsers = "browsers";
// The editing toolbar, in its order.
inline const String Clipboard = "clipboard";
inline const String Bookmark = "bookmark";
inline const String Find = "find";
inline const String Selection = "selection";
inline const String Indent = "indent";
inline const String Global = "global";
} // namespace ToolbarGroup
