/*
 * Builds the Chars page of the tag bar. One table of ten buttons drives both Build, which creates
 * and sizes each button and stores it through a member pointer, and Bind, which attaches its click
 * handler and help context. A table of entities fills a drop-down list whose click inserts the
 * chosen reference. A 20 by 12 grid maps each cell to a character code and inserts a numeric
 * reference on double-click. The list and the map are toggled by their own buttons. Opening the
 * list hides the map, and the map is shown together with two shadow panels. Its cells are filled
 * when it is shown and emptied when it is hidden.
 */
#include "tags/SpecialCharacters.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "platform/AnsiCharacters.h"
#include "platform/Events.h"
#include "platform/Grids.h"
#include "tags/TagBarGroups.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

namespace {

using F = TSpecialCharacters;

// One row per button: a pointer to the field that receives the created button, its name, caption
// and hint, a pointer to its click handler, and its help context.
struct TCharButton {
    TQmToolbarButton* TSpecialCharacters::*Member;
    const char* Name;
    const char* Caption;
    const char* Hint;
    void (TSpecialCharacters::*Click)(TObject*);
    THelpContext Help;
};

// An entry's position in Entities is its index in the list box, and the list's click handler
// relies on this.
struct TEntity {
    const char* Item;
    const char* Reference;
};

// The list's items (sign, tab, description) with what each inserts. "Normal space (code)" is the
// space, 32, and the division sign has its named entity like the rest.
const TEntity Entities[] = {
    {"<\tLess-than sign", "&lt;"},
    {">\tGreater-than sign", "&gt;"},
    {"&\tAmpersand", "&amp;"},
    {"\"\tDouble quote sign", "&quot;"},
    {"\tNormal space (code)", "&#32;"},
    {"\tNon-breaking space", "&nbsp;"},
    {"\xB1\tPlus or minus sign", "&plusmn;"},
    {"\xA1\tInverted exclamation", "&iexcl;"},
    {"\xB2\tSuperscript 2", "&sup2;"},
    {"\xA2\tCent sign", "&cent;"},
    {"\xB3\tSuperscript 3", "&sup3;"},
    {"\xA3\tPound sign", "&pound;"},
    {"\xB4\tAcute accent", "&acute;"},
    {"\xA4\tGeneral currency sign", "&curren;"},
    {"\xB5\tMicro sign", "&micro;"},
    {"\xA5\tYen sign", "&yen;"},
    {"\xB6\tParagraph sign", "&para;"},
    {"\xA6\tBroken bar", "&brvbar;"},
    {"\xB7\tMiddle dot", "&middot;"},
    {"\xA7\tSection sign", "&sect;"},
    {"\xB8\tCedilla", "&cedil;"},
    {"\xA8\tUmlaut/dieresis", "&uml;"},
    {"\xB9\tSuperscript 1", "&sup1;"},
    {"\xA9\tCopyright sign", "&copy;"},
    {"\tOrdinal indicator, male", "&ordm;"},
    {"\tOrdinal indicator, female", "&ordf;"},
    {"\xBB\tAngle quote, right", "&raquo;"},
    {"\xAB\tAngle quote, left", "&laquo;"},
    {"\xBC\tOne-quarter", "&frac14;"},
    {"\xAC\tNot sign", "&not;"},
    {"\xBD\tOne-half", "&frac12;"},
    {"\xAD\tSoft hyphen", "&shy;"},
    {"\xBE\tThree-quarters", "&frac34;"},
    {"\xAE\tRegistered sign", "&reg;"},
    {"\xBF\tInverted question mark", "&iquest;"},
    {"\xAF\tMacron", "&macr;"},
    {"\xD7\tMultiply sign", "&times;"},
    {"\xB0\tDegree sign", "&deg;"},
    {"\xF7\tDivision sign", "&divide;"},
};

// 20 by 12 gives 240 cells; starting at FirstCode, they cover the codes 30 to 269.
const int GridColumns = 20;
const int GridRows = 12;
const int FirstCode = 30;
// The cells for 30 to 32 and for 256 to 269 are never given text; the cell at column 3, row 0 is
// the first shown, 33.
const int FirstShownCode = 33;
const int LastCode = 255;

// Cells are numbered row by row: column 5 of row 11 is 11*20+5+30 = 255.
int CodeOfCell(int column, int row) {
    return row * GridColumns + column + FirstCode;
}

// A code that the Windows code page gives no character shows as an empty cell, not as whatever
// the font draws for a control code.
String CellText(int code) {
    const auto byte = static_cast<unsigned char>(code);
    return IsAnsiCharacter(byte) ? String(1, static_cast<char>(byte)) : String();
}

// The depth of the panels that stand along the character map's right and bottom edges.
const int ShadowDepth = 3;

} // namespace

// In the class's scope, where its buttons are within reach.
struct TSpecialCharacters::TButtonTable {
    // The rows' order is the order in which the buttons are added to the bar.
    static inline const TCharButton Rows[] = {
        {&F::AmpButton, "AmpButton", "&&", "Ampersand &amp;", &F::AmpButtonClick,
         HelpContexts::AmpButtonClick},
        {&F::QuotButton, "QuotButton", "\"", "Double quote &quot;", &F::QuotButtonClick,
         HelpContexts::QuotButtonClick},
        {&F::CopyRtButton, "CopyRtButton", "\xA9", "Copyright &copy;", &F::CopyRtButtonClick,
         HelpContexts::CopyRtButtonClick},
        {&F::RegButton, "RegButton", "\xAE", "Registered &reg;", &F::RegButtonClick,
         HelpContexts::RegButtonClick},
        {&F::QuarterButton, "QuarterButton", "\xBC", "One quarter &frac14;", &F::QuarterButtonClick,
         HelpContexts::QuarterButtonClick},
        {&F::HalfButton, "HalfButton", "\xBD", "One half &frac12;", &F::HalfButtonClick,
         HelpContexts::HalfButtonClick},
        {&F::Quarter3Button, "Quarter3Button", "\xBE", "Three quarters &frac34;",
         &F::Quarter3ButtonClick, HelpContexts::Quarter3ButtonClick},
        {&F::nbspButton, "nbspButton", "nbsp", "Non-breaking space &nbsp;", &F::nbspButtonClick,
         HelpContexts::nbspButtonClick},
        {&F::OtherCharButton, "OtherCharButton", "Other", "Other characters",
         &F::OtherCharButtonClick, HelpContexts::OtherCharButtonClick},
        {&F::CharMapButton, "CharMapButton", "Map", "Character map", &F::CharMapButtonClick,
         HelpContexts::CharMapButtonClick},
    };
};

// A press on a button clears a stale Alt or Ctrl; the shortcuts keep it.
void TSpecialCharacters::Build() {
    for (const TCharButton& entry : TButtonTable::Rows) {
        TQmToolbarButton* button =
            Form.TagButtons->AddButton(TagBarGroup::Characters, entry.Name, entry.Caption,
                                       entry.Hint, TPressKind::ClearsShift);
        // The width grows by 7 for each two characters of caption, using integer division: a
        // one-character caption gives 25, "Map" gives 32, and "nbsp" or "Other" gives 39.
        button->SetWidth(25 + 7 * static_cast<int>(String(entry.Caption).size() / 2));
        // The button is stored in the field named by the row, so OtherCharButton and CharMapButton
        // are set only once Build has run.
        this->*entry.Member = button;
    }
}

TControl& TSpecialCharacters::OtherCharactersButton() const {
    // This must not be called before Build, because the pointer is null until then.
    return *OtherCharButton;
}

TControl& TSpecialCharacters::CharacterMapButton() const {
    return *CharMapButton;
}

// Items are added, not replaced, so a second call would list every entity twice.
void TSpecialCharacters::FillCharsPage() {
    TTagButtons& bar = *Form.TagButtons;
    for (const TEntity& entity : Entities)
        bar.CharacterList().Items().Add(entity.Item);
    TStringGrid& grid = bar.CharacterMap();
    grid.SetColCount(GridColumns);
    grid.SetRowCount(GridRows);
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetDefaultColWidth(15);
    grid.SetDefaultRowHeight(15);
    grid.SetScrollBars(ssNone);
    // Each cell takes 16 pixels and 4 more are added, giving 324 by 196.
    grid.SetWidth(GridColumns * 16 + 4);
    grid.SetHeight(GridRows * 16 + 4);
    grid.Font().SetName("Arial");
    // A negative height sets the character height in pixels, as for a Windows font.
    grid.Font().SetHeight(-11);
    grid.Font().SetColor(clBlack);
}

// The list and the map are the tag buttons' own, there once every feature has
// built.
void TSpecialCharacters::Bind() {
    FillCharsPage();
    TTagButtons& bar = *Form.TagButtons;
    for (const TCharButton& entry : TButtonTable::Rows)
        BindCommand(Form, (this->*entry.Member)->OnClick, entry.Help, Handler(this, entry.Click));
    bar.CharacterList().OnClick = Handler(this, &TSpecialCharacters::CharListBoxClick);
    bar.CharacterList().OnExit = Handler(this, &TSpecialCharacters::CharListBoxExit);
    bar.CharacterMap().OnDblClick = Handler(this, &TSpecialCharacters::CharGridDblClick);
    bar.CharacterMap().OnExit = Handler(this, &TSpecialCharacters::CharGridExit);
}

void TSpecialCharacters::InsertCharacterReference(const String& reference) {
    Form.TagInsertion->InsertTag(reference, "", 0);
}

// ---- Buttons and shortcuts ----

void TSpecialCharacters::AmpButtonClick(TObject* /*Sender*/) {
    InsertCharacterReference("&amp;");
}
void TSpecialCharacters::QuotButtonClick(TObject* /*Sender*/) {
    InsertCharacterReference("&quot;");
}
void TSpecialCharacters::CopyRtButtonClick(TObject* /*Sender*/) {
    InsertCharacterReference("&copy;");
}
void TSpecialCharacters::RegButtonClick(TObject* /*Sender*/) {
    InsertCharacterReference("&reg;");
}
void TSpecialCharacters::QuarterButtonClick(TObject* /*Sender*/) {
    InsertCharacterReference("&frac14;");
}
void TSpecialCharacters::HalfButtonClick(TObject* /*Sender*/) {
    InsertCharacterReference("&frac12;");
}
void TSpecialCharacters::Quarter3ButtonClick(TObject* /*Sender*/) {
    InsertCharacterReference("&frac34;");
}
void TSpecialCharacters::nbspButtonClick(TObject* /*Sender*/) {
    InsertCharacterReference("&nbsp;");
}
// These handlers have no row in the button table and are not bound in Bind; they insert the same
// kind of references.
void TSpecialCharacters::PoundClick(TObject* /*Sender*/) {
    InsertCharacterReference("&pound;");
}
void TSpecialCharacters::LeftAngleClick(TObject* /*Sender*/) {
    InsertCharacterReference("&lt;");
}
void TSpecialCharacters::RightAngleClick(TObject* /*Sender*/) {
    InsertCharacterReference("&gt;");
}
void TSpecialCharacters::Multx1Click(TObject* /*Sender*/) {
    InsertCharacterReference("&times;");
}
void TSpecialCharacters::Quarter1Click(TObject* /*Sender*/) {
    InsertCharacterReference("&frac14;");
}
void TSpecialCharacters::Half1Click(TObject* /*Sender*/) {
    InsertCharacterReference("&frac12;");
}
void TSpecialCharacters::Threquarters1Click(TObject* /*Sender*/) {
    InsertCharacterReference("&frac34;");
}

// ---- The entity list ----

void TSpecialCharacters::OtherCharButtonClick(TObject* /*Sender*/) {
    TTagButtons& bar = *Form.TagButtons;
    // A second press closes the open list instead of reopening it.
    if (bar.CharacterList().Visible()) {
        bar.CloseDropLists();
        return;
    }
    // The map is hidden first, so the list and the map are never open together.
    bar.CharacterMap().Hide();
    bar.DropListUnder(&bar.CharacterList(), OtherCharButton);
}

void TSpecialCharacters::CharListBoxClick(TObject* /*Sender*/) {
    TListBox* list = &Form.TagButtons->CharacterList();
    int index = list->ItemIndex();
    // ItemIndex is -1 when nothing is selected, and then nothing is inserted; the list is hidden
    // either way.
    if (index >= 0 && index < static_cast<int>(std::size(Entities)))
        Form.TagInsertion->InsertTag(Entities[index].Reference, "", 0);
    list->Hide();
}

void TSpecialCharacters::CharListBoxExit(TObject* /*Sender*/) {
    // Leaving the list hides it without inserting anything.
    Form.TagButtons->CharacterList().Hide();
}

// ---- The character map ----

void TSpecialCharacters::CharMapButtonClick(TObject* /*Sender*/) {
    TTagButtons& bar = *Form.TagButtons;
    if (bar.CharacterMap().Visible()) {
        ShowCharGrid(false);
        bar.CloseDropLists();
        return;
    }
    // The map is placed before ShowCharGrid runs, because the shadow panels are positioned from
    // the map's new bounds.
    bar.PlaceListUnder(&bar.CharacterMap(), CharMapButton);
    bar.ShowDropList(&bar.CharacterMap(), CharMapButton);
    ShowCharGrid(true);
}

void TSpecialCharacters::ShowCharGrid(bool shown) {
    TTagButtons& bar = *Form.TagButtons;
    bar.CharacterMap().SetVisible(shown);
    // The panels are moved only when the map is shown; hiding just hides them.
    if (shown)
        PlaceGridShadow();
    bar.MapShadowRight().SetVisible(shown);
    bar.MapShadowBelow().SetVisible(shown);
    FillCharGrid(shown);
}

// The panels lie along the grid's right and bottom edges, offset like a shadow.
void TSpecialCharacters::PlaceGridShadow() {
    TTagButtons& bar = *Form.TagButtons;
    const TRect grid = bar.CharacterMap().BoundsRect();
    // For a map at (10, 20) of 324 by 196, the right panel goes to (334, 23), 3 wide and 196 high,
    // and the lower panel to (13, 216), 324 wide and 3 high.
    bar.MapShadowRight().SetBounds(grid.Right, grid.Top + ShadowDepth, ShadowDepth, grid.Height());
    bar.MapShadowBelow().SetBounds(grid.Left + ShadowDepth, grid.Bottom, grid.Width(), ShadowDepth);
    // Both panels are brought to the front so that they draw over the controls beneath them.
    bar.MapShadowRight().BringToFront();
    bar.MapShadowBelow().BringToFront();
}

void TSpecialCharacters::FillCharGrid(bool filled) {
    for (int row = 0; row < GridRows; ++row)
        for (int column = 0; column < GridColumns; ++column) {
            int code = CodeOfCell(column, row);
            // Only the codes 33 to 255 are written, so the cells outside that range stay empty
            // whether the map is filled or cleared.
            if (code >= FirstShownCode && code <= LastCode)
                Form.TagButtons->CharacterMap().SetCells(column, row,
                                                         filled ? CellText(code) : String());
        }
}

void TSpecialCharacters::CharGridDblClick(TObject* /*Sender*/) {
    const TStringGrid* grid = &Form.TagButtons->CharacterMap();
    int code = CodeOfCell(grid->Col(), grid->Row());
    // Code 32 is accepted even though its cell shows nothing, so column 2 of row 0 inserts
    // "&#32;"; a rejected cell leaves the map open.
    if (code < 32 || code > LastCode)
        return;
    Form.TagInsertion->InsertTag("&#" + IntToStr(code) + ";", "", 0);
    // The map, its panels and its cells are cleared once the reference is in.
    ShowCharGrid(false);
}

void TSpecialCharacters::CharGridExit(TObject* /*Sender*/) {
    // Leaving the map hides it as a close would, panels and cell texts included.
    ShowCharGrid(false);
}
