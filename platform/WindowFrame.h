#pragma once
// The frame that the window manager draws around a window (its edges and title bar), for the
// platform's own .cpp files only. A place on the screen that the user sees, and that must fit the
// screen, is the frame's: the window's own geometry is only the part inside it.

#include <QMargins>
#include <QRect>

class QWidget;

// The widths of the window's frame. A window the window manager has not framed yet (one not
// shown so far) is taken to get the frame it gave the program's other windows with a title bar.
QMargins FrameMarginsOf(const QWidget& window);
// Where the window stands on the screen, frame included.
QRect FrameGeometryOf(const QWidget& window);
// Puts the window where its frame covers place.
void SetFrameGeometry(QWidget& window, const QRect& place);
