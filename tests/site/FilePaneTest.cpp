// The file pane as a user drives it: masks typed and edited, folders remembered across a restart,
// files dropped on the list, the file operations on real files with their questions answered,
// files selected by their times, and the properties report.

#include "site/FilePane.h"
#include "FolderSwapper.h"
#include "RecentFiles.h"
#include "SiteWindow.h"
#include "TestSupport.h"
#include "editor/Documents.h"
#include "editor/EditCommands.h"
#include "editor/ElementNavigation.h"
#include "editor/FindReplace.h"
#include "editor/HTMLLocationForm.h"
#include "editor/MainWindowSupport.h"
#include "editor/TagColouring.h"
#include "editor/Templates.h"
#include "editor/TextTransforms.h"
#include "platform/DateTime.h"
#include "platform/FileListBox.h"
#include "platform/HeldFolder.h"
#include "platform/IniFiles.h"
#include "platform/RichEdit.h"
#include "platform/ShellApi.h"
#include "platform/TestHooks.h"
#include "platform/Win32Draw.h"
#include "publish/InternalBrowser.h"
#include "services/JCopy.h"
#include "services/MRULiss.h"
#include "site/GlobalFindReplace.h"
#include "site/HTMLCustomAmendedForm.h"
#include "site/HTMLDetailsForm.h"
#include "site/HTMLMaskForm.h"
#include "site/ReportPane.h"
#include "site/SiteAnalysing.h"
#include "tags/HTMLGlobal.h"
#include "tags/TagInsertion.h"
#include "widgets/QmFilSys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

class FilePaneTest : public testing::Test {
protected:
    void SetUp() override {
        Site = IncludeTrailingPathDelimiter(TestSupport::Sandbox("site"));
        std::filesystem::create_directories(Site);
    }

    // The window showing the site; the whole window for a test of where every feature's items go.
    void MakeWindow(std::unique_ptr<THTMLEMainForm> window = MakeSiteWindow()) {
        Form = std::move(window);
        Folders().SetDirectory(Site);
        Form->WorkingFileList()->SetMask("*.*");
    }

    String Make(const String& name, const String& bytes = "x") {
        WriteProgramFile(Site + name, bytes);
        return Site + name;
    }

    std::vector<String> Listed() const {
        std::vector<String> names;
        for (int i = 0; i < Form->WorkingFileList()->Items().Count(); ++i)
            names.push_back(Form->WorkingFileList()->Items()[i]);
        return names;
    }

    void Select(std::initializer_list<String> names) { SelectListedFiles(*Form, names); }

    void TypeMask(const String& mask) {
        FilterCombo().SetText(mask);
        WORD enter = 13;
        FilterCombo().OnKeyDown(&FilterCombo(), enter, {});
    }

    static String Stored(const String& key, const String& name) {
        TRegistry reg;
        if (!reg.OpenKeyReadOnly(key) || !reg.ValueExists(name))
            return "<none>";
        return reg.ReadString(name);
    }

    static std::vector<String> MessageTexts() {
        std::vector<String> texts;
        for (const TestHooks::TPrompt& prompt : TestHooks::Prompts())
            if (prompt.Kind == "MessageBox")
                texts.push_back(prompt.Text);
        return texts;
    }

    String Site;
    TMenuItem& Item(const String& name) const { return TestSupport::Named<TMenuItem>(*Form, name); }
    TComboBox& FilterCombo() const { return TestSupport::Named<TComboBox>(*Form, "FilterCombo"); }
    TQmDirectoryListBox& Folders() const {
        return TestSupport::Named<TQmDirectoryListBox>(*Form, "DirectoryListBox1");
    }

    std::unique_ptr<THTMLEMainForm> Form;
};

} // namespace

// A typed mask filters the list without regard to case, by any of its parts; a new one goes in
// as the third item and is stored with the first 16, an old one in other letters stores nothing.
TEST_F(FilePaneTest, TypedMasksFilterAndAreStored) {
    for (const char* name : {"a.HTM", "b.css", "c.gif", "d.txt", "caf\xE9.htm"})
        Make(name);
    MakeWindow();
    TypeMask("*.CSS;*.htm");
    EXPECT_EQ(Listed(), (std::vector<String>{"a.HTM", "b.css", "caf\xE9.htm"}));
    EXPECT_EQ(FilterCombo().Items()[2], "*.CSS;*.htm");
    TStrings& masks = FilterCombo().Items();
    String expected;
    for (int i = 0; i < 16 && i < masks.Count(); ++i)
        expected += (i ? "\xA7" : "") + masks[i];
    EXPECT_EQ(Stored(ProductKey + "\\LatestFiles", "Masks"), expected);
    EXPECT_EQ(Stored(ProductKey + "\\LatestFiles", "LastMask"), "*.CSS;*.htm");

    TRegistry reg;
    reg.OpenKey(ProductKey + "\\LatestFiles", true);
    reg.DeleteValue("LastMask");
    int count = masks.Count();
    TypeMask("*.GIF");
    EXPECT_EQ(Listed(), (std::vector<String>{"c.gif"}));
    EXPECT_EQ(masks.Count(), count);
    EXPECT_EQ(Stored(ProductKey + "\\LatestFiles", "LastMask"), "<none>");

    // A name without a wildcard lists that file alone; an empty text does nothing.
    TypeMask("d.txt");
    EXPECT_EQ(Listed(), (std::vector<String>{"d.txt"}));
    TypeMask("");
    EXPECT_EQ(Listed(), (std::vector<String>{"d.txt"}));
}

// A remembered mask is shown and listed once: added last when new, kept in its place when the
// list holds it, the first item too.
TEST_F(FilePaneTest, ARememberedMaskIsListedOnce) {
    struct TCase {
        const char* Remembered;
        int Place; // in the list; -1: added last
    };
    for (const TCase& test :
         {TCase{"*.*htm*;*.cgi;*.pl;*.log;*.txt", 0}, TCase{"*.css", 14}, TCase{"*.xyz", -1}}) {
        const char* remembered = test.Remembered;
        Form.reset();
        {
            TRegistry reg;
            reg.OpenKey(ProductKey + "\\LatestFiles", true);
            reg.WriteString("LastMask", remembered);
        }
        MakeWindow();
        auto& combo = TestSupport::Named<TComboBox>(*Form, "FilterCombo");
        EXPECT_EQ(combo.Text(), remembered);
        int listed = 0;
        for (int i = 0; i < combo.Items().Count(); ++i)
            listed += combo.Items()[i] == remembered;
        EXPECT_EQ(listed, 1) << remembered;
        EXPECT_EQ(combo.Items().IndexOf(remembered),
                  test.Place < 0 ? combo.Items().Count() - 1 : test.Place)
            << remembered;
    }
}

// The File Masks dialog lists each mask once; OK puts its list in the combo and stores it, an
// empty one too; Cancel after changes leaves everything as it was.
TEST_F(FilePaneTest, FileMasksDialog) {
    MakeWindow();
    FilterCombo().Items().Assign(TStringList());
    for (const char* mask : {"*.htm", "*.gif", "*.HTM", "*.txt"})
        FilterCombo().Items().Add(mask);
    TestHooks::AnswerModal([](TForm& form) {
        auto& dialog = dynamic_cast<TMaskForm&>(form);
        dialog.ListBox->SetItemIndex(1);
        dialog.BitBtn2->Click();
        dialog.TextEdit->SetText("*.css");
        dialog.BitBtn1->Click();
        form.SetModalResult(mrCancel);
    });
    Item("FileMasks1").Click();
    EXPECT_EQ(FilterCombo().Items().Count(), 4);
    EXPECT_EQ(Stored(ProductKey + "\\LatestFiles", "LastMask"), "<none>");

    TestHooks::AnswerModal([](TForm& form) {
        auto& dialog = dynamic_cast<TMaskForm&>(form);
        ASSERT_EQ(dialog.ListBox->Items().Count(), 3);
        dialog.ListBox->SetItemIndex(2);
        dialog.UpButton->Click();
        form.SetModalResult(mrOk);
    });
    Item("FileMasks1").Click();
    EXPECT_EQ(Stored(ProductKey + "\\LatestFiles", "Masks"), "*.htm\xA7*.txt\xA7*.gif");
    EXPECT_EQ(Stored(ProductKey + "\\LatestFiles", "LastMask"), "*.htm");
    EXPECT_EQ(Form->WorkingFileList()->Mask(), "*.htm");

    // Every mask deleted: the list is left without a mask, and the empty list is stored.
    TestHooks::AnswerModal([](TForm& form) {
        auto& dialog = dynamic_cast<TMaskForm&>(form);
        ASSERT_EQ(dialog.ListBox->Items().Count(), 3);
        for (int i = 0; i < 3; ++i) {
            dialog.ListBox->SetItemIndex(0);
            dialog.BitBtn2->Click();
        }
        form.SetModalResult(mrOk);
    });
    Item("FileMasks1").Click();
    EXPECT_EQ(FilterCombo().Items().Count(), 0);
    EXPECT_EQ(FilterCombo().Text(), "");
    EXPECT_EQ(Form->WorkingFileList()->Mask(), "");
    EXPECT_EQ(Stored(ProductKey + "\\LatestFiles", "Masks"), "");
}

// The folder and the recent folders come back after a restart; a recent folder that went away
// is named and the list stays where it was.
TEST_F(FilePaneTest, FoldersAreRememberedAcrossARestart) {
    String other = IncludeTrailingPathDelimiter(TestSupport::Sandbox("other"));
    std::filesystem::create_directories(other);
    MakeWindow();
    Folders().SetDirectory(other);
    EXPECT_EQ(Stored(ProductKey, "LastDir"), ExcludeTrailingPathDelimiter(other));
    FilterCombo().SetText("*.css");
    TCloseAction action = caHide;
    Form->FormClose(nullptr, action);
    Form.reset();

    Form = MakeSiteWindow();
    EXPECT_EQ(Folders().Directory(), ExcludeTrailingPathDelimiter(other));
    EXPECT_EQ(Form->WorkingFileList()->Mask(), "*.css");
    ASSERT_EQ(TestSupport::Named<TMRUFileList>(*Form, "MRUFolderList").Items().Count(), 2);
    EXPECT_EQ(TestSupport::Named<TMRUFileList>(*Form, "MRUFolderList").Items()[1],
              ExcludeTrailingPathDelimiter(Site));

    std::filesystem::remove_all(Site);
    TestHooks::AnswerMessageBox(IDOK);
    TestSupport::RecentEntry(Named<TMRUFileList>(*Form, "MRUFolderList"),
                             ExcludeTrailingPathDelimiter(Site))
        .Click();
    EXPECT_EQ(MessageTexts().back(), "Error changing to " + ExcludeTrailingPathDelimiter(Site));
    EXPECT_EQ(Folders().Directory(), ExcludeTrailingPathDelimiter(other));
    // The folder shown goes away: Refresh names it and moves up to the folder that is left.
    std::filesystem::remove_all(other);
    TestHooks::AnswerMessageBox(IDOK);
    Item("UpdateListing").Click();
    EXPECT_EQ(MessageTexts().back(),
              "The folder " + ExcludeTrailingPathDelimiter(other) + " is no longer there.");
    EXPECT_EQ(Folders().Directory(), ExtractFileDir(ExcludeTrailingPathDelimiter(other)));
}

// A folder that can be entered but not read is named with the reason, and the pane goes on.
TEST_F(FilePaneTest, AFolderThatCannotBeReadIsReported) {
    std::filesystem::create_directories(Site + "locked");
    WriteProgramFile(Site + "locked/page.htm", "<p>");
    MakeWindow();
    TestHooks::RefuseFolderReading(Site + "locked");
    TestHooks::AnswerMessageBox(IDOK);
    Folders().SetDirectory(Site + "locked");
    EXPECT_EQ(MessageTexts().back(),
              "The files of " + Site + "locked cannot be listed: Permission denied");
    EXPECT_TRUE(Listed().empty());
}

// Include Images from the main menu toggles; from the pop-up it always switches on, with its own
// order of masks; HTML only stores both switches off.
TEST_F(FilePaneTest, FilterCommands) {
    MakeWindow();
    Item("ShowImages1").Click();
    EXPECT_EQ(FilterCombo().Text(), "*.*htm*;*.cgi;*.pl;*.log;*.gif;*.jpg;*.png;*.bmp");
    EXPECT_TRUE(Item("ShowImages2").Checked());
    Item("ShowImages1").Click();
    EXPECT_EQ(FilterCombo().Text(), FilterCombo().Items()[0]);
    EXPECT_FALSE(Item("ShowImages1").Checked());
    Item("ShowImages2").Click();
    Item("ShowImages2").Click();
    EXPECT_EQ(Form->WorkingFileList()->Mask(), "*.*htm*;*.cgi;*.pl;*.log;*.gif;*.jpg;*.bmp;*.png");
    Item("ShowMultimedia1").Click();
    EXPECT_TRUE(Item("IncludeMultimedia1").Checked());
    Item("ShowHTMLonly1").Click();
    EXPECT_FALSE(Item("ShowMultimedia1").Checked());
    TRegistry reg;
    reg.OpenKeyReadOnly(ProductKey);
    EXPECT_FALSE(reg.ReadBool("ShowImages"));
    EXPECT_FALSE(reg.ReadBool("ShowMultiMedia"));
}

// A right-click keeps a selection it falls in, replaces one it falls outside (the first file's
// too), and below the last file changes nothing; the pop-up's items follow the selection and the
// current file's kind.
TEST_F(FilePaneTest, RightClickSelectionAndPopupState) {
    for (const char* name : {"a.gif", "b.htm", "c.GIF"})
        Make(name);
    MakeWindow();
    Form->Show();
    TFileListBox& list = *Form->WorkingFileList();
    auto rightClick = [&](int index) {
        TRect rect = list.ItemRect(index < 0 ? 2 : index);
        int y = index < 0 ? rect.Bottom + 40 : rect.Top + 1;
        Form->FilePane->FileListBox1MouseDown(&list, mbRight, {}, 2, y);
        Form->FilePane->FileListBoxMenuPopup(nullptr);
    };
    Select({"a.gif", "b.htm"});
    rightClick(1);
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_FALSE(Item("ViewasBackground1").Visible());
    rightClick(2);
    EXPECT_EQ(list.SelCount(), 1);
    EXPECT_TRUE(list.Selected(2));
    EXPECT_TRUE(Item("ViewasBackground1").Visible());
    rightClick(-1);
    EXPECT_EQ(list.SelCount(), 1);
    rightClick(0);
    EXPECT_EQ(list.SelCount(), 1);
    EXPECT_TRUE(list.Selected(0));
    EXPECT_TRUE(Item("ViewasBackground1").Visible());
    list.SetSelected(0, false);
    Form->FilePane->FileListBoxMenuPopup(nullptr);
    EXPECT_FALSE(Item("Copy2").Enabled());
}

// The list's right-click menu opens with its top-left corner at the pointer. Low on the screen,
// where it cannot hang down whole from there, it rises only as far as it must: it never turns
// over to end at the pointer.
TEST_F(FilePaneTest, RightClickMenuOpensAtThePointer) {
    for (const char* name : {"a.htm", "b.htm"})
        Make(name);
    MakeWindow();
    Form->Show();
    TFileListBox& list = *Form->WorkingFileList();
    const std::pair<int, bool> cases[] = {{2, true}, {list.ClientHeight() - 3, false}};
    for (auto [y, roomBelow] : cases) {
        SCOPED_TRACE(y);
        TRect menu{};
        TRect area{};
        TestHooks::OpenNextPopup([&](const TRect& bounds, const TRect& workArea) {
            menu = bounds;
            area = workArea;
        });
        TestHooks::ClickMouse(list, 5, y, mbRight);
        ASSERT_FALSE(IsRectEmpty(menu));
        const TPoint pointer = list.ClientToScreen(TPoint{5, y});
        ASSERT_EQ(pointer.y + menu.Height() <= area.Bottom, roomBelow);
        EXPECT_EQ(menu.Left, pointer.x);
        EXPECT_EQ(menu.Top, std::min(pointer.y, area.Bottom - menu.Height()));
    }
}

// The pane's items stand where the window has always had them: after the File menu's own items,
// Include Multimedia before Work Offline and the list's items last in the View menu, File Masks
// last in Preferences.
TEST_F(FilePaneTest, TheItemsKeepTheirPlacesInTheMenus) {
    MakeWindow(MakeMainWindow());
    auto names = [](TMenuItem* menu, int first, int count) {
        std::vector<String> found;
        for (int i = first; i < first + count; ++i)
            found.push_back(menu->Items(i)->Name());
        return found;
    };
    TMenuItem* file = Form->File1;
    EXPECT_EQ(names(file, file->Count() - 4, 4),
              (std::vector<String>{"Exit1", "FileManagement1", "Details2", "ViewasBackground2"}));
    TMenuItem* view = Form->View1;
    EXPECT_EQ(names(view, view->IndexOf(&Item("WorkOffline1")) - 1, 2),
              (std::vector<String>{"IncludeMultimedia1", "WorkOffline1"}));
    // Text Only, of the report pane, ends the menu.
    EXPECT_EQ(names(view, view->Count() - 6, 6),
              (std::vector<String>{"HTMLonly1", "ShowImages1", "ShowAllFiles1", "UpdateListing",
                                   "SelectModified2", "TextOnly1"}));
    TMenuItem* preferences = Form->Preferences1;
    EXPECT_EQ(names(preferences, preferences->Count() - 2, 2),
              (std::vector<String>{"TextFiles1", "FileMasks1"}));
}

// As the File menu drops down, Properties and Analyse are offered for the list's current file, or
// in help-pointer mode (never Analyse while an analysis runs: the analyser's tests show it).
TEST_F(FilePaneTest, TheFileMenuOffersTheCurrentFilesCommands) {
    Make("a.htm");
    MakeWindow();
    TFileListBox& list = *Form->WorkingFileList();
    list.Update();
    struct TCase {
        const char* Name;
        int ItemIndex;
        TCursor Cursor;
        bool Properties;
        bool Analyse;
    } cases[] = {
        {"no current file", -1, crDefault, false, false},
        {"a current file", 0, crDefault, true, true},
        {"help-pointer mode", -1, crHelp, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        list.SetItemIndex(c.ItemIndex);
        Screen->SetCursor(c.Cursor);
        Form->File1->Click();
        EXPECT_EQ(Item("Details2").Enabled(), c.Properties);
        EXPECT_EQ(Item("Analyse1").Enabled(), c.Analyse);
    }
    Screen->SetCursor(crDefault);
}

// A recent file chosen in the File menu opens and the list takes the filter's text as its mask,
// a text typed there and not yet entered too.
TEST_F(FilePaneTest, ARecentFileListsTheFilterText) {
    for (const char* name : {"a.htm", "b.css"})
        Make(name);
    const String page = Make("c.htm");
    MakeWindow();
    FilterCombo().SetText("*.css");
    Named<TMRUFileList>(*Form, "MRU").AddToTop(page);
    TestSupport::RecentEntry(Named<TMRUFileList>(*Form, "MRU"), page).Click();
    EXPECT_EQ(Form->FileNames[0], page);
    EXPECT_EQ(Listed(), (std::vector<String>{"b.css"}));
}

// Dropped files are copied into the list's folder; one that is gone is reported and the rest
// still arrive.
TEST_F(FilePaneTest, FilesDroppedOnTheListAreCopiedIn) {
    String outside = IncludeTrailingPathDelimiter(TestSupport::Sandbox("outside"));
    std::filesystem::create_directories(outside);
    WriteProgramFile(outside + "new.htm", "dropped");
    MakeWindow();
    Form->Show();
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(TestHooks::DropFiles(*Form->WorkingFileList(),
                                     {outside + "gone.htm", outside + "new.htm"}));
    EXPECT_EQ(ReadFileBytes(Site + "new.htm"), "dropped");
    EXPECT_EQ(Listed(), (std::vector<String>{"new.htm"}));
    EXPECT_EQ(MessageTexts().size(), 1u);
}

// The question names the count and the Trash; Yes sends the files there with their restore
// information, Shift deletes for good, No touches nothing.
TEST_F(FilePaneTest, DeleteAsksThenUsesTheTrashOrNot) {
    for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm"})
        Make(name);
    MakeWindow();
    Form->Show();
    Form->WorkingFileList()->SetFocus();
    struct Case {
        std::initializer_list<String> Names;
        bool Shift;
        int Answer;
        const char* Question;
    };
    const Case cases[] = {
        {{"a.htm"}, false, IDNO, "Are you sure you want to send this file to the Recycle Bin?"},
        {{"a.htm"}, false, IDYES, "Are you sure you want to send this file to the Recycle Bin?"},
        {{"b.htm", "c.htm", "d.htm"},
         true,
         IDYES,
         "Are you sure you want to delete these 3 files?"},
    };
    for (const Case& c : cases) {
        Select(c.Names);
        TestHooks::SetKeyDown(VK_SHIFT, c.Shift);
        TestHooks::AnswerMessageBox(c.Answer);
        Item("Delete1").Click();
        EXPECT_EQ(MessageTexts().back(), c.Question);
        EXPECT_EQ(FileExists(Site + *c.Names.begin()), c.Answer == IDNO);
    }
    TestHooks::SetKeyDown(VK_SHIFT, false);
    // The hidden Del w/o Bin item deletes for good without Shift.
    Make("e.htm");
    Select({"e.htm"});
    TestHooks::AnswerMessageBox(IDYES);
    TestSupport::Named<TMenuItem>(*Form, "DelwoBin1").Click();
    EXPECT_EQ(MessageTexts().back(), "Are you sure you want to delete this file?");
    EXPECT_FALSE(FileExists(Site + "e.htm"));
    // With a page focused, Delete cuts the page's selection and no file is touched.
    Make("f.htm");
    Select({"f.htm"});
    UsePage(*Form, 0, Site + "p.htm", "keep cut");
    Form->Memos[0]->SetFocus();
    Form->Memos[0]->SetSelStart(5);
    Form->Memos[0]->SetSelLength(3);
    Item("Delete1").Click();
    EXPECT_EQ(Form->Memos[0]->Text(), "keep ");
    EXPECT_TRUE(FileExists(Site + "f.htm"));
    String trash = TestSupport::Sandbox("xdg-data/Trash");
    EXPECT_TRUE(FileExists(trash + "/files/a.htm"));
    EXPECT_FALSE(FileExists(trash + "/files/b.htm"));
    EXPECT_EQ(Pos("Path=" + Site + "a.htm\n", ReadFileBytes(trash + "/info/a.htm.trashinfo")), 14);
    EXPECT_EQ(Listed(), (std::vector<String>{"f.htm"}));
    EXPECT_TRUE(TestSupport::Named<TJCopy>(*Form, "JCopy1").ConfirmFiles());
}

// Copying onto a file that is there asks first: No keeps the old file, and the run ends with
// what was copied and what was not.
TEST_F(FilePaneTest, CopyNeverOverwritesWithoutYesAndReportsAHalfDoneRun) {
    String upload = IncludeTrailingPathDelimiter(TestSupport::Sandbox("upload"));
    std::filesystem::create_directories(upload);
    WriteProgramFile(upload + "b.htm", "old");
    Make("a.htm", "new a");
    Make("b.htm", "new b");
    Make("c.htm", "new c");
    MakeWindow();
    Select({"a.htm", "b.htm", "c.htm"});
    DeleteProgramFile(Site + "c.htm");
    TestHooks::TDialogAnswer folder;
    folder.Accepted = true;
    folder.Folder = upload;
    TestHooks::AnswerDialog(folder);
    TestHooks::AnswerMessageBox(IDNO);
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::AnswerMessageBox(IDOK);
    Item("Copy2").Click();
    EXPECT_EQ(ReadFileBytes(upload + "a.htm"), "new a");
    EXPECT_EQ(ReadFileBytes(upload + "b.htm"), "old");
    EXPECT_FALSE(FileExists(upload + "c.htm"));
    EXPECT_EQ(MessageTexts().back(), "Copied:\r\na.htm\r\n\r\nNot copied:\r\nb.htm\r\nc.htm");
}

// Rename onto a name that is taken asks; No, or Enter, leaves both files. A change of case alone
// works.
TEST_F(FilePaneTest, RenameAsksBeforeReplacingAndChangesCaseAlone) {
    Make("a.htm", "a");
    Make("b.htm", "b");
    MakeWindow();
    auto renameTo = [&](const String& current, const String& name, int answer) {
        Select({current});
        TestHooks::AnswerModal([name](TForm& form) {
            dynamic_cast<TLocationForm&>(form).LocEdit->SetText(name);
            form.SetModalResult(mrOk);
        });
        if (answer >= 0) // none when the name is not taken
            TestHooks::AnswerMessageBox(answer);
        Item("Rename1").Click();
    };
    renameTo("a.htm", "b.htm", IDNO);
    EXPECT_EQ(ReadFileBytes(Site + "a.htm"), "a");
    EXPECT_EQ(ReadFileBytes(Site + "b.htm"), "b");
    EXPECT_EQ(MessageTexts().back(), "File \"" + Site + "b.htm\" already exists. Overwrite it?");
    renameTo("a.htm", "b.htm", TestHooks::DefaultButton);
    EXPECT_EQ(ReadFileBytes(Site + "b.htm"), "b") << "Enter keeps the file that is there";
    EXPECT_TRUE(FileExists(Site + "a.htm"));
    renameTo("a.htm", "A.htm", -1);
    EXPECT_EQ(Listed(), (std::vector<String>{"A.htm", "b.htm"}));
    EXPECT_EQ(Form->WorkingFileList()->FileName(), Site + "A.htm");
}

// Re-casing: a capital first letter lower-cases all, a small one capitals the part up to the
// first "." (a name without one ends all in small letters); a name whose new spelling another
// file has is left alone and named.
TEST_F(FilePaneTest, ChangeFilenameCaseNeverMergesFiles) {
    for (const char* name :
         {"Index.HTML", "page.Old.HTM", "README", "makefile", "Rakefile", "notes.txt", "NOTES.txt"})
        Make(name, name);
    MakeWindow();
    Select({"Index.HTML", "page.Old.HTM", "README", "makefile", "Rakefile", "NOTES.txt"});
    TestHooks::AnswerMessageBox(IDOK);
    Item("ChangeFilenameCase1").Click();
    EXPECT_EQ(Listed(), (std::vector<String>{"index.html", "makefile", "NOTES.txt", "notes.txt",
                                             "PAGE.old.htm", "rakefile", "readme"}));
    EXPECT_EQ(ReadFileBytes(Site + "NOTES.txt"), "NOTES.txt");
    EXPECT_EQ(ReadFileBytes(Site + "notes.txt"), "notes.txt");
    EXPECT_FALSE(FileExists(Site + "~00HTML~.TMP"));
    EXPECT_NE(Pos("\r\nNOTES.txt", MessageTexts().back()), 0);
}

// The temporary name of a re-casing is the program's own: a file of the user's that has it, and
// a link that has the next one, stay as they are, and the file is re-cased through a free name.
TEST_F(FilePaneTest, ChangeFilenameCaseNeverTakesAFileOrLinkForItsTemporaryName) {
    const String elsewhere = IncludeTrailingPathDelimiter(TestSupport::Sandbox("elsewhere"));
    std::filesystem::create_directories(elsewhere);
    WriteProgramFile(elsewhere + "linked.htm", "the linked file");
    Make("Index.HTML", "index");
    Make("~00HTML~.TMP", "the user's own");
    std::filesystem::create_symlink(elsewhere + "linked.htm", Site + "~00HTML~2.TMP");
    MakeWindow();
    Select({"Index.HTML"});
    Item("ChangeFilenameCase1").Click();
    EXPECT_EQ(ReadFileBytes(Site + "index.html"), "index");
    EXPECT_EQ(ReadFileBytes(Site + "~00HTML~.TMP"), "the user's own");
    EXPECT_TRUE(std::filesystem::is_symlink(Site + "~00HTML~2.TMP"));
    EXPECT_EQ(ReadFileBytes(elsewhere + "linked.htm"), "the linked file");
    EXPECT_EQ(Listed(), (std::vector<String>{"index.html", "~00HTML~.TMP", "~00HTML~2.TMP"}));
    EXPECT_TRUE(TestHooks::Prompts().empty());
}

// A copy onto a link takes the link's place, never writes through it; a folder swapped for a
// link while the replace question is asked gets nothing, and neither does the folder it leads
// to: the copy stops and says why. Enter at the question keeps the file that is there.
TEST_F(FilePaneTest, ACopyNeverWritesThroughALinkNorIntoAFolderSwappedForOne) {
    const String upload = IncludeTrailingPathDelimiter(TestSupport::Sandbox("upload"));
    const String other = IncludeTrailingPathDelimiter(TestSupport::Sandbox("other"));
    std::filesystem::create_directories(upload);
    std::filesystem::create_directories(other);
    WriteProgramFile(other + "linked.htm", "the linked file");
    std::filesystem::create_symlink(other + "linked.htm", upload + "a.htm");
    WriteProgramFile(upload + "b.htm", "old b");
    Make("a.htm", "new a");
    Make("b.htm", "new b");
    MakeWindow();

    TestHooks::TDialogAnswer folder;
    folder.Accepted = true;
    folder.Folder = upload;
    Select({"a.htm", "b.htm"});
    TestHooks::AnswerDialog(folder);
    TestHooks::AnswerMessageBox(TestHooks::DefaultButton); // a.htm: replace the link?
    TestHooks::AnswerMessageBox(TestHooks::DefaultButton); // b.htm: replace the file?
    Item("Copy2").Click();
    EXPECT_TRUE(std::filesystem::is_symlink(upload + "a.htm"));
    EXPECT_EQ(ReadFileBytes(upload + "b.htm"), "old b");

    TestHooks::AnswerDialog(folder);
    TestHooks::AnswerMessageBox(IDYES); // a.htm: replace the link
    TestHooks::AnswerMessageBox(IDYES, [&] {
        std::filesystem::rename(upload, TestSupport::Sandbox("moved"));
        std::filesystem::create_directory_symlink(other, ExcludeTrailingPathDelimiter(upload));
    });
    TestHooks::AnswerMessageBox(IDOK); // the copy cannot go on
    TestHooks::AnswerMessageBox(IDOK); // what was copied and what was not
    Item("Copy2").Click();
    const String moved = IncludeTrailingPathDelimiter(TestSupport::Sandbox("moved"));
    EXPECT_FALSE(std::filesystem::is_symlink(moved + "a.htm"));
    EXPECT_EQ(ReadFileBytes(moved + "a.htm"), "new a");
    EXPECT_EQ(ReadFileBytes(other + "linked.htm"), "the linked file");
    EXPECT_EQ(ReadFileBytes(moved + "b.htm"), "old b");
    EXPECT_FALSE(FileExists(other + "b.htm"));
    EXPECT_EQ(MessageTexts().back(), "Copied:\r\na.htm\r\n\r\nNot copied:\r\nb.htm");
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
}

// Renaming onto a link replaces the link, and deleting a link deletes the link: the file it leads
// to stays as it is.
TEST_F(FilePaneTest, RenameOntoALinkAndDeletingALinkLeaveTheFileItLeadsTo) {
    const String other = IncludeTrailingPathDelimiter(TestSupport::Sandbox("other"));
    std::filesystem::create_directories(other);
    WriteProgramFile(other + "linked.htm", "the linked file");
    std::filesystem::create_symlink(other + "linked.htm", Site + "l.htm");
    std::filesystem::create_symlink(other + "linked.htm", Site + "m.htm");
    Make("a.htm", "a");
    MakeWindow();
    Select({"a.htm"});
    TestHooks::AnswerModal([](TForm& form) {
        dynamic_cast<TLocationForm&>(form).LocEdit->SetText("l.htm");
        form.SetModalResult(mrOk);
    });
    TestHooks::AnswerMessageBox(IDYES);
    TestHooks::AnswerMessageBox(IDYES); // the shell's own question
    Item("Rename1").Click();
    EXPECT_FALSE(std::filesystem::is_symlink(Site + "l.htm"));
    EXPECT_EQ(ReadFileBytes(Site + "l.htm"), "a");
    EXPECT_EQ(ReadFileBytes(other + "linked.htm"), "the linked file");

    Form->Show();
    Form->WorkingFileList()->SetFocus();
    Select({"m.htm"});
    TestHooks::AnswerMessageBox(IDYES);
    TestSupport::Named<TMenuItem>(*Form, "DelwoBin1").Click();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Site + "m.htm")));
    EXPECT_EQ(ReadFileBytes(other + "linked.htm"), "the linked file");

    // The folder swapped for a link to another while the replace question is asked: nothing is
    // renamed, there or here, and the user is told why.
    Make("b.htm", "b");
    WriteProgramFile(other + "l.htm", "other's l");
    Select({"b.htm"});
    TestHooks::AnswerModal([](TForm& form) {
        dynamic_cast<TLocationForm&>(form).LocEdit->SetText("l.htm");
        form.SetModalResult(mrOk);
    });
    const String moved = TestSupport::Sandbox("moved") + "/";
    TestHooks::AnswerMessageBox(IDYES, [&] {
        std::filesystem::rename(ExcludeTrailingPathDelimiter(Site),
                                ExcludeTrailingPathDelimiter(moved));
        std::filesystem::create_directory_symlink(ExcludeTrailingPathDelimiter(other),
                                                  ExcludeTrailingPathDelimiter(Site));
    });
    TestHooks::AnswerMessageBox(IDOK);
    Item("Rename1").Click();
    EXPECT_NE(Pos("Nothing was replaced.", MessageTexts().back()), 0);
    EXPECT_NE(Pos(Site + "l.htm", MessageTexts().back()), 0);
    EXPECT_EQ(ReadFileBytes(moved + "b.htm"), "b");
    EXPECT_EQ(ReadFileBytes(moved + "l.htm"), "a");
    EXPECT_EQ(ReadFileBytes(other + "l.htm"), "other's l");
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
}

// The files listed are copied from the folder listed, even after another program moved it away
// and put a link to another folder at its path; once the list is read again, it is the other
// folder's files that are listed and copied.
TEST_F(FilePaneTest, TheFilesListedAreTakenFromTheFolderListedUntilTheListIsReadAgain) {
    const String upload = IncludeTrailingPathDelimiter(TestSupport::Sandbox("upload"));
    const String other = IncludeTrailingPathDelimiter(TestSupport::Sandbox("other"));
    std::filesystem::create_directories(upload);
    std::filesystem::create_directories(other);
    WriteProgramFile(other + "a.htm", "other's a");
    Make("a.htm", "listed a");
    MakeWindow();
    Select({"a.htm"});
    std::filesystem::rename(ExcludeTrailingPathDelimiter(Site), TestSupport::Sandbox("moved"));
    std::filesystem::create_directory_symlink(ExcludeTrailingPathDelimiter(other),
                                              ExcludeTrailingPathDelimiter(Site));
    TestHooks::TDialogAnswer folder;
    folder.Accepted = true;
    folder.Folder = upload;
    TestHooks::AnswerDialog(folder);
    Item("Copy2").Click();
    EXPECT_EQ(ReadFileBytes(upload + "a.htm"), "listed a");

    Item("Updatelisting1").Click();
    Select({"a.htm"});
    TestHooks::AnswerDialog(folder);
    TestHooks::AnswerMessageBox(IDYES); // replace the copy made before
    Item("Copy2").Click();
    EXPECT_EQ(ReadFileBytes(upload + "a.htm"), "other's a");
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
}

// What goes into the folder listed, a file dropped on the list or a copy under a new name, lands
// in it after another program moved it away and put a link to another folder at its path.
TEST_F(FilePaneTest, WhatGoesIntoTheFolderListedLandsInItAfterItWasSwappedForALink) {
    const String outside = IncludeTrailingPathDelimiter(TestSupport::Sandbox("outside"));
    const String other = IncludeTrailingPathDelimiter(TestSupport::Sandbox("other"));
    const String moved = IncludeTrailingPathDelimiter(TestSupport::Sandbox("moved"));
    std::filesystem::create_directories(other);
    std::filesystem::create_directories(outside);
    WriteProgramFile(outside + "dropped.htm", "dropped");
    Make("a.htm", "listed a");
    MakeWindow();
    Form->Show();
    // The site folder listed, then swapped; and back, once the list has been read again.
    auto listAndSwap = [&] {
        Select({"a.htm"});
        std::filesystem::rename(ExcludeTrailingPathDelimiter(Site),
                                ExcludeTrailingPathDelimiter(moved));
        std::filesystem::create_directory_symlink(ExcludeTrailingPathDelimiter(other),
                                                  ExcludeTrailingPathDelimiter(Site));
    };
    auto swapBack = [&] {
        std::filesystem::remove(ExcludeTrailingPathDelimiter(Site));
        std::filesystem::rename(ExcludeTrailingPathDelimiter(moved),
                                ExcludeTrailingPathDelimiter(Site));
    };
    listAndSwap();
    ASSERT_TRUE(TestHooks::DropFiles(*Form->WorkingFileList(), {outside + "dropped.htm"}));
    EXPECT_EQ(ReadFileBytes(moved + "dropped.htm"), "dropped");
    swapBack();
    listAndSwap();
    TestHooks::AnswerModal([](TForm& form) {
        dynamic_cast<TLocationForm&>(form).LocEdit->SetText("copy.htm");
        form.SetModalResult(mrOk);
    });
    Item("MakeSecondCopy1").Click();
    EXPECT_EQ(ReadFileBytes(moved + "copy.htm"), "listed a");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other),
                            std::filesystem::directory_iterator()),
              0)
        << "the other folder is as it was";
}

// A folder listed that another program removed since, putting another at its path: the user is
// told, and nothing is done in the folder that stands there now.
TEST_F(FilePaneTest, WhenTheFolderListedIsGoneNothingIsDoneInTheOneAtItsPath) {
    Make("a.htm", "listed a");
    MakeWindow();
    Select({"a.htm"});
    std::filesystem::remove_all(Site);
    std::filesystem::create_directories(Site);
    Make("a.htm", "new folder's a");
    TestHooks::AnswerModal([](TForm& form) {
        dynamic_cast<TLocationForm&>(form).LocEdit->SetText("b.htm");
        form.SetModalResult(mrOk);
    });
    TestHooks::AnswerMessageBox(IDOK);
    Item("Rename1").Click();
    EXPECT_EQ(MessageTexts().back(),
              "The folder " + ExcludeTrailingPathDelimiter(Site) + " is no longer there.");
    EXPECT_EQ(ReadFileBytes(Site + "a.htm"), "new folder's a");
    EXPECT_FALSE(FileExists(Site + "b.htm"));
}

// Deleting the open folder is refused; a folder that holds files is asked about and then kept,
// with the system's reason.
TEST_F(FilePaneTest, DeleteFolder) {
    std::filesystem::create_directories(Site + "full");
    Make("full/page.htm");
    MakeWindow();
    TQmDirectoryListBox& folders = Folders();
    folders.SetItemIndex(folders.Items().IndexOf("site"));
    TestHooks::AnswerMessageBox(IDOK);
    Item("DeleteFolder1").Click();
    EXPECT_EQ(MessageTexts().back(),
              "Cannot delete current folder.\r\nPlease change to another one");

    folders.SetItemIndex(folders.Items().Count() - 1);
    TestHooks::AnswerMessageBox(IDYES);
    TestHooks::AnswerMessageBox(IDOK);
    Item("DeleteFolder1").Click();
    EXPECT_EQ(TestHooks::Prompts().back().Caption, "Deletion Failed");
    EXPECT_EQ(TestHooks::Prompts().back().Text, "Directory not empty");
    EXPECT_TRUE(FileExists(Site + "full/page.htm"));

    // A folder above the open one holds it.
    folders.SetItemIndex(folders.Items().IndexOf("site") - 1);
    TestHooks::AnswerMessageBox(IDYES);
    TestHooks::AnswerMessageBox(IDOK);
    Item("DeleteFolder1").Click();
    EXPECT_EQ(TestHooks::Prompts().back().Text, "Directory not empty");
    EXPECT_TRUE(FileExists(Site + "full/page.htm"));
}

// A folder above the one listed goes from the folder that holds it where it stands, even after
// another program swapped that folder's path for a link to another folder holding an empty folder
// of the name: the other folder keeps it, and the folder above, which holds the one listed, stays
// with the system's reason.
TEST_F(FilePaneTest, DeletingAFolderAboveTheOneListedActsWhereItStands) {
    const String group = TestSupport::Sandbox("group");
    const String other = TestSupport::Sandbox("other");
    std::filesystem::create_directories(group + "/above/site");
    std::filesystem::create_directories(other + "/above");
    MakeWindow();
    Folders().SetDirectory(group + "/above/site");
    TQmDirectoryListBox& folders = Folders();
    folders.SetItemIndex(folders.Items().IndexOf("above"));
    TestHooks::AnswerMessageBox(IDYES, [&] {
        std::filesystem::rename(group, group + "-away");
        std::filesystem::create_directory_symlink(other, group);
    });
    TestHooks::AnswerMessageBox(IDOK);
    Item("DeleteFolder1").Click();
    EXPECT_EQ(TestHooks::Prompts().back().Caption, "Deletion Failed");
    EXPECT_EQ(TestHooks::Prompts().back().Text, "Directory not empty");
    EXPECT_TRUE(DirectoryExists(other + "/above"));
    EXPECT_TRUE(DirectoryExists(group + "-away/above/site"));
}

// A command that found the folder listed gone reads the list again from what stands at its path
// now, so the next command works on what the list shows.
TEST_F(FilePaneTest, AfterTheFolderListedWasFoundGoneTheNextCommandWorks) {
    Make("a.htm", "listed a");
    MakeWindow();
    Form->Show();
    Select({"a.htm"});
    std::filesystem::remove_all(Site);
    std::filesystem::create_directories(Site);
    Make("a.htm", "new folder's a");
    TFileListBox& list = *Form->WorkingFileList();
    list.SetFocus();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        list.SetSelected(list.Items().IndexOf("a.htm"), true);
        TestHooks::AnswerMessageBox(IDYES);
        if (round == 0)
            TestHooks::AnswerMessageBox(IDOK); // the folder is no longer there
        Item("Delete1").Click();
    }
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
    EXPECT_FALSE(FileExists(Site + "a.htm"));
    EXPECT_EQ(MessageTexts().back(), "Are you sure you want to send this file to the Recycle Bin?");
}

// The file pane's commands while another program swaps the folder they act in for a link to
// another folder and back, every 20 microseconds, for the whole of each command, with Enter at
// every question the command brings: in each of 300 rounds the user's file is acted on in the
// user's folder, the other folder keeps every byte and name, and no new file of the command's is
// left behind; or, told why, it leaves the user's files as they were. A folder chosen in the
// folder browser is held from the moment the browser gives it: chosen while its path led to the
// other folder, the page whose name is taken there is asked about, and Enter keeps it where it
// was.
TEST_F(FilePaneTest, CommandsActInTheirFoldersWhileAnotherProgramSwapsThem) {
    const String upload = TestSupport::Sandbox("upload");
    const String other = TestSupport::Sandbox("other");
    enum TAsks { DeleteQuestion, NewName, Folder };
    struct Case {
        const char* Item;
        const char* Swapped; // "site" or "upload"
        TAsks Asks;
        std::vector<const char*> Gone; // the user's files gone after it, in the sandbox
        std::vector<const char*> Made; // and made, with the user's page's bytes
    };
    const Case cases[] = {
        {"Delete1", "site", DeleteQuestion, {"site/page.htm"}, {}},
        {"Rename1", "site", NewName, {"site/page.htm"}, {"site/copy.htm"}},
        {"MakeSecondCopy1", "site", NewName, {}, {"site/page.htm", "site/copy.htm"}},
        {"Move2", "upload", Folder, {"site/page.htm"}, {"upload/page.htm"}},
        {"Copy2", "upload", Folder, {}, {"site/page.htm", "upload/page.htm"}},
    };
    const std::map<String, String> others = {{"page.htm", "other's page"},
                                             {"copy.htm", "other's copy"}};
    auto filesIn = [](const String& folder) {
        std::map<String, String> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files[entry.path().filename().string()] =
                entry.is_regular_file() ? ReadFileBytes(entry.path().string()) : "not a file";
        return files;
    };
    auto isUsersPage = [](const char* name) {
        const String path = TestSupport::Sandbox(name);
        return FileExists(path) && ReadFileBytes(path) == "the user's page";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        MakeWindow();
        Form->Show();
        const String swapped = TestSupport::Sandbox(c.Swapped);
        int faults = 0;
        for (int round = 0; round < 300 && faults < 3; ++round) {
            for (const String& folder : {other, upload, ExcludeTrailingPathDelimiter(Site)}) {
                std::filesystem::remove_all(folder);
                std::filesystem::create_directories(folder);
            }
            for (const auto& [name, bytes] : others)
                TestSupport::PlantFile(other + "/" + name, bytes);
            Make("page.htm", "the user's page");
            Select({"page.htm"});
            Form->WorkingFileList()->SetFocus();
            if (c.Asks == DeleteQuestion)
                TestHooks::AnswerMessageBox(IDYES);
            if (c.Asks == NewName)
                TestHooks::AnswerModal([](TForm& form) {
                    dynamic_cast<TLocationForm&>(form).LocEdit->SetText("copy.htm");
                    form.SetModalResult(mrOk);
                });
            if (c.Asks == Folder) {
                TestHooks::TDialogAnswer into;
                into.Accepted = true;
                into.Folder = upload;
                TestHooks::AnswerDialog(into);
            }
            for (int enter = 0; enter < 4; ++enter)
                TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
            const int queued = TestHooks::QueuedAnswers();
            {
                TFolderSwapper swapper(swapped, other);
                Item(c.Item).Click();
            }
            const int questionsBeyond = queued - TestHooks::QueuedAnswers() - 1;
            std::vector<String> wrong;
            if (filesIn(other) != others)
                wrong.push_back("the other folder changed");
            // Left as it was, the user told why: the folder chosen led to the other folder, or the
            // folder listed could not be found where the swaps had it at that moment.
            const bool keptAfterAQuestion =
                questionsBeyond == 1 && isUsersPage("site/page.htm") &&
                !std::filesystem::exists(TestSupport::Sandbox("upload/page.htm")) &&
                !std::filesystem::exists(TestSupport::Sandbox("site/copy.htm"));
            if (!keptAfterAQuestion) {
                for (const char* gone : c.Gone)
                    if (std::filesystem::exists(TestSupport::Sandbox(gone)))
                        wrong.push_back(String(gone) + " is still there");
                for (const char* made : c.Made)
                    if (!isUsersPage(made))
                        wrong.push_back(String(made) + " is not the user's page");
                if (questionsBeyond != 0)
                    wrong.push_back(IntToStr(questionsBeyond) + " more prompts came");
            }
            for (const String& folder : {Site, upload + "/"})
                for (const auto& [name, bytes] : filesIn(folder))
                    if (name.starts_with("."))
                        wrong.push_back("left behind: " + folder + name);
            String told;
            for (const String& text : MessageTexts())
                told += "\n  told: " + text;
            TestHooks::Reset();
            faults += wrong.empty() ? 0 : 1;
            for (const String& problem : wrong)
                ADD_FAILURE() << "round " << round << ": " << problem << told;
        }
    }
}

// A file system that has neither the exclusive rename nor hard links (a FAT stick mounted
// through FUSE), as a test hook makes renameat2's flag and linkat fail: every command still does
// its work.
TEST_F(FilePaneTest, CommandsWorkWithoutTheExclusiveRenameOrHardLinks) {
    const String upload = IncludeTrailingPathDelimiter(TestSupport::Sandbox("upload"));
    struct Missing {
        int Rename;
        int Link;
    };
    const Missing missing[] = {{ENOSYS, EPERM}, {EINVAL, EPERM}, {EINVAL, 0}};
    for (const Missing& m : missing) {
        SCOPED_TRACE(String(strerror(m.Rename)) + ", " + strerror(m.Link));
        std::filesystem::remove_all(Site);
        std::filesystem::remove_all(upload);
        std::filesystem::create_directories(upload);
        std::filesystem::create_directories(Site);
        Make("a.htm", "a");
        Make("b.htm", "b");
        Make("c.htm", "c");
        Make("taken.htm", "taken");
        MakeWindow();
        Form->Show();
        SetMissingFileSystemCallsForTests(m.Rename, m.Link);
        auto named = [](const String& name) {
            TestHooks::AnswerModal([name](TForm& form) {
                dynamic_cast<TLocationForm&>(form).LocEdit->SetText(name);
                form.SetModalResult(mrOk);
            });
        };
        Select({"a.htm"});
        named("a copy.htm");
        Item("MakeSecondCopy1").Click();
        Select({"a.htm"});
        named("taken.htm");
        TestHooks::AnswerMessageBox(IDYES); // overwrite it?
        TestHooks::AnswerMessageBox(IDYES); // the shell's own question
        Item("MakeSecondCopy1").Click();
        Select({"b.htm"});
        named("renamed.htm");
        Item("Rename1").Click();
        Select({"c.htm"});
        TestHooks::TDialogAnswer into;
        into.Accepted = true;
        into.Folder = upload;
        TestHooks::AnswerDialog(into);
        Item("Move2").Click();
        Select({"a.htm"});
        Form->WorkingFileList()->SetFocus();
        TestHooks::AnswerMessageBox(IDYES);
        Item("Delete1").Click();
        SetMissingFileSystemCallsForTests(0, 0);
        EXPECT_EQ(Listed(), (std::vector<String>{"a copy.htm", "renamed.htm", "taken.htm"}));
        EXPECT_EQ(ReadFileBytes(Site + "a copy.htm"), "a");
        EXPECT_EQ(ReadFileBytes(Site + "taken.htm"), "a");
        EXPECT_EQ(ReadFileBytes(Site + "renamed.htm"), "b");
        EXPECT_EQ(ReadFileBytes(upload + "c.htm"), "c");
        EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
        EXPECT_EQ(MessageTexts().size(), 3u) << "no failure was told";
        TestHooks::Reset();
    }
}

// A progress window never covers or blocks a question: while the shell asks whether to replace
// a file, its progress window, shown on the screen at once here, stands aside.
TEST_F(FilePaneTest, TheProgressWindowStandsAsideWhileAQuestionIsAsked) {
    Make("a.htm", "a");
    Make("b.htm", "b");
    MakeWindow();
    SetShellProgressWindowsForTests(0);
    Select({"a.htm"});
    TestHooks::AnswerModal([](TForm& form) {
        dynamic_cast<TLocationForm&>(form).LocEdit->SetText("b.htm");
        form.SetModalResult(mrOk);
    });
    TestHooks::AnswerMessageBox(IDYES); // overwrite it?
    bool shownAtTheQuestion = true;
    TestHooks::AnswerMessageBox(IDYES, [&] {
        Application->ProcessMessages();
        shownAtTheQuestion = ShellProgressOnScreen();
    });
    ShellProgressShown().clear();
    Item("Rename1").Click();
    SetShellProgressWindowsForTests(-1);
    EXPECT_EQ(ShellProgressShown(), (std::vector<String>{"Renaming..."}));
    EXPECT_FALSE(shownAtTheQuestion);
    EXPECT_EQ(ReadFileBytes(Site + "b.htm"), "a");
    EXPECT_EQ(TestHooks::Prompts().back().Caption, "Confirm File Replace");
}

// The files written at or after the start of the period are selected, the rest deselected, and
// the count is told.
TEST_F(FilePaneTest, SelectModifiedFilesByTheirTimes) {
    TDateTime today = EncodeDate(2026, 5, 20);
    SetClockForTests([today] { return today + EncodeTime(15, 0, 0, 0); });
    const std::pair<const char*, TDateTime> files[] = {
        {"midnight.htm", today},
        {"before.htm", today - EncodeTime(0, 0, 1, 0)},
        {"week.htm", today - 6.5},
        {"old.htm", today - 40},
    };
    for (auto [name, time] : files)
        FileSetTimes(Make(name), time, time);
    MakeWindow();
    auto selected = [&] {
        std::vector<String> names;
        for (int i = 0; i < Form->WorkingFileList()->Items().Count(); ++i)
            if (Form->WorkingFileList()->Selected(i))
                names.push_back(Form->WorkingFileList()->Items()[i]);
        return names;
    };
    // The file pop-up's items and the View menu's, by their names.
    struct Case {
        const char* Item;
        std::vector<String> Selected;
    };
    const Case cases[] = {
        {"Today1", {"midnight.htm"}},
        {"N7days2", {"before.htm", "midnight.htm", "week.htm"}},
        {"Today2", {"midnight.htm"}},
        {"L1", {"before.htm", "midnight.htm", "week.htm"}},
        {"Last24hours2", {"before.htm", "midnight.htm"}},
        {"N7days1", {"before.htm", "midnight.htm", "week.htm"}},
    };
    for (const Case& c : cases) {
        auto* item = dynamic_cast<TMenuItem*>(Form->FindComponent(c.Item));
        ASSERT_NE(item, nullptr) << c.Item;
        TestHooks::AnswerModalResult(mrOk);
        item->Click();
        EXPECT_EQ(selected(), c.Selected) << c.Item;
        EXPECT_EQ(TestHooks::Prompts().back().Kind, "Form");
    }
    FileSetTimes(Site + "midnight.htm", today - 2, today - 2);
    TestHooks::AnswerModalResult(mrOk);
    Item("Today1").Click();
    EXPECT_TRUE(selected().empty());

    // Sessions come from sessions.ini; one that was never recorded selects nothing.
    TIniFile sessions(ProgramFolder() + "sessions.ini");
    int total = sessions.ReadInteger("Sessions", "Total", 0);
    sessions.WriteString("Sessions", "S" + IntToStr(total), "garbage");
    TestHooks::AnswerMessageBox(IDOK);
    Item("ThisSession1").Click();
    EXPECT_EQ(MessageTexts().back(), "Can't find Session Record");
    sessions.WriteString("Sessions", "S" + IntToStr(total), FloatToStr(today - 7));
    TestHooks::AnswerModalResult(mrOk);
    Item("ThisSession1").Click();
    EXPECT_EQ(selected(), (std::vector<String>{"before.htm", "midnight.htm", "week.htm"}));
    SetClockForTests({});
}

// The Custom dialog holds a number of sessions to the sessions recorded and other units to 999;
// 36 hours reach back a day and a half.
TEST_F(FilePaneTest, CustomPeriod) {
    TDateTime now = EncodeDate(2026, 5, 20) + EncodeTime(15, 0, 0, 0);
    SetClockForTests([now] { return now; });
    FileSetTimes(Make("inside.htm"), now - 1.49, now - 1.49);
    FileSetTimes(Make("outside.htm"), now - 1.51, now - 1.51);
    MakeWindow();
    int total = TIniFile(ProgramFolder() + "sessions.ini").ReadInteger("Sessions", "Total", 0);
    TestHooks::AnswerModal([total](TForm& form) {
        auto& dialog = dynamic_cast<TCustomAmendedForm&>(form);
        dialog.SetValue(total + 5);
        EXPECT_EQ(dialog.Value(), total);
        TestHooks::ClickMouse(*dialog.DaysButton, 5, 5);
        dialog.SetValue(500);
        EXPECT_EQ(dialog.Value(), 500);
        dialog.SetValue(1000);
        EXPECT_EQ(dialog.Value(), 999);
        dialog.HoursButton->SetChecked(true);
        dialog.SetValue(36);
        form.SetModalResult(mrOk);
    });
    TestHooks::AnswerModalResult(mrOk);
    Item("Custom1").Click();
    SetClockForTests({});
    EXPECT_TRUE(Form->WorkingFileList()->Selected(0));
    EXPECT_FALSE(Form->WorkingFileList()->Selected(1));
    EXPECT_EQ(Form->WorkingFileList()->Items()[0], "inside.htm");
}

// The last two sessions reach back to the start of the one before the current session.
TEST_F(FilePaneTest, CustomSessionsStartAtTheEarliestOfThem) {
    TDateTime today = EncodeDate(2026, 5, 20);
    SetClockForTests([today] { return today + EncodeTime(15, 0, 0, 0); });
    FileSetTimes(Make("older.htm"), today - 5, today - 5);
    FileSetTimes(Make("recent.htm"), today - 1, today - 1);
    MakeWindow();
    TIniFile sessions(ProgramFolder() + "sessions.ini");
    sessions.WriteInteger("Sessions", "Total", 3);
    sessions.WriteString("Sessions", "S1", FloatToStr(today - 10));
    sessions.WriteString("Sessions", "S2", FloatToStr(today - 3));
    sessions.WriteString("Sessions", "S3", FloatToStr(today));
    TestHooks::AnswerModal([](TForm& form) {
        TestSupport::Named<TRadioButton>(form, "SessionButton").SetChecked(true);
        dynamic_cast<TCustomAmendedForm&>(form).SetValue(2);
        form.SetModalResult(mrOk);
    });
    TestHooks::AnswerModalResult(mrOk);
    TestSupport::Named<TMenuItem>(*Form, "Custom1").Click();
    SetClockForTests({});
    auto& list = TestSupport::Named<TFileListBox>(*Form, "FileListBox1");
    ASSERT_EQ(Listed(), (std::vector<String>{"older.htm", "recent.htm"}));
    EXPECT_FALSE(list.Selected(0));
    EXPECT_TRUE(list.Selected(1));
}

// The properties report of a page and of an image, line by line, captions in blue.
TEST_F(FilePaneTest, PropertiesReport) {
    String gif = "GIF89a";
    gif.append("\x20\x00\x10\x00", 4).append(100, '\0');
    Make("pic.gif", gif);
    String page = Make("page.htm", String(1440, 'p'));
    TDateTime midnight = EncodeDate(2024, 3, 5);
    FileSetTimes(page, midnight + EncodeTime(14, 7, 9, 0), midnight);
    GlobalForm = new TGlobalForm(nullptr);
    MakeWindow();
    std::vector<String> lines[2];
    for (int i = 0; i < 2; ++i) {
        Select({i == 0 ? "page.htm" : "pic.gif"});
        TestHooks::AnswerModal([&lines, i](TForm& form) {
            auto& details = dynamic_cast<TDetailsForm&>(form);
            for (int l = 0; l < details.DetailsRE->Lines().Count(); ++l)
                lines[i].push_back(details.DetailsRE->Lines()[l]);
            details.DetailsRE->SetSelStart(2 + 3);
            details.DetailsRE->SetSelLength(1);
            EXPECT_EQ(details.DetailsRE->SelAttributes().Color(), 0xFF0000);
            form.SetModalResult(mrOk);
        });
        Item("Details1").Click();
        Form->WorkingFileList()->SetSelected(Form->WorkingFileList()->ItemIndex(), false);
    }
    delete GlobalForm;
    GlobalForm = nullptr;
    ASSERT_EQ(lines[0].size(), 13u);
    EXPECT_EQ(lines[0][1], "File Name:\tpage.htm");
    EXPECT_EQ(lines[0][2], "(DOS File Name:\tpage.htm)");
    EXPECT_EQ(lines[0][3], "Location:\t" + Site);
    EXPECT_EQ(lines[0][5], "File Size:\t1440 bytes");
    EXPECT_EQ(lines[0][6], "Download Time:\t14.4K=1.0  28.6K=0.5  33.6K=0.4  56.6K=0.3");
    EXPECT_EQ(lines[0][9], "Last Modified:\tTue 5 March 2024 at 14:07:09");
    EXPECT_EQ(lines[0][10], "Last Accessed:\tTue 5 March 2024");
    EXPECT_EQ(lines[0][12], "Attributes:\tNone");
    ASSERT_EQ(lines[1].size(), 14u);
    EXPECT_EQ(lines[1][7], "Physical size:\tWidth: 32  Height: 16");
    EXPECT_EQ(AttributesText(faArchive | faReadOnly), " Archive  ReadOnly  ");
}

// Move takes the selected files into the chosen folder and the list shows what is left; a file
// kept back by No stays where it was, and the run names what moved and what did not. Without a
// current file, or with the folder browser cancelled, nothing moves.
TEST_F(FilePaneTest, MoveTakesTheFilesAwayAndReportsAHalfDoneRun) {
    String upload = IncludeTrailingPathDelimiter(TestSupport::Sandbox("upload"));
    std::filesystem::create_directories(upload);
    WriteProgramFile(upload + "b.htm", "old");
    Make("a.htm", "new a");
    Make("b.htm", "new b");
    Make("c.htm", "c");
    MakeWindow();
    Item("Move2").Click();
    EXPECT_TRUE(TestHooks::Prompts().empty());

    Select({"a.htm", "b.htm"});
    TestHooks::AnswerDialogCancel();
    Item("Move1").Click();
    EXPECT_EQ(Listed(), (std::vector<String>{"a.htm", "b.htm", "c.htm"}));

    TestHooks::TDialogAnswer folder;
    folder.Accepted = true;
    folder.Folder = upload;
    TestHooks::AnswerDialog(folder);
    TestHooks::AnswerMessageBox(IDNO);
    TestHooks::AnswerMessageBox(IDOK);
    Item("Move2").Click();
    EXPECT_EQ(TestHooks::Prompts()[1].Kind, "FolderBrowser");
    EXPECT_EQ(TestHooks::Prompts()[1].Caption, "Move to");
    EXPECT_EQ(ReadFileBytes(upload + "a.htm"), "new a");
    EXPECT_FALSE(FileExists(Site + "a.htm"));
    EXPECT_EQ(ReadFileBytes(upload + "b.htm"), "old");
    EXPECT_EQ(ReadFileBytes(Site + "b.htm"), "new b");
    EXPECT_EQ(Listed(), (std::vector<String>{"b.htm", "c.htm"}));
    EXPECT_EQ(MessageTexts().back(), "Moved:\r\na.htm\r\n\r\nNot moved:\r\nb.htm");
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
}

// Copy As offers the name as the disk spells it; a bare name is copied into the list's folder and
// becomes the current item, a path goes where it says, a text without a file name is refused,
// and a name that is taken is asked about (Yes hands the copy to the shell, which asks once
// more before it replaces the file).
TEST_F(FilePaneTest, CopyAsCopiesUnderTheNewNameOrSaysWhyNot) {
    const String elsewhere = IncludeTrailingPathDelimiter(TestSupport::Sandbox("elsewhere"));
    std::filesystem::create_directories(elsewhere);
    const String takenQuestion = "File \"" + Site + "taken.htm\" already exists. Overwrite it?";
    struct Case {
        const char* Name;
        String Typed; // empty: the dialog is cancelled
        std::vector<int> Answers;
        String Copy;    // the file that then holds the copy, empty when none
        String Message; // the first message shown, empty when none
        String Caption;
        const char* Current; // the list's current file afterwards; not checked when null
    };
    const Case cases[] = {
        {"a bare name", "Copy.htm", {}, Site + "Copy.htm", "", "", "Copy.htm"},
        {"a path", elsewhere + "far.htm", {}, elsewhere + "far.htm", "", "", nullptr},
        {"no file name",
         elsewhere,
         {IDOK},
         "",
         "You have not given a new filename!",
         "Copy As...",
         "Page.htm"},
        {"taken, No", "taken.htm", {IDNO}, "", takenQuestion, "Quiltmarker", "Page.htm"},
        {"taken, Yes",
         "taken.htm",
         {IDYES, IDYES},
         Site + "taken.htm",
         takenQuestion,
         "Quiltmarker",
         "taken.htm"},
        {"cancelled", "", {}, "", "", "", "Page.htm"},
    };
    Make("Page.htm", "page");
    MakeWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestHooks::Reset();
        Make("taken.htm", "taken");
        TFileListBox& list = *Form->WorkingFileList();
        list.Update();
        for (int i = 0; i < list.Items().Count(); ++i)
            list.SetSelected(i, false);
        Select({"Page.htm"});
        String offered, label;
        TestHooks::AnswerModal([&](TForm& form) {
            auto& dialog = dynamic_cast<TLocationForm&>(form);
            offered = dialog.LocEdit->Text();
            label = dialog.LocLabel->Caption();
            dialog.LocEdit->SetText(c.Typed);
            form.SetModalResult(c.Typed.empty() ? mrCancel : mrOk);
        });
        for (int answer : c.Answers)
            TestHooks::AnswerMessageBox(answer);
        Item("MakeSecondCopy1").Click();
        EXPECT_EQ(offered, "Page.htm");
        EXPECT_EQ(label, "Make copy of Page.htm as:");
        const std::vector<String> messages = MessageTexts();
        EXPECT_EQ(messages.empty() ? String() : messages.front(), c.Message);
        if (!c.Message.empty()) {
            EXPECT_EQ(TestHooks::Prompts()[1].Caption, c.Caption);
        }
        if (!c.Copy.empty()) {
            EXPECT_EQ(ReadFileBytes(c.Copy), "page");
        } else if (c.Typed == "taken.htm") {
            EXPECT_EQ(ReadFileBytes(Site + "taken.htm"), "taken");
        }
        EXPECT_EQ(ReadFileBytes(Site + "Page.htm"), "page");
        if (c.Current) {
            EXPECT_EQ(list.FileName(), Site + c.Current);
        }
        EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
    }
    EXPECT_EQ(Listed(), (std::vector<String>{"Copy.htm", "Page.htm", "taken.htm"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere),
                            std::filesystem::directory_iterator()),
              1);
}

// New Folder makes the named folder in the folder list's folder and lists it; Cancel makes none,
// and a name that cannot be made is passed over without a word.
TEST_F(FilePaneTest, NewFolderMakesTheNamedFolder) {
    Make("file");
    MakeWindow();
    struct Case {
        const char* Name;
        String Typed;
        int Result;
        bool Made;
    };
    const Case cases[] = {
        {"a new name", "images", mrOk, true},
        {"cancelled", "cancelled", mrCancel, false},
        {"the name of a file", "file", mrOk, false},
        {"inside a missing folder", "missing/inner", mrOk, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestHooks::Reset();
        String label;
        TestHooks::AnswerModal([&](TForm& form) {
            auto& dialog = dynamic_cast<TLocationForm&>(form);
            label = dialog.LocLabel->Caption();
            EXPECT_EQ(dialog.LocEdit->Text(), "");
            dialog.LocEdit->SetText(c.Typed);
            form.SetModalResult(c.Result);
        });
        Item("NewFolder2").Click();
        EXPECT_EQ(label, "New folder in " + ExcludeTrailingPathDelimiter(Site));
        EXPECT_EQ(DirectoryExists(Site + c.Typed), c.Made);
        EXPECT_EQ(Folders().Items().IndexOf(c.Typed) >= 0, c.Made);
        EXPECT_EQ(TestHooks::Prompts().size(), 1u);
    }
    EXPECT_EQ(Folders().Directory(), ExcludeTrailingPathDelimiter(Site));
}

// Show All Files lists everything and checks all four filter items without storing a thing;
// each Images-only item lists its kind alone (the extension's case aside), touches no check and
// stores nothing.
TEST_F(FilePaneTest, ShowAllFilesAndImagesOnly) {
    for (const char* name : {"a.htm", "b.gif", "c.JPG", "d.png", "e.bmp", "f.txt"})
        Make(name);
    MakeWindow();
    TMenuItem* imagesOnly = &Item("Imagesonly1");
    struct Case {
        TMenuItem* Item;
        const char* Mask;
        std::vector<String> Listed;
    };
    const Case cases[] = {
        {imagesOnly->Items(0), "*.gif", {"b.gif"}},
        {imagesOnly->Items(1), "*.jpg", {"c.JPG"}},
        {imagesOnly->Items(2), "*.png", {"d.png"}},
        {imagesOnly->Items(3), "*.bmp", {"e.bmp"}},
        {imagesOnly->Items(4), "*.gif;*.jpg;*.png;*.bmp", {"b.gif", "c.JPG", "d.png", "e.bmp"}},
        {&Item("ShowAllFiles1"), "*.*", {"a.htm", "b.gif", "c.JPG", "d.png", "e.bmp", "f.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mask);
        Item("ShowHTMLonly1").Click();
        TRegistry reg;
        reg.OpenKey(ProductKey, true);
        reg.DeleteValue("ShowImages");
        reg.DeleteValue("ShowMultiMedia");
        c.Item->Click();
        EXPECT_EQ(FilterCombo().Text(), c.Mask);
        EXPECT_EQ(Form->WorkingFileList()->Mask(), c.Mask);
        EXPECT_EQ(Listed(), c.Listed);
        const bool all = c.Item == &Item("ShowAllFiles1");
        for (const char* check :
             {"ShowImages1", "ShowImages2", "IncludeMultimedia1", "ShowMultimedia1"})
            EXPECT_EQ(Item(check).Checked(), all) << check;
        // The View menu, as it drops down, checks Include Images as the filter now lists them.
        Form->View1->Click();
        EXPECT_EQ(Item("ShowImages1").Checked(), all);
        EXPECT_EQ(Stored(ProductKey, "ShowImages"), "<none>");
        EXPECT_EQ(Stored(ProductKey, "ShowMultiMedia"), "<none>");
    }
    // From the pop-up menu too; in help-pointer mode Show All Files shows its help and changes
    // nothing, while the Images-only items do not take part and run.
    Item("ShowHTMLonly1").Click();
    Item("ShowAllFiles2").Click();
    EXPECT_EQ(Form->WorkingFileList()->Mask(), "*.*");
    Item("ShowHTMLonly1").Click();
    const String htmlOnly = Form->WorkingFileList()->Mask();
    Screen->SetCursor(crHelp);
    Item("ShowAllFiles1").Click();
    EXPECT_EQ(Form->WorkingFileList()->Mask(), htmlOnly);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    Screen->SetCursor(crHelp);
    imagesOnly->Items(0)->Click();
    EXPECT_EQ(Form->WorkingFileList()->Mask(), "*.gif");
    Screen->SetCursor(crDefault);
}

// Select All selects every listed file; Invert Selection flips each one.
TEST_F(FilePaneTest, SelectAllAndInvertSelection) {
    for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm"})
        Make(name);
    MakeWindow();
    TFileListBox& list = *Form->WorkingFileList();
    auto selected = [&] {
        std::vector<String> names;
        for (int i = 0; i < list.Items().Count(); ++i)
            if (list.Selected(i))
                names.push_back(list.Items()[i]);
        return names;
    };
    Select({"b.htm", "d.htm"});
    Item("InvertSelection1").Click();
    EXPECT_EQ(selected(), (std::vector<String>{"a.htm", "c.htm"}));
    Item("SelectAll3").Click();
    EXPECT_EQ(selected(), (std::vector<String>{"a.htm", "b.htm", "c.htm", "d.htm"}));
    Item("InvertSelection1").Click();
    EXPECT_TRUE(selected().empty());
    Item("InvertSelection1").Click();
    EXPECT_EQ(list.SelCount(), 4);
}
