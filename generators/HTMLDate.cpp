/*
 * The Insert Date/Time dialog: three pages of piece buttons and ready-made lists, with a
 * published-code edit and an actual-text edit below that move in step. Piece buttons append a
 * format piece to the code and its current sample to the actual text, through the DateCodes
 * helpers. The lists pair each code with its text now, index for index. On the User Definitions
 * page they add the replace codes kept under the settings key FCodes, which Save, Delete and Print
 * work on. OK checks the choice, may offer to save a new definition, trims the last piece's blank
 * and leaves the result in the two edits for the caller.
 */
#include "generators/HTMLDate.h"

#include "editor/DialogGuard.h"
#include "editor/HelpPointer.h"
#include "generators/DateCodes.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/DateTime.h"
#include "platform/Events.h"
#include "platform/FileUtils.h"
#include "platform/Graphics.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "publish/CodeExpansion.h"
#include "widgets/DialogLayout.h"

TDateForm* DateForm = nullptr;

namespace {

// The pieces whose sample is fixed: a separator or a word.
const std::map<String, String> FixedSamples = {
    {"\"-\"", "-"}, {"\"/\"", "/"}, {"\" Hrs\"", "Hrs"}, {"\"at\"", "at"}};

// The pieces whose samples the ready-made lists show.
const char* const ListPieces[] = {"ddddd", "dddddd", "t", "tt"};

// The text kept under a code's name; "" when there is none.
String StoredCodeText(const TSettingsKey& registry, const String& name) {
    if (!registry.ValueExists(name) || registry.GetDataType(name) != rdString)
        return "";
    return registry.ReadString(name);
}

// What the publisher writes for a stored code, as the list shows it: its text, or for a date that
// an older dialog froze under its format's name, the date written in that format now.
String PublishedCodeText(const String& name, const String& text) {
    return IsFrozenDateCode(name, text) ? FormatDateTime(name, Now()) : text;
}

} // namespace

// FCodes is the settings key under ReplaceCodesKey; each replace code is a string value named by
// the code.
TDateForm::TDateForm(TComponent* AOwner, const TSettingsKey& settings)
    : TForm(AOwner), FCodes(settings.Key(ReplaceCodesKey())) {
    SetHelpContext(static_cast<int>(HelpContexts::DateButtonClick));
    BuildForm([this] {
        SetName("DateForm");
        SetCaption("Insert Date/Time");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(524);
        // NormalHeight and ExpandedHeight are the two heights ExpandButtonClick switches between
        // as the memo is hidden or shown.
        SetHeight(NormalHeight);
        PageControl1 = NewControl<TPageControl>(this, this, "PageControl1", 4, 4, 424, 118);
        // Wide enough for "User Definitions" in the desktop's font, wider than the
        // system font needed.
        PageControl1->SetTabWidth(112);
        DateSheet = NewComponent<TTabSheet>(this, "DateSheet");
        DateSheet->SetPageControl(PageControl1);
        DateSheet->SetCaption("Date");
        TimeSheet = NewComponent<TTabSheet>(this, "TimeSheet");
        TimeSheet->SetPageControl(PageControl1);
        TimeSheet->SetCaption("Time");
        MiscSheet = NewComponent<TTabSheet>(this, "MiscSheet");
        MiscSheet->SetPageControl(PageControl1);
        MiscSheet->SetCaption("User Definitions");
        PageControl1->OnChange = Handler(this, &TDateForm::PageControl1Change);
        BuildDatePage();
        BuildTimePage();
        BuildMiscPage();

        PubDateButton = NewControl<TRadioButton>(this, this, "PubDateButton", 8, 134, 141, 17);
        PubDateButton->SetCaption("Publication Date/Time");
        PubDateButton->SetChecked(true);
        // Both radios share one handler, which reads only ActualDateButton to colour the edits.
        PubDateButton->OnClick = Handler(this, &TDateForm::ActualDateButtonClick);
        PubEdit = NewControl<TComboBox>(this, this, "PubEdit", 150, 132, 272, 21);
        PubEdit->SetDropDownCount(16);
        PubEdit->OnChange = Handler(this, &TDateForm::PubEditChange);
        PubEdit->OnKeyPress = Handler(this, &TDateForm::PubEditKeyPress);
        ActualDateButton =
            NewControl<TRadioButton>(this, this, "ActualDateButton", 8, 162, 140, 17);
        ActualDateButton->SetCaption("Actual Date/Time");
        ActualDateButton->OnClick = Handler(this, &TDateForm::ActualDateButtonClick);
        ActualEdit = NewControl<TComboBox>(this, this, "ActualEdit", 150, 160, 272, 21);
        // Starts in the button face colour because the published side is checked first.
        ActualEdit->SetColor(clBtnFace);
        ActualEdit->OnChange = Handler(this, &TDateForm::ActualEditChange);
        ActualEdit->OnKeyPress = Handler(this, &TDateForm::ActualEditKeyPress);
        // Lies over ActualEdit at the same place but taller, hidden until ExpandButton shows it
        // for a replace code's text over several lines.
        ActualMemo = NewControl<TMemo>(this, this, "ActualMemo", 150, 160, 272, 170);
        ActualMemo->SetScrollBars(ssVertical);
        ActualMemo->SetColor(clBtnFace);
        ActualMemo->SetVisible(false);
        ActualMemo->OnKeyPress = Handler(this, &TDateForm::ActualMemoKeyPress);
        ExpandButton = AddButton(this, this, "ExpandButton", "...", 426, 158, 24);
        ExpandButton->SetHint("Expand/Reduce edit box");
        ExpandButton->SetShowHint(true);
        ExpandButton->OnClick = Handler(this, &TDateForm::ExpandButtonClick);
        // Hidden and sorted: FillMiscLists passes the replace code names through it to list them
        // in order.
        NameList = NewControl<TListBox>(this, this, "NameList", 0, 0, 10, 10);
        NameList->SetSorted(true);
        NameList->SetVisible(false);
        RichEdit = NewControl<TRichEdit>(this, this, "RichEdit", 0, 0, 10, 10);
        RichEdit->SetVisible(false);
        PrintDialog = new TPrintDialog(this);

        OKButton = AddButton(this, this, "OKButton", "OK", 440, 26);
        OKButton->SetDefault(true);
        OKButton->OnClick = Handler(this, &TDateForm::OKButtonClick);
        CancelButton = AddButton(this, this, "CancelButton", "Cancel", 440, 58);
        CancelButton->SetCancel(true);
        CancelButton->OnClick = Handler(this, &TDateForm::CancelButtonClick);

        OnShow = Handler(this, &TDateForm::FormShow);
        OnActivate = Handler(this, &TDateForm::FormActivate);
    });
}

TSpeedButton* TDateForm::AddPieceButton(TTabSheet* page, const String& name, const String& hint,
                                        const String& piece, int left, int top) {
    auto* button = NewControl<TSpeedButton>(this, page, name, left, top, 34, 22);
    // Until MakeSamples runs, a button shows its fixed text or the format piece itself.
    const auto fixed = FixedSamples.find(piece);
    button->SetCaption(fixed != FixedSamples.end() ? fixed->second : piece);
    button->SetHint(hint);
    button->SetShowHint(true);
    button->OnClick = Handler(this, &TDateForm::PieceButtonClick);
    // PieceButtonClick and MakeSamples find a button's piece through this map, so every piece
    // button must be made here.
    PieceOfButton[button] = piece;
    return button;
}

void TDateForm::BuildDatePage() {
    TTabSheet* page = DateSheet;
    AddLabel(this, page, "", "Day", 8, 4, 60);
    Day1Button = AddPieceButton(page, "Day1Button", "3-letter Day", "ddd", 8, 20);
    SpeedButton2 = AddPieceButton(page, "SpeedButton2", "Full Day", "dddd", 44, 20);
    SpeedButton2->SetWidth(70);
    AddLabel(this, page, "", "Date", 122, 4, 60);
    SpeedButton3 = AddPieceButton(page, "SpeedButton3", "Leading Zero", "dd", 122, 20);
    SpeedButton4 = AddPieceButton(page, "SpeedButton4", "No Leading Zero", "d", 158, 20);
    AddLabel(this, page, "", "Month", 200, 4, 60);
    SpeedButton5 = AddPieceButton(page, "SpeedButton5", "Leading Zero", "mm", 200, 20);
    SpeedButton7 = AddPieceButton(page, "SpeedButton7", "No Leading Zero", "m", 236, 20);
    SpeedButton8 = AddPieceButton(page, "SpeedButton8", "3 Letters", "mmm", 272, 20);
    SpeedButton6 = AddPieceButton(page, "SpeedButton6", "Full Month", "mmmm", 308, 20);
    SpeedButton6->SetWidth(80);
    AddLabel(this, page, "", "Year", 8, 46, 60);
    SpeedButton9 = AddPieceButton(page, "SpeedButton9", "Two Figures", "yy", 8, 62);
    SpeedButton10 = AddPieceButton(page, "SpeedButton10", "Four Figures", "yyyy", 44, 62);
    SpeedButton10->SetWidth(44);
    AddLabel(this, page, "", "Separators", 122, 46, 60);
    DashButton = AddPieceButton(page, "DashButton", "Dash", "\"-\"", 122, 62);
    StrokeButton = AddPieceButton(page, "StrokeButton", "Stroke", "\"/\"", 158, 62);
    DeleteButton = AddButton(this, page, "DeleteButton", "Delete last", 308, 60, 80);
    DeleteButton->OnClick = Handler(this, &TDateForm::Delete2ButtonClick);
}

void TDateForm::BuildTimePage() {
    TTabSheet* page = TimeSheet;
    AddLabel(this, page, "", "Hour", 8, 4, 60);
    Hour0Button = AddPieceButton(page, "Hour0Button", "Leading Zero", "hh", 8, 20);
    HourNo0Button = AddPieceButton(page, "HourNo0Button", "No Leading Zero", "h", 44, 20);
    AddLabel(this, page, "", "Minute", 88, 4, 60);
    Min0Button = AddPieceButton(page, "Min0Button", "Leading Zero", "nn", 88, 20);
    MinNo0Button = AddPieceButton(page, "MinNo0Button", "No Leading Zero", "n", 124, 20);
    AddLabel(this, page, "", "Second", 168, 4, 60);
    Sec0Button = AddPieceButton(page, "Sec0Button", "Leading Zero", "ss", 168, 20);
    SecNo0Button = AddPieceButton(page, "SecNo0Button", "No Leading Zero", "s", 204, 20);
    AMPMButton = AddPieceButton(page, "AMPMButton", "AM/PM", "am/pm", 248, 20);
    AMPMButton->SetWidth(44);
    // The leading blank sits inside the quotes, so it is part of the literal; WithoutLastCodePiece
    // takes the quoted text off as one piece.
    HrsButton = AddPieceButton(page, "HrsButton", "Hrs", "\" Hrs\"", 294, 20);
    AtButton = AddPieceButton(page, "AtButton", "At", "\"at\"", 330, 20);
    GMTButton = AddButton(this, page, "GMTButton", "GMT/BST", 8, 58, 64);
    GMTButton->OnClick = Handler(this, &TDateForm::GMTButtonClick);
    TrueGMTButton =
        AddButton(this, page, "TrueGMTButton", "Convert local times to GMT", 76, 58, 170);
    TrueGMTButton->OnClick = Handler(this, &TDateForm::TrueGMTButtonClick);
    // Its caption and hint, the local zone's capitals and name, are set in FillTimeLists.
    LocalTimeButton = NewControl<TSpeedButton>(this, page, "LocalTimeButton", 250, 59, 50, 22);
    LocalTimeButton->SetShowHint(true);
    LocalTimeButton->OnClick = Handler(this, &TDateForm::LocalTimeButtonClick);
    Delete2Button = AddButton(this, page, "Delete2Button", "Delete last", 308, 58, 80);
    Delete2Button->OnClick = Handler(this, &TDateForm::Delete2ButtonClick);
}

void TDateForm::BuildMiscPage() {
    TTabSheet* page = MiscSheet;
    NewButton = AddButton(this, page, "NewButton", "&New", 8, 24);
    NewButton->SetHint("Add new entry");
    NewButton->SetShowHint(true);
    NewButton->OnClick = Handler(this, &TDateForm::NewButtonClick);
    SaveButton = AddButton(this, page, "SaveButton", "&Save", 88, 24);
    SaveButton->SetHint("Save new entry");
    SaveButton->SetShowHint(true);
    // Save starts disabled; New, or a key pressed in the actual edit or memo, enables it.
    SaveButton->SetEnabled(false);
    SaveButton->OnClick = Handler(this, &TDateForm::SaveButtonClick);
    DelButton = AddButton(this, page, "DelButton", "&Delete", 168, 24);
    DelButton->SetHint("Delete current entry");
    DelButton->SetShowHint(true);
    DelButton->OnClick = Handler(this, &TDateForm::DelButtonClick);
    PrintButton = AddButton(this, page, "PrintButton", "&Print", 248, 24);
    PrintButton->SetHint("Print codes");
    PrintButton->SetShowHint(true);
    PrintButton->OnClick = Handler(this, &TDateForm::PrintButtonClick);
}

void TDateForm::FormShow(TObject* /*Sender*/) {
    KeepFormOnScreen(this);
    if (PageControl1->ActivePage() != MiscSheet)
        MakeSamples();
    PubDateButton->SetChecked(true);
    // Refills the lists for the page now active and chooses the first entry of each.
    FillDateFormatLists(0, 0);
}

void TDateForm::FormActivate(TObject* /*Sender*/) {
    ActualEdit->SetText("");
    PubEdit->SetText("");
    // The expand button serves only the User Definitions page, where a replace code's text can run
    // over several lines.
    ExpandButton->SetVisible(PageControl1->ActivePage() == MiscSheet);
}

// The samples are made on turning to the Date or Time page as well, so that a dialog opened on
// the User Definitions page still shows them there.
void TDateForm::PageControl1Change(TObject* /*Sender*/) {
    if (PageControl1->ActivePage() != MiscSheet)
        MakeSamples();
    FillDateFormatLists(0, 0);
}

void TDateForm::MakeSamples() {
    // One moment for all pieces, so the samples agree with each other.
    const TDateTime now = Now();
    for (const auto& [button, piece] : PieceOfButton) {
        const auto fixed = FixedSamples.find(piece);
        Samples[piece] = fixed != FixedSamples.end() ? fixed->second : FormatDateTime(piece, now);
        button->SetCaption(Samples[piece]);
    }
    // The list pieces have no button. "ddddd", "dddddd", "t" and "tt" are the short and long date
    // and time formats, whose samples FillDateLists and FillTimeLists show.
    for (const char* piece : ListPieces)
        Samples[piece] = FormatDateTime(piece, now);
}

String TDateForm::Sample(const String& piece) const {
    const auto found = Samples.find(piece);
    return found == Samples.end() ? String() : found->second;
}

void TDateForm::ActualDateButtonClick(TObject* /*Sender*/) {
    const bool actual = ActualDateButton->Checked();
    // The side that will be used shows in the window colour, the other in the button face colour.
    ActualEdit->SetColor(actual ? clWindow : clBtnFace);
    ActualMemo->SetColor(actual ? clWindow : clBtnFace);
    PubEdit->SetColor(actual ? clBtnFace : clWindow);
}

void TDateForm::PieceButtonClick(TObject* Sender) {
    // at throws if the sender is not a mapped piece button.
    const String& piece = PieceOfButton.at(dynamic_cast<TSpeedButton*>(Sender));
    AddDateFormatPiece(Sample(piece), piece);
}

void TDateForm::AddDateFormatPiece(String sample, String piece) {
    String actual = ActualEdit->Text();
    String published = PubEdit->Text();
    // Separators are told apart by their sample, so they are recognised only once MakeSamples has
    // filled Samples.
    const bool separator = sample == "-" || sample == "/";
    // A separator takes the blank the previous piece left: actual "Mon " and code "{{ddd }}" with
    // Dash become "Mon-" and {{ddd"-"}}.
    if (separator && !actual.empty() && actual.back() == ' ') {
        actual.pop_back();
        published = WithoutCharBeforeClose(published);
    }
    // Hour and minute pieces are followed by a colon for the next part, and every other piece that
    // is not a separator by a blank. So "hh" gives the code "{{hh:}}" and its sample followed by
    // ":".
    const bool timePiece = !piece.empty() && (piece[0] == 'h' || piece[0] == 'n');
    if (!separator && !timePiece) {
        sample += ' ';
        piece += ' ';
    }
    if (timePiece) {
        sample += ':';
        piece += ':';
    }
    ActualEdit->SetText(actual + sample);
    PubEdit->SetText(AppendToCode(published, piece));
    ActualEdit->SetSelStart(static_cast<int>(ActualEdit->Text().size()));
}

void TDateForm::Delete2ButtonClick(TObject* /*Sender*/) {
    // Each edit loses its last piece by its own rule: the actual text back to its last separator,
    // the code back to its last separator or quoted text.
    ActualEdit->SetText(WithoutLastActualPiece(ActualEdit->Text()));
    PubEdit->SetText(WithoutLastCodePiece(PubEdit->Text()));
}

void TDateForm::GMTButtonClick(TObject* /*Sender*/) {
    // The code gets {{GMT}} as a code of its own after its braces; the zone word goes straight
    // after the actual text, which usually ends with the last piece's blank or colon.
    PubEdit->SetText(WithZoneCode(PubEdit->Text()));
    ActualEdit->SetText(ActualEdit->Text() + ZoneWord());
}

void TDateForm::TrueGMTButtonClick(TObject* /*Sender*/) {
    if (Pos("{{convgmt}}", PubEdit->Text()) == 0)
        PubEdit->SetText("{{convgmt}} " + PubEdit->Text());
}

void TDateForm::LocalTimeButtonClick(TObject* /*Sender*/) {
    const String quoted = " \"" + LocalTimeButton->Caption() + "\" ";
    // The abbreviation goes in quoted as a literal, the same text serving as sample and piece.
    AddDateFormatPiece(quoted, quoted);
}

// While a new definition is typed the lists are left apart.
void TDateForm::ActualEditChange(TObject* /*Sender*/) {
    // Choosing an entry in either list chooses the same index in the other, which AddEntry keeps
    // paired.
    if (!SaveButton->Enabled() && ActualEdit->ItemIndex() >= 0)
        PubEdit->SetItemIndex(ActualEdit->ItemIndex());
}

void TDateForm::PubEditChange(TObject* /*Sender*/) {
    if (!SaveButton->Enabled() && PubEdit->ItemIndex() >= 0)
        ActualEdit->SetItemIndex(PubEdit->ItemIndex());
}

void TDateForm::ActualEditKeyPress(TObject* /*Sender*/, char& /*Key*/) {
    // Any key typed in the actual text marks a new definition and enables Save; keys in the code
    // edit do not.
    SaveButton->SetEnabled(true);
}

void TDateForm::ActualMemoKeyPress(TObject* /*Sender*/, char& /*Key*/) {
    SaveButton->SetEnabled(true);
}

void TDateForm::PubEditKeyPress(TObject* /*Sender*/, char& Key) {
    // Only with the list dropped down: the key is swallowed and chooses the next entry whose name
    // begins with it, going round from the current one.
    if (!PubEdit->DroppedDown())
        return;
    const char typed = Key;
    const int current = PubEdit->ItemIndex();
    Key = 0;
    PubEdit->SetText("");
    const int found = NextCodeStartingWith(PubEdit->Items(), current, typed);
    if (found < 0)
        return;
    PubEdit->SetItemIndex(found);
    // Called directly so that the actual list follows the new choice.
    PubEditChange(PubEdit);
}

void TDateForm::OKButtonClick(TObject* /*Sender*/) {
    // The memo is folded back first, so that ActualEdit holds its text, with line breaks encoded,
    // before anything is checked.
    if (ActualMemo->Visible())
        ExpandButtonClick(ExpandButton);
    if (!DateCodeMayGoIn())
        return;
    // The offer to save comes only for a definition in progress whose text differs from what is
    // stored under its name.
    if (SaveButton->Enabled() && !TypedCodeIsStored() &&
        Application->MessageBox("Save new definition?", "Quiltmarker",
                                MB_YESNO | MB_ICONQUESTION) == IDYES)
        SaveButtonClick(SaveButton);
    String actual = ActualEdit->Text();
    // Only one trailing blank, the one the last piece added, comes off each edit: "{{dd mmm }}"
    // becomes "{{dd mmm}}".
    if (!actual.empty() && actual.back() == ' ')
        actual.pop_back();
    ActualEdit->SetText(actual);
    PubEdit->SetText(WithoutBlankBeforeClose(PubEdit->Text()));
    SetModalResult(mrOk);
}

bool TDateForm::DateCodeMayGoIn() const {
    // Only a published code from the Date or Time page is checked; the User Definitions page and
    // the actual text go in without asking.
    if (PageControl1->ActivePage() == MiscSheet || !PubDateButton->Checked())
        return true;
    const String name = CodeGoingIn();
    const String text = StoredCodeText(FCodes, name);
    // No warning when the name is not a date/time format, nothing is stored under it, or what is
    // stored is a date frozen under the format's name.
    if (!IsDateTimeFormatName(name) || text.empty() || IsFrozenDateCode(name, text))
        return true;
    // No is the default button, so Enter leaves the code out and the dialog stays open.
    return Application->MessageBox("A replace code is stored under the name \"" + name +
                                       "\".\r\nThe published page will show its text, \"" + text +
                                       "\", not the date.\r\n\r\nPut the code in all the same?",
                                   "Quiltmarker",
                                   MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void TDateForm::CancelButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
}

// ---- The ready-made lists ----

void TDateForm::FillDateFormatLists(int actualIndex, int pubIndex) {
    // Everything is reset before refilling, memo and form height included, so each page change
    // starts with the short actual edit.
    ActualEdit->SetItemIndex(-1);
    PubEdit->SetItemIndex(-1);
    ActualEdit->SetText("");
    PubEdit->SetText("");
    ActualMemo->SetVisible(false);
    SetHeight(NormalHeight);
    ExpandButton->SetVisible(PageControl1->ActivePage() == MiscSheet);
    ActualEdit->Items().Clear();
    PubEdit->Items().Clear();
    if (PageControl1->ActivePage() == DateSheet)
        FillDateLists();
    else if (PageControl1->ActivePage() == TimeSheet)
        FillTimeLists();
    else
        FillMiscLists();
    // An index past the end is skipped; -1 from SaveButtonClick leaves nothing chosen.
    if (actualIndex < ActualEdit->Items().Count())
        ActualEdit->SetItemIndex(actualIndex);
    if (pubIndex < PubEdit->Items().Count())
        PubEdit->SetItemIndex(pubIndex);
}

// Adds to both lists together, so index i in ActualEdit holds the text of code i in PubEdit; the
// change handlers, RemoveEntry and printing rely on this.
void TDateForm::AddEntry(const String& actual, const String& published) {
    ActualEdit->Items().Add(actual);
    PubEdit->Items().Add(published);
}

void TDateForm::FillDateLists() {
    ActualDateButton->SetCaption("Actual Date");
    PubDateButton->SetCaption("Published Date");
    const TDateTime now = Now();
    // Each code is its format in braces, with separators quoted as literals; the actual text is
    // that format applied to now.
    for (const char* format : {"ddd d mmmm yyyy", "dddd d mmm yyyy", "ddd d mmm yyyy",
                               "dddd d mmmm yyyy", "dd\"/\"mm\"/\"yy", "dd\"-\"mm\"-\"yy"})
        AddEntry(FormatDateTime(format, now), String("{{") + format + "}}");
    // The system's short and long date formats go in as codes of their own, shown with the samples
    // MakeSamples made.
    AddEntry(Sample("ddddd"), "{{" + FormatSettings.ShortDateFormat + "}}");
    AddEntry(Sample("dddddd"), "{{" + FormatSettings.LongDateFormat + "}}");
}

void TDateForm::FillTimeLists() {
    ActualDateButton->SetCaption("Actual Time");
    PubDateButton->SetCaption("Published Time");
    const String zone = ZoneWord();
    const String abbreviation = ZoneAbbreviation();
    LocalTimeButton->SetCaption(abbreviation);
    LocalTimeButton->SetHint("Insert \"" + abbreviation + "\" (" + ZoneName() + ")");
    const TDateTime now = Now();
    AddEntry(FormatDateTime("hh:nn:ss", now), "{{hh:nn:ss}}");
    AddEntry(FormatDateTime("hh:nn", now), "{{hh:nn}}");
    AddEntry(FormatDateTime("h:nn am/pm", now), "{{h:nn ampm}}");
    // The zone entries pair the word for the moment, BST or GMT, with a separate {{GMT}} code.
    AddEntry(FormatDateTime("hh:nn:ss", now) + " " + zone, "{{hh:nn:ss}} {{GMT}}");
    AddEntry(FormatDateTime("h:nn am/pm", now) + " " + zone, "{{h:nn ampm}} {{GMT}}");
    AddEntry(FormatDateTime("hh:nn", now) + " " + zone, "{{hh:nn}} {{GMT}}");
    AddEntry(Sample("t"), "{{" + FormatSettings.ShortTimeFormat + "}}");
    AddEntry(Sample("tt"), "{{" + FormatSettings.LongTimeFormat + "}}");
}

void TDateForm::FillMiscLists() {
    ActualDateButton->SetCaption("Actual Insert");
    PubDateButton->SetCaption("Published Insert");
    // The file entries come from PageFileName, which the caller sets; the two revision entries
    // have no actual text.
    AddEntry(ExtractFileName(PageFileName), "{{filename}}");
    AddEntry(PageFileName, "{{fullpath}}");
    AddEntry("", "{{Last Major Revision}}");
    AddEntry("", "{{Last Minor Revision}}");
    const TReplaceCodes codes = ReadReplaceCodes(FCodes);
    NameList->Clear();
    // Names go through the sorted NameList, so the replace codes follow the four fixed entries in
    // alphabetical order.
    for (const String& name : codes.Names)
        NameList->Items().Add(name);
    for (int i = 0; i < NameList->Items().Count(); ++i) {
        const String name = NameList->Items()[i];
        const int code = codes.IndexOf(name);
        // Entries with no name, no stored value or an empty text are left out of the lists.
        if (!name.empty() && code >= 0 && !codes.Texts[code].empty())
            AddEntry(PublishedCodeText(name, codes.Texts[code]), "{{" + name + "}}");
    }
}

// ---- Replace codes ----

String TDateForm::CodeName() const {
    return CodeNameOf(PubEdit->Text());
}

// The code goes in without the blank that the last piece left before its braces.
String TDateForm::CodeGoingIn() const {
    return CodeNameOf(WithoutBlankBeforeClose(PubEdit->Text()));
}

void TDateForm::NewButtonClick(TObject* /*Sender*/) {
    // Clears both choices and texts, memo included, and enables Save for a new definition.
    ActualEdit->SetItemIndex(-1);
    PubEdit->SetItemIndex(-1);
    ActualEdit->SetText("");
    PubEdit->SetText("");
    ActualMemo->SetText("");
    SaveButton->SetEnabled(true);
}

void TDateForm::RemoveEntry(int index) {
    // -1, as IndexOf gives for a missing code, removes nothing; each list loses the entry only
    // where the index is in range.
    if (index < 0)
        return;
    if (index < PubEdit->Items().Count())
        PubEdit->Items().Delete(index);
    if (index < ActualEdit->Items().Count())
        ActualEdit->Items().Delete(index);
}

void TDateForm::SaveButtonClick(TObject* /*Sender*/) {
    // The chosen indexes are read before anything changes, so the refilled lists can choose the
    // same places again.
    const int actualIndex = ActualEdit->ItemIndex();
    const int pubIndex = PubEdit->ItemIndex();
    // Folding the memo back puts its text, with line breaks encoded, into ActualEdit before it is
    // read.
    if (PageControl1->ActivePage() == MiscSheet && ActualMemo->Visible())
        ExpandButtonClick(ExpandButton);
    const String name = CodeName();
    const String actual = ActualEdit->Text();
    const String published = PubEdit->Text();
    if (!CodeCanBeSaved(name, actual))
        return;
    FCodes.Create();
    if (!StoredCodeText(FCodes, name).empty()) {
        // Enter keeps the stored code.
        if (Application->MessageBox("An entry already exists for \"" + name + "\".\r\nReplace it?",
                                    "Quiltmarker",
                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
            // Declining leaves the stored text as it was and ends the definition in progress.
            SaveButton->SetEnabled(false);
            return;
        }
        // The list holds the code only on its own page, and perhaps under another case.
        RemoveEntry(PubEdit->Items().IndexOf("{{" + name + "}}"));
        // The edits are set back to the texts read before the old entry was removed.
        ActualEdit->SetText(actual);
        PubEdit->SetText(published);
    }
    // Written as the actual edit holds it, with line breaks in backslash-n form.
    FCodes.WriteString(name, actual);
    // The refill puts the saved code in its sorted place among the User Definitions entries.
    FillDateFormatLists(actualIndex, pubIndex);
    ShowSavedCode(name, actual);
    SaveButton->SetEnabled(false);
}

// The code just saved stays in both edits, chosen in the lists where they hold it, so that the
// user sees what was saved and OK puts in the code itself.
void TDateForm::ShowSavedCode(const String& name, const String& text) {
    const String code = "{{" + name + "}}";
    const int index = PubEdit->Items().IndexOf(code);
    // When the lists do not hold the code, as with an empty text that FillMiscLists leaves out,
    // the edits are set directly.
    if (index < 0) {
        ActualEdit->SetText(text);
        PubEdit->SetText(code);
        return;
    }
    ActualEdit->SetItemIndex(index);
    PubEdit->SetItemIndex(index);
}

bool TDateForm::TypedCodeIsStored() const {
    const String stored = StoredCodeText(FCodes, CodeName());
    // An empty stored text counts as not stored, and the comparison is exact, case included.
    return !stored.empty() && stored == ActualEdit->Text();
}

bool TDateForm::CodeCanBeSaved(const String& name, const String& text) const {
    // The checks run in order, each stopping with its own message: a name must be given, it must
    // not be a code the publisher writes itself or a date or time format on the stamp pages, and
    // the text must expand to an end.
    if (name.empty()) {
        Application->MessageBox("A replace code needs a name.", "Quiltmarker",
                                MB_OK | MB_ICONWARNING);
        return false;
    }
    // On the Date and Time pages the name is the format the user built, and the code goes in as
    // it stands in the page.
    const bool stampPage = PageControl1->ActivePage() != MiscSheet;
    const String code = stampPage ? CodeGoingIn() : name;
    if (IsPublisherCode(code, text)) {
        Application->MessageBox("The publisher writes \"{{" + code +
                                    "}}\" itself, so no replace code can have that name.",
                                "Quiltmarker", MB_OK | MB_ICONWARNING);
        return false;
    }
    // The publisher would write any other text saved under the format's name in place of the
    // moment of publishing, wherever the code stands: the date chosen here would be lost.
    if (stampPage && IsDateTimeFormatName(code)) {
        const String moment = PageControl1->ActivePage() == TimeSheet ? "time" : "date";
        Application->MessageBox(
            "On this page \"{{" + code + "}}\" is the " + moment +
                " of publishing, so its text is not saved as a replace code: a code of that name "
                "would publish \"" +
                text + "\" in place of the " + moment +
                ".\r\nA replace code of that name is made on the User Definitions page.",
            "Quiltmarker", MB_OK | MB_ICONWARNING);
        return false;
    }
    // The trial runs with this text in place of any stored text of that name; the expansion
    // reports the reason when it fails.
    return ExpandsToAnEnd(FCodes, name, text);
}

void TDateForm::DelButtonClick(TObject* /*Sender*/) {
    if (PubEdit->Text().empty())
        return;
    const String name = CodeName();
    if (name.empty())
        return;
    FCodes.Create();
    if (FCodes.ValueExists(name))
        FCodes.DeleteValue(name);
    // Removes the chosen entry by PubEdit's index; a typed code not chosen from the list gives -1,
    // and the lists stay as they are.
    RemoveEntry(PubEdit->ItemIndex());
    ActualEdit->SetText("");
    PubEdit->SetText("");
}

void TDateForm::ExpandButtonClick(TObject* /*Sender*/) {
    if (ActualMemo->Visible()) {
        // Folding back turns the memo's line breaks into backslash-n, the form in which ActualEdit
        // and the settings hold them.
        ActualEdit->SetText(EncodeLineBreaks(ActualMemo->Text()));
        ActualMemo->SetVisible(false);
        ActualEdit->SetFocus();
        SetHeight(NormalHeight);
        return;
    }
    ActualMemo->SetText(DecodeLineBreaks(ActualEdit->Text()));
    ActualMemo->SetVisible(true);
    ActualMemo->SetFocus();
    SetHeight(ExpandedHeight);
}

void TDateForm::PrintButtonClick(TObject* /*Sender*/) {
    if (!PrintDialog->Execute())
        return;
    RichEdit->Clear();
    RichEdit->Paragraph().SetFirstIndent(12);
    RichEdit->Paragraph().SetLeftIndent(24);
    RichEdit->Paragraph().SetRightIndent(10);
    // Ten blanks start each printed line of a text, including the lines after a stored
    // backslash-n.
    const String indent(10, ' ');
    for (int i = 0; i < PubEdit->Items().Count(); ++i) {
        const String code = PubEdit->Items()[i];
        // The actual entry at the same index gives the text. The file entries get a description
        // instead, since their text depends on the page open.
        String text = i < ActualEdit->Items().Count() ? ActualEdit->Items()[i] : String();
        if (code == "{{filename}}")
            text = "(Name of current file inserted by computer)";
        else if (code == "{{fullpath}}")
            text = "(Path and name of current file inserted by computer)";
        AppendPrintedText(code + "\r\n", {fsBold});
        AppendPrintedText(
            indent + StringReplace(text, "\\n", "\r\n" + indent, rfReplaceAll) + "\r\n\r\n", {});
    }
    RichEdit->Print("Publishing Codes");
}

// The caret goes to the end and the style is set on the empty selection there, so the inserted
// text takes that style.
void TDateForm::AppendPrintedText(const String& text, TFontStyles style) {
    RichEdit->SetSelStart(static_cast<int>(RichEdit->Text().size()));
    RichEdit->SelAttributes().SetStyle(style);
    RichEdit->SetSelText(text);
}
