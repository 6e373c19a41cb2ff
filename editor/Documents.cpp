// Opening documents: the File menu's new and open commands, the recent files, files dropped on
// the window, the text-file types and the File menu's state. Saving is in DocumentsSave.cpp,
// closing in DocumentsClose.cpp.
//
// A page keeps the path its file has on disk and shows it so: two files whose names differ only
// in case are two files here.

#include "editor/Documents.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/FontSettings.h"
#include "editor/MenuGroups.h"
#include "editor/PageLayout.h"
#include "editor/TagColouring.h"
#include "editor/Templates.h"
#include "editor/TextFilesForm.h"
#include "editor/ToolbarGroups.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/FileUtils.h"
#include "platform/ShellApi.h"
#include "services/MRULiss.h"
#include "services/ProgramSettings.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmHook.h"
#include "widgets/QmToolbars.h"

namespace {

// Used by ChooseTemplate, which sets it on the shared open dialog.
const char* const TemplateFilter =
    "Quiltmarker Templates (*.htt)|*.htt|HTML Files|*.*htm*|All files|*.*";

// Any style other than LF or CR is named "CR LF".
const char* LineBreakName(TTextLineBreakStyle style) {
    return style == tlbsLF ? "LF" : style == tlbsCR ? "CR" : "CR LF";
}

// An editor page holds one kind of line end, so a file with several cannot be written back as it
// was: the user is told once, on opening, which kind saving writes.
void TellMixedLineBreaks(HWND owner, const TRichEdit& editor, const String& fileName) {
    const TLineBreaks& found = editor.FileLineBreaks();
    if (found.Mixed)
        MessageBox(owner,
                   fileName + " has mixed line ends.\r\nSaving it will write every line end as " +
                       LineBreakName(found.Style) + ".",
                   "Quiltmarker", MB_OK | MB_ICONINFORMATION);
}

} // namespace

void TDocuments::Build() {
    BuildFileMenu();
    BuildToolbarButtons();
    // These menu items and buttons follow DocumentCommandsEnabled through EnablePageCommands, so
    // they are on only while a page is open or commands are forced on.
    Form.AddPageCommands({Save1, SaveAs1, Close1, CloseAll1},
                         {FileSaveButton, CloseButton, CloseAllButton});
    // Under the page's preview nothing opens, saves or closes a page.
    Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::Off, {},
                                  {FileNewButton, FileOpenButton});
    // Under the preview, the buttons and the menu items are switched off in different ways.
    Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::OffUntilRefresh, {},
                                  {FileSaveButton, CloseButton, CloseAllButton});
    Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::OffInMenus,
                                  {Save1, SaveAs1, Close1, CloseAll1});
    BuildDialogs();
    MRU = NewComponent<TMRUFileList>(&Form, "MRU");
    // Indexed by page number, like FileNames and TabSheets.
    PageFiles.resize(THTMLEMainForm::PageCount);
    // Up to 12 recent files, listed in the File menu and kept under the stored settings.
    MRU->SetMaximum(12);
    MRU->SetFileMenu(Form.File1);
    MRU->SetAutoSaveName(ProductSubKey("LatestFiles"));
    MRU->SetAutoSaveKey("MRU Items");
    // The hook's AfterMessage handler receives WM_DROPFILES for the form.
    WindowHook2 = NewComponent<TQmWindowHook>(&Form, "WindowHook2");
    WindowHook2->SetIsForm(true);
}

void TDocuments::BuildFileMenu() {
    TMenuItem* file = Form.File1;
    BlankDocument1 =
        Form.AddMenuItem(Form.New1, MenuGroup::Blank, "BlankDocument1", "&Blank Document");
    OpenFile1 = Form.AddMenuItem(Form.Open1, MenuGroup::File, "OpenFile1", "&File...");
    OpenFile1->SetShortCut(ShortCut('O', ssCtrl));
    Save1 = Form.AddMenuItem(file, MenuGroup::Save, "Save1", "&Save");
    Save1->SetShortCut(ShortCut('S', ssCtrl));
    SaveAs1 = Form.AddMenuItem(file, MenuGroup::Save, "SaveAs1", "Save &As...");
    Close1 = Form.AddMenuItem(file, MenuGroup::Close, "Close1", "&Close");
    Close1->SetShortCut(ShortCut(VK_F4, ssCtrl));
    CloseAll1 = Form.AddMenuItem(file, MenuGroup::Close, "CloseAll1", "Close A&ll");
    CloseAll1->SetShortCut(ShortCut(VK_F4, TShiftState{ssCtrl, ssShift}));
    TextFiles1 =
        Form.AddMenuItem(Form.Preferences1, MenuGroup::Texts, "TextFiles1", "Te&xt Files...");
}

void TDocuments::BuildToolbarButtons() {
    TQmToolbar* toolbar = Form.StdToolbar;
    using ToolbarGroup::Close;
    using ToolbarGroup::File;
    FileNewButton = Form.AddToolbarButton(toolbar, File, "FileNewButton", "New");
    FileOpenButton = Form.AddToolbarButton(toolbar, File, "FileOpenButton", "Open");
    FileSaveButton = Form.AddToolbarButton(toolbar, File, "FileSaveButton", "Save");
    CloseButton = Form.AddToolbarButton(toolbar, Close, "CloseButton", "Close");
    CloseAllButton = Form.AddToolbarButton(toolbar, Close, "CloseAllButton", "Close All");
}

void TDocuments::BuildDialogs() {
    OpenDialog = NewComponent<TOpenDialog>(&Form, "OpenDialog");
    OpenDialog->SetDefaultExt("htm");
    TOpenOptions openOptions = OpenDialog->Options();
    openOptions << ofAllowMultiSelect;
    OpenDialog->SetOptions(openOptions);
    OpenDialog->SetFilter("HTML Files|*.*htm*|Corvalet Templates|*.htt|All files|*.*");
    SaveDialog = NewComponent<TSaveDialog>(&Form, "SaveDialog");
    SaveDialog->SetOptions({ofOverwritePrompt, ofHideReadOnly, ofNoNetworkButton, ofEnableSizing});
    SaveDialog->SetFilter("HTML files (*.*htm*)|*.*htm*|Corvalet Templates (*.htt)|*.htt|"
                          "Framework Document (framewk.htm)|framewk.htm|"
                          "Graphics files (*.gif;*.jpg;*.png;*.bmp)|*.gif;*.jpg;*.png;*.bmp|"
                          "Text files (*.txt)|*.txt|All files (*.*)|*.*");
}

void TDocuments::Bind() {
    // The event asks whether exit is called off, so the answer is the inverse of PrepareExit's.
    Form.Events.ExitCalledOff.Subscribe([this] { return !PrepareExit(); });
    Form.Events.ClosingPagesCalledOff.Subscribe([this] { return ClosingCalledOff(); });
    // Answers with the page opened, or -1.
    Form.Events.FileNamed.Subscribe([this](const String& name) { return OpenNamedFile(name); });
    BindCommand(Form, BlankDocument1->OnClick, HelpContexts::FileNewButtonClick,
                Handler(this, &TDocuments::FileNewButtonClick));
    BindCommand(Form, FileNewButton->OnClick, HelpContexts::FileNewButtonClick,
                Handler(this, &TDocuments::FileNewButtonClick));
    BindCommand(Form, OpenFile1->OnClick, HelpContexts::FileOpenClick,
                Handler(this, &TDocuments::FileOpenClick));
    BindCommand(Form, FileOpenButton->OnClick, HelpContexts::FileOpenClick,
                Handler(this, &TDocuments::FileOpenClick));
    BindCommand(Form, Save1->OnClick, HelpContexts::Save1Click,
                Handler(this, &TDocuments::Save1Click));
    WindowHook2->AfterMessage = Handler(this, &TDocuments::WindowHook2AfterMessage);
    BindCommand(Form, FileSaveButton->OnClick, HelpContexts::FileSaveButtonClick,
                Handler(this, &TDocuments::FileSaveButtonClick));
    BindCommand(Form, SaveAs1->OnClick, HelpContexts::SaveAs1Click,
                Handler(this, &TDocuments::SaveAs1Click));
    BindCommand(Form, Close1->OnClick, HelpContexts::Close1Click,
                Handler(this, &TDocuments::Close1Click));
    BindCommand(Form, CloseAll1->OnClick, HelpContexts::CloseAll1Click,
                Handler(this, &TDocuments::CloseAll1Click));
    BindCommand(Form, CloseButton->OnClick, HelpContexts::Close1Click,
                Handler(this, &TDocuments::Close1Click));
    BindCommand(Form, CloseAllButton->OnClick, HelpContexts::CloseAll1Click,
                Handler(this, &TDocuments::CloseAll1Click));
    BindCommand(Form, TextFiles1->OnClick, HelpContexts::TextFiles1Click,
                Handler(this, &TDocuments::TextFiles1Click));
    MRU->OnMRUItemClick = Handler(this, &TDocuments::MRUMRUItemClick);
}

void TDocuments::ReadSettings() {
    // Extensions are joined into one space-separated string, so {".htm", ".txt"} gives ".htm .txt
    // ", which IsTextFile searches.
    TextFileExtensions.clear();
    for (const String& extension : StoredTextFileTypes(Settings()))
        TextFileExtensions += extension + " ";
    // With no stored types, the defaults apply.
    if (TextFileExtensions.empty())
        TextFileExtensions = DefaultTextFileExtensions;
}

void TDocuments::MenuOpening(TMenuItem& menu) {
    if (&menu != Form.File1)
        return;
    // Save, Save As, Close and Close All are re-enabled each time the File menu opens.
    bool documents = Form.PageCommandsOffered();
    for (TMenuItem* item : {Save1, SaveAs1, Close1, CloseAll1})
        item->SetEnabled(documents);
}

// ---- Commands ----

void TDocuments::FileNewButtonClick(TObject* /*Sender*/) {
    // The page number is not needed here; -1 only means no page was free.
    NewBlankPage();
}

void TDocuments::RunNewCommand() {
    // Runs whatever handler is bound to the New button, as a click would.
    FileNewButton->OnClick(&Form);
}

int TDocuments::NewBlankPage() {
    // Views over the pages are left first, so the new page is shown as an editor.
    Form.LeaveViewsOverPages();
    int page = Form.FirstFreePage();
    if (page < 0) {
        MessageBox(Form.Handle(),
                   "Sorry, can't open more than " + IntToStr(THTMLEMainForm::PageCount) +
                       " files open at a time.",
                   "Quiltmarker", MB_OK | MB_ICONERROR);
        // The abort request stops a multi-file open in FileOpenClick after the current file.
        Form.RequestAbort();
        return -1;
    }
    TRichEdit* editor = Form.GetMemo(page);
    TFont font = DefaultEditorFont();
    ReadFontSettings(Settings().Key("Font"), font);
    // The font is prepared as ReadPlainFont prepares it: name cut to 31 characters, and its style
    // handed to the tag colouring before the editor takes the font.
    font.SetName(Copy(font.Name(), 1, 31));
    Form.TagColouring->SetTextStyle(TagStyleBits(font.Style()));
    editor->Font().Assign(font);
    // The counter goes up before use, so the first blank page is "[untitled1]"; IsUntitled
    // recognises it by its "[untitled" prefix.
    String caption = "[untitled" + IntToStr(++UntitledCounter) + "]";
    Form.TabSheets[page]->SetCaption(caption);
    Form.FileNames[page] = caption;
    editor->Clear();
    // ShowFreshPage makes the tab visible, which is what makes PageInUse count the page.
    ShowFreshPage(page);
    PageFiles[page] = TPageFile{};
    Form.UpdateStatusBar();
    // Raises the PageLoaded event with the page number.
    Form.TellPageLoaded(page);
    Form.UpdateDocumentCommands();
    return page;
}

void TDocuments::FileOpenClick(TObject* /*Sender*/) {
    Form.LeaveViewsOverPages();
    // Cleared before the loop so a stale request cannot stop it, and after so none is left for the
    // next command.
    Form.ClearAbortRequest();
    OpenDialog->SetInitialDir(Form.WorkingFolder());
    if (OpenDialog->Execute()) {
        // Each chosen file opens under its own name. The loop stops once OpenDocument finds no
        // free page and requests an abort.
        for (int i = 0; i < OpenDialog->Files().Count() && !Form.AbortRequested(); ++i)
            OpenDocument(OpenDialog->Files()[i], false, true, false);
    }
    Form.UpdateDocumentCommands();
    Form.ClearAbortRequest();
}

void TDocuments::MRUMRUItemClick(TObject*, const String& FileName) {
    OpenDocument(FileName, false, true, false);
    Form.UpdateDocumentCommands();
    // Listeners run after every recent-file click, whether or not the file opened.
    for (const auto& listener : RecentFileListeners)
        listener();
}

void TDocuments::AfterRecentFileOpened(TRecentFileListener listener) {
    RecentFileListeners.push_back(std::move(listener));
}

// Each path is taken whole, whatever its length.
void TDocuments::OpenDroppedFiles(const std::vector<String>& paths) {
    for (const String& path : paths) {
        // The first dropped file that is not a text type ends the drop: files before it are
        // already open, and later ones are not tried.
        if (!IsTextFile(path)) {
            ShowMessage("Can only open HTML and text files in Quiltmarker");
            return;
        }
        OpenDocument(path, false, true, false);
    }
}

void TDocuments::WindowHook2AfterMessage(TObject* /*Sender*/, TMessage& Msg, bool& /*Handled*/) {
    if (Msg.Msg != WM_DROPFILES)
        return;
    // For WM_DROPFILES, WParam carries the drop handle.
    auto drop = reinterpret_cast<HDROP>(Msg.WParam);
    std::vector<String> paths;
    // An index of 0xFFFFFFFF makes DragQueryFile return the number of files dropped.
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT file = 0; file < count; ++file)
        paths.push_back(DragQueryFileName(drop, file));
    // The drop is released once all names are copied, before any file is opened.
    DragFinish(drop);
    OpenDroppedFiles(paths);
}

void TDocuments::TextFiles1Click(TObject* /*Sender*/) {
    TDialogGuard<TTextFilesForm> dialog(TextFilesForm, TButtonLook::Unchanged);
    // An empty guard means the form could not be made; creation failure has already been reported.
    if (!dialog)
        return;
    dialog->ShowExtensions(ReadTextFileTypes(Settings()));
    if (dialog.ShowModal() != mrOk)
        return;
    // The written types become the extension string used by IsTextFile.
    TextFileExtensions = WriteTextFileTypes(Settings(), dialog->Extensions());
}

int TDocuments::OpenNamedFile(const String& fileName) {
    // An empty name is ignored without a message.
    if (fileName.empty())
        return -1;
    if (!FileExists(fileName)) {
        MessageBox(Form.Handle(), fileName + " was not opened: there is no such file.",
                   "Quiltmarker", MB_OK | MB_ICONWARNING);
        return -1;
    }
    return OpenDocument(fileName, false, true, false);
}

// ---- Opening a file ----

bool TDocuments::IsTextFile(const String& fileName) const {
    // The extension keeps its dot and is lowercased: "Page.HTM" gives ".htm", found in ".htm .txt
    // ". A name with no extension is never a text file.
    String extension = LowerCase(ExtractFileExt(fileName));
    return !extension.empty() && Pos(extension, TextFileExtensions) > 0;
}

bool TDocuments::IsHTMLFile(const String& fileName) {
    String name = LowerCase(fileName);
    // Matched anywhere in the lowercased name, so "a.html" and "b.shtml" both count.
    return Pos(".htm", name) > 0 || Pos(".shtm", name) > 0;
}

bool TDocuments::IsAutosaveCopy(const String& fileName) {
    return LowerCase(ExtractFileExt(fileName)) == ".htmtmp";
}

void TDocuments::ReportNotATextFile(const String& fileName) {
    MessageBox(Form.Handle(),
               fileName + " was not opened: only HTML and text files open in Quiltmarker.\r\n"
                          "Its type can be added to them under Preferences, Text Files.",
               "Quiltmarker", MB_OK | MB_ICONWARNING);
}

String TDocuments::ChooseTemplate() {
    OpenDialog->SetFilter(TemplateFilter);
    OpenDialog->SetInitialDir(Form.Templates->Folder());
    return OpenDialog->Execute() ? OpenDialog->FileName() : String();
}

// Three outcomes: not open gives -1 with found false; open and reverting gives the page to reload
// into; open and kept gives -1 with found true, and that page is shown instead.
int TDocuments::ReusedPage(const String& fileName, bool* found) {
    const std::vector<int> showing = Form.PagesShowing({fileName});
    *found = !showing.empty();
    if (showing.empty())
        return -1;
    const int page = showing.front();
    Form.PageControl1->SetActivePage(Form.TabSheets[page]);
    // Recovered text is the user's newest and has no other home yet: it is never offered for
    // reverting, and anywhere else Enter keeps the page's text.
    bool revert = !PageFiles[page].Recovered && Form.GetMemo(page)->Modified() &&
                  MessageBox(Form.Handle(), "Revert to saved version?", "Quiltmarker",
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    if (!revert)
        Form.PageControl1Change(Form.PageControl1);
    return revert ? page : -1;
}

void TDocuments::ApplyWordWrapPreference(TRichEdit* editor) {
    SetPageWordWrap(editor, Form.On2->Checked());
}

void TDocuments::ShowFreshPage(int page) {
    TRichEdit* editor = Form.GetMemo(page);
    // The tab is made visible before activation, so the page counts as in use from here on.
    Form.TabSheets[page]->SetTabVisible(true);
    Form.PageControl1->SetActivePage(Form.TabSheets[page]);
    // A freshly loaded or blank page starts unmodified.
    editor->SetModified(false);
    ApplyWordWrapPreference(editor);
    Form.StatusBar1->Panels().Items(THTMLEMainForm::ModifiedPanel)->SetText("");
    Form.PageControl1->SetVisible(true);
    Form.FocusActivePage();
}

// The name goes into the recent files before any test, as the user chose it. A file that cannot
// be read is reported and leaves the page it was meant for as it was, so a failed revert keeps
// the edited text.
int TDocuments::OpenDocument(const String& fileName, bool chooseTemplate, bool keepName,
                             bool anyExtension) {
    // The page limit is checked before looking for a page that already shows the file.
    int target = Form.FirstFreePage();
    if (target < 0) {
        MessageBox(Form.Handle(),
                   "Sorry, can't open more than " + IntToStr(THTMLEMainForm::PageCount) +
                       " files at a time.",
                   "Quiltmarker", MB_OK | MB_ICONERROR);
        Form.RequestAbort();
        return -1;
    }
    String name = chooseTemplate ? ChooseTemplate() : fileName;
    // Returns -1 if the template choice is cancelled.
    if (chooseTemplate && name.empty())
        return -1;
    // An autosave copy loads as text under the page name it was written for; it is deleted once
    // recovered, so it never becomes a recent file.
    const bool autosaveCopy = IsAutosaveCopy(name);
    if (!chooseTemplate && !autosaveCopy)
        MRU->AddToTop(name);
    // An empty name still reaches the recent files above.
    if (name.empty())
        return -1;
    if (keepName) {
        bool found = false;
        int reused = ReusedPage(name, &found);
        // When the file is open and the user keeps its text, nothing loads.
        if (found && reused < 0)
            return -1;
        if (found)
            target = reused;
    }
    String displayName = ExtractFileName(name);
    // The page name is the part before the first dot plus ".html": "notes.htmtmp" shows as
    // "notes.html", and "my.page.htmtmp" as "my.html".
    if (autosaveCopy)
        displayName = Copy(displayName, 1, Pos(".", displayName) - 1) + ".html";
    // Any extension is accepted when anyExtension is set or the file is an autosave copy.
    if (!IsTextFile(name) && !anyExtension && !autosaveCopy) {
        ReportNotATextFile(name);
        return -1;
    }
    TRichEdit* editor = Form.GetMemo(target);
    // Wrapping is on for the load; ShowFreshPage then sets it from the word-wrap preference.
    editor->SetWordWrap(true);
    Form.ApplyEditorSettings(editor);
    try {
        editor->Lines().LoadFromFile(name);
    } catch (const Exception& error) {
        // The read error is shown and -1 returned.
        Application->ShowException(error);
        return -1;
    }
    // Line ends are checked after the load.
    TellMixedLineBreaks(Form.Handle(), *editor, name);
    ShowFreshPage(target);
    DeleteAutosaveCopy(target);
    if (keepName) {
        Form.TabSheets[target]->SetCaption(displayName);
        // A recovered copy is named "[untitled]", so IsUntitled holds for it and ActiveFileName
        // gives nothing.
        Form.FileNames[target] = autosaveCopy ? String("[untitled]") : name;
    } else {
        // Without keepName the file's text opens as a new untitled page with the next number.
        Form.TabSheets[target]->SetCaption("[untitled" + IntToStr(++UntitledCounter) + "]");
        Form.FileNames[target] = "[untitled]";
    }
    TakeFileAsItIs(target, false);
    Form.TellPageLoaded(target);
    Form.UpdateDocumentCommands();
    Form.UpdateStatusBar();
    // Returns the page the file now fills.
    return target;
}
