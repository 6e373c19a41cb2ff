// The message box is apart from the text routines, so that only a program with windows links it.

#include "publish/CodeExpansion.h"

#include "platform/Forms.h"

void ShowCodeErrorBox(const String& text, const String& caption) {
    Application->MessageBox(text, caption, MB_OK | MB_ICONERROR);
}
