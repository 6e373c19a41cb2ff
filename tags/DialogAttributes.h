#pragma once
// What every element dialog repeats when it writes its element: attribute texts in the house
// form (upper-case name after one blank, left out when empty), values that stay one attribute
// whatever the user typed, image sizes, and URLs relative to the page.

#include "platform/SysUtils.h"

class TCheckBox;
class TEdit;
class TUpDown;
class THTMLEMainForm;
class TOpenDialog;

// A value for inside an attribute's quotes: the quote mark ("&quot;", or "&#39;" for an
// apostrophe) and an "&" that starts no character reference ("&amp;") are written as references,
// so the value ends where the browser expects it to.
String QuotedValue(const String& value, char quote = '"');
// A value read from inside an attribute's quotes, with "&quot;", "&#39;" and "&amp;" as the
// characters they stand for: what QuotedValue was given.
String UnquotedValue(const String& value);
// A value for inside a script's string literal between the given quote marks: a backslash or that
// quote mark gets a backslash, and "</" before "script" is written "<\/", so neither the string
// nor the SCRIPT element ends early. A value that stands inside an attribute's quotes as well
// goes through QuotedValue after this.
String ScriptStringValue(const String& value, char quote);
// " NAME=\"value\"", or "" when the value is empty.
String QuotedAttribute(const String& name, const String& value);
// The value as typed when it stays one attribute value unquoted; quoted after all when it would
// not (a blank, a quote, ">"...).
String PlainValue(const String& value);
// " NAME=" and the PlainValue, or "" when the value is empty.
String PlainAttribute(const String& name, const String& value);
// " NAME" when the box is ticked, else "".
String CheckedOption(const TCheckBox* box, const String& name);
// " NAME=1" when the box is ticked, else " NAME=0".
String OnOffAttribute(const String& name, const TCheckBox* box);
// " NAME=" and the up-down's position, or "" when its box is empty: the position, not the typed
// text, so a number outside the up-down's range never reaches the page.
String PositionAttribute(const String& name, const TEdit* box, const TUpDown* upDown);

// The folder whose relative URLs a dialog writes: the active page's file's folder, or the file
// pane's current folder for an untitled page or none; ends in PathDelim.
String DialogPageFolder(const THTMLEMainForm& main);
// The URL of a chosen file relative to the page folder.
String URLFromPage(const String& filePath, const String& pageFolder);
// The file that a URL written relative to the page folder names; an absolute path stays as it is.
String FileFromPage(const String& url, const String& pageFolder);
// The "..." beside a dialog's file box: the open dialog starts in the page folder, and the file
// chosen goes into the box as its URL relative to that folder. False when the user cancelled.
bool BrowseFromPage(TOpenDialog& dialog, const String& pageFolder, TEdit& box);

// The width (selector 'W') or height ('H') of the image as decimal text, read by the reader of
// every kind whose extension the path holds as ".gif"/".GIF", ".jpg"/".JPG", ".bmp"/".BMP" or
// ".png"/".PNG" (a later kind's answer replacing an earlier one); "" when it names no kind.
String ImageSizeOf(const String& path, char selector);
