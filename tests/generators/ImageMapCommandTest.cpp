// The image-map command as the user runs it from the tag bar: the picture dialog, rectangles
// drawn, moved over and deleted with the mouse on the editor, their links given in the area
// dialog, and the exact code that goes into the page; a selected map read back and rewritten in
// its place, and every way out that must leave the page as it was.

#include "generators/IMGMap.h"
#include "generators/IMURLForm.h"
#include "generators/ImageSelect.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "tags/ElementDialogSupport.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"

using TestSupport::Named;

using namespace ElementDialogSupport;

namespace {

class ImageMapCommandTest : public ElementDialogTest {
protected:
    // Each test gets a 100x50 bitmap named pic.bmp in the fixture's Folder, with its full path
    // kept in Picture.
    void SetUp() override {
        ElementDialogTest::SetUp();
        Picture = Folder + "pic.bmp";
        TBitmap bitmap;
        bitmap.SetSize(100, 50);
        bitmap.SaveToProgramFile(Picture);
    }

    // Runs the whole command. Every Answer queued before this call is used, in order, as the
    // dialogs open.
    void ClickImageMapButton() { Named<TQmToolbarButton>(*Main, "ImageMapButton").Click(); }

    // The picture dialog filled and left with OK; the editor's answer comes next.
    void ChoosePicture(const String& image, const String& mapName = "") {
        Answer<TImageSelectForm>([image, mapName](TImageSelectForm& form) {
            // An empty argument leaves the field as the dialog filled it, for example from a
            // selected map's IMG tag.
            if (!image.empty())
                form.ImageEdit->SetText(image);
            if (!mapName.empty())
                form.MapNameEdit->SetText(mapName);
            form.OKButton->Click();
        });
    }

    static void Press(TIMMainForm& form, int x, int y, TMouseButton button = mbLeft) {
        // Sends the message straight to the paint box, with the point packed by MAKELPARAM in
        // paint box client coordinates.
        form.PaintBox1->Perform(button == mbLeft ? WM_LBUTTONDOWN : WM_RBUTTONDOWN,
                                button == mbLeft ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(x, y));
    }
    static void Move(TIMMainForm& form, int x, int y) {
        form.PaintBox1->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
    static void Release(TIMMainForm& form, int x, int y, TMouseButton button = mbLeft) {
        form.PaintBox1->Perform(button == mbLeft ? WM_LBUTTONUP : WM_RBUTTONUP, 0,
                                MAKELPARAM(x, y));
    }
    static void Drag(TIMMainForm& form, int x1, int y1, int x2, int y2) {
        // The midpoint move gives the rubber band at least one step before it reaches the end
        // point.
        Press(form, x1, y1);
        Move(form, (x1 + x2) / 2, (y1 + y2) / 2);
        Move(form, x2, y2);
        Release(form, x2, y2);
    }
    // A right click at the point opens the pop-up menu there; the item is then chosen.
    static void ChooseFromMenu(TIMMainForm& form, int x, int y, TMenuItem* item) {
        Press(form, x, y, mbRight);
        Release(form, x, y, mbRight);
        form.PopupMenu1->Popup(x, y);
        // The assertion stops the test if the item is disabled at that point, for example Delete
        // outside every area.
        ASSERT_TRUE(item->Enabled());
        item->Click();
    }
    static String StatusText(TIMMainForm& form) {
        return form.IMStatusBar->Panels().Items(0)->Text();
    }

    String Picture;
};

// The message boxes shown, without the forms.
std::vector<TestHooks::TPrompt> MessagePrompts() {
    // Only Kind "MessageBox" is kept, so the counts below ignore forms that were shown.
    std::vector<TestHooks::TPrompt> shown;
    for (const TestHooks::TPrompt& prompt : TestHooks::Prompts())
        if (prompt.Kind == "MessageBox")
            shown.push_back(prompt);
    return shown;
}

// A single area at picture pixels 2,3,40,30. Read into the editor, it becomes Rect(10,11,48,38).
const String MapCode = "<MAP NAME=\"nav\">\r\n"
                       "\t<AREA SHAPE=\"RECT\" COORDS=\"2,3,40,30\" HREF=\"a.htm\" BORDER=1>\r\n"
                       "</MAP>\r\n";

} // namespace

TEST_F(ImageMapCommandTest, ARectangleDrawnAndLinkedGoesIntoThePageAsAMap) {
    // The page is "<P>" with the caret after it and nothing selected.
    OpenPage("<P>", 3, 0);
    ChoosePicture(Picture, "nav");
    Answer<TIMMainForm>([](TIMMainForm& form) {
        EXPECT_EQ(form.Image1->Picture().Width(), 100);
        EXPECT_EQ(form.PaintBox1->Width(), 130);
        // The points are editor coordinates. The area dialog shows them less the picture offset,
        // so (18,18)-(60,50) becomes 10,10,52,42.
        Drag(form, 18, 18, 60, 50);
        // Link opens the area dialog, which is answered by the TIMURLForm answer queued below,
        // while this answer is still running.
        ChooseFromMenu(form, 30, 30, form.LinkURL1);
        form.CreateCodeButton->Click();
        EXPECT_FALSE(form.MapPanel->Visible());
        EXPECT_TRUE(form.CodePanel->Visible());
        form.OKButton->Click();
    });
    Answer<TIMURLForm>([](TIMURLForm& form) {
        EXPECT_EQ(form.CoordsPanel->Caption(), " 10,10,52,42");
        EXPECT_EQ(form.URLEdit->Text(), "http://");
        form.URLEdit->SetText("go.cgi?a=1&b=\"2\"");
        form.AltEdit->SetText("Tom & Jerry");
        form.TargetEdit->SetText("main");
        form.OKButton->Click();
    });
    ClickImageMapButton();
    // The IMG and MAP go in at the caret after "<P>". The link, ALT and TITLE have & and "
    // escaped.
    EXPECT_EQ(
        PageText(),
        "<P><IMG SRC=\"" + Picture +
            "\" WIDTH=\"100\" HEIGHT=\"50\" USEMAP=\"#nav\">\r\n"
            "\r\n<MAP NAME=\"nav\">\r\n"
            "\t<AREA SHAPE=\"RECT\" COORDS=\"10,10,52,42\" HREF=\"go.cgi?a=1&amp;b=&quot;2&quot;\" "
            "TARGET=\"main\" ALT=\"Tom &amp; Jerry\" TITLE=\"Tom &amp; Jerry\" BORDER=1>\r\n"
            "</MAP>\r\n");
    EXPECT_TRUE(Editor()->Modified());
    // All three forms are freed and their global pointers set back to null.
    EXPECT_EQ(ImageSelectForm, nullptr);
    EXPECT_EQ(IMMainForm, nullptr);
    EXPECT_EQ(IMURLForm, nullptr);
}

TEST_F(ImageMapCommandTest, DrawingStaysOnThePictureAndAClickStoresNothing) {
    OpenPage("", 0, 0);
    ChoosePicture(Picture);
    Answer<TIMMainForm>([](TIMMainForm& form) {
        // The press at (2,200) is clamped onto the picture: x rises to its left edge 8 and y falls
        // to its bottom 58 (50+8).
        Press(form, 2, 200);
        Move(form, 50, 40);
        EXPECT_TRUE(form.Drawing);
        EXPECT_EQ(form.StartPoint, Point(8, 58));
        EXPECT_EQ(form.CurrentPoint, Point(50, 40)); // the band follows the mouse
        // Released off the picture, the area is clamped to the whole 100x50 picture,
        // Rect(8,8,108,58).
        Move(form, 500, 2);
        Release(form, 500, 2);
        // A click without a move stores no area.
        Press(form, 30, 30);
        Release(form, 30, 30);
        Drag(form, 40, 40, 40, 55); // no width
        ASSERT_EQ(form.Areas.size(), 1u);
        EXPECT_EQ(form.Areas[0], Rect(8, 8, 108, 58));
        EXPECT_FALSE(form.Drawing);
        // Closing with mrOk before Create Code leaves the page untouched.
        form.SetModalResult(mrOk);
    });
    ClickImageMapButton();
    EXPECT_EQ(PageText(), ""); // the code was never made
}

TEST_F(ImageMapCommandTest, TheStatusLineAndTheHighlightFollowTheMouse) {
    OpenPage("", 0, 0);
    ChoosePicture(Picture);
    Answer<TIMMainForm>([](TIMMainForm& form) {
        // At (0,0) the status line shows 0 : 0, not -8 : -8.
        Move(form, 0, 0);
        EXPECT_EQ(StatusText(form), "      0 :       0    URL: ");
        EXPECT_FALSE(form.HighlightedArea);
        Drag(form, 10, 10, 50, 50);
        Drag(form, 30, 30, 70, 55);
        // Links are set directly, because a drag alone leaves the URL list without them.
        form.AreaURLs = {"under.htm", "over.htm"};
        Move(form, 20, 20);
        // The shown numbers are the mouse position less the picture offset, so (20,20) shows as 12
        // : 12.
        EXPECT_EQ(StatusText(form), "    12 :     12    URL: under.htm");
        EXPECT_EQ(form.HighlightedArea, Rect(10, 10, 50, 50));
        // (40,40) lies in both areas, and the one drawn later is highlighted with its URL.
        Move(form, 40, 40);
        EXPECT_EQ(StatusText(form), "    32 :     32    URL: over.htm");
        EXPECT_EQ(form.HighlightedArea, Rect(30, 30, 70, 55));
        Move(form, 100, 20);
        EXPECT_EQ(StatusText(form), "    92 :     12    URL: ");
        EXPECT_FALSE(form.HighlightedArea);
        // Cancel leaves the page unchanged. The fixed-point call after the command checks that a
        // four-digit x fills its field with no padding.
        form.SetModalResult(mrCancel);
    });
    ClickImageMapButton();
    EXPECT_EQ(TIMMainForm::PositionText(1234, 56), "1234 :     56    URL: ");
}

TEST_F(ImageMapCommandTest, DeletingAnAreaKeepsTheOthersWithTheirLinks) {
    OpenPage("", 0, 0);
    ChoosePicture(Picture, "m");
    Answer<TIMMainForm>([](TIMMainForm& form) {
        // The first area is (10,10)-(20,20), the second (30,10)-(60,40), and the third
        // (50,30)-(80,50).
        Drag(form, 10, 10, 20, 20);
        Drag(form, 30, 10, 60, 40);
        Drag(form, 50, 30, 80, 50); // over the second
        form.AreaURLs = {"1", "2", "3"};
        form.AreaAltTexts = {"a1", "a2", "a3"};
        form.AreaTargets = {"t1", "t2", "t3"};
        // (40,20) lies only in the second area, so Delete removes it.
        Press(form, 40, 20, mbRight);
        Release(form, 40, 20, mbRight);
        // The menu is opened by hand at the clicked point, as ChooseFromMenu does.
        form.PopupMenu1->Popup(40, 20);
        EXPECT_TRUE(form.Delete1->Enabled());
        form.Delete1->Click();
        ChooseFromMenu(form, 55, 35, form.Delete1); // the third, drawn last, lies on top
        // Pressed with no release at (100,50), outside every area: only the default link can be
        // chosen.
        Press(form, 100, 50, mbRight);
        form.PopupMenu1->Popup(100, 50);
        EXPECT_FALSE(form.Delete1->Enabled());
        EXPECT_FALSE(form.LinkURL1->Enabled());
        EXPECT_TRUE(form.DefaultURL1->Enabled());
        form.CreateCodeButton->Click();
        form.OKButton->Click();
    });
    ClickImageMapButton();
    // The first area and its link, target and alternate text remain, so the parallel lists shift
    // with the areas. Its coordinates are 10-8 through 20-8.
    EXPECT_EQ(PageText(), "<IMG SRC=\"" + Picture +
                              "\" WIDTH=\"100\" HEIGHT=\"50\" USEMAP=\"#m\">\r\n\r\n"
                              "<MAP NAME=\"m\">\r\n\t<AREA SHAPE=\"RECT\" COORDS=\"2,2,12,12\" "
                              "HREF=\"1\" TARGET=\"t1\" ALT=\"a1\" TITLE=\"a1\" BORDER=1>\r\n"
                              "</MAP>\r\n");
}

TEST_F(ImageMapCommandTest, DeleteAllAsksFirstAndTheDefaultLinkIsWritten) {
    OpenPage("", 0, 0);
    // A relative picture name is loaded from the current folder, so the command below runs with
    // Folder as the current folder.
    ChoosePicture("pic.bmp", "m");
    Answer<TIMMainForm>([](TIMMainForm& form) {
        Drag(form, 10, 10, 20, 20);
        // The first Delete All is answered No and keeps the area; the second is answered Yes and
        // empties the areas and their links.
        form.DeleteAll1->Click();
        EXPECT_EQ(form.Areas.size(), 1u);
        form.DeleteAll1->Click();
        EXPECT_TRUE(form.Areas.empty());
        EXPECT_TRUE(form.AreaURLs.empty());
        // Default URL opens the area dialog with "*", meaning no DEFAULT area yet. It has no
        // alternate text. An empty link then asks for NOHREF.
        form.DefaultURL1->Click();
        form.CreateCodeButton->Click();
        // ToMapButton goes back to the drawing view, so Create Code must be pressed again before
        // OK.
        form.ToMapButton->Click();
        EXPECT_TRUE(form.MapPanel->Visible());
        EXPECT_FALSE(form.CodePanel->Visible());
        form.CreateCodeButton->Click();
        form.OKButton->Click();
    });
    // Message answers are used in the order the boxes open: No, then Yes.
    TestHooks::AnswerMessageBox(IDNO);
    TestHooks::AnswerMessageBox(IDYES);
    Answer<TIMURLForm>([](TIMURLForm& form) {
        EXPECT_EQ(form.URLEdit->Text(), "*");
        EXPECT_FALSE(form.AltEdit->Enabled());
        form.URLEdit->SetText("");
        form.OKButton->Click();
    });
    const String current = GetCurrentDir();
    SetCurrentDir(Folder);
    ClickImageMapButton();
    SetCurrentDir(current);
    const std::vector<TestHooks::TPrompt> questions = MessagePrompts();
    // Both prompts are the same Delete All question.
    ASSERT_EQ(questions.size(), 2u);
    const TestHooks::TPrompt& question = questions[0];
    EXPECT_EQ(question.Caption, "IMGMap");
    EXPECT_EQ(question.Text, "This will clear all the selected areas from the\r\nimage map. Are "
                             "you sure you want to continue?");
    // Yes and No buttons, a stop icon, and No as the default button.
    EXPECT_EQ(question.Flags, static_cast<UINT>(MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2));
    EXPECT_EQ(PageText(), "<IMG SRC=\"pic.bmp\" WIDTH=\"100\" HEIGHT=\"50\" USEMAP=\"#m\">\r\n\r\n"
                          "<MAP NAME=\"m\">\r\n<AREA SHAPE=\"DEFAULT\" NOHREF>\r\n</MAP>\r\n");
}

TEST_F(ImageMapCommandTest, ASelectedMapIsReadBackAndRewrittenInItsPlace) {
    const String before = "<IMG SRC=\"" + Picture + "\" USEMAP=\"#nav\">\r\n";
    const String after = "<P>after";
    // The selection covers exactly the MAP code, between the IMG tag and the trailing text.
    OpenPage(before + MapCode + after, static_cast<int>(before.size()),
             static_cast<int>(MapCode.size()));
    Answer<TImageSelectForm>([this](TImageSelectForm& form) {
        // The picture dialog is prefilled from the IMG that uses the map and from the map's name.
        EXPECT_EQ(form.ImageEdit->Text(), Picture);
        EXPECT_EQ(form.MapNameEdit->Text(), "nav");
        form.OKButton->Click();
    });
    Answer<TIMMainForm>([](TIMMainForm& form) {
        ASSERT_EQ(form.Areas.size(), 1u);
        EXPECT_EQ(form.Areas[0], Rect(10, 11, 48, 38));
        EXPECT_EQ(form.AreaURLs[0], "a.htm");
        // The IMG is already on the page, so only the MAP is written again.
        EXPECT_FALSE(form.WriteImgTag);
        // The new area, (60,20)-(90,40) less 8, is written as 52,12,82,32 with an empty HREF.
        Drag(form, 60, 20, 90, 40);
        form.CreateCodeButton->Click();
        form.OKButton->Click();
    });
    ClickImageMapButton();
    // Only the selection is replaced. The IMG before it and "<P>after" are kept.
    EXPECT_EQ(PageText(),
              before +
                  "<MAP NAME=\"nav\">\r\n"
                  "\t<AREA SHAPE=\"RECT\" COORDS=\"2,3,40,30\" HREF=\"a.htm\" BORDER=1>\r\n"
                  "\t<AREA SHAPE=\"RECT\" COORDS=\"52,12,82,32\" HREF=\"\" BORDER=1>\r\n"
                  "</MAP>\r\n" +
                  after);
}

TEST_F(ImageMapCommandTest, EveryWayOutWithoutOKLeavesThePageAsItWas) {
    const String before = "<IMG SRC=\"" + Picture + "\" USEMAP=\"#nav\">\r\n";
    const String page = before + MapCode;
    struct Case {
        const char* What;
        std::function<void()> Answers;
    };
    const Case cases[] = {
        {"the editor's Cancel",
         [this] {
             ChoosePicture("");
             Answer<TIMMainForm>([](TIMMainForm& form) {
                 Drag(form, 60, 20, 90, 40);
                 form.CreateCodeButton->Click();
                 form.CancelButton->Click();
             });
         }},
        {"the editor's close box, code made",
         [this] {
             ChoosePicture("");
             Answer<TIMMainForm>([](TIMMainForm& form) {
                 form.CreateCodeButton->Click();
                 form.Close();
             });
         }},
        {"the picture dialog's Cancel", [] { TestHooks::AnswerModalResult(mrCancel); }},
        {"a picture that is not there",
         [] {
             // No editor answer is queued, and the queue must still end empty.
             Answer<TImageSelectForm>([](TImageSelectForm& form) {
                 form.ImageEdit->SetText("missing.gif");
                 form.OKButton->Click();
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from the same page with the MAP selected.
        OpenPage(page, static_cast<int>(before.size()), static_cast<int>(MapCode.size()));
        c.Answers();
        ClickImageMapButton();
        EXPECT_EQ(PageText(), page);
        EXPECT_FALSE(Editor()->Modified());
        // Every queued answer was used, so no expected dialog was skipped.
        EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
    }
}

TEST_F(ImageMapCommandTest, AMapWhoseImageIsMissingIsLeftAlone) {
    // The only IMG uses "#other", so the selected map "nav" has no image.
    const String page = "<IMG SRC=\"a.gif\" USEMAP=\"#other\">" + MapCode;
    OpenPage(page, static_cast<int>(page.size() - MapCode.size()),
             static_cast<int>(MapCode.size()));
    TestHooks::AnswerMessageBox(IDOK);
    ClickImageMapButton();
    ASSERT_EQ(MessagePrompts().size(), 1u);
    EXPECT_EQ(MessagePrompts()[0].Text, "Cannot find related image tag");
    EXPECT_EQ(PageText(), page);
    EXPECT_FALSE(Editor()->Modified());
    // The message comes before either dialog is created.
    EXPECT_EQ(ImageSelectForm, nullptr);
    EXPECT_EQ(IMMainForm, nullptr);
}

TEST_F(ImageMapCommandTest, WhatTheEditorCannotKeepIsToldBeforeThePageChanges) {
    const String map = "<MAP NAME=\"nav\"><AREA SHAPE=\"circle\" COORDS=\"5,5,4\" HREF=\"c\">"
                       "<AREA COORDS=\"1,1,9,9\" HREF=\"r\"></MAP>";
    const String page = "<IMG SRC=\"pic.bmp\" USEMAP=\"#nav\">" + map;
    const int start = static_cast<int>(page.size() - map.size());
    OpenPage(page, start, static_cast<int>(map.size()));
    // The CIRCLE area is reported before any dialog, and No leaves the page as it was.
    TestHooks::AnswerMessageBox(IDNO);
    ClickImageMapButton();
    ASSERT_EQ(MessagePrompts().size(), 1u);
    EXPECT_EQ(MessagePrompts()[0].Text,
              "The image map editor cannot keep everything in this map:\r\n"
              "- areas of the shape CIRCLE\r\n\r\nEdit the map without them?");
    EXPECT_EQ(PageText(), page);
    EXPECT_FALSE(Editor()->Modified());

    OpenPage(page, start, static_cast<int>(map.size()));
    // Yes goes on without the circle. The IMG is not written again, and the MAP is replaced by the
    // rectangle alone.
    TestHooks::AnswerMessageBox(IDYES);
    ChoosePicture("");
    Answer<TIMMainForm>([](TIMMainForm& form) {
        form.CreateCodeButton->Click();
        form.OKButton->Click();
    });
    // "pic.bmp" is relative to Folder, so the editor can only load it from there.
    const String current = GetCurrentDir();
    SetCurrentDir(Folder);
    ClickImageMapButton();
    SetCurrentDir(current);
    EXPECT_EQ(PageText(), "<IMG SRC=\"pic.bmp\" USEMAP=\"#nav\"><MAP NAME=\"nav\">\r\n"
                          "\t<AREA SHAPE=\"RECT\" COORDS=\"1,1,9,9\" HREF=\"r\" BORDER=1>\r\n"
                          "</MAP>\r\n");
}

TEST_F(ImageMapCommandTest, OKOnANonMapSelectionPutsTheCodeInFrontOfIt) {
    // The selection "<B>cd</B>" is not a map, so nothing is read from it and the code is put in
    // front of it.
    OpenPage("ab<B>cd</B>", 2, 9);
    ChoosePicture(Picture, "m");
    Answer<TIMMainForm>([](TIMMainForm& form) {
        form.CreateCodeButton->Click();
        // OK takes the code view's text as edited, not the code the editor generated.
        form.Memo->SetText("<MAP NAME=\"m\">\r\n</MAP>\r\n"); // edited in the code view
        form.OKButton->Click();
    });
    ClickImageMapButton();
    EXPECT_EQ(PageText(), "ab<MAP NAME=\"m\">\r\n</MAP>\r\n<B>cd</B>");
}

TEST_F(ImageMapCommandTest, NothingHappensWithoutAPage) {
    // With no page open, the button opens no dialog or message box.
    ClickImageMapButton();
    EXPECT_TRUE(TestHooks::Prompts().empty());
}

// The page's IMG tag reads its picture from the page's folder, wherever the program was started:
// "..." opens there and names the picture from there, and the editor loads it and reads its size
// from there.
TEST_F(ImageMapCommandTest, ABrowsedPictureIsNamedFromThePagesFolder) {
    struct Case {
        const char* Picture;
        const char* Named;
    };
    // A picture below the page's folder is named with "./", one in the same folder by its bare
    // name, and one in a sibling folder with "../".
    const Case cases[] = {
        {"site/images/home.bmp", "./images/home.bmp"},
        {"site/home.bmp", "home.bmp"},
        {"site2/home.bmp", "../site2/home.bmp"},
    };
    const String site = MainWindowSupport::Folder("site");
    MainWindowSupport::Folder("site/images");
    MainWindowSupport::Folder("site2");
    const String elsewhere = MainWindowSupport::Folder("elsewhere");
    const String current = GetCurrentDir();
    // The current folder is made unrelated to the site, so a name that resolved against it would
    // fail.
    SetCurrentDir(elsewhere);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Picture);
        TBitmap bitmap;
        bitmap.SetSize(30, 20);
        bitmap.SaveToProgramFile(TestSupport::Sandbox(c.Picture));
        // The page's file lies in "site", which becomes the folder that names are made relative
        // to.
        OpenPage("", 0, 0, "site/page.htm");
        Answer<TImageSelectForm>([&](TImageSelectForm& form) {
            // The mouse click on Browse opens the file dialog, which is answered by `chosen`
            // below.
            TestHooks::ClickMouse(*form.BrowseButton, 3, 3);
            EXPECT_EQ(form.ImageEdit->Text(), c.Named);
            form.MapNameEdit->SetText("m");
            form.OKButton->Click();
        });
        TestHooks::TDialogAnswer chosen;
        chosen.Accepted = true;
        chosen.FileName = TestSupport::Sandbox(c.Picture);
        // The file dialog must open in the page's folder. Its InitialDir is compared with a
        // trailing delimiter, since `site` ends in one.
        chosen.Fill = [site](TComponent* dialog) {
            EXPECT_EQ(IncludeTrailingPathDelimiter(static_cast<TOpenDialog*>(dialog)->InitialDir()),
                      site);
        };
        TestHooks::AnswerDialog(chosen);
        Answer<TIMMainForm>([](TIMMainForm& form) {
            // A width of 30 shows that the relative name was loaded from the page's folder.
            EXPECT_EQ(form.Image1->Picture().Bitmap().Width(), 30);
            form.CreateCodeButton->Click();
            form.OKButton->Click();
        });
        ClickImageMapButton();
        EXPECT_EQ(PageText(), "<IMG SRC=\"" + String(c.Named) +
                                  "\" WIDTH=\"30\" HEIGHT=\"20\" USEMAP=\"#m\">\r\n\r\n"
                                  "<MAP NAME=\"m\">\r\n</MAP>\r\n");
    }
    // The starting folder is restored so later tests do not run from "elsewhere".
    SetCurrentDir(current);
}

// The editor is sized from its picture, but never past the desktop's work area: a picture larger
// than the screen scrolls inside the window, and Create Code, then OK, stay where the user can
// press them. A picture that fits shows whole, without scroll bars.
TEST_F(ImageMapCommandTest, TheEditorFitsTheWorkAreaAndALargePictureScrollsInIt) {
    struct Case {
        const char* What;
        TSize Picture;
        TRect WorkArea;
        bool Scrolls;
    };
    const Case cases[] = {
        {"a picture taller than the screen", {1175, 1370}, Rect(0, 0, 1280, 1024), true},
        {"a panel above the work area", {1175, 1370}, Rect(0, 40, 1280, 1024), true},
        {"a picture wider than the screen", {1500, 200}, Rect(0, 0, 1280, 1024), true},
        {"a picture that fits", {500, 300}, Rect(0, 0, 1280, 1024), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The screen is 1280x1024 in every case, and only the work area changes.
        TestHooks::SetScreenSize(1280, 1024);
        TestHooks::SetWorkArea(c.WorkArea);
        TBitmap bitmap;
        bitmap.SetSize(c.Picture.cx, c.Picture.cy);
        bitmap.SaveToProgramFile(Picture);
        OpenPage("", 0, 0);
        ChoosePicture(Picture);
        auto expectInWorkArea = [&c](const TRect& shown, const String& what) {
            EXPECT_GE(shown.Left, c.WorkArea.Left) << what;
            EXPECT_GE(shown.Top, c.WorkArea.Top) << what;
            EXPECT_LE(shown.Right, c.WorkArea.Right) << what;
            EXPECT_LE(shown.Bottom, c.WorkArea.Bottom) << what;
        };
        auto expectButtonInWorkArea = [&expectInWorkArea](const TControl& button) {
            // Maps the button's client origin to screen coordinates so it can be compared with the
            // work area.
            const TPoint topLeft = button.ClientToScreen(Point(0, 0));
            expectInWorkArea(Bounds(topLeft.x, topLeft.y, button.Width(), button.Height()),
                             button.Name());
        };
        Answer<TIMMainForm>([&](TIMMainForm& form) {
            expectInWorkArea(form.BoundsRect(), "the window");
            expectButtonInWorkArea(*form.CreateCodeButton);
            TScrollBox& view = *form.MapPanel;
            const bool scrolls = view.HorzScrollBar().IsScrollBarVisible() ||
                                 view.VertScrollBar().IsScrollBarVisible();
            EXPECT_EQ(scrolls, c.Scrolls);
            // Scrolled to its far corner, the picture's last pixels and its frame are in view,
            // and a rectangle can be drawn there.
            view.Perform(WM_HSCROLL, SB_BOTTOM, 0);
            view.Perform(WM_VSCROLL, SB_BOTTOM, 0);
            const int frameRight = form.Bevel1->Left() + form.Bevel1->Width();
            const int frameBottom = form.Bevel1->Top() + form.Bevel1->Height();
            EXPECT_LE(frameRight, view.ClientWidth());
            EXPECT_LE(frameBottom, view.ClientHeight());
            if (view.HorzScrollBar().IsScrollBarVisible()) {
                // When scrolling, the space left after the frame equals PictureOffset, the same as
                // the margin before the picture.
                EXPECT_EQ(view.ClientWidth() - frameRight, PictureOffset) << "the margin after";
            }
            if (view.VertScrollBar().IsScrollBarVisible()) {
                EXPECT_EQ(view.ClientHeight() - frameBottom, PictureOffset) << "the margin after";
            }
            // The picture's far corner in editor coordinates. For a 1175x1370 picture it is
            // PictureOffset plus those sizes.
            const int right = PictureOffset + c.Picture.cx;
            const int bottom = PictureOffset + c.Picture.cy;
            // Paint box coordinates do not depend on scrolling, so the area is stored exactly as
            // dragged.
            Drag(form, right - 10, bottom - 10, right, bottom);
            ASSERT_EQ(form.Areas.size(), 1u);
            EXPECT_EQ(form.Areas[0], Rect(right - 10, bottom - 10, right, bottom));
            // The window, active again after the area dialog, keeps the view where it was.
            const TPoint scrolled{view.HorzScrollBar().Position(), view.VertScrollBar().Position()};
            // The area dialog opened here is answered by the TIMURLForm answer queued after this
            // one.
            ChooseFromMenu(form, right - 5, bottom - 5, form.LinkURL1);
            EXPECT_EQ((TPoint{view.HorzScrollBar().Position(), view.VertScrollBar().Position()}),
                      scrolled);
            // The frame ends 4 pixels past the picture, and both it and the paint box move by the
            // scroll position.
            EXPECT_EQ(form.Bevel1->Left() + form.Bevel1->Width(),
                      right + 4 - view.HorzScrollBar().Position());
            EXPECT_EQ(form.PaintBox1->Top(), -view.VertScrollBar().Position());
            form.CreateCodeButton->Click();
            expectButtonInWorkArea(*form.OKButton);
            expectButtonInWorkArea(*form.CancelButton);
            form.OKButton->Click();
        });
        Answer<TIMURLForm>([](TIMURLForm& form) { form.OKButton->Click(); });
        ClickImageMapButton();
        // Written COORDS are picture pixels, for example "1165,1360,1175,1370" for a 1175x1370
        // picture.
        EXPECT_NE(PageText().find("COORDS=\"" + IntToStr(c.Picture.cx - 10) + "," +
                                  IntToStr(c.Picture.cy - 10) + "," + IntToStr(c.Picture.cx) + "," +
                                  IntToStr(c.Picture.cy) + "\""),
                  String::npos);
    }
}
