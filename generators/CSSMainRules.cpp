// The wizard's behaviour: showing it, composing property lines into the style text, the controls
// that keep each other consistent, and its closing.

#include "generators/CSSMain.h"

#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "tags/HTMLGlobal.h"
#include "widgets/QmCmboBx.h"
#include "widgets/QmCombos.h"

namespace {

// Builds CSS style text in a rich edit from the wizard's controls and hands it to GlobalForm when
// OK is pressed. FormShow orders the font list and sets the tab stops. Each Add press turns the
// controls into indented property lines through PropertyLines and AddPropertyLine, inserts them at
// the caret or inside a new selector block, then empties the controls with ResetControls. Paired
// handlers empty one control when its rival is set, so PropertyLines mostly sees one of each pair.
// OK adds any pending choices first, then wraps the text in a STYLE element when AddStyleCheck is
// ticked; Cancel empties the result.
const int StyleTabStops = 10;
const int StyleTabPoints = 16;
const char* const FontSeparatorMark = "---------";

// The names put at the top of the font list, each in turn, so the last ends up first.
const char* const LeadingFontNames[] = {
    "-----------------",
    "sans-serif",
    "serif",
    "cursive",
    "fantasy",
    "monospace",
    "----------------",
    "Georgia",
    "Verdana",
    "Impact",
    "Trebuchet MS",
    "Comic Sans MS",
    "Courier New",
    "Times",
    "Times Roman",
    "Times New Roman",
    "Arial Black",
    "Helvetica",
    "Arial",
    "Arial, Helvetica, sans-serif",
    "\"Times New Roman\", Times, serif",
};

// A name of several words goes in double quotes, unless it is a list of names already.
String FontFamilyName(const String& name) {
    // Example: Times New Roman becomes "Times New Roman" in quotes, while Arial, Helvetica,
    // sans-serif contains a comma and is left as it is, so a ready-made family list is not quoted
    // as one name.
    if (name.find(' ') != String::npos && name.find(',') == String::npos)
        return "\"" + name + "\"";
    return name;
}

// The side a property applies to: "" for all sides, else "-" and the side in lower case.
String SideSuffix(const TComboBox* sides) {
    String side = sides->Text();
    // Example: "Top" gives "-top", so a caller's "border" + suffix + "-width" reads
    // border-top-width; "All" or an empty side gives plain border-width.
    return side.empty() || side == "All" ? String() : "-" + LowerCase(side);
}

// The leading digits of a number edit, 0 when there are none.
String LeadingNumber(const String& text) {
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    // Example: "12px" keeps "12"; "px" has no leading digits, so substr is empty and StrToIntDef
    // falls back to 0, giving "0"; "007" comes back as "7".
    return IntToStr(StrToIntDef(text.substr(0, digits), 0));
}

// A position from its keyword, else from its number and unit; "" when neither is set.
String BackgroundPosition(const TComboBox* keyword, const TEdit* number, const TComboBox* unit) {
    // A keyword beats a number and unit; a number without a unit gives "", so no position is
    // written for that axis.
    if (!keyword->Text().empty())
        return keyword->Text();
    if (!unit->Text().empty())
        return number->Text() + unit->Text();
    return "";
}

} // namespace

void TCSSMainForm::SetStyleTabStops() {
    // Ten stops at 16, 32, … 160 points, so the "\t\t" indent of each property line lines up;
    // StyleClearButtonClick sets them again after emptying the memo.
    StyleMemo->Paragraph().SetTabCount(StyleTabStops);
    for (int i = 0; i < StyleTabStops; ++i)
        StyleMemo->Paragraph().SetTab(i, StyleTabPoints * (i + 1));
}

void TCSSMainForm::FormShow(TObject* /*Sender*/) {
    // A name that is not among the listed fonts is still inserted, so the generic families and the
    // ready-made lists always appear at the top.
    for (const char* name : LeadingFontNames)
        PutFontFirst(name);
    // The visible combo gets a copy of the reordered list, so the same index means the same font
    // in both combos, which VisFontComboClick depends on.
    VisFontCombo->Items().Assign(FontCombo->Items());
    // With nothing selected, both combos take index 0, which after the loop holds the last
    // LeadingFontNames entry.
    if (VisFontCombo->ItemIndex() < 0) {
        VisFontCombo->SetItemIndex(0);
        FontCombo->SetItemIndex(0);
    }
    PageControl->SetActivePage(StyleSheet);
    if (StyleMemo->CanFocus())
        StyleMemo->SetFocus();
    SetStyleTabStops();
}

void TCSSMainForm::PutFontFirst(const String& name) {
    String first = name;
    // A name already present is deleted before the insert, so it appears once, and the list's own
    // stored string is kept rather than the one passed in.
    int found = FontCombo->Items().IndexOf(name);
    if (found >= 0) {
        first = FontCombo->Items().Get(found);
        FontCombo->Items().Delete(found);
    }
    FontCombo->Items().Insert(0, first);
}

String TCSSMainForm::ColourToHex(TColor colour) const {
    return "#" + GlobalForm->ColourToHex(colour);
}

// ---- Composing

void TCSSMainForm::AddPropertyLine(TControl* control, TEdit* number, const String& property,
                                   std::vector<String>& lines) {
    // The class name picks the format: a TEdit's text goes in as typed, a TComboBox's text is
    // lower-cased and prefixed by the number edit's text when one is given, and any other class
    // adds nothing. Example: TextIndentEdit "2" and TextIndentCombo "EM" give "\t\ttext-indent:
    // 2em;". An empty control skips the property even when the number edit holds text.
    const String kind = control->ClassName();
    const String text = control->Text();
    if (text.empty())
        return;
    if (kind == "TEdit")
        lines.push_back("\t\t" + property + ": " + text + ";");
    else if (kind == "TComboBox")
        lines.push_back("\t\t" + property + ": " + (number ? number->Text() : String()) +
                        LowerCase(text) + ";");
}

std::vector<String> TCSSMainForm::PropertyLines() {
    std::vector<String> lines;
    // Example: Arial and Times New Roman in the list give font-family: Arial, "Times New Roman";
    // in list order.
    if (FontList->Items().Count() > 0) {
        String names;
        for (int i = 0; i < FontList->Items().Count(); ++i)
            names += (i > 0 ? ", " : "") + FontFamilyName(FontList->Items().Get(i));
        lines.push_back("\t\tfont-family: " + names + ";");
    }
    // These three go in exactly as chosen, without the lower-casing AddPropertyLine applies to
    // combos.
    for (auto [combo, property] :
         {std::pair{FontStyleCombo, "font-style"}, std::pair{FontVariantCombo, "font-variant"},
          std::pair{FontWeightCombo, "font-weight"}})
        if (!combo->Text().empty())
            lines.push_back("\t\t" + String(property) + ": " + combo->Text() + ";");
    // Both font-size lines appear only if both controls hold text; FontSizeExtraChange and
    // FontSizeComboChange empty one when the other is set.
    if (!FontSizeCombo->Text().empty())
        lines.push_back("\t\tfont-size: " + FontSizeEdit->Text() + FontSizeCombo->Text() + ";");
    if (!FontSizeExtra->Text().empty())
        lines.push_back("\t\tfont-size: " + FontSizeExtra->Text() + ";");
    AddPropertyLine(ColorEdit, nullptr, "color", lines);
    AddPropertyLine(BackgroundColorEdit, nullptr, "background-color", lines);
    AddPropertyLine(TextTransformCombo, nullptr, "text-transform", lines);
    AddPropertyLine(TextIndentCombo, TextIndentEdit, "text-indent", lines);
    AddPropertyLine(TextAlignEdit, nullptr, "text-align", lines);
    AddPropertyLine(VertAlignEdit, nullptr, "vertical-align", lines);
    AddPropertyLine(WhiteSpaceEdit, nullptr, "white-space", lines);
    AddPropertyLine(LineHeightCombo, LineHeightEdit, "line-height", lines);
    // While the normal button is ticked, the word-spacing combo and edit are ignored;
    // WSButtonClick and WordSpacingComboChange keep the two apart.
    if (WSButton->Checked())
        lines.push_back("word-spacing: normal;");
    else
        AddPropertyLine(WordSpacingCombo, WordSpacingEdit, "word-spacing", lines);
    if (LSButton->Checked())
        lines.push_back("letter-spacing: normal;");
    else
        AddPropertyLine(LetterSpacingCombo, LetterSpacingEdit, "letter-spacing", lines);
    String decoration;
    // Ticked words join with single spaces in this fixed order, e.g. underline and blink give
    // "text-decoration: underline blink;". TDNoneCheckClick and TDULCheckClick untick the other
    // words when none is ticked.
    for (auto [check, word] : {std::pair{TDULCheck, "underline"}, std::pair{TDOLCheck, "overline"},
                               std::pair{TDLTCheck, "line-through"},
                               std::pair{TDBlinkCheck, "blink"}, std::pair{TDNoneCheck, "none"}})
        if (check->Checked())
            decoration += (decoration.empty() ? "" : " ") + String(word);
    if (!decoration.empty())
        lines.push_back("\t\ttext-decoration: " + decoration + ";");
    AddPropertyLine(BorderColorEdit, nullptr, "border-color", lines);
    AddPropertyLine(DisplayCombo, nullptr, "display", lines);
    AddPropertyLine(FloatCombo, nullptr, "float", lines);
    AddPropertyLine(ClearCombo, nullptr, "clear", lines);
    // Example: side "Top", BWLeftEdit "3", LBWCombo "px" give border-top-width: 3px; a keyword in
    // LBWComboExtra is used instead whenever it holds text.
    const String borderWidth = "\t\tborder" + SideSuffix(BorderWidthCombo) + "-width: ";
    if (!LBWComboExtra->Text().empty())
        lines.push_back(borderWidth + LBWComboExtra->Text() + ";");
    else if (!LBWCombo->Text().empty())
        lines.push_back(borderWidth + LeadingNumber(BWLeftEdit->Text()) + LBWCombo->Text() + ";");
    if (!LBStyleCombo->Text().empty())
        lines.push_back((SideSuffix(BorderStyleCombo).empty()
                             ? String("border-style")
                             : "border" + SideSuffix(BorderStyleCombo)) +
                        ": " + LBStyleCombo->Text() + ";");
    // Padding and margin take their number from the left edit and their side from their own combo:
    // PaddingCombo "Right", PadLeftEdit "4", LPCombo "px" give padding-right: 4px.
    if (!LPCombo->Text().empty())
        lines.push_back("padding" + SideSuffix(PaddingCombo) + ": " + PadLeftEdit->Text() +
                        LPCombo->Text() + ";");
    if (!LMCombo->Text().empty())
        lines.push_back("margin" + SideSuffix(MarginCombo) + ": " + MarginLeftEdit->Text() +
                        LMCombo->Text() + ";");
    AddPropertyLine(HCombo, HeightEdit, "height", lines);
    AddPropertyLine(WCombo, WidthEdit, "width", lines);
    // The path goes inside url() exactly as typed, without quotes.
    if (!BGImageEdit->Text().empty())
        lines.push_back("\t\tbackground-image: url(" + BGImageEdit->Text() + ");");
    // Without a horizontal position no background-position line is written, even if a vertical one
    // is set. Example: x keyword "center", y number "10" with unit "%" give background-position:
    // center 10%.
    const String x = BackgroundPosition(BGPosXComboExtra, BPXEdit, BGPosXCombo);
    if (!x.empty()) {
        const String y = BackgroundPosition(BGPosYComboExtra, BPYEdit, BGPosYCombo);
        lines.push_back("\t\tbackground-position: " + x + (y.empty() ? "" : " " + y) + ";");
    }
    AddPropertyLine(BGAttachmentCombo, nullptr, "background-attachment", lines);
    AddPropertyLine(BGRepeatCombo, nullptr, "background-repeat", lines);
    AddPropertyLine(ListStyleTypeCombo, nullptr, "list-style-type", lines);
    AddPropertyLine(ListStylePosCombo, nullptr, "list-style-position", lines);
    if (!ListStyleImageEdit->Text().empty())
        lines.push_back("\t\tlist-style-image: url(" + ListStyleImageEdit->Text() + ");");
    return lines;
}

void TCSSMainForm::StyleAddButtonClick(TObject* /*Sender*/) {
    String text = StyleMemo->Text();
    // SelStart is clamped to the text length so the later insert stays in range.
    size_t caret = std::min<size_t>(StyleMemo->SelStart(), text.size());
    const String selector = SelectorCombo->Text();
    if (!selector.empty()) {
        const String className = ClassNameEdit->Text();
        // Example: selector "P" and class "intro" append "P.intro\t{\r\n\t\t}\r\n".
        text += selector + (className.empty() ? "" : "." + className) + "\t{\r\n\t\t}\r\n";
        // The last five characters are the closing line "\t\t}\r\n", so the caret sits just after
        // "{\r\n" and the property lines land inside the braces.
        caret = text.size() - 5;
    }
    String inserted;
    for (const String& line : PropertyLines())
        inserted += line + "\r\n";
    text.insert(caret, inserted);
    StyleMemo->SetText(text);
    // The caret ends after the inserted lines, so a later Add without a selector continues below
    // them.
    StyleMemo->SetSelStart(static_cast<int>(caret + inserted.size()));
    PageControl->SetActivePage(StyleSheet);
    if (StyleMemo->CanFocus())
        StyleMemo->SetFocus();
    // Every value control is emptied after composing, so the next Add starts from nothing; OK is
    // enabled once text has been added.
    ResetControls();
    OKButton->SetEnabled(true);
}

// Every value control of the form, in the order the form made them; the colour lists, the font
// lists and the style text keep what they hold.
void TCSSMainForm::ResetControls() {
    // Saved because the loop unticks every TCheckBox, this one included; it is put back
    // afterwards.
    const bool addStyle = AddStyleCheck->Checked();
    try {
        for (int i = 0; i < ComponentCount(); ++i) {
            TComponent* component = Components(i);
            // The class name is compared exactly, so a control of a derived class matches no
            // branch and keeps its value.
            const String kind = component->ClassName();
            if (kind == "TComboBox") {
                auto* combo = static_cast<TComboBox*>(component);
                combo->SetItemIndex(-1);
                combo->SetText("");
            } else if (kind == "TEdit") {
                static_cast<TEdit*>(component)->SetText("");
            } else if (kind == "TUpDown") {
                auto* upDown = static_cast<TUpDown*>(component);
                // SizeUpDown goes back to 10; each other up-down goes back to its Tag, which
                // serves as its default.
                upDown->SetPosition(upDown == SizeUpDown ? 10 : upDown->Tag());
            } else if (kind == "TRadioButton") {
                static_cast<TRadioButton*>(component)->SetChecked(false);
            } else if (kind == "TCheckBox") {
                static_cast<TCheckBox*>(component)->SetChecked(false);
            } else if (kind == "TListBox") {
                static_cast<TListBox*>(component)->Clear();
            }
        }
    } catch (const Exception& error) {
        // An exception stops the loop, so later controls keep their values, but AddStyleCheck is
        // still restored below.
        Application->ShowException(error);
    }
    AddStyleCheck->SetChecked(addStyle);
}

// ---- Closing

String TCSSMainForm::StyleResult() const {
    const String text = StyleMemo->Text();
    if (!AddStyleCheck->Checked())
        return text;
    // Each line from Add ends in "\r\n", so "-->" starts its own line after the last rule.
    return "<STYLE TYPE=\"text/css\">\r\n<!--\r\n" + text + "-->\r\n</STYLE>";
}

void TCSSMainForm::StyleClearButtonClick(TObject* /*Sender*/) {
    StyleMemo->Clear();
    SetStyleTabStops();
}

void TCSSMainForm::PageControlChanging(TObject* /*Sender*/, bool& AllowChange) {
    // Switching pages is refused while the style text is empty, including after the Clear button.
    if (!StyleMemo->Text().empty())
        return;
    ShowMessage("Please add a selector before selecting properties.");
    AllowChange = false;
}

// What the user chose since the last "&Add" goes in as that press would put it, so OK drops no
// typed selector and no chosen property.
void TCSSMainForm::OKButtonClick(TObject* /*Sender*/) {
    // PropertyLines runs here only as a test and again inside StyleAddButtonClick; with no
    // selector and no property nothing is added and the controls keep their values.
    if (!SelectorCombo->Text().empty() || !PropertyLines().empty())
        StyleAddButtonClick(StyleAddButton);
    GlobalForm->ResultText = StyleResult();
    SetModalResult(mrOk);
}

void TCSSMainForm::CancelButtonClick(TObject* /*Sender*/) {
    // Cancel leaves an empty result text.
    GlobalForm->ResultText.clear();
    SetModalResult(mrCancel);
}

// ---- Controls that keep each other consistent

void TCSSMainForm::FontSizeExtraChange(TObject* /*Sender*/) {
    if (!FontSizeExtra->Text().empty())
        FontSizeCombo->SetText("");
}

void TCSSMainForm::FontSizeComboChange(TObject* /*Sender*/) {
    if (!FontSizeCombo->Text().empty())
        FontSizeExtra->SetText("");
}

void TCSSMainForm::VisFontComboClick(TObject* /*Sender*/) {
    // Relies on both combos holding the same items in the same order, as FormShow sets them; the
    // label shows the chosen font at size 12.
    FontCombo->SetItemIndex(VisFontCombo->ItemIndex());
    if (TFont* font = FontCombo->SelectedFont()) {
        FontLabel->Font().Assign(*font);
        FontLabel->Font().SetSize(12);
    }
}

void TCSSMainForm::FontAddButtonClick(TObject* /*Sender*/) {
    if (FontCombo->ItemIndex() < 0)
        return;
    const String name = FontCombo->Items().Get(FontCombo->ItemIndex());
    // Separator entries (any name containing the dash run) and names already in the list are
    // skipped.
    if (name.find(FontSeparatorMark) == String::npos && FontList->Items().IndexOf(name) < 0)
        FontList->Items().Add(name);
}

void TCSSMainForm::DeleteButtonClick(TObject* /*Sender*/) {
    // Deleting from the end keeps the indexes of rows still to be checked unchanged.
    for (int i = FontList->Items().Count() - 1; i >= 0; --i)
        if (FontList->Selected(i))
            FontList->Items().Delete(i);
}

bool TCSSMainForm::ChooseColour(TColor& colour) {
    // A cancelled dialog returns false and leaves the colour untouched.
    if (!ColorDialog1->Execute())
        return false;
    colour = ColorDialog1->Color();
    return true;
}

void TCSSMainForm::ColorComboClick(TObject* /*Sender*/) {
    ColorEdit->SetText(LowerCase(ColorCombo->Text()));
}

void TCSSMainForm::ColorMoreButtonClick(TObject* /*Sender*/) {
    // clBlack only starts the variable; it is used just when the dialog succeeds.
    TColor colour = clBlack;
    if (!ChooseColour(colour))
        return;
    ColorEdit->SetText(ColourToHex(colour));
    ColorCombo->SetColorValue(colour);
}

// Keeps both background edits and both background combos showing the same colour.
void TCSSMainForm::ShowColourInBackgrounds(TColor colour, const String& text) {
    BackgroundColorEdit->SetText(text);
    BackgroundColorEdit2->SetText(text);
    BackgroundColorCombo->SetColorValue(colour);
    BackgroundColorCombo2->SetColorValue(colour);
}

void TCSSMainForm::SetTransparentButtons(bool ticked) {
    BGColorTransButton->SetChecked(ticked);
    BGColorTransButton2->SetChecked(ticked);
}

void TCSSMainForm::BackgroundColorComboChange(TObject* Sender) {
    // Shared by both background combos, so Sender must be a TColorComboBox.
    auto* clicked = static_cast<TColorComboBox*>(Sender);
    ShowColourInBackgrounds(clicked->ColorValue(), LowerCase(clicked->Text()));
}

void TCSSMainForm::BKColorMoreButtonClick(TObject* /*Sender*/) {
    TColor colour = clBlack;
    if (ChooseColour(colour))
        ShowColourInBackgrounds(colour, ColourToHex(colour));
    // The transparent buttons are unticked even when the dialog is cancelled.
    SetTransparentButtons(false);
}

void TCSSMainForm::BGColorTransButton2Click(TObject* /*Sender*/) {
    BackgroundColorEdit->SetText("");
    BackgroundColorEdit2->SetText("");
    SetTransparentButtons(true);
}

void TCSSMainForm::BackgroundColorEdit2Change(TObject* Sender) {
    // Sender must be a TEdit; an empty text returns early, so if the empties set by
    // BGColorTransButton2Click fire this handler, the transparent buttons stay ticked.
    const String text = static_cast<TEdit*>(Sender)->Text();
    if (text.empty())
        return;
    SetTransparentButtons(false);
    BackgroundColorEdit->SetText(text);
    BackgroundColorEdit2->SetText(text);
}

void TCSSMainForm::BorderColorComboClick(TObject* /*Sender*/) {
    BorderColorEdit->SetText(LowerCase(BorderColorCombo->Text()));
}

void TCSSMainForm::BCMoreButtonClick(TObject* /*Sender*/) {
    TColor colour = clBlack;
    if (!ChooseColour(colour))
        return;
    BorderColorEdit->SetText(ColourToHex(colour));
    BorderColorCombo->SetColorValue(colour);
}

void TCSSMainForm::WordSpacingComboChange(TObject* /*Sender*/) {
    if (!WordSpacingCombo->Text().empty())
        WSButton->SetChecked(false);
}

void TCSSMainForm::WSButtonClick(TObject* /*Sender*/) {
    if (WSButton->Checked())
        WordSpacingCombo->SetText("");
}

void TCSSMainForm::LetterSpacingComboChange(TObject* /*Sender*/) {
    if (!LetterSpacingCombo->Text().empty())
        LSButton->SetChecked(false);
}

void TCSSMainForm::LSButtonClick(TObject* /*Sender*/) {
    if (LSButton->Checked())
        LetterSpacingCombo->SetText("");
}

void TCSSMainForm::TDNoneCheckClick(TObject* /*Sender*/) {
    if (!TDNoneCheck->Checked())
        return;
    for (TCheckBox* check : {TDULCheck, TDOLCheck, TDLTCheck, TDBlinkCheck})
        check->SetChecked(false);
}

void TCSSMainForm::TDULCheckClick(TObject* Sender) {
    // Shared by the decoration checks other than none; ticking any of them unticks none.
    if (static_cast<TCheckBox*>(Sender)->Checked())
        TDNoneCheck->SetChecked(false);
}

void TCSSMainForm::LBWComboExtraClick(TObject* /*Sender*/) {
    if (!LBWComboExtra->Text().empty())
        LBWCombo->SetText("");
}

void TCSSMainForm::LBWComboClick(TObject* /*Sender*/) {
    if (!LBWCombo->Text().empty())
        LBWComboExtra->SetText("");
}

void TCSSMainForm::LMComboChange(TObject* /*Sender*/) {
    // An "auto" margin takes no number, so the edit is emptied; UpDown4Changing also blocks the
    // spinner while auto is chosen.
    if (LMCombo->Text() == "auto")
        MarginLeftEdit->SetText("");
}

void TCSSMainForm::HComboClick(TObject* /*Sender*/) {
    // Same rule for height, with UpDown16Changing blocking its spinner.
    if (HCombo->Text() == "auto")
        HeightEdit->SetText("");
}

void TCSSMainForm::WComboClick(TObject* /*Sender*/) {
    if (WCombo->Text() == "auto")
        WidthEdit->SetText("");
}

void TCSSMainForm::UpDown4Changing(TObject* /*Sender*/, bool& AllowChange) {
    AllowChange = LMCombo->Text() != "auto";
}

void TCSSMainForm::UpDown16Changing(TObject* /*Sender*/, bool& AllowChange) {
    AllowChange = HCombo->Text() != "auto";
}

void TCSSMainForm::UpDown17Changing(TObject* /*Sender*/, bool& AllowChange) {
    AllowChange = WCombo->Text() != "auto";
}

void TCSSMainForm::BGPosXComboExtraChange(TObject* /*Sender*/) {
    if (!BGPosXComboExtra->Text().empty())
        BGPosXCombo->SetText("");
}

void TCSSMainForm::BGPosXComboChange(TObject* /*Sender*/) {
    if (!BGPosXCombo->Text().empty())
        BGPosXComboExtra->SetText("");
}

// A vertical position means something only after a horizontal one.
void TCSSMainForm::BGPosYComboExtraChange(TObject* /*Sender*/) {
    // A vertical position chosen before any horizontal one is emptied at once; a set keyword then
    // empties the number combo.
    if (BGPosXComboExtra->Text().empty() && BGPosXCombo->Text().empty())
        BGPosYComboExtra->SetText("");
    if (!BGPosYComboExtra->Text().empty())
        BGPosYCombo->SetText("");
}

void TCSSMainForm::BGPosYComboChange(TObject* /*Sender*/) {
    if (BGPosXComboExtra->Text().empty() && BGPosXCombo->Text().empty())
        BGPosYCombo->SetText("");
    if (!BGPosYCombo->Text().empty())
        BGPosYComboExtra->SetText("");
}

void TCSSMainForm::UpDown15Changing(TObject* /*Sender*/, bool& AllowChange) {
    // The vertical spinner only moves once a horizontal position exists.
    AllowChange = !(BGPosXComboExtra->Text().empty() && BGPosXCombo->Text().empty());
}
