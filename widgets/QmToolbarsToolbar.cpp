/*
 * A toolbar control that lays its visible child controls out in rows, either docked in a TQmDock
 * or floating in its own small window, and sizes itself to fit them. Insertions and removals of
 * children keep FOrder, the layout order; any change goes through Rearrange to ArrangeControls,
 * which splits the children into groups ending at separators, wraps groups and controls at the
 * wrap width, positions them and resizes the toolbar, whose new bounds make its dock arrange its
 * rows again. FLayoutLock and LayoutSkipped stop layout from re-entering itself and from running
 * while loading, being built or being destroyed. SetDockedTo and SetParent move the toolbar
 * between docks and floating and keep each dock's list of bars up to date.
 */
#include "widgets/QmToolbars.h"
#include "widgets/QmToolbarsPrivate.h"

#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "platform/ToolWindow.h"
#include "platform/Win32Draw.h"

#include <algorithm>
#include <climits>

using QmToolbars::ClampToInt;
using QmToolbars::FormOwner;

namespace {

// Across runs from row to row, along runs within a row; each margin is in pixels.
struct TMargins {
    int AcrossStart;
    int AcrossEnd;
    int AlongStart;
    int AlongEnd;
};

// Orientation 0 gets its own margins; any other leaves 11 pixels at the row's start when there is
// a drag handle, clearing the bars PaintDragHandle draws up to x or y 10.
TMargins MarginsFor(int orientation, bool dragHandle) {
    if (orientation == 0)
        return TMargins{2, 1, 4, 4};
    return TMargins{2, 2, dragHandle ? 11 : 2, 2};
}

} // namespace

// Controls up to and including the separator that ends the group; the sums leave the separator
// out.
struct TQmToolbar::TControlGroup {
    int Width = 0;
    int Height = 0;
    std::vector<TControl*> Controls;
};

// FormOwner throws unless AOwner is a form, which is what makes the later static_cast to TForm
// hold.
TQmToolbar::TQmToolbar(TComponent* AOwner)
    : TCustomControl(FormOwner(AOwner, "TQmToolbar must be owned by a form")) {
    // Held during construction so style and colour changes do not lay out; released just before
    // the first Rearrange.
    ++FLayoutLock;
    TControlStyle style = ControlStyle();
    style << csAcceptsControls << csClickEvents << csSetCaption << csDoubleClicks;
    style >> csCaptureMouse >> csOpaque;
    SetControlStyle(style);
    FRowSize = TRowSizeInfo{8, 8, 12, 12};
    SetColor(clBtnFace);
    FOwnerForm = static_cast<TForm*>(Owner());
    // Key 0 is shared by all toolbars of a form, so the form gets a single hook, counted per
    // toolbar.
    QmToolbars::InstallFormHook(
        0, FOwnerForm,
        [form = FOwnerForm](TMessage& Message) { return ToolbarAppHook(form, Message); },
        FormHookWndProc);
    --FLayoutLock;
    Rearrange();
}

TQmToolbar::~TQmToolbar() {
    QmToolbars::UninstallFormHook(0, OwnerForm());
    FDrag.reset();
    // Never released: no layout runs while the toolbar leaves its dock and is torn down.
    ++FLayoutLock;
    if (TQmDock* dock = DockedTo())
        dock->InsertRemoveBar(false, this, false);
}

TQmDock* TQmToolbar::DockedTo() const {
    return dynamic_cast<TQmDock*>(Parent());
}

void TQmToolbar::SetDefaultDock(TQmDock* value) {
    if (!Change(FDefaultDock, value))
        return;
    // Registers for notice of the dock being freed, on which Notification clears FDefaultDock.
    if (value)
        value->FreeNotification(this);
}

// The dock re-sorts its rows only on a real change and only while docked.
void TQmToolbar::SetDockRow(int value) {
    if (!Change(FDockRow, value))
        return;
    if (TQmDock* dock = DockedTo())
        dock->ArrangeToolbars();
}

void TQmToolbar::SetDockPos(int value) {
    if (!Change(FDockPos, value))
        return;
    if (TQmDock* dock = DockedTo())
        dock->ArrangeToolbars();
}

// A plain forward to SetBounds, so a docked toolbar's dock re-arranges here too.
void TQmToolbar::SetTrueBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    SetBounds(ALeft, ATop, AWidth, AHeight);
}

// A docked toolbar's change of size makes its dock arrange its rows again.
void TQmToolbar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (TQmDock* dock = DockedTo())
        dock->ArrangeToolbars();
}

namespace {

// Holds a toolbar's layout back for a scope, however it ends.
class TLayoutLock {
public:
    // Raises the counter on entry and lowers it on exit, exceptions included.
    explicit TLayoutLock(int& count) : FCount(count) { ++FCount; }
    ~TLayoutLock() { --FCount; }
    TLayoutLock(const TLayoutLock&) = delete;
    TLayoutLock& operator=(const TLayoutLock&) = delete;

private:
    int& FCount;
};

// Unlocks a dock at the end of a scope, however it ends.
struct TDockUpdate {
    TQmDock* Dock;
    // A null dock is allowed and does nothing, so callers need not test first.
    explicit TDockUpdate(TQmDock* dock) : Dock(dock) {
        if (Dock)
            Dock->BeginUpdate();
    }
    ~TDockUpdate() {
        if (Dock)
            Dock->EndUpdate();
    }
    TDockUpdate(const TDockUpdate&) = delete;
    TDockUpdate& operator=(const TDockUpdate&) = delete;
};

} // namespace

// Moves the toolbar into value, or floating when value is null. OnDockChanging and OnDockChanged
// fire only when the dock really changes; the new dock holds its updates until the move is done,
// then arranges its rows.
void TQmToolbar::SetDockedTo(TQmDock* value) {
    TQmDock* old = DockedTo();
    const bool changing = value != old;
    if (changing && OnDockChanging)
        OnDockChanging(this);
    {
        TDockUpdate lock(value);
        // Hidden while it moves, so it is not seen half-way.
        const bool hiding = changing && Visible();
        if (hiding) {
            // A non-zero count tells WndProc and SetParent that the hiding belongs to a move, so
            // the dock keeps the bar's slot.
            ++FHidingCount;
            // The old dock holds updates only while the toolbar is hidden.
            TDockUpdate oldLock(old);
            SetVisible(false);
        }
        if (value)
            MoveIntoDock(value);
        else
            MoveToFloat();
        Rearrange();
        if (hiding) {
            SetVisible(true);
            --FHidingCount;
        }
    }
    if (value)
        value->ArrangeToolbars();
    if (changing && OnDockChanged)
        OnDockChanged(this);
}

// The children are laid out for the dock before the toolbar shows there.
void TQmToolbar::MoveIntoDock(TQmDock* dock) {
    // Laid out with the dock's orientation before the parent changes, so the children are already
    // in place when it shows there.
    if (Parent() || FFloating)
        ArrangeControls(true, false, FFloatingWrapWidth, dock);
    if (Parent() != dock) {
        // Locked so reparenting itself lays nothing out.
        TLayoutLock lock(FLayoutLock);
        SetParent(dock);
    }
}

// A toolbar that never floated starts at the top-left corner of the screen, as large as it was.
void TQmToolbar::MoveToFloat() {
    // A toolbar bounded (10, 20, 110, 46) grows to (6, 20, 114, 69) with a 4-pixel frame and
    // 15-pixel caption, then moves to (0, 0, 108, 49).
    if (IsRectEmpty(FFloatingRect)) {
        const TRect grown = GrowRectByFloatingFrame(GetTrueBounds());
        FFloatingRect = Moved(grown, -grown.Left, -grown.Top);
    }
    if (!FFloating) {
        TLayoutLock lock(FLayoutLock);
        SetParent(nullptr);
        StartFloating();
    }
    ArrangeControls(true, false, FFloatingWrapWidth, nullptr);
    SetTrueBoundsRect(FFloatingRect);
}

// A toolbar put straight on its form floats; none leaves it without a window.
void TQmToolbar::SetParent(TWinControl* value) {
    // Setting the owner form as parent means floating: the control gets no parent and
    // StartFloating makes it a window.
    const bool toForm = value && value == Owner();
    if (toForm)
        value = nullptr;
    // Any parent but a dock, the form or none throws EInvalidOperation.
    if (value && !dynamic_cast<TQmDock*>(value))
        throw EInvalidOperation(
            "TQmToolbar can only be placed on a TQmDock or directly on the form");
    // Reparenting to the same dock or to none does nothing; the form always goes through, so it
    // re-floats.
    if (value == Parent() && !toForm)
        return;
    const bool destroying = IsDestroying();
    // OnRecreating and OnRecreated are not fired while the toolbar is being destroyed.
    if (!destroying && OnRecreating)
        OnRecreating(this);
    // Floating and hidden are cleared before reparenting; StartFloating sets floating again only
    // for the form.
    if (TQmDock* old = DockedTo())
        old->InsertRemoveBar(false, this, false);
    FFloating = false;
    FHidden = false;
    TCustomControl::SetParent(value);
    if (TQmDock* dock = DockedTo())
        dock->InsertRemoveBar(true, this, Visible() || FHidingCount > 0);
    if (toForm)
        StartFloating();
    if (!destroying && OnRecreated)
        OnRecreated(this);
}

// The order comes from the places before the control's own loading arranges the children.
void TQmToolbar::Loaded() {
    // Sorted before the base's loading ends, which lays out the children in the order of their
    // stored places.
    SortOrderByPosition();
    TCustomControl::Loaded();
    if (FFloating)
        FloatAtFormPlace();
    Rearrange();
    // A floating toolbar starts hidden if the program is not the active one.
    ShowHideFloatingToolbars(Owner(), Application->Active());
}

// A toolbar that the form put straight on itself floats where it lay on the form, in full view.
void TQmToolbar::FloatAtFormPlace() {
    // The form-client position the toolbar had is taken to screen coordinates and used as the
    // window's place.
    const TPoint screen = OwnerForm()->ClientToScreen(TPoint{Left(), Top()});
    SetTrueBounds(screen.x, screen.y, Width(), Height());
    // Passing false keeps the window inside the work area even when part of it was already
    // showing.
    MoveOnScreen(false);
}

void TQmToolbar::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDefaultDock)
        FDefaultDock = nullptr;
}

// The base's alignment is replaced by the toolbar's own layout.
void TQmToolbar::AlignControls(TControl* /*AControl*/, TRect& /*Rect*/) {
    Rearrange();
}

void TQmToolbar::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_VISIBLECHANGED:
        // A visibility change while not moving adds or removes the bar in its dock.
        if (TQmDock* dock = DockedTo(); dock && FHidingCount == 0)
            dock->InsertRemoveBar(Visible(), this, Visible());
        TCustomControl::WndProc(Message);
        return;
    case CM_CONTROLLISTCHANGE: {
        TCustomControl::WndProc(Message);
        // WParam is the control and a non-zero LParam means it was added; erasing first keeps each
        // control once, with new ones at the end.
        auto* control = reinterpret_cast<TControl*>(Message.WParam);
        std::erase(FOrder, control);
        if (Message.LParam != 0)
            FOrder.push_back(control);
        Rearrange();
        return;
    }
    case WM_MOVE:
        TCustomControl::WndProc(Message);
        // Only a dock with a background picture needs this, since Paint places the tiles by the
        // toolbar's position.
        if (TQmDock* dock = DockedTo(); dock && !dock->Background().Empty())
            Invalidate();
        return;
    case CM_TEXTCHANGED:
        TCustomControl::WndProc(Message);
        // Only the floating frame shows the caption text.
        if (FFloating)
            Invalidate();
        return;
    default:
        TCustomControl::WndProc(Message);
        return;
    }
}

// The order of the controls as a form resource placed them; from then on only the list counts.
void TQmToolbar::SortOrderByPosition() {
    const bool vertical = DockOrientation(DockedTo()) == 2;
    // Stable, so controls at the same place keep their list order; vertical docks sort by Top,
    // others by Left.
    std::stable_sort(FOrder.begin(), FOrder.end(), [vertical](TControl* a, TControl* b) {
        return vertical ? a->Top() < b->Top() : a->Left() < b->Left();
    });
}

// Only visible direct children in FOrder count. A separator closes its group and the next control
// opens a new one: A, B, Sep, C gives {A, B, Sep} and {C}.
std::vector<TQmToolbar::TControlGroup> TQmToolbar::BuildGroups() const {
    std::vector<TControl*> controls;
    for (TControl* control : FOrder)
        if (control->Visible() && control->Parent() == this)
            controls.push_back(control);
    std::vector<TControlGroup> groups;
    bool startGroup = true;
    for (TControl* control : controls) {
        if (startGroup)
            groups.emplace_back();
        TControlGroup& group = groups.back();
        group.Controls.push_back(control);
        startGroup = dynamic_cast<TQmToolbarSep*>(control) != nullptr;
        if (!startGroup) {
            group.Width += control->Width();
            group.Height += control->Height();
        }
    }
    return groups;
}

bool TQmToolbar::LayoutSkipped() const {
    // Also skipped while the parent is being destroyed.
    if (FLayoutLock > 0 || IsLoading() || IsDestroying())
        return true;
    return Parent() && Parent()->IsDestroying();
}

void TQmToolbar::Rearrange() {
    ArrangeControls(true, true, FFloatingWrapWidth, DockedTo());
}

// Separators and hidden controls are not measured; the largest sizes are at least 8, and each
// thickness is the largest size plus 4.
TRowSizeInfo TQmToolbar::MeasureControls() const {
    TRowSizeInfo own{8, 8, 0, 0};
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (!control->Visible() || dynamic_cast<TQmToolbarSep*>(control))
            continue;
        own.LargestHeight = std::max(own.LargestHeight, control->Height());
        own.LargestWidth = std::max(own.LargestWidth, control->Width());
    }
    own.HorzThickness = own.LargestHeight + 4;
    own.VertThickness = own.LargestWidth + 4;
    return own;
}

// Returns the client size the layout needs. With apply, children get their bounds; with resize,
// the toolbar's own size changes to fit. A skipped layout returns the current client size.
TSize TQmToolbar::ArrangeControls(bool apply, bool resize, int wrapWidth, TQmDock* dock) {
    if (LayoutSkipped())
        return TSize{ClientWidth(), ClientHeight()};
    const int o = DockOrientation(dock);
    // Docked orientations and a wrap width of 0 never wrap; a quarter of the long range leaves
    // room for sums without overflow.
    const long long wrap = (o != 0 || wrapWidth == 0) ? LLONG_MAX / 4 : wrapWidth;
    const TMargins m = MarginsFor(o, !dock || dock->AllowDrag());
    // Floating children sit below the caption and inside the frame; docked ones start at 0, 0.
    const TPoint origin = dock ? TPoint{0, 0} : ClientOffset();
    TLayoutLock lock(FLayoutLock);
    const TRowSizeInfo own = MeasureControls();
    FRowSize = own;
    TRowSizeInfo sizes = own;
    // In its own dock the row's sizes come from the dock, so every toolbar in a row shares one
    // thickness.
    if (apply && dock && dock == DockedTo()) {
        dock->BuildRowSizes();
        sizes = dock->GetRowSize(FDockRow, this);
    }

    std::vector<TControlGroup> groups = BuildGroups();
    if (apply)
        FLineSeparators.clear();

    long long p = 0;
    long long extent = 0;
    long long a = m.AcrossStart;
    long long thickness = o == 2 ? sizes.LargestWidth : sizes.LargestHeight;
    bool fitted = true;
    bool first = true;
    TQmToolbarSep* endingSeparator = nullptr;
    long long extentBeforeSeparator = 0;
    for (const TControlGroup& group : groups) {
        const long long length = o == 2 ? group.Height : group.Width;
        bool newLine = true;
        // Floating, a group follows on the same line only if the previous group fitted whole. With
        // wrap 100 and margins 4: a 60-wide group at 4 ends at 68; a 40-wide one at 64 needs 108
        // and starts a new line.
        if (o != 0 || fitted) {
            if (first)
                p += m.AlongStart;
            if (p + length + m.AlongEnd <= wrap) {
                extent = std::max(extent, p);
                newLine = false;
            }
        }
        if (newLine) {
            p = m.AlongStart;
            extent = std::max(extent, p);
            if (!first) {
                // New lines are six pixels apart beyond the row thickness.
                a += thickness + 6;
                // A separator closing the last line is collapsed to width 0, recorded as a line
                // separator at this across position, and its length taken back out of the extent.
                if (endingSeparator) {
                    extent = extentBeforeSeparator;
                    if (apply) {
                        endingSeparator->SetBounds(endingSeparator->Left(), endingSeparator->Top(),
                                                   0, endingSeparator->Height());
                        FLineSeparators.push_back(
                            TLineSeparator{ClampToInt(a), endingSeparator->Blank()});
                    }
                }
            }
        }
        first = false;
        fitted = true;
        long long extentBeforeControl = extent;
        for (TControl* control : group.Controls) {
            auto* separator = dynamic_cast<TQmToolbarSep*>(control);
            int along;
            if (separator)
                along = o == 2 ? separator->SizeVert() : separator->SizeHorz();
            else
                along = o == 2 ? control->Height() : control->Width();
            // A control that does not fit wraps by itself, breaking its group; separators never
            // wrap alone.
            if (!separator && p + along + m.AlongEnd > wrap) {
                p = m.AlongStart;
                extent = std::max(extent, p);
                // Wrapping inside a group moves by the largest control height only, with no gap.
                a += own.LargestHeight;
                fitted = false;
            }
            if (apply) {
                const int pi = ClampToInt(p + (o == 2 ? origin.y : origin.x));
                const int ai = ClampToInt(a + (o == 2 ? origin.x : origin.y));
                // Separators span the row's thickness; other controls are centred across it:
                // height 16 in a 22-pixel row sits 3 pixels in.
                if (o != 2 && separator)
                    control->SetBounds(pi, ai, along, sizes.LargestHeight);
                else if (o != 2)
                    control->SetBounds(pi, ai + (sizes.LargestHeight - control->Height()) / 2,
                                       control->Width(), control->Height());
                else if (separator)
                    control->SetBounds(ai, pi, sizes.LargestWidth, along);
                else
                    control->SetBounds(ai + (sizes.LargestWidth - control->Width()) / 2, pi,
                                       control->Width(), control->Height());
            }
            extentBeforeControl = extent;
            p += along;
            extent = std::max(extent, p);
        }
        endingSeparator = dynamic_cast<TQmToolbarSep*>(group.Controls.back());
        extentBeforeSeparator = extentBeforeControl;
    }
    // With nothing to lay out, a floating toolbar is 16 by 11; a docked one keeps the margins and
    // an along length of 8.
    if (groups.empty()) {
        if (o != 0) {
            extent = m.AlongStart + 8;
            a = m.AcrossStart;
            thickness = o == 2 ? sizes.LargestWidth : sizes.LargestHeight;
        } else {
            extent = 4 + 8;
            a = 2;
            thickness = 8;
        }
    }

    long long along = extent + m.AlongEnd;
    long long across = a + thickness + m.AcrossEnd;
    // Docked, the toolbar is at least as thick as its row.
    if (o != 0)
        across = std::max<long long>(across, o == 2 ? sizes.VertThickness : sizes.HorzThickness);
    TSize client = o == 2 ? TSize{ClampToInt(across), ClampToInt(along)}
                          : TSize{ClampToInt(along), ClampToInt(across)};
    // The window grows by the non-client difference, so a floating toolbar keeps room for its
    // frame and caption.
    if (resize && (client.cx != ClientWidth() || client.cy != ClientHeight()))
        SetTrueBounds(Left(), Top(), client.cx + Width() - ClientWidth(),
                      client.cy + Height() - ClientHeight());
    return client;
}

void TQmToolbar::Paint() {
    TQmDock* dock = DockedTo();
    if (FFloating)
        PaintFloatingFrame();
    if (!dock)
        return;
    TCanvas& canvas = Canvas();
    TRect client = ClientRect();
    TRect edge = client;
    DrawEdge(canvas, edge, BDR_RAISEDINNER, BF_RECT);
    TRect inner = Inset(client, 1);
    // The tile origin is shifted by minus the toolbar's and the dock's positions, which is why
    // moving needs a repaint.
    TRect tiles = Rect(client.Left - dock->Left() - Left(), client.Top - dock->Top() - Top(),
                       inner.Right, inner.Bottom);
    dock->DrawBackground(canvas, inner, tiles);
    if (dock->AllowDrag())
        PaintDragHandle();
}

// Two raised bars 3 pixels thick, from 4 to 7 and 7 to 10, along the near edge: upright in
// horizontal docks, lying down in vertical ones.
void TQmToolbar::PaintDragHandle() {
    TCanvas& canvas = Canvas();
    const int w = Width();
    const int h = Height();
    const bool vertical = DockOrientation(DockedTo()) == 2;
    TRect bars[2] = {vertical ? Rect(2, 4, w - 2, 7) : Rect(4, 2, 7, h - 2),
                     vertical ? Rect(2, 7, w - 2, 10) : Rect(7, 2, 10, h - 2)};
    for (TRect& bar : bars)
        DrawEdge(canvas, bar, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
    // A highlight pixel at the far end of each bar.
    if (vertical) {
        canvas.SetPixels(w - 3, 4, clBtnHighlight);
        canvas.SetPixels(w - 3, 7, clBtnHighlight);
    } else {
        canvas.SetPixels(4, h - 3, clBtnHighlight);
        canvas.SetPixels(7, h - 3, clBtnHighlight);
    }
}

// The nearest TQmToolbar among the control's ancestors; null for a null control or when there is
// none.
TQmToolbar* ToolbarOfControl(TControl* control) {
    for (TWinControl* parent = control ? control->Parent() : nullptr; parent;
         parent = parent->Parent())
        if (auto* toolbar = dynamic_cast<TQmToolbar*>(parent))
            return toolbar;
    return nullptr;
}
