// The wizard's form: its pages and their controls, in the order the form makes them (the reset

#include "editor/HelpPointer.h"
// after each Add goes through them in that order).

#include "generators/CSSMain.h"

#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "widgets/DialogLayout.h"
#include "widgets/QmCmboBx.h"
#include "widgets/QmCombos.h"

#include <initializer_list>

TCSSMainForm* CSSMainForm = nullptr;

namespace {

using TItems = std::initializer_list<const char*>;

// Each list ends in an empty item, as do the item lists given below, because a drop-down list
// takes no typing and the empty item is its way to choose nothing; UnitsWithAuto adds "auto" for
// the margin, height and width lists.
const TItems Units = {"pt", "em", "ex", "mm", "cm", "in", "px", "%", ""};
const TItems UnitsWithAuto = {"pt", "em", "ex", "mm", "cm", "in", "px", "%", "auto", ""};
// The edge a padding, margin, border-width or border-style value goes to; each of those lists is
// set to item 0, "All", when it is made.
const TItems Sides = {"All", "Left", "Right", "Top", "Bottom"};

// The property groups stand in two columns of equal cells on each page.
constexpr int CellWidth = 240;
// A group spanning rows r is rows * CellHeight - 4 high, leaving 4 pixels between stacked groups:
// two rows give 104, three give 158.
constexpr int CellHeight = 54;
// The top of a control inside a group box, below the box's caption; radio buttons sit 2 lower so
// that their text lines up with the edits and lists beside them.
constexpr int InGroupTop = 20;

// A group's left is 4 + column * (CellWidth + 4) and its top 4 + row * CellHeight, so column 1,
// row 3 lands at 248, 166; its name is built from the form's component count when it is made,
// which keeps the group boxes apart without a name of their own.
TGroupBox* AddGroup(TForm* form, TWinControl* page, const String& caption, int column, int row,
                    int rows = 1) {
    auto* group = NewControl<TGroupBox>(form, page, "GroupBox" + IntToStr(form->ComponentCount()),
                                        4 + column * (CellWidth + 4), 4 + row * CellHeight,
                                        CellWidth, rows * CellHeight - 4);
    group->SetCaption(caption);
    return group;
}

// Lists come out as drop-down lists, which only choose among their items, in the order given; a
// list that must also take typing (the selector) changes its style afterwards.
TComboBox* AddList(TForm* form, TWinControl* parent, const String& name, int left, int width,
                   TItems items, int top = InGroupTop) {
    auto* combo = NewControl<TComboBox>(form, parent, name, left, top, width, 21);
    combo->SetStyle(csDropDownList);
    for (const char* item : items)
        combo->Items().Add(item);
    return combo;
}

// Edits are 21 high like the lists, so an edit and a list side by side in one group line up.
TEdit* AddEdit(TForm* form, TWinControl* parent, const String& name, int left, int width,
               const String& text = "", int top = InGroupTop) {
    auto* edit = NewControl<TEdit>(form, parent, name, left, top, width, 21);
    edit->SetText(text);
    return edit;
}

TRadioButton* AddRadio(TForm* form, TWinControl* parent, const String& name, const String& caption,
                       int left, int width, int top = InGroupTop + 2) {
    auto* radio = NewControl<TRadioButton>(form, parent, name, left, top, width, 17);
    radio->SetCaption(caption);
    return radio;
}

// A number edit with its up-down; the up-down's tag is the value the reset gives it.
TEdit* AddNumber(TForm* form, TWinControl* parent, const String& editName, const String& upDownName,
                 TUpDown** upDown, int left, int min, int max, int start = 0, int resetValue = 1,
                 int top = InGroupTop) {
    // The edit is 45 wide, so the unit list that callers place at 72 clears it and its up-down;
    // the up-down's position is set to the start value so that the edit's text and the up-down
    // agree from the first click.
    TEdit* edit = AddEdit(form, parent, editName, left, 45, IntToStr(start), top);
    *upDown = AddUpDown(form, parent, upDownName, edit, min, max);
    (*upDown)->SetPosition(start);
    (*upDown)->SetTag(resetValue);
    return edit;
}

TColorComboBox* AddColourList(TForm* form, TWinControl* parent, const String& name, int left,
                              TColor colour) {
    // Every colour list has the same small fixed font and a width of 95, leaving room for the
    // colour edit at 108 and the More button at 176.
    auto* combo = NewControl<TColorComboBox>(form, parent, name, left, InGroupTop, 95, 21);
    combo->Font().SetName("MS Sans Serif");
    combo->Font().SetHeight(-11);
    combo->SetColorValue(colour);
    return combo;
}

} // namespace

// The help context is set before the form is built; the OnShow handler is hooked up inside the
// build, after every control exists.
TCSSMainForm::TCSSMainForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::CSSButtonClick));
    BuildForm([this] {
        SetName("CSSMainForm");
        SetCaption("Quiltmarker CSS Wizard");
        SetBorderStyle(bsSingle);
        SetBorderIcons({biSystemMenu, biMinimize});
        SetClientWidth(620);
        SetClientHeight(400);
        BuildControls();
        OnShow = Handler(this, &TCSSMainForm::FormShow);
    });
}

void TCSSMainForm::BuildControls() {
    // The page control takes the left 500 pixels (ending at 508); the right panel's controls start
    // at 518, beside it.
    PageControl = NewControl<TPageControl>(this, this, "PageControl", 8, 8, 500, 384);
    PageControl->OnChanging = Handler(this, &TCSSMainForm::PageControlChanging);
    // Each sheet must exist before its Build*Page call, since the groups on it take the sheet as
    // their parent; the tabs appear in the order the sheets are made here.
    auto page = [this](const String& name, const String& caption) {
        auto* sheet = NewComponent<TTabSheet>(this, name);
        sheet->SetPageControl(PageControl);
        sheet->SetCaption(caption);
        return sheet;
    };
    StyleSheet = page("StyleSheet", "Style Sheet");
    FontSheet = page("FontSheet", "Fonts");
    TextSheet = page("TextSheet", "Text Format");
    BlockSheet = page("BlockSheet", "Blocks");
    // The doubled ampersand shows as one "&" in the tab caption instead of marking an accelerator
    // key.
    BackgroundSheet = page("BackgroundSheet", "Backgrounds && Lists");
    BuildStylePage();
    BuildFontPage();
    BuildTextPage();
    BuildBlockPage();
    BuildBackgroundPage();
    BuildRightPanel();
    // The first page is shown when the form opens, whatever page the building ended on.
    PageControl->SetActivePage(StyleSheet);
    ColorDialog1 = NewComponent<TColorDialog>(this, "ColorDialog1");
    // Full-open with any colour lets the dialog return colours that are not in its basic set.
    ColorDialog1->SetOptions({cdFullOpen, cdAnyColor});
}

void TCSSMainForm::BuildStylePage() {
    // Selector and Class Name share row 0; the memo below starts at 62 (4 + CellHeight + 4) and
    // its width of 484 spans both cells and the gap between them (240 + 4 + 240).
    TGroupBox* selector = AddGroup(this, StyleSheet, "Selector", 0, 0);
    SelectorCombo = AddList(
        this, selector, "SelectorCombo", 8, 220,
        {"",           "A",    "A:active", "A:hover", "A:link", "A:visited", "ADDRESS", "B",
         "BLOCKQUOTE", "BODY", "BR",       "CITE",    "CODE",   "DD",        "DFN",     "DIV",
         "DL",         "DT",   "EM",       "H1",      "H2",     "H3",        "H4",      "H5",
         "H6",         "HR",   "I",        "IMG",     "KBD",    "LI",        "OL",      "P",
         "PRE",        "S",    "SAMP",     "SPAN",    "STRONG", "TABLE",     "TD",      "TH",
         "TR",         "TT",   "U",        "UL",      "VAR"});
    // Switched to a plain drop-down after the items are in, so the user can type a selector that
    // the list lacks while still choosing from it; the first item is empty.
    SelectorCombo->SetStyle(csDropDown);
    SelectorCombo->SetDropDownCount(16);
    TGroupBox* className = AddGroup(this, StyleSheet, "Class Name", 1, 0);
    ClassNameEdit = AddEdit(this, className, "ClassNameEdit", 8, 220);
    // Tabs typed in the memo go into the text instead of moving the focus, and with no word wrap
    // long rules scroll sideways.
    StyleMemo = NewControl<TRichEdit>(this, StyleSheet, "StyleMemo", 4, 62, 484, 288);
    StyleMemo->SetPlainText(true);
    StyleMemo->SetScrollBars(ssBoth);
    StyleMemo->SetWantTabs(true);
    StyleMemo->SetWordWrap(false);
}

void TCSSMainForm::BuildFontPage() {
    // font-family takes all four rows of column 0 (212 high) for its lists and buttons; style,
    // variant, weight and size stand beside it in column 1, rows 0 to 3.
    TGroupBox* family = AddGroup(this, FontSheet, "font-family", 0, 0, 4);
    // Made with no items.
    VisFontCombo = AddList(this, family, "VisFontCombo", 8, 220, {});
    VisFontCombo->SetDropDownCount(16);
    VisFontCombo->OnClick = Handler(this, &TCSSMainForm::VisFontComboClick);
    FontAddButton = AddButton(this, family, "FontAddButton", "<-- Add", 8, 48, 70, 23);
    FontAddButton->SetHint("Add font name");
    FontAddButton->SetShowHint(true);
    FontAddButton->OnClick = Handler(this, &TCSSMainForm::FontAddButtonClick);
    DeleteButton = AddButton(this, family, "DeleteButton", "Delete -->", 8, 76, 70, 23);
    DeleteButton->SetHint("Delete font name");
    DeleteButton->SetShowHint(true);
    DeleteButton->OnClick = Handler(this, &TCSSMainForm::DeleteButtonClick);
    // More than one font name can be selected in the list at once.
    FontList = NewControl<TListBox>(this, family, "FontList", 84, 48, 144, 110);
    FontList->SetMultiSelect(true);
    FontLabel = NewControl<TLabel>(this, family, "FontLabel", 8, 166, 220, 40);
    FontLabel->SetCaption("abcdefgABCDEFG1234567890");
    // Kept hidden from the start.
    FontCombo = NewControl<TQmFontComboBox>(this, family, "FontCombo", 8, 190, 220, 21);
    FontCombo->SetVisible(false);

    TGroupBox* style = AddGroup(this, FontSheet, "font-style", 1, 0);
    FontStyleCombo =
        AddList(this, style, "FontStyleCombo", 8, 120, {"normal", "italic", "oblique", ""});
    TGroupBox* variant = AddGroup(this, FontSheet, "font-variant", 1, 1);
    FontVariantCombo =
        AddList(this, variant, "FontVariantCombo", 8, 120, {"normal", "small-caps", ""});
    TGroupBox* weight = AddGroup(this, FontSheet, "font-weight", 1, 2);
    FontWeightCombo = AddList(this, weight, "FontWeightCombo", 8, 120,
                              {"normal", "bold", "100", "200", "300", "400", "500", "600", "700",
                               "800", "900", "bolder", "lighter", ""});
    TGroupBox* size = AddGroup(this, FontSheet, "font-size", 1, 3);
    // font-size alone runs 1 to 400 and starts and resets at 10; the other number edits start at 0
    // and reset to 1.
    FontSizeEdit =
        AddNumber(this, size, "FontSizeEdit", "SizeUpDown", &SizeUpDown, 8, 1, 400, 10, 10);
    // The size units answer both OnChange and OnClick through one handler.
    FontSizeCombo = AddList(this, size, "FontSizeCombo", 72, 60, Units);
    FontSizeCombo->OnChange = Handler(this, &TCSSMainForm::FontSizeComboChange);
    FontSizeCombo->OnClick = Handler(this, &TCSSMainForm::FontSizeComboChange);
    // The keyword sizes sit at 136, right of the unit list (72 + 60 = 132).
    FontSizeExtra = AddList(this, size, "FontSizeExtra", 136, 96,
                            {"larger", "smaller", "xx-small", "x-small", "small", "medium", "large",
                             "x-large", "xx-large", ""});
    FontSizeExtra->OnChange = Handler(this, &TCSSMainForm::FontSizeExtraChange);
}

void TCSSMainForm::BuildTextPage() {
    TGroupBox* colour = AddGroup(this, TextSheet, "color", 0, 0);
    // The colour lists start on black for text and border colours and on white for backgrounds.
    ColorCombo = AddColourList(this, colour, "ColorCombo", 8, clBlack);
    ColorCombo->OnClick = Handler(this, &TCSSMainForm::ColorComboClick);
    ColorEdit = AddEdit(this, colour, "ColorEdit", 108, 64);
    ColorMoreButton =
        AddButton(this, colour, "ColorMoreButton", "More...", 176, InGroupTop, 56, 23);
    ColorMoreButton->OnClick = Handler(this, &TCSSMainForm::ColorMoreButtonClick);

    // Two rows high, so that the "transparent" radio at InGroupTop + 30 (50) fits under the colour
    // row.
    TGroupBox* background = AddGroup(this, TextSheet, "background-color", 1, 0, 2);
    BackgroundColorCombo = AddColourList(this, background, "BackgroundColorCombo", 8, clWhite);
    // The background controls here share their handlers with the background page's copies
    // (BackgroundColorCombo2, BackgroundColorEdit2, Button2 and BGColorTransButton2), so both
    // pages are served by the same methods.
    BackgroundColorCombo->OnClick = Handler(this, &TCSSMainForm::BackgroundColorComboChange);
    BackgroundColorEdit = AddEdit(this, background, "BackgroundColorEdit", 108, 64);
    BackgroundColorEdit->OnChange = Handler(this, &TCSSMainForm::BackgroundColorEdit2Change);
    BKColorMoreButton =
        AddButton(this, background, "BKColorMoreButton", "More...", 176, InGroupTop, 56, 23);
    BKColorMoreButton->OnClick = Handler(this, &TCSSMainForm::BKColorMoreButtonClick);
    BGColorTransButton =
        AddRadio(this, background, "BGColorTransButton", "transparent", 8, 100, InGroupTop + 30);
    BGColorTransButton->OnClick = Handler(this, &TCSSMainForm::BGColorTransButton2Click);

    TGroupBox* words = AddGroup(this, TextSheet, "word-spacing", 0, 1);
    // Spacing values run from -1000 to 1000, starting at 0.
    WordSpacingEdit = AddNumber(this, words, "WordSpacingEdit", "WordSpacingUpDown",
                                &WordSpacingUpDown, 8, -1000, 1000);
    WordSpacingCombo = AddList(this, words, "WordSpacingCombo", 72, 60, Units);
    WordSpacingCombo->OnChange = Handler(this, &TCSSMainForm::WordSpacingComboChange);
    // The "Normal" radio stands at 140, right of the number edit and its unit list.
    WSButton = AddRadio(this, words, "WSButton", "Normal", 140, 90);
    WSButton->OnClick = Handler(this, &TCSSMainForm::WSButtonClick);

    TGroupBox* letters = AddGroup(this, TextSheet, "letter-spacing", 0, 2);
    LetterSpacingEdit = AddNumber(this, letters, "LetterSpacingEdit", "LetterSpacingUpDown",
                                  &LetterSpacingUpDown, 8, -1000, 1000);
    LetterSpacingCombo = AddList(this, letters, "LetterSpacingCombo", 72, 60, Units);
    LetterSpacingCombo->OnChange = Handler(this, &TCSSMainForm::LetterSpacingComboChange);
    LSButton = AddRadio(this, letters, "LSButton", "Normal", 140, 90);
    LSButton->OnClick = Handler(this, &TCSSMainForm::LSButtonClick);

    TGroupBox* decoration = AddGroup(this, TextSheet, "text-decoration", 1, 2);
    // The checks take their own tops, 15 and 32, instead of InGroupTop, to fit two rows into a
    // one-row group.
    TDULCheck = AddCheck(this, decoration, "TDULCheck", "underline", 8, 15, 90);
    TDOLCheck = AddCheck(this, decoration, "TDOLCheck", "overline", 100, 15, 90);
    TDLTCheck = AddCheck(this, decoration, "TDLTCheck", "line-through", 8, 32, 90);
    TDBlinkCheck = AddCheck(this, decoration, "TDBlinkCheck", "blink", 100, 32, 60);
    TDNoneCheck = AddCheck(this, decoration, "TDNoneCheck", "none", 164, 32, 60);
    // The four decoration checks share one click handler; "none" has its own.
    for (TCheckBox* check : {TDULCheck, TDOLCheck, TDLTCheck, TDBlinkCheck})
        check->OnClick = Handler(this, &TCSSMainForm::TDULCheckClick);
    TDNoneCheck->OnClick = Handler(this, &TCSSMainForm::TDNoneCheckClick);

    TGroupBox* transform = AddGroup(this, TextSheet, "text-transform", 0, 3);
    TextTransformCombo = AddList(this, transform, "TextTransformCombo", 8, 120,
                                 {"uppercase", "lowercase", "capitalize", ""});
    TGroupBox* vertical = AddGroup(this, TextSheet, "vertical-align", 1, 3);
    VertAlignEdit = AddList(
        this, vertical, "VertAlignEdit", 8, 120,
        {"baseline", "middle", "sub", "super", "text-top", "text-bottom", "top", "bottom", ""});
    TGroupBox* lineHeight = AddGroup(this, TextSheet, "line-height", 0, 4);
    LineHeightEdit = AddNumber(this, lineHeight, "LineHeightEdit", "LineHeightUpDown",
                               &LineHeightUpDown, 8, -1000, 1000);
    LineHeightCombo = AddList(this, lineHeight, "LineHeightCombo", 72, 60, Units);
    TGroupBox* indent = AddGroup(this, TextSheet, "text-indent", 1, 4);
    TextIndentEdit = AddNumber(this, indent, "TextIndentEdit", "UpDown3", &UpDown3, 8, -1000, 1000);
    TextIndentCombo = AddList(this, indent, "TextIndentCombo", 72, 60, Units);
    TGroupBox* align = AddGroup(this, TextSheet, "text-align", 0, 5);
    TextAlignEdit =
        AddList(this, align, "TextAlignEdit", 8, 120, {"left", "right", "center", "justify", ""});
    TGroupBox* whiteSpace = AddGroup(this, TextSheet, "white-space", 1, 5);
    WhiteSpaceEdit =
        AddList(this, whiteSpace, "WhiteSpaceEdit", 8, 120, {"normal", "pre", "nowrap", ""});
}

void TCSSMainForm::BuildBlockPage() {
    TGroupBox* display = AddGroup(this, BlockSheet, "display", 0, 0);
    DisplayCombo = AddList(this, display, "DisplayCombo", 8, 120,
                           {"block", "inline", "list-item", "none", ""});
    TGroupBox* padding = AddGroup(this, BlockSheet, "padding", 0, 1);
    // Padding and border width stop at 0, while margin, height, width and positions allow negative
    // values down to -1000.
    PadLeftEdit = AddNumber(this, padding, "PadLeftEdit", "UpDown1", &UpDown1, 8, 0, 1000);
    LPCombo = AddList(this, padding, "LPCombo", 72, 60, Units);
    PaddingCombo = AddList(this, padding, "PaddingCombo", 140, 90, Sides);
    PaddingCombo->SetItemIndex(0);
    TGroupBox* borderWidth = AddGroup(this, BlockSheet, "border-width", 0, 2);
    BWLeftEdit = AddNumber(this, borderWidth, "BWLeftEdit", "UpDown2", &UpDown2, 8, 0, 1000);
    LBWCombo = AddList(this, borderWidth, "LBWCombo", 72, 50, Units);
    // The border-width units answer both OnChange and OnClick through one handler.
    LBWCombo->OnChange = Handler(this, &TCSSMainForm::LBWComboClick);
    LBWCombo->OnClick = Handler(this, &TCSSMainForm::LBWComboClick);
    // The keyword list (56 wide at 124) and the sides list (54 wide at 182, ending at 236) are
    // narrower than elsewhere so that four controls fit into the 240-wide cell.
    LBWComboExtra = AddList(this, borderWidth, "LBWComboExtra", 124, 56,
                            {"thin", "medium", "thick", "none", ""});
    LBWComboExtra->OnClick = Handler(this, &TCSSMainForm::LBWComboExtraClick);
    BorderWidthCombo = AddList(this, borderWidth, "BorderWidthCombo", 182, 54, Sides);
    BorderWidthCombo->SetItemIndex(0);
    TGroupBox* margin = AddGroup(this, BlockSheet, "margin", 0, 3);
    MarginLeftEdit = AddNumber(this, margin, "MarginLeftEdit", "UpDown4", &UpDown4, 8, -1000, 1000);
    // The margin, height, width and vertical-position up-downs each have an OnChanging handler;
    // the others have none.
    UpDown4->OnChanging = Handler(this, &TCSSMainForm::UpDown4Changing);
    LMCombo = AddList(this, margin, "LMCombo", 72, 60, UnitsWithAuto);
    LMCombo->OnChange = Handler(this, &TCSSMainForm::LMComboChange);
    MarginCombo = AddList(this, margin, "MarginCombo", 140, 90, Sides);
    MarginCombo->SetItemIndex(0);
    TGroupBox* borderStyle = AddGroup(this, BlockSheet, " border-style ", 0, 4);
    LBStyleCombo = AddList(
        this, borderStyle, "LBStyleCombo", 8, 120,
        {"dashed", "dotted", "double", "groove", "ridge", "inset", "outset", "solid", "none", ""});
    BorderStyleCombo = AddList(this, borderStyle, "BorderStyleCombo", 140, 90, Sides);
    BorderStyleCombo->SetItemIndex(0);
    TGroupBox* borderColour = AddGroup(this, BlockSheet, "border-color", 0, 5);
    BorderColorCombo = AddColourList(this, borderColour, "BorderColorCombo", 8, clBlack);
    BorderColorCombo->OnClick = Handler(this, &TCSSMainForm::BorderColorComboClick);
    BorderColorEdit = AddEdit(this, borderColour, "BorderColorEdit", 108, 64);
    BCMoreButton =
        AddButton(this, borderColour, "BCMoreButton", "More...", 176, InGroupTop, 56, 23);
    BCMoreButton->OnClick = Handler(this, &TCSSMainForm::BCMoreButtonClick);
    // float, clear, height and width stand in column 1, rows 0 to 3, beside the first four groups
    // of column 0.
    TGroupBox* floating = AddGroup(this, BlockSheet, "float", 1, 0);
    FloatCombo = AddList(this, floating, "FloatCombo", 8, 120, {"left", "right", "none", ""});
    TGroupBox* clear = AddGroup(this, BlockSheet, "clear", 1, 1);
    ClearCombo = AddList(this, clear, "ClearCombo", 8, 120, {"left", "right", "both", "none", ""});
    TGroupBox* height = AddGroup(this, BlockSheet, "height", 1, 2);
    HeightEdit = AddNumber(this, height, "HeightEdit", "UpDown16", &UpDown16, 8, -1000, 1000);
    UpDown16->OnChanging = Handler(this, &TCSSMainForm::UpDown16Changing);
    HCombo = AddList(this, height, "HCombo", 72, 60, UnitsWithAuto);
    // The height units answer both OnChange and OnClick through one handler, as do the width units
    // below.
    HCombo->OnChange = Handler(this, &TCSSMainForm::HComboClick);
    HCombo->OnClick = Handler(this, &TCSSMainForm::HComboClick);
    TGroupBox* width = AddGroup(this, BlockSheet, "width", 1, 3);
    WidthEdit = AddNumber(this, width, "WidthEdit", "UpDown17", &UpDown17, 8, -1000, 1000);
    UpDown17->OnChanging = Handler(this, &TCSSMainForm::UpDown17Changing);
    WCombo = AddList(this, width, "WCombo", 72, 60, UnitsWithAuto);
    WCombo->OnChange = Handler(this, &TCSSMainForm::WComboClick);
    WCombo->OnClick = Handler(this, &TCSSMainForm::WComboClick);
}

void TCSSMainForm::BuildBackgroundPage() {
    // The same background-color group as on the Text Format page, in column 0 of this page, with
    // its controls named with a trailing 2.
    TGroupBox* background = AddGroup(this, BackgroundSheet, "background-color", 0, 0, 2);
    BackgroundColorCombo2 = AddColourList(this, background, "BackgroundColorCombo2", 8, clWhite);
    BackgroundColorCombo2->OnClick = Handler(this, &TCSSMainForm::BackgroundColorComboChange);
    BackgroundColorEdit2 = AddEdit(this, background, "BackgroundColorEdit2", 108, 64);
    BackgroundColorEdit2->OnChange = Handler(this, &TCSSMainForm::BackgroundColorEdit2Change);
    Button2 = AddButton(this, background, "Button2", "More...", 176, InGroupTop, 56, 23);
    Button2->OnClick = Handler(this, &TCSSMainForm::BKColorMoreButtonClick);
    BGColorTransButton2 =
        AddRadio(this, background, "BGColorTransButton2", "transparent", 8, 100, InGroupTop + 30);
    BGColorTransButton2->OnClick = Handler(this, &TCSSMainForm::BGColorTransButton2Click);

    TGroupBox* listType = AddGroup(this, BackgroundSheet, "list-style-type", 0, 2);
    ListStyleTypeCombo = AddList(this, listType, "ListStyleTypeCombo", 8, 120,
                                 {"disc", "circle", "square", "decimal", "lower-alpha",
                                  "upper-alpha", "lower-roman", "upper-roman", "none", ""});
    TGroupBox* listImage = AddGroup(this, BackgroundSheet, "list-style-image", 0, 3);
    // The URL labels and the position labels take fixed names, Label1 to Label6, instead of names
    // from the component count.
    auto* listUrl = NewControl<TLabel>(this, listImage, "Label1", 8, InGroupTop + 4, 28, 13);
    listUrl->SetCaption("URL");
    ListStyleImageEdit = AddEdit(this, listImage, "ListStyleImageEdit", 40, 190);
    TGroupBox* listPosition = AddGroup(this, BackgroundSheet, "list-style-position", 0, 4);
    ListStylePosCombo =
        AddList(this, listPosition, "ListStylePosCombo", 8, 120, {"inside", "outside", ""});
    TGroupBox* image = AddGroup(this, BackgroundSheet, "background-image", 1, 0);
    auto* imageUrl = NewControl<TLabel>(this, image, "Label2", 8, InGroupTop + 4, 28, 13);
    imageUrl->SetCaption("URL");
    BGImageEdit = AddEdit(this, image, "BGImageEdit", 40, 190);

    // Two rows high (104): the x label stands at 18 and its row of controls at InGroupTop + 14
    // (34), the y label at 60 and its row at InGroupTop + 56 (76).
    TGroupBox* position = AddGroup(this, BackgroundSheet, "background-position", 1, 1, 2);
    auto* xLabel = NewControl<TLabel>(this, position, "Label3", 8, InGroupTop - 2, 80, 13);
    xLabel->SetCaption("x (horiz.)");
    // Start 0 and reset 1 are passed again only to reach the top argument after them.
    BPXEdit = AddNumber(this, position, "BPXEdit", "UpDown14", &UpDown14, 8, -1000, 1000, 0, 1,
                        InGroupTop + 14);
    BGPosXCombo = AddList(this, position, "BGPosXCombo", 72, 60, Units, InGroupTop + 14);
    BGPosXCombo->OnChange = Handler(this, &TCSSMainForm::BGPosXComboChange);
    BGPosXComboExtra = AddList(this, position, "BGPosXComboExtra", 140, 90,
                               {"left", "center", "right", ""}, InGroupTop + 14);
    BGPosXComboExtra->OnChange = Handler(this, &TCSSMainForm::BGPosXComboExtraChange);
    auto* yLabel = NewControl<TLabel>(this, position, "Label4", 8, InGroupTop + 40, 80, 13);
    yLabel->SetCaption("y (vert.)");
    BPYEdit = AddNumber(this, position, "BPYEdit", "UpDown15", &UpDown15, 8, -1000, 1000, 0, 1,
                        InGroupTop + 56);
    UpDown15->OnChanging = Handler(this, &TCSSMainForm::UpDown15Changing);
    BGPosYCombo = AddList(this, position, "BGPosYCombo", 72, 60, Units, InGroupTop + 56);
    BGPosYCombo->OnChange = Handler(this, &TCSSMainForm::BGPosYComboChange);
    BGPosYComboExtra = AddList(this, position, "BGPosYComboExtra", 140, 90,
                               {"top", "center", "bottom", ""}, InGroupTop + 56);
    BGPosYComboExtra->OnChange = Handler(this, &TCSSMainForm::BGPosYComboExtraChange);

    TGroupBox* attachment = AddGroup(this, BackgroundSheet, "background-attachment", 1, 3);
    BGAttachmentCombo =
        AddList(this, attachment, "BGAttachmentCombo", 8, 120, {"scroll", "fixed", ""});
    TGroupBox* repeat = AddGroup(this, BackgroundSheet, "background-repeat", 1, 4);
    BGRepeatCombo = AddList(this, repeat, "BGRepeatCombo", 8, 120,
                            {"repeat", "no-repeat", "repeat-x", "repeat-y", ""});
}

void TCSSMainForm::BuildRightPanel() {
    // The right panel stands at 518 to 520 across, clear of the page control's right edge at 508.
    auto* heading = NewControl<TLabel>(this, this, "Label5", 520, 16, 72, 13);
    heading->SetCaption("Style Sheet");
    heading->Font().SetStyle(fsBold);
    StyleAddButton = AddButton(this, this, "StyleAddButton", "&Add", 518, 40, 75, 23);
    StyleAddButton->OnClick = Handler(this, &TCSSMainForm::StyleAddButtonClick);
    StyleClearButton = AddButton(this, this, "StyleClearButton", "&Clear", 518, 72, 75, 23);
    StyleClearButton->OnClick = Handler(this, &TCSSMainForm::StyleClearButtonClick);
    // OK at 280 and Cancel at 312 put the two buttons one above the other at the bottom of the
    // right panel.
    OKButton = AddModalButton(this, this, "OKButton", mrOk, 518, 280);
    // Enter in a box of the wizard is no word for closing it: OK takes what was typed since the
    // last Add as a rule, so an Enter after typing a selector would close the wizard with that
    // selector written as an empty rule. Only the OK button itself ends the wizard with OK.
    OKButton->SetDefault(false);
    // OK starts disabled.
    OKButton->SetEnabled(false);
    OKButton->OnClick = Handler(this, &TCSSMainForm::OKButtonClick);
    CancelButton = AddModalButton(this, this, "CancelButton", mrCancel, 518, 312);
    CancelButton->OnClick = Handler(this, &TCSSMainForm::CancelButtonClick);
    // The check has no caption and is only 17 wide; the word-wrapped label beside it, 30 high,
    // carries its text so that it can break over two lines in the narrow panel.
    AddStyleCheck = AddCheck(this, this, "AddStyleCheck", "", 518, 352, 17);
    auto* tagsLabel = NewControl<TLabel>(this, this, "Label6", 538, 352, 80, 30);
    tagsLabel->SetWordWrap(true);
    tagsLabel->SetCaption("Add <STYLE> tags");
}
