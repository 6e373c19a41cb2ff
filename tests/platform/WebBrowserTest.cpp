/*
 * Tests the web browser control against two engines. The first is a fake installed through the
 * test hooks: it queues its events until the event loop runs and records each address it is asked
 * for. The second is the real page engine, which loads pages written to the sandbox and runs
 * scripts in them. EventLog attaches to a browser's handlers and keeps each event as a line of
 * text, and the fixtures read and clear that log once the loop has run. The real-engine fixture
 * waits by polling the loop through LoopUntil, and it is skipped under AddressSanitizer.
 */
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/SHDocVw.h"
#include "platform/TestHooks.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace {

// Every event the browser raises, in order, with its text.
struct EventLog {
    std::vector<String> Events;

    // Assigning the handlers replaces any set before. The lambdas capture this, so each event
    // lands in whichever log watched the browser last.
    void Watch(TWebBrowser& browser) {
        browser.OnDownloadBegin = [this](TObject*) { Events.push_back("DownloadBegin"); };
        browser.OnNavigateComplete2 = [this](TObject*, const String& URL) {
            Events.push_back("NavigateComplete2 " + URL);
        };
        browser.OnDownloadComplete = [this](TObject*) { Events.push_back("DownloadComplete"); };
        browser.OnTitleChange = [this](TObject*, const String& text) {
            Events.push_back("TitleChange " + text);
        };
        browser.OnStatusTextChange = [this](TObject*, const String& text) {
            Events.push_back("StatusTextChange " + text);
        };
    }
    // The events logged since the last call.
    std::vector<String> Take() { return std::exchange(Events, {}); }
};

class FakeBrowserTest : public testing::Test {
protected:
    void SetUp() override {
        // The fake engine gives every page this title. Calling it with no title, as the untitled
        // test does, makes the engine name the page by its address instead.
        TestHooks::UseFakeBrowser("Sample page");
        Log.Watch(Browser);
    }
    // The events of what the browser was asked, once the event loop has run.
    std::vector<String> EventsAfterLoop() {
        // The fake's events are queued until this call delivers them. Take then clears the log, so
        // each call returns only the events since the previous one.
        Application->ProcessMessages();
        return Log.Take();
    }

    TWebBrowser Browser{nullptr};
    EventLog Log;
};

} // namespace

TEST_F(FakeBrowserTest, ALoadRaisesItsEventsFromTheEventLoopInOrder) {
    Browser.Navigate("/srv/site/index.htm");
    EXPECT_TRUE(Log.Events.empty()) << "no event before the event loop runs";
    // A load is four events in a fixed order, with NavigateComplete2 always third. The later tests
    // rely on this when they read index 2.
    EXPECT_EQ(EventsAfterLoop(),
              (std::vector<String>{"DownloadBegin", "TitleChange Sample page",
                                   "NavigateComplete2 /srv/site/index.htm", "DownloadComplete"}));
    EXPECT_EQ(TestHooks::BrowserNavigations(), std::vector<String>{"/srv/site/index.htm"});
}

TEST_F(FakeBrowserTest, AddressesAreReportedAsTheBrowserShowsThem) {
    struct Case {
        String Asked;
        String Reported;
    };
    const Case cases[] = {
        {"/srv/my site/a page.htm", "/srv/my site/a page.htm"},
        {"file:///srv/site/b.htm", "/srv/site/b.htm"},
        {"www.example.com", "http://www.example.com"},
        {"http://example.com/x?q=1", "http://example.com/x?q=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Asked);
        Browser.Navigate(c.Asked);
        std::vector<String> events = EventsAfterLoop();
        // Checking the size first stops events[2] from being read past the end when fewer than
        // four events arrive.
        ASSERT_EQ(events.size(), 4u);
        EXPECT_EQ(events[2], "NavigateComplete2 " + c.Reported);
        EXPECT_EQ(TestHooks::BrowserNavigations().back(), c.Reported);
    }
}

TEST_F(FakeBrowserTest, WithoutATitleThePageIsNamedByItsAddress) {
    TestHooks::UseFakeBrowser();
    Browser.Navigate("/srv/site/untitled.htm");
    EXPECT_EQ(EventsAfterLoop()[1], "TitleChange /srv/site/untitled.htm");
}

TEST_F(FakeBrowserTest, BackAndForwardMoveThroughTheHistoryAndRaiseAtItsEnds) {
    // With nothing shown the history is empty, so going back raises an EOleException whose message
    // is "Unspecified error".
    EXPECT_EQ(TestSupport::MessageOf<EOleException>([&] { Browser.GoBack(); }),
              "Unspecified error");
    Browser.Navigate("/srv/one.htm");
    Browser.Navigate("/srv/two.htm");
    EventsAfterLoop();
    EXPECT_EQ(TestSupport::MessageOf<EOleException>([&] { Browser.GoForward(); }),
              "Unspecified error");

    // The history is [one, two] with two shown. Going back shows one, a second GoBack raises, and
    // GoForward returns to two.
    Browser.GoBack();
    EXPECT_EQ(EventsAfterLoop()[2], "NavigateComplete2 /srv/one.htm");
    EXPECT_THROW(Browser.GoBack(), EOleException);
    Browser.GoForward();
    EXPECT_EQ(EventsAfterLoop()[2], "NavigateComplete2 /srv/two.htm");

    // A new page after going back drops the pages that were ahead.
    Browser.GoBack();
    Browser.Navigate("/srv/three.htm");
    EventsAfterLoop();
    EXPECT_THROW(Browser.GoForward(), EOleException);
    // Loading three while one was shown replaced two in the history. Going back from three
    // therefore reaches one.
    Browser.GoBack();
    EXPECT_EQ(EventsAfterLoop()[2], "NavigateComplete2 /srv/one.htm");
}

TEST_F(FakeBrowserTest, RefreshLoadsTheShownPageAgain) {
    Browser.Refresh();
    EXPECT_TRUE(EventsAfterLoop().empty()) << "nothing shown, nothing to refresh";
    Browser.Navigate("/srv/page.htm");
    EventsAfterLoop();
    Browser.Refresh();
    EXPECT_EQ(EventsAfterLoop()[2], "NavigateComplete2 /srv/page.htm");
    // The refresh replays the load events but adds nothing to the recorded navigations, which
    // still hold only /srv/page.htm.
    EXPECT_EQ(TestHooks::BrowserNavigations().size(), 1u) << "a refresh is no new navigation";
}

TEST_F(FakeBrowserTest, ALinkUnderThePointerIsTheStatusText) {
    // Hover events are raised at once rather than queued, since the log is read without running
    // the event loop. An empty link clears the status text to an empty string.
    TestHooks::HoverBrowserLink(Browser, "http://example.com/next.htm");
    TestHooks::HoverBrowserLink(Browser, "");
    EXPECT_EQ(Log.Take(), (std::vector<String>{"StatusTextChange http://example.com/next.htm",
                                               "StatusTextChange "}));
}

TEST(WebBrowserTest, AFreedBrowserRaisesNoMoreEvents) {
    TestHooks::UseFakeBrowser();
    bool raised = false;
    {
        // The browser is destroyed while its NavigateComplete2 is still queued, so the later loop
        // must deliver nothing to it.
        TWebBrowser browser(nullptr);
        browser.OnNavigateComplete2 = [&](TObject*, const String&) { raised = true; };
        browser.Navigate("/srv/page.htm");
    }
    Application->ProcessMessages();
    EXPECT_FALSE(raised);
}

// The engine starts when the browser is first shown or asked to navigate, not when it is made: a
// browser made while the real engine is in use and shown afterwards still gets the one chosen
// then, and keeps it.
TEST(WebBrowserTest, TheEngineStartsWhenTheBrowserIsFirstShown) {
    TForm form(nullptr);
    // The form owns the browser and frees it, so the raw pointer is never deleted here.
    auto* browser = new TWebBrowser(&form);
    browser->SetParent(&form);
    TestHooks::UseFakeBrowser();
    form.Show();
    Application->ProcessMessages();
    // Reset clears the hooks, yet the browser keeps the fake engine it started with when the form
    // was shown.
    TestHooks::Reset();
    browser->Navigate("/srv/page.htm");
    EXPECT_EQ(TestHooks::BrowserNavigations(), std::vector<String>{"/srv/page.htm"});
}

// Without its engine's module the browser still shows, empty, and says why when it is asked for a
// page; it tries the engine again at each request.
TEST(WebBrowserTest, AMissingEngineIsToldWhenAPageIsAskedFor) {
    // This path names a module that does not exist, so loading the engine fails.
    const String missing = TestSupport::Sandbox("no-such-engine.so");
    TestHooks::UseBrowserModule(missing);
    TForm form(nullptr);
    auto* browser = new TWebBrowser(&form);
    browser->SetParent(&form);
    form.Show();
    Application->ProcessMessages();

    const String message =
        TestSupport::MessageOf<Exception>([&] { browser->Navigate("/srv/a.htm"); });
    // Pos is 1-based. A result of 1 means the message begins with the text, and 0 means the text
    // is absent.
    EXPECT_EQ(Pos("The browser cannot show pages: ", message), 1) << message;
    EXPECT_NE(Pos(missing, message), 0) << message;
    EXPECT_THROW(browser->Refresh(), Exception);

    // The failed engine is not remembered. Once the fake is chosen, the next request starts it and
    // succeeds.
    TestHooks::UseFakeBrowser();
    browser->Navigate("/srv/b.htm");
    EXPECT_EQ(TestHooks::BrowserNavigations(), std::vector<String>{"/srv/b.htm"});
}

namespace {

// Runs the event loop until done says so; false when it did not within a generous time.
bool LoopUntil(const std::function<bool()>& done) {
    // The thirty-second limit lets a hung load fail the test instead of blocking the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Application->ProcessMessages();
        // The short sleep stops the poll from spinning a core while the engine works on other
        // threads.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void WriteFile(const String& path, const String& text) {
    // Binary mode writes \r\n unchanged, with no newline translation.
    std::ofstream(path, std::ios::binary) << text;
}

// The page engine under AddressSanitizer: see the reason given below. GCC names the sanitizer
// with a macro, Clang 14 only as a feature.
bool EngineUnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

class RealBrowserTest : public testing::Test {
protected:
    void SetUp() override {
        if (EngineUnderAddressSanitizer())
            GTEST_SKIP() << "Chromium inside the page engine is not built for AddressSanitizer, "
                            "which stops the run at a new-delete size mismatch in the engine's "
                            "own code when a page is closed";
        Browser.SetParent(&Form);
        // The control is given a real size before it is shown, so the engine lays out pages in a
        // visible area.
        Browser.SetBounds(0, 0, 400, 300);
        Form.SetBounds(0, 0, 400, 300);
        Log.Watch(Browser);
        Form.Show();
    }
    // Navigates and waits until the page is loaded.
    void Load(const String& address) {
        // Earlier events are cleared first, so the wait only ends on this load's own
        // DownloadComplete.
        Log.Take();
        Browser.Navigate(address);
        ASSERT_TRUE(LoopUntil([&] {
            return !Log.Events.empty() && Log.Events.back() == "DownloadComplete";
        })) << address
            << " never finished loading";
    }
    bool Logged(const String& event) const {
        return std::find(Log.Events.begin(), Log.Events.end(), event) != Log.Events.end();
    }

    TForm Form{nullptr};
    TWebBrowser Browser{&Form};
    EventLog Log;
};

} // namespace

TEST_F(RealBrowserTest, LoadsALocalPageAndRunsScriptsInIt) {
    const String page = TestSupport::Sandbox("quilt page.htm");
    WriteFile(page, "<HTML><HEAD><TITLE>Quilt test</TITLE></HEAD>\r\n"
                    "<BODY><P>one</P><P>two</P><P>three</P></BODY></HTML>\r\n");
    Load(page);
    EXPECT_EQ(Log.Events.front(), "DownloadBegin");
    EXPECT_TRUE(Logged("NavigateComplete2 " + page));
    // The title change may arrive after DownloadComplete, so it is awaited separately.
    EXPECT_TRUE(LoopUntil([&] { return Logged("TitleChange Quilt test"); }));
    EXPECT_EQ(TestHooks::RunBrowserScript(Browser, "document.title"), "Quilt test");
    EXPECT_EQ(TestHooks::RunBrowserScript(Browser, "document.getElementsByTagName('p').length"),
              "3");
    // The real engine does not record into BrowserNavigations, so an empty list shows the fake was
    // not in use.
    EXPECT_TRUE(TestHooks::BrowserNavigations().empty()) << "the fake engine was not used";
}

TEST_F(RealBrowserTest, BackAndForwardFollowTheEnginesHistory) {
    // The real engine raises the same exception type at either end of its history.
    EXPECT_THROW(Browser.GoBack(), EOleException);
    const String first = TestSupport::Sandbox("first.htm");
    const String second = TestSupport::Sandbox("second.htm");
    WriteFile(first, "<TITLE>First</TITLE>");
    WriteFile(second, "<TITLE>Second</TITLE>");
    Load(first);
    Load(second);
    EXPECT_THROW(Browser.GoForward(), EOleException);
    // The log is cleared so that Logged only sees events caused by going back.
    Log.Take();
    Browser.GoBack();
    ASSERT_TRUE(LoopUntil([&] { return Logged("NavigateComplete2 " + first); }));
    EXPECT_EQ(TestHooks::RunBrowserScript(Browser, "document.title"), "First");
}

// A program object that ends without having started the window system, as a test's own does, leaves
// the running one's page engine working.
TEST_F(RealBrowserTest, ThePageEngineOutlivesAProgramObjectThatEnds) {
    {
        TApplication other;
        // The second program object is terminated without ever starting the window system. The
        // page engine must keep working for the running program afterwards.
        other.Terminate();
    }
    const String page = TestSupport::Sandbox("after.htm");
    WriteFile(page, "<TITLE>After</TITLE>");
    Load(page);
    EXPECT_EQ(TestHooks::RunBrowserScript(Browser, "document.title"), "After");
}
