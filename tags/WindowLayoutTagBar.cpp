// The tag bar's pages scrolled sideways: each page has a left and a right scroll button, and the
// buttons between them move in steps, those outside the room between the scroll buttons hidden.

#include "tags/WindowLayout.h"

#include "platform/Buttons.h"
#include "platform/Events.h"
#include "platform/Grids.h"
#include "tags/SpecialCharacters.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"

#include <algorithm>

namespace {

using B = TTagButtons;

// The pages in page order, with the number of their scroll-button pair.
struct TScrollPair {
    TTabSheet* TTagButtons::*Page;
    int Pair;
};

const TScrollPair ScrollPairs[] = {
    {&B::CommonSheet, 1}, {&B::LayoutPage, 2},    {&B::FontSheet, 3},     {&B::ListSheet, 4},
    {&B::TablesPage, 5},  {&B::FormSheet, 6},     {&B::FramesPage, 7},    {&B::CharSheet, 8},
    {&B::StyleSheet, 9},  {&B::ScriptsSheet, 13}, {&B::SpecialSheet, 10}, {&B::ApplicationPage, 11},
    {&B::UserSheet, 12},
};

const int ScrollButtonWidth = 12;
const int ScrollButtonHeight = 25;
// The room a button needs left of the right scroll button to show.
const int ButtonRoom = 24;
// A control with this tag or more is shown by its own command; scrolling only ever hides it.
const int ShownByItsCommand = 1000;

// A page's buttons show between the right edge of its left scroll button, at the page's left
// edge, and the room a button needs left of its right scroll button, at its right edge.
const int FirstShownLeft = ScrollButtonWidth;

int LastShownLeft(const TTabSheet& page) {
    return page.Width() - ScrollButtonWidth - ButtonRoom;
}

bool IsScrollButton(const TControl* control) {
    return dynamic_cast<const TSpeedButton*>(control) != nullptr;
}

// The buttons that scrolling shows and hides; the others only ever go out of view.
bool IsScrolledIntoView(const TControl* control) {
    return !IsScrollButton(control) && control->Tag() < ShownByItsCommand;
}

} // namespace

void TWindowLayout::BuildScrollButtons() {
    for (const TScrollPair& entry : ScrollPairs) {
        TTabSheet* page = Form.TagButtons->*entry.Page;
        const String number = IntToStr(entry.Pair);
        auto* left = NewControl<TSpeedButton>(&Form, page, "LeftScroll" + number);
        auto* right = NewControl<TSpeedButton>(&Form, page, "RightScroll" + number);
        left->SetCaption("<");
        right->SetCaption(">");
        for (TSpeedButton* button : {left, right}) {
            button->SetBounds(0, 0, ScrollButtonWidth, ScrollButtonHeight);
            button->SetHelpContext(HelpContexts::LeftScroll1Click);
        }
        LeftScrolls[entry.Pair - 1] = left;
        RightScrolls[entry.Pair - 1] = right;
    }
}

int TWindowLayout::ScrollPairOf(const TTabSheet* page) const {
    for (const TScrollPair& entry : ScrollPairs)
        if (Form.TagButtons->*entry.Page == page)
            return entry.Pair;
    return 0;
}

TSpeedButton* TWindowLayout::LeftScrollOf(const TTabSheet* page) const {
    return LeftScrolls[ScrollPairOf(page) - 1];
}

TSpeedButton* TWindowLayout::RightScrollOf(const TTabSheet* page) const {
    return RightScrolls[ScrollPairOf(page) - 1];
}

TTabSheet* TWindowLayout::ActiveTagPage() const {
    return Form.TagButtons->ButtonsPage->ActivePage();
}

void TWindowLayout::ShiftTagButtons(TTabSheet* page, int offset) {
    TSpeedButton* leftScroll = LeftScrollOf(page);
    TSpeedButton* rightScroll = RightScrollOf(page);
    rightScroll->SetLeft(page->Width() - ScrollButtonWidth);
    leftScroll->SetLeft(0);
    const int lastShown = LastShownLeft(*page);
    int smallestLeft = 9999;
    int largestLeft = -9999;
    for (int i = 0; i < page->ControlCount(); ++i) {
        TControl* control = page->Controls(i);
        if (IsScrollButton(control))
            continue;
        control->SetLeft(control->Left() + offset);
        const bool scrolled = IsScrolledIntoView(control);
        if (scrolled) {
            smallestLeft = std::min(smallestLeft, control->Left());
            largestLeft = std::max(largestLeft, control->Left());
        }
        if (control->Left() < FirstShownLeft || control->Left() > lastShown)
            control->Hide();
        else if (scrolled)
            control->Show();
    }
    leftScroll->SetEnabled(smallestLeft < FirstShownLeft);
    rightScroll->SetEnabled(largestLeft > lastShown);
}

// Only what is out of view counts: a page whose buttons all show needs nothing, however far its
// last button stands from the right scroll button.
TWindowLayout::TViewAllNeed TWindowLayout::ViewAllNeed(const TTabSheet* page) const {
    TViewAllNeed need;
    bool anyButton = false;
    int smallestLeft = 0;
    int largestLeft = 0;
    for (int i = 0; i < page->ControlCount(); ++i) {
        const TControl* control = page->Controls(i);
        if (!IsScrolledIntoView(control))
            continue;
        smallestLeft = anyButton ? std::min(smallestLeft, control->Left()) : control->Left();
        largestLeft = anyButton ? std::max(largestLeft, control->Left()) : control->Left();
        anyButton = true;
    }
    if (!anyButton)
        return need;
    if (smallestLeft < FirstShownLeft)
        need.Shift = (FirstShownLeft - smallestLeft + ShiftStep - 1) / ShiftStep * ShiftStep;
    need.Lacking = std::max(0, largestLeft + need.Shift - LastShownLeft(*page));
    return need;
}

bool TWindowLayout::HidesButtons(const TTabSheet* page) const {
    const TViewAllNeed need = ViewAllNeed(page);
    return need.Shift > 0 || need.Lacking > 0;
}

void TWindowLayout::LayoutTagButtonPages() {
    TPageControl* bar = Form.TagButtons->ButtonsPage;
    for (int i = 0; i < bar->PageCount(); ++i)
        ShiftTagButtons(bar->Pages(i), 0);
}

void TWindowLayout::ToolbarPanelResize(TObject* /*Sender*/) {
    LayoutTagButtonPages();
    PlaceDropLists();
}

// Each list's right edge under its button's, just below it; the SSI echo list stays beside the
// SSI list.
void TWindowLayout::PlaceDropLists() {
    TTagButtons& bar = *Form.TagButtons;
    const std::pair<TControl*, TControl*> lists[] = {
        {bar.SSIList, bar.SSIButton},
        {bar.ScriptTypeList, bar.ScriptButton},
        {bar.DoctypeList, bar.DoctypeButton},
        {bar.OtherStyleDropList, bar.OtherFontButton},
        {bar.ReplaceAnglesList, bar.ReplaceAnglesButton},
        {bar.AlignListBox, bar.TDButton},
    };
    for (const auto& [list, button] : lists)
        bar.PlaceListUnder(list, button);
    Form.SpecialCharacters->PlaceListsUnderButtons();
    bar.SSIEchoList->SetBounds(bar.SSIList->Left() + bar.SSIList->Width(), bar.SSIList->Top(),
                               bar.SSIEchoList->Width(), bar.SSIEchoList->Height());
}

void TWindowLayout::ShiftButtonsLeft1Click(TObject* /*Sender*/) {
    ShiftTagButtons(ActiveTagPage(), -ShiftStep);
}

void TWindowLayout::ShiftButtonsRight1Click(TObject* /*Sender*/) {
    ShiftTagButtons(ActiveTagPage(), ShiftStep);
}

void TWindowLayout::LeftScroll1Click(TObject* /*Sender*/) {
    ShiftTagButtons(ActiveTagPage(), ShiftStep);
}

void TWindowLayout::RightScroll1Click(TObject* /*Sender*/) {
    ShiftTagButtons(ActiveTagPage(), -ShiftStep);
}

// Each shift item is offered while the scroll button that makes the same shift is: Shift Buttons
// Left moves the buttons as the right scroll button does, and reveals what hides on the right.
void TWindowLayout::ButtonBarMenuPopup(TObject* /*Sender*/) {
    TTabSheet* page = ActiveTagPage();
    ShiftButtonsLeft1->SetEnabled(RightScrollOf(page)->Enabled());
    ShiftButtonsRight1->SetEnabled(LeftScrollOf(page)->Enabled());
}
