/*
 * Drives the publisher window end to end. Each test writes pages into a sandbox site folder, sets
 * the form's controls and flags, and queues message-box answers through TestHooks. It then calls
 * PublishFiles and checks the bytes in the sandbox upload folder, the prompts recorded and the
 * form's run state. Every test gets a fresh TFerrydock95Form whose PublishTo already names the
 * upload folder. Answers are used in the order the prompts appear, and prompts build up until
 * TestHooks::Reset.
 */
#include "publish/Ferrydock95Main.h"

#include "publish/AnimPubForm.h"

#include "platform/ComCtrls.h"
#include "platform/FileUtils.h"
#include "platform/Registry.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class PublisherRunTest : public testing::Test {
protected:
    // Trailing delimiters let FSite + name and FPublished + name form paths directly, and both
    // folders exist before the form is pointed at one.
    void SetUp() override {
        FSite = IncludeTrailingPathDelimiter(TestSupport::Sandbox("Site"));
        FPublished = IncludeTrailingPathDelimiter(TestSupport::Sandbox("upload"));
        ForceProgramFolders(FSite);
        ForceProgramFolders(FPublished);
        FForm = std::make_unique<TFerrydock95Form>(nullptr);
        FForm->PublishTo->SetText(FPublished);
    }

    // Writes the page into the site folder and returns its full path, the value tests put in
    // PubFileName or hand to ChooseFiles.
    String Page(const String& name, const String& text) {
        WriteProgramFile(FSite + name, text);
        return FSite + name;
    }

    // Stores a replace code for the publisher; as the first test shows, a stored name Sig answers
    // {{sig}}. An ASSERT failing here returns only from this helper, not from the test.
    void StoreCode(const String& name, const String& text) {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\Olvane\\Quiltmarker\\Replace Codes", true));
        reg.WriteString(name, text);
    }

    // Sets up a multi-file run as a selection would: SourceFiles in order, the count, MultipleRun,
    // and the first file shown in PubFileName, so the list must not be empty.
    void ChooseFiles(std::initializer_list<String> files) {
        int count = 0;
        for (const String& file : files)
            FForm->SourceFiles[static_cast<size_t>(count++)] = file;
        FForm->SourceFileCount = count;
        FForm->MultipleRun = true;
        FForm->PubFileName->SetText(*files.begin());
    }

    // Every run, whether finished, stopped by a start check or ended by an exception, must leave
    // one file, no multiple run and the default cursor.
    void ExpectRunStateReset() {
        EXPECT_EQ(FForm->SourceFileCount, 1);
        EXPECT_FALSE(FForm->MultipleRun);
        EXPECT_EQ(FForm->Cursor(), crDefault);
    }

    String FSite;
    String FPublished;
    std::unique_ptr<TFerrydock95Form> FForm;
};

// Traced: the comment line and the blank line go, tag and attribute names are upper-cased while
// Index.html keeps its case, {{sig}} becomes Olvane, the trailer after </html> is dropped and each
// LF becomes CRLF. The output keeps the source name's case, Page.HTML, rather than page.html.
TEST_F(PublisherRunTest, PublishesTheCleanedPageUnderItsOwnNameAndReportsIt) {
    StoreCode("Sig", "Olvane");
    String source = Page("Page.HTML", "<HTML>\n<Body>\n<!-- remove me -->\n\n"
                                      "<a href=\"Index.html\">{{sig}}</a>\n</html>\ntrailer\n");
    FForm->PubFileName->SetText(source);
    FForm->RemoveCommentsCheck->SetChecked(true);
    FForm->BlankLinesCheck->SetChecked(true);
    // One answer for the single published message, which has an OK button and an information icon.
    TestHooks::AnswerMessageBox(IDOK);

    FForm->PublishFiles();

    EXPECT_EQ(ReadFileBytes(FPublished + "Page.HTML"),
              "<HTML>\r\n<BODY>\r\n<A HREF=\"Index.html\">Olvane</A>\r\n</HTML>\r\n");
    EXPECT_FALSE(FileExists(FPublished + "page.html"));
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    const TestHooks::TPrompt& message = TestHooks::Prompts()[0];
    EXPECT_EQ(message.Text,
              source + "\r\n\nhas been published as\r\n\n" + FPublished + "Page.HTML");
    EXPECT_EQ(message.Caption, "Ferrydock 95");
    EXPECT_EQ(message.Flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    // The published file heads the name list, and the destination is kept in lower case.
    EXPECT_EQ(FForm->PubFileName->Items()[0], source);
    EXPECT_EQ(FForm->DestinationKey, LowerCase(FPublished));
    ExpectRunStateReset();
}

// Compaction folds one   two to one two and joins the lines. With wrap at 25, <p>one
// two</p><p>three is 23 characters, and adding four</p> would make 31. The line therefore breaks
// after three and keeps its trailing space. NoChangeButton leaves tag case alone, and
// NoPublishedMessage means no answer is queued.
TEST_F(PublisherRunTest, CompactionWrapsAtTheLineLength) {
    String source = Page("wrap.html", "<p>one   two</p>\n<p>three four</p>\n");
    FForm->PubFileName->SetText(source);
    FForm->NoChangeButton->SetChecked(true);
    FForm->CompactCheck->SetChecked(true);
    FForm->WrapTextCheck->SetChecked(true);
    FForm->LineLengthEdit->SetText("25");
    FForm->NoPublishedMessage = true;

    FForm->PublishFiles();

    EXPECT_EQ(ReadFileBytes(FPublished + "wrap.html"), "<p>one two</p><p>three \r\nfour</p>\r\n");
}

// The globalnamechange value holds entries split by a literal backslash-n, each starting with a
// bracketed name. The entry named after the upload folder applies and [[elsewhere]] does not. As a
// result, index.html becomes index.shtml in the file name, in {{filename}} and in the link.
TEST_F(PublisherRunTest, RenamedIndexPageIsWrittenAndNamedWithItsNewExtension) {
    StoreCode("globalnamechange", "[[elsewhere]]indexhtm\\n[[upload]]indexshtml");
    String source = Page("index.html", "{{filename}} <a href=\"index.html\">\n");
    FForm->PubFileName->SetText(source);
    FForm->NoPublishedMessage = true;

    FForm->PublishFiles();

    EXPECT_EQ(ReadFileBytes(FPublished + "index.shtml"),
              "index.shtml <A HREF=\"index.shtml\">\r\n");
    EXPECT_FALSE(FileExists(FPublished + "index.html"));
}

// Each case stops before anything is written. With no file and no folder, an error is shown and
// the window stays hidden. With no file but a folder, the user is asked whether to change the
// folder, and only Yes shows the window and clears CloseAfterRun. With a file but no folder, the
// window is shown after its error.
TEST_F(PublisherRunTest, StartChecksStopARunWithoutFileOrFolder) {
    struct Case {
        const char* File;
        bool HasFolder;
        int Answer;
        const char* Text;
        const char* Caption;
        UINT Flags;
        bool WindowShown;
    };
    const Case cases[] = {
        {"", false, IDOK, "No file has been selected for publishing.", "Quiltmarker",
         MB_OK | MB_ICONERROR, false},
        {"", true, IDNO,
         "No file has been selected for publishing.\r\nDo you want to change the publishing "
         "folder?",
         "Quiltmarker", MB_YESNO | MB_ICONQUESTION, false},
        {"", true, IDYES,
         "No file has been selected for publishing.\r\nDo you want to change the publishing "
         "folder?",
         "Quiltmarker", MB_YESNO | MB_ICONQUESTION, true},
        {"page.html", false, IDOK, "No folder has been selected to publish to", "Ferrydock 95",
         MB_OK | MB_ICONERROR, true},
    };
    String source = Page("page.html", "<p>\n");
    for (const Case& c : cases) {
        // Reset, Hide and both flags are set anew so each case starts hidden and as a
        // close-after-run multiple run, and sees only its own prompts.
        TestHooks::Reset();
        FForm->Hide();
        FForm->CloseAfterRun = true;
        FForm->MultipleRun = true;
        FForm->PubFileName->SetText(*c.File ? source : String());
        FForm->PublishTo->SetText(c.HasFolder ? FPublished : String());
        TestHooks::AnswerMessageBox(c.Answer);

        FForm->PublishFiles();

        ASSERT_EQ(TestHooks::Prompts().size(), 1u) << c.Text;
        EXPECT_EQ(TestHooks::Prompts()[0].Text, c.Text);
        EXPECT_EQ(TestHooks::Prompts()[0].Caption, c.Caption);
        EXPECT_EQ(TestHooks::Prompts()[0].Flags, c.Flags);
        EXPECT_EQ(FForm->Visible(), c.WindowShown) << c.Text;
        EXPECT_EQ(FForm->CloseAfterRun, !c.WindowShown) << c.Text;
        EXPECT_FALSE(FileExists(FPublished + "page.html")) << c.Text;
        ExpectRunStateReset();
    }
    FForm->Hide();
}

// With two files, the published message becomes a Yes/No question. Answering No sets MessagesOff,
// so two.html is published silently, and a later single-file run adds nothing to the one prompt
// already recorded.
TEST_F(PublisherRunTest, NoToContinueShowingSilencesLaterFilesAndRuns) {
    String first = Page("one.html", "1\n");
    String second = Page("two.html", "2\n");
    ChooseFiles({first, second});
    TestHooks::AnswerMessageBox(IDNO);

    FForm->PublishFiles();

    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text, first + "\r\n\nhas been published as\r\n\n" +
                                                FPublished + "one.html" +
                                                "\r\n\nContinue showing this message?");
    EXPECT_EQ(TestHooks::Prompts()[0].Flags, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
    EXPECT_EQ(ReadFileBytes(FPublished + "two.html"), "2\r\n");
    EXPECT_TRUE(FForm->MessagesOff);
    ExpectRunStateReset();

    FForm->PubFileName->SetText(first);
    FForm->PublishFiles();
    EXPECT_EQ(TestHooks::Prompts().size(), 1u);
}

// The global AnimPub points at a local window and is cleared before that window leaves scope.
// While it is shown no message appears, and its label ends naming the last page and the folder,
// both lower-cased.
TEST_F(PublisherRunTest, ProgressWindowNamesEachPageInsteadOfMessages) {
    String first = Page("One.html", "1\n");
    String second = Page("Two.html", "2\n");
    TAnimPub progress(nullptr);
    AnimPub = &progress;
    progress.Show();
    ChooseFiles({first, second});

    FForm->PublishFiles();

    AnimPub = nullptr;
    EXPECT_EQ(progress.Label->Caption(),
              "Publishing\r\n" + LowerCase(second) + "\r\nto\r\n" + LowerCase(FPublished));
    EXPECT_TRUE(TestHooks::Prompts().empty());
    EXPECT_TRUE(FileExists(FPublished + "Two.html"));
}

// The second page's {{ never closes, so the run stops with a syntax error after one.html is
// written. CopyTo1 is set, yet the only prompt recorded is the error.
TEST_F(PublisherRunTest, UnclosedCodeEndsTheRunKeepingEarlierFiles) {
    String first = Page("one.html", "fine\n");
    String second = Page("two.html", "broken {{hh:nn\n");
    String third = Page("three.html", "never\n");
    ChooseFiles({first, second, third});
    FForm->NoPublishedMessage = true;
    FForm->CopyTo1->SetText(TestSupport::Sandbox("copies"));
    TestHooks::AnswerMessageBox(IDOK);

    FForm->PublishFiles();

    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "Syntax error: Unclosed {{");
    EXPECT_TRUE(FileExists(FPublished + "one.html"));
    EXPECT_FALSE(FileExists(FPublished + "two.html"));
    EXPECT_FALSE(FileExists(FPublished + "three.html"));
    ExpectRunStateReset();
}

// The answers are used in turn: Yes copies to yes, and No skips no. The empty CopyTo3 is never
// offered. Yes for the missing folder is followed by COPY FAILED, answered with OK. The copy holds
// the source's own bytes, with its LF and lower-case tag.
TEST_F(PublisherRunTest, CopyToFoldersAreOfferedInTurn) {
    String source = Page("page.html", "<p>\n");
    String yes = IncludeTrailingPathDelimiter(TestSupport::Sandbox("yes"));
    String no = IncludeTrailingPathDelimiter(TestSupport::Sandbox("no"));
    String missing = TestSupport::Sandbox("missing");
    ForceProgramFolders(yes);
    ForceProgramFolders(no);
    FForm->PubFileName->SetText(source);
    FForm->NoPublishedMessage = true;
    FForm->CopyTo1->SetText(yes);
    FForm->CopyTo2->SetText(no);
    FForm->CopyTo4->SetText(missing);
    for (int answer : {IDYES, IDNO, IDYES, IDOK})
        TestHooks::AnswerMessageBox(answer);

    FForm->PublishFiles();

    const auto& prompts = TestHooks::Prompts();
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0].Text, "Copy to " + yes);
    EXPECT_EQ(prompts[0].Flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(prompts[1].Text, "Copy to " + no);
    EXPECT_EQ(prompts[2].Text, "Copy to " + missing);
    EXPECT_EQ(prompts[3].Text, "COPY FAILED");
    EXPECT_EQ(prompts[3].Flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
    for (const TestHooks::TPrompt& prompt : prompts)
        EXPECT_EQ(prompt.Caption, "Ferrydock 95") << prompt.Text;
    EXPECT_EQ(ReadFileBytes(yes + "page.html"), "<p>\n");
    EXPECT_FALSE(FileExists(no + "page.html"));
}

// A lone CR and a lone LF each end a line, so the \n\r in mixed.html is two breaks and yields an
// empty line. A last line without a break still gets CRLF, and an empty page stays empty.
TEST_F(PublisherRunTest, OddPagesArePublishedWithCrLfLines) {
    const struct {
        const char* Name;
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"cr.html", "<p>a\r<p>b\r", "<P>a\r\n<P>b\r\n"},
        {"mixed.html", "<p>a\r\n<p>b\n\r<p>c\r<p>d", "<P>a\r\n<P>b\r\n\r\n<P>c\r\n<P>d\r\n"},
        {"empty.html", "", ""},
    };
    FForm->NoPublishedMessage = true;
    for (const auto& c : cases) {
        FForm->PubFileName->SetText(Page(c.Name, c.Text));
        FForm->PublishFiles();
        EXPECT_EQ(ReadFileBytes(FPublished + c.Name), c.Expected) << c.Name;
    }
}

// Three framework errors escape PublishFiles. A missing middle file throws EFOpenError after
// good.html is written, and a missing destination folder throws EStreamError. A line length of
// eighty fails conversion before other.html is written. Each must still leave the run state reset.
TEST_F(PublisherRunTest, FrameworkErrorsEndTheRunAndResetItsState) {
    String good = Page("good.html", "<p>\n");
    String other = Page("other.html", "<p>\n");
    FForm->NoPublishedMessage = true;

    ChooseFiles({good, FSite + "gone.html", other});
    EXPECT_THROW(FForm->PublishFiles(), EFOpenError);
    EXPECT_TRUE(FileExists(FPublished + "good.html"));
    EXPECT_FALSE(FileExists(FPublished + "other.html"));
    ExpectRunStateReset();

    ChooseFiles({good, other});
    FForm->PublishTo->SetText(TestSupport::Sandbox("no such folder"));
    EXPECT_THROW(FForm->PublishFiles(), EStreamError);
    ExpectRunStateReset();

    ChooseFiles({other});
    FForm->PublishTo->SetText(FPublished);
    FForm->CompactCheck->SetChecked(true);
    FForm->WrapTextCheck->SetChecked(true);
    FForm->LineLengthEdit->SetText("eighty");
    EXPECT_EQ(TestSupport::MessageOf<EConvertError>([&] { FForm->PublishFiles(); }),
              "'eighty' is not a valid integer value");
    EXPECT_FALSE(FileExists(FPublished + "other.html"));
    ExpectRunStateReset();
}

// With the site folder as destination, the page would be written over itself. No and the default
// button (MB_DEFBUTTON2, so No) keep it, and Yes overwrites it. A preview writes only its preview
// file without asking. A page handed over in OverwrittenSource at its current version is
// overwritten without a question. Through the link, the link question is asked first.
TEST_F(PublisherRunTest, PublishingOverTheSourceAsksUnlessMeantSo) {
    const String original = "<p>x\n";
    // The site's folder once more under another path, as a link to it.
    const String linked = TestSupport::Sandbox("linked site");
    std::filesystem::create_directory_symlink(FSite, linked);
    struct Case {
        bool Preview;
        bool Intended;
        bool ThroughLink;
        int Answer; // -1: no question expected
        bool Overwritten;
    };
    // A preview writes into its own file, never over the page.
    const Case cases[] = {
        {false, false, false, IDNO, false},
        {false, false, false, IDYES, true},
        {false, false, false, TestHooks::DefaultButton, false},
        {true, false, false, -1, false},
        {false, true, false, -1, true},
        {false, false, true, IDNO, false},
    };
    const String previewFile = FSite + ".self.html.preview.html";
    FForm->NoPublishedMessage = true;
    for (const Case& c : cases) {
        TestHooks::Reset();
        String source = Page("self.html", original);
        FForm->PublishTo->SetText(c.ThroughLink ? linked : FSite);
        FForm->PubFileName->SetText(source);
        FForm->BrowserPreview = c.Preview;
        FForm->PreviewFolder = c.Preview ? THeldFolder(FSite) : THeldFolder();
        FForm->PreviewFile = c.Preview ? previewFile : String();
        // Removed every case so FileExists below reflects only this run's preview.
        DeleteProgramFile(previewFile);
        FForm->OverwrittenSource =
            c.Intended ? TFileRead(source, CurrentFileVersion(source)) : TFileRead();
        // A folder reached through a link is asked about first: the user means it.
        if (c.ThroughLink)
            TestHooks::AnswerMessageBox(IDYES);
        if (c.Answer >= 0)
            TestHooks::AnswerMessageBox(c.Answer);

        FForm->PublishFiles();

        ASSERT_EQ(TestHooks::Prompts().size(),
                  (c.Answer >= 0 ? 1u : 0u) + (c.ThroughLink ? 1u : 0u));
        if (c.Answer >= 0) {
            EXPECT_EQ(TestHooks::Prompts().back().Flags,
                      static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
            EXPECT_EQ(TestHooks::Prompts().back().Caption, "Ferrydock 95");
            // The path as it stands on disk, not upper-cased into a file that does not exist.
            const String target =
                c.ThroughLink ? IncludeTrailingPathDelimiter(linked) + "self.html" : source;
            // The six characters are \r\n\nis and a space following the path.
            EXPECT_EQ(TestHooks::Prompts().back().Text.substr(0, target.size() + 6),
                      target + "\r\n\nis ");
        }
        EXPECT_EQ(ReadFileBytes(source) != original, c.Overwritten);
        EXPECT_EQ(FileExists(previewFile), c.Preview);
        // OverwrittenSource is cleared after each run, whether or not it was used.
        EXPECT_FALSE(FForm->OverwrittenSource.Known());
    }
}

// A file handed over to be published over is read and written where it is: once its folder was
// moved away and a link to another folder put in its place, the copy is published in the folder
// moved, and the other folder's file of its name stays as it is. A copy that another program
// changed since is not written over.
TEST_F(PublisherRunTest, AFileHandedOverIsPublishedWhereItIsWhateverItsNameLeadsTo) {
    const String site = ExcludeTrailingPathDelimiter(FSite);
    const String moved = site + " moved";
    const String other = IncludeTrailingPathDelimiter(TestSupport::Sandbox("other"));
    ForceProgramFolders(other);
    WriteProgramFile(other + "copy.html", "another folder's");
    const String copy = Page("copy.html", "<p>x\n");
    FForm->PubFileName->SetText(copy);
    FForm->OverwrittenSource = TFileRead(copy, CurrentFileVersion(copy));
    std::filesystem::rename(site, moved);
    std::filesystem::create_directory_symlink(other, site);
    TestHooks::AnswerMessageBox(IDOK);

    // With the message answered OK, this run is expected to return 1, and the message names the
    // file by the moved folder's path joined with /.
    EXPECT_EQ(FForm->PublishFiles(FSite), 1);

    EXPECT_EQ(ReadFileBytes(moved + "/copy.html"), "<P>x\r\n");
    EXPECT_EQ(ReadFileBytes(other + "copy.html"), "another folder's");
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text,
              copy + "\r\n\nhas been published as\r\n\n" + moved + "/copy.html");
    EXPECT_FALSE(FForm->OverwrittenSource.Known());

    std::filesystem::remove(site);
    std::filesystem::rename(moved, site);
    FForm->OverwrittenSource = TFileRead(copy, CurrentFileVersion(copy));
    WriteProgramFile(copy, "<p>changed\n");
    // The file changed after its version was taken, so the write is refused with EWriteRefused.
    // The content stays as changed, and the handed-over file is still forgotten.
    EXPECT_THROW(FForm->PublishFiles(FSite), EWriteRefused);
    EXPECT_EQ(ReadFileBytes(copy), "<p>changed\n");
    EXPECT_FALSE(FForm->OverwrittenSource.Known());
}

} // namespace
