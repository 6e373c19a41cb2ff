// Templates and the framework document through their commands: the template dialog, the save
// dialog, the question before the framework document is replaced, the folder browser, and what
// the pages, the files and the registry hold afterwards, and the glossary that goes along with the
// template folder or stays.

#include "editor/Templates.h"
#include "FeatureWindow.h"
#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/Documents.h"
#include "editor/EditCommands.h"
#include "editor/ElementNavigation.h"
#include "editor/TagColouring.h"
#include "editor/TextTransforms.h"
#include "platform/CommonDialogs.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "services/MRULiss.h"
#include "tags/HTMLGlossary.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "tags/UserTexts.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// The templates with the documents they open and save; the colouring of a page opened, which asks
// element navigation where the caret is (its buttons follow the edit commands' Paste); the tag bar
// whose New button makes a framework document through tag insertion, which reads the text
// transforms' angle setting; and the phrases whose glossary moves with the templates.
std::unique_ptr<THTMLEMainForm> MakeTemplatesWindow() {
    return MakeWindowWith(
        {Feature(&THTMLEMainForm::Documents), Feature(&THTMLEMainForm::Templates),
         Feature(&THTMLEMainForm::EditCommands), Feature(&THTMLEMainForm::TextTransforms),
         Feature(&THTMLEMainForm::ElementNavigation), Feature(&THTMLEMainForm::TagColouring),
         Feature(&THTMLEMainForm::TagInsertion), Feature(&THTMLEMainForm::TagButtons),
         Feature(&THTMLEMainForm::UserTexts)});
}

void AnswerFolder(const String& folder) {
    TestHooks::TDialogAnswer answer;
    answer.Accepted = true;
    answer.Folder = folder;
    TestHooks::AnswerDialog(answer);
}

String StoredTemplateFolder() {
    TRegistry reg;
    reg.OpenKeyReadOnly(ProductKey);
    return reg.ValueExists("TemplateFolder") ? reg.ReadString("TemplateFolder") : "(none)";
}

const TestHooks::TPrompt& LastPrompt() {
    return TestHooks::Prompts().back();
}

} // namespace

// A page started from a template is untitled, so saving it asks for a name and leaves the
// template as it was; a template opened for editing is saved back in place. Neither enters the
// recent files.
TEST(Templates, NewFromTemplateIsUntitledAndAnOpenedTemplateSavesInPlace) {
    const String templates = Folder("Templates");
    const String page = templates + "page.htt";
    WriteProgramFile(page, "<HTML>\r\n<BODY>t</BODY>\r\n</HTML>");
    auto form = MakeTemplatesWindow();
    UseTemplateFolder(*form, templates);

    AnswerName(page);
    Named<TMenuItem>(*form, "Template1").Click();
    ASSERT_TRUE(form->PageInUse(0));
    EXPECT_EQ(Named<TOpenDialog>(*form, "OpenDialog").Filter(),
              "Quiltmarker Templates (*.htt)|*.htt|HTML Files|*.*htm*|All files|*.*");
    EXPECT_EQ(Named<TOpenDialog>(*form, "OpenDialog").InitialDir(), templates);
    EXPECT_EQ(form->TabSheets[0]->Caption(),
              "[untitled" + IntToStr(form->Documents->LastUntitledNumber()) + "]");
    EXPECT_EQ(form->FileNames[0], "[untitled]");
    EXPECT_EQ(form->Memos[0]->Text(), "<HTML>\r\n<BODY>t</BODY>\r\n</HTML>");
    form->Memos[0]->SetText("changed");
    TestHooks::AnswerDialogCancel();
    Named<TMenuItem>(*form, "Save1").Click();
    EXPECT_EQ(LastPrompt().Kind, "SaveDialog");
    EXPECT_EQ(ReadFileBytes(page), "<HTML>\r\n<BODY>t</BODY>\r\n</HTML>");

    AnswerName(page);
    Named<TMenuItem>(*form, "OpenTemplate").Click();
    ASSERT_TRUE(form->PageInUse(1));
    EXPECT_EQ(form->FileNames[1], page);
    EXPECT_EQ(form->TabSheets[1]->Caption(), "page.htt");
    form->Memos[1]->SetText("edited");
    Named<TMenuItem>(*form, "Save1").Click();
    EXPECT_EQ(ReadFileBytes(page), "edited");
    EXPECT_EQ(Named<TMRUFileList>(*form, "MRU").Items().Count(), 0);

    TestHooks::AnswerDialogCancel();
    Named<TMenuItem>(*form, "Template1").Click();
    EXPECT_FALSE(form->PageInUse(2)) << "a cancelled template dialog opens nothing";
}

// Save As Template writes the page into the template folder under its caption with ".htt", and
// the page carries the template's name from then on.
TEST(Templates, SaveAsTemplateWritesIntoTheTemplateFolder) {
    const String templates = Folder("Templates");
    auto form = MakeTemplatesWindow();
    UseTemplateFolder(*form, templates);
    UsePage(*form, 0, "/site/index.html", "<P>page</P>", true);
    form->UpdateDocumentCommands();

    AnswerName(templates + "index.htt");
    Named<TMenuItem>(*form, "SaveAsTemplate").Click();
    EXPECT_EQ(Named<TSaveDialog>(*form, "SaveDialog").FilterIndex(), 2);
    EXPECT_EQ(Named<TSaveDialog>(*form, "SaveDialog").InitialDir(), templates);
    EXPECT_EQ(ReadFileBytes(templates + "index.htt"), "<P>page</P>");
    EXPECT_EQ(form->FileNames[0], templates + "index.htt");
    EXPECT_FALSE(form->Memos[0]->Modified());
}

// A new framework document is a new page holding the framework document's text up to its BODY
// start tag and a line break before the caret, and the rest after it; the whole file counts, and
// the built-in skeleton stands in for a file that gives no text.
TEST(Templates, NewFrameworkDocumentWrapsTheCaretInTheFrameworkDocument) {
    const String longBody(3000, 'x');
    struct TCase {
        const char* Name;
        std::optional<String> File;
        const char* Tab;
        String Before;
        String After;
    } cases[] = {
        {"a BODY tag with attributes, found in any case",
         String("<html><head><title>x</title></head><body bgcolor=white>hello</body></html>"), "",
         "<html><head><title>x</title></head><body bgcolor=white>\r\n", "hello</body></html>"},
        {"no BODY tag", String("<P>plain\nline</P>"), "", "<P>plain\r\nline</P>", ""},
        {"a BODY start tag never closed", String("<HTML><BODY"), "", "<HTML><BODY\r\n", ""},
        {"longer than a kilobyte", "<HTML><BODY>" + longBody + "</BODY></HTML>", "",
         "<HTML><BODY>\r\n", longBody + "</BODY></HTML>"},
        {"a NUL ends the text", String("<BODY>a\0ignored", 15), "", "<BODY>\r\n", "a"},
        {"no file", std::nullopt, "",
         "<HTML>\r\n<HEAD>\r\n<TITLE>\r\n\r\n</TITLE>\r\n</HEAD>\r\n\r\n<BODY>\r\n",
         "\r\n</BODY>\r\n</HTML>"},
        {"an empty file, tabs inserted", String(), "\t",
         "<HTML>\r\n<HEAD>\r\n\t<TITLE>\r\n\r\n\t</TITLE>\r\n</HEAD>\r\n\r\n<BODY>\r\n",
         "\r\n</BODY>\r\n</HTML>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = MakeTemplatesWindow();
        const String framework = form->Templates->FrameworkDocumentName();
        EXPECT_EQ(framework, form->ProgramFolder() + "framewk.htm");
        DeleteProgramFile(framework);
        if (c.File)
            WriteProgramFile(framework, *c.File);
        form->SetAutoInsertTab(String(c.Tab) == "\t");
        UsePage(*form, 0, "/site/other.html", "other");

        Named<TQmToolbarButton>(*form, "BasicButton").Click();
        ASSERT_TRUE(form->PageInUse(1));
        EXPECT_EQ(form->ActivePageIndex(), 1);
        EXPECT_EQ(form->TabSheets[1]->Caption().substr(0, 9), "[untitled");
        EXPECT_EQ(form->Memos[1]->Text(), c.Before + c.After);
        EXPECT_EQ(form->Memos[1]->SelStart(), static_cast<int>(c.Before.size()));
        EXPECT_EQ(form->Memos[0]->Text(), "other");
    }
}

// The menu item does what the button does; with every page in use the new page is refused and
// no page changes.
TEST(Templates, NewFrameworkDocumentFromTheMenuAndWithNoPageFree) {
    auto form = MakeTemplatesWindow();
    WriteProgramFile(form->Templates->FrameworkDocumentName(), "<BODY>end");
    Named<TMenuItem>(*form, "FrameworkDocument1").Click();
    EXPECT_EQ(form->Memos[0]->Text(), "<BODY>\r\nend");

    for (int page = 0; page < THTMLEMainForm::PageCount; ++page)
        UsePage(*form, page, "/site/p" + IntToStr(page) + ".html", "kept");
    TestHooks::AnswerMessageBox(IDOK);
    Named<TQmToolbarButton>(*form, "BasicButton").Click();
    EXPECT_EQ(LastPrompt().Text, "Sorry, can't open more than 20 files open at a time.");
    for (int page = 0; page < THTMLEMainForm::PageCount; ++page)
        EXPECT_EQ(form->Memos[page]->Text(), "kept") << page;
}

// Yes makes the active page the framework document, whole, and the next new framework document
// is wrapped in it; No leaves the old one. The page stays as it was either way.
TEST(Templates, SaveAsFrameworkDocumentAsksThenRoundTrips) {
    const String longPage = "<HTML><BODY>\r\n" + String(2000, 'p') + "\r\n</BODY></HTML>";
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        auto form = MakeTemplatesWindow();
        const String framework = form->Templates->FrameworkDocumentName();
        WriteProgramFile(framework, "<BODY>old");
        UsePage(*form, 0, "/site/page.html", longPage, true);
        form->UpdateDocumentCommands();

        TestHooks::AnswerMessageBox(answer);
        Named<TMenuItem>(*form, "SaveAsFrameworkDocument1").Click();
        const TestHooks::TPrompt& question = LastPrompt();
        EXPECT_EQ(question.Text,
                  "Save this file as your new 'framework' document,\r\n     '" + framework + "'?");
        EXPECT_EQ(question.Caption, "Quiltmarker");
        EXPECT_EQ(question.Flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
        EXPECT_EQ(ReadFileBytes(framework), answer == IDYES ? longPage : String("<BODY>old"));
        EXPECT_EQ(form->FileNames[0], "/site/page.html");
        EXPECT_EQ(form->TabSheets[0]->Caption(), "page.html");
        EXPECT_TRUE(form->Memos[0]->Modified());

        Named<TQmToolbarButton>(*form, "BasicButton").Click();
        EXPECT_EQ(form->Memos[1]->Text(), answer == IDYES ? "<HTML><BODY>\r\n" + longPage.substr(12)
                                                          : String("<BODY>\r\nold"));
    }
}

// The template folder is chosen from its menu item through the folder browser. A new folder
// without a glossary of its own takes the old one along; the same folder, however written or
// reached, moves nothing and tells of no glossary of its own; a copy that fails is reported and
// the file stays where it was. The folder chosen is kept either way; a cancelled browser changes
// nothing.
TEST(Templates, TheTemplateFolderTakesTheGlossaryAlong) {
    const String old = Folder("old");
    const String fresh = Folder("fresh");
    const String blocker = old + "afile";
    WriteProgramFile(blocker, "");
    const String oldIndex = "[Custom Phrases]\r\nold=1\r\n";
    std::filesystem::create_directories(old + "sub");
    const String link = TestSupport::Sandbox("oldlink");
    std::filesystem::create_directory_symlink(old, link);
    struct TCase {
        const char* Name;
        bool Glossary;
        String Chosen;
        bool Moved;
        bool Reported;
    } cases[] = {
        {"a new folder", true, fresh, true, false},
        {"no glossary to move", false, fresh, false, false},
        {"the same folder, given back without its separator", true, old, false, false},
        {"the same folder, through a subfolder and back", true, old + "sub/..", false, false},
        {"the same folder, through a link to it", true, link, false, false},
        {"a folder the glossary cannot be copied into", true, blocker + "/sub", false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        DeleteProgramFile(old + "glossary.ini");
        DeleteProgramFile(fresh + "glossary.ini");
        if (c.Glossary)
            WriteProgramFile(old + "glossary.ini", oldIndex);
        auto form = MakeTemplatesWindow();
        UseTemplateFolder(*form, old);
        const size_t promptsBefore = TestHooks::Prompts().size();

        AnswerFolder(c.Chosen);
        if (c.Reported)
            TestHooks::AnswerMessageBox(IDOK);
        Named<TMenuItem>(*form, "TemplateFolder1").Click();
        const TestHooks::TPrompt& browser = TestHooks::Prompts()[promptsBefore];
        EXPECT_EQ(browser.Kind, "FolderBrowser");
        EXPECT_EQ(browser.Caption, "Select Template Folder");
        EXPECT_EQ(browser.Text, old);
        // The browser gives folders back without their last separator.
        const String chosen = ExcludeTrailingPathDelimiter(c.Chosen);
        EXPECT_EQ(form->Templates->Folder(), chosen);
        EXPECT_EQ(StoredTemplateFolder(), chosen);
        EXPECT_EQ(FileExists(old + "glossary.ini"), c.Glossary && !c.Moved);
        EXPECT_EQ(FileExists(fresh + "glossary.ini"), c.Moved);
        if (c.Moved) {
            EXPECT_EQ(ReadFileBytes(fresh + "glossary.ini"), oldIndex);
        }
        EXPECT_EQ(TestHooks::Prompts().size(), promptsBefore + (c.Reported ? 2 : 1));
        if (c.Reported) {
            EXPECT_EQ(LastPrompt().Text, "The glossary file could not be copied to " + blocker +
                                             "/sub/glossary.ini.\r\nIt stays in " + old +
                                             "glossary.ini.");
            EXPECT_EQ(LastPrompt().Icon(), static_cast<UINT>(MB_ICONWARNING));
        }
    }

    Store(ProductKey, {{"TemplateFolder", fresh}});
    auto form = MakeTemplatesWindow();
    Store(ProductKey, {{"TemplateFolder", blocker + "/sub"}});
    TestHooks::AnswerDialogCancel();
    Named<TMenuItem>(*form, "TemplateFolder1").Click();
    EXPECT_EQ(form->Templates->Folder(), fresh);
    EXPECT_EQ(StoredTemplateFolder(), blocker + "/sub") << "the last folder stored stays";
}

namespace {

// The titles the glossary lists and the phrase it shows first, through its tag-bar button.
std::pair<std::vector<String>, String> GlossaryShown(THTMLEMainForm& form) {
    std::pair<std::vector<String>, String> shown;
    TestHooks::AnswerModal([&shown](TForm& dialog) {
        auto& glossary = dynamic_cast<TGlossaryForm&>(dialog);
        for (int i = 0; i < glossary.GlossaryCombo->Items().Count(); ++i)
            shown.first.push_back(glossary.GlossaryCombo->Items()[i]);
        shown.second = glossary.GlossaryMemo->Text();
        glossary.OKButton->Click();
    });
    TestHooks::ClickMouse(Named<TQmToolbarButton>(form, "GlossaryButton"), 3, 3);
    delete GlossaryForm;
    GlossaryForm = nullptr;
    return shown;
}

void ChooseTemplateFolder(THTMLEMainForm& form, const String& folder,
                          std::vector<int> answers = {}) {
    AnswerFolder(folder);
    for (int answer : answers)
        TestHooks::AnswerMessageBox(answer);
    Named<TMenuItem>(form, "TemplateFolder1").Click();
}

} // namespace

// A folder that has a glossary of its own keeps it, and it is the glossary used from then on; the
// old one stays whole where it was, and is used again when its folder is chosen again. The user
// is told which glossary is used.
TEST(Templates, AFolderWithAGlossaryOfItsOwnKeepsIt) {
    const String first = Folder("first");
    const String second = Folder("second");
    const String firstIndex = "[Custom Phrases]\r\nOne=" + first + "one.glos\r\n";
    const String secondIndex = "[Custom Phrases]\r\nTwo=two.glos\r\n";
    WriteProgramFile(first + "glossary.ini", firstIndex);
    WriteProgramFile(first + "one.glos", "first phrase");
    WriteProgramFile(second + "glossary.ini", secondIndex);
    WriteProgramFile(second + "two.glos", "second phrase");
    auto form = MakeTemplatesWindow();
    UseTemplateFolder(*form, ExcludeTrailingPathDelimiter(first));

    ChooseTemplateFolder(*form, second, {IDOK});
    EXPECT_EQ(LastPrompt().Text, "The folder " + ExcludeTrailingPathDelimiter(second) +
                                     " has a glossary of its own, " + second +
                                     "glossary.ini, which is used from now on.\r\nThe glossary " +
                                     first + "glossary.ini stays there.");
    EXPECT_EQ(LastPrompt().Icon(), static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(ReadFileBytes(first + "glossary.ini"), firstIndex);
    EXPECT_EQ(ReadFileBytes(second + "glossary.ini"), secondIndex);
    EXPECT_EQ(GlossaryShown(*form),
              std::make_pair(std::vector<String>{"Two"}, String("second phrase")));

    ChooseTemplateFolder(*form, first, {IDOK});
    EXPECT_EQ(ReadFileBytes(first + "glossary.ini"), firstIndex);
    EXPECT_EQ(ReadFileBytes(second + "glossary.ini"), secondIndex);
    EXPECT_EQ(GlossaryShown(*form),
              std::make_pair(std::vector<String>{"One"}, String("first phrase")));
}

// A glossary that moves takes the phrase files it names in the old folder along, in their places
// within it, and the entries that named them by full path name their new places, so the glossary
// still finds every phrase. An entry naming a file outside the old folder, or a missing one, stays
// as it was, and so does the file outside.
TEST(Templates, AMovedGlossaryTakesItsPhraseFilesAlong) {
    const String old = Folder("old");
    const String fresh = Folder("fresh");
    const String elsewhere = Folder("elsewhere");
    std::filesystem::create_directories(old + "sub");
    WriteProgramFile(old + "htm1.glos", "full path");
    WriteProgramFile(old + "plain.glos", "plain name");
    WriteProgramFile(old + "sub/deep.glos", "subfolder");
    WriteProgramFile(elsewhere + "far.glos", "far away");
    WriteProgramFile(old + "glossary.ini", "[Custom Phrases]\r\nFull=" + old +
                                               "htm1.glos\r\nShared=" + old +
                                               "htm1.glos\r\nPlain=plain.glos\r\nDeep=sub/"
                                               "deep.glos\r\nFar=" +
                                               elsewhere + "far.glos\r\nGone=gone.glos\r\n");
    auto form = MakeTemplatesWindow();
    UseTemplateFolder(*form, ExcludeTrailingPathDelimiter(old));

    ChooseTemplateFolder(*form, fresh);
    EXPECT_EQ(ReadFileBytes(fresh + "glossary.ini"),
              "[Custom Phrases]\r\nFull=" + fresh + "htm1.glos\r\nShared=" + fresh +
                  "htm1.glos\r\nPlain=" + fresh + "plain.glos\r\nDeep=" + fresh +
                  "sub/deep.glos\r\nFar=" + elsewhere + "far.glos\r\nGone=gone.glos\r\n");
    EXPECT_EQ(ReadFileBytes(fresh + "htm1.glos"), "full path");
    EXPECT_EQ(ReadFileBytes(fresh + "plain.glos"), "plain name");
    EXPECT_EQ(ReadFileBytes(fresh + "sub/deep.glos"), "subfolder");
    EXPECT_EQ(ReadFileBytes(elsewhere + "far.glos"), "far away");
    for (const char* moved : {"glossary.ini", "htm1.glos", "plain.glos", "sub/deep.glos"})
        EXPECT_FALSE(FileExists(old + moved)) << moved;
    EXPECT_EQ(GlossaryShown(*form).first,
              (std::vector<String>{"Deep", "Far", "Full", "Gone", "Plain", "Shared"}));
}

// A phrase file whose name the new folder holds already is never written over: nothing moves, the
// user is told, and every file stays as it was, with nothing left in the new folder.
TEST(Templates, AGlossaryThatCannotMoveWholeStaysWhereItWas) {
    const String old = Folder("old");
    const String fresh = Folder("fresh");
    const String index = "[Custom Phrases]\r\nA=a.glos\r\nB=b.glos\r\n";
    WriteProgramFile(old + "glossary.ini", index);
    WriteProgramFile(old + "a.glos", "old a");
    WriteProgramFile(old + "b.glos", "old b");
    WriteProgramFile(fresh + "b.glos", "fresh b");
    auto form = MakeTemplatesWindow();
    UseTemplateFolder(*form, ExcludeTrailingPathDelimiter(old));

    ChooseTemplateFolder(*form, fresh, {IDOK});
    EXPECT_EQ(LastPrompt().Text, "The glossary file could not be copied to " + fresh +
                                     "b.glos.\r\nIt stays in " + old + "glossary.ini.");
    EXPECT_EQ(ReadFileBytes(old + "glossary.ini"), index);
    EXPECT_EQ(ReadFileBytes(old + "a.glos"), "old a");
    EXPECT_EQ(ReadFileBytes(old + "b.glos"), "old b");
    EXPECT_EQ(ReadFileBytes(fresh + "b.glos"), "fresh b");
    EXPECT_FALSE(FileExists(fresh + "glossary.ini"));
    EXPECT_FALSE(FileExists(fresh + "a.glos"));
    EXPECT_EQ(form->Templates->Folder(), ExcludeTrailingPathDelimiter(fresh));
}

// A link standing at a phrase file's name in the new folder, even one that leads to no file, or
// at the subfolder a phrase file goes into, is never written through: nothing moves, the file it
// leads to stays as it is (or is not made), and the user is told.
TEST(Templates, AGlossaryNeverMovesThroughALink) {
    const String old = Folder("old");
    const String fresh = Folder("fresh");
    const String elsewhere = Folder("elsewhere");
    WriteProgramFile(elsewhere + "b.glos", "elsewhere's b");
    struct TCase {
        const char* Name;
        String Phrase; // the second phrase's file, in the old folder
        String Link;   // what stands in the new folder as a link
        String LeadsTo;
    } cases[] = {
        {"a link to a file", "b.glos", "b.glos", elsewhere + "b.glos"},
        {"a link to no file", "b.glos", "b.glos", elsewhere + "none.glos"},
        {"a link at the phrase's subfolder", "sub/c.glos", "sub",
         ExcludeTrailingPathDelimiter(elsewhere)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const String index = "[Custom Phrases]\r\nA=a.glos\r\nB=" + c.Phrase + "\r\n";
        WriteProgramFile(old + "glossary.ini", index);
        WriteProgramFile(old + "a.glos", "old a");
        ForceProgramFolders(ExtractFileDir(old + c.Phrase));
        WriteProgramFile(old + c.Phrase, "old b");
        for (const char* name : {"b.glos", "sub"})
            std::filesystem::remove(fresh + name);
        std::filesystem::create_symlink(c.LeadsTo, fresh + c.Link);
        auto form = MakeTemplatesWindow();
        UseTemplateFolder(*form, ExcludeTrailingPathDelimiter(old));

        ChooseTemplateFolder(*form, fresh, {IDOK});
        EXPECT_EQ(LastPrompt().Text, "The glossary file could not be copied to " + fresh +
                                         c.Phrase + ".\r\nIt stays in " + old + "glossary.ini.");
        EXPECT_EQ(ReadFileBytes(old + "glossary.ini"), index);
        EXPECT_EQ(ReadFileBytes(old + c.Phrase), "old b");
        EXPECT_EQ(ReadFileBytes(elsewhere + "b.glos"), "elsewhere's b");
        EXPECT_FALSE(FileExists(elsewhere + "none.glos"));
        EXPECT_FALSE(FileExists(elsewhere + "c.glos"));
        EXPECT_FALSE(FileExists(fresh + "a.glos"));
        EXPECT_FALSE(FileExists(fresh + "glossary.ini"));
    }
}
