#pragma once
// Paths: native Linux paths; where the program joins a folder and a name it uses PathDelim.

#include "platform/SysUtils.h"

constexpr char PathDelim = '/';

String ExtractFilePath(const String& fileName); // folder with its trailing PathDelim
String ExtractFileDir(const String& fileName);  // folder without it
String ExtractFileName(const String& fileName);
String ExtractFileExt(const String& fileName); // with the dot, "" when none
String ChangeFileExt(const String& fileName, const String& extension);
String ExpandFileName(const String& fileName);
// The name of the file the system reaches by fileName: every symbolic link on the way followed
// (a dangling one too), and each ".." taken where the system takes it, after the link before it.
// The parts that do not exist are kept as written; no trailing PathDelim.
String ResolvedFileName(const String& fileName);
String IncludeTrailingPathDelimiter(const String& dir);
String ExcludeTrailingPathDelimiter(const String& dir);

String GetCurrentDir();
bool SetCurrentDir(const String& dir);
