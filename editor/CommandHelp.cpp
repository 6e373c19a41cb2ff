#include "editor/CommandHelp.h"

#include "platform/Forms.h"

// One command runs at a time, or one inside another: the application keeps the topic of the one
// running now, so that the system's dialogs, which serve many commands, find it too, and the
// outer command's topic comes back when the inner one ends.
TCommandHelpScope::TCommandHelpScope(int context)
    : FOuter(Application ? Application->CommandHelpContext() : 0) {
    if (Application)
        Application->SetCommandHelpContext(context);
}

TCommandHelpScope::~TCommandHelpScope() {
    if (Application)
        Application->SetCommandHelpContext(FOuter);
}

void GiveCommandHelpContext(TForm& dialog) {
    if (Application && Application->CommandHelpContext() != 0)
        dialog.SetHelpContext(Application->CommandHelpContext());
}
