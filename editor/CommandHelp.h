#pragma once
// The help topic of the command now running, as its help gate names it. The dialogs it makes
// take it, so that F1 in one of them opens the topic of the command that opened it, unless the
// focused control has a topic of its own; the system's dialogs (files, fonts, printing) ask for
// it when F1 is pressed in them.

class TForm;

void NoteCommandHelpContext(int context);
void GiveCommandHelpContext(TForm& dialog);
