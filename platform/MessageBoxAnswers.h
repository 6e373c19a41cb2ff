#pragma once
// What a message box answers without a click.

#include "platform/Messages.h"

// The answer Enter gives a box of these flags (MB_...): its default button, which has the focus as
// the box shows; the first button unless the flags name another.
int MessageBoxDefaultAnswer(UINT flags);
