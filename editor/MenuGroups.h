#pragma once
// The names of the groups the shell makes in the main window's menus and the file list's menu,
// for the features to put their items in (editor/MenuPlaces.h). A name is unique within its menu;
// the same word may name a group in another menu. Each group is one feature's, so no two features
// share a place and the order they were made in decides nothing.

#include "platform/SysUtils.h"

namespace MenuGroup {
// File, in its order; New and Open hold submenus of their own groups.
inline const String New = "new";
inline const String Open = "open";
inline const String Save = "save";
inline const String Templates = "templates";
inline const String Print = "print";
inline const String Check = "check";
inline const String Analyse = "analyse";
inline const String Index = "index";
inline const String Close = "close";
inline const String Exit = "exit";
inline const String Files = "files";
// File's New menu and Open menu.
inline const String Blank = "blank";
inline const String Template = "template";
inline const String Framework = "framework";
inline const String File = "file";
// Edit, in its order.
inline const String Clipboard = "clipboard";
inline const String Selection = "selection";
inline const String Find = "find";
inline const String Case = "case";
inline const String Global = "global";
inline const String GoTo = "goto";
inline const String Indent = "indent";
inline const String Bookmark = "bookmark";
inline const String Transform = "transform";
inline const String Colour = "colour";
inline const String Formatting = "formatting";
inline const String Repeat = "repeat";
inline const String Attributes = "attributes";
// Tools, and its Publish menu.
inline const String Validate = "validate";
inline const String Publish = "publish";
inline const String Current = "current";
inline const String Multiple = "multiple";
// View, in its order.
inline const String Internal = "internal";
inline const String Browsers = "browsers";
inline const String Browsing = "browsing";
inline const String Multimedia = "multimedia";
inline const String Offline = "offline";
inline const String Marks = "marks";
inline const String Layout = "layout";
inline const String Pane = "pane";
inline const String Listing = "listing";
inline const String Report = "report";
// Preferences, in its order, and its Set up menu.
inline const String Font = "font";
inline const String Viewing = "viewing";
inline const String Browser = "browser";
inline const String Colouring = "colouring";
inline const String Colours = "colours";
inline const String Editing = "editing";
inline const String Autosave = "autosave";
inline const String Typing = "typing";
inline const String Margins = "margins";
inline const String Wrapping = "wrapping";
inline const String Splash = "splash";
inline const String Setup = "setup";
inline const String Texts = "texts";
inline const String Masks = "masks";
inline const String Publisher = "publisher";
inline const String Help = "help";
inline const String Extension = "extension";
// Help, the hidden keyboard menu, the pages' pop-up menu and the file list's.
inline const String Reference = "reference";
inline const String Shortcuts = "shortcuts";
inline const String Pages = "pages";
inline const String Published = "published";
inline const String Download = "download";
} // namespace MenuGroup
