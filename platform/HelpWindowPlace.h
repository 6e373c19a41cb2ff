#pragma once
// Where the help viewer's window stands: never over the window it helps with, while the screen
// has room for it elsewhere, and never too small to read.

#include "platform/Types.h"

// The size the help window opens at, and the smallest it is ever shown at: a column of about
// twenty characters beside its scroll bar, narrow enough to stand beside a dialog as wide as the
// tag checker on a screen 1024 pixels wide. A frame smaller than that (one the user shrank to
// nothing, or one remembered from a window that never was laid out) opens at the full size.
inline constexpr TSize HelpWindowSize{640, 560};
inline constexpr TSize HelpWindowMinSize{160, 160};

// Where the help window goes that wants to stand at wanted, within the work area, beside the
// helped window. Where wanted leaves the helped window free it stays; else the window goes beside
// it, on the side (left or right, else above or below) with the most room, shrunk to that room but
// never below the smallest size. Where no side has that much room, a helped window that may be
// covered (the main window, which may fill the screen) keeps the help where it wanted to be;
// any other gets the help where it covers least of it.
TRect HelpWindowPlace(const TRect& wanted, const TRect& helped, const TRect& area, bool mayCover);
