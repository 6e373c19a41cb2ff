// Files dragged from the file list onto a page: the exact text each kind of file gives, relative
// to the page, at the drop point, with the ALT question and unreadable images.

#include "ElementDialogSupport.h"
#include "editor/HTMLLocationForm.h"
#include "platform/FileListBox.h"
#include "platform/StdCtrls.h"
#include "site/FilePane.h"
#include "tags/TagInsertion.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmToolbars.h"

#include <fstream>

using namespace ElementDialogSupport;

namespace {

// Builds the first bytes of a GIF: the signature, then width and height as two bytes each, low
// byte first, then three more bytes. For example, Gif(16, 9) puts 0x10, 0x00 for the width and
// 0x09, 0x00 for the height.
String Gif(int width, int height) {
    return String("GIF89a") + char(width & 0xFF) + char(width >> 8) + char(height & 0xFF) +
           char(height >> 8) + String("\xF7\0\0", 3);
}

// Builds a PNG signature and an IHDR chunk whose length, width and height are big-endian four-byte
// values; be32(1000) gives 0x00, 0x00, 0x03, 0xE8.
String Png(int width, int height) {
    auto be32 = [](int v) {
        return String{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
    };
    return "\x89PNG\r\n\x1A\n" + be32(13) + "IHDR" + be32(width) + be32(height) +
           String("\x08\x02\0\0\0", 5);
}

class DroppedFilesTest : public ElementDialogTest {
protected:
    // Makes the file's folders first, so paths such as "img/logo.gif" can be written; binary mode
    // keeps the bytes as given.
    void Write(const String& relative, const String& bytes) {
        ForceProgramFolders(ExtractFilePath(Folder + relative));
        std::ofstream(Folder + relative, std::ios::binary) << bytes;
    }
    // Drags the file from the list onto the page's top left corner; true when the page took it.
    bool Drop(const String& relative, TShiftState shift = {}) {
        String path = Folder + relative;
        // The mask "*" lists every file, so names such as "page.html.bak" and "notes.txt" can be
        // picked too.
        Main->WorkingFileList()->SetMask("*");
        Main->WorkingFileList()->SetDirectory(ExcludeTrailingPathDelimiter(ExtractFilePath(path)));
        // IndexOf gives -1 for a name the list lacks; the check below then fails, because the
        // list's file name no longer matches the path.
        Main->WorkingFileList()->SetItemIndex(
            Main->WorkingFileList()->Items().IndexOf(ExtractFileName(path)));
        EXPECT_EQ(Main->WorkingFileList()->FileName(), path);
        return TestHooks::DragAndDrop(*Main->WorkingFileList(), *Editor(), 1, 1, shift);
    }
};

} // namespace

TEST_F(DroppedFilesTest, EachKindOfFileGoesInAsItsReferenceAtTheDropPoint) {
    // With the ALT question off, no dialog shows and every image gets an empty ALT.
    Main->SetAskForAltData(false);
    Write("about.htm", "<p>");
    Write("page.html.bak", "");
    Write("img/logo.gif", Gif(16, 9));
    Write("img/x.gif.png", Png(1000, 20));
    Write("theme.mid", "");
    Write("media/clip.rm", "");
    Write("notes.txt", "");
    Write("a&b.htm", "");
    struct Case {
        const char* File;
        const char* Expected; // "|" marks the caret
    };
    // The page is index.html in the sandbox root, so files beside it come in by bare name, while
    // files in a subfolder come in with a "./" prefix, images and embeds alike.
    const Case cases[] = {
        {"about.htm", "<A HREF=\"about.htm\">|</A>text"},
        {"page.html.bak", "<A HREF=\"page.html.bak\">|</A>text"},
        {"a&b.htm", "<A HREF=\"a&amp;b.htm\">|</A>text"},
        {"img/logo.gif", "<IMG SRC=\"./img/logo.gif\" ALT=\"\" WIDTH=16 HEIGHT=9 BORDER=0>|text"},
        {"img/x.gif.png", "<IMG SRC=\"./img/x.gif.png\" ALT=\"\" BORDER=0>|text"},
        {"theme.mid", "<EMBED SRC=\"theme.mid\">|text"},
        {"media/clip.rm", "<EMBED SRC=\"./media/clip.rm\">|text"},
        {"notes.txt", "notes.txt|text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        OpenPage("text", 4, 0, "index.html");
        Main->Events.Pressed.Notify({ssCtrl});
        EXPECT_TRUE(Drop(c.File));
        String expected = c.Expected;
        // The index of "|" is where the caret must end. In "<EMBED SRC=\"theme.mid\">|text" that
        // is the inserted tag's length, 23, once the marker is erased.
        size_t caret = expected.find('|');
        EXPECT_EQ(PageText(), expected.erase(caret, 1));
        EXPECT_EQ(Caret(), static_cast<int>(caret));
        // After each drop the cursor is back to the default.
        EXPECT_EQ(Screen->Cursor(), crDefault);
    }
}

TEST_F(DroppedFilesTest, TheAltQuestionAndAnUnreadableImage) {
    Main->SetAskForAltData(true);
    Write("img/logo.gif", Gif(320, 240));
    Write("img/gone.gif", Gif(1, 1));
    OpenPage("", 0, 0, "index.html");
    // Queued before the drop: the ALT dialog shows with its folder browse button hidden and an
    // empty edit, and its quotes and ampersand come out in the page as &quot; and &amp;.
    Answer<TLocationForm>([](TLocationForm& form) {
        EXPECT_EQ(form.LocLabel->Caption(), "Alternative text for image");
        EXPECT_FALSE(form.DirBrowseButton->Visible());
        EXPECT_EQ(form.LocEdit->Text(), "");
        form.LocEdit->SetText("Our \"logo\" & name");
        form.SetModalResult(mrOk);
    });
    Drop("img/logo.gif");
    EXPECT_EQ(PageText(),
              "<IMG SRC=\"./img/logo.gif\" ALT=\"Our &quot;logo&quot; &amp; name\" WIDTH=320 "
              "HEIGHT=240 BORDER=0>");

    OpenPage("", 0, 0, "index.html");
    Main->WorkingFileList()->SetMask("*");
    Main->WorkingFileList()->SetDirectory(Folder + "img");
    // The file goes after the list has read the folder, so the list still offers it while reading
    // the image fails.
    DeleteProgramFile(Folder + "img/gone.gif");
    Main->WorkingFileList()->SetItemIndex(Main->WorkingFileList()->Items().IndexOf("gone.gif"));
    ASSERT_GE(Main->WorkingFileList()->ItemIndex(), 0);
    // Cancel answers the ALT dialog and OK answers the reader's message. With both answers, the
    // tag gets an empty ALT and no size.
    TestHooks::AnswerModalResult(mrCancel);
    TestHooks::AnswerMessageBox(IDOK);
    size_t promptsBefore = TestHooks::Prompts().size();
    TestHooks::DragAndDrop(*Main->WorkingFileList(), *Editor(), 1, 1);
    EXPECT_EQ(PageText(), "<IMG SRC=\"./img/gone.gif\" ALT=\"\" BORDER=0>");
    // The ALT dialog, then the reader's message once.
    ASSERT_EQ(TestHooks::Prompts().size(), promptsBefore + 2);
    // The last prompt is the reader's message, and it names the file.
    EXPECT_NE(TestHooks::Prompts().back().Text.find("gone.gif"), String::npos);
}

TEST_F(DroppedFilesTest, UntitledPagesAltAndOtherSourcesFollowTheirRules) {
    Main->SetAskForAltData(false);
    Write("sub/about.htm", "");
    // An untitled page: the URL is relative to the file's own folder.
    MainWindowSupport::UsePage(*Main, 0, "[untitled1]", "");
    Drop("sub/about.htm");
    EXPECT_EQ(PageText(), "<A HREF=\"about.htm\"></A>");

    // Alt held during the drop leaves out the start text.
    OpenPage("", 0, 0, "index.html");
    // Only the end tag goes in, and the page stays empty before it.
    Drop("sub/about.htm", {ssAlt});
    EXPECT_EQ(PageText(), "</A>");

    // Anything but the file list drops nothing, and the cursor comes back.
    OpenPage("x", 0, 0, "index.html");
    // The drag comes from the folder list, not from the file list.
    TestHooks::DragAndDrop(TestSupport::Named<TQmDirectoryListBox>(*Main, "DirectoryListBox1"),
                           *Editor(), 1, 1);
    EXPECT_EQ(PageText(), "x");
    EXPECT_EQ(Screen->Cursor(), crDefault);
}
