/*
 * Builds and runs the dialog for an APPLET or OBJECT element. A radio group picks the element;
 * four labelled boxes, an alignment list and four number boxes give its attributes; a two-column
 * grid collects PARAM name/value pairs. The grid always ends in one empty row. Add writes into
 * that row before growing the grid, and RemoveRow never takes it away, so ParameterCount is the
 * row count less one. Switching the radio group changes only captions, alignment choices and the
 * percent box, and the same edits feed either element in Attributes.
 */
#include "tags/HTMLAppletForm.h"

#include "editor/HelpPointer.h"
#include "platform/ComCtrls.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/Grids.h"
#include "platform/StdCtrls.h"
#include "tags/DialogAttributes.h"
#include "widgets/DialogLayout.h"

#include <initializer_list>

TAppletForm* AppletForm = nullptr;

namespace {

// The box captions of the two modes, in the order code, codebase, alt. text, archive.
const char* const AppletCaptions[] = {"Applet filename (Code)", "URL of applet (Codebase)",
                                      "Alt. Text", "Archive"};
// Read by RadioGroupClick in place of AppletCaptions when OBJECT is chosen, slot for slot, so both
// arrays need four entries in the same label order.
const char* const ObjectCaptions[] = {"Data", "URL of object (Codebase)", "Class ID",
                                      "Standby Text"};

// Replaces the whole list rather than adding to it; the callers end each list with an empty entry
// so that no alignment can be picked.
void SetItems(TComboBox* combo, std::initializer_list<const char*> items) {
    combo->Items().Clear();
    for (const char* item : items)
        combo->Items().Add(item);
}

} // namespace

TAppletForm::TAppletForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::AppletButtonClick));
    BuildForm([this] {
        SetName("AppletForm");
        SetCaption("Quiltmarker");
        SetBorderIcons({biSystemMenu, biMinimize});
        SetClientWidth(480);
        SetClientHeight(466);
        BuildControls();
    });
}

// Places a number box in the right-hand column with an up-down beside it. The up-down's name is
// the box name less its last four characters plus "UD", so "WidthEdit" gives "WidthUD"; this
// relies on every name passed here ending in "Edit".
TEdit* TAppletForm::AddNumberBox(const String& name, const String& caption, int top, int max,
                                 TUpDown*& upDown) {
    TEdit* edit = AddLabelledBox<TEdit>(this, this, name, name + "Label", caption, 240, top, 50);
    // At x 290, the right edge of the 50-wide box that starts at x 240.
    upDown = NewControl<TUpDown>(this, this, name.substr(0, name.size() - 4) + "UD", 290, top + 16,
                                 15, 21);
    upDown->SetMax(max);
    // Associating the edit lets the up-down step the number shown in it, up to max.
    upDown->SetAssociate(edit);
    return edit;
}

void TAppletForm::BuildControls() {
    RadioGroup = NewControl<TRadioGroup>(this, this, "RadioGroup", 8, 4, 300, 40);
    RadioGroup->SetCaption("Tag Type");
    RadioGroup->SetColumns(2);
    RadioGroup->Items().Add("<APPLET>");
    RadioGroup->Items().Add("<OBJECT>");
    // APPLET is the starting mode, matching the AppletCaptions given to the labels below.
    RadioGroup->SetItemIndex(0);
    RadioGroup->OnClick = Handler(this, &TAppletForm::RadioGroupClick);

    // The label pointers are kept so that RadioGroupClick can re-caption them when the mode
    // changes.
    CodeEdit = AddLabelledBox<TEdit>(this, this, "CodeEdit", "CodeLabel", AppletCaptions[0], 8, 50,
                                     220, &CodeLabel);
    CodeURLEdit = AddLabelledBox<TEdit>(this, this, "CodeURLEdit", "CodeURLLabel",
                                        AppletCaptions[1], 8, 92, 220, &CodeURLLabel);
    AltTextEdit = AddLabelledBox<TEdit>(this, this, "AltTextEdit", "AltTextLabel",
                                        AppletCaptions[2], 8, 134, 220, &AltTextLabel);
    ArchiveEdit = AddLabelledBox<TEdit>(this, this, "ArchiveEdit", "ArchiveLabel",
                                        AppletCaptions[3], 8, 176, 220, &ArchiveLabel);
    AlignCombo =
        AddLabelledBox<TComboBox>(this, this, "AlignCombo", "AlignLabel", "Alignment", 8, 218, 120);
    SetItems(AlignCombo, {"LEFT", "RIGHT", "TOP", "BOTTOM", "MIDDLE", ""});

    // The tops 50 to 176 repeat those of the left column, so each number box sits level with one
    // text box.
    WidthEdit = AddNumberBox("WidthEdit", "Width", 50, 100, WidthUD);
    PercentCheck = NewControl<TCheckBox>(this, this, "PercentCheck", 312, 68, 40, 17);
    PercentCheck->SetCaption("%");
    HeightEdit = AddNumberBox("HeightEdit", "Height", 92, 100, HeightUD);
    HSpaceEdit = AddNumberBox("HSpaceEdit", "Horiz. space", 134, 10, HSpaceUD);
    VSpaceEdit = AddNumberBox("VSpaceEdit", "Vert. space", 176, 100, VSpaceUD);

    ParamNameEdit = AddLabelledBox<TEdit>(this, this, "ParamNameEdit", "ParamNameLabel",
                                          "Parameter Name", 8, 262, 180);
    ParamValueEdit = AddLabelledBox<TEdit>(this, this, "ParamValueEdit", "ParamValueLabel", "Value",
                                           196, 262, 180);
    AddButton = ::AddButton(this, this, "AddButton", "Add", 384, 276, 40);
    AddButton->OnClick = Handler(this, &TAppletForm::AddButtonClick);
    DeleteButton = ::AddButton(this, this, "DeleteButton", "Delete", 428, 276, 48);
    DeleteButton->OnClick = Handler(this, &TAppletForm::DeleteButtonClick);

    auto* note = NewControl<TLabel>(this, this, "GridNote", 8, 306, 300, 13);
    note->SetCaption("Double-click a parameter to edit it");
    // The grid holds parameters only, with no fixed header row or column; its single starting row
    // is the empty row that Add fills.
    StringGrid = NewControl<TStringGrid>(this, this, "StringGrid", 8, 322, 468, 100);
    StringGrid->SetFixedCols(0);
    StringGrid->SetFixedRows(0);
    StringGrid->SetColCount(2);
    StringGrid->SetRowCount(1);
    StringGrid->SetDefaultColWidth(220);
    // Whole-row selection makes StringGrid->Row() the pair that Delete and double-click act on.
    StringGrid->SetOptions(StringGrid->Options() | TGridOptions{goRowSelect});
    StringGrid->OnDblClick = Handler(this, &TAppletForm::StringGridDblClick);
    StringGrid->OnDrawCell = Handler(this, &TAppletForm::StringGridDrawCell);

    OKButton = AddModalButton(this, this, "OKButton", mrOk, 316, 432);
    CancelButton = AddModalButton(this, this, "CancelButton", mrCancel, 400, 432);
}

// Each row's cells are emptied before the count drops to 1, so the one row left is empty.
void TAppletForm::ClearFields() {
    RadioGroup->SetItemIndex(0);
    for (TEdit* edit : {CodeEdit, CodeURLEdit, AltTextEdit, ParamNameEdit, ParamValueEdit,
                        HeightEdit, WidthEdit, VSpaceEdit, HSpaceEdit})
        edit->SetText("");
    AlignCombo->SetText("");
    PercentCheck->SetChecked(false);
    for (int row = 0; row < StringGrid->RowCount(); ++row)
        ClearRow(row);
    StringGrid->SetRowCount(1);
}

// Re-captions the four labels and swaps the alignment list for the chosen element. The edits keep
// their text, so values typed under one mode carry over into the other.
void TAppletForm::RadioGroupClick(TObject* /*Sender*/) {
    const bool object = ObjectMode();
    const char* const* captions = object ? ObjectCaptions : AppletCaptions;
    TLabel* labels[] = {CodeLabel, CodeURLLabel, AltTextLabel, ArchiveLabel};
    for (int i = 0; i < 4; ++i)
        labels[i]->SetCaption(captions[i]);
    if (object)
        SetItems(AlignCombo,
                 {"LEFT", "RIGHT", "CENTER", "BASELINE", "MIDDLE", "TEXTBOTTOM", "TEXTMIDDLE", ""});
    else
        SetItems(AlignCombo, {"LEFT", "RIGHT", "MIDDLE", "BOTTOM", ""});
    // The percent box is shown only for APPLET.
    PercentCheck->SetVisible(!object);
}

// A row needs a name; the value may be empty. With two parameters RowCount is 3, so the pair goes
// into row 2, the empty row, and RowCount becomes 4, leaving a fresh empty row at the end.
void TAppletForm::AddButtonClick(TObject* /*Sender*/) {
    if (ParamNameEdit->Text().empty())
        return;
    const int last = StringGrid->RowCount() - 1;
    StringGrid->SetCells(0, last, ParamNameEdit->Text());
    StringGrid->SetCells(1, last, ParamValueEdit->Text());
    ParamNameEdit->SetText("");
    ParamValueEdit->SetText("");
    StringGrid->SetRowCount(last + 2);
}

// RemoveRow ignores the empty last row and a row below 0, so Delete with no parameter chosen does
// nothing.
void TAppletForm::DeleteButtonClick(TObject* /*Sender*/) {
    RemoveRow(StringGrid->Row());
}

// Moves the chosen pair back into the boxes for editing and takes it out of the grid; a later Add
// puts it at the end, not in its old place.
void TAppletForm::StringGridDblClick(TObject* /*Sender*/) {
    const int row = StringGrid->Row();
    if (row < 0 || row >= ParameterCount())
        return;
    ParamNameEdit->SetText(StringGrid->Cells(0, row));
    ParamValueEdit->SetText(StringGrid->Cells(1, row));
    RemoveRow(row);
}

// The empty row that ends the list is no parameter, so it is never shown chosen: a coloured
// bar above an empty list reads as a header without titles, and the list has no header.
void TAppletForm::StringGridDrawCell(TObject* /*Sender*/, int /*ACol*/, int ARow, TRect Rect,
                                     TGridDrawState State) {
    // Only a selected cell of the empty last row is repainted, filled with the grid's own colour.
    if (ARow < ParameterCount() || !State.Contains(gdSelected))
        return;
    TCanvas& canvas = StringGrid->Canvas();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(StringGrid->Color());
    canvas.FillRect(Rect);
}

// With RowCount 4 and row 1, rows 2 and 3 are copied to rows 1 and 2, row 3 is cleared, and
// RowCount becomes 3. A row below 0, or at or past the empty last row, is left alone.
void TAppletForm::RemoveRow(int row) {
    const int last = StringGrid->RowCount() - 1;
    if (row < 0 || row >= last)
        return;
    for (int r = row; r < last; ++r)
        for (int col = 0; col < 2; ++col)
            StringGrid->SetCells(col, r, StringGrid->Cells(col, r + 1));
    ClearRow(last);
    StringGrid->SetRowCount(last);
}

void TAppletForm::ClearRow(int row) {
    StringGrid->SetCells(0, row, "");
    StringGrid->SetCells(1, row, "");
}

bool TAppletForm::ObjectMode() const {
    // Index 1 is the <OBJECT> item, added second in BuildControls.
    return RadioGroup->ItemIndex() == 1;
}

String TAppletForm::TagName() const {
    return ObjectMode() ? "OBJECT" : "APPLET";
}

int TAppletForm::ParameterCount() const {
    return StringGrid->RowCount() - 1;
}

String TAppletForm::Attributes() const {
    const String width = WidthEdit->Text();
    // The percent form is used only when a width is typed and % is ticked, so "50" gives WIDTH
    // quoted as "50%", while an empty width never gets a bare "%".
    const String widthAttribute = width.empty() || !PercentCheck->Checked()
                                      ? PlainAttribute("WIDTH", width)
                                      : QuotedAttribute("WIDTH", width + "%");
    const String sizes = widthAttribute + PlainAttribute("HEIGHT", HeightEdit->Text()) +
                         PlainAttribute("HSPACE", HSpaceEdit->Text()) +
                         PlainAttribute("VSPACE", VSpaceEdit->Text());
    const String codebase = QuotedAttribute("CODEBASE", CodeURLEdit->Text());
    const String align = PlainAttribute("ALIGN", AlignCombo->Text());
    // In OBJECT mode the four top boxes feed SRC, CODEBASE, CLASSID and STANDBY, in the order of
    // ObjectCaptions. APPLET mode reads ALT and ARCHIVE from the same boxes but writes them at
    // other places in the tag.
    if (ObjectMode())
        return QuotedAttribute("SRC", CodeEdit->Text()) + codebase +
               QuotedAttribute("CLASSID", AltTextEdit->Text()) +
               QuotedAttribute("STANDBY", ArchiveEdit->Text()) + sizes + align;
    return QuotedAttribute("CODE", CodeEdit->Text()) + codebase +
           QuotedAttribute("ARCHIVE", ArchiveEdit->Text()) + sizes +
           QuotedAttribute("ALT", AltTextEdit->Text()) + align;
}

String TAppletForm::Parameters() const {
    String lines;
    // Writes one PARAM line per filled row, each ended by CR LF, with the name and value passed
    // through QuotedValue inside double quotes.
    for (int row = 0; row < ParameterCount(); ++row)
        lines += "<PARAM NAME=\"" + QuotedValue(StringGrid->Cells(0, row)) + "\" VALUE=\"" +
                 QuotedValue(StringGrid->Cells(1, row)) + "\">\r\n";
    return lines;
}

String TAppletForm::StartText() const {
    // The start tag always ends with CR LF, so parameters or the selection begin on a new line.
    const String start = "<" + TagName() + Attributes() + ">\r\n";
    // With parameters the element is complete here, closing tag included.
    return ParameterCount() > 0 ? start + Parameters() + "</" + TagName() + ">" : start;
}

String TAppletForm::EndText() const {
    return ParameterCount() > 0 ? String() : "</" + TagName() + ">";
}
