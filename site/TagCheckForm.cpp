/*
 * Builds the tag checker's window in code, shows the page's text in an editor, and fills the
 * report list from either the tag check or the tag map. FormCreate restores the stored placement
 * and printer font, loads the text and runs a first check. The report list is virtual:
 * CheckButtonClick and MapButtonClick only replace FReport or FMapLines and set the count, and
 * ListReportData builds each line as it is shown. FMapShown decides which of the two
 * ListReportData reads and how a double click finds its place in the text, and FPositionList is
 * kept in step with the map lines. FReady holds back every placement write until the stored
 * placement has been applied.
 */
#include "site/TagCheckForm.h"

#include "editor/HelpPointer.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "services/ProgramSettings.h"
#include "services/WriteQuestions.h"
#include "site/TagCheckTables.h"
#include "tags/HTMLGlobal.h"
#include "widgets/Splitters.h"

#include <algorithm>

TTagCheckForm* TagCheckForm = nullptr;

namespace {

// The printer font's defaults, kept where no setting overrides them.
struct TPrinterFont {
    String Name = "MS Sans Serif";
    int Size = 10;
    TFontStyles Style;
    TColor Colour = 0;
};

// Each style is added only when its setting exists and reads true, so a missing or false flag
// leaves that style off. The colour is read as an int and converted, and stays 0 when absent.
TPrinterFont ReadPrinterFont(const TSettingsKey& reg) {
    TPrinterFont font;
    ReadSetting(reg, "FontName", font.Name);
    ReadSetting(reg, "FontSize", font.Size);
    const std::pair<const char*, TFontStyle> styles[] = {{"FontStyleBold", fsBold},
                                                         {"FontStyleItalic", fsItalic},
                                                         {"FontStyleUnderline", fsUnderline}};
    for (const auto& [name, style] : styles) {
        bool on = false;
        if (ReadSetting(reg, name, on) && on)
            font.Style << style;
    }
    int colour = 0;
    if (ReadSetting(reg, "FontColour", colour))
        font.Colour = static_cast<TColor>(colour);
    return font;
}

// Panels are later addressed by position (0 the modified mark, 1 the line, 2 the character, 3 the
// file name), so the order of the AddPanel calls fixes what each index means.
void AddPanel(TStatusBar* bar, int width, TAlignment alignment = taLeftJustify) {
    TStatusPanel* panel = bar->Panels().Add();
    panel->SetWidth(width);
    panel->SetAlignment(alignment);
}

} // namespace

// Both settings keys are subkeys of the given settings. FFile starts as the page's read record and
// is replaced in LoadFile only when the text is read from disk. Controls are built before they are
// bound, because BindControls assigns handlers through the members that BuildControls sets.
TTagCheckForm::TTagCheckForm(TComponent* AOwner, const TSettingsKey& settings,
                             const TRichEdit* page, const TFileRead& pageFile)
    : TForm(AOwner), FPage(page), FPlacement(settings.Key(TagCheckKey)),
      FPrinterFont(settings.Key(PrinterFontKey)), FFile(pageFile) {
    SetHelpContext(static_cast<int>(HelpContexts::Validate1Click));
    BuildForm([this] {
        BuildControls();
        BindControls();
    });
}

void TTagCheckForm::BuildControls() {
    SetName("TagCheckForm");
    SetCaption("Quiltmarker - Tag Check");
    SetBounds(81, 2, 683, 567);

    // The bottom panel is created and aligned before the client panel, so the client panel takes
    // the space that is left above the buttons.
    Panel2 = NewControl<TPanel>(this, this, "Panel2");
    Panel2->SetAlign(alBottom);
    Panel2->SetHeight(39);
    Panel2->SetCaption("");
    SaveButton = NewControl<TButton>(this, Panel2, "SaveButton", 8, 8, 75, 25);
    SaveButton->SetCaption("&Save");
    SaveButton->SetEnabled(false);
    Button1 = NewControl<TButton>(this, Panel2, "Button1", 88, 8, 75, 25);
    Button1->SetCaption("Save &As");
    CheckButton = NewControl<TButton>(this, Panel2, "CheckButton", 184, 8, 81, 25);
    CheckButton->SetCaption("&Check Tags");
    MapButton = NewControl<TButton>(this, Panel2, "MapButton", 272, 8, 81, 25);
    MapButton->SetCaption("&Map Tags");
    Label1 = NewControl<TLabel>(this, Panel2, "Label1", 364, 13, 26, 13);
    Label1->SetCaption("Level");
    LevelEdit = NewControl<TEdit>(this, Panel2, "LevelEdit", 394, 9, 33, 21);
    LevelEdit->SetText("0");
    LevelUpDown = NewControl<TUpDown>(this, Panel2, "LevelUpDown", 427, 9, 15, 21);
    LevelUpDown->SetMin(0);
    LevelUpDown->SetWrap(false);
    // With LevelEdit associated, the up-down's Position is the level that MapButtonClick passes to
    // MapTags. Min 0 with no wrap keeps it from going below 0.
    LevelUpDown->SetAssociate(LevelEdit);
    LevelUpDown->SetPosition(0);
    ExitButton = NewControl<TButton>(this, Panel2, "ExitButton", 596, 8, 75, 25);
    ExitButton->SetCaption("E&xit");

    Panel1 = NewControl<TPanel>(this, this, "Panel1");
    Panel1->SetAlign(alClient);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetCaption("");
    SplitterWnd1 = NewControl<TSplitterWnd>(this, Panel1, "SplitterWnd1");
    SplitterWnd1->SetOrientation(swHorizontal);
    SplitterWnd1->SetThickness(2);
    SplitterWnd1->SetBarStyle(sbCheckered);
    SplitterWnd1->SetCursorHorz(crVSplit);
    SplitterWnd1->SetCursorVert(crHSplit);
    SplitterWnd1->SetAlign(alClient);
    // These pane sizes are only starting values; ReadPlacement replaces them with the stored ones
    // when there are any.
    Pane1 = NewComponent<TPane>(this, "Pane1");
    Pane1->SetSplitterWnd(SplitterWnd1);
    Pane1->SetPaneSize(306);
    Pane2 = NewComponent<TPane>(this, "Pane2");
    Pane2->SetSplitterWnd(SplitterWnd1);
    Pane2->SetPaneSize(195);

    PopupMenu1 = NewComponent<TPopupMenu>(this, "PopupMenu1");
    Copy1 = AddItem(this, PopupMenu1->Items(), "Copy1", "&Copy");
    Print1 = AddItem(this, PopupMenu1->Items(), "Print1", "&Print");
    PopupMenu2 = NewComponent<TPopupMenu>(this, "PopupMenu2");
    Copy2 = AddItem(this, PopupMenu2->Items(), "Copy2", "&Copy");
    Print2 = AddItem(this, PopupMenu2->Items(), "Print2", "&Print");

    FileStatusBar = NewControl<TStatusBar>(this, Pane1, "FileStatusBar");
    FileStatusBar->SetAlign(alBottom);
    AddPanel(FileStatusBar, 10, taCenter);
    AddPanel(FileStatusBar, 75);
    // The Line and Char panels get their labels here, and UpdateLinePosition later replaces them
    // with labels that carry numbers.
    FileStatusBar->Panels().Items(1)->SetText("Line:");
    AddPanel(FileStatusBar, 75);
    FileStatusBar->Panels().Items(2)->SetText("Char:");
    AddPanel(FileStatusBar, 50);
    REFile = NewControl<TRichEdit>(this, Pane1, "REFile");
    REFile->SetAlign(alClient);
    REFile->SetPlainText(true);
    REFile->SetScrollBars(ssBoth);
    REFile->SetWordWrap(false);
    REFile->SetPopupMenu(PopupMenu1);

    ListReport = NewControl<TListBox>(this, Pane2, "ListReport");
    ListReport->SetAlign(alClient);
    ListReport->SetPopupMenu(PopupMenu2);
    // As a virtual list, it holds no strings and asks ListReportData for each line by index, so
    // SetCount alone is enough to refresh it.
    ListReport->SetStyle(lbVirtual);
    // A hidden editor whose only use is to copy and print the report in the printer font.
    InvisMemo = NewControl<TRichEdit>(this, Pane2, "InvisMemo");
    InvisMemo->SetVisible(false);

    // It asks before a file is replaced, as the main window's Save As does: the one question
    // before what stands at the chosen name is written over.
    SaveDialog1 = NewComponent<TSaveDialog>(this, "SaveDialog1");
    SaveDialog1->SetOptions({ofOverwritePrompt, ofHideReadOnly, ofEnableSizing});
    SaveDialog1->SetDefaultExt("html");
    SaveDialog1->SetFilter("HTML Documents|*.*htm*|All files|*.*");
}

void TTagCheckForm::BindControls() {
    OnCreate = Handler(this, &TTagCheckForm::FormCreate);
    OnResize = Handler(this, &TTagCheckForm::FormResize);
    OnClose = Handler(this, &TTagCheckForm::FormClose);
    Pane1->OnResize = Handler(this, &TTagCheckForm::Pane1Resize);
    REFile->OnChange = Handler(this, &TTagCheckForm::REFileChange);
    REFile->OnKeyDown = Handler(this, &TTagCheckForm::REFileKeyDown);
    // Key up goes to the same handler as key down, so the status bar also shows where the caret
    // stands after the key has moved it.
    REFile->OnKeyUp = Handler(this, &TTagCheckForm::REFileKeyDown);
    REFile->OnKeyPress = Handler(this, &TTagCheckForm::REFileKeyPress);
    REFile->OnMouseDown = Handler(this, &TTagCheckForm::REFileMouseDown);
    ListReport->OnDblClick = Handler(this, &TTagCheckForm::ListReportDblClick);
    ListReport->OnData = Handler(this, &TTagCheckForm::ListReportData);
    SaveButton->OnClick = Handler(this, &TTagCheckForm::SaveButtonClick);
    Button1->OnClick = Handler(this, &TTagCheckForm::Button1Click);
    CheckButton->OnClick = Handler(this, &TTagCheckForm::CheckButtonClick);
    MapButton->OnClick = Handler(this, &TTagCheckForm::MapButtonClick);
    ExitButton->OnClick = Handler(this, &TTagCheckForm::ExitButtonClick);
    Copy1->OnClick = Handler(this, &TTagCheckForm::Copy1Click);
    Print1->OnClick = Handler(this, &TTagCheckForm::Print1Click);
    Copy2->OnClick = Handler(this, &TTagCheckForm::Copy2Click);
    Print2->OnClick = Handler(this, &TTagCheckForm::Print2Click);
}

// ---- Creation and placement

void TTagCheckForm::FormCreate(TObject* /*Sender*/) {
    // FReady stays false while the placement is read and applied, so any FormResize or Pane1Resize
    // raised by SetHeight, SetWidth or SetPaneSize writes nothing back.
    FReady = false;
    FFileSaved = false;
    ReadPlacement();
    ApplyPrinterFont();
    FReady = true;
    // The container tag names are loaded before LoadFile, because the first check needs them.
    FContainerTags = TTagNames(LoadResourceText(ContainerTagsResource));
    LoadFile();
    // A text that failed to load is not checked, and FileLoaded tells the command not to show the
    // window.
    if (FFileLoaded)
        CheckButtonClick(this);
}

// Each value is applied only when it is stored; otherwise the built-in bounds stay. Size and
// position are set before the window state, so a normal window returns to its stored bounds.
void TTagCheckForm::ReadPlacement() {
    const TSettingsKey& reg = FPlacement;
    reg.Create();
    int value = 0;
    if (ReadSetting(reg, "Height", value))
        SetHeight(value);
    if (ReadSetting(reg, "Width", value))
        SetWidth(value);
    bool maximized = false;
    ReadSetting(reg, "IsMaximized", maximized);
    if (ReadSetting(reg, "Top", value))
        SetTop(value);
    if (ReadSetting(reg, "Left", value))
        SetLeft(value);
    SetWindowState(maximized ? wsMaximized : wsNormal);
    if (ReadSetting(reg, "Pane1Size", value))
        Pane1->SetPaneSize(value);
    if (ReadSetting(reg, "Pane2Size", value))
        Pane2->SetPaneSize(value);
}

void TTagCheckForm::ApplyPrinterFont() {
    TPrinterFont font = ReadPrinterFont(FPrinterFont);
    // Only the style reaches the window: every control shows in it through the form's font.
    Font().SetStyle(font.Style);
    // A face name on Windows holds at most 31 characters plus its terminator, so a longer stored
    // name is cut to fit.
    InvisMemo->Font().SetName(font.Name.substr(0, 31));
    InvisMemo->Font().SetSize(font.Size);
    InvisMemo->Font().SetStyle(font.Style);
    InvisMemo->Font().SetColor(font.Colour);
    // The memo is emptied and all of it is selected so the font becomes the selection's
    // attributes, which the text set later by FillInvisMemo takes on.
    InvisMemo->Clear();
    InvisMemo->SelectAll();
    InvisMemo->SelAttributes().Assign(InvisMemo->Font());
}

// The name comes from the global form's ResultText and is empty when there is none. When a page
// editor is given, its text is shown and nothing is read from disk, so FFile keeps the
// constructor's record. Otherwise the file is read, and FFile records it with the editor's version
// for Save's rewrite check.
void TTagCheckForm::LoadFile() {
    FFileName = GlobalForm ? GlobalForm->ResultText : String();
    REFile->Lines().Clear();
    if (FPage) {
        REFile->ShowTextOf(*FPage);
        FFileLoaded = true;
    } else {
        try {
            REFile->Lines().LoadFromFile(FFileName);
            FFile = TFileRead(FFileName, REFile->FileVersion());
            FFileLoaded = true;
        } catch (const Exception& error) {
            // The user learns why; the command shows no window on a page it could not read.
            Application->ShowException(error);
            FFileLoaded = false;
        }
    }
    // Cleared after the load so that Save stays off until the user edits.
    REFile->SetModified(false);
    ListReport->Items().Clear();
    SaveButton->SetEnabled(false);
    FileStatusBar->Panels().Items(3)->SetText(FFileName);
}

// IsMaximized is written in every state, but the bounds and pane sizes only in the normal state,
// so that a maximized or minimized window never overwrites the bounds restored next time.
void TTagCheckForm::WritePlacement() {
    const TSettingsKey& reg = FPlacement;
    reg.WriteBool("IsMaximized", WindowState() == wsMaximized);
    if (WindowState() != wsNormal)
        return;
    reg.WriteInteger("Top", Top());
    reg.WriteInteger("Left", Left());
    reg.WriteInteger("Height", Height());
    reg.WriteInteger("Width", Width());
    reg.WriteInteger("Pane1Size", Pane1->PaneSize());
    reg.WriteInteger("Pane2Size", Pane2->PaneSize());
}

// Skipped before FReady, since nothing stored has been applied yet. At close only the maximized
// state and the position are written; a normal window's size and panes were already written by
// FormResize.
void TTagCheckForm::WriteClosingPlacement() {
    if (!FReady)
        return;
    const TSettingsKey& reg = FPlacement;
    bool maximized = WindowState() == wsMaximized;
    reg.WriteBool("IsMaximized", maximized);
    if (maximized)
        return;
    reg.WriteInteger("Top", Top());
    reg.WriteInteger("Left", Left());
}

void TTagCheckForm::FormResize(TObject* /*Sender*/) {
    if (FReady)
        WritePlacement();
}

void TTagCheckForm::Pane1Resize(TObject* /*Sender*/) {
    if (!FReady)
        return;
    REFile->Repaint();
    ListReport->Repaint();
    // Pane sizes are written on every splitter move, without FormResize's check for the normal
    // state.
    FPlacement.WriteInteger("Pane1Size", Pane1->PaneSize());
    FPlacement.WriteInteger("Pane2Size", Pane2->PaneSize());
}

void TTagCheckForm::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) {
    WriteClosingPlacement();
    // The page's text is the page's alone again: the command may reload the page before this
    // window is freed.
    if (REFile->SharesText())
        REFile->Clear();
}

// ---- Editing and saving

void TTagCheckForm::REFileChange(TObject* /*Sender*/) {
    // Save is enabled only while the editor holds unsaved changes.
    SaveButton->SetEnabled(REFile->Modified());
}

void TTagCheckForm::REFileKeyDown(TObject* /*Sender*/, WORD& /*Key*/, TShiftState /*Shift*/) {
    UpdateLinePosition();
}

void TTagCheckForm::REFileKeyPress(TObject* /*Sender*/, char& /*Key*/) {
    UpdateLinePosition();
}

void TTagCheckForm::REFileMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/,
                                    TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    UpdateLinePosition();
}

// EM_LINEFROMCHAR gives the caret's zero-based line and EM_LINEINDEX that line's first character,
// so both shown numbers are one-based. For example, caret 25 on a line that starts at 20 shows
// Char: 6. Panel 0 shows # while the editor is modified.
void TTagCheckForm::UpdateLinePosition() {
    int caret = REFile->SelStart();
    int line = static_cast<int>(REFile->Perform(EM_LINEFROMCHAR, caret, 0));
    int lineStart = static_cast<int>(REFile->Perform(EM_LINEINDEX, line, 0));
    FileStatusBar->Panels().Items(1)->SetText("Line: " + IntToStr(line + 1));
    FileStatusBar->Panels().Items(2)->SetText("Char: " + IntToStr(caret - lineStart + 1));
    FileStatusBar->Panels().Items(0)->SetText(REFile->Modified() ? "#" : "");
}

bool TTagCheckForm::SaveFile() {
    // CheckRewrite compares FFile with what is on disk. A declined question stops the save, and
    // the problems the user accepted are passed on to the write.
    const TWriteCheck check = CheckRewrite(FFile);
    if (!AskToWriteDespite(Handle(), check, "the file"))
        return false;
    try {
        REFile->Lines().SaveToReadFile(FFile, check.Problems);
    } catch (const Exception& error) {
        Application->ShowException(error);
        return false;
    }
    // Only a completed write clears the modified flag and sets what FileSaved reports.
    REFile->SetModified(false);
    FFileSaved = true;
    SaveButton->SetEnabled(false);
    return true;
}

void TTagCheckForm::SaveButtonClick(TObject* /*Sender*/) {
    SaveFile();
}

// The copy saved elsewhere leaves the file checked as it was: the page is not reloaded from it.
// The dialog asked before replacing what stands at the name; a link there is written through.
void TTagCheckForm::Button1Click(TObject* /*Sender*/) {
    SaveDialog1->SetFileName(FFileName);
    if (!SaveDialog1->Execute())
        return;
    try {
        REFile->Lines().SaveToChosenFile(SaveDialog1->FileName(), wpLinkAtName);
    } catch (const Exception& error) {
        Application->ShowException(error);
        return;
    }
    // With the flag cleared, Exit does not ask about these edits again.
    REFile->SetModified(false);
}

// Yes, the first answer, keeps the changes made here by saving them; where the file was changed
// since or its name leads elsewhere, Save's own question follows, and when the file is not
// written the window stays open with the changes, so that Enter at every question loses
// nothing.
void TTagCheckForm::ExitButtonClick(TObject* /*Sender*/) {
    if (REFile->Modified()) {
        int answer = MessageBox(Handle(), "The file has been changed. Save it?", "Quiltmarker",
                                MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL || (answer == IDYES && !SaveFile()))
            return;
    }
    WriteClosingPlacement();
    SetModalResult(mrOk);
    Close();
}

// ---- Checking and the tag map

void TTagCheckForm::CheckButtonClick(TObject* /*Sender*/) {
    // The check runs over the editor's current text, unsaved edits included. FMapShown is cleared
    // and the map lines are emptied, so ListReportData reads the new report. The count is set only
    // after FReport is filled, so the list asks only for lines that exist.
    TScreenCursorScope hourglass(crHourGlass);
    FMapShown = false;
    TTagCheckResult result = CheckTagText(REFile->TextView(), FContainerTags);
    FReport = std::move(result.Report);
    FMapLines.clear();
    ListReport->SetCount(FReport.Count());
    FPositionList = std::move(result.PositionList);
}

void TTagCheckForm::MapButtonClick(TObject* /*Sender*/) {
    TScreenCursorScope hourglass(crHourGlass);
    FMapLines.clear();
    FPositionList.clear();
    FMapShown = true;
    // Each map line and the position where its tag starts are pushed together, so the list's index
    // i matches FPositionList[i] in GoToMapLine.
    for (const TTagMapLine& line :
         MapTags(REFile->TextView(), FContainerTags, LevelUpDown->Position())) {
        FMapLines.push_back(line.Line);
        FPositionList.push_back(line.Position);
    }
    ListReport->SetCount(static_cast<int>(FMapLines.size()));
}

void TTagCheckForm::ListReportData(TWinControl* /*Control*/, int Index, String& Data) {
    // Index lies below the count that the last button set, and that count belongs to the list
    // FMapShown selects.
    Data = FMapShown ? FMapLines[static_cast<size_t>(Index)] : FReport.Line(Index);
}

// ---- Going to a report line

void TTagCheckForm::ListReportDblClick(TObject* /*Sender*/) {
    int index = ListReport->ItemIndex();
    // Nothing happens on an empty list or when no line is selected. Map lines find their place by
    // index; report lines are parsed from their own text.
    if (ListReport->Items().Count() == 0 || index < 0)
        return;
    if (FMapShown)
        GoToMapLine(index);
    else
        GoToReportLine(ListReport->Items().Get(index));
}

void TTagCheckForm::SelectTagFrom(int start, bool blankEnds) {
    std::string_view text = REFile->TextView();
    // With blankEnds, the selection stops after the first '>' or blank. For example, '<a href=x>'
    // starting at 10 finds the blank at 12 and selects 3 characters, '<a '. When neither is found,
    // the selection runs to the text's end.
    size_t end = blankEnds ? text.find_first_of("> ", start) : text.find('>', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    REFile->SetSelStart(start);
    REFile->SetSelLength(static_cast<int>(end) - start);
}

void TTagCheckForm::GoToMapLine(int index) {
    if (index >= static_cast<int>(FPositionList.size()))
        return;
    int start = FPositionList[index];
    std::string_view text = REFile->TextView();
    // A comment is selected through its closing '-->', or to the end when it is unclosed; any
    // other tag is selected only up to the end of its name.
    if (text.substr(start, 4) == "<!--") {
        size_t close = text.find("-->", start);
        size_t end = close == std::string_view::npos ? text.size() : close + 3;
        REFile->SetSelStart(start);
        REFile->SetSelLength(static_cast<int>(end) - start);
    } else {
        SelectTagFrom(start, true);
    }
    ShowSelection();
}

void TTagCheckForm::GoToReportLine(const String& line) {
    // The report's own texts decide the action: the no-errors line moves nothing, and an
    // end-of-file line puts the caret after the last character.
    if (line.empty() || line.compare(0, 15, "NO ERRORS FOUND") == 0)
        return;
    if (line.compare(0, 11, "End of file") == 0) {
        REFile->SetSelStart(REFile->GetTextLen());
    } else {
        int lineNumber = 0, column = 0;
        // A line that names no place (a heading, a line past the text's end) moves nothing.
        if (!ParseReportPlace(line, lineNumber, column))
            return;
        int lineStart = static_cast<int>(REFile->Perform(EM_LINEINDEX, lineNumber - 1, 0));
        if (lineStart < 0)
            return;
        SelectTagFrom(std::min(lineStart + column - 1, REFile->GetTextLen()), false);
    }
    ShowSelection();
}

void TTagCheckForm::ShowSelection() {
    REFile->Perform(EM_SCROLLCARET, 0, 0);
    if (REFile->CanFocus())
        REFile->SetFocus();
    // Refreshed last, because a caret moved by code raises no key or mouse event.
    UpdateLinePosition();
}

// ---- Copying and printing

void TTagCheckForm::FillInvisMemo() {
    InvisMemo->Clear();
    String text;
    // Each Get on the virtual list comes from ListReportData, so the memo receives the report or
    // the map exactly as the list shows it, one line per CRLF.
    for (int index = 0; index < ListReport->Items().Count(); ++index)
        text += ListReport->Items().Get(index) + "\r\n";
    InvisMemo->SetText(text);
}

void TTagCheckForm::Copy2Click(TObject* /*Sender*/) {
    FillInvisMemo();
    InvisMemo->SelectAll();
    InvisMemo->CopyToClipboard();
    ShowMessage("Report copied to clipboard");
}

void TTagCheckForm::Print2Click(TObject* /*Sender*/) {
    FillInvisMemo();
    InvisMemo->Print("Quiltmarker Tag Check");
}

void TTagCheckForm::Copy1Click(TObject* /*Sender*/) {
    // Screen updates are locked while everything is selected and copied, so the selection is not
    // seen. The caret returns to the start rather than to where it was, and the lock is released
    // only if it was taken.
    bool locked = LockWindowUpdate(Handle());
    REFile->SelectAll();
    REFile->CopyToClipboard();
    REFile->SetSelStart(0);
    if (locked)
        LockWindowUpdate(nullptr);
    ShowMessage("HTML code copied to clipboard");
}

void TTagCheckForm::Print1Click(TObject* /*Sender*/) {
    REFile->Print("Quiltmarker Tag Check");
}
