/*
 * A pane laid over the editor pages that shows plain text: an analysis report or a page's
 * text-only view. It has Close, Save and Print buttons, progress and abort controls, and a popup
 * menu. Build creates the controls and menus. Bind subscribes to the main form's view-over-pages
 * events, so the general Save, Print and Close act on the pane while it shows. ShowReportPane
 * hides the pages and remembers whether they were visible, and CloseReportView brings them back.
 * TextOnlyText turns HTML into readable text by removing comments, decoding entities, collapsing
 * white space and dropping tags.
 */
#include "site/ReportPane.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/Documents.h"
#include "editor/FontSettings.h"
#include "editor/MenuGroups.h"
#include "editor/PrintCommands.h"
#include "editor/Templates.h"
#include "platform/Clipbrd.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/FileListBox.h"
#include "site/FilePane.h"
#include "site/SiteAnalysing.h"
#include "widgets/QmToolbars.h"

namespace {

// Each from the start text up to and including the next end text becomes the replacement; an
// unclosed start keeps the rest of the text as it is.
String ReplaceEnclosed(const String& text, const String& start, const String& end,
                       const String& replacement) {
    String result;
    size_t from = 0;
    // The search resumes after each end text, so a second start inside a replaced span is
    // swallowed with it. "a<!--x-->b" with the replacement " " gives "a b".
    for (size_t open = text.find(start); open != String::npos; open = text.find(start, from)) {
        size_t close = text.find(end, open + start.size());
        if (close == String::npos)
            break;
        result.append(text, from, open - from);
        result += replacement;
        from = close + end.size();
    }
    result.append(text, from, String::npos);
    return result;
}

// The pairs are applied in order, each to the result of the one before, so a later pair also sees
// text that an earlier one produced.
String ReplaceEach(String text, std::initializer_list<std::pair<const char*, const char*>> pairs) {
    for (const auto& [oldText, newText] : pairs)
        text = TReportPane::ReplaceText(text, oldText, newText);
    return text;
}

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

// Line breaks and runs of blanks become single blanks, and the final line break goes. A CR LF
// pair counts as one line break; a lone CR or LF is one too and swallows nothing after it.
String CollapseWhiteSpace(const String& text) {
    String result;
    // The last two characters are never read. "ab\r\n" gives "ab", and a text shorter than two
    // characters gives an empty result.
    size_t end = text.size() >= 2 ? text.size() - 2 : 0;
    for (size_t i = 0; i < end; ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < end && text[i + 1] == '\n')
                ++i;
            bool nextBlank = i + 1 < end && IsBlankOrTab(text[i + 1]);
            // No blank is added when one already ends the result or the next character is a blank
            // or tab. "a\r\n b" therefore gives "a b", with the blank coming from the space
            // itself. Tabs are kept as they are.
            if (!result.empty() && !IsBlankOrTab(result.back()) && !nextBlank)
                result += ' ';
        } else if (c == ' ') {
            if (result.empty() || result.back() != ' ')
                result += ' ';
        } else {
            result += c;
        }
    }
    return result;
}

// What a tag leaves in the view, by its first characters.
String TagMark(const String& text, size_t open) {
    // Only the first five characters are compared, in upper case. "</h2>" gives a line break, and
    // "<p>" gives a line break followed by an extra LF.
    String head = UpperCase(text.substr(open, 5));
    auto startsWith = [&head](const char* prefix) { return head.rfind(prefix, 0) == 0; };
    if (startsWith("<P ") || startsWith("<P>"))
        return "\r\n\n";
    if (startsWith("<A "))
        return "[link]";
    if (startsWith("</H") && head.size() > 3 && head[3] >= '1' && head[3] <= '9')
        return "\r\n";
    if (startsWith("<BR>") || startsWith("<LI>") || startsWith("</TR") || startsWith("</DIV"))
        return "\r\n";
    if (startsWith("<IMG"))
        return "[image]";
    return "";
}

String DropTags(const String& text) {
    String result;
    size_t from = 0;
    // Text between tags is kept, and each tag is replaced by its mark. A blank follows a tag
    // unless another tag starts right after it. A tag with no '>', or one that closes on the last
    // character, ends the output there: "a<b>" gives "a".
    for (size_t open = text.find('<', from); open != String::npos; open = text.find('<', from)) {
        result.append(text, from, open - from);
        result += TagMark(text, open);
        size_t close = text.find('>', open);
        if (close == String::npos || close + 1 >= text.size())
            return result;
        from = close + 1;
        if (text[from] != '<')
            result += ' ';
    }
    result.append(text, from, String::npos);
    return result;
}

} // namespace

// The pane lies over the pages, in their place.
void TReportPane::BuildPanels() {
    // Aligned to the whole client area and hidden until a report is shown.
    ReportPanel = NewControl<TPanel>(&Form, &Form, "ReportPanel");
    ReportPanel->SetAlign(alClient);
    ReportPanel->SetCaption("");
    ReportPanel->SetVisible(false);
    ReportTopPanel = NewControl<TPanel>(&Form, ReportPanel, "ReportTopPanel");
    ReportTopPanel->SetAlign(alTop);
    ReportTopPanel->SetHeight(35);
    ReportTopPanel->SetCaption("");
    ReportCloseButton = NewControl<TButton>(&Form, ReportTopPanel, "ReportCloseButton");
    ReportCloseButton->SetCaption("&Close");
    SaveButton = NewControl<TButton>(&Form, ReportTopPanel, "SaveButton");
    SaveButton->SetCaption("&Save");
    PrintReportButton = NewControl<TButton>(&Form, ReportTopPanel, "PrintReportButton");
    PrintReportButton->SetCaption("&Print");
    // All three buttons get the same bounds, and ReportTopPanelResize then spreads them out side
    // by side.
    for (TButton* button : {ReportCloseButton, SaveButton, PrintReportButton})
        button->SetBounds(0, 3, 75, 24);
    ReportForm = NewControl<TRichEdit>(&Form, ReportPanel, "ReportForm");
    ReportForm->SetAlign(alClient);
    ReportForm->SetPlainText(true);
    ReportForm->SetScrollBars(ssVertical);
    ReportForm->SetWantTabs(true);
    ReportForm->SetVisible(false);
}

void TReportPane::BuildProgressControls() {
    // The maximum of 100 holds only until StartProgress sets the number of steps.
    ProgressBar = NewControl<TProgressBar>(&Form, ReportTopPanel, "ProgressBar", 250, 8, 150, 16);
    ProgressBar->SetMin(0);
    ProgressBar->SetMax(100);
    AbortButton = NewControl<TButton>(&Form, ReportTopPanel, "AbortButton", 410, 5, 75, 24);
    AbortButton->SetCaption("Abort");
    // Its click is handled by the site analyser, which Bind wires up.
    AbortButton->SetModalResult(mrAbort);
    AbortLabel = NewControl<TLabel>(&Form, ReportTopPanel, "AbortLabel", 490, 10, 80, 13);
    AbortLabel->SetColor(clRed);
    AbortLabel->Font().SetColor(clWhite);
    AbortLabel->Font().SetStyle({fsBold});
    AbortLabel->SetVisible(false);
    FileLabel = NewControl<TLabel>(&Form, ReportTopPanel, "FileLabel", 580, 10, 40, 13);
    FilenamePanel = NewControl<TLabel>(&Form, ReportTopPanel, "FilenamePanel", 620, 10, 150, 13);
    FilenamePanel->SetAlignment(taCenter);
    ImagesLabel = NewControl<TLabel>(&Form, ReportTopPanel, "ImagesLabel", 780, 10, 80, 13);
    LinksLabel = NewControl<TLabel>(&Form, ReportTopPanel, "LinksLabel", 870, 10, 80, 13);
    for (TLabel* label : {FileLabel, FilenamePanel, ImagesLabel, LinksLabel})
        label->SetCaption("");
    ImagesLabel->SetVisible(false);
    LinksLabel->SetVisible(false);
}

void TReportPane::BuildReportMenu() {
    ReportFormMenu = NewComponent<TPopupMenu>(&Form, "ReportFormMenu");
    TMenuItem* items = ReportFormMenu->Items();
    ReportSave1 = AddItem(&Form, items, "ReportSave1", "&Save");
    ReportPrint1 = AddItem(&Form, items, "ReportPrint1", "&Print");
    Copy5 = AddItem(&Form, items, "Copy5", "&Copy");
    SelectAll4 = AddItem(&Form, items, "SelectAll4", "Select &All");
    SelectAll4->SetShortCut(ShortCut('A', {ssCtrl}));
    SelectFiles2 = AddItem(&Form, items, "SelectFiles2", "Select &Files");
    // A separator before Close.
    AddItem(&Form, items, "N40", "-");
    ReportClose1 = AddItem(&Form, items, "ReportClose1", "&Close");
    ReportForm->SetPopupMenu(ReportFormMenu);
}

// The items stay hidden until the window's creation brings them out.
void TReportPane::BuildMenuItems() {
    TextOnly1 = Form.AddMenuItem(Form.View1, MenuGroup::Report, "TextOnly1", "Te&xt Only");
    TMenuItem* popup = Form.MainPopupMenu->Items();
    TextOnly2 = Form.AddMenuItem(popup, MenuGroup::Report, "TextOnly2", "View Te&xt Only");
    SelectFiles1 = Form.AddMenuItem(popup, MenuGroup::Report, "SelectFiles1", "Select &Files");
    for (TMenuItem* item : {TextOnly1, TextOnly2, SelectFiles1})
        item->SetVisible(false);
}

// The pane's Print commands are refused while an analysis still fills the pane.
void TReportPane::Build() {
    BuildPanels();
    BuildProgressControls();
    BuildReportMenu();
    BuildMenuItems();
    Form.AddViewSensitiveCommands(TViewOverPages::ReportInProgress, TGivingWay::Held,
                                  {ReportPrint1}, {PrintReportButton});
}

// The pane's Save, Print and Close are the File menu's, which take the report while it shows.
void TReportPane::Bind() {
    Form.Events.LeavingViewsOverPages.Subscribe([this] { LeaveViewsOverPages(); });
    Form.Events.ShowingViewOverPages.Subscribe([this] { return ShowsViewOverPages(); });
    Form.Events.CommandOnShownView.Subscribe(
        [this](TShownViewCommand command) { return RunOnShownView(command); });
    Form.Events.PrinterFontChosen.Subscribe([this](const TFont& font) { PrinterFontChosen(font); });
    ReportCloseButton->OnClick = Handler(this, &TReportPane::ReportCloseButtonClick);
    BindCommand(Form, SaveButton->OnClick, HelpContexts::Save1Click,
                Handler(Form.Documents, &TDocuments::Save1Click));
    BindCommand(Form, ReportSave1->OnClick, HelpContexts::Save1Click,
                Handler(Form.Documents, &TDocuments::Save1Click));
    BindCommand(Form, PrintReportButton->OnClick, HelpContexts::Print1Click,
                Handler(Form.PrintCommands, &TPrintCommands::Print1Click));
    BindCommand(Form, ReportPrint1->OnClick, HelpContexts::Print1Click,
                Handler(Form.PrintCommands, &TPrintCommands::Print1Click));
    Copy5->OnClick = Handler(this, &TReportPane::Copy5Click);
    SelectAll4->OnClick = Handler(this, &TReportPane::SelectAll4Click);
    SelectFiles2->OnClick = Handler(this, &TReportPane::Select1Click);
    BindCommand(Form, ReportClose1->OnClick, HelpContexts::Close1Click,
                Handler(Form.Documents, &TDocuments::Close1Click));
    ReportFormMenu->OnPopup = Handler(this, &TReportPane::ReportFormMenuPopup);
    AbortButton->OnClick = Handler(Form.SiteAnalyser, &TSiteAnalyser::AbortButtonClick);
    ReportTopPanel->OnResize = Handler(this, &TReportPane::ReportTopPanelResize);
    SelectFiles1->OnClick = Handler(this, &TReportPane::SelectFiles1Click);
    BindCommand(Form, TextOnly1->OnClick, HelpContexts::TextOnly1Click,
                Handler(this, &TReportPane::TextOnly1Click));
    BindCommand(Form, TextOnly2->OnClick, HelpContexts::TextOnly1Click,
                Handler(this, &TReportPane::TextOnly1Click));
}

// The buttons stand side by side from 13 pixels into the top panel, which the window lays out.
void TReportPane::ReportTopPanelResize(TObject* /*Sender*/) {
    // Each button starts where the one before ends. With the panel at Left 0 and buttons 75 wide,
    // they sit at 13, 88 and 163.
    int left = ReportTopPanel->Left() + 13;
    for (TButton* button : {ReportCloseButton, SaveButton, PrintReportButton}) {
        button->SetLeft(left);
        left += button->Width();
    }
}

// Select Files works on file names pasted into the page.
void TReportPane::MenuOpening(TMenuItem& menu) {
    // Only the main popup menu is affected, not the pane's own menu.
    if (&menu == Form.MainPopupMenu->Items())
        SelectFiles1->SetEnabled(Clipboard()->HasFormat(CF_TEXT));
}

void TReportPane::ReadSettings() {
    GiveDefaultPlainFont(ReportForm->Font());
    // The items are shown here, once the settings have been read.
    for (TMenuItem* item : {TextOnly1, TextOnly2, SelectFiles1})
        item->SetVisible(true);
}

void TReportPane::PrinterFontChosen(const TFont& font) {
    ReportForm->Font().SetName(font.Name());
    ReportForm->Font().SetSize(font.Size());
}

void TReportPane::ShowReportPane() {
    // The pages' visibility is recorded only when the pane was hidden. A second show would
    // otherwise record the pages as hidden by the first show and never restore them.
    if (!ReportForm->Visible())
        PagesVisibleBeforeReport = Form.PageControl1->Visible();
    Form.ImagePanel->Hide();
    Form.PageControl1->Hide();
    ReportForm->Show();
    ReportPanel->Show();
    ReportPanel->Repaint();
}

void TReportPane::CloseReportView() {
    // The analysis is stopped even when the pane is already hidden.
    Form.SiteAnalyser->StopAnalysis();
    if (!ReportForm->Visible())
        return;
    // The value restored here is the one ShowReportPane recorded, unless ShowPagesAfterReport has
    // replaced it since.
    Form.PageControl1->SetVisible(PagesVisibleBeforeReport);
    Form.ImagePanel->Show();
    Form.UpdateDocumentCommands();
    Form.SetViewOverPages(TViewOverPages::Report, false);
    ReportForm->Hide();
    ReportPanel->Hide();
}

TRichEdit& TReportPane::ReportEditor() const {
    return *ReportForm;
}

void TReportPane::ShowPagesAfterReport(bool show) {
    PagesVisibleBeforeReport = show;
}

void TReportPane::ShowAbortControls(bool shown) {
    AbortLabel->SetVisible(shown);
    AbortButton->SetVisible(shown);
}

void TReportPane::ShowCounts(bool shown) {
    ImagesLabel->SetVisible(shown);
    LinksLabel->SetVisible(shown);
}

void TReportPane::ShowImageCount(int count) {
    ImagesLabel->SetCaption("Images: " + IntToStr(count));
}

void TReportPane::ShowLinkCount(int count) {
    LinksLabel->SetCaption("Links: " + IntToStr(count));
}

// Drawn at once: the analysis keeps the window busy until its next pause.
void TReportPane::ShowProgressStage(const String& text) {
    FileLabel->SetCaption(text);
    FileLabel->Repaint();
}

void TReportPane::ShowProgressFile(const String& name) {
    FilenamePanel->SetCaption(name);
}

void TReportPane::StartProgress(int steps) {
    ProgressBar->SetMax(steps);
    ResetProgress();
}

void TReportPane::ResetProgress() {
    ProgressBar->SetPosition(0);
}

void TReportPane::StepProgress() {
    ProgressBar->SetPosition(ProgressBar->Position() + 1);
}

void TReportPane::LeaveViewsOverPages() {
    CloseReportView();
}

bool TReportPane::ShowsViewOverPages() const {
    return ReportForm->Visible();
}

void TReportPane::ClearReport() {
    ReportForm->Clear();
    ReportForm->Paragraph().SetFirstIndent(20);
    ReportForm->Paragraph().SetLeftIndent(30);
    ReportForm->Paragraph().SetRightIndent(5);
}

void TReportPane::ShowReport(const String& text) {
    ClearReport();
    ShowReportPane();
    // A finished report has nothing to abort.
    AbortButton->Hide();
    AbortLabel->Hide();
    ReportForm->Lines().SetText(text);
}

bool TReportPane::RunOnShownView(TShownViewCommand command) {
    if (!ReportForm->Visible())
        return false;
    // Any command other than Print saves, and only SaveAs asks for a new name.
    if (command == TShownViewCommand::Print)
        PrintReport();
    else
        SaveReport(command == TShownViewCommand::SaveAs);
    return true;
}

// The dialog is given the default extension, so that its question before replacing a file asks
// about the name that will really be written.
void TReportPane::SaveReport(bool saveAs) {
    int filterIndex = 0;
    String path = Form.Documents->AskSaveNameForText(saveAs, filterIndex);
    if (path.empty())
        return;
    // Under Save As, this filter index makes the report replace the framework document, under that
    // document's own name.
    if (saveAs && filterIndex == 3) {
        // Enter keeps the framework document that is there.
        if (!Form.Templates->AskToReplaceFrameworkDocument(
                "Save this as your new 'framework' document?"))
            return;
        path = Form.Templates->FrameworkDocumentName();
    } else if (saveAs) {
        // Plain Save writes to the path exactly as it was given.
        path = Form.Documents->WithDefaultExtension(path);
    }
    Form.Documents->WriteEditorText(ReportForm, path);
}

void TReportPane::PrintReport() {
    // The report prints only if the user confirms, with "Web Page Analysis" as the job's title.
    if (Form.PrintCommands->AskToPrint())
        ReportForm->Print("Web Page Analysis");
}

void TReportPane::ReportCloseButtonClick(TObject* /*Sender*/) {
    CloseReportView();
    // Text Only is enabled again only while its menu item is visible.
    if (TextOnly1->Visible())
        TextOnly1->SetEnabled(true);
}

void TReportPane::Copy5Click(TObject* /*Sender*/) {
    ReportForm->CopyToClipboard();
}

void TReportPane::SelectAll4Click(TObject* /*Sender*/) {
    if (ReportForm->Visible())
        ReportForm->SelectAll();
}

void TReportPane::ReportFormMenuPopup(TObject* /*Sender*/) {
    SelectFiles2->SetEnabled(Clipboard()->HasFormat(CF_TEXT));
}

void TReportPane::Select1Click(TObject* /*Sender*/) {
    SelectListedFiles(1);
}

void TReportPane::SelectFiles1Click(TObject* /*Sender*/) {
    SelectListedFiles(2);
}

// The names go through the clipboard, which keeps them afterwards, as the user may paste them.
void TReportPane::SelectListedFiles(int source) {
    // The file list is filled before the source is checked, so an unknown source still leaves
    // every file listed.
    Form.FilePane->ListAllFiles();
    if (source == 1) {
        // Only the selected text is copied, so only the names the user selected are looked up.
        ReportForm->CopyToClipboard();
    } else if (source == 2 && Form.AnyDocumentOpen() && Form.GetMemo(-1)) {
        Form.GetMemo(-1)->CopyToClipboard();
    } else {
        return;
    }
    TRichEdit& names = *Form.TempMemo;
    names.Clear();
    names.PasteFromClipboard();
    TStrings& lines = names.Lines();
    for (int i = 0; i < lines.Count(); ++i) {
        // Each line is trimmed, and a " [BACKGROUND]" marker and everything after it are cut off.
        // The name must then match an item of the working file list. Matches are added to the
        // selection, and earlier selections are kept.
        String name = Trim(lines[i]);
        size_t background = name.find(" [BACKGROUND]");
        if (background != String::npos)
            name.erase(background);
        TFileListBox& files = *Form.FilePane->WorkingFileList();
        int index = files.Items().IndexOf(name);
        if (index >= 0)
            files.SetSelected(index, true);
    }
}

String TReportPane::ReplaceText(const String& text, const String& oldText, const String& newText) {
    // An empty search text leaves the text unchanged.
    if (oldText.empty())
        return text;
    String result;
    size_t from = 0;
    // Matches are replaced from left to right without overlapping: replacing "aa" with "b" in
    // "aaa" gives "ba".
    for (size_t found = text.find(oldText); found != String::npos;
         found = text.find(oldText, from)) {
        result.append(text, from, found - from);
        result += newText;
        from = found + oldText.size();
    }
    result.append(text, from, String::npos);
    return result;
}

String TReportPane::TextOnlyText(const String& pageText) {
    // Comments are removed first, so tags inside them leave no marks.
    String text = ReplaceEnclosed(pageText, "<!--", "-->", " ");
    text =
        ReplaceEach(text, {{"&nbsp;", " "}, {"&amp;", "&"}, {"&quot;", "\""}, {"&copy;", "\xA9"}});
    text = DropTags(CollapseWhiteSpace(text));
    // The angle-bracket entities are decoded only after the tags are gone, so decoded brackets are
    // not taken for tags. "&amp;lt;" becomes "&lt;" in the first pass and "<" here.
    text = ReplaceEach(text, {{"&gt;", ">"},
                              {"&lt;", "<"},
                              {"&pound;", "\xA3"},
                              {"&frac14;", "\xBC"},
                              {"&frac12;", "\xBD"},
                              {"&frac34;", "\xBE"}});
    // Spans enclosed in double braces become a placeholder.
    return ReplaceEnclosed(text, "{{", "}}", "[publisher function]");
}

void TReportPane::TextOnly1Click(TObject* /*Sender*/) {
    TRichEdit* editor = Form.GetMemo(-1);
    if (!Form.AnyDocumentOpen() || !editor || !Form.PageInUse(-1))
        return;
    String text = AdjustLineBreaks(editor->Text(), true);
    // The hourglass cursor lasts until this method returns.
    TScreenCursorScope hourglass(crHourGlass);
    ShowReportPane();
    ReportForm->Clear();
    ReportForm->SetText(TextOnlyText(text));
    // The caret and view start at the top of the text, with nothing selected.
    ReportForm->SetSelStart(0);
    ReportForm->SetSelLength(0);
}
