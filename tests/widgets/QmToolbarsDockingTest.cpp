// Toolbars dragged, floated and sized by the user, their floating window, the docks' bound lines
// and the position store's errors and round trip.

#include "widgets/QmToolbars.h"

#include "TestSupport.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "platform/ToolWindow.h"
#include "platform/Win32Draw.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using TestSupport::MessageOf;

namespace {

// The settings that the program keeps the places in, held in memory.
struct TPositionStore {
    std::map<String, String> Values;

    void Save(TComponent* form) {
        SaveToolbarPositionsEx(
            form,
            [this](const String& s, const String& n, int v, void*) {
                Values[s + "." + n] = IntToStr(v);
                return v;
            },
            [this](const String& s, const String& n, const String& v, void*) {
                Values[s + "." + n] = v;
                return v;
            },
            nullptr);
    }
    void Load(TComponent* form) {
        LoadToolbarPositionsEx(
            form,
            [this](const String& s, const String& n, int v, void*) {
                auto found = Values.find(s + "." + n);
                return found == Values.end() ? v : StrToIntDef(found->second, v);
            },
            [this](const String& s, const String& n, const String& v, void*) {
                auto found = Values.find(s + "." + n);
                return found == Values.end() ? v : found->second;
            },
            nullptr);
    }
};

class QmToolbarsDockingTest : public testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Top = NewControl<TQmDock>(Form, Form, "Top");
        Toolbar = NewComponent<TQmToolbar>(Form, "Toolbar");
        for (int group = 0; group < 3; ++group) {
            for (int i = 0; i < 2; ++i) {
                auto* button = NewControl<TQmToolbarButton>(Form, Toolbar, "");
                button->SetBounds(Toolbar->ControlCount() * 100, 0, 20, 20);
            }
            NewControl<TQmToolbarSep>(Form, Toolbar, "");
        }
        Toolbar->SetDockedTo(Top);
    }
    void TearDown() override {
        Form->Free();
        Application->ProcessMessages();
        TestHooks::SetKeyDown(VK_CONTROL, false);
    }

    // A point of the toolbar's own coordinates where the screen point lies.
    TPoint At(const TPoint& screen) const { return Toolbar->ScreenToClient(screen); }

    void Press(int x, int y, TMouseButton button = mbLeft) {
        Toolbar->Perform(button == mbLeft ? WM_LBUTTONDOWN : WM_RBUTTONDOWN,
                         button == mbLeft ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(x, y));
    }
    void Release(int x, int y) { Toolbar->Perform(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }

    void Float() {
        Toolbar->SetDockedTo(nullptr);
        Toolbar->SetTrueBounds(200, 200, Toolbar->Width(), Toolbar->Height());
    }

    TForm* Form = nullptr;
    TQmDock* Top = nullptr;
    TQmToolbar* Toolbar = nullptr;
};

// ---- Dragging

TEST_F(QmToolbarsDockingTest, DragFollowsCtrlAndIsCancelledByASecondPress) {
    const TPoint inDock = Top->ClientToScreen(TPoint{60, 4});
    const TPoint away = Form->ClientToScreen(TPoint{150, 150});

    // Over the dock the outline is one pixel thick; away from it, as thick as the frame.
    Press(5, 5);
    ASSERT_TRUE(Toolbar->Dragging());
    TestHooks::MoveMouse(*Toolbar, At(inDock).x, At(inDock).y);
    EXPECT_EQ(Toolbar->DragTarget(), Top);
    EXPECT_EQ(Toolbar->DragOutline()->Thickness(), 1);
    EXPECT_EQ(TScreenOutline::Current(), Toolbar->DragOutline());
    // Ctrl pressed during the drag keeps it floating at once; let go, the dock takes it again.
    TestHooks::PressKey(*Toolbar, VK_CONTROL);
    EXPECT_EQ(Toolbar->DragTarget(), Top);
    TestHooks::MoveMouse(*Toolbar, At(away).x, At(away).y);
    EXPECT_EQ(Toolbar->DragTarget(), nullptr);
    EXPECT_EQ(Toolbar->DragOutline()->Thickness(), FloatingFrameSize());
    // The right button changes nothing; a second left press cancels.
    TestHooks::ClickMouse(*Toolbar, At(away).x, At(away).y, mbRight);
    EXPECT_TRUE(Toolbar->Dragging());
    Press(At(away).x, At(away).y);
    EXPECT_FALSE(Toolbar->Dragging());
    EXPECT_EQ(TScreenOutline::Current(), nullptr);
    EXPECT_EQ(Toolbar->DockedTo(), Top);

    // Held from the start, Ctrl keeps it off the dock; let go, the dock takes it at once.
    TestHooks::SetKeyDown(VK_CONTROL, true);
    Press(5, 5);
    TestHooks::MoveMouse(*Toolbar, At(inDock).x, At(inDock).y, TShiftState{ssCtrl});
    EXPECT_EQ(Toolbar->DragTarget(), nullptr);
    TestHooks::PressKey(*Toolbar, VK_CONTROL);
    EXPECT_EQ(Toolbar->DragTarget(), Top);
    EXPECT_EQ(Toolbar->DragOutline()->Thickness(), 1);
    Press(At(inDock).x, At(inDock).y);
    EXPECT_EQ(Toolbar->DockedTo(), Top);

    // With Ctrl held, released over the dock, it floats there.
    TestHooks::SetKeyDown(VK_CONTROL, true);
    Press(5, 5);
    TestHooks::MoveMouse(*Toolbar, At(inDock).x, At(inDock).y, TShiftState{ssCtrl});
    EXPECT_EQ(Toolbar->DragTarget(), nullptr);
    Release(At(inDock).x, At(inDock).y);
    EXPECT_TRUE(Toolbar->Floating());
    EXPECT_EQ(Top->Height(), 0);
}

// Past the work area's last row or column the floating outline goes no further.
TEST_F(QmToolbarsDockingTest, AFloatingOutlineStopsAtTheWorkAreasLastRowAndColumn) {
    const TRect area = Screen->WorkAreaRect();
    auto outlineAt = [this](const TPoint& screen) {
        TestHooks::MoveMouse(*Toolbar, At(screen).x, At(screen).y);
        return Toolbar->DragOutline()->Rect();
    };
    Press(5, 5);
    ASSERT_TRUE(Toolbar->Dragging());
    const TRect lastRow = outlineAt(TPoint{area.Left + 200, area.Bottom - 1});
    EXPECT_EQ(Toolbar->DragTarget(), nullptr);
    EXPECT_EQ(outlineAt(TPoint{area.Left + 200, area.Bottom + 300}), lastRow);
    const TRect lastColumn = outlineAt(TPoint{area.Right - 1, area.Top + 200});
    EXPECT_EQ(outlineAt(TPoint{area.Right + 300, area.Top + 200}), lastColumn);
    const TPoint inArea = At(TPoint{area.Left + 200, area.Top + 200});
    Press(inArea.x, inArea.y); // a second press ends the drag
    EXPECT_FALSE(Toolbar->Dragging());
}

// However a drag by the mouse ends, docked or floating, the mouse is let go: the next click
// reaches the button it is meant for. A floating toolbar dragged back over its dock docks there.
TEST_F(QmToolbarsDockingTest, EveryDragLetsTheMouseGo) {
    auto* button = NewControl<TButton>(Form, Form, "Button");
    button->SetBounds(10, 200, 80, 25);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    Form->Show();
    const TPoint away = Form->ClientToScreen(TPoint{150, 100});
    const TPoint inDock = Top->ClientToScreen(TPoint{60, 0});
    auto caption = [this] {
        const TRect r = Toolbar->GetCaptionRect();
        return TPoint{r.Left + 2, (r.Top + r.Bottom) / 2};
    };
    auto drag = [this](TPoint from, TPoint toScreen) {
        TestHooks::PressMouseInWindow(*Toolbar, from.x, from.y);
        TestHooks::MoveHeldMouseInWindow(*Toolbar, At(toScreen).x, At(toScreen).y);
        TestHooks::ReleaseMouseInWindow(*Toolbar, At(toScreen).x, At(toScreen).y);
    };
    struct TCase {
        const char* Name;
        std::function<void()> Drag;
        TQmDock* DockedTo;
    };
    const TCase cases[] = {
        {"floated off by its grip",
         [&] {
             drag(TPoint{5, 5}, away);
         },
         nullptr},
        {"moved by its caption",
         [&] {
             const TPoint to = Toolbar->ClientToScreen(caption());
             drag(caption(), TPoint{to.x + 30, to.y + 20});
         },
         nullptr},
        {"sized by its right edge",
         [&] {
             const TPoint edge{Toolbar->Width() - 2, Toolbar->Height() / 2};
             const TPoint to = Toolbar->ClientToScreen(edge);
             drag(edge, TPoint{to.x - 40, to.y});
         },
         nullptr},
        {"docked by its caption", [&] { drag(caption(), inDock); }, Top},
        {"floated again by its grip",
         [&] {
             drag(TPoint{5, 5}, away);
         },
         nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int before = clicks;
        c.Drag();
        EXPECT_FALSE(Toolbar->Dragging());
        EXPECT_EQ(Toolbar->DockedTo(), c.DockedTo);
        EXPECT_FALSE(TestHooks::MouseGrabbed());
        TestHooks::ClickMouseInWindow(*button, 5, 5);
        EXPECT_EQ(clicks, before + 1);
    }
}

// Dropped with its middle in the first 5 pixels of the dock, a toolbar opens a row before the
// others; lower down, it joins the row it is over.
TEST_F(QmToolbarsDockingTest, DroppedAtTheDocksStartOpensARowBeforeTheOthers) {
    auto* other = NewComponent<TQmToolbar>(Form, "Other");
    NewControl<TQmToolbarButton>(Form, other, "")->SetBounds(0, 0, 20, 20);
    other->SetDockRow(1);
    other->SetDockedTo(Top);
    ASSERT_EQ(other->Top(), Toolbar->Height());
    const TPoint start = Top->ClientToScreen(TPoint{40, -2});
    const TPoint local = other->ScreenToClient(start);
    TestHooks::DragMouse(*other, 5, 5, local.x, local.y);
    EXPECT_EQ(other->DockRow(), 0);
    EXPECT_EQ(Toolbar->DockRow(), 1);
    EXPECT_EQ(other->Top(), 0);
    EXPECT_EQ(Top->Height(), 2 * Toolbar->Height());

    const TPoint middle = Top->ClientToScreen(TPoint{200, Toolbar->Top() + 6});
    const TPoint there = other->ScreenToClient(middle);
    TestHooks::DragMouse(*other, 5, 5, there.x, there.y);
    EXPECT_EQ(other->DockRow(), 0);
    EXPECT_EQ(Toolbar->DockRow(), 0);
    EXPECT_EQ(Top->Height(), Toolbar->Height());
}

// Grabbed by its top edge, the toolbar reaches the dock from up to 20 pixels above it.
TEST_F(QmToolbarsDockingTest, DockReachesTwentyPixelsAboveItsTop) {
    const TPoint top = Top->ClientToScreen(TPoint{60, 0});
    const std::pair<int, TQmDock*> cases[] = {{-21, nullptr}, {-20, Top}, {0, Top}};
    for (auto [above, target] : cases) {
        Press(5, 0);
        const TPoint pointer = At(TPoint{top.x, top.y + above});
        TestHooks::MoveMouse(*Toolbar, pointer.x, pointer.y);
        EXPECT_EQ(Toolbar->DragTarget(), target) << above;
        Press(pointer.x, pointer.y); // a second press cancels the drag
        ASSERT_FALSE(Toolbar->Dragging());
    }
}

// An empty dock is a line along its edge; a floating toolbar dragged by its caption over the row
// or column it would make there, up to its far side, docks in it.
TEST_F(QmToolbarsDockingTest, AnEmptyDockTakesAToolbarOverTheRowItWouldMake) {
    // The grab point's side decides which way the zone near a dock leans: each case grabs the
    // caption at the end that leaves the row's far side beyond that zone.
    struct TCase {
        const char* Edge;
        TDockPosition Position;
        bool GrabAtRight;
    };
    const TCase cases[] = {{"top", dpTop, false},
                           {"bottom", dpBottom, false},
                           {"left", dpLeft, false},
                           {"right", dpRight, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edge);
        TQmDock* dock = Top;
        if (c.Position != dpTop) {
            dock = NewControl<TQmDock>(Form, nullptr, "");
            dock->SetPosition(c.Position);
            dock->SetParent(Form);
        }
        Float();
        const TRect area =
            Bounds(dock->ClientToScreen(TPoint{0, 0}).x, dock->ClientToScreen(TPoint{0, 0}).y,
                   dock->ClientWidth(), dock->ClientHeight());
        ASSERT_TRUE(dock->Vertical() ? area.Width() == 0 : area.Height() == 0);
        const int across = 24 - 3; // the row a toolbar of 20-pixel buttons makes, less 3
        const TPoint middle{(area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2};
        TPoint pointer = middle;
        switch (c.Position) {
        case dpTop:
            pointer.y = area.Top + across;
            break;
        case dpBottom:
            pointer.y = area.Bottom - across;
            break;
        case dpLeft:
            pointer.x = area.Left + across;
            break;
        case dpRight:
            pointer.x = area.Right - across;
            break;
        }
        const TRect caption = Toolbar->GetCaptionRect();
        const TPoint grab{c.GrabAtRight ? caption.Right - 2 : caption.Left + 2,
                          (caption.Top + caption.Bottom) / 2};
        TestHooks::DragMouse(*Toolbar, grab.x, grab.y, At(pointer).x, At(pointer).y);
        EXPECT_EQ(Toolbar->DockedTo(), dock);
        EXPECT_EQ(dock->Vertical() ? dock->Width() : dock->Height(), 24);
    }
}

// A dock that holds rows reaches over all of them, however thin the dragged toolbar would be.
TEST_F(QmToolbarsDockingTest, ADockWithRowsTakesAToolbarOverItsLastRow) {
    auto* second = NewComponent<TQmToolbar>(Form, "Second");
    NewControl<TQmToolbarButton>(Form, second, "")->SetBounds(0, 0, 20, 40);
    second->SetDockRow(1);
    second->SetDockedTo(Top);
    ASSERT_EQ(Top->Height(), Toolbar->Height() + 44);
    auto* thin = NewComponent<TQmToolbar>(Form, "Thin");
    NewControl<TQmToolbarButton>(Form, thin, "")->SetBounds(0, 0, 20, 10);
    thin->SetDockedTo(nullptr);
    thin->SetTrueBounds(200, 300, thin->Width(), thin->Height());
    const TRect caption = thin->GetCaptionRect();
    const TPoint pointer = Top->ClientToScreen(TPoint{200, Top->ClientHeight() - 14});
    const TPoint to = thin->ScreenToClient(pointer);
    TestHooks::DragMouse(*thin, caption.Left + 2, caption.Top + 2, to.x, to.y);
    EXPECT_EQ(thin->DockedTo(), Top);
    EXPECT_EQ(thin->DockRow(), 1);
}

TEST_F(QmToolbarsDockingTest, FloatingToolbarHasFrameCaptionAndCloseButton) {
    Float();
    Toolbar->SetCaption("Tools");
    const int frame = FloatingFrameSize();
    const int caption = FloatingCaptionHeight();
    EXPECT_EQ(GrowRectByFloatingFrame(Rect(10, 20, 110, 50)),
              Rect(10 - frame, 20, 110 + frame, 50 + 2 * frame + caption));
    EXPECT_EQ(ShrinkRectByFloatingFrame(GrowRectByFloatingFrame(Rect(10, 20, 110, 50))),
              Rect(10, 20, 110, 50));
    // The children lie inside the frame and below the caption.
    EXPECT_EQ(Toolbar->Controls(0)->Left(), frame + 4);
    EXPECT_EQ(Toolbar->Controls(0)->Top(), frame + caption + 2);
    EXPECT_EQ(Toolbar->GetCloseButtonRect().Right, Toolbar->Width() - frame);
    EXPECT_EQ(Toolbar->GetCaptionRect().Right, Toolbar->GetCloseButtonRect().Left);
    Toolbar->SetCloseButton(false);
    EXPECT_EQ(Toolbar->GetCaptionRect().Right, Toolbar->Width() - frame);
    Toolbar->SetCloseButton(true);
    // The close button is framed in the caption's colour on all four sides.
    TBitmap picture;
    picture.SetSize(Toolbar->Width(), Toolbar->Height());
    PaintTo(*Toolbar, picture.Canvas(), 0, 0);
    const TRect close = Toolbar->GetCloseButtonRect();
    const int middle = (close.Top + close.Bottom) / 2;
    for (int x : {close.Left, close.Right - 1})
        EXPECT_EQ(picture.PixelAt(x, middle), ColorToRGB(clActiveCaption)) << x;
    // Inside its raised edge the button shows its cross of two strokes, the face as '.' and
    // the strokes as 'X', row by row.
    std::vector<String> face;
    for (int y = close.Top + 3; y < close.Bottom - 3; ++y) {
        String row;
        for (int x = close.Left + 3; x < close.Right - 3; ++x) {
            const TColor pixel = picture.PixelAt(x, y);
            row += pixel == ColorToRGB(clBtnText)   ? 'X'
                   : pixel == ColorToRGB(clBtnFace) ? '.'
                                                    : '?';
        }
        face.push_back(row);
    }
    EXPECT_EQ(face, (std::vector<String>{"........", "........", "..XXXXX.", "...XX...", ".XXXXX..",
                                         "XX...XX.", "X.....XX", "........"}));

    // Pressed and let go outside, the close button leaves it shown; let go on it, it hides.
    int closed = 0;
    Toolbar->OnClose = [&](TObject*) { ++closed; };
    const TRect button = Toolbar->GetCloseButtonRect();
    const int x = (button.Left + button.Right) / 2;
    const int y = (button.Top + button.Bottom) / 2;
    TestHooks::DragMouse(*Toolbar, x, y, x - 40, y);
    EXPECT_TRUE(Toolbar->Visible());
    EXPECT_EQ(closed, 0);
    TestHooks::DragMouse(*Toolbar, x, y, x - 40, y + 1);
    EXPECT_TRUE(Toolbar->Visible());
    TestHooks::ClickMouse(*Toolbar, x, y);
    EXPECT_FALSE(Toolbar->Visible());
    EXPECT_EQ(closed, 1);
}

// A caption too long for the bar ends in an ellipsis that keeps the bar's last column clear,
// with the close button and without it, whatever the glyphs' widths.
TEST_F(QmToolbarsDockingTest, ALongFloatingCaptionKeepsTheBarsLastColumnClear) {
    Float();
    for (char glyph : {'i', 'l', 'x', 'W'})
        for (int length = 70; length <= 100; ++length)
            for (bool closeButton : {true, false}) {
                const String caption(static_cast<size_t>(length), glyph);
                SCOPED_TRACE(caption + (closeButton ? ", close button" : ""));
                Toolbar->SetCaption(caption);
                Toolbar->SetCloseButton(closeButton);
                TBitmap picture;
                picture.SetSize(Toolbar->Width(), Toolbar->Height());
                PaintTo(*Toolbar, picture.Canvas(), 0, 0);
                const TRect bar = Toolbar->GetCaptionRect();
                const TColor paper = ColorToRGB(clActiveCaption);
                bool inkNearTheEnd = false;
                for (int y = bar.Top; y < bar.Bottom; ++y) {
                    for (int x = bar.Right - 16; x < bar.Right - 1; ++x)
                        inkNearTheEnd = inkNearTheEnd || picture.PixelAt(x, y) != paper;
                    ASSERT_EQ(picture.PixelAt(bar.Right - 1, y), paper) << "row " << y;
                }
                EXPECT_TRUE(inkNearTheEnd);
            }
}

TEST_F(QmToolbarsDockingTest, ToolbarPutOnTheFormFloatsWhereItLay) {
    TQmToolbar* onForm = nullptr;
    Form->BuildForm([&] {
        onForm = NewComponent<TQmToolbar>(Form, "OnForm");
        onForm->SetParent(Form);
        onForm->SetBounds(30, 40, 60, 30);
    });
    EXPECT_TRUE(onForm->Floating());
    EXPECT_EQ(onForm->Parent(), nullptr);
    const TPoint screen = Form->ClientToScreen(TPoint{30, 40});
    EXPECT_EQ(onForm->GetTrueBounds().Left, screen.x);
    EXPECT_EQ(onForm->GetTrueBounds().Top, screen.y);
}

// ---- Sizing through the wrap layouts

TEST_F(QmToolbarsDockingTest, SizesSnapToTheWrapLayouts) {
    Float();
    auto window = [](TSize client) {
        TRect r = GrowRectByFloatingFrame(Rect(0, 0, client.cx, client.cy));
        return TSize{r.Width(), r.Height()};
    };
    // One line, two groups a line, one group a line, and each control on a line of its own.
    std::vector<TSize> layouts;
    for (int wrap : {0, 94, 48, 34})
        layouts.push_back(window(Toolbar->ArrangeControls(false, false, wrap, nullptr)));
    EXPECT_EQ(Toolbar->BuildSizeList(false), layouts);
    std::vector<TSize> byHeight(layouts.rbegin(), layouts.rend());
    EXPECT_EQ(Toolbar->BuildSizeList(true), byHeight);

    // The right edge dragged leftwards: a small move keeps the size, a larger one steps to the
    // next narrower layout only.
    const int y = Toolbar->Height() / 2;
    const int right = Toolbar->Width() - 2;
    TestHooks::DragMouse(*Toolbar, right, y, right - 5, y);
    EXPECT_EQ(Toolbar->Width(), layouts[0].cx);
    EXPECT_EQ(Toolbar->Height(), layouts[0].cy);
    Press(right, y);
    TestHooks::MoveMouse(*Toolbar, right - 20, y);
    EXPECT_EQ(Toolbar->DragOutline()->Rect().Width(), layouts[1].cx);
    TestHooks::MoveMouse(*Toolbar, layouts[2].cx + 1, y);
    EXPECT_EQ(Toolbar->DragOutline()->Rect().Width(), layouts[2].cx);
    EXPECT_EQ(Toolbar->DragOutline()->Rect().Height(), layouts[2].cy);
    Release(layouts[2].cx + 1, y);
    // The wrap width kept gives that layout again.
    EXPECT_EQ(window(Toolbar->ArrangeControls(false, false, Toolbar->FloatingWrapWidth(), nullptr)),
              layouts[2]);
    EXPECT_EQ(Toolbar->Width(), layouts[2].cx);
    EXPECT_EQ(Toolbar->Height(), layouts[2].cy);
    EXPECT_EQ(Toolbar->GetTrueBounds().Left, 200);
}

// With no separator at its end, the narrowest layout puts each control on a line of its own,
// 4 + 20 + 4 wide.
TEST_F(QmToolbarsDockingTest, SizedFarDownItTakesOneControlALine) {
    Toolbar->Controls(Toolbar->ControlCount() - 1)->Free();
    Float();
    const int y = Toolbar->Height() / 2;
    const int right = Toolbar->Width() - 2;
    TestHooks::DragMouse(*Toolbar, right, y, 0, y);
    EXPECT_EQ(Toolbar->FloatingWrapWidth(), 28);
    TControl* first = Toolbar->Controls(0);
    TControl* second = Toolbar->Controls(1);
    EXPECT_EQ(second->Left(), first->Left());
    EXPECT_EQ(second->Top(), first->BoundsRect().Bottom);
}

// A first small move of the edge keeps the size; how small stops one pixel short of the layout
// nearest either side, so a layout one pixel wider leaves none.
TEST_F(QmToolbarsDockingTest, SizeKeptWhileTheEdgeStaysShortOfTheNearestLayout) {
    struct TMove {
        int By;
        int ClientWidth;
    };
    struct TCase {
        std::vector<int> ButtonWidths;
        int ClientWidth; // the layout sized to first: three lines
        std::vector<TMove> Moves;
    };
    // The lines hold 10 10 | 10 | 13 (or 11), between 10 10 | 10 13 and one button a line.
    const TCase cases[] = {
        {{10, 10, 10, 13}, 28, {{-3, 21}, {-2, 28}, {1, 28}, {2, 31}}},
        {{10, 10, 10, 11}, 28, {{-1, 19}}},
    };
    const int frame = 2 * FloatingFrameSize();
    for (const TCase& c : cases) {
        auto* bar = NewComponent<TQmToolbar>(Form, "Sized");
        for (int width : c.ButtonWidths)
            NewControl<TQmToolbarButton>(Form, bar, "")->SetBounds(0, 0, width, 20);
        bar->SetDockedTo(Top);
        bar->SetDockedTo(nullptr);
        const int y = bar->Height() / 2;
        TestHooks::DragMouse(*bar, bar->Width() - 2, y, c.ClientWidth + frame, y);
        ASSERT_EQ(bar->Width(), c.ClientWidth + frame);
        for (const TMove& move : c.Moves) {
            bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar->Width() - 2, y));
            TestHooks::MoveMouse(*bar, bar->Width() + move.By, y);
            EXPECT_EQ(bar->DragOutline()->Rect().Width(), move.ClientWidth + frame) << move.By;
            bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar->Width() + move.By, y));
            ASSERT_FALSE(bar->Dragging());
        }
        bar->Free();
    }
}

// ---- Hiding with the application and the form

TEST_F(QmToolbarsDockingTest, FloatingToolbarsHideWhileTheProgramIsNotInUse) {
    Form->Show();
    auto* docked = NewComponent<TQmToolbar>(Form, "Docked");
    docked->SetDockedTo(Top);
    Float();
    const TRect bounds = Toolbar->GetTrueBounds();
    TMessage deactivate{CM_DEACTIVATE, 0, 0, 0};
    CallMainWindowHooks(deactivate);
    EXPECT_TRUE(Toolbar->Hidden());
    EXPECT_FALSE(docked->Hidden());
    EXPECT_EQ(Toolbar->GetTrueBounds(), bounds);
    EXPECT_TRUE(Toolbar->Visible());
    TMessage activate{CM_ACTIVATE, 0, 0, 0};
    CallMainWindowHooks(activate);
    EXPECT_FALSE(Toolbar->Hidden());
}

// Minimised or hidden, by the program or by the desktop, the form takes its floating toolbars
// away with it, at their places, and brings them back with it.
TEST_F(QmToolbarsDockingTest, FloatingToolbarsGoAndComeBackWithTheirForm) {
    Form->Show();
    auto* docked = NewComponent<TQmToolbar>(Form, "Docked");
    docked->SetDockedTo(Top);
    Float();
    const TRect bounds = Toolbar->GetTrueBounds();
    struct TCase {
        const char* Name;
        std::function<void()> Away;
        std::function<void()> Back;
    };
    const TCase cases[] = {
        {"minimised and restored by the program", [this] { Form->SetWindowState(wsMinimized); },
         [this] { Form->SetWindowState(wsNormal); }},
        {"minimised and restored by the desktop",
         [this] { TestHooks::MinimizeByDesktop(*Form, true); },
         [this] { TestHooks::MinimizeByDesktop(*Form, false); }},
        {"hidden and shown", [this] { Form->Hide(); }, [this] { Form->Show(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Away();
        EXPECT_TRUE(Toolbar->Hidden());
        EXPECT_FALSE(docked->Hidden());
        EXPECT_EQ(Toolbar->GetTrueBounds(), bounds);
        c.Back();
        EXPECT_FALSE(Toolbar->Hidden());
        EXPECT_EQ(Toolbar->GetTrueBounds(), bounds);
    }
}

// The form's hook serves all its toolbars and stays while one is left, whichever went first.
TEST_F(QmToolbarsDockingTest, TheFormsHookStaysWhileAToolbarIsLeft) {
    Form->Show();
    Float();
    auto* second = NewComponent<TQmToolbar>(Form, "Second");
    NewControl<TQmToolbarButton>(Form, second, "")->SetBounds(0, 0, 20, 20);
    second->SetDockedTo(nullptr);
    Toolbar->Free();
    TestHooks::MinimizeByDesktop(*Form, true);
    EXPECT_TRUE(second->Hidden());
    TestHooks::MinimizeByDesktop(*Form, false);
    EXPECT_FALSE(second->Hidden());
    second->Free();
    // Without toolbars the form goes on as before.
    Form->Hide();
    EXPECT_FALSE(Form->Visible());
}

// The floating window never takes the focus: a click on its button or its caption leaves the
// form active and the focus in the form's control.
TEST_F(QmToolbarsDockingTest, AFloatingToolbarLeavesTheFocusInItsForm) {
    auto* edit = NewControl<TEdit>(Form, Form, "Edit");
    edit->SetBounds(10, 150, 100, 20);
    Form->Show();
    Float();
    edit->SetFocus();
    ASSERT_TRUE(edit->Focused());
    int clicks = 0;
    auto* button = static_cast<TQmToolbarButton*>(Toolbar->Controls(0));
    button->OnClick = [&](TObject*) { ++clicks; };
    TestHooks::ClickMouse(*button, 5, 5);
    const TRect caption = Toolbar->GetCaptionRect();
    TestHooks::ClickMouse(*Toolbar, caption.Left + 2, (caption.Top + caption.Bottom) / 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(Screen->ActiveForm(), Form);
}

// ---- Bound lines

TEST_F(QmToolbarsDockingTest, BoundLinesLieOutsideTheClientArea) {
    const int thickness = Top->Height();
    Top->SetBoundLines(TDockBoundLines{blTop, blBottom, blLeft});
    EXPECT_EQ(Top->Height(), thickness + 2);
    EXPECT_EQ(Top->ClientRect(), Rect(0, 0, Top->Width() - 1, thickness));
    EXPECT_EQ(Toolbar->Top(), 1);
    EXPECT_EQ(Toolbar->Left(), 1);
    TBitmap picture;
    picture.SetSize(Top->Width(), Top->Height());
    PaintTo(*Top, picture.Canvas(), 0, 0);
    EXPECT_EQ(picture.PixelAt(Top->Width() / 2, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(picture.PixelAt(Top->Width() / 2, Top->Height() - 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(picture.PixelAt(0, Top->Height() / 2), ColorToRGB(clBtnShadow));

    // A dock squeezed to its two lines still shows them.
    Top->SetBoundLines(TDockBoundLines{blLeft, blRight});
    Top->SetAlign(alNone);
    Top->SetWidth(2);
    ASSERT_EQ(Top->Width(), 2);
    TBitmap lines;
    lines.SetSize(Top->Width(), Top->Height());
    PaintTo(*Top, lines.Canvas(), 0, 0);
    EXPECT_EQ(lines.PixelAt(0, Top->Height() / 2), ColorToRGB(clBtnShadow));
    EXPECT_EQ(lines.PixelAt(1, Top->Height() / 2), ColorToRGB(clBtnHighlight));
}

// ---- The dock's picture

// A docked toolbar shows the dock's picture inside its raised edge, which stays drawn.
TEST_F(QmToolbarsDockingTest, TheDocksPictureShowsInsideEachToolbarsRaisedEdge) {
    const TColor tileColour = RGB(200, 30, 30);
    TBitmap tile;
    tile.SetSize(4, 4);
    tile.Canvas().Brush().SetColor(tileColour);
    tile.Canvas().FillRect(Rect(0, 0, 4, 4));
    Top->SetBackground(tile);
    TBitmap picture;
    picture.SetSize(Toolbar->Width(), Toolbar->Height());
    PaintTo(*Toolbar, picture.Canvas(), 0, 0);
    const int w = Toolbar->Width();
    const int h = Toolbar->Height();
    EXPECT_EQ(picture.PixelAt(0, h / 2), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(picture.PixelAt(w / 2, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(picture.PixelAt(w - 1, h / 2), ColorToRGB(clBtnShadow));
    EXPECT_EQ(picture.PixelAt(w / 2, h - 1), ColorToRGB(clBtnShadow));
    EXPECT_EQ(picture.PixelAt(1, 1), tileColour);
    EXPECT_EQ(picture.PixelAt(w - 2, h - 2), tileColour);
}

// ---- The position store

TEST_F(QmToolbarsDockingTest, StoreNeedsNamedToolbarsAndDocks) {
    TPositionStore store;
    store.Save(Form);
    EXPECT_EQ(store.Values["Toolbar.DockedTo"], "Top");
    EXPECT_EQ(store.Values["Toolbar.Visible"], "1");

    Top->SetName("");
    EXPECT_EQ(MessageOf<Exception>([&] { store.Save(Form); }), "DockTo's Name property not set");
    Top->SetName("Top");
    Toolbar->SetName("");
    EXPECT_EQ(MessageOf<Exception>([&] { store.Save(Form); }), "Name property not set");
    // Loading stops at the nameless toolbar and still arranges every dock.
    Toolbar->SetDockRow(3);
    EXPECT_EQ(MessageOf<Exception>([&] { store.Load(Form); }), "Name property not set");
    EXPECT_EQ(Toolbar->DockRow(), 0);
}

TEST_F(QmToolbarsDockingTest, AToolbarSavedFloatingFloatsAgainWhereItWasOnceLoaded) {
    TPositionStore store;
    Float();
    const TRect floated = Toolbar->GetTrueBounds();
    store.Save(Form);
    Toolbar->SetDockedTo(Top);
    ASSERT_FALSE(Toolbar->Floating());
    store.Load(Form);
    EXPECT_TRUE(Toolbar->Floating());
    EXPECT_EQ(Toolbar->GetTrueBounds().Left, floated.Left);
    EXPECT_EQ(Toolbar->GetTrueBounds().Top, floated.Top);
}

} // namespace
