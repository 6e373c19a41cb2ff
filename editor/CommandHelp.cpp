#include "editor/CommandHelp.h"

#include "platform/Forms.h"

namespace {

// One command runs at a time: its gate sets this before the command makes any dialog.
int CommandHelpContext = 0;

} // namespace

void NoteCommandHelpContext(int context) {
    CommandHelpContext = context;
}

void GiveCommandHelpContext(TForm& dialog) {
    dialog.SetHelpContext(CommandHelpContext);
}
