/*
 * Tests the control layer using a fixture that shows a form holding one windowed box. Input is
 * driven through TestHooks. Results are read from event handlers that append to a shared log, from
 * bounds, and from what the hooks record: message boxes, help requests and popups. Covered here
 * are alignment, form frames, mouse and key routing, window procedures, exceptions in handlers,
 * sent and posted messages, parenting, fonts, hints, clipboard text, help, mouse capture and the
 * end of a drag. Each test gets a fresh form, and TearDown frees it together with the components
 * it owns.
 */
#include "platform/Controls.h"
#include "platform/DragManager.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A shown form with one windowed control in it, as the events of real input need.
class ControlsTest : public testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetBounds(10, 10, 400, 300);
        Form->Show();
        // The form owns the box, so freeing the form in TearDown frees the box too. SetParent is
        // what places the box on the form, at 20,30 with a size of 100 by 50.
        Box = new TWinControl(Form);
        Box->SetParent(Form);
        Box->SetBounds(20, 30, 100, 50);
    }
    // The one test that frees Box itself sets the pointer to null afterwards, so the fixture never
    // points at a freed box.
    void TearDown() override { Form->Free(); }

    // Handlers in the tests append one line per event here, so a test can compare the whole
    // sequence at once.
    std::vector<String> Log;
    TForm* Form = nullptr;
    TWinControl* Box = nullptr;
};

// Formats a point as "x,y" with no space to match the expected log lines. For example, Where(5, 6)
// gives "5,6".
String Where(int x, int y) {
    return IntToStr(x) + "," + IntToStr(y);
}

} // namespace

// Box is made 200 by 100, the children are aligned inside it, and then Box grows to 300 by 200.
// Top and bottom keep their heights (20 and 10) and span the full width. Left and right keep their
// widths (30 and 40) and fill the height between them, which is 200 - 20 - 10 = 170 starting at y
// 20. The client child takes the rest: x 30 and width 300 - 30 - 40 = 230. Hiding the top child
// lets the others move up to y 0 and take its 20 pixels, giving the left child 0,0,30,190.
TEST_F(ControlsTest, AlignedChildrenShareTheClientAreaAndFollowItsSize) {
    struct Case {
        const char* Name;
        TAlign Align;
        TRect Start;
        TRect AfterResize;
        TRect AfterTopHidden;
    };
    // Only the sizes in Start matter. Each child's position, and its size along its aligned side,
    // come from alignment.
    const Case cases[] = {
        {"top", alTop, Bounds(5, 5, 50, 20), Bounds(0, 0, 300, 20), Bounds(0, 0, 300, 20)},
        {"bottom", alBottom, Bounds(5, 5, 50, 10), Bounds(0, 190, 300, 10),
         Bounds(0, 190, 300, 10)},
        {"left", alLeft, Bounds(5, 5, 30, 5), Bounds(0, 20, 30, 170), Bounds(0, 0, 30, 190)},
        {"right", alRight, Bounds(5, 5, 40, 5), Bounds(260, 20, 40, 170), Bounds(260, 0, 40, 190)},
        {"client", alClient, Bounds(5, 5, 5, 5), Bounds(30, 20, 230, 170), Bounds(30, 0, 230, 190)},
    };
    Box->SetBounds(0, 0, 200, 100);
    std::vector<TWinControl*> children;
    for (const Case& c : cases) {
        auto* child = new TWinControl(Form);
        child->SetBoundsRect(c.Start);
        child->SetParent(Box);
        child->SetAlign(c.Align);
        children.push_back(child);
    }
    Box->SetBounds(0, 0, 300, 200);
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->BoundsRect(), cases[i].AfterResize) << cases[i].Name;
    // The checks after this start at index 1, skipping the hidden child itself.
    children[0]->Hide();
    for (size_t i = 1; i < children.size(); ++i)
        EXPECT_EQ(children[i]->BoundsRect(), cases[i].AfterTopHidden) << cases[i].Name;
}

// Lower is aligned first, yet upper ends up first because its top (40) is above lower's top (50).
// Upper takes 0 to 15 at its height of 15, and lower follows at y 15 with its height of 10. Both
// are stretched to Box's width of 100.
TEST_F(ControlsTest, ControlsAlignedToOneSideStackInTheOrderOfTheirPositions) {
    Box->SetBounds(0, 0, 100, 100);
    // Holding off alignment lets both children get alTop before any layout runs, so their stacking
    // order is decided by their positions alone.
    Box->DisableAlign();
    auto* lower = new TWinControl(Form);
    lower->SetBounds(0, 50, 10, 10);
    lower->SetParent(Box);
    auto* upper = new TWinControl(Form);
    upper->SetBounds(0, 40, 10, 15);
    upper->SetParent(Box);
    lower->SetAlign(alTop);
    upper->SetAlign(alTop);
    Box->EnableAlign();
    EXPECT_EQ(upper->BoundsRect(), Bounds(0, 0, 100, 15));
    EXPECT_EQ(lower->BoundsRect(), Bounds(0, 15, 100, 10));
}

// At 400 by 300, the frame and caption take 8 pixels across and 27 down, leaving 392 by 273.
// Switching to bsNone keeps the client area and shrinks the outer size to match. From then on the
// client and outer sizes are equal, so a client height of 198 is also the height.
TEST_F(ControlsTest, FormClientAreaLeavesOutFrameAndCaption) {
    Form->SetBounds(0, 0, 400, 300);
    EXPECT_EQ(Form->ClientWidth(), 392);
    EXPECT_EQ(Form->ClientHeight(), 273);
    Form->SetBorderStyle(bsNone);
    EXPECT_EQ(Form->ClientWidth(), 392); // a new frame keeps the client size
    EXPECT_EQ(Form->Width(), 392);
    Form->SetClientHeight(198);
    EXPECT_EQ(Form->Height(), 198);
}

// One left click produces OnMouseDown, then OnClick, then OnMouseUp, with client coordinates and
// the given shift state. A double click is a whole first click, then OnDblClick, then a second
// press flagged ssDouble and its release, with no second OnClick. A right click raises no OnClick.
TEST_F(ControlsTest, MouseInputRaisesTheFrameworkEventsInOrder) {
    Box->OnMouseDown = [&](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
        Log.push_back(String(button == mbLeft ? "left" : "other") + " down " + Where(x, y) +
                      (shift.Contains(ssShift) ? " shift" : "") +
                      (shift.Contains(ssDouble) ? " double" : ""));
    };
    Box->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        Log.push_back("up " + Where(x, y));
    };
    Box->OnClick = [&](TObject* sender) { Log.push_back(sender == Box ? "click" : "?"); };
    Box->OnDblClick = [&](TObject*) { Log.push_back("double click"); };

    TestHooks::ClickMouse(*Box, 5, 6, mbLeft, {ssShift});
    EXPECT_EQ(Log, (std::vector<String>{"left down 5,6 shift", "click", "up 5,6"}));
    Log.clear();
    TestHooks::DoubleClickMouse(*Box, 7, 8);
    EXPECT_EQ(Log, (std::vector<String>{"left down 7,8", "click", "up 7,8", "double click",
                                        "left down 7,8 double", "up 7,8"}));
    Log.clear();
    TestHooks::ClickMouse(*Box, 7, 8, mbRight);
    EXPECT_EQ(Log, (std::vector<String>{"other down 7,8", "up 7,8"}));
}

TEST_F(ControlsTest, ReplacedWindowProcSeesMessagesAndPassesThemOn) {
    int clicks = 0;
    Box->OnClick = [&](TObject*) { ++clicks; };
    // Saving the procedure before replacing it lets the lambda pass messages on. Without that
    // call, OnClick would never run.
    TWndMethod original = Box->WindowProc();
    bool swallowRelease = false;
    Box->SetWindowProc([&](TMessage& message) {
        // The three messages are logged as four-digit hex: WM_LBUTTONDOWN is 0201, WM_LBUTTONUP is
        // 0202 and WM_USER is 0400.
        if (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONUP || message.Msg == WM_USER)
            Log.push_back(IntToHex(message.Msg, 4));
        // Not passing the release on stops OnClick, which shows the click is raised while the
        // button-up message is handled.
        if (message.Msg == WM_LBUTTONUP && swallowRelease)
            return;
        original(message);
    });

    TestHooks::ClickMouse(*Box, 1, 1);
    Box->Perform(WM_USER, 0, 0);
    EXPECT_EQ(Log, (std::vector<String>{"0201", "0202", "0400"}));
    EXPECT_EQ(clicks, 1);

    swallowRelease = true;
    TestHooks::ClickMouse(*Box, 1, 1);
    EXPECT_EQ(clicks, 1);

    // A null procedure puts the control's own procedure back. The lambda logs nothing more, and
    // the click reaches OnClick again, making 2.
    Box->SetWindowProc(nullptr);
    Log.clear();
    TestHooks::ClickMouse(*Box, 1, 1);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(clicks, 2);
}

// Without key preview, only the box hears a key: 'A' arrives as key 65 and, with no Shift, as the
// character 'a'. With KeyPreview on, the form's OnKeyDown runs first. The form sets F5 (116) to 0,
// which ends that key there, so the box gets no event for it, while 'A' still reaches the box
// after the form.
TEST_F(ControlsTest, KeysReachTheFormFirstWithKeyPreviewAndAZeroKeyStopsThem) {
    Box->OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) {
        Log.push_back("box down " + IntToStr(key) + (shift.Contains(ssCtrl) ? " ctrl" : ""));
    };
    Box->OnKeyPress = [&](TObject*, char& key) { Log.push_back(String("box press ") + key); };
    Form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        Log.push_back("form down " + IntToStr(key));
        if (key == VK_F5)
            key = 0;
    };

    TestHooks::PressKey(*Box, 'A');
    // Ctrl with a letter types its control character, as on the desktop: Ctrl+B is 2.
    TestHooks::PressKey(*Box, 'B', {ssCtrl});
    EXPECT_EQ(Log, (std::vector<String>{"box down 65", "box press a", "box down 66 ctrl",
                                        "box press \x02"}));

    Log.clear();
    Form->SetKeyPreview(true);
    TestHooks::PressKey(*Box, VK_F5);
    TestHooks::PressKey(*Box, 'A');
    EXPECT_EQ(Log,
              (std::vector<String>{"form down 116", "form down 65", "box down 65", "box press a"}));
}

// A control without the standard events (a toolbar dock) raises no key events of its own, yet
// the keys it is given still do what the system does with them: F1 asks for help.
TEST_F(ControlsTest, AControlWithoutStandardEventsRaisesNoKeyEventsButF1StillAsksForHelp) {
    // With csNoStdEvents added to the style, neither handler runs for 'A' or F1. F1 still makes
    // one help request carrying the form's context, because the box has none of its own.
    Box->SetControlStyle(Box->ControlStyle() | TControlStyle{csNoStdEvents});
    Box->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { Log.push_back(IntToStr(key)); };
    Box->OnKeyPress = [&](TObject*, char& key) { Log.push_back(String(1, key)); };
    Form->SetHelpContext(20030);
    TestHooks::PressKey(*Box, 'A');
    TestHooks::PressKey(*Box, VK_F1);
    EXPECT_TRUE(Log.empty());
    const auto& requests = TestHooks::HelpRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Data, 20030u);
}

// An exception escaping OnClick is shown as a message box. Its caption is the application title, a
// full stop is added to the text, and the icon is MB_ICONERROR. The answer is queued before the
// click so the box it raises has one ready.
TEST_F(ControlsTest, ExceptionInAHandlerIsShownAndGoesNoFurther) {
    Application->SetTitle("Quiltmarker");
    Box->OnClick = [](TObject*) { throw EInOutError("Disk full"); };
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::ClickMouse(*Box, 1, 1);
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    const TestHooks::TPrompt& shown = TestHooks::Prompts()[0];
    EXPECT_EQ(shown.Caption, "Quiltmarker");
    EXPECT_EQ(shown.Text, "Disk full.");
    EXPECT_EQ(shown.Icon(), static_cast<UINT>(MB_ICONERROR));

    // OnException takes the place of the message.
    String seen;
    // The handler gets the control whose event threw as sender, and the message as thrown, without
    // the added full stop.
    Application->OnException = [&](TObject* sender, const std::exception& e) {
        seen = String(sender == Box ? "box: " : "?: ") + e.what();
    };
    TestHooks::ClickMouse(*Box, 1, 1);
    // Clearing the handler keeps it, and its reference to the local seen, from outliving this
    // test.
    Application->OnException = nullptr;
    EXPECT_EQ(seen, "box: Disk full");
}

// "Disk full" gets a full stop. Text already ending in "." or "!" is left as it is, and an empty
// message stays empty. Each round queues an answer first and then reads the last prompt recorded.
TEST_F(ControlsTest, ShownExceptionGetsAFullStopOnlyWhenItEndsInATextCharacter) {
    const std::pair<String, String> cases[] = {
        {"Disk full", "Disk full."}, {"Done.", "Done."}, {"Really!", "Really!"}, {"", ""}};
    for (const auto& [message, shown] : cases) {
        TestHooks::AnswerMessageBox(IDOK);
        Application->ShowException(Exception(message));
        EXPECT_EQ(TestHooks::Prompts().back().Text, shown) << message;
    }
}

// The low bit of GetKeyState is Insert's toggle, and the sign bit says whether the key is held.
// PressKey flips the toggle to 1 and releases the key; a second press flips it back to 0.
// SetKeyDown holds Ctrl for GetKeyState, GetAsyncKeyState and CurrentShiftState alike.
TEST_F(ControlsTest, InputStateFollowsRealInputAndTheTestHooks) {
    EXPECT_EQ(GetKeyState(VK_INSERT) & 1, 0);
    TestHooks::PressKey(*Box, VK_INSERT);
    EXPECT_EQ(GetKeyState(VK_INSERT) & 1, 1);
    EXPECT_GE(GetKeyState(VK_INSERT), 0); // released again
    TestHooks::PressKey(*Box, VK_INSERT);
    EXPECT_EQ(GetKeyState(VK_INSERT) & 1, 0);

    TestHooks::SetKeyDown(VK_CONTROL, true);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    EXPECT_TRUE(CurrentShiftState().Contains(ssCtrl));

    TPoint pos;
    // MoveMouse puts the cursor at the screen point of the given client point, whereas
    // SetCursorPos places it at a screen point directly.
    TestHooks::MoveMouse(*Box, 3, 4);
    GetCursorPos(&pos);
    EXPECT_EQ(pos, Box->ClientToScreen(Point(3, 4)));
    TestHooks::SetCursorPos(Point(500, 400));
    GetCursorPos(&pos);
    EXPECT_EQ(pos, Point(500, 400));
}

// Box's menu pops up at the screen point of the click. inner is a graphic control with no menu, so
// its right click pops up the parent's menu and reports Box as the component. Both popups
// therefore name Box.
TEST_F(ControlsTest, RightClickPopsUpTheMenuOfTheControlOrOfItsParent) {
    auto* menu = new TPopupMenu(Form);
    Box->SetPopupMenu(menu);
    TestHooks::ClickMouse(*Box, 5, 6, mbRight);
    auto* inner = new TGraphicControl(Form);
    inner->SetParent(Box);
    inner->SetBounds(10, 10, 20, 20);
    TestHooks::ClickMouse(*inner, 1, 2, mbRight);
    ASSERT_EQ(TestHooks::Popups().size(), 2u);
    EXPECT_EQ(TestHooks::Popups()[0].Menu, menu);
    EXPECT_EQ(TestHooks::Popups()[0].Component, Box);
    EXPECT_EQ(TestHooks::Popups()[0].Point, Box->ClientToScreen(Point(5, 6)));
    EXPECT_EQ(TestHooks::Popups()[1].Component, Box); // a control without a menu has its parent's
}

namespace {

// Answers a private message with a value of its own.
class AnsweringControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    // Holds the LParam of each WM_USER + 1 in arrival order, whether the message was sent or came
    // from the message loop.
    std::vector<LPARAM> Received;
    void WndProc(TMessage& message) override {
        // WM_USER + 1 is answered with 42 and not passed to the base class. Every other message
        // goes on to TWinControl::WndProc.
        if (message.Msg == WM_USER + 1) {
            Received.push_back(message.LParam);
            message.Result = 42;
            return;
        }
        TWinControl::WndProc(message);
    }
};

} // namespace

// SendMessage runs WndProc before returning and gives back its Result, which is 42. PostMessage
// only queues, so 8 arrives when ProcessMessages runs. A message still queued when the control is
// freed is dropped, and the handle stops being a window. After that, posts fail and sends return
// 0.
TEST_F(ControlsTest, SentMessagesAnswerAtOncePostedOnesWaitForTheMessageLoop) {
    auto* control = new AnsweringControl(Form);
    HWND handle = control->Handle();
    // FindControl maps the handle back to the control it belongs to.
    EXPECT_EQ(FindControl(handle), control);
    EXPECT_EQ(SendMessage(handle, WM_USER + 1, 0, 7), 42);
    EXPECT_TRUE(PostMessage(handle, WM_USER + 1, 0, 8));
    EXPECT_EQ(control->Received, (std::vector<LPARAM>{7}));
    Application->ProcessMessages();
    EXPECT_EQ(control->Received, (std::vector<LPARAM>{7, 8}));

    EXPECT_TRUE(PostMessage(handle, WM_USER + 1, 0, 9));
    control->Free();
    Application->ProcessMessages(); // must not reach the freed control
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_FALSE(PostMessage(handle, WM_USER + 1, 0, 10));
    EXPECT_EQ(SendMessage(handle, WM_USER + 1, 0, 10), 0);
}

// A control can be parented neither to itself nor to its own child. Both attempts throw
// EInvalidOperation and leave the parent as Form.
TEST_F(ControlsTest, ParentsRefuseLoopsAndFreeTheirChildren) {
    auto* inner = new TWinControl(Form);
    inner->SetParent(Box);
    EXPECT_THROW(Box->SetParent(Box), EInvalidOperation);
    EXPECT_THROW(Box->SetParent(inner), EInvalidOperation);
    EXPECT_EQ(Box->Parent(), Form);

    // unowned sits under inner but was never one of the form's components, so it plays no part in
    // the count below.
    auto* unowned = new TWinControl(nullptr);
    unowned->SetParent(inner);
    int formComponents = Form->ComponentCount();
    Box->Free();
    // Freeing Box frees its child inner too, and both were owned by Form, so the count falls by 2.
    EXPECT_EQ(Form->ComponentCount(), formComponents - 2); // the box and inner went with it
    // Box was the form's only control, so none remain.
    EXPECT_EQ(Form->ControlCount(), 0);
    Box = nullptr;
}

// A child with ParentFont set follows its parent's font name. Setting any property of its own
// font, here the size, clears ParentFont. After that, the change to Courier New does not reach it
// and it keeps Arial.
TEST_F(ControlsTest, ChildrenTakeTheParentsFontUntilTheyGetOneOfTheirOwn) {
    auto* child = new TWinControl(Form);
    child->SetParent(Box);
    Box->Font().SetName("Arial");
    EXPECT_EQ(child->Font().Name(), "Arial");
    child->Font().SetSize(12);
    EXPECT_FALSE(child->ParentFont());
    Box->Font().SetName("Courier New");
    EXPECT_EQ(child->Font().Name(), "Arial");
}

// A hint is split at "|". CM_MOUSEENTER puts the long part after the bar on Application->Hint and
// raises OnHint. CM_MOUSELEAVE sets an empty hint and raises it again. GetShortHint gives the part
// before the bar.
TEST_F(ControlsTest, EnteringAControlPutsTheLongPartOfItsHintOnTheApplication) {
    std::vector<String> hints;
    Application->OnHint = [&](TObject*) { hints.push_back(Application->Hint()); };
    Box->SetHint("Save|Saves the page");
    Box->Perform(CM_MOUSEENTER, 0, 0);
    Box->Perform(CM_MOUSELEAVE, 0, 0);
    Application->OnHint = nullptr;
    EXPECT_EQ(hints, (std::vector<String>{"Saves the page", ""}));
    EXPECT_EQ(GetShortHint(Box->Hint()), "Save");
}

// The hook stores raw bytes, and the read-back gives UTF-8. Bytes that already form valid UTF-8
// come back unchanged. Any other text is read as Windows-1252 and converted byte by byte, which is
// why a lone lead byte comes back as two bytes.
TEST(ClipboardTest, TextIsShownAsUtf8WhenValidElseAsWindows1252) {
    const std::pair<String, String> cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"}, // valid UTF-8 stays as it is
        {"caf\xE9", "caf\xC3\xA9"},     // Latin-1 range of Windows-1252
        {"\x95 \x80 \x93", "\xE2\x80\xA2 \xE2\x82\xAC \xE2\x80\x9C"}, // 0x80-0x9F mapped
        {"\xC3", "\xC3\x83"}, // a cut UTF-8 sequence is not UTF-8
    };
    for (const auto& [bytes, utf8] : cases) {
        TestHooks::SetClipboardText(bytes);
        EXPECT_EQ(TestHooks::ClipboardText(), utf8) << bytes;
    }
}

// F1 with no help context on the box or the form asks for the help's contents. Once the form has a
// context, F1 on the box sends HELP_CONTEXT with the form's number. Once the box has its own
// context, that number wins. Ctrl+F1 adds no request, so three are recorded, each naming the
// application's help file.
TEST_F(ControlsTest, F1AsksForTheHelpTopicOfTheNearestControlThatHasOne) {
    Application->SetHelpFile("help/Quiltmarker.hlp");
    TestHooks::PressKey(*Box, VK_F1); // no number anywhere: the help's contents
    Form->SetHelpContext(20030);
    TestHooks::PressKey(*Box, VK_F1);
    Box->SetHelpContext(25090);
    TestHooks::PressKey(*Box, VK_F1);
    TestHooks::PressKey(*Box, VK_F1, {ssCtrl}); // not a help request: the program's own key
    const auto& requests = TestHooks::HelpRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Command, static_cast<UINT>(HELP_FINDER));
    EXPECT_EQ(requests[1].Command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(requests[1].Data, 20030u);
    EXPECT_EQ(requests[2].Data, 25090u);
    EXPECT_EQ(requests[2].HelpFile, "help/Quiltmarker.hlp");
}

// While the button is down, the graphic control reports MouseCapture. Because it has no window of
// its own, the system capture is held by its parent Box. After the release both are gone, giving
// true, true, false, true.
TEST_F(ControlsTest, APressedControlHasTheMouseUntilTheRelease) {
    auto* glyph = new TGraphicControl(Form);
    glyph->SetParent(Box);
    glyph->SetBounds(0, 0, 10, 10);
    std::vector<bool> captured;
    glyph->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        captured.push_back(glyph->MouseCapture());
        captured.push_back(GetCapture() ==
                           Box->Handle()); // a control without a window: its parent's
    };
    TestHooks::ClickMouse(*glyph, 1, 1);
    captured.push_back(glyph->MouseCapture());
    captured.push_back(GetCapture() == nullptr);
    EXPECT_EQ(captured, (std::vector<bool>{true, true, false, true}));
}

// However a drag ends, its source hears of it last, with the control that took the drop or none.
TEST_F(ControlsTest, TheSourceHearsTheEndOfEveryDrag) {
    auto* target = new TWinControl(Form);
    target->SetParent(Form);
    target->SetBounds(200, 30, 100, 50);
    // The accept handler accepts any source at any point, so every drag over target is taken. The
    // drop handler logs before the source's OnEndDrag runs.
    DragManager::SetDropTarget(
        *target, [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; },
        [this](TObject*, TObject*, int, int) { Log.push_back("dropped"); });
    Box->OnEndDrag = [this](TObject* sender, TObject* dropTarget, int x, int y) {
        Log.push_back(String(sender == Box ? "box" : "?") + " ended on " +
                      (dropTarget ? dropTarget == Form ? "form" : "target" : "none") + " at " +
                      Where(x, y));
    };
    // DragAndDrop returns whether the drop was taken. Over target it is, and OnEndDrag gets target
    // and the point 5,6. Over the form nothing accepts, so it returns false and the end reports no
    // target at 7,8. A drag cancelled after BeginDrag ends with no target at 0,0.
    EXPECT_TRUE(TestHooks::DragAndDrop(*Box, *target, 5, 6));
    EXPECT_FALSE(TestHooks::DragAndDrop(*Box, *Form, 7, 8));
    DragManager::BeginDrag(*Box);
    DragManager::CancelDrag();
    EXPECT_EQ(Log, (std::vector<String>{"dropped", "box ended on target at 5,6",
                                        "box ended on none at 7,8", "box ended on none at 0,0"}));
}
