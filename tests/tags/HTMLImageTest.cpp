// The image dialog: the IMG tag's attributes in their order and under their conditions, and the
// size read from a GIF, PNG or JPEG file chosen through the browse button.

#include "tags/HTMLImage.h"
#include "ElementDialogSupport.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "tags/ElementDialogs.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

using namespace ElementDialogSupport;

namespace {

// Turns each int into one char, in order; the helpers below keep every value within a byte by
// splitting sizes with & 0xFF and >> 8.
String Bytes(std::initializer_list<int> values) {
    String s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// Width and height are each written low byte first, so Gif(100, 50) puts 100, 0 and then 50, 0
// after the signature.
String Gif(int width, int height) {
    return "GIF89a" + Bytes({width & 0xFF, width >> 8, height & 0xFF, height >> 8, 0xF7, 0, 0});
}

// Width and height fill four-byte fields high byte first, with only the lower two bytes set;
// Png(1000, 20) gives 0, 0, 3, 232 for the width and 0, 0, 0, 20 for the height.
String Png(int width, int height) {
    return Bytes({0x89}) + "PNG" + Bytes({0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}) + "IHDR" +
           Bytes({0, 0, width >> 8, width & 0xFF, 0, 0, height >> 8, height & 0xFF, 8, 2, 0, 0, 0});
}

// A baseline JFIF file: start, the JFIF segment, the frame header, end.
String Jpeg(int width, int height) {
    // In the frame header the height comes before the width, each high byte first: Jpeg(640, 480)
    // writes 1, 224 and then 2, 128.
    return Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 16}) + "JFIF" +
           Bytes({0,
                  1,
                  2,
                  0,
                  0,
                  1,
                  0,
                  1,
                  0,
                  0,
                  0xFF,
                  0xC0,
                  0,
                  17,
                  8,
                  height >> 8,
                  height & 0xFF,
                  width >> 8,
                  width & 0xFF,
                  3,
                  1,
                  0x11,
                  0,
                  2,
                  0x11,
                  0,
                  3,
                  0x11,
                  0,
                  0xFF,
                  0xD9});
}

// Adds Browse to the shared element-dialog fixture, so a test can pick a file the way the user
// would.
class ImageDialogTest : public ElementDialogTest {
protected:
    // Chooses the file through the browse button of the shown dialog.
    static void Browse(TImageForm& form, const String& path) {
        // The answer is set before the click, because the click shows the open dialog that takes
        // it.
        TestHooks::TDialogAnswer chosen;
        chosen.Accepted = true;
        chosen.FileName = path;
        TestHooks::AnswerDialog(chosen);
        form.ImageFileButton->Click();
    }
};

} // namespace

// Each case fills the dialog and presses OK. The tag must land at the caret inside "ab", the caret
// must end just after the tag, and the dialog must be released.
TEST_F(ImageDialogTest, TheTagHoldsTheFilledBoxesInTheirOrder) {
    struct Case {
        const char* Name;
        std::function<void(TImageForm&)> Fill;
        String Tag;
    };
    // The expected tags fix the attribute order: SRC, ALT, LOWSRC, USEMAP, ISMAP, BORDER, WIDTH,
    // HEIGHT, HSPACE, ALIGN.
    const Case cases[] = {
        {"typed by hand: the sizes are emptied",
         [](TImageForm& f) {
             f.ImageEdit->SetText("pic.gif");
             // The exit handler is called directly, as when focus leaves the box; this empties the
             // size boxes, so only BORDER=0 follows SRC.
             f.ImageEditExit(f.ImageEdit);
         },
         "<IMG SRC=\"pic.gif\" BORDER=0>"},
        {"every box",
         [](TImageForm& f) {
             f.ImageEdit->SetText("p.gif");
             // The quotes and the ampersand come out as &quot; and &amp; in the ALT value.
             f.AltTextEdit->SetText("A \"big\" cat & dog");
             f.LowSrcEdit->SetText("lo.gif");
             f.UseMapEdit->SetText("#m");
             f.IsMapCheck->SetChecked(true);
             f.BorderEdit->SetText("2");
             f.WidthEdit->SetText("320");
             f.HSpaceEdit->SetText("5");
             // A vertical space of 0 is left out of the tag, while a border of 2 is written.
             f.VSpaceEdit->SetText("0");
             f.AlignCombo->SetText("LEFT");
         },
         "<IMG SRC=\"p.gif\" ALT=\"A &quot;big&quot; cat &amp; dog\" LOWSRC=\"lo.gif\" "
         "USEMAP=\"#m\" ISMAP BORDER=2 WIDTH=320 HSPACE=5 ALIGN=LEFT>"},
        {"border emptied, a width past the up-down's range",
         [](TImageForm& f) {
             f.ImageEdit->SetText("p.gif");
             // With the border box empty no BORDER is written; every other case keeps the default
             // BORDER=0.
             f.BorderEdit->SetText("");
             // 640 is written as typed even though it lies outside the up-down's range.
             f.WidthEdit->SetText("640");
         },
         "<IMG SRC=\"p.gif\" WIDTH=640>"},
        {"a number box holding words is quoted",
         [](TImageForm& f) {
             f.ImageEdit->SetText("p.gif");
             // A value that is not a plain number is put in quotes, so it stays one attribute
             // value.
             f.HeightEdit->SetText("5 onload=x");
         },
         "<IMG SRC=\"p.gif\" BORDER=0 HEIGHT=\"5 onload=x\">"},
        {"full path ticked without a file chosen keeps the typed source",
         [](TImageForm& f) {
             f.ImageEdit->SetText("p.gif");
             // Ticking the full-path box changes nothing when no file was browsed.
             f.ImagePathCheck->SetChecked(true);
         },
         "<IMG SRC=\"p.gif\" BORDER=0>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The page is "ab" with the caret at 1 and nothing selected.
        OpenPage("ab", 1, 0);
        Answer<TImageForm>([&](TImageForm& form) {
            c.Fill(form);
            form.OKButton->Click();
        });
        // Ctrl is reported as held at the press; the expected text shows it changes nothing in the
        // tag.
        Main->Events.Pressed.Notify({ssCtrl});
        TestSupport::Named<TQmToolbarButton>(*Main, "ImageButton").Click();
        EXPECT_EQ(PageText(), "a" + c.Tag + "b");
        EXPECT_EQ(Caret(), 1 + static_cast<int>(c.Tag.size()));
        EXPECT_EQ(ImageForm, nullptr);
    }
}

TEST_F(ImageDialogTest, ABrowsedImageGivesItsRelativeNameAndSize) {
    struct Case {
        const char* File;
        String Bytes;
        const char* Width;
        const char* Height;
    };
    const Case cases[] = {
        {"name.gif", Gif(100, 50), "100", "50"},
        {"shot.PNG", Png(1000, 20), "1000", "20"},
        {"photo.jpg", Jpeg(640, 480), "640", "480"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        // The image lies in an img folder beside the page, so its relative name starts with
        // "./img/".
        ForceProgramFolders(Folder + "img");
        WriteProgramFile(Folder + "img/" + c.File, c.Bytes);
        OpenPage("", 0, 0);
        String shownWidth;
        String shownHeight;
        Answer<TImageForm>([&](TImageForm& form) {
            Browse(form, Folder + "img/" + c.File);
            // The size boxes are read while the dialog is still shown, before OK writes the tag.
            shownWidth = form.WidthEdit->Text();
            shownHeight = form.HeightEdit->Text();
            form.OKButton->Click();
        });
        TestSupport::Named<TQmToolbarButton>(*Main, "ImageButton").Click();
        EXPECT_EQ(shownWidth, c.Width);
        EXPECT_EQ(shownHeight, c.Height);
        EXPECT_EQ(PageText(), String("<IMG SRC=\"./img/") + c.File +
                                  "\" BORDER=0 WIDTH=" + c.Width + " HEIGHT=" + c.Height + ">");
    }
}

// A browsed file whose extension names no kind clears the size boxes, and the full-path boxes swap
// the relative names for the chosen paths.
TEST_F(ImageDialogTest, FullPathAndExtensionsThatNameNoKind) {
    WriteProgramFile(Folder + "x.Gif", Gif(7, 8));
    WriteProgramFile(Folder + "y.gif", Gif(7, 8));
    OpenPage("", 0, 0);
    Answer<TImageForm>([&](TImageForm& form) {
        // A width is typed first so the test can show that the browse empties it.
        form.WidthEdit->SetText("9");
        Browse(form, Folder + "x.Gif"); // no kind: both boxes emptied
        EXPECT_EQ(form.WidthEdit->Text(), "");
        EXPECT_EQ(form.HeightEdit->Text(), "");
        Browse(form, Folder + "y.gif");
        TestHooks::TDialogAnswer low;
        low.Accepted = true;
        // The low-source file sits in a subfolder, which the dialog shows as "./lo/y.gif" before
        // the full-path box is ticked.
        low.FileName = Folder + "lo/y.gif";
        TestHooks::AnswerDialog(low);
        form.LowSrcFileButton->Click();
        EXPECT_EQ(form.LowSrcEdit->Text(), "./lo/y.gif");
        form.ImagePathCheck->SetChecked(true);
        form.LowSrcPathCheck->SetChecked(true);
        form.OKButton->Click();
    });
    TestSupport::Named<TQmToolbarButton>(*Main, "ImageButton").Click();
    // Both attributes take the full chosen paths, and the sizes come from y.gif.
    EXPECT_EQ(PageText(), "<IMG SRC=\"" + Folder + "y.gif\" LOWSRC=\"" + Folder +
                              "lo/y.gif\" BORDER=0 WIDTH=7 HEIGHT=8>");
}

// Unlike the list dialog, this one is released after Cancel as well as after OK.
TEST_F(ImageDialogTest, CancelInsertsNothing) {
    OpenPage("ab", 1, 0);
    Answer<TImageForm>([](TImageForm& form) {
        form.ImageEdit->SetText("p.gif");
        form.CancelButton->Click();
    });
    TestSupport::Named<TQmToolbarButton>(*Main, "ImageButton").Click();
    EXPECT_EQ(PageText(), "ab");
    EXPECT_EQ(ImageForm, nullptr);
}
