#include "editor/CommandHelp.h"

#include "platform/Forms.h"

// One command runs at a time: its gate sets the topic before the command opens any dialog. The
// application keeps it, so that the system's dialogs, which serve many commands, find it too.
void NoteCommandHelpContext(int context) {
    if (Application)
        Application->SetCommandHelpContext(context);
}

void GiveCommandHelpContext(TForm& dialog) {
    dialog.SetHelpContext(Application ? Application->CommandHelpContext() : 0);
}
