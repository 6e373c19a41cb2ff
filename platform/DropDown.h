#pragma once
// A control that drops down from a button, as a combo box's list does. While it is open, Escape,
// a mouse press anywhere but on it or on its button, and the start of a modal window close it up:
// its close-up handler runs once and it is forgotten, so the keys typed after go where they went
// before it opened.

#include "platform/Controls.h"

#include <functional>

using TCloseUpHandler = std::function<void()>;

// Opens the shown control as the button's drop-down. A drop-down open already closes up first,
// unless the new one drops from it (the button lies in it): then both stay open, a press on either
// keeps them open, and the new handler, which closes up both, takes over. One dropped from it
// before gives way to the new one.
void OpenDropDown(TControl& dropDown, TControl& button, TCloseUpHandler closeUp);
// Closes up the open drop-down; nothing happens when none is open or it was hidden meanwhile.
void CloseDropDown();
