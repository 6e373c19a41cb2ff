// The glossary of phrases through its tag-bar button: the titles and phrases it shows, what New,
// Save and Delete leave in the index file and the phrase files, the clipboard commands, pasting
// into the page, the move of an older index out of the registry, index and phrase files that
// cannot be read or written, index entries that name files outside the glossary's folder, and
// another program's link or change put in the glossary's way while it is shown.

#include "ElementDialogSupport.h"
#include "platform/Clipbrd.h"
#include "platform/IniFiles.h"
#include "platform/Registry.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "tags/HTMLGlossary.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"

#include <filesystem>
#include <sys/stat.h>
#include <utility>
#include <vector>

using TestSupport::Named;

using namespace ElementDialogSupport;
using MainWindowSupport::Store;

namespace {

class GlossaryTest : public ElementDialogTest {
protected:
    void SetUp() override {
        // A glossary another test used keeps the phrase it showed last.
        delete GlossaryForm;
        GlossaryForm = nullptr;
        ElementDialogTest::SetUp();
        Templates = MainWindowSupport::Folder("templates");
        MainWindowSupport::UseTemplateFolder(*Main, Templates);
        IniName = Templates + "glossary.ini";
    }
    void TearDown() override {
        delete GlossaryForm;
        GlossaryForm = nullptr;
        ElementDialogTest::TearDown();
    }

    // The glossary shown from the tag bar; act does what the user does in it and closes it.
    // Message boxes it shows take the answers in turn.
    void UseGlossary(std::function<void(TGlossaryForm&)> act, std::vector<int> answers = {}) {
        Answer<TGlossaryForm>(act);
        for (int answer : answers)
            TestHooks::AnswerMessageBox(answer);
        TestHooks::ClickMouse(Named<TQmToolbarButton>(*Main, "GlossaryButton"), 3, 3);
    }
    // Opens the glossary on "ant", deletes it, and gives the title and phrase shown after.
    std::pair<String, String> DeleteAntAndShowTheNext() {
        std::pair<String, String> shown;
        UseGlossary([&](TGlossaryForm& form) {
            EXPECT_EQ(form.GlossaryCombo->Text(), "ant");
            form.DeleteButton->Click();
            shown = {form.GlossaryCombo->Text(), form.GlossaryMemo->Text()};
            form.OKButton->Click();
        });
        return shown;
    }
    // A phrase file and its entry, in the order they are added.
    String AddPhrase(const String& title, const String& phrase) {
        const String fileName = Templates + title + ".glos";
        WriteProgramFile(fileName, phrase);
        TIniFile(IniName).WriteString("Custom Phrases", title, fileName);
        return fileName;
    }
    static std::vector<String> Items(const TStrings& items) {
        std::vector<String> texts;
        for (int i = 0; i < items.Count(); ++i)
            texts.push_back(items[i]);
        return texts;
    }
    std::vector<String> IndexLines() const {
        TIniFile ini(IniName);
        TStringList lines;
        ini.ReadSectionValues("Custom Phrases", &lines);
        return Items(lines);
    }
    // How many messages holding the text were shown.
    static int TimesShown(const String& text) {
        int times = 0;
        for (const TestHooks::TPrompt& prompt : TestHooks::Prompts())
            if (prompt.Kind == "MessageBox" && prompt.Text.find(text) != String::npos)
                ++times;
        return times;
    }
    static bool Shown(const String& text) { return TimesShown(text) > 0; }
    // Another program moves the glossary's folder aside and puts a link to the folder in its
    // place; and the folder back.
    void SwapTemplatesForLinkTo(const String& folder) const {
        std::filesystem::rename(ExcludeTrailingPathDelimiter(Templates),
                                ExcludeTrailingPathDelimiter(MovedTemplates()));
        std::filesystem::create_directory_symlink(ExcludeTrailingPathDelimiter(folder),
                                                  ExcludeTrailingPathDelimiter(Templates));
    }
    void PutTemplatesBack() const {
        if (!std::filesystem::is_symlink(ExcludeTrailingPathDelimiter(Templates)))
            return;
        std::filesystem::remove(ExcludeTrailingPathDelimiter(Templates));
        std::filesystem::rename(ExcludeTrailingPathDelimiter(MovedTemplates()),
                                ExcludeTrailingPathDelimiter(Templates));
    }
    String MovedTemplates() const { return ExcludeTrailingPathDelimiter(Templates) + ".moved/"; }

    String Templates;
    String IniName;
};

TEST_F(GlossaryTest, AnOlderRegistryIndexMovesIntoTheIndexFileOnce) {
    const String beta = Templates + "b.glos";
    const String alpha = Templates + "a.glos";
    WriteProgramFile(beta, "beta text");
    WriteProgramFile(alpha, "alpha text");
    Store(ProductKey + "\\Glossary", {{"Beta", beta}, {"alpha", alpha}, {"Nothing", String("")}});
    std::vector<String> shown;
    String phrase;
    UseGlossary([&](TGlossaryForm& form) {
        shown = Items(form.GlossaryCombo->Items());
        phrase = form.GlossaryMemo->Text();
        form.OKButton->Click();
    });
    EXPECT_EQ(shown, (std::vector<String>{"alpha", "Beta"}));
    EXPECT_EQ(phrase, "alpha text");
    EXPECT_EQ(IndexLines(), (std::vector<String>{"Beta=" + beta, "alpha=" + alpha}));
    EXPECT_FALSE(TRegistry().KeyExists(ProductKey + "\\Glossary"));
}

TEST_F(GlossaryTest, AnIndexFileThatCannotBeWrittenKeepsTheRegistryIndex) {
    MainWindowSupport::UseTemplateFolder(*Main, Templates + "missing");
    Store(ProductKey + "\\Glossary", {{"Beta", String("/x/b.glos")}});
    TestHooks::AnswerMessageBox(IDOK); // as the dialog shows
    UseGlossary([](TGlossaryForm& form) { form.OKButton->Click(); });
    EXPECT_TRUE(Shown("could not be moved out of the registry"));
    EXPECT_TRUE(TRegistry().KeyExists(ProductKey + "\\Glossary"));
}

TEST_F(GlossaryTest, ANewPhraseIsSavedInItsOwnFileAndSurvivesARestart) {
    UseGlossary([](TGlossaryForm& form) {
        form.NewButton->Click();
        form.GlossaryCombo->SetText("Signature");
        form.GlossaryMemo->SetText("Best wishes\r\nAnn");
        form.SaveButton->Click();
        form.GlossaryMemo->SetText("Kind regards\r\nAnn");
        form.Save1->Click();
        form.OKButton->Click();
    });
    const std::vector<String> lines = IndexLines();
    ASSERT_EQ(lines.size(), 1u);
    const String fileName = lines[0].substr(String("Signature=").size());
    EXPECT_EQ(lines[0].substr(0, 10), "Signature=");
    EXPECT_EQ(ExtractFilePath(fileName), Templates);
    EXPECT_EQ(ExtractFileName(fileName).substr(0, 3), "htm");
    EXPECT_EQ(ExtractFileExt(fileName), ".glos");
    EXPECT_EQ(ReadFileBytes(fileName), "Kind regards\r\nAnn");
    EXPECT_FALSE(FileExists(ChangeFileExt(fileName, ".tmp")));

    delete GlossaryForm;
    GlossaryForm = nullptr;
    String title;
    String phrase;
    UseGlossary([&](TGlossaryForm& form) {
        title = form.GlossaryCombo->Text();
        phrase = form.GlossaryMemo->Text();
        form.OKButton->Click();
    });
    EXPECT_EQ(title, "Signature");
    EXPECT_EQ(phrase, "Kind regards\r\nAnn");
}

// The system's unique names are unique among its ".tmp" files only; the phrase files that carry
// the next names already must stay as they are.
TEST_F(GlossaryTest, ANewPhraseNeverTakesTheNameOfAnExistingPhraseFile) {
    const String probe = GetTempFileName(Templates, "htm");
    DeleteProgramFile(probe);
    const int last = std::stoi(ExtractFileName(probe).substr(3, 4), nullptr, 16);
    std::vector<String> planted;
    for (int step = 1; step <= 3; ++step) {
        planted.push_back(Templates + "htm" + Format("%.4X", (last + step) & 0xFFFF) + ".glos");
        WriteProgramFile(planted.back(), "older phrase");
    }
    UseGlossary([](TGlossaryForm& form) {
        form.GlossaryCombo->SetText("New");
        form.GlossaryMemo->SetText("new phrase");
        form.SaveButton->Click();
        form.OKButton->Click();
    });
    const String fileName = TIniFile(IniName).ReadString("Custom Phrases", "New", "");
    EXPECT_EQ(ReadFileBytes(fileName), "new phrase");
    for (const String& older : planted) {
        EXPECT_NE(fileName, older);
        EXPECT_EQ(ReadFileBytes(older), "older phrase");
    }
}

TEST_F(GlossaryTest, PhraseFilesGoBesideTheIndexWhenNoTemplateFolderIsSet) {
    MainWindowSupport::UseTemplateFolder(*Main, "");
    UseGlossary([](TGlossaryForm& form) {
        form.GlossaryCombo->SetText("Mine");
        form.GlossaryMemo->SetText("text");
        form.SaveButton->Click();
        form.OKButton->Click();
    });
    TIniFile ini(Main->ProgramFolder() + "glossary.ini");
    const String fileName = ini.ReadString("Custom Phrases", "Mine", "");
    EXPECT_EQ(ExtractFilePath(fileName), Main->ProgramFolder());
    EXPECT_EQ(ReadFileBytes(fileName), "text");
}

TEST_F(GlossaryTest, ATitleTypedInAnotherCaseShowsTheStoredPhrase) {
    AddPhrase("Address", "1 Main Street");
    String phrase;
    UseGlossary([&](TGlossaryForm& form) {
        form.NewButton->Click();
        TestHooks::TypeText(*form.GlossaryCombo, "ADDRESS");
        phrase = form.GlossaryMemo->Text();
        form.OKButton->Click();
    });
    EXPECT_EQ(phrase, "1 Main Street");
}

TEST_F(GlossaryTest, TypingANewTitleKeepsUnsavedTextForSavingUnderIt) {
    AddPhrase("Address", "1 Main Street");
    UseGlossary([&](TGlossaryForm& form) {
        form.GlossaryMemo->SetText("1 Main Street, changed");
        form.GlossaryMemo->SetModified(true);
        form.GlossaryCombo->SetText("");
        TestHooks::TypeText(*form.GlossaryCombo, "Home");
        form.SaveButton->Click();
        form.OKButton->Click();
    });
    TIniFile ini(IniName);
    EXPECT_EQ(ReadFileBytes(ini.ReadString("Custom Phrases", "Home", "")),
              "1 Main Street, changed");
    EXPECT_EQ(ReadFileBytes(Templates + "Address.glos"), "1 Main Street");
}

TEST_F(GlossaryTest, DeleteDropsTheEntryKeepsTheFileAndShowsTheFirstPhraseInFileOrder) {
    AddPhrase("zebra", "z");
    const String aFile = AddPhrase("ant", "a");
    AddPhrase("moth", "m");
    EXPECT_EQ(DeleteAntAndShowTheNext(), std::make_pair(String("zebra"), String("z")));
    EXPECT_EQ(IndexLines(), (std::vector<String>{"zebra=" + Templates + "zebra.glos",
                                                 "moth=" + Templates + "moth.glos"}));
    EXPECT_TRUE(FileExists(aFile));
}

TEST_F(GlossaryTest, CutAndCopyTakeTheWholePhrase) {
    AddPhrase("Two", "one two");
    String afterCut;
    String copied;
    int selStart = -1;
    int selLength = -1;
    UseGlossary([&](TGlossaryForm& form) {
        form.GlossaryMemo->SetSelStart(4);
        form.GlossaryMemo->SetSelLength(3);
        form.CopyButton->Click();
        copied = Clipboard()->AsText();
        selStart = form.GlossaryMemo->SelStart();
        selLength = form.GlossaryMemo->SelLength();
        form.GlossaryMemo->SetSelLength(1);
        Clipboard()->SetAsText("");
        form.Cut1->Click();
        afterCut = form.GlossaryMemo->Text();
        form.GlossaryMemo->SetModified(false);
        form.OKButton->Click();
    });
    EXPECT_EQ(copied, "one two");
    EXPECT_EQ(selStart, 4);
    EXPECT_EQ(selLength, 3);
    EXPECT_EQ(afterCut, "");
    EXPECT_EQ(Clipboard()->AsText(), "one two");
}

TEST_F(GlossaryTest, PasteGoesAfterTheSelection) {
    AddPhrase("Two", "one two");
    String text;
    UseGlossary([&](TGlossaryForm& form) {
        Clipboard()->SetAsText("!");
        form.GlossaryMemo->SetSelStart(0);
        form.GlossaryMemo->SetSelLength(3);
        form.PasteButton->Click();
        text = form.GlossaryMemo->Text();
        form.GlossaryMemo->SetModified(false);
        form.OKButton->Click();
    });
    EXPECT_EQ(text, "one! two");
}

TEST_F(GlossaryTest, PasteToDocumentReplacesThePagesSelectionAndCloses) {
    AddPhrase("Hi", "Hello there");
    OpenPage("<P>x</P>", 3, 1);
    UseGlossary([](TGlossaryForm& form) { form.PasteToButton->Click(); });
    EXPECT_EQ(PageText(), "<P>Hello there</P>");
    EXPECT_EQ(Caret(), 14);
    EXPECT_EQ(Editor()->SelLength(), 0);
    EXPECT_EQ(Clipboard()->AsText(), "Hello there");
}

TEST_F(GlossaryTest, PasteToDocumentWithNoPageOpenBeepsAndStays) {
    AddPhrase("Hi", "Hello there");
    bool stayed = false;
    const size_t beeps = TestHooks::Beeps().size();
    UseGlossary([&](TGlossaryForm& form) {
        form.PasteSpecial1->Click();
        stayed = form.ModalResult() == mrNone;
        form.OKButton->Click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(TestHooks::Beeps().size(), beeps + 1);
}

TEST_F(GlossaryTest, OKAsksToSaveAModifiedPhrase) {
    struct Case {
        const char* Name;
        int Answer;
        const char* Stored;
    };
    const Case cases[] = {
        {"yes saves", IDYES, "changed"},
        {"no keeps the file", IDNO, "original"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AddPhrase("Item", "original");
        UseGlossary(
            [](TGlossaryForm& form) {
                form.GlossaryMemo->SetText("changed");
                form.GlossaryMemo->SetModified(true);
                form.OKButton->Click();
            },
            {c.Answer});
        EXPECT_TRUE(Shown("The current glossary item has been modified.\r\nSave it?"));
        EXPECT_EQ(ReadFileBytes(Templates + "Item.glos"), c.Stored);
    }
}

// A phrase file that another program changed while the glossary showed it is written only after
// a question that names it, Enter keeping it as it is; one whose name it swapped for a link to
// another folder is neither read nor written, and the user is told.
TEST_F(GlossaryTest, SavingAPhraseAsksBeforeLosingAnotherProgramsChange) {
    const String other = MainWindowSupport::Folder("other");
    WriteProgramFile(other + "linked.glos", "the linked file");
    struct Case {
        const char* Name;
        std::function<void(const String& file)> Meddle;
        int Answer;
        const char* Stored; // in the phrase's own file, where the name led when it was read
        const char* Asked;
    };
    const Case cases[] = {
        {"changed, Enter", [](const String& file) { WriteProgramFile(file, "theirs"); },
         TestHooks::DefaultButton, "theirs", "has been changed by another program"},
        {"changed, Yes", [](const String& file) { WriteProgramFile(file, "theirs"); }, IDYES,
         "changed", "has been changed by another program"},
        {"a link put at its name, Enter",
         [&](const String& file) {
             std::filesystem::rename(file, file + ".moved");
             std::filesystem::create_symlink(other + "linked.glos", file);
         },
         TestHooks::DefaultButton, nullptr, "names a file outside the glossary's folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const String file = AddPhrase("Item", "original");
        UseGlossary(
            [&](TGlossaryForm& form) {
                form.GlossaryCombo->SetText("Item");
                form.GlossaryCombo->OnChange(form.GlossaryCombo);
                c.Meddle(file);
                form.GlossaryMemo->SetText("changed");
                form.GlossaryMemo->SetModified(true);
                form.SaveButton->Click();
                form.GlossaryMemo->SetModified(false);
                form.OKButton->Click();
            },
            {c.Answer});
        EXPECT_TRUE(Shown(c.Asked));
        if (c.Stored) {
            EXPECT_EQ(ReadFileBytes(file), c.Stored);
        } else {
            EXPECT_EQ(ReadFileBytes(file + ".moved"), "original");
            std::filesystem::remove(file);
            std::filesystem::remove(file + ".moved");
        }
        EXPECT_EQ(ReadFileBytes(other + "linked.glos"), "the linked file");
    }
}

// While the glossary is shown, another program swaps its folder for a link to another folder, or
// changes its index. Saving a new phrase first asks about the index, naming it: Enter writes
// nothing at all; Yes writes the phrase and its title into the folder the glossary read, where a
// second save rewrites the same phrase file. The other folder is never written.
TEST_F(GlossaryTest, SavingANewPhraseKeepsToTheFolderAndIndexRead) {
    namespace fs = std::filesystem;
    const String moved = MovedTemplates();
    const String other = MainWindowSupport::Folder("other");
    const auto swap = [&] { SwapTemplatesForLinkTo(other); };
    const auto change = [&] { WriteProgramFile(IniName, ReadFileBytes(IniName) + "; theirs\r\n"); };
    struct Case {
        const char* Name;
        std::function<void()> Meddle;
        int Answer;
        String Folder; // where the glossary read lies once the other program acted
        const char* Asked;
    };
    const Case cases[] = {
        {"swapped, Enter", swap, TestHooks::DefaultButton, moved,
         "but the glossary was opened from\r\n"},
        {"swapped, Yes", swap, IDYES, moved, "but the glossary was opened from\r\n"},
        {"index changed, Enter", change, TestHooks::DefaultButton, Templates,
         "has been changed by another program"},
        {"index changed, Yes", change, IDYES, Templates, "has been changed by another program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(ExcludeTrailingPathDelimiter(other));
        fs::create_directory(ExcludeTrailingPathDelimiter(other));
        TestSupport::PlantFile(other + "glossary.ini", "[Custom Phrases]\r\nOther=o.glos\r\n");
        AddPhrase("Kept", "kept");
        const int askedBefore = TimesShown("\"" + IniName + "\"\r\n");
        const int seenBefore = TimesShown(c.Asked);
        UseGlossary(
            [&](TGlossaryForm& form) {
                c.Meddle();
                form.NewButton->Click();
                form.GlossaryCombo->SetText("Fresh");
                form.GlossaryMemo->SetText("fresh phrase");
                form.SaveButton->Click();
                form.GlossaryMemo->SetText("fresh phrase, edited");
                form.SaveButton->Click();
                form.GlossaryMemo->SetModified(false);
                form.OKButton->Click();
            },
            // Enter leaves the phrase unsaved: the second Save asks again.
            c.Answer == IDYES ? std::vector<int>{IDYES} : std::vector<int>{c.Answer, c.Answer});
        EXPECT_EQ(TimesShown("\"" + IniName + "\"\r\n") - askedBefore, c.Answer == IDYES ? 1 : 2);
        EXPECT_TRUE(TimesShown(c.Asked) > seenBefore);
        EXPECT_EQ(ReadFileBytes(other + "glossary.ini"), "[Custom Phrases]\r\nOther=o.glos\r\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(other), fs::directory_iterator()), 1);
        std::vector<String> phrases;
        for (const auto& entry : fs::directory_iterator(c.Folder))
            if (entry.path().extension() == ".glos" && entry.path().filename() != "Kept.glos")
                phrases.push_back(entry.path().filename().string());
        const String index = ReadFileBytes(c.Folder + "glossary.ini");
        if (c.Answer == IDYES) {
            ASSERT_EQ(phrases.size(), 1u);
            EXPECT_EQ(ReadFileBytes(c.Folder + phrases[0]), "fresh phrase, edited");
            EXPECT_EQ(index, "[Custom Phrases]\r\nKept=" + Templates +
                                 "Kept.glos\r\nFresh=" + Templates + phrases[0] + "\r\n");
        } else {
            EXPECT_TRUE(phrases.empty());
            EXPECT_EQ(index.find("Fresh="), String::npos);
        }
        delete GlossaryForm;
        GlossaryForm = nullptr;
        PutTemplatesBack();
        fs::remove_all(ExcludeTrailingPathDelimiter(Templates));
        fs::create_directory(ExcludeTrailingPathDelimiter(Templates));
    }
}

// The folder of the phrase shown is swapped for a link to another folder: saving the phrase asks,
// naming the file it was read from, and Yes writes that file; the other folder stays as it was.
TEST_F(GlossaryTest, SavingAShownPhraseAfterItsFolderWasSwappedAsks) {
    namespace fs = std::filesystem;
    const String moved = MovedTemplates();
    const String other = MainWindowSupport::Folder("other");
    for (const int answer : std::initializer_list<int>{TestHooks::DefaultButton, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "Enter");
        TestSupport::PlantFile(other + "Item.glos", "another folder's");
        AddPhrase("Item", "original");
        const int asked =
            TimesShown("but the phrase was opened from\r\n\"" + moved + "Item.glos\"");
        UseGlossary(
            [&](TGlossaryForm& form) {
                SwapTemplatesForLinkTo(other);
                form.GlossaryMemo->SetText("changed");
                form.GlossaryMemo->SetModified(true);
                form.SaveButton->Click();
                form.GlossaryMemo->SetModified(false);
                form.OKButton->Click();
            },
            {answer});
        EXPECT_EQ(TimesShown("but the phrase was opened from\r\n\"" + moved + "Item.glos\""),
                  asked + 1);
        EXPECT_EQ(ReadFileBytes(moved + "Item.glos"), answer == IDYES ? "changed" : "original");
        EXPECT_EQ(ReadFileBytes(other + "Item.glos"), "another folder's");
        EXPECT_EQ(std::distance(fs::directory_iterator(other), fs::directory_iterator()), 1);
        delete GlossaryForm;
        GlossaryForm = nullptr;
        PutTemplatesBack();
    }
}

TEST_F(GlossaryTest, APhraseThatCannotBeSavedKeepsTheDialogOpen) {
    struct Case {
        const char* Name;
        const char* Title;
        bool ReadOnlyIndex;
        const char* Message;
    };
    const Case cases[] = {
        {"no title", "", false, "You must give the new item a title"},
        {"title with =", "a=b", false, "cannot be kept in the glossary"},
        {"title with [", "[a", false, "cannot be kept in the glossary"},
        {"read-only index", "Fresh", true,
         "could not be saved: its title could not be added to the glossary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AddPhrase("Kept", "kept");
        const String indexBefore = ReadFileBytes(IniName);
        if (c.ReadOnlyIndex) {
            ASSERT_EQ(::chmod(IniName.c_str(), 0444), 0);
        }
        bool stayed = false;
        String memo;
        bool modified = false;
        UseGlossary(
            [&](TGlossaryForm& form) {
                form.NewButton->Click();
                form.GlossaryCombo->SetText(c.Title);
                form.GlossaryMemo->SetText("unsaved work");
                form.GlossaryMemo->SetModified(true);
                form.OKButton->Click();
                stayed = form.ModalResult() == mrNone;
                memo = form.GlossaryMemo->Text();
                modified = form.GlossaryMemo->Modified();
                form.SetModalResult(mrCancel);
            },
            {IDYES, IDOK});
        EXPECT_TRUE(stayed);
        EXPECT_EQ(memo, "unsaved work");
        EXPECT_TRUE(modified);
        EXPECT_TRUE(Shown(c.Message));
        ::chmod(IniName.c_str(), 0644);
        EXPECT_EQ(ReadFileBytes(IniName), indexBefore);
    }
}

TEST_F(GlossaryTest, AnIndexThatCannotBeReadIsReportedAndLeftAlone) {
    std::filesystem::create_directories(IniName); // there, but no file to read
    std::vector<String> shown{"(not shown)"};
    TestHooks::AnswerMessageBox(IDOK); // as the dialog shows
    UseGlossary(
        [&](TGlossaryForm& form) {
            shown = Items(form.GlossaryCombo->Items());
            // A phrase saved then would have no index to go into: none is written.
            form.GlossaryCombo->SetText("New");
            form.GlossaryMemo->SetText("text");
            form.SaveButton->Click();
            form.SetModalResult(mrCancel);
        },
        {IDOK}); // at the Save
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(TimesShown("The glossary cannot be read"), 2);
    EXPECT_TRUE(DirectoryExists(IniName));
    for (const auto& entry : std::filesystem::directory_iterator(Templates))
        EXPECT_NE(entry.path().extension(), ".glos") << entry.path();
}

TEST_F(GlossaryTest, MissingPhraseFilesAreNamed) {
    TIniFile(IniName).WriteString("Custom Phrases", "Gone", Templates + "gone.glos");
    AddPhrase("Here", "here");
    String phrase;
    TestHooks::AnswerMessageBox(IDOK); // as the dialog shows
    UseGlossary(
        [&](TGlossaryForm& form) {
            // "Gone" comes first in the list and is shown first: its file is missing.
            form.GlossaryCombo->SetText("");
            TestHooks::TypeText(*form.GlossaryCombo, "Here");
            phrase = form.GlossaryMemo->Text();
            form.GlossaryCombo->SetText("");
            TestHooks::TypeText(*form.GlossaryCombo, "Gone");
            form.OKButton->Click();
        },
        {IDOK});
    EXPECT_TRUE(Shown("Can't find file \"" + Templates + "gone.glos\""));
    EXPECT_TRUE(Shown("Can't find glossary file for \"Gone\""));
    EXPECT_EQ(phrase, "here");
}

// An entry that names a file outside the glossary's folder is named to the user wherever its
// title is shown, picked or saved, and that file is neither read nor written: an edit saved under
// the title, then OK's question answered No, leave it and the index as they were. A name inside
// the folder, however it is written, is read and written as any phrase. A symbolic link counts
// where it leads.
TEST_F(GlossaryTest, OnlyPhraseFilesInsideTheGlossarysFolderAreReadOrWritten) {
    const String sandbox = ExtractFilePath(ExcludeTrailingPathDelimiter(Templates));
    const String elsewhere = MainWindowSupport::Folder("elsewhere");
    struct Case {
        const char* Name;
        String Entry;
        String File; // where the entry points
        bool Inside;
    };
    const Case cases[] = {
        {"a full path elsewhere", elsewhere + "x.glos", elsewhere + "x.glos", false},
        {"a name that climbs out", "../x.glos", sandbox + "x.glos", false},
        {"a name that climbs out through a subfolder", "sub/../../x.glos", sandbox + "x.glos",
         false},
        {"a folder whose name begins as the glossary's", "../templatesX/x.glos",
         sandbox + "templatesX/x.glos", false},
        {"a full path to the folder's parent", sandbox + "x.glos", sandbox + "x.glos", false},
        {"a plain name", "x.glos", Templates + "x.glos", true},
        {"a name in a subfolder", "sub/x.glos", Templates + "sub/x.glos", true},
        {"a full path into the folder", Templates + "x.glos", Templates + "x.glos", true},
        {"a name that climbs out and back in", "../templates/x.glos", Templates + "x.glos", true},
        {"a link in the folder to a file elsewhere", "out.glos", elsewhere + "x.glos", false},
        {"a name in a linked folder elsewhere", "outdir/x.glos", elsewhere + "x.glos", false},
        {"a full path through a linked folder elsewhere", Templates + "outdir/x.glos",
         elsewhere + "x.glos", false},
        {"a link in the folder to a file in it", "in.glos", Templates + "x.glos", true},
    };
    std::filesystem::create_symlink(elsewhere + "x.glos", Templates + "out.glos");
    std::filesystem::create_directory_symlink(elsewhere, Templates + "outdir");
    std::filesystem::create_symlink("x.glos", Templates + "in.glos");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::create_directories(ExtractFileDir(c.File));
        WriteProgramFile(c.File, "stored phrase");
        DeleteProgramFile(IniName);
        TIniFile(IniName).WriteString("Custom Phrases", "Far", c.Entry);
        const String message =
            "The glossary item \"Far\" names a file outside the glossary's folder " + Templates +
            ":\r\n" + c.Entry + "\r\nThat file is neither read nor written.";
        const int before = TimesShown(message);
        String shown;
        String picked;
        String typed;
        if (!c.Inside)
            TestHooks::AnswerMessageBox(IDOK); // as the dialog shows
        UseGlossary(
            [&](TGlossaryForm& form) {
                shown = form.GlossaryMemo->Text();
                form.NewButton->Click();
                TestHooks::TypeText(*form.GlossaryCombo, "Far");
                picked = form.GlossaryMemo->Text();
                TestHooks::TypeText(*form.GlossaryMemo, "edited ");
                typed = form.GlossaryMemo->Text();
                form.SaveButton->Click();
                form.OKButton->Click();
            },
            c.Inside ? std::vector<int>{} : std::vector<int>{IDOK, IDOK, IDNO});
        EXPECT_EQ(TimesShown(message) - before, c.Inside ? 0 : 3);
        EXPECT_EQ(IndexLines(), std::vector<String>{"Far=" + c.Entry});
        if (c.Inside) {
            EXPECT_EQ(shown, "stored phrase");
            EXPECT_EQ(picked, "stored phrase");
            EXPECT_NE(typed, "stored phrase");
            EXPECT_EQ(ReadFileBytes(c.File), typed);
        } else {
            EXPECT_EQ(shown, "");
            EXPECT_EQ(picked, "");
            EXPECT_EQ(ReadFileBytes(c.File), "stored phrase");
        }
        DeleteProgramFile(c.File);
    }
}

} // namespace

// A title whose entry is empty is no phrase: after a delete the first phrase that has a file is
// shown, not a message about a file that was never there.
TEST_F(GlossaryTest, DeleteShowsTheFirstPhraseThatHasAFile) {
    TIniFile(IniName).WriteString("Custom Phrases", "blank", "");
    AddPhrase("zebra", "z");
    AddPhrase("ant", "a");
    EXPECT_EQ(DeleteAntAndShowTheNext(), std::make_pair(String("zebra"), String("z")));
    EXPECT_FALSE(Shown("Can't find"));
}

// Made at start-up, the glossary still opens in the middle of the screen, each time it is shown.
TEST_F(GlossaryTest, OpensInTheMiddleOfTheScreen) {
    TestHooks::SetScreenSize(1280, 1024);
    for (int use = 0; use < 2; ++use) {
        TRect shown;
        UseGlossary([&](TGlossaryForm& form) {
            shown = form.BoundsRect();
            form.SetBounds(0, 0, form.Width(), form.Height());
            form.OKButton->Click();
        });
        EXPECT_EQ(shown.Left, (1280 - shown.Width()) / 2) << "use " << use;
        EXPECT_EQ(shown.Top, (1024 - shown.Height()) / 2) << "use " << use;
    }
}
