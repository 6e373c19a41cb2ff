/*
 * An image-map editor. The picture sits in a scroll box with a paint surface over it, and mouse
 * drags on the surface add rectangles to the areas kept by the inherited TImageMap. Mouse handlers
 * only update state (the drag points, the highlighted area and the status line) and invalidate the
 * surface; the paint handler draws everything from that state. A popup menu deletes areas and
 * edits their links through the area dialog. Create Code swaps the map view for a memo holding the
 * output of WriteMapCode.
 */
#include "generators/IMGMap.h"

#include "editor/DialogGuard.h"
#include "editor/HelpPointer.h"
#include "generators/IMURLForm.h"
#include "generators/ImageSelect.h"
#include "platform/ComCtrls.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "widgets/DialogLayout.h"

#include <algorithm>

TIMMainForm* IMMainForm = nullptr;

namespace {

const String DeleteAllQuestion =
    "This will clear all the selected areas from the\r\nimage map. Are you sure you want to "
    "continue?";

// Items appear in the order added; a caption of - makes a separator line.
TMenuItem* AddItem(TIMMainForm* form, TPopupMenu* menu, const String& name, const String& caption) {
    auto* item = NewComponent<TMenuItem>(form, name);
    item->SetCaption(caption);
    menu->Items()->Add(item);
    return item;
}

TPanel* AddPanel(TIMMainForm* form, TWinControl* parent, const String& name, TAlign align,
                 int height) {
    auto* panel = NewControl<TPanel>(form, parent, name);
    panel->SetBevelOuter(bvNone);
    panel->SetHeight(height);
    panel->SetAlign(align);
    return panel;
}

// The number right-aligned in four digits' room, each missing digit two blanks wide.
String PaddedNumber(int number) {
    // For 37, two digits are missing, so the result is four blanks then 37; a number of four
    // digits or more gets no padding.
    const String digits = IntToStr(number);
    const int missing = std::max(0, 4 - static_cast<int>(digits.size()));
    return String(2 * missing, ' ') + digits;
}

// The corners run clockwise from top-left, so Polygon outlines and fills exactly the rectangle.
std::vector<TPoint> Corners(const TRect& r) {
    return {Point(r.Left, r.Top), Point(r.Right, r.Top), Point(r.Right, r.Bottom),
            Point(r.Left, r.Bottom)};
}

TRect OrderedRect(const TPoint& a, const TPoint& b) {
    // A drag from (50, 80) back to (20, 30) gives Rect(20, 30, 50, 80), so a drag in any direction
    // yields the same area.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace

TIMMainForm::TIMMainForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::ImageMapButtonClick));
    BuildForm([this] {
        SetName("IMMainForm");
        SetCaption("IMGMap");
        SetWidth(400);
        SetHeight(300);
        PopupMenu1 = NewComponent<TPopupMenu>(this, "PopupMenu1");
        PopupMenu1->OnPopup = Handler(this, &TIMMainForm::PopupMenu1Popup);
        Delete1 = AddItem(this, PopupMenu1, "Delete1", "Delete Block");
        Delete1->OnClick = Handler(this, &TIMMainForm::Delete1Click);
        DeleteAll1 = AddItem(this, PopupMenu1, "DeleteAll1", "Delete All");
        DeleteAll1->OnClick = Handler(this, &TIMMainForm::DeleteAll1Click);
        AddItem(this, PopupMenu1, "N1", "-");
        LinkURL1 = AddItem(this, PopupMenu1, "LinkURL1", "Area URL");
        LinkURL1->OnClick = Handler(this, &TIMMainForm::LinkURL1Click);
        DefaultURL1 = AddItem(this, PopupMenu1, "DefaultURL1", "Default URL");
        DefaultURL1->OnClick = Handler(this, &TIMMainForm::DefaultURL1Click);

        IMStatusBar = NewControl<TStatusBar>(this, this, "IMStatusBar");
        IMStatusBar->SetAlign(alBottom);
        IMStatusBar->SetTop(280);
        IMStatusBar->Panels().Add();
        MapBottomPanel = AddPanel(this, this, "MapBottomPanel", alBottom, 41);
        MapBottomPanel->SetTop(230);
        CreateCodeButton =
            AddButton(this, MapBottomPanel, "CreateCodeButton", "Create Code", 20, 8);
        CreateCodeButton->SetWidth(90);
        CreateCodeButton->OnClick = Handler(this, &TIMMainForm::CreateMap1Click);
        MapPanel = NewControl<TScrollBox>(this, this, "MapPanel");
        MapPanel->SetAlign(alClient);
        Image1 = NewControl<TImage>(this, MapPanel, "Image1");
        Image1->SetAutoSize(true);
        Bevel1 = NewControl<TBevel>(this, MapPanel, "Bevel1");
        PaintBox1 = NewControl<TPaintBox>(this, MapPanel, "PaintBox1");
        PaintBox1->SetCursor(crCross);
        PaintBox1->SetPopupMenu(PopupMenu1);
        PaintBox1->OnMouseDown = Handler(this, &TIMMainForm::PaintBox1MouseDown);
        PaintBox1->OnMouseMove = Handler(this, &TIMMainForm::PaintBox1MouseMove);
        PaintBox1->OnMouseUp = Handler(this, &TIMMainForm::PaintBox1MouseUp);
        PaintBox1->OnPaint = Handler(this, &TIMMainForm::PaintBox1Paint);

        // Hidden until Create Code; FormCreate gives it alClient, so it fills the form once the
        // map view is hidden.
        CodePanel = AddPanel(this, this, "CodePanel", alNone, 200);
        CodePanel->SetVisible(false);
        CodeButtonPanel = AddPanel(this, CodePanel, "CodeButtonPanel", alBottom, 41);
        ToMapButton = AddButton(this, CodeButtonPanel, "ToMapButton", "To Map", 8, 8);
        ToMapButton->OnClick = Handler(this, &TIMMainForm::ToMapButtonClick);
        CancelButton = AddButton(this, CodeButtonPanel, "CancelButton", "Cancel", 200, 8);
        CancelButton->SetCancel(true);
        CancelButton->OnClick = Handler(this, &TIMMainForm::CancelButtonClick);
        OKButton = AddButton(this, CodeButtonPanel, "OKButton", "OK", 283, 8);
        OKButton->SetDefault(true);
        OKButton->OnClick = Handler(this, &TIMMainForm::OKButtonClick);
        Memo = NewControl<TMemo>(this, CodePanel, "Memo");
        Memo->SetAlign(alClient);
        Memo->SetScrollBars(ssBoth);
        Memo->SetWordWrap(false);

        OnCreate = Handler(this, &TIMMainForm::FormCreate);
        OnActivate = Handler(this, &TIMMainForm::FormActivate);
    });
}

void TIMMainForm::FormCreate(TObject* /*Sender*/) {
    // Pen and brush are set once here and kept for every paint; the pen draws in XOR mode.
    TCanvas& canvas = PaintBox1->Canvas();
    canvas.Pen().SetColor(clYellow);
    canvas.Pen().SetMode(pmXor);
    canvas.Brush().SetColor(clYellow);
    CodePanel->SetAlign(alClient);
    // No area is highlighted and no default URL is set when the form is created.
    HighlightedArea.reset();
    DefaultURL = NoDefaultArea;
}

// A picture that cannot be read leaves the surface empty: every point is then (8, 8), so no
// area can be drawn. The window comes back here after each area dialog: the window sized to the
// whole picture for a moment scrolls the view back to its start, so the view is put back where
// the user had scrolled it.
void TIMMainForm::FormActivate(TObject* /*Sender*/) {
    const int scrolledLeft = MapPanel->HorzScrollBar().Position();
    const int scrolledTop = MapPanel->VertScrollBar().Position();
    TBitmap& picture = Image1->Picture().Bitmap();
    // Emptied before loading, so a failed load leaves no earlier picture behind.
    picture.SetSize(0, 0);
    try {
        picture.LoadFromFile(ImageSelectForm->PictureFile());
    } catch (const Exception&) {
        picture.SetSize(0, 0);
    }
    PlacePicture(picture.Width(), picture.Height());
    // The window is at least 400 by 300. Its height adds the bottom panel, the status bar and 20
    // more pixels to the surface.
    SetWidth(std::max(PaintBox1->Width(), 400));
    SetHeight(
        std::max(PaintBox1->Height() + MapBottomPanel->Height() + IMStatusBar->Height() + 20, 300));
    CreateCodeButton->SetLeft(20);
    // A window running off the screen is first moved to 0 on that axis, then fitted to the work
    // area.
    if (Top() + Height() > Screen->Height())
        SetTop(0);
    if (Left() + Width() > Screen->Width())
        SetLeft(0);
    FitInWorkArea();
    ScrollOverPicture(picture.Width(), picture.Height());
    MapPanel->HorzScrollBar().SetPosition(scrolledLeft);
    MapPanel->VertScrollBar().SetPosition(scrolledTop);
}

// Placed where the view is scrolled to now.
void TIMMainForm::PlacePicture(int width, int height) {
    const int left = -MapPanel->HorzScrollBar().Position();
    const int top = -MapPanel->VertScrollBar().Position();
    // The picture and its frame sit PictureOffset in from the surface's corner. The surface
    // reaches 30 pixels past the picture each way, and the frame 4.
    Image1->SetBounds(left + PictureOffset, top + PictureOffset, width, height);
    PaintBox1->SetBounds(left, top, width + 30, height + 30);
    Bevel1->SetBounds(left + PictureOffset, top + PictureOffset, width + 4, height + 4);
}

// Set once the window has its size, so that a bar shows only where the picture does not fit.
// What scrolls is the picture and its frame, with the margin before them after them too.
void TIMMainForm::ScrollOverPicture(int width, int height) {
    // The 4 covers the frame's extra size; for example, a 300-pixel-wide picture gets a range of
    // 304 plus twice PictureOffset.
    MapPanel->HorzScrollBar().SetRange(width + 4 + 2 * PictureOffset);
    MapPanel->VertScrollBar().SetRange(height + 4 + 2 * PictureOffset);
}

TPoint TIMMainForm::ClampToPicture(int x, int y) const {
    const TPicture& picture = Image1->Picture();
    // A drag stays on the picture even when the mouse leaves it. The upper bound, width plus
    // PictureOffset, lies one past the last pixel.
    return Point(std::clamp(x, PictureOffset, picture.Width() + PictureOffset),
                 std::clamp(y, PictureOffset, picture.Height() + PictureOffset));
}

String TIMMainForm::PositionText(int x, int y) {
    // The text ends with the URL label, and PaintBox1MouseMove appends the URL of the area under
    // the mouse.
    return PaddedNumber(x) + " : " + PaddedNumber(y) + "    URL: ";
}

void TIMMainForm::PaintBox1MouseDown(TObject* /*Sender*/, TMouseButton /*Button*/,
                                     TShiftState /*Shift*/, int X, int Y) {
    // Any button press starts a drag. CurrentPoint is set as well, because the popup handlers read
    // CurrentPoint to find the area that was pressed.
    Drawing = true;
    StartPoint = ClampToPicture(X, Y);
    CurrentPoint = StartPoint;
}

// The marks are kept as state and drawn by the paint handler: a surface is drawn on only while
// it paints.
void TIMMainForm::PaintBox1MouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, int X, int Y) {
    const TPoint point = ClampToPicture(X, Y);
    String status = PositionText(point.x - PictureOffset, point.y - PictureOffset);
    // Cleared before the lookup, so leaving an area removes its frame.
    HighlightedArea.reset();
    const int area = AreaAtPoint(point.x, point.y);
    if (area >= 0) {
        // AreaURLs is indexed the same way as Areas.
        status += AreaURLs[area];
        HighlightedArea = Areas[area];
    }
    IMStatusBar->Panels().Items(0)->SetText(status);
    // Only a drag moves CurrentPoint; otherwise it keeps the last pressed point.
    if (Drawing)
        CurrentPoint = point;
    PaintBox1->Invalidate();
}

void TIMMainForm::PaintBox1MouseUp(TObject* /*Sender*/, TMouseButton /*Button*/,
                                   TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    if (!Drawing)
        return;
    Drawing = false;
    // Repainted before the checks, so the drag outline disappears even when no area is added.
    PaintBox1->Invalidate();
    // A click without movement, or a drag along a straight line, has zero width or height and adds
    // no area.
    if (StartPoint.x == CurrentPoint.x || StartPoint.y == CurrentPoint.y)
        return;
    // A new area starts with an empty URL, alternative text and target; Area URL fills them in
    // later.
    AddArea(OrderedRect(StartPoint, CurrentPoint), "", "", "");
}

void TIMMainForm::PaintBox1Paint(TObject* /*Sender*/) {
    TCanvas& canvas = PaintBox1->Canvas();
    // Drawn in order: every area filled, then the highlight frame, then the drag outline.
    for (const TRect& area : Areas)
        canvas.Polygon(Corners(area));
    if (HighlightedArea)
        canvas.DrawFocusRect(*HighlightedArea);
    if (Drawing) {
        // The brush is cleared only for the drag outline and then restored, so areas stay filled
        // on the next paint.
        const TBrushStyle fill = canvas.Brush().Style();
        canvas.Brush().SetStyle(bsClear);
        canvas.Rectangle(OrderedRect(StartPoint, CurrentPoint));
        canvas.Brush().SetStyle(fill);
    }
}

// The menu is opened by a press, which ends any drag: the release goes to the menu.
void TIMMainForm::PopupMenu1Popup(TObject* /*Sender*/) {
    Drawing = false;
    PaintBox1->Invalidate();
    // Delete Block and Area URL need an area under the pressed point; Delete All and Default URL
    // stay enabled.
    const bool onArea = AreaAtPoint(CurrentPoint.x, CurrentPoint.y) >= 0;
    Delete1->SetEnabled(onArea);
    LinkURL1->SetEnabled(onArea);
}

void TIMMainForm::Delete1Click(TObject* /*Sender*/) {
    const int area = AreaAtPoint(CurrentPoint.x, CurrentPoint.y);
    if (area < 0)
        return;
    DeleteArea(area);
    // The highlight may be a copy of the deleted rectangle, so it is dropped.
    HighlightedArea.reset();
    PaintBox1->Invalidate();
}

// Enter keeps the areas drawn.
void TIMMainForm::DeleteAll1Click(TObject* /*Sender*/) {
    if (MessageBox(Handle(), DeleteAllQuestion, "IMGMap", MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2) !=
        IDYES)
        return;
    ClearAreas();
    HighlightedArea.reset();
    PaintBox1->Invalidate();
}

void TIMMainForm::LinkURL1Click(TObject* /*Sender*/) {
    const int area = AreaAtPoint(CurrentPoint.x, CurrentPoint.y);
    if (area < 0)
        return;
    TDialogGuard<TIMURLForm> dialog(IMURLForm, TButtonLook::Unchanged);
    // If the dialog cannot be had, nothing changes.
    if (!dialog)
        return;
    const TRect& r = Areas[area];
    // Shown as picture pixels in the order left, top, right, bottom, with PictureOffset taken off
    // each value.
    dialog->CoordsPanel->SetCaption(
        " " + IntToStr(r.Left - PictureOffset) + "," + IntToStr(r.Top - PictureOffset) + "," +
        IntToStr(r.Right - PictureOffset) + "," + IntToStr(r.Bottom - PictureOffset));
    dialog->URLEdit->SetText(AreaURLs[area].empty() ? String("http://") : AreaURLs[area]);
    dialog->AltEdit->SetText(AreaAltTexts[area]);
    dialog->TargetEdit->SetText(AreaTargets[area]);
    // Cancel leaves all three values as they were.
    if (dialog.ShowModal() != mrOk)
        return;
    AreaURLs[area] = dialog->URLEdit->Text();
    AreaAltTexts[area] = dialog->AltEdit->Text();
    AreaTargets[area] = dialog->TargetEdit->Text();
}

void TIMMainForm::DefaultURL1Click(TObject* /*Sender*/) {
    TDialogGuard<TIMURLForm> dialog(IMURLForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    dialog->CoordsPanel->SetCaption(" ");
    dialog->URLEdit->SetText(DefaultURL);
    // A default URL has no alternative text, so that field is disabled.
    dialog->AltEdit->SetEnabled(false);
    if (dialog.ShowModal() == mrOk)
        DefaultURL = dialog->URLEdit->Text();
}

void TIMMainForm::CreateMap1Click(TObject* /*Sender*/) {
    // The code is rebuilt from the areas each time, replacing anything typed into the memo before.
    Memo->SetText(WriteMapCode(*this, ImageSelectForm->ImageEdit->Text(), WriteImgTag,
                               ImageSelectForm->PictureFile()));
    // OK sits 20 pixels from the right edge and Cancel 8 pixels left of it, following the form's
    // current width.
    OKButton->SetLeft(ClientWidth() - 20 - OKButton->Width());
    CancelButton->SetLeft(OKButton->Left() - 8 - CancelButton->Width());
    MapBottomPanel->SetVisible(false);
    MapPanel->SetVisible(false);
    CodePanel->SetVisible(true);
}

void TIMMainForm::ShowMapView() {
    CodePanel->SetVisible(false);
    MapBottomPanel->SetVisible(true);
    MapPanel->SetVisible(true);
    // The memo keeps its text; only the next Create Code replaces it.
    HighlightedArea.reset();
}

void TIMMainForm::ToMapButtonClick(TObject* /*Sender*/) {
    ShowMapView();
}

void TIMMainForm::OKButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrOk);
}

void TIMMainForm::CancelButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
}
