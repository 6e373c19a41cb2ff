// The main window's menus and toolbars: every item and button in its place, whatever the order in
// which the features were made; the named groups that the places come from.

#include "editor/MenuPlaces.h"
#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/ToolbarPlaces.h"
#include "platform/ComCtrls.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace MainWindowSupport;

namespace {

// Lists only the menu's direct items, in their current order, without going into submenus. A
// separator shows up under its own caption, which is why the Help menu's expected list contains
// "-".
std::vector<String> Captions(const TMenuItem& menu) {
    std::vector<String> captions;
    for (int i = 0; i < menu.Count(); ++i)
        captions.push_back(menu.Items(i)->Caption());
    return captions;
}

// The menu reached from the item by the captions, one level each.
TMenuItem* Submenu(TMenuItem* item, std::initializer_list<const char*> path) {
    // Walks down one level per caption. The match is exact, so the accelerator marks must be
    // included ("&File", not "File"). When two items at a level share a caption, the first one
    // wins, because the inner loop stops as soon as found is set.
    for (const char* caption : path) {
        TMenuItem* found = nullptr;
        for (int i = 0; i < item->Count() && !found; ++i)
            if (item->Items(i)->Caption() == caption)
                found = item->Items(i);
        // A missing level raises an error that names the caption not found, so a failing case says
        // which step of the path broke instead of carrying on with a null menu.
        if (!found)
            throw std::runtime_error(String("no menu ") + caption);
        item = found;
    }
    return item;
}

} // namespace

// Each case builds two fresh menus, gives First the groups a, b, c and Second the group a, adds
// its items, and arranges them. For example, in "in the other order" the adds come as c/3, b/2,
// a/1, yet First ends up "1", "2", "3", "own", because the group order decides the place.
TEST(MenuPlaces, ItemsTakeTheirGroupsOrderWhateverOrderTheyWereAddedIn) {
    // Menu is an index into menus below: 0 is First and 1 is Second. Group and Caption are passed
    // straight to places.Add.
    struct TAdd {
        int Menu;
        const char* Group;
        const char* Caption;
    };
    // First and Second are the captions each menu must show after Arrange. Second is empty when a
    // case adds nothing to it.
    struct Case {
        const char* Situation;
        std::vector<TAdd> Adds;
        std::vector<String> First;
        std::vector<String> Second;
    };
    // Take the fourth case. x goes to Second's group a, while 3 and 1 go to First's groups c and
    // a. First has nothing in b, so it reads "1", "3", "own", and Second reads just "x".
    const Case cases[] = {
        {"in the groups' order",
         {{0, "a", "1"}, {0, "b", "2"}, {0, "c", "3"}},
         {"1", "2", "3", "own"},
         {}},
        {"in the other order",
         {{0, "c", "3"}, {0, "b", "2"}, {0, "a", "1"}},
         {"1", "2", "3", "own"},
         {}},
        {"a group keeps its items in the order added",
         {{0, "b", "2"}, {0, "a", "1"}, {0, "b", "2b"}},
         {"1", "2", "2b", "own"},
         {}},
        {"a group of the same name in another menu is another place",
         {{1, "a", "x"}, {0, "c", "3"}, {0, "a", "1"}},
         {"1", "3", "own"},
         {"x"}},
        {"an empty group takes no room", {{0, "c", "3"}}, {"3", "own"}, {}},
    };
    // Every case gets its own owner, menus and places, so items from an earlier case never appear
    // in a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        // The menu component owns every item that AddItem makes with &owner, so all of them go
        // away with it at the end of the iteration.
        TMainMenu owner(nullptr);
        TMenuItem* menus[] = {AddItem(&owner, owner.Items(), "First", "First"),
                              AddItem(&owner, owner.Items(), "Second", "Second")};
        TMenuPlaces places;
        // The order of the names given here is the order the groups' items take in the menu,
        // whatever order the items are added in.
        places.AddGroups(menus[0], {"a", "b", "c"});
        places.AddGroups(menus[1], {"a"});
        // An item of the menu's own, as the recent files are, stays after the groups' items.
        AddItem(&owner, menus[0], "Own", "own");
        // Items get the names Item1, Item2 and so on, counted in the order they are added.
        // Captions may repeat across cases, but names never repeat within one menu.
        int number = 0;
        for (const TAdd& add : c.Adds)
            places.Add(&owner, menus[add.Menu], add.Group, "Item" + IntToStr(++number),
                       add.Caption);
        // The expectations are checked only after Arrange, which is the step that sets where each
        // item ends up. The own item was added before any group item, yet it is expected last.
        places.Arrange();
        EXPECT_EQ(Captions(*menus[0]), c.First);
        EXPECT_EQ(Captions(*menus[1]), c.Second);
    }
}

// Adding an item to a group its menu lacks is accepted at first. The refusal comes from Arrange,
// as an EMenuError.
TEST(MenuPlaces, AnItemForAGroupTheMenuDoesNotHaveIsRefusedWithItsName) {
    TMainMenu owner(nullptr);
    TMenuItem* menu = AddItem(&owner, owner.Items(), "Menu", "Menu");
    TMenuPlaces places;
    places.AddGroups(menu, {"open"});
    // This call runs outside MessageOf, so if Add itself threw, the test would fail. This proves
    // the refusal waits for Arrange.
    places.Add(&owner, menu, "save", "Save1", "&Save");
    // The message names the item by its component name, Save1, not by its caption "&Save".
    EXPECT_EQ(TestSupport::MessageOf<EMenuError>([&] { places.Arrange(); }),
              "The menu has no group \"save\" for Save1");
}

namespace {

// Collects every component the owner holds that is a T (dynamic_cast filters out the rest) and
// sorts them by Name. Sorting means the result does not depend on the order the features created
// them in.
template <typename T> std::vector<T*> ComponentsByName(const TComponent& owner) {
    std::vector<T*> found;
    for (int i = 0; i < owner.ComponentCount(); ++i)
        if (auto* component = dynamic_cast<T*>(owner.Components(i)))
            found.push_back(component);
    // Sorting by name, not by index in the owner, is what lets windows built in different orders
    // produce the same description.
    std::sort(found.begin(), found.end(), [](T* a, T* b) { return a->Name() < b->Name(); });
    return found;
}

// The controls as the user sees them, left to right.
std::vector<TControl*> ControlsLeftToRight(const TWinControl& parent) {
    std::vector<TControl*> controls;
    for (int i = 0; i < parent.ControlCount(); ++i)
        controls.push_back(parent.Controls(i));
    // stable_sort keeps controls that share the same Left in their child order, so ties come out
    // the same each time.
    std::stable_sort(controls.begin(), controls.end(),
                     [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
    return controls;
}

std::vector<String> Names(const std::vector<TControl*>& controls) {
    std::vector<String> names;
    for (TControl* control : controls)
        names.push_back(control->Name());
    return names;
}

// Gives the name, the quoted hint and Left, with " hidden" and " disabled" added only when they
// apply. A hidden button B with hint "Bold" at 12 reads B "Bold" at 12 hidden.
String StateOf(const TControl& control) {
    return control.Name() + " \"" + control.Hint() + "\" at " + IntToStr(control.Left()) +
           (control.Visible() ? "" : " hidden") + (control.Enabled() ? "" : " disabled");
}

// Goes depth first: each item's line comes before the lines of its own submenu. The path grows by
// the item's Name, not its caption. Each line carries the caption, the shortcut text, and flags
// for hidden, disabled and checked.
void DescribeItems(const TMenuItem& menu, const String& path, std::vector<String>& lines) {
    for (int i = 0; i < menu.Count(); ++i) {
        const TMenuItem& item = *menu.Items(i);
        lines.push_back(path + " > " + item.Name() + " \"" + item.Caption() + "\" " +
                        ShortCutToText(item.ShortCut()) + (item.Visible() ? "" : " hidden") +
                        (item.Enabled() ? "" : " disabled") + (item.Checked() ? " checked" : ""));
        // The recursion adds nothing for an item with no children, because its Count is zero.
        DescribeItems(item, path + " > " + item.Name(), lines);
    }
}

// What the user finds in the window's menus, toolbars and tag bar: every menu and pop-up menu
// with its items in order, every toolbar with its buttons left to right and every page of the tag
// bar with its controls left to right, each with its state.
std::vector<String> MenusAndButtons(const THTMLEMainForm& form) {
    // The description has three parts in a fixed order: menus sorted by name, then toolbars sorted
    // by name, then the tag bar's pages in page order. Two windows compare equal only if every
    // item, button and control matches in place and state.
    std::vector<String> lines;
    // The menu bar and the pop-up menus are all TMenu, so each one's items are described under the
    // menu's own name.
    for (TMenu* menu : ComponentsByName<TMenu>(form))
        DescribeItems(*menu->Items(), menu->Name(), lines);
    for (TQmToolbar* toolbar : ComponentsByName<TQmToolbar>(form))
        for (TControl* button : ControlsLeftToRight(*toolbar))
            lines.push_back(toolbar->Name() + ": " + StateOf(*button));
    // The tag bar is found by its component name, ButtonsPage.
    const auto& tagBar = TestSupport::Named<TPageControl>(form, "ButtonsPage");
    // Pages keep their index order rather than being sorted, so moving a page also counts as a
    // difference.
    for (int i = 0; i < tagBar.PageCount(); ++i)
        for (TControl* control : ControlsLeftToRight(*tagBar.Pages(i)))
            lines.push_back(tagBar.Pages(i)->Name() + ": " + StateOf(*control));
    return lines;
}

} // namespace

// Buttons line up on their toolbar in the order of their groups, each group's in the order put,
// whatever order they were put in, once the toolbar has loaded; a group is its own toolbar's, and
// a group that the toolbar does not have is refused with the button's name.
TEST(MenuPlaces, ToolbarButtonsLineUpInTheirGroupsOrder) {
    // Buttons are put and arranged inside BuildForm, while the form is being built. The checks
    // afterwards read their Left positions once the toolbars have loaded.
    TForm form(nullptr);
    TToolbarPlaces places;
    // Starts as nulls and is filled inside BuildForm. put captures it by reference, so it sees the
    // toolbars made there.
    TQmToolbar* toolbars[2] = {};
    // Makes a button on the toolbar and records it under the group. Where it actually stands is
    // left to Arrange.
    auto put = [&](int toolbar, const String& group, const String& name) {
        auto* button = NewControl<TQmToolbarButton>(&form, toolbars[toolbar], name);
        places.Put(toolbars[toolbar], group, button);
    };
    form.BuildForm([&] {
        auto* dock = NewControl<TQmDock>(&form, &form, "Dock");
        toolbars[0] = NewComponent<TQmToolbar>(&form, "First");
        toolbars[1] = NewComponent<TQmToolbar>(&form, "Second");
        for (TQmToolbar* toolbar : toolbars)
            toolbar->SetDockedTo(dock);
        // First gets the groups a, b, c and Second only a. Second having no b is what the last
        // check relies on.
        places.AddGroups(toolbars[0], {"a", "b", "c"});
        places.AddGroups(toolbars[1], {"a"});
        // The buttons are put as C, X, A1, B, A2. First must come out as A1, A2, B, C: groups in
        // a, b, c order, and within a in the order put. X is alone on Second.
        put(0, "c", "C");
        put(1, "a", "X");
        put(0, "a", "A1");
        put(0, "b", "B");
        put(0, "a", "A2");
        // Arranged before BuildForm returns, so the positions checked below are those of the built
        // form.
        places.Arrange();
    });
    EXPECT_EQ(Names(ControlsLeftToRight(*toolbars[0])),
              (std::vector<String>{"A1", "A2", "B", "C"}));
    EXPECT_EQ(Names(ControlsLeftToRight(*toolbars[1])), std::vector<String>{"X"});

    // Y is put after the form is built, into a group b that Second does not have. The next Arrange
    // must refuse it and name the button Y.
    put(1, "b", "Y");
    EXPECT_EQ(TestSupport::MessageOf<Exception>([&] { places.Arrange(); }),
              "The toolbar has no group \"b\" for Y");
}

// Made in reverse and in shuffled orders, the window holds every menu item, toolbar button and
// tag-bar control in the place and state it has when made in the program's order.
TEST(MenuPlaces, TheOrderInWhichTheFeaturesAreMadeMovesNoItemNorButton) {
    // The program's own order comes first, so its window is the one every other order is measured
    // against.
    const std::vector<TMakingOrder> orders = MakingOrders();
    // The window is a temporary, destroyed at the end of this statement. Only its description is
    // kept.
    const std::vector<String> expected =
        MenusAndButtons(*MakeMainWindowInOrder(orders.front().Makers));
    // Requires a description with hundreds of lines, so that two empty or nearly empty
    // descriptions cannot compare equal and pass.
    ASSERT_GT(expected.size(), 400u);
    // Starts after the first order, since that is the one expected was built from.
    for (auto order = orders.begin() + 1; order != orders.end(); ++order) {
        SCOPED_TRACE(order->Name);
        // Each window is freed at the end of this statement, before the next order's window is
        // made, so only one exists at a time.
        EXPECT_EQ(MenusAndButtons(*MakeMainWindowInOrder(order->Makers)), expected);
    }
}

// The toolbars' buttons in their places, left to right, with their hints.
TEST(MenuPlaces, EveryToolbarHoldsItsButtonsInTheirPlaces) {
    // Uses the program's own feature maker and creates the window without an owner. The unique_ptr
    // frees it when the test ends.
    auto form = MakeMainWindow();
    // Describes each button as "Name: Hint", left to right. Positions are left to the order test
    // and the tag bar test.
    auto buttons = [](const TQmToolbar& toolbar) {
        std::vector<String> found;
        for (TControl* button : ControlsLeftToRight(toolbar))
            found.push_back(button->Name() + ": " + button->Hint());
        return found;
    };
    // Standard toolbar: file, print, close, browse, help, analyse and publish buttons, in their
    // group order.
    EXPECT_EQ(buttons(*form->StdToolbar),
              (std::vector<String>{
                  "FileNewButton: New", "FileOpenButton: Open", "FileSaveButton: Save",
                  "PrintButton: Print", "CloseButton: Close", "CloseAllButton: Close All",
                  "IntBrowserButton: Internal Browser", "HelpButton: Help Pointer",
                  "AnalyseButton: Analyse Selected File(s)",
                  "PublishButton: Publish current document (Ctrl to change folder)",
                  "IEButton: Internet Explorer", "NavigatorButton: Netscape Navigator"}));
    // Edit toolbar: clipboard, bookmark, find/replace, selection, indent and global replace
    // buttons.
    EXPECT_EQ(
        buttons(*form->EditToolbar),
        (std::vector<String>{"CutButton: Cut", "CopyButton: Copy", "PasteButton: Paste",
                             "BookmarkButton: Set Bookmark", "GotoButton: Go To Bookmark",
                             "FindButton: Find", "ReplaceButton: Replace",
                             "ExtendButton: Extend selection", "IndentButton: Indent",
                             "UnindentButton: Unindent", "GlobalReplaceButton: Global Replace"}));
}

// The tag bar's pages with their controls left to right: each button's name, caption, hint,
// place and size, as the window shows them once it is made.
TEST(MenuPlaces, EveryTagBarPageHoldsItsButtonsInTheirPlaces) {
    auto form = MakeMainWindow();
    const auto& tagBar = TestSupport::Named<TPageControl>(*form, "ButtonsPage");
    // Pairs each page's Name with its controls, in page index order.
    std::vector<std::pair<String, std::vector<String>>> pages;
    for (int i = 0; i < tagBar.PageCount(); ++i) {
        std::vector<String> controls;
        // Each control is written as name, quoted caption, quoted hint, Left,Top and WidthxHeight,
        // for example BoldButton "B" "Bold <B>" 112,0 25x25.
        for (TControl* control : ControlsLeftToRight(*tagBar.Pages(i)))
            controls.push_back(control->Name() + " \"" + control->Caption() + "\" \"" +
                               control->Hint() + "\" " + IntToStr(control->Left()) + "," +
                               IntToStr(control->Top()) + " " + IntToStr(control->Width()) + "x" +
                               IntToStr(control->Height()));
        pages.push_back({tagBar.Pages(i)->Name(), controls});
    }
    // Each button's Left is the previous one's Left plus its Width: LeftScroll1 is at 0 with width
    // 12, so ImageMapButton is at 12, and 12 + 25 puts PerlCommentButton at 37. Each right scroll
    // button is at 468 whatever comes before it. On CommonSheet that places it between NOBRButton
    // (453 + 36 = 489) and ASPButton at 489.
    const std::vector<std::pair<String, std::vector<String>>> expected = {
        {"CommonSheet",
         {
             "LeftScroll1 \"<\" \"\" 0,0 12x25",
             "ImageMapButton \"Map\" \"ImageMap\" 12,0 25x25",
             "PerlCommentButton \"#\" \"Perl Comment (#)\" 37,0 25x25",
             "PerlNoCommentButton \"-#\" \"Remove Perl Comments\" 62,0 25x25",
             "ReplaceAnglesButton \"<>\" \"Change < & > to codes\" 87,0 25x25",
             "BoldButton \"B\" \"Bold <B>\" 112,0 25x25",
             "ItalicButton \"I\" \"Italic <I>\" 137,0 25x25",
             "UnderlineButton \"U\" \"Underline <U>\" 162,0 25x25",
             "ParaButton \"P\" \"Paragraph <P>\" 187,0 25x25",
             "BreakButton \"BR\" \"Line break <BR>\" 212,0 25x25",
             "CentreAlignButton \"Ctr\" \"Centre <CENTER>\" 237,0 29x25",
             "RightAlignButton \"Rt\" \"Align right <DIV ALIGN=RIGHT>\" 266,0 25x25",
             "RuleButton \"HR\" \"Horizontal rule <HR>\" 291,0 25x25",
             "LinkButton \"A\" \"Link <A HREF>\" 316,0 25x25",
             "MailToButton \"@\" \"Mail link <A HREF=mailto:>\" 341,0 25x25",
             "ImageButton \"Img\" \"Image <IMG>\" 366,0 29x25",
             "CommentButton \"!--\" \"Comment <!-- -->\" 395,0 29x25",
             "ColourButton \"Col\" \"Colour value\" 424,0 29x25",
             "NOBRButton \"NOBR\" \"No line break <NOBR>\" 453,0 36x25",
             "RightScroll1 \">\" \"\" 468,0 12x25",
             "ASPButton \"<%\" \"Active Server Page script <% %>\" 489,0 25x25",
             "GlossaryButton \"Phr\" \"Insert Phrase\" 514,0 29x25",
             "AppletButton \"Obj\" \"<APPLET> or <OBJECT>\" 543,0 29x25",
             "SoundButton \"Snd\" \"Insert multimedia file\" 572,0 29x25",
         }},
        {"LayoutPage",
         {
             "LeftScroll2 \"<\" \"\" 0,0 12x25",
             "BasicButton \"New\" \"New framework document\" 12,0 29x25",
             "DoctypeButton \"DOC\" \"Document type <!DOCTYPE>\" 41,0 29x25",
             "HTMLButton \"HTML\" \"<HTML>\" 70,0 36x25",
             "HeadButton \"HEAD\" \"<HEAD>\" 106,0 36x25",
             "TitleButton \"TITLE\" \"<TITLE>\" 142,0 43x25",
             "BodyButton \"BODY\" \"<BODY>\" 185,0 36x25",
             "MetaButton \"META\" \"META Tags\" 221,0 36x25",
             "DivButton \"DIV\" \"<DIV>\" 257,0 29x25",
             "SpanButton \"SPAN\" \"<SPAN>\" 286,0 36x25",
             "RightScroll2 \">\" \"\" 468,0 12x25",
         }},
        {"FontSheet",
         {
             "LeftScroll3 \"<\" \"\" 0,0 12x25",
             "HeadingsButton \"H\" \"Heading <H1> to <H6>\" 12,0 25x25",
             "HeadingsEdit \"1\" \"\" 37,0 18x23",
             "HeadingsUpDown1 \"\" \"\" 55,0 14x23",
             "FaceButton \"FONT\" \"Font <FONT>\" 69,0 36x25",
             "IncFontButton \"+1\" \"Larger font <FONT SIZE=+1>\" 105,0 25x25",
             "DecFontButton \"-1\" \"Smaller font <FONT SIZE=-1>\" 130,0 25x25",
             "BaseFontButton \"BASE\" \"Base font <BASEFONT>\" 155,0 36x25",
             "PreButton \"PRE\" \"Preformatted <PRE>\" 191,0 29x25",
             "SubButton \"SUB\" \"Subscript <SUB>\" 220,0 29x25",
             "SupButton \"SUP\" \"Superscript <SUP>\" 249,0 29x25",
             "StrongButton \"STR\" \"Strong <STRONG>\" 278,0 29x25",
             "EmphButton \"EM\" \"Emphasis <EM>\" 307,0 25x25",
             "OtherFontButton \"...\" \"Other text styles\" 332,0 29x25",
             "RightScroll3 \">\" \"\" 468,0 12x25",
         }},
        {"ListSheet",
         {
             "LeftScroll4 \"<\" \"\" 0,0 12x25",
             "ListButton \"List\" \"List builder\" 12,0 36x25",
             "ULButton \"UL\" \"Unordered list <UL>\" 48,0 25x25",
             "OLButton \"OL\" \"Ordered list <OL>\" 73,0 25x25",
             "DLButton \"DL\" \"Definition list <DL>\" 98,0 25x25",
             "MenuButton \"MENU\" \"Menu list <MENU>\" 123,0 36x25",
             "DirButton \"DIR\" \"Directory list <DIR>\" 159,0 29x25",
             "LIButton \"LI\" \"List item <LI>\" 188,0 25x25",
             "DTButton \"DT\" \"Definition term <DT>\" 213,0 25x25",
             "DDButton \"DD\" \"Definition <DD>\" 238,0 25x25",
             "RightScroll4 \">\" \"\" 468,0 12x25",
         }},
        {"TablesPage",
         {
             "LeftScroll5 \"<\" \"\" 0,0 12x25",
             "MakeTableButton \"Tbl\" \"Quick Table\" 12,0 29x25",
             "TableFromTextButton \"T<-\" \"Table from text\" 41,0 29x25",
             "TableButton \"TABLE\" \"Table <TABLE>\" 70,0 43x25",
             "THButton \"TH\" \"Table heading <TH> (Ctrl for full choice)\" 113,0 25x25",
             "TRButton \"TR\" \"Table row <TR> (Ctrl for full choice)\" 138,0 25x25",
             "TDButton \"TD\" \"Table cell <TD> (Ctrl for full choice)\" 163,0 25x25",
             "CaptionButton \"CAP\" \"Table caption <CAPTION>\" 188,0 29x25",
             "THeadButton \"THEAD\" \"Table head <THEAD>\" 217,0 43x25",
             "TBodyButton \"TBODY\" \"Table body <TBODY>\" 260,0 43x25",
             "TFootButton \"TFOOT\" \"Table foot <TFOOT>\" 303,0 43x25",
             "ColgroupButton \"COL\" \"<COLGROUP> and <COLS>\" 346,0 29x25",
             "RightScroll5 \">\" \"\" 468,0 12x25",
         }},
        {"FormSheet",
         {
             "LeftScroll6 \"<\" \"\" 0,0 12x25",
             "FormButton \"FORM\" \"Form <FORM>\" 12,0 36x25",
             "TextButton \"Text\" \"Text box\" 48,0 36x25",
             "PasswordButton \"***\" \"Password box\" 84,0 29x25",
             "HiddenButton \"Hid\" \"Hidden field\" 113,0 29x25",
             "FormFileButton \"File\" \"File field\" 142,0 36x25",
             "FormImageButton \"Img\" \"Image button\" 178,0 29x25",
             "TextAreaButton \"Area\" \"Text area <TEXTAREA>\" 207,0 36x25",
             "RadioButton \"(o)\" \"Radio button\" 243,0 29x25",
             "CheckBoxButton \"[x]\" \"Check box\" 272,0 29x25",
             "SubmitButton \"Sub\" \"Submit button\" 301,0 29x25",
             "ResetButton \"Rst\" \"Reset button\" 330,0 29x25",
             "ButtonButton \"Btn\" \"Push button\" 359,0 29x25",
             "SelectButton \"Sel\" \"Selection list <SELECT>\" 388,0 29x25",
             "FieldsetButton \"FSet\" \"Field set <FIELDSET>\" 417,0 36x25",
             "RightScroll6 \">\" \"\" 468,0 12x25",
         }},
        {"FramesPage",
         {
             "LeftScroll7 \"<\" \"\" 0,0 12x25",
             "FrameSetButton \"FSET\" \"Frame set <FRAMESET>\" 12,0 36x25",
             "FrameButton \"FRAME\" \"Frame <FRAME>\" 48,0 43x25",
             "NoFramesButton \"NOFR\" \"No frames <NOFRAMES>\" 91,0 36x25",
             "IFrameButton \"IFR\" \"Inline frame <IFRAME>\" 127,0 29x25",
             "RightScroll7 \">\" \"\" 468,0 12x25",
         }},
        {"CharSheet",
         {
             "LeftScroll8 \"<\" \"\" 0,0 12x25",
             "AmpButton \"&&\" \"Ampersand &amp;\" 12,0 32x25",
             "QuotButton \"\"\" \"Double quote &quot;\" 44,0 25x25",
             "CopyRtButton \"\xA9"
             "\" \"Copyright &copy;\" 69,0 25x25",
             "RegButton \"\xAE"
             "\" \"Registered &reg;\" 94,0 25x25",
             "QuarterButton \"\xBC"
             "\" \"One quarter &frac14;\" 119,0 25x25",
             "HalfButton \"\xBD"
             "\" \"One half &frac12;\" 144,0 25x25",
             "Quarter3Button \"\xBE"
             "\" \"Three quarters &frac34;\" 169,0 25x25",
             "nbspButton \"nbsp\" \"Non-breaking space &nbsp;\" 194,0 39x25",
             "OtherCharButton \"Other\" \"Other characters\" 233,0 39x25",
             "CharMapButton \"Map\" \"Character map\" 272,0 32x25",
             "RightScroll8 \">\" \"\" 468,0 12x25",
         }},
        {"StyleSheet",
         {
             "LeftScroll9 \"<\" \"\" 0,0 12x25",
             "StyleWizardButton \"CSS\" \"Cascading Style Sheet Wizard\" 12,0 29x25",
             "StyleButton \"STYLE\" \"<STYLE>\" 41,0 43x25",
             "RightScroll9 \">\" \"\" 468,0 12x25",
         }},
        {"ScriptsSheet",
         {
             "LeftScroll13 \"<\" \"\" 0,0 12x25",
             "ScriptsMenuButton \"Scripts\" \"Menu of JavaScripts\" 12,0 57x25",
             "ScriptButton \"SCR\" \"Script <SCRIPT>\" 69,0 29x25",
             "SSIButton \"SSI\" \"Server-side include\" 98,0 29x25",
             "RightScroll13 \">\" \"\" 468,0 12x25",
         }},
        {"SpecialSheet",
         {
             "LeftScroll10 \"<\" \"\" 0,0 12x25",
             "DateButton \"Date\" \"Date stamp\" 12,0 36x25",
             "TimeButton \"Time\" \"Time stamp\" 48,0 36x25",
             "MiscButton \"Misc\" \"User definitions\" 84,0 36x25",
             "RightScroll10 \">\" \"\" 468,0 12x25",
         }},
        {"ApplicationPage",
         {
             "LeftScroll11 \"<\" \"\" 0,0 12x25",
             "AppButton1 \"1\" \"\" 12,0 25x25",
             "AppButton2 \"2\" \"\" 37,0 25x25",
             "AppButton3 \"3\" \"\" 62,0 25x25",
             "AppButton4 \"4\" \"\" 87,0 25x25",
             "AppButton5 \"5\" \"\" 112,0 25x25",
             "AppButton6 \"6\" \"\" 137,0 25x25",
             "AppButton7 \"7\" \"\" 162,0 25x25",
             "AppButton8 \"8\" \"\" 187,0 25x25",
             "AppButton9 \"9\" \"\" 212,0 25x25",
             "AppButton10 \"10\" \"\" 237,0 25x25",
             "AppButton11 \"11\" \"\" 262,0 25x25",
             "AppButton12 \"12\" \"\" 287,0 25x25",
             "AppButton13 \"13\" \"\" 312,0 25x25",
             "AppButton14 \"14\" \"\" 337,0 25x25",
             "AppButton15 \"15\" \"\" 362,0 25x25",
             "AppButton16 \"16\" \"\" 387,0 25x25",
             "RightScroll11 \">\" \"\" 468,0 12x25",
         }},
        {"UserSheet",
         {
             "LeftScroll12 \"<\" \"\" 0,0 12x25",
             "User1Button \"1\" \"User defineable\" 12,0 25x25",
             "User2Button \"2\" \"User defineable\" 37,0 25x25",
             "User3Button \"3\" \"User defineable\" 62,0 25x25",
             "User4Button \"4\" \"User defineable\" 87,0 25x25",
             "User5Button \"5\" \"User defineable\" 112,0 25x25",
             "User6Button \"6\" \"User defineable\" 137,0 25x25",
             "User7Button \"7\" \"User defineable\" 162,0 25x25",
             "User8Button \"8\" \"User defineable\" 187,0 25x25",
             "User9Button \"9\" \"User defineable\" 212,0 25x25",
             "User10Button \"10\" \"User defineable\" 237,0 25x25",
             "User11Button \"11\" \"User defineable\" 262,0 25x25",
             "User12Button \"12\" \"User defineable\" 287,0 25x25",
             "User13Button \"13\" \"User defineable\" 312,0 25x25",
             "User14Button \"14\" \"User defineable\" 337,0 25x25",
             "User15Button \"15\" \"User defineable\" 362,0 25x25",
             "User16Button \"16\" \"User defineable\" 387,0 25x25",
             "RightScroll12 \">\" \"\" 468,0 12x25",
         }},
    };
    // Compares the whole list at once, so an extra, missing or moved page or control fails the
    // test.
    EXPECT_EQ(pages, expected);
}

// Walks the main menu from its top level down each path and compares that menu's captions in
// order. It then checks the two pop-up menus the same way.
TEST(MenuPlaces, EveryMenuHoldsItsItemsInTheirPlaces) {
    // Path is the chain of captions from the menu bar down, accelerator marks included. Captions
    // is what the last menu on the path must hold, in order.
    struct Case {
        std::vector<const char*> Path;
        std::vector<String> Captions;
    };
    // A submenu such as File > New has its own case, because Captions lists only one level.
    const Case cases[] = {
        {{"&File"},
         {"&New",
          "&Open",
          "&Save",
          "Save &As...",
          "Save As &Template...",
          "Save As &Framework Document",
          "&Print",
          "&Print...",
          "Print Pre&view",
          "Print Pre&view...",
          "Page Set&up",
          "P&rint Setup...",
          "Chec&k Tags (current file)",
          "Anal&yse (selected files)",
          "Create &Image Index",
          "&Close",
          "Close A&ll",
          "E&xit",
          "File &Management",
          "Pr&operties",
          "View as &Background"}},
        {{"&File", "&New"}, {"&Blank Document", "From &Template...", "&Framework Document"}},
        {{"&File", "&Open"}, {"&File...", "&Template..."}},
        {{"&Edit"},
         {"&Undo",
          "Cu&t",
          "&Copy",
          "&Paste",
          "&Select All",
          "&Extend selection",
          "Se&lect Tag",
          "&Find...",
          "R&eplace...",
          "C&hange Case",
          "&Global Replace...",
          "G&o To Line...",
          "&Indent",
          "U&nindent",
          "Set &Bookmark",
          "Go &To Bookmark",
          "Tag &Case",
          "Remove In&dents",
          "R&emove Linespaces",
          "Remove C&omments",
          "Replace<>",
          "Colo&ur Tags",
          "&Remove Text Formatting",
          "Repeat &Last Tag",
          "Insert &Attribute"}},
        {{"&Tools"}, {"&Validate", "&Publish"}},
        {{"&Tools", "&Publish"},
         {"&Current Document", "&Multiple Documents...", "For &Validation", "M&ultiPublish",
          "Multi-&Publish...", "Mult&iCopy", "Multi-&Save..."}},
        {{"&View"}, {"Internal &Browser",      "&Internet Explorer",
                     "&Netscape Navigator",    "&Set Browser Size",
                     "View &Tables",           "Include &Multimedia",
                     "Work &Offline",          "&Display Images",
                     "Sho&w/Hide Marks",       "&Tag Buttons Normal View",
                     "&View All Tag Buttons",  "&Toolbars",
                     "&Full Screen",           "Hi&de File List",
                     "&HTML  Files only",      "&Include Images",
                     "&Show All Files",        "&Refresh File List",
                     "S&elect Modified Files", "Te&xt Only"}},
        {{"&Preferences"},
         {"&Font",
          "Permanent Save on &Viewing",
          "Show &Browser Full Size",
          "&Use Tag Colouring",
          "Set Ta&g Colours...",
          "Status Ba&r",
          "Re&quest ALT tags",
          "A&utosave",
          "&Use <P>...</P>",
          "&Office 97 Style Buttons",
          "Auto &Insert Tabs",
          "S&mart Tabs",
          "&Tab Width...",
          "&Margins...",
          "&Pre-publish Files",
          "&Word Wrap - current page",
          "Wor&d Wrap - all pages",
          "&Max. Page Size",
          "&Splash Screen",
          "&Set up",
          "Te&xt Files...",
          "File Mas&ks..."}},
        {{"&Preferences", "&Set up"},
         {"&Publisher...", "&Internet Explorer...", "&Netscape Navigator...", "&Template Folder...",
          "&Help Files...", "&Default Extension..."}},
        {{"&Help"},
         {"&Contents", "Help &Pointer", "&Using Help", "Help on <TAG>", "HTML &4.0 Help", "-",
          "&IE HTML", "HTML &Ref. Library", "-", "&About Quiltmarker..."}},
        {{"Invis"},
         {"Paragraph",   "Break",   "Bold",      "Italic",         "Underline",  "Centre",
          "Right",       "nbsp",    "LeftAngle", "LeftAngle2",     "RightAngle", "RightAngle2",
          "Comment",     "Quot",    "Pound",     "Copyright",      "Reg",        "Mult x",
          "Amp",         "Quarter", "Half",      "Three-quarters", "User1",      "User2",
          "User3",       "User4",   "User5",     "User6",          "User7",      "User8",
          "User9",       "User10",  "User11",    "User12",         "User13",     "User14",
          "User15",      "User16",  "Tag Right", "Tag Left",       "HLTagRight", "HLTagLeft",
          "Del w/o Bin", "Undo",    "TabsRight", "TabsLeft"}},
    };
    auto form = MakeMainWindow();
    for (const Case& c : cases) {
        // The last caption of the path names the case in failure output.
        SCOPED_TRACE(c.Path.back());
        // Each case starts again from the root of the main menu, so the paths do not depend on one
        // another.
        TMenuItem* menu = form->MainMenu1->Items();
        // Submenu is given one caption at a time. This has the same effect as passing the whole
        // path, since it walks level by level either way.
        for (const char* caption : c.Path)
            menu = Submenu(menu, {caption});
        EXPECT_EQ(Captions(*menu), c.Captions);
    }
    // The main pop-up menu is a member of the window and is checked at its top level only.
    EXPECT_EQ(
        Captions(*form->MainPopupMenu->Items()),
        (std::vector<String>{
            "Remove Text &Formatting", "&Repeat Last Tag", "&Undo", "Cu&t", "&Copy", "&Paste",
            "Select A&ll", "Select &Tag", "&Go To Line...", "Chec&k Tags...", "C&hange Case",
            "R&emove Linespaces", "Remove C&omments", "Show Dates Published...", "View Te&xt Only",
            "Select &Files", "Help on &<TAG>...", "Attributes...", "Check &Download Time..."}));
    // The file list's pop-up menu is found by its component name, FileListBoxMenu, and checked at
    // its top level.
    EXPECT_EQ(Captions(*TestSupport::Named<TPopupMenu>(*form, "FileListBoxMenu").Items()),
              (std::vector<String>{"&Open",
                                   "&Copy...",
                                   "Copy &As...",
                                   "&Move...",
                                   "&Delete",
                                   "&Rename...",
                                   "Change File&name Case",
                                   "Pr&operties",
                                   "View as &Background",
                                   "&MultiCopy...",
                                   "Multi&Publish",
                                   "Check &Download Time",
                                   "List &HTML only",
                                   "Include &Images",
                                   "Include &Multimedia",
                                   "&Show All Files",
                                   "I&mages only",
                                   "Re&fresh listing",
                                   "Select &All",
                                   "In&vert Selection",
                                   "Select Modified Files"}));
}
