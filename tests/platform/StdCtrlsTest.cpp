/*
 * Tests of the standard controls: which actions raise which change and click events, how default
 * and cancel buttons take Return and Escape, and how edits, memos, combo boxes, list boxes and
 * labels keep their text, items, selections and sizes. Most tests build a form or a lone control,
 * act on it through setters, Perform messages or the TestHooks key and mouse helpers, and then
 * compare what the control reports. EventBench gives each case of the event table a fresh form
 * with handlers that log their names, so the order of events can be checked and no state carries
 * from one case to the next. ShownList does the same for the list layout cases.
 */
#include "platform/StdCtrls.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// Sends the control the command notification its parent would pass on from the native control,
// with the notification code in the high word of wParam and a zero id, so a test can raise
// BN_CLICKED or CBN_SELCHANGE without a click.
LRESULT Notify(TControl& control, WORD code) {
    return control.Perform(CN_COMMAND, MAKEWPARAM(0, code), 0);
}

// A shown form holding one of each control that raises change and click events, each event
// writing its name to the log.
struct EventBench {
    // The handlers are attached at the end, after every property set here, so nothing the set-up
    // does reaches Log. RadioB starts checked and the group starts at item 0, which the cases that
    // set a control to its own state rely on.
    EventBench() {
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 640, 480);
        Form->Show();
        // The tops keep the controls apart in one column at the left; the group and the page
        // control sit beside them at left 300.
        Edit = Place(new TEdit(Form), 0);
        Memo = Place(new TMemo(Form), 30);
        Check = Place(new TCheckBox(Form), 130);
        RadioA = Place(new TRadioButton(Form), 150);
        RadioB = Place(new TRadioButton(Form), 170);
        RadioB->SetChecked(true);
        Combo = Place(new TComboBox(Form), 190);
        List = Place(new TListBox(Form), 220);
        // The combo and list boxes get the same three items, so index cases can use 0 to 2 in
        // either box.
        for (const char* item : {"one", "two", "three"}) {
            Combo->Items().Add(item);
            List->Items().Add(item);
        }
        Group = new TRadioGroup(Form);
        Group->SetParent(Form);
        Group->SetBounds(300, 0, 200, 100);
        Group->Items().Add("first");
        Group->Items().Add("second");
        Group->SetItemIndex(0);
        Pages = new TPageControl(Form);
        Pages->SetParent(Form);
        Pages->SetBounds(300, 120, 300, 200);
        // Two sheets, Alpha at index 0 and Beta at 1; the tab cases expect Alpha to be the active
        // page before anything is done.
        for (const char* caption : {"Alpha", "Beta"}) {
            auto* sheet = new TTabSheet(Form);
            sheet->SetCaption(caption);
            sheet->SetPageControl(Pages);
        }
        Edit->OnChange = Record("Edit.OnChange");
        Memo->OnChange = Record("Memo.OnChange");
        Check->OnClick = Record("Check.OnClick");
        RadioA->OnClick = Record("RadioA.OnClick");
        RadioB->OnClick = Record("RadioB.OnClick");
        Combo->OnChange = Record("Combo.OnChange");
        Combo->OnClick = Record("Combo.OnClick");
        List->OnClick = Record("List.OnClick");
        Group->OnClick = Record("Group.OnClick");
        Pages->OnChange = Record("Pages.OnChange");
        // OnChanging takes a bool by reference as well as the sender, so it cannot take a
        // TNotifyEvent from Record; this handler leaves the bool as it is.
        Pages->OnChanging = [this](TObject*, bool&) { Log.push_back("Pages.OnChanging"); };
    }
    // Freeing the form is the only cleanup here; every control was created with the form as its
    // owner.
    ~EventBench() { Form->Free(); }

    // Parents the control to the form and sets its top, then returns the same pointer, still typed
    // as T, so the caller can store it in the matching field.
    template <typename T> T* Place(T* control, int top) {
        control->SetParent(Form);
        control->SetTop(top);
        return control;
    }
    // The handler keeps the name pointer and this, so the name must outlive the bench, as string
    // literals do, and the handler must not run after the bench is gone.
    TNotifyEvent Record(const char* name) {
        return [this, name](TObject*) { Log.push_back(name); };
    }

    // Names in the order the events were raised; cases compare the whole vector, so an extra event
    // or a swapped order fails as well as a missing one.
    std::vector<String> Log;
    TForm* Form;
    TEdit* Edit;
    TMemo* Memo;
    TCheckBox* Check;
    TRadioButton* RadioA;
    TRadioButton* RadioB;
    TComboBox* Combo;
    TListBox* List;
    TRadioGroup* Group;
    TPageControl* Pages;
};

// Integer halves of width and height: a rect from left 10 that is 21 wide gives x = 10 + 10 = 20.
TPoint Centre(const TRect& r) {
    return Point(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
}

} // namespace

// Each case acts once on a fresh bench and expects exactly the listed events, in that order, where
// an empty list means the action must raise nothing. Several cases pair a change made in code with
// the same change made through input, to show which of the two raise events.
TEST(EventSemanticsTest, WhatRaisesWhichEvent) {
    using Strings = std::vector<String>;
    struct Case {
        const char* What;
        std::function<void(EventBench&)> Act;
        Strings Expected;
    };
    const Case cases[] = {
        {"edit text set to a new value",
         [](EventBench& b) { b.Edit->SetText("new"); },
         {"Edit.OnChange"}},
        {"edit text set to what it is", [](EventBench& b) { b.Edit->SetText(""); }, {}},
        {"edit typed into",
         [](EventBench& b) { TestHooks::TypeText(*b.Edit, "xy"); },
         {"Edit.OnChange", "Edit.OnChange"}},
        {"edit sent a character",
         [](EventBench& b) { b.Edit->Perform(WM_CHAR, 'x', 0); },
         {"Edit.OnChange"}},
        {"memo line added", [](EventBench& b) { b.Memo->Lines().Add("line"); }, {"Memo.OnChange"}},
        {"memo typed into",
         [](EventBench& b) { TestHooks::TypeText(*b.Memo, "m"); },
         {"Memo.OnChange"}},
        {"check box checked in code",
         [](EventBench& b) { b.Check->SetChecked(true); },
         {"Check.OnClick"}},
        {"check box set to its own state", [](EventBench& b) { b.Check->SetChecked(false); }, {}},
        {"check box clicked",
         [](EventBench& b) { TestHooks::ClickMouse(*b.Check, 6, 8); },
         {"Check.OnClick"}},
        {"radio button checked in code",
         [](EventBench& b) { b.RadioA->SetChecked(true); },
         {"RadioA.OnClick"}},
        {"radio button unchecked in code", [](EventBench& b) { b.RadioB->SetChecked(false); }, {}},
        {"checked radio button clicked", [](EventBench& b) { Notify(*b.RadioB, BN_CLICKED); }, {}},
        {"combo box item index set", [](EventBench& b) { b.Combo->SetItemIndex(1); }, {}},
        {"combo box text set", [](EventBench& b) { b.Combo->SetText("three"); }, {}},
        {"combo box item chosen",
         [](EventBench& b) {
             // Setting the index alone raises nothing, as the case above shows, so the
             // CBN_SELCHANGE that follows is what raises OnClick and then OnChange.
             b.Combo->SetItemIndex(2);
             Notify(*b.Combo, CBN_SELCHANGE);
         },
         {"Combo.OnClick", "Combo.OnChange"}},
        {"combo box typed into",
         [](EventBench& b) { TestHooks::TypeText(*b.Combo, "t"); },
         {"Combo.OnChange"}},
        {"combo box sent a character",
         [](EventBench& b) { b.Combo->Perform(WM_CHAR, 't', 0); },
         {"Combo.OnChange"}},
        {"list box item index set", [](EventBench& b) { b.List->SetItemIndex(1); }, {}},
        {"list box selection moved by a key",
         [](EventBench& b) { TestHooks::PressKey(*b.List, VK_DOWN); },
         {"List.OnClick"}},
        {"radio group item index set",
         [](EventBench& b) { b.Group->SetItemIndex(1); },
         {"Group.OnClick"}},
        {"radio group set to its own index", [](EventBench& b) { b.Group->SetItemIndex(0); }, {}},
        {"radio group button clicked",
         [](EventBench& b) { Notify(*b.Group->Buttons(1), BN_CLICKED); },
         {"Group.OnClick"}},
        {"active page set in code",
         [](EventBench& b) { b.Pages->SetActivePage(b.Pages->Pages(1)); },
         {}},
        {"tab clicked",
         [](EventBench& b) {
             // The click lands at the centre of tab 1 while tab 0 is active, so OnChanging comes
             // before OnChange; the same change made with SetActivePage raises neither.
             TPoint at = Centre(b.Pages->TabRect(1));
             TestHooks::ClickMouse(*b.Pages, at.x, at.y);
         },
         {"Pages.OnChanging", "Pages.OnChange"}},
        {"active tab clicked",
         [](EventBench& b) {
             TPoint at = Centre(b.Pages->TabRect(0));
             TestHooks::ClickMouse(*b.Pages, at.x, at.y);
         },
         {}},
    };
    // A new bench for each case, so a box left checked or an item left chosen by one case cannot
    // change what the next one raises.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EventBench bench;
        c.Act(bench);
        EXPECT_EQ(bench.Log, c.Expected);
    }
}

// Inside BuildForm, as when a form is read from its resource, setting text or a checked state with
// a handler already attached must not call it, although the same setters raise these events on a
// built form.
TEST(EventSemanticsTest, PropertiesSetWhileAFormIsBuiltRaiseNothing) {
    auto* form = new TForm(nullptr);
    int events = 0;
    TNotifyEvent count = [&](TObject*) { ++events; };
    form->BuildForm([&] {
        auto* edit = new TEdit(form);
        edit->OnChange = count;
        edit->SetText("start");
        auto* check = new TCheckBox(form);
        check->OnClick = count;
        check->SetChecked(true);
        auto* radio = new TRadioButton(form);
        radio->OnClick = count;
        radio->SetChecked(true);
    });
    EXPECT_EQ(events, 0);
    form->Free();
}

// ---- Buttons and the keys of dialogs

TEST(ButtonTest, ModalResultReachesTheFormBeforeOnClickWhichMayKeepItOpen) {
    auto* form = new TForm(nullptr);
    auto* ok = new TButton(form);
    ok->SetParent(form);
    ok->SetModalResult(mrOk);
    std::vector<TModalResult> seen;
    // Records the ModalResult the form holds when OnClick runs; resetting it to mrNone on the
    // first click keeps the modal loop going for the second answer.
    ok->OnClick = [&](TObject*) {
        seen.push_back(form->ModalResult());
        if (seen.size() == 1)
            form->SetModalResult(mrNone); // the first click finds the input wanting
    };
    // The two answers are given to the modal form in turn: first a mouse click on OK, then a call
    // to Click. Both must find mrOk already on the form, and only the second click, which leaves
    // it in place, ends ShowModal.
    TestHooks::AnswerModal([&](TForm&) { TestHooks::ClickMouse(*ok, 10, 10); });
    TestHooks::AnswerModal([&](TForm&) { ok->Click(); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(seen, (std::vector<TModalResult>{mrOk, mrOk}));
    form->Free();
}

// Return clicks the Default button and Escape the Cancel button when the key is pressed in an
// edit; Shift+Return clicks neither, and a memo keeps Return for itself only while WantReturns is
// set.
TEST(ButtonTest, ReturnAndEscapeClickTheDefaultAndCancelButtonsUnlessTheControlWantsThem) {
    struct Case {
        const char* What;
        bool InMemo;
        bool WantReturns;
        WORD Key;
        TShiftState Shift;
        const char* Clicked;
    };
    const Case cases[] = {
        {"return in an edit", false, true, VK_RETURN, {}, "OK"},
        {"escape in an edit", false, true, VK_ESCAPE, {}, "Cancel"},
        {"shift and return in an edit", false, true, VK_RETURN, {ssShift}, ""},
        {"return in a memo", true, true, VK_RETURN, {}, ""},
        {"return in a memo without returns", true, false, VK_RETURN, {}, "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto* form = new TForm(nullptr);
        form->Show();
        String clicked;
        // Each handler writes its button's caption into clicked, captured by reference; clicked
        // lives until the end of the iteration, after the form is freed.
        auto button = [&](const char* caption, int left) {
            auto* b = new TButton(form);
            b->SetParent(form);
            b->SetLeft(left);
            b->OnClick = [&clicked, caption](TObject*) { clicked = caption; };
            return b;
        };
        button("OK", 0)->SetDefault(true);
        button("Cancel", 100)->SetCancel(true);
        TWinControl* target = nullptr;
        if (c.InMemo) {
            auto* memo = new TMemo(form);
            memo->SetWantReturns(c.WantReturns);
            target = memo;
        } else {
            target = new TEdit(form);
        }
        target->SetParent(form);
        target->SetTop(50);
        // The key goes to the edit or memo, not to the form; an empty Clicked means no button
        // handler ran.
        TestHooks::PressKey(*target, c.Key, c.Shift);
        EXPECT_EQ(clicked, c.Clicked);
        form->Free();
    }
}

// ---- Edits

TEST(EditTest, TypingGoesInAtTheCaretAndKeepsToMaxLengthAndReadOnly) {
    // A lone edit with no parent. WM_CHAR inserts at the caret and moves the caret past the new
    // character (caret 1 in 'ac' gives 'abc' with caret 2), and '\b' removes the character before
    // the caret.
    TEdit edit(nullptr);
    edit.SetText("ac");
    edit.SetSelStart(1);
    edit.Perform(WM_CHAR, 'b', 0);
    EXPECT_EQ(edit.Text(), "abc");
    EXPECT_EQ(edit.SelStart(), 2);
    edit.Perform(WM_CHAR, '\b', 0);
    EXPECT_EQ(edit.Text(), "ac");
    edit.SetMaxLength(2);
    edit.Perform(WM_CHAR, 'x', 0);
    EXPECT_EQ(edit.Text(), "ac");
    // MaxLength goes back to 0 before ReadOnly is set, so the last refused character tests
    // ReadOnly.
    edit.SetMaxLength(0);
    edit.SetReadOnly(true);
    edit.Perform(WM_CHAR, 'x', 0);
    EXPECT_EQ(edit.Text(), "ac");
}

// SelStart and SelLength count bytes whatever the encoding. In the UTF-8 text the two-byte
// character is bytes 1 and 2 and the space is byte 3, while in the single-byte text the space is
// byte 2; SetSelText replaces exactly the bytes selected.
TEST(EditTest, SelectionCountsBytesOfUtf8AndWindows1252Texts) {
    struct Case {
        const char* What;
        String Text;
        int Start;
        int Length;
        String Selected;
    };
    const Case cases[] = {
        {"UTF-8", "a\xC3\xA9 b", 3, 1, " "},
        {"UTF-8 character", "a\xC3\xA9 b", 1, 2, "\xC3\xA9"},
        {"Windows-1252", "a\xE9 b", 2, 1, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TEdit edit(nullptr);
        edit.SetText(c.Text);
        edit.SetSelStart(c.Start);
        edit.SetSelLength(c.Length);
        EXPECT_EQ(edit.SelStart(), c.Start);
        EXPECT_EQ(edit.SelLength(), c.Length);
        EXPECT_EQ(edit.SelText(), c.Selected);
        edit.SetSelText("[]");
        // The expected text is built from the same byte offsets: start 3 and length 1 keep bytes 0
        // to 2, add '[]' and go on from byte 4.
        EXPECT_EQ(edit.Text(),
                  c.Text.substr(0, c.Start) + "[]" + c.Text.substr(c.Start + c.Length));
    }
}

// In a text that already holds UTF-8, a character code above 127 sent with WM_CHAR is stored as
// two UTF-8 bytes, and one Backspace removes both bytes.
TEST(EditTest, ACharacterTypedIntoAUtf8TextGoesInAsUtf8) {
    TEdit edit(nullptr);
    edit.SetText("\xC3\xA9");
    edit.SetSelStart(2);
    edit.Perform(WM_CHAR, static_cast<WPARAM>(0xE8), 0);
    EXPECT_EQ(edit.Text(), "\xC3\xA9\xC3\xA8");
    edit.Perform(WM_CHAR, '\b', 0);
    EXPECT_EQ(edit.Text(), "\xC3\xA9");
}

// ---- Item lists of combo boxes and list boxes

namespace {

// Runs the same checks on the items of either box type. Add returns the new index, IndexOf ignores
// case and returns -1 when nothing matches, an object stays with its string when an earlier item
// is deleted, and an index past the end makes Get and Insert throw EStringListError.
template <typename Box> void CheckItemLists() {
    Box box(nullptr);
    TStrings& items = box.Items();
    EXPECT_EQ(items.Add("Beta"), 0);
    EXPECT_EQ(items.Add("alpha"), 1);
    items.Insert(0, "gamma");
    EXPECT_EQ(items.Text(), "gamma\r\nBeta\r\nalpha\r\n");
    EXPECT_EQ(items.IndexOf("ALPHA"), 2);
    EXPECT_EQ(items.IndexOf("delta"), -1);
    TObject marker;
    // The object goes on 'Beta' at index 1; deleting 'gamma' at 0 moves the two of them to index
    // 0.
    items.PutObject(1, &marker);
    items.Delete(0);
    EXPECT_EQ(items.Count(), 2);
    EXPECT_EQ(items.GetObject(0), &marker);
    EXPECT_EQ(items[0], "Beta");
    EXPECT_THROW(items.Get(2), EStringListError);
    // After the delete Count is 2, so 3 is past the end.
    EXPECT_THROW(items.Insert(3, "x"), EStringListError);

    // SetText splits at CRLF and at a lone LF alike, giving three items. Turning Sorted on
    // reorders them, and a later Add returns its sorted place: 'B2' compared without case comes
    // after 'b', so it goes in at 2.
    items.SetText("b\r\nc\na");
    EXPECT_EQ(items.Count(), 3);
    box.SetSorted(true);
    EXPECT_EQ(items.Text(), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(items.Add("B2"), 2);
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
}

} // namespace

TEST(ItemListTest, ComboBoxItemsAreStrings) {
    CheckItemLists<TComboBox>();
}

TEST(ItemListTest, ListBoxItemsAreStrings) {
    CheckItemLists<TListBox>();
}

// What is added while the list is being updated reaches the box when the update ends, in its
// place among the items changed meanwhile: the box shows and chooses every item as listed.
TEST(ItemListTest, ItemsChangedDuringAnUpdateReachTheBoxInTheirOrder) {
    TComboBox combo(nullptr);
    TStrings& items = combo.Items();
    // The objects live in the box's own items, so they show which item the box holds where.
    TObject kept;
    TObject marker;
    items.AddObject("first", &kept);
    // Between BeginUpdate and EndUpdate the list takes each change in order while the box is given
    // them when the update ends; the result must be as if each change had reached the box at once.
    items.BeginUpdate();
    items.Add("b");
    items.Add("c");
    items.Insert(0, "a"); // before the box's own: what was added before reaches the box first
    items.AddObject("d", &marker);
    items.Add("e");
    items.Add("gone");
    items.Delete(items.Count() - 1); // one the box has not been given yet
    items.Add("f");
    items.EndUpdate();
    // Each object stays with its own item: kept with 'first' at 1, marker with 'd' at 4, and 'f',
    // added without an object, has none.
    EXPECT_EQ(items.Text(), "a\r\nfirst\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
    EXPECT_EQ(items.GetObject(1), &kept);
    EXPECT_EQ(items.GetObject(4), &marker);
    EXPECT_EQ(items.GetObject(6), nullptr);
    // Choosing each index must show that item's text, which would fail if the box held the items
    // in a different order from the list.
    for (int i = 0; i < items.Count(); ++i) {
        combo.SetItemIndex(i);
        EXPECT_EQ(combo.Text(), items[i]) << i;
    }

    TListBox box(nullptr);
    box.Items().BeginUpdate();
    box.Items().Add("stale");
    // Clear during the update drops 'stale' before the box is given it, so the three items added
    // next are 0 to 2 once the update ends, and index 2 can be chosen.
    box.Items().Clear();
    for (const char* text : {"one", "two", "three"})
        box.Items().Add(text);
    EXPECT_EQ(box.Items().GetObject(2), nullptr); // asked before the box has it
    box.Items().EndUpdate();
    box.SetItemIndex(2);
    EXPECT_EQ(box.ItemIndex(), 2);
}

// SetItemIndex shows the chosen item's text, and SetText chooses the item whose text matches
// exactly, case included: 'blue' finds 2 and 'Blue' finds none, though the box keeps 'Blue' as its
// text.
TEST(ComboBoxTest, ItemIndexAndTextFollowEachOther) {
    TComboBox combo(nullptr);
    for (const char* item : {"red", "green", "blue"})
        combo.Items().Add(item);
    EXPECT_EQ(combo.ItemIndex(), -1); // adding to an empty box chooses nothing
    EXPECT_EQ(combo.Text(), "");
    combo.SetItemIndex(1);
    EXPECT_EQ(combo.Text(), "green");
    combo.SetText("blue");
    EXPECT_EQ(combo.ItemIndex(), 2);
    combo.SetText("Blue");
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "Blue");
    combo.Items().Clear();
    EXPECT_EQ(combo.Text(), "Blue"); // clearing the list keeps the typed text
    EXPECT_EQ(combo.ItemIndex(), -1);
}

// In a csDropDownList box the text can only be an item's. SetText matches without case and shows
// the item's own spelling, text matching no item leaves the box empty, and a typed character does
// not enter the text.
TEST(ComboBoxTest, ADropDownListShowsOnlyItsItems) {
    TComboBox combo(nullptr);
    combo.SetStyle(csDropDownList);
    combo.Items().Add("Left");
    combo.Items().Add("Right");
    combo.SetText("right");
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(combo.Text(), "Right");
    combo.SetText("middle");
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
    combo.Perform(WM_CHAR, 'x', 0);
    EXPECT_EQ(combo.Text(), "");
}

// Keys typed while the list is open still reach the box, which may take them for itself.
TEST(ComboBoxTest, ItsListOpensAndClosesInCodeAndKeysStillReachTheBox) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto* combo = NewControl<TComboBox>(&form, &form, "Combo", 0, 0, 150, 21);
    combo->Items().Add("one");
    form.Show();
    int dropped = 0;
    combo->OnDropDown = [&](TObject*) { ++dropped; };
    String pressed;
    // While the list is open the handler keeps each key and sets it to 0, which keeps it out of
    // the text. So 'ab' typed while open is recorded and leaves the text empty, and 'c' typed
    // after the list closes goes in.
    combo->OnKeyPress = [&](TObject*, char& key) {
        if (combo->DroppedDown()) {
            pressed += key;
            key = 0;
        }
    };
    // Opening the list in code raises OnDropDown once.
    combo->SetDroppedDown(true);
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_EQ(dropped, 1);
    TestHooks::TypeText(*combo, "ab");
    EXPECT_EQ(pressed, "ab");
    EXPECT_EQ(combo->Text(), "");
    combo->SetDroppedDown(false);
    EXPECT_FALSE(combo->DroppedDown());
    TestHooks::TypeText(*combo, "c");
    EXPECT_EQ(combo->Text(), "c");
}

// Without MultiSelect a selected row moves the single selection to itself and SelCount is -1. With
// MultiSelect each row is selected on its own, SelCount counts them, and asking about a row past
// the end throws EListError.
TEST(ListBoxTest, SeveralItemsSelectedOnlyWithMultiSelect) {
    TListBox list(nullptr);
    for (const char* item : {"a", "b", "c"})
        list.Items().Add(item);
    list.SetSelected(1, true);
    list.SetSelected(2, true); // one at a time without MultiSelect
    EXPECT_FALSE(list.Selected(1));
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(list.SelCount(), -1);
    list.SetMultiSelect(true);
    list.SetSelected(0, true);
    list.SetSelected(2, true);
    EXPECT_TRUE(list.Selected(0));
    EXPECT_TRUE(list.Selected(2));
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_THROW(list.Selected(3), EListError);
}

// Rows selected one by one are given to the view together: whatever is asked in between, and
// whatever the items do meanwhile, the list answers as though each had been given at once.
TEST(ListBoxTest, RowsSelectedOneByOneAreTheSelectionWhateverComesBetween) {
    TListBox list(nullptr);
    list.SetMultiSelect(true);
    for (int i = 0; i < 10; ++i)
        list.Items().Add(IntToStr(i));
    // Writes each row's text if the row is selected and '-' if not, so "01-34" means rows 0, 1, 3
    // and 4 are selected.
    const auto selected = [&] {
        String rows;
        for (int i = 0; i < list.Items().Count(); ++i)
            rows += list.Selected(i) ? list.Items()[i] : String("-");
        return rows;
    };
    for (int i : {0, 1, 2, 3, 4, 7})
        list.SetSelected(i, true);
    list.SetSelected(2, false);
    EXPECT_EQ(selected(), "01-34--7--");
    EXPECT_EQ(list.SelCount(), 5);
    list.SetSelected(8, true);
    list.SetSelected(1, false);
    // Rows 0, 3, 4, 7 and 8 are selected; deleting row 0 moves the others up to 2, 3, 6 and 7,
    // which now hold the texts 3, 4, 7 and 8.
    list.Items().Delete(0);
    EXPECT_EQ(selected(), "--34--78-");
    EXPECT_EQ(list.SelCount(), 4);
    list.SetSelected(0, true);
    // Running the message loop gives the view any selection still waiting for it; what the list
    // reports must be the same before and after.
    Application->ProcessMessages();
    EXPECT_EQ(selected(), "1-34--78-");
    list.SetSelected(5, true);
    list.SetItemIndex(6); // the focus moves; the selection stays
    EXPECT_EQ(list.ItemIndex(), 6);
    EXPECT_EQ(selected(), "1-34-678-");
}

// A click chooses row 1, then the double-click raises OnDblClick, which must find ItemIndex
// already at 1. chosen starts at -2, a value that is neither a row nor -1 for no row, so a handler
// that never ran shows.
TEST(ListBoxTest, ADoubleClickOnAnItemChoosesItThenRaisesOnDblClick) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 200);
    auto* list = NewControl<TListBox>(&form, &form, "List", 0, 0, 150, 150);
    for (const char* item : {"a", "b", "c"})
        list->Items().Add(item);
    form.Show();
    int chosen = -2;
    list->OnDblClick = [&](TObject*) { chosen = list->ItemIndex(); };
    // Two pixels below the top edge of row 1, so the point is inside that row.
    int secondItem = list->ItemRect(1).Top + 2;
    TestHooks::ClickMouse(*list, 5, secondItem);
    TestHooks::DoubleClickMouse(*list, 5, secondItem);
    EXPECT_EQ(chosen, 1);
}

// A virtual list box keeps no items: it has as many as its count and asks OnData for the text of
// one when it is read or shown, so a list of a million lines asks for about a screenful.
TEST(ListBoxTest, AVirtualListAsksOnlyForTheItemsItShowsOrIsAskedFor) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 200);
    auto* list = NewControl<TListBox>(&form, &form, "List", 0, 0, 150, 150);
    list->SetStyle(lbVirtual);
    std::set<int> asked;
    list->OnData = [&](TWinControl* control, int index, String& data) {
        EXPECT_EQ(control, list);
        asked.insert(index);
        data = "item " + IntToStr(index);
    };
    // A million rows in a list 150 pixels high: showing it, and reading Count, must ask OnData for
    // fewer than 100 rows.
    list->SetCount(1000000);
    form.Show();
    Application->ProcessMessages();
    EXPECT_EQ(list->Items().Count(), 1000000);
    EXPECT_LT(asked.size(), 100u);
    // Reading an item of a virtual list asks OnData for that index only; index 1000000 equals
    // Count, so it is past the end and throws.
    EXPECT_EQ(list->Items().Get(999999), "item 999999");
    EXPECT_THROW(list->Items().Get(1000000), EStringListError);
    int chosen = -1;
    list->OnDblClick = [&](TObject*) { chosen = list->ItemIndex(); };
    // After scrolling to row 500000 and running the message loop, the double-click hits the second
    // row shown, 500001, and OnData has still been asked for fewer than 200 rows in all.
    list->SetTopIndex(500000);
    Application->ProcessMessages();
    const TRect row = list->ItemRect(500001);
    TestHooks::DoubleClickMouse(*list, row.Left + 2, row.Top + 2);
    EXPECT_EQ(chosen, 500001);
    EXPECT_TRUE(asked.count(500001));
    EXPECT_LT(asked.size(), 200u);
    // Clear on a virtual list sets its count to zero.
    list->Items().Clear();
    EXPECT_EQ(list->Items().Count(), 0);
}

// A virtual list is as wide as the widest of its rows shown so far: a wide row far down widens
// it once it has been scrolled into view.
TEST(ListBoxTest, AVirtualListWidensToTheWidestRowShown) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 200);
    auto* list = NewControl<TListBox>(&form, &form, "List", 0, 0, 150, 150);
    list->SetStyle(lbVirtual);
    const String wide(60, 'W');
    list->OnData = [&](TWinControl*, int index, String& data) {
        // Only row 5000 has a wide text, 60 W characters; every other row has a single 'a'.
        data = index == 5000 ? wide : String("a");
    };
    list->SetCount(10000);
    form.Show();
    Application->ProcessMessages();
    // Before row 5000 is scrolled into view every row is narrower than the form.
    const int narrow = list->ItemRect(0).Width();
    EXPECT_LT(narrow, 200);
    list->SetTopIndex(5000);
    Application->ProcessMessages();
    Application->ProcessMessages();
    EXPECT_GT(list->ItemRect(5000).Width(), 200);
    EXPECT_EQ(list->ItemRect(5001).Width(), list->ItemRect(5000).Width());
}

namespace {

// A list box shown on a form, the given items in it.
struct ShownList {
    // Sizes the form and the 60-pixel-wide list, adds every item, and shows the form last.
    explicit ShownList(const std::vector<String>& items) {
        Form.SetBounds(0, 0, 200, 200);
        List = NewControl<TListBox>(&Form, &Form, "List", 0, 0, 60, 150);
        for (const String& item : items)
            List->Items().Add(item);
        Form.Show();
    }
    // The form is held by value, so it is destroyed along with the ShownList.
    TForm Form{nullptr};
    TListBox* List;
};

} // namespace

// Rows are laid out as one size: a line's height, and the widest text's width wherever that text
// stands, found among many texts with more, narrower, characters; also after the items change.
TEST(ListBoxTest, EveryRowIsOneLineHighAndAsWideAsTheWidestText) {
    // Thirty W characters are wider than 45 i characters though shorter, so the widest row must be
    // found by measured width and not by number of characters. The wide text is placed first, in
    // the middle and last among 24 narrow ones, and rows 0, its own place and 24 are each checked.
    const String wide(30, 'W');
    const String narrow(45, 'i');
    ShownList alone({wide});
    const TRect widest = alone.List->ItemRect(0);
    // 60 is the list's own width, so the widest row is wider than the list.
    ASSERT_GT(widest.Width(), 60);
    ASSERT_GT(widest.Width(), ShownList({narrow}).List->ItemRect(0).Width());
    for (int place : {0, 12, 24}) {
        std::vector<String> items(24, narrow);
        items.insert(items.begin() + place, wide);
        ShownList shown(items);
        for (int row : {0, place, 24}) {
            EXPECT_EQ(shown.List->ItemRect(row).Width(), widest.Width()) << place << " " << row;
            EXPECT_EQ(shown.List->ItemRect(row).Height(), widest.Height()) << place << " " << row;
        }
    }
    // Row width follows the items: adding the wide text widens every row, putting it over an item
    // after deleting the first wide one keeps that width, and putting 'b' back narrows the rows
    // again.
    ShownList changed({"a", "b"});
    changed.List->Items().Add(wide);
    EXPECT_EQ(changed.List->ItemRect(0).Width(), widest.Width()) << "added";
    changed.List->Items().Delete(2);
    changed.List->Items().Put(1, wide);
    EXPECT_EQ(changed.List->ItemRect(0).Width(), widest.Width()) << "replaced";
    changed.List->Items().Put(1, "b");
    EXPECT_LT(changed.List->ItemRect(0).Width(), widest.Width()) << "gone";
}

// ---- Memos

TEST(MemoTest, LinesAddedKeepTheTextsOwnLastLineEnd) {
    // Add puts the new line after the text's last line end, and ends the new line only when the
    // text already ended with one: 'a' gives 'a\r\nnew', 'a\r\n' gives 'a\r\nnew\r\n'. An empty
    // text has no lines, and a last line with no line end still counts.
    struct Case {
        const char* What;
        String Start;
        int Count;
        String AfterAdd;
    };
    const Case cases[] = {
        {"empty", "", 0, "new"},
        {"one line", "a", 1, "a\r\nnew"},
        {"ended line", "a\r\n", 1, "a\r\nnew\r\n"},
        {"empty line inside", "a\r\n\r\nb", 3, "a\r\n\r\nb\r\nnew"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TMemo memo(nullptr);
        memo.SetText(c.Start);
        EXPECT_EQ(memo.Lines().Count(), c.Count);
        memo.Lines().Add("new");
        EXPECT_EQ(memo.Text(), c.AfterAdd);
    }
}

TEST(MemoTest, LinesAreInsertedReplacedAndDeletedInTheText) {
    // Insert and Put edit the memo's text in place. After line 'three' is deleted the text ends
    // with the line end of 'two', and Lines().Text() gives the same string.
    TMemo memo(nullptr);
    memo.SetText("one\r\nthree");
    memo.Lines().Insert(1, "two");
    EXPECT_EQ(memo.Text(), "one\r\ntwo\r\nthree");
    memo.Lines().Put(0, "ONE");
    memo.Lines().Delete(2);
    EXPECT_EQ(memo.Text(), "ONE\r\ntwo\r\n");
    EXPECT_EQ(memo.Lines().Text(), "ONE\r\ntwo\r\n");
    EXPECT_THROW(memo.Lines().Get(2), EStringListError);
}

// ---- Labels

TEST(LabelTest, AutoSizeFitsTheCaptionAndKeepsTheEdgeItIsAlignedTo) {
    // Setting the caption of an auto-sizing label grows it from its 10 by 10 bounds to fit the
    // text. The left-aligned label keeps its left edge at 100, and the right-justified one keeps
    // its right edge at 110 (100 + 10), growing left by the same width.
    TForm form(nullptr);
    TLabel left(&form);
    left.SetParent(&form);
    left.SetBounds(100, 0, 10, 10);
    left.SetCaption("A much longer caption");
    EXPECT_EQ(left.Left(), 100);
    EXPECT_GT(left.Width(), 40);
    EXPECT_GT(left.Height(), 5);

    TLabel right(&form);
    right.SetParent(&form);
    right.SetAlignment(taRightJustify);
    right.SetBounds(100, 20, 10, 10);
    right.SetCaption("A much longer caption");
    EXPECT_EQ(right.Left() + right.Width(), 110);
    EXPECT_EQ(right.Width(), left.Width());
}
