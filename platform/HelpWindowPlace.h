#pragma once
// Where the help viewer's window stands beside a dialog that runs modally.

#include "platform/Types.h"

// Where the help window of the size goes beside a dialog, within the work area: on the side with
// more room, as wide as that room allows but never narrower than a readable width, its top at the
// dialog's top and kept inside the area.
TRect HelpWindowPlaceBeside(const TRect& dialog, const TRect& area, const TSize& size);
