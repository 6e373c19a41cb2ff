#pragma once
// What the docks and the toolbars share, for their own units only.

#include "platform/Component.h"
#include "platform/Forms.h"
#include "platform/ToolWindow.h"
#include "widgets/QmToolbars.h"

namespace QmToolbars {

// Docks and toolbars belong to a form: they find their docks among its components. Throws
// message when owner is not a form.
TComponent* FormOwner(TComponent* owner, const char* message);
// Positions and lengths are added up wide and kept within int when they are set.
int ClampToInt(long long value);

// A window procedure put in front of a form's own by the toolbars the form owns: it gets the form,
// the message, and the procedure the form had, which it passes the message on to.
using TFormHookProc = void (*)(TWinControl& form, TMessage& message, const TWndMethod& previous);
// The first caller with this key and control puts procedure in front of the control's window
// procedure and adds appHook, when given, to the application's main-window hooks; every later
// caller is only counted, so all the toolbars of a form share one of each.
void InstallFormHook(int key, TWinControl* control, TWindowHook appHook, TFormHookProc procedure);
// Counts a caller off; the last one takes the application hook away and gives the control back
// the procedure it had, unless another has been put in front of the form's since.
void UninstallFormHook(int key, TWinControl* control);

} // namespace QmToolbars

// A drag of a toolbar by the mouse, from the press to the release of the left button.
struct TQmToolbar::TDrag {
    enum TKind { dkMove, dkSize, dkClose } Kind = dkMove;
    TScreenOutline Outline;
    std::unique_ptr<TInputHold> Hold;
    bool ShowHint = true;
    // Moving: the grab point and size, and the size the toolbar takes floating or in each dock.
    TPoint Grab{};
    TSize GrabSize{};
    bool NoDocking = false;
    TPoint Pointer{};
    std::vector<std::pair<TQmDock*, TSize>> Sizes;
    TQmDock* Target = nullptr;
    // Sizing: the edge, the window sizes of the wrap layouts and the choice among them.
    TFrameHit Edge = fhNone;
    std::vector<TSize> SizeList;
    int Threshold = 12;
    TRect Start{};
    TSize Choice{};
    bool Moved = false;
    bool Shrinking = false;
};
