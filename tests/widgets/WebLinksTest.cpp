/*
 * Checks how web links reach the desktop: a connector, a link label and a link button turn a
 * target into a launch of a program, which TestHooks records as program plus argument list, or
 * into a message box prompt when no handler is found. Handlers are registered as shell open
 * commands under Software\Classes in HKEY_LOCAL_MACHINE through the helpers below.
 * TestHooks::Reset is called inside tests that need to count only their own launches and prompts.
 * Registry keys written by one test are not removed by the helpers.
 */
#include "widgets/WebButton.h"
#include "widgets/WebConnect.h"
#include "widgets/WebLabel.h"

#include "SamePicture.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/Registry.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

namespace {

const String Classes = "Software\\Classes\\";

// Writes the default (unnamed) value of the key, creating the key if needed; an ASSERT failure
// here only leaves the helper, so the calling test keeps running.
void Register(const String& key, const String& value) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey(Classes + key, true));
    reg.WriteString("", value);
}

void Unregister(const String& key) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.DeleteKey(Classes + key));
}

// Expects exactly one recorded launch and returns the latest; with none it returns an empty
// TLaunch, so the caller's comparisons fail instead of reading past an empty list.
TestHooks::TLaunch OnlyLaunch() {
    const auto& launches = TestHooks::Launches();
    EXPECT_EQ(1u, launches.size());
    return launches.empty() ? TestHooks::TLaunch{} : launches.back();
}

TEST(WebLinksTest, TheDesktopsHandlersAreRegisteredForEveryService) {
    TWebConnect connect(nullptr);
    // With no handler registered by this test, every service goes to xdg-open with the target as
    // its only argument; the space in the web address is passed unescaped and the mail target
    // loses its mailto: prefix.
    connect.GoToURL("http://example.org/a b.html");
    connect.GoToURL("mailto:me@example.org", stMail);
    connect.GoToURL("news:comp.lang", stNews);
    connect.GoToURL("ftp://example.org/", stFtp);
    const auto& launches = TestHooks::Launches();
    ASSERT_EQ(4u, launches.size());
    const String targets[] = {"http://example.org/a b.html", "me@example.org", "news:comp.lang",
                              "ftp://example.org/"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ("xdg-open", launches[i].Program) << i;
        EXPECT_EQ(std::vector<String>{targets[i]}, launches[i].Arguments) << i;
    }
}

TEST(WebLinksTest, OnlyTheFirstPercentOneTakesTheTargetAsOneArgument) {
    // The quoted path containing a space becomes the program; the first %1 is replaced inside
    // --to=, while the second %1 stays literal. The mail target joins subject and body with ? and
    // &, writes quotes as %22 and turns | in the body into %0D%0A.
    Register("mailto\\Shell\\open\\command", "\"/opt/mail client/mail\" --to=%1 %1");
    TWebLabel label(nullptr);
    label.SetServiceType(svMAIL);
    label.SetURL("me@example.org");
    label.SetSubject("Quiltmarker \"2\"");
    label.SetBody("Line one|say \"hi\"");
    label.Click();
    const TestHooks::TLaunch launch = OnlyLaunch();
    EXPECT_EQ("/opt/mail client/mail", launch.Program);
    EXPECT_EQ((std::vector<String>{"--to=mailto:me@example.org?subject=Quiltmarker %222%22"
                                   "&body=Line one%0D%0Asay %22hi%22",
                                   "%1"}),
              launch.Arguments);
}

TEST(WebLinksTest, ACommandWithoutPercentOneGetsTheTargetAppended) {
    // The .html class points to the webpage class, whose open command has no %1, so the target is
    // appended as the last argument.
    Register(".html", "webpage");
    Register("webpage\\shell\\open\\command", "/usr/bin/browser --new-window");
    TWebButton button(nullptr);
    button.SetURL("http://example.org/");
    button.Click();
    const TestHooks::TLaunch launch = OnlyLaunch();
    EXPECT_EQ("/usr/bin/browser", launch.Program);
    EXPECT_EQ((std::vector<String>{"--new-window", "http://example.org/"}), launch.Arguments);
}

TEST(WebLinksTest, MailTargetsOfLabelsAndButtons) {
    struct Case {
        String Address, Subject, Body, Target;
    };
    // A bare address gets mailto: prepended; text already holding a lower-case mailto: anywhere is
    // left as it is; upper-case MAILTO: is not recognised and gets a second prefix; empty subject
    // or body adds no query part.
    const Case cases[] = {
        {"me@x.org", "", "", "mailto:me@x.org"},
        {"mailto:me@x.org", "Hi", "", "mailto:me@x.org?subject=Hi"},
        {"Write to mailto:me@x.org", "", "", "Write to mailto:me@x.org"},
        {"me@x.org", "", "a|b", "mailto:me@x.org?body=a%0D%0Ab"},
        {"MAILTO:me@x.org", "", "", "mailto:MAILTO:me@x.org"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Target, MailTarget(c.Address, c.Subject, c.Body)) << c.Address;
}

TEST(WebLinksTest, TheConnectorOpensTheDefaultAddressAndDropsMailtoFromMail) {
    TWebConnect connect(nullptr);
    // Without a URL and without a default, the launch still happens with one empty argument; "*"
    // stands for the default URL; for mail, everything up to and including mailto: is dropped.
    connect.GoToURL();
    connect.SetDefaultURL("http://example.org/home");
    connect.GoToURL("*");
    connect.GoToURL("Mail: mailto:me@x.org", stMail);
    const auto& launches = TestHooks::Launches();
    ASSERT_EQ(3u, launches.size());
    EXPECT_EQ(std::vector<String>{""}, launches[0].Arguments);
    EXPECT_EQ(std::vector<String>{"http://example.org/home"}, launches[1].Arguments);
    EXPECT_EQ(std::vector<String>{"me@x.org"}, launches[2].Arguments);
}

TEST(WebLinksTest, AMissingRegistrationIsReportedAndStartsNothing) {
    struct Case {
        TServiceType Service;
        const char* Key; // removed before the call
        const char* Message;
    };
    const Case cases[] = {
        {stWeb, ".html", "Can't find default browser."},
        {stWeb, "htmlfile\\shell\\open\\command", "Can't find default browser."},
        {stMail, "mailto", "Can't find default e-mail program."},
        {stNews, "news\\Shell\\open", "Can't find default newsreader."},
        {stFtp, "ftp\\Shell\\open\\command", "Can't find default ftp program."},
    };
    TWebConnect connect(nullptr);
    for (const Case& c : cases) {
        // Clears recorded prompts and launches so each case counts only its own; deleted keys stay
        // deleted for later cases, and the DeleteKey result is not checked.
        TestHooks::Reset();
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        reg.DeleteKey(Classes + c.Key);
        TestHooks::AnswerMessageBox(IDOK);
        connect.GoToURL("x", c.Service);
        ASSERT_EQ(1u, TestHooks::Prompts().size()) << c.Key;
        EXPECT_EQ(c.Message, TestHooks::Prompts()[0].Text);
        EXPECT_TRUE(TestHooks::Launches().empty()) << c.Key;
    }
}

TEST(WebLinksTest, TheLabelsHandlerRunsFirstAndTheClickedColourStaysWithoutAProgram) {
    TWebLabel label(nullptr);
    // A new label is blue, underlined and shows the web label hand cursor.
    EXPECT_EQ(clBlue, label.Font().Color());
    EXPECT_TRUE(label.Font().Style().Contains(fsUnderline));
    EXPECT_EQ(crWebLabelHand, label.Cursor());
    label.SetURL("http://old.example.org/");
    // The handler changes the URL, and the launch carries the new one, so OnClick runs before the
    // URL is read; after opening, the font turns red.
    label.OnClick = [&](TObject*) { label.SetURL("http://new.example.org/"); };
    label.Click();
    EXPECT_EQ(std::vector<String>{"http://new.example.org/"}, OnlyLaunch().Arguments);
    EXPECT_EQ(clRed, label.Font().Color());

    TestHooks::Reset();
    // With htmlfile gone nothing can be started, yet the font still takes the clicked colour set
    // just before.
    Unregister("htmlfile");
    label.SetFontClickedColor(clGreen);
    TestHooks::AnswerMessageBox(IDOK);
    label.GoToURL("http://example.org/");
    EXPECT_EQ(clGreen, label.Font().Color());
    EXPECT_TRUE(TestHooks::Launches().empty());
}

TEST(WebLinksTest, AWebButtonShowsTheGlobeOrTheLetterOfItsService) {
    // The glyphs come from the shipped data folder, which is cleared again at the end; the default
    // service shows the globe picture and the mail service the letter.
    SetShippedDataFolder(QM_SOURCE_DATA);
    TWebButton button(nullptr);
    EXPECT_EQ(crWebButtonHand, button.Cursor());
    TBitmap globe, letter;
    globe.LoadFromFile(QM_SOURCE_DATA "/glyphs/WEBIMAGE.bmp");
    letter.LoadFromFile(QM_SOURCE_DATA "/glyphs/MAILIMAGE.bmp");
    EXPECT_TRUE(SamePicture(globe, button.Glyph()));
    button.SetServiceType(svMAIL);
    EXPECT_TRUE(SamePicture(letter, button.Glyph()));
    SetShippedDataFolder("");
}

TEST(WebLinksTest, OnlyAPlainLabelTakesTheLookOfALink) {
    TWebConnect connect(nullptr);
    TLabel plain(nullptr);
    TWebLabel web(nullptr);
    TWebButton button(nullptr);
    web.Font().SetColor(clGreen);
    // Each control gets the web hand cursor and hints turned on, but only the plain TLabel is
    // recoloured blue and underlined; the web label keeps its green.
    for (TControl* control : std::initializer_list<TControl*>{&plain, &web, &button}) {
        connect.SetWebCursor(control);
        EXPECT_EQ(crWebHand, control->Cursor()) << control->ClassName();
        EXPECT_TRUE(control->ShowHint()) << control->ClassName();
    }
    EXPECT_EQ(clBlue, plain.Font().Color());
    EXPECT_TRUE(plain.Font().Style().Contains(fsUnderline));
    EXPECT_EQ(clGreen, web.Font().Color());
}

} // namespace
