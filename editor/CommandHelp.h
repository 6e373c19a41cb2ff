#pragma once
// The help topic of the command now running, as its help gate names it, noted for as long as the
// command runs. The dialogs it makes take it, so that F1 in one of them opens the topic of the
// command that opened it, unless the focused control has a topic of its own; the system's dialogs
// (files, fonts, printing, folders) ask for it when F1 is pressed in them. Once the command has
// ended no topic is noted, so a window that outlives it, or one that no command opens, answers F1
// with its own topic and never with that of whatever command ran last.

class TForm;

class TCommandHelpScope {
public:
    explicit TCommandHelpScope(int context);
    ~TCommandHelpScope();
    TCommandHelpScope(const TCommandHelpScope&) = delete;
    TCommandHelpScope& operator=(const TCommandHelpScope&) = delete;

private:
    int FOuter;
};

// A dialog made while a command runs takes that command's topic; made by none, it keeps its own.
void GiveCommandHelpContext(TForm& dialog);
