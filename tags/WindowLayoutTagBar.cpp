// The tag bar's pages scrolled sideways: each page has a left and a right scroll button, and the
// buttons between them move in steps, those outside the room between the scroll buttons hidden.

#include "tags/WindowLayout.h"

#include "platform/Buttons.h"
#include "platform/Events.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"

#include <algorithm>

namespace {

// The pages in page order, with the number of their scroll-button pair.
struct TScrollPair {
    const char* Page;
    int Pair;
};

const TScrollPair ScrollPairs[] = {
    {"CommonSheet", 1}, {"LayoutPage", 2},    {"FontSheet", 3},     {"ListSheet", 4},
    {"TablesPage", 5},  {"FormSheet", 6},     {"FramesPage", 7},    {"CharSheet", 8},
    {"StyleSheet", 9},  {"ScriptsSheet", 13}, {"SpecialSheet", 10}, {"ApplicationPage", 11},
    {"UserSheet", 12},
};

const int ScrollButtonWidth = 12;
const int ScrollButtonHeight = 25;
// A control with this tag or more is shown by its own command; scrolling only ever hides it.
const int ShownByItsCommand = 1000;

// A page's buttons show between the right edge of its left scroll button, at the page's left
// edge, and the left edge of its right scroll button, at its right edge: a button shows whole
// or not at all, however wide it is, and never runs under a scroll button.
const int FirstShownLeft = ScrollButtonWidth;

int ShownRightEdge(const TTabSheet& page) {
    return page.Width() - ScrollButtonWidth;
}

int RightEdgeOf(const TControl& control) {
    return control.Left() + control.Width();
}

bool IsScrollButton(const TControl* control) {
    return dynamic_cast<const TSpeedButton*>(control) != nullptr;
}

// The buttons that scrolling shows and hides; the others only ever go out of view.
bool IsScrolledIntoView(const TControl* control) {
    return !IsScrollButton(control) && control->Tag() < ShownByItsCommand;
}

} // namespace

void TWindowLayout::PutScrollButtonsOnTagPages() {
    for (const TScrollPair& entry : ScrollPairs) {
        TTabSheet* page = &Form.TagButtons->Page(entry.Page);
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
        if (page->Name() == entry.Page)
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
    return Form.TagButtons->ActivePage();
}

void TWindowLayout::ShiftTagButtons(TTabSheet* page, int offset) {
    TSpeedButton* leftScroll = LeftScrollOf(page);
    TSpeedButton* rightScroll = RightScrollOf(page);
    rightScroll->SetLeft(page->Width() - ScrollButtonWidth);
    leftScroll->SetLeft(0);
    const int shownRightEdge = ShownRightEdge(*page);
    int smallestLeft = 9999;
    int largestRightEdge = -9999;
    for (int i = 0; i < page->ControlCount(); ++i) {
        TControl* control = page->Controls(i);
        if (IsScrollButton(control))
            continue;
        control->SetLeft(control->Left() + offset);
        const bool scrolled = IsScrolledIntoView(control);
        if (scrolled) {
            smallestLeft = std::min(smallestLeft, control->Left());
            largestRightEdge = std::max(largestRightEdge, RightEdgeOf(*control));
        }
        if (control->Left() < FirstShownLeft || RightEdgeOf(*control) > shownRightEdge)
            control->Hide();
        else if (scrolled)
            control->Show();
    }
    leftScroll->SetEnabled(smallestLeft < FirstShownLeft);
    rightScroll->SetEnabled(largestRightEdge > shownRightEdge);
}

// Only what is out of view counts: a page whose buttons all show needs nothing, however far its
// last button stands from the right scroll button.
TWindowLayout::TViewAllNeed TWindowLayout::ViewAllNeed(const TTabSheet* page) const {
    TViewAllNeed need;
    bool anyButton = false;
    int smallestLeft = 0;
    int largestRightEdge = 0;
    for (int i = 0; i < page->ControlCount(); ++i) {
        const TControl* control = page->Controls(i);
        if (!IsScrolledIntoView(control))
            continue;
        smallestLeft = anyButton ? std::min(smallestLeft, control->Left()) : control->Left();
        largestRightEdge =
            anyButton ? std::max(largestRightEdge, RightEdgeOf(*control)) : RightEdgeOf(*control);
        anyButton = true;
    }
    if (!anyButton)
        return need;
    if (smallestLeft < FirstShownLeft)
        need.Shift = (FirstShownLeft - smallestLeft + ShiftStep - 1) / ShiftStep * ShiftStep;
    need.Lacking = std::max(0, largestRightEdge + need.Shift - ShownRightEdge(*page));
    return need;
}

bool TWindowLayout::HidesButtons(const TTabSheet* page) const {
    const TViewAllNeed need = ViewAllNeed(page);
    return need.Shift > 0 || need.Lacking > 0;
}

void TWindowLayout::LayoutTagButtonPages() {
    for (const TScrollPair& entry : ScrollPairs)
        ShiftTagButtons(&Form.TagButtons->Page(entry.Page), 0);
}

void TWindowLayout::ToolbarPanelResize(TObject* /*Sender*/) {
    LayoutTagButtonPages();
    Form.TagButtons->PlaceDropLists();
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
