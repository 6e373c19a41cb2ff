// The splitters beside the toolbar area and the file pane, and the views of the top area: normal,
// all buttons, the toolbars on or off, and full screen.

#include "tags/WindowLayout.h"

#include "editor/CommandBinding.h"
#include "editor/MenuGroups.h"
#include "platform/Buttons.h"
#include "platform/Events.h"
#include "site/FilePane.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"
#include "widgets/Splitters.h"

#include <algorithm>

namespace {

const int SplitterWidth = 4;

} // namespace

void TWindowLayout::Build() {
    BuildSplitters();
    BuildMenus();
}

// Each splitter follows the panel it sizes, so the alignment keeps it at the panel's edge.
void TWindowLayout::BuildSplitters() {
    SplitIt1 = NewControl<TSplitIt>(&Form, Form.TopPanel, "SplitIt1");
    SplitIt2 = NewControl<TSplitIt>(&Form, &Form, "SplitIt2");
    const std::pair<TSplitIt*, TPanel*> splitters[] = {{SplitIt1, Form.ToolbarPanel},
                                                       {SplitIt2, Form.LeftPanel}};
    for (auto [splitter, panel] : splitters) {
        splitter->SetSplitDirection(sdHorizontal);
        splitter->SetWidth(SplitterWidth);
        splitter->SetLeft(panel->Left() + panel->Width());
        splitter->SetAlign(alLeft);
    }
    SplitIt2->SetHelpContext(HelpContexts::SplitIt2Click);
}

void TWindowLayout::BuildMenus() {
    using MenuGroup::Layout;
    TagButtonsNormalView1 =
        Form.AddMenuItem(Form.View1, Layout, "TagButtonsNormalView1", "&Tag Buttons Normal View");
    ViewAllTagButtons1 =
        Form.AddMenuItem(Form.View1, Layout, "ViewAllTagButtons1", "&View All Tag Buttons");
    Toolbars1 = Form.AddMenuItem(Form.View1, Layout, "Toolbars1", "&Toolbars");
    Toolbars1->SetChecked(true);
    FullScreen1 = Form.AddMenuItem(Form.View1, Layout, "FullScreen1", "&Full Screen");

    ButtonBarMenu = NewComponent<TPopupMenu>(&Form, "ButtonBarMenu");
    TMenuItem* items = ButtonBarMenu->Items();
    NormalView1 = AddItem(&Form, items, "NormalView1", "&Normal View");
    ViewAllButtons1 = AddItem(&Form, items, "ViewAllButtons1", "&View All Buttons");
    ShiftButtonsLeft1 = AddItem(&Form, items, "ShiftButtonsLeft1", "Shift Buttons &Left");
    ShiftButtonsRight1 = AddItem(&Form, items, "ShiftButtonsRight1", "Shift Buttons &Right");
}

// The tag bar's pages are the tag buttons' own, there once every feature has built.
void TWindowLayout::Bind() {
    PutScrollButtonsOnTagPages();
    Form.TagButtons->SetBarMenu(ButtonBarMenu);
    Form.Events.RestoringWindowState.Subscribe([this] { RestoreWindowState(); });
    Form.Events.KeepingWindowState.Subscribe([this] { SaveFormState(); });
    Form.Events.Resized.Subscribe([this] { WindowResized(); });
    SplitIt1->OnSplit = Handler(this, &TWindowLayout::SplitIt1Split);
    BindCommand(Form, SplitIt1->OnDblClick, HelpContexts::SplitIt1DblClick,
                Handler(this, &TWindowLayout::SplitIt1DblClick));
    SplitIt1->OnMouseUp = Handler(this, &TWindowLayout::SplitIt1MouseUp);
    SplitIt2->OnSplit = Handler(this, &TWindowLayout::SplitIt2Split);
    // A click on the splitter does nothing but show its topic in help-pointer mode.
    BindCommand(Form, SplitIt2->OnClick, HelpContexts::SplitIt2Click, [](TObject*) {});
    SplitIt2->OnPaint = Handler(this, &TWindowLayout::SplitIt2Paint);
    Form.ToolbarPanel->OnResize = Handler(this, &TWindowLayout::ToolbarPanelResize);
    Form.ButtonsPagePanel->OnResize = Handler(this, &TWindowLayout::ToolbarPanelResize);
    for (TMenuItem* item : {TagButtonsNormalView1, NormalView1})
        BindCommand(Form, item->OnClick, HelpContexts::SplitIt1DblClick,
                    Handler(this, &TWindowLayout::SplitIt1DblClick));
    for (TMenuItem* item : {ViewAllTagButtons1, ViewAllButtons1})
        BindCommand(Form, item->OnClick, HelpContexts::Enlarge1Click,
                    Handler(this, &TWindowLayout::Enlarge1Click));
    BindCommand(Form, Toolbars1->OnClick, HelpContexts::Toolbars1Click,
                Handler(this, &TWindowLayout::Toolbars1Click));
    BindCommand(Form, FullScreen1->OnClick, HelpContexts::FullScreen1Click,
                Handler(this, &TWindowLayout::FullScreen1Click));
    ShiftButtonsLeft1->OnClick = Handler(this, &TWindowLayout::ShiftButtonsLeft1Click);
    ShiftButtonsRight1->OnClick = Handler(this, &TWindowLayout::ShiftButtonsRight1Click);
    ButtonBarMenu->OnPopup = Handler(this, &TWindowLayout::ButtonBarMenuPopup);
    for (TSpeedButton* button : LeftScrolls)
        BindCommand(Form, button->OnClick, HelpContexts::LeftScroll1Click,
                    Handler(this, &TWindowLayout::LeftScroll1Click));
    for (TSpeedButton* button : RightScrolls)
        BindCommand(Form, button->OnClick, HelpContexts::RightScroll1Click,
                    Handler(this, &TWindowLayout::RightScroll1Click));
}

void TWindowLayout::WindowResized() {
    LayoutTagButtonPages();
}

void TWindowLayout::SetToolbarWidth(int width) {
    Form.ToolbarPanel->SetWidth(std::max(1, width));
}

void TWindowLayout::SplitIt2Split(TObject* /*Sender*/, int NewPos) {
    Form.LeftPanel->SetWidth(std::max(1, NewPos));
}

void TWindowLayout::SplitIt1Split(TObject* /*Sender*/, int NewPos) {
    SetToolbarWidth(NewPos);
}

// The toolbar area just as wide as the standard toolbar; when it is so already, the tag bar shows
// all its buttons instead. The drag that the double-click starts ends on the same width.
void TWindowLayout::SplitIt1DblClick(TObject* /*Sender*/) {
    const int width = Form.StdToolbar->Width();
    if (SplitIt1->Left() == width) {
        Enlarge1Click(SplitIt1);
        return;
    }
    SplitIt1->SetLeft(width);
    SetToolbarWidth(width);
    SplitIt1->SetTag(1);
}

void TWindowLayout::SplitIt1MouseUp(TObject* /*Sender*/, TMouseButton /*Button*/,
                                    TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    if (SplitIt1->Tag() != 1)
        return;
    const int width = Form.StdToolbar->Width();
    SplitIt1->SetLeft(width);
    SetToolbarWidth(width);
    SplitIt1->SetTag(0);
}

// The active page's buttons scrolled off on the left come back, and the toolbar area gives up
// just the room the page lacks for its last button; a window too narrow for that leaves the
// toolbar area a pixel wide rather than a width below nothing.
void TWindowLayout::Enlarge1Click(TObject* /*Sender*/) {
    TTabSheet* page = ActiveTagPage();
    if (!page)
        return;
    const TViewAllNeed need = ViewAllNeed(page);
    if (need.Shift > 0)
        ShiftTagButtons(page, need.Shift);
    if (need.Lacking > 0) {
        const int width = std::max(1, Form.ToolbarPanel->Width() - need.Lacking);
        SplitIt1->SetLeft(width);
        SetToolbarWidth(width);
    }
}

// In help-pointer mode both views are offered, so that the user can point at them.
void TWindowLayout::MenuOpening(TMenuItem& menu) {
    if (&menu != Form.View1)
        return;
    const bool help = Form.HelpPointerMode();
    const TTabSheet* page = ActiveTagPage();
    ViewAllTagButtons1->SetVisible(help || (page && HidesButtons(page)));
    TagButtonsNormalView1->SetEnabled(help || SplitIt1->Left() != Form.StdToolbar->Width());
    FullScreen1->SetChecked(!Form.TopPanel->Visible());
}

void TWindowLayout::Toolbars1Click(TObject* /*Sender*/) {
    const bool show = !Form.StdToolbar->Visible();
    Form.StdToolbar->SetVisible(show);
    Form.EditToolbar->SetVisible(show);
    Toolbars1->SetChecked(show);
    if (show) {
        Form.StdToolbar->SetDockedTo(Form.DockStd);
        Form.EditToolbar->SetDockedTo(Form.DockEdit);
    }
}

// The top area goes and comes back as a whole: what shows inside it is its owners' business (the
// internal browser's navigation bar stands in the tag bar's place only while the browser is open),
// so full screen leaves each control in it as it found it.
void TWindowLayout::ShowTopArea(bool show) {
    Form.TopPanel->SetVisible(show);
    if (Form.FilePane)
        Form.FilePane->ShowDriveList(show);
}

// The pages take the whole window; the second time everything comes back, the file pane only
// when the user has not hidden it.
void TWindowLayout::FullScreen1Click(TObject* /*Sender*/) {
    if (Form.TopPanel->Visible()) {
        ShowTopArea(false);
        if (Form.LeftPanel->Visible())
            Form.LeftPanel->Hide();
    } else {
        ShowTopArea(true);
        Form.LeftPanel->SetVisible(Form.LeftPanelVisible());
    }
    FullScreen1->SetChecked(!Form.TopPanel->Visible());
    if (Form.PageInUse(-1))
        Form.GetMemo(-1)->Repaint();
}

void TWindowLayout::SplitIt2Paint(TObject* /*Sender*/, TCanvas& Canvas) {
    Canvas.Pen().SetColor(clBlack);
    Canvas.Pen().SetWidth(2);
    Canvas.MoveTo(2, 0);
    Canvas.LineTo(2, SplitIt2->Height());
}
