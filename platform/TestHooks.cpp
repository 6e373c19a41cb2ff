/*
 * Keeps one process-wide HookState through which tests answer, and look at, what the program would
 * otherwise show or do for real. Answers for message boxes, modal forms and dialogs wait in one
 * queue, taken in order by the Take functions. Each Take function records the prompt and takes the
 * front answer only when it is of the prompt's kind. The Record functions keep print jobs,
 * launches, beeps, popups and help requests while hooks are installed, and return whether they
 * handled the action, so callers act for real otherwise. Faked screen, key and cursor state,
 * cleared by Reset between tests, complete it; the keyboard functions serve real input too.
 */
#include "platform/TestHooks.h"
#include "platform/CommonDialogs.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/MenuPeers.h"
#include "platform/Peer.h"
#include "platform/Printers.h"
#include "platform/RichEdit.h"
#include "platform/RichEditPeer.h"
#include "platform/SHDocVw.h"
#include "platform/WebBrowserPeer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <variant>

// Qt's test library declares it, Qt's GUI library provides it: a mouse event handed to a window as
// the window system hands it over.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace {

using TModalFill = std::function<void(TForm& form)>;

// A message box's answer, and what the test looks at while the box shows.
struct TBoxAnswer {
    // The button id the message box returns, as if that button were pressed.
    int Id = 0;
    // Called after the answer is taken, before the id goes back to the caller.
    std::function<void()> Look;
};

struct QueuedAnswer {
    std::variant<TBoxAnswer, TModalFill, TestHooks::TDialogAnswer> Answer;
    // The index follows the order of the variant: 0 is a message box answer, 1 a form's fill, 2 a
    // dialog answer. These strings are the kinds NextAnswer matches against.
    String Kind() const {
        switch (Answer.index()) {
        case 0:
            return "MessageBox";
        case 1:
            return "Form";
        default:
            return "Dialog";
        }
    }
};

// Restored by Reset, so each test starts with the same screen unless it sets one.
constexpr TSize DefaultScreen{1024, 768};
constexpr TRect DefaultWorkArea{0, 0, 1024, 738};

// Reset clears everything here except Installed and Unanswered, so hooks stay installed and a
// handler set once serves every test.
struct HookState {
    bool Installed = false;
    std::deque<QueuedAnswer> Answers;
    std::vector<TestHooks::TPrompt> Prompts;
    TestHooks::TUnansweredHandler Unanswered;
    TSize ScreenSize = DefaultScreen;
    bool FakeBrowser = false;
    String FakeBrowserTitle;
    std::vector<String> BrowserNavigations;
    String BrowserModule;
    TRect WorkArea = DefaultWorkArea;
    TRect WindowFrame{};
    // Keys never seen read as false, since lookups through operator[] insert them.
    std::map<int, bool> KeysDown;
    std::map<int, bool> KeysToggled;
    TPoint CursorPos;
    std::vector<UINT> Beeps;
    std::optional<std::vector<TFontFamily>> FontFamilies;
    std::vector<TestHooks::TPrintJob> PrintJobs;
    std::vector<TestHooks::TPrintedPage> PrintedPages;
    std::vector<String> ReprintedPages;
    bool PrintForReal = false;
    bool ShowHelpForReal = false;
    bool PrinterOnPaper = false;
    bool ProgramsPrinterPage = false;
    std::vector<TestHooks::TLaunch> Launches;
    std::vector<TestHooks::TPopupRecord> Popups;
    std::function<void(const TRect&, const TRect&)> LookAtNextPopup;
    std::vector<TestHooks::THelpRequest> HelpRequests;
    // Stored without a trailing delimiter; an empty text means no folder is refused.
    String RefusedFolder;
};

// Built on first use and shared by the whole process.
HookState& State() {
    static HookState state;
    return state;
}

// With no handler set, an unanswered prompt is only recorded in Prompts.
void ReportUnanswered(const TestHooks::TPrompt& prompt, const String& reason) {
    if (State().Unanswered)
        State().Unanswered(prompt, reason);
}

// Records the prompt and takes the next answer when it is of the prompt's kind. A queue whose
// next answer is for another kind of prompt keeps it: the test expected a different prompt here.
const QueuedAnswer* NextAnswer(const TestHooks::TPrompt& prompt, const String& kind) {
    // The pointer returned is the queue's front, valid until the caller pops it, which each caller
    // does after taking its answer.
    HookState& state = State();
    state.Prompts.push_back(prompt);
    if (state.Answers.empty()) {
        ReportUnanswered(prompt, "no answer was queued for it");
        return nullptr;
    }
    if (state.Answers.front().Kind() != kind) {
        ReportUnanswered(prompt, "the next queued answer is for a " + state.Answers.front().Kind() +
                                     ", not a " + kind);
        return nullptr;
    }
    return &state.Answers.front();
}

} // namespace

namespace TestHooks {

void Install() {
    State().Installed = true;
}

void InstallFromEnvironment() {
    // The answers come as one comma-separated list: "yes" queues IDYES, "enter" queues
    // DefaultButton, and any other item, an empty one included, queues IDNO. The loop runs while
    // start is at most the length, so a trailing comma adds one more item: "yes," queues IDYES,
    // then IDNO. An unset or empty variable leaves hooks uninstalled.
    const char* value = std::getenv("QUILTMARKER_TEST_ANSWERS");
    const String answers = value ? value : "";
    if (answers.empty())
        return;
    Install();
    for (size_t start = 0; start <= answers.size();) {
        size_t comma = std::min(answers.find(',', start), answers.size());
        const String answer = answers.substr(start, comma - start);
        AnswerMessageBox(answer == "yes" ? IDYES : answer == "enter" ? DefaultButton : IDNO);
        start = comma + 1;
    }
}

namespace {

// Looks again every 50 ms until the control can be clicked.
void ClickWhenReady(const TComponent* owner, const String& name) {
    // The name must find a TControl that is both visible and enabled; until it does, the lookup
    // repeats with no limit.
    auto* control = dynamic_cast<TControl*>(owner->FindComponent(name));
    if (control && control->Visible() && control->Enabled()) {
        control->Click();
        return;
    }
    QTimer::singleShot(50, QCoreApplication::instance(),
                       [owner, name] { ClickWhenReady(owner, name); });
}

} // namespace

void ClickFromEnvironment(const TComponent& owner) {
    const char* value = std::getenv("QUILTMARKER_TEST_CLICK");
    // CallLater puts off the first try, and an unset or empty variable does nothing.
    if (value && *value)
        CallLater([owner = &owner, name = String(value)] { ClickWhenReady(owner, name); });
}

bool Active() {
    return State().Installed;
}

void Reset() {
    // Printer() is replaced with a new TPrinter, and the clipboard is cleared only when a Qt GUI
    // application exists.
    HookState& state = State();
    state.Answers.clear();
    state.Prompts.clear();
    state.ScreenSize = DefaultScreen;
    state.WorkArea = DefaultWorkArea;
    state.WindowFrame = TRect{};
    state.KeysDown.clear();
    state.KeysToggled.clear();
    state.CursorPos = TPoint{};
    state.Beeps.clear();
    state.FontFamilies.reset();
    state.PrintJobs.clear();
    state.PrintedPages.clear();
    state.ReprintedPages.clear();
    state.PrintForReal = false;
    state.PrinterOnPaper = false;
    state.ProgramsPrinterPage = false;
    Printer() = TPrinter();
    state.Launches.clear();
    state.Popups.clear();
    state.LookAtNextPopup = nullptr;
    state.HelpRequests.clear();
    state.ShowHelpForReal = false;
    state.FakeBrowser = false;
    state.FakeBrowserTitle.clear();
    state.BrowserNavigations.clear();
    state.BrowserModule.clear();
    state.RefusedFolder.clear();
    if (QGuiApplication::instance())
        QGuiApplication::clipboard()->clear();
}

const std::vector<TPrompt>& Prompts() {
    return State().Prompts;
}

TUnansweredHandler SetUnansweredPromptHandler(TUnansweredHandler handler) {
    // Returns the previous handler so that a test can put it back.
    TUnansweredHandler previous = std::move(State().Unanswered);
    State().Unanswered = std::move(handler);
    return previous;
}

void AnswerMessageBox(int id, std::function<void()> look) {
    State().Answers.push_back(QueuedAnswer{TBoxAnswer{id, std::move(look)}});
}

void AnswerModal(std::function<void(TForm& form)> fill) {
    State().Answers.push_back(QueuedAnswer{TModalFill(std::move(fill))});
}

void AnswerModalResult(int modalResult) {
    // The queued fill does nothing but set the form's modal result.
    AnswerModal([modalResult](TForm& form) { form.SetModalResult(modalResult); });
}

void AnswerDialog(TDialogAnswer answer) {
    // FileName and Files are made to agree: when only one is given, it fills the other, FileName
    // taking the first of Files.
    if (answer.Files.empty() && !answer.FileName.empty())
        answer.Files.push_back(answer.FileName);
    if (answer.FileName.empty() && !answer.Files.empty())
        answer.FileName = answer.Files.front();
    State().Answers.push_back(QueuedAnswer{std::move(answer)});
}

void AnswerDialogCancel() {
    AnswerDialog(TDialogAnswer{});
}

int QueuedAnswers() {
    return static_cast<int>(State().Answers.size());
}

// One line per queued answer in the order they will be taken, with a message box's id, or a
// dialog's file name and folder.
String DescribeQueuedAnswers() {
    String text;
    for (const QueuedAnswer& answer : State().Answers) {
        text += "  an answer for a " + answer.Kind();
        if (const auto* box = std::get_if<TBoxAnswer>(&answer.Answer))
            text += " (" + IntToStr(box->Id) + ")";
        if (const auto* dialog = std::get_if<TDialogAnswer>(&answer.Answer))
            text += dialog->Accepted ? " (OK " + dialog->FileName + dialog->Folder + ")"
                                     : String(" (Cancel)");
        text += "\n";
    }
    return text;
}

bool TakeMessageBoxAnswer(const String& caption, const String& text, UINT flags, int& id) {
    const QueuedAnswer* answer =
        NextAnswer(TPrompt{"MessageBox", caption, text, flags}, "MessageBox");
    if (!answer)
        return false;
    // The answer is copied before pop_front, because popping destroys the element NextAnswer
    // pointed at. Look runs after the pop, so any prompt it raises meets the next answer in the
    // queue. On false, id is left untouched.
    TBoxAnswer box = std::get<TBoxAnswer>(answer->Answer);
    State().Answers.pop_front();
    if (box.Look)
        box.Look();
    id = box.Id;
    return true;
}

bool TakeModalAnswer(TForm& form, std::function<void(TForm& form)>& fill) {
    // The prompt records the form's caption, and the form's name as its text.
    const QueuedAnswer* answer =
        NextAnswer(TPrompt{"Form", form.Caption(), form.Name(), 0}, "Form");
    if (!answer)
        return false;
    fill = std::get<TModalFill>(answer->Answer);
    State().Answers.pop_front();
    return true;
}

bool TakeDialogAnswer(const String& kind, const String& title, TDialogAnswer& answer,
                      const String& text, const std::function<void()>& pressHelp) {
    // kind only names the prompt in the record: any kind of dialog takes the next dialog answer.
    // When the answer asks for it, pressHelp is called as the help button would call it.
    const QueuedAnswer* queued = NextAnswer(TPrompt{kind, title, text, 0}, "Dialog");
    if (!queued)
        return false;
    answer = std::get<TDialogAnswer>(queued->Answer);
    State().Answers.pop_front();
    if (answer.PressHelp && pressHelp)
        pressHelp();
    return true;
}

void SetScreenSize(int width, int height) {
    State().ScreenSize = TSize{width, height};
}

void SetWorkArea(const TRect& area) {
    State().WorkArea = area;
}

void RefuseFolderReading(const String& folder) {
    // One folder at a time: a later call replaces the earlier one.
    State().RefusedFolder = ExcludeTrailingPathDelimiter(folder);
}

bool FolderReadingRefused(const String& folder) {
    const String refused = State().RefusedFolder;
    // Trailing delimiters are dropped on both sides, so a folder matches whether given with one or
    // without.
    return !refused.empty() && ExcludeTrailingPathDelimiter(folder) == refused;
}

TSize ScreenSize() {
    return State().ScreenSize;
}

TRect WorkArea() {
    return State().WorkArea;
}

void SetWindowFrame(const TRect& widths) {
    State().WindowFrame = widths;
}

TRect WindowFrame() {
    return State().WindowFrame;
}

void SetKeyDown(int virtualKey, bool down) {
    // Unlike NoteKeyInput, this sets the state directly and never flips a toggle.
    State().KeysDown[virtualKey] = down;
}

void SetCursorPos(const TPoint& point) {
    State().CursorPos = point;
}

const std::vector<TPrintJob>& PrintJobs() {
    return State().PrintJobs;
}

bool RecordPrintJob(const TPrintJob& job) {
    // Returns false, leaving the caller to print, while hooks are not installed or after
    // SetPrintForReal(true); the job is recorded only when it returns true.
    if (!State().Installed || State().PrintForReal)
        return false;
    State().PrintJobs.push_back(job);
    return true;
}

void SetPrintForReal(bool value) {
    State().PrintForReal = value;
}

const std::vector<TPrintedPage>& PrintedPages() {
    return State().PrintedPages;
}

void RecordPrintedPage(const TPrintedPage& page) {
    // Recorded only while hooks are installed; nothing is refused, as it is in RecordPrintJob.
    if (State().Installed)
        State().PrintedPages.push_back(page);
}

const std::vector<String>& ReprintedPages() {
    return State().ReprintedPages;
}

void RecordReprintedPage(const String& fileName) {
    if (State().Installed)
        State().ReprintedPages.push_back(fileName);
}

void SetPrinterOnPaper(bool value) {
    State().PrinterOnPaper = value;
}

bool PrinterOnPaper() {
    // False whenever hooks are not installed, whatever was set.
    return State().Installed && State().PrinterOnPaper;
}

void SetProgramsPrinterPage(bool value) {
    State().ProgramsPrinterPage = value;
}

bool ProgramsPrinterPage() {
    return State().Installed && State().ProgramsPrinterPage;
}

const std::vector<TLaunch>& Launches() {
    return State().Launches;
}

bool RecordLaunch(const TLaunch& launch) {
    if (!State().Installed)
        return false;
    State().Launches.push_back(launch);
    return true;
}

void SetFontFamilies(const std::vector<TFontFamily>& families) {
    State().FontFamilies = families;
}

const std::vector<TFontFamily>* FontFamilies() {
    // Null until SetFontFamilies is called, and again after Reset.
    return State().FontFamilies ? &*State().FontFamilies : nullptr;
}

const std::vector<UINT>& Beeps() {
    return State().Beeps;
}

bool RecordBeep(UINT type) {
    // true when the beep was recorded in place of being sounded.
    if (!Active())
        return false;
    State().Beeps.push_back(type);
    return true;
}

String ClipboardText() {
    // Without a Qt GUI application there is no clipboard: reading gives an empty text, and setting
    // does nothing. Text passes through DisplayText and TextFromDisplay between the program's
    // 8-bit String and Qt's QString.
    if (!QGuiApplication::instance())
        return String();
    return TextFromDisplay(QGuiApplication::clipboard()->text());
}

void SetClipboardText(const String& text) {
    if (QGuiApplication::instance())
        QGuiApplication::clipboard()->setText(DisplayText(text));
}

std::optional<String> PrimarySelectionText() {
    // nullopt where the clipboard has no selection buffer.
    if (!QGuiApplication::instance() || !QGuiApplication::clipboard()->supportsSelection())
        return std::nullopt;
    return TextFromDisplay(QGuiApplication::clipboard()->text(QClipboard::Selection));
}

void SetPrimarySelectionText(const String& text) {
    if (QGuiApplication::instance())
        QGuiApplication::clipboard()->setText(DisplayText(text), QClipboard::Selection);
}

const std::vector<TPopupRecord>& Popups() {
    return State().Popups;
}

bool RecordModelessDialog(const String& kind, const String& caption, const String& text) {
    // Only recorded in Prompts; no queued answer is taken.
    if (!Active())
        return false;
    State().Prompts.push_back(TPrompt{kind, caption, text, 0});
    return true;
}

bool PressFindDialogButton(TFindDialog& dialog, TFindButton button) {
    // A press on a dialog that is not showing is refused, returning false.
    if (!dialog.Showing())
        return false;
    dialog.ButtonPressed(button);
    return true;
}

namespace {

TRect RectOf(const QRect& r) {
    return Bounds(r.x(), r.y(), r.width(), r.height());
}

// Waits, while the menu's own loop runs, for the popup to be on screen.
void LookWhenPopupOpens(std::function<void(const TRect&, const TRect&)> look) {
    // A zero-interval timer fires on every pass of whatever loop is running, the menu's included,
    // and does nothing until a popup is active. It then stops and is deleted later, since it is
    // still inside its own slot. It passes look the popup's bounds and its screen's available
    // area, and closes the popup, which ends the menu's loop.
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, look = std::move(look)] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        timer->stop();
        timer->deleteLater();
        look(RectOf(popup->geometry()), RectOf(popup->screen()->availableGeometry()));
        popup->close();
    });
    timer->start(0);
}

} // namespace

void OpenNextPopup(std::function<void(const TRect& bounds, const TRect& workArea)> look) {
    State().LookAtNextPopup = std::move(look);
}

// With no look pending, the popup is recorded and true tells the caller not to open it. With one
// pending, the look goes to a timer and the field is cleared, as a moved-from std::function is
// left in an unspecified state. false then lets the real popup open for the timer to inspect.
bool RecordPopup(TComponent* menu, TComponent* component, const TPoint& point) {
    if (!Active())
        return false;
    State().Popups.push_back(TPopupRecord{menu, component, point});
    if (!State().LookAtNextPopup)
        return true;
    LookWhenPopupOpens(std::move(State().LookAtNextPopup));
    State().LookAtNextPopup = nullptr;
    return false;
}

const std::vector<THelpRequest>& HelpRequests() {
    return State().HelpRequests;
}

bool RecordHelpRequest(const String& helpFile, UINT command, uintptr_t data) {
    // For HELP_KEY and HELP_PARTIALKEY, a nonzero data is read as a C string keyword. The result
    // is true, meaning handled and not shown, unless SetShowHelpForReal(true) was called.
    if (!Active())
        return false;
    String keyword;
    if ((command == HELP_KEY || command == HELP_PARTIALKEY) && data)
        keyword = reinterpret_cast<const char*>(data);
    State().HelpRequests.push_back(THelpRequest{helpFile, command, data, keyword});
    return !State().ShowHelpForReal;
}

void SetShowHelpForReal(bool value) {
    State().ShowHelpForReal = value;
}

void UseFakeBrowser(const String& title) {
    State().FakeBrowser = true;
    State().FakeBrowserTitle = title;
}

bool FakeBrowserUsed() {
    return State().FakeBrowser;
}

String FakeBrowserTitle() {
    return State().FakeBrowserTitle;
}

const std::vector<String>& BrowserNavigations() {
    return State().BrowserNavigations;
}

void RecordBrowserNavigation(const String& address) {
    // Recorded whether or not hooks are installed.
    State().BrowserNavigations.push_back(address);
}

void UseBrowserModule(const String& path) {
    State().BrowserModule = path;
}

String BrowserModule() {
    return State().BrowserModule;
}

void HoverBrowserLink(TWebBrowser& browser, const String& address) {
    // The browser's peer must be a TWebBrowserPeer, which the static_cast does not check.
    static_cast<TWebBrowserPeer&>(browser.Peer()).LinkHovered(DisplayText(address));
}

String RunBrowserScript(TWebBrowser& browser, const String& script) {
    // The engine may call back before RunScript returns, so the loop runs only while no result has
    // come. A ten-second single shot bound to the loop quits it if none arrives. Then, or when
    // RunScript reports no engine, an Exception is thrown.
    TBrowserEngine& engine = static_cast<TWebBrowserPeer&>(browser.Peer()).Engine();
    QEventLoop loop;
    std::optional<QString> result;
    if (!engine.RunScript(DisplayText(script), [&](const QString& value) {
            result = value;
            loop.quit();
        }))
        throw Exception("the browser runs no page engine");
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (!result)
        loop.exec();
    if (!result)
        throw Exception("the script gave no result: " + script);
    return TextFromDisplay(*result);
}

} // namespace TestHooks

// ---- Keyboard and mouse state, from real input and from tests

namespace {

bool IsToggleKey(int virtualKey) {
    return virtualKey == VK_INSERT || virtualKey == VK_CAPITAL || virtualKey == VK_NUMLOCK ||
           virtualKey == VK_SCROLL;
}

} // namespace

void NoteKeyInput(int virtualKey, bool down) {
    // The toggle flips only when a key goes from up to down, so repeated downs do not flip it
    // again, and a release leaves it alone. Caps Lock down, up, down turns it on, then off again.
    HookState& state = State();
    bool wasDown = state.KeysDown[virtualKey];
    state.KeysDown[virtualKey] = down;
    if (down && !wasDown && IsToggleKey(virtualKey))
        state.KeysToggled[virtualKey] = !state.KeysToggled[virtualKey];
}

void NoteMouseInput(const TPoint& screenPoint) {
    State().CursorPos = screenPoint;
}

short GetKeyState(int virtualKey) {
    // Follows the GetKeyState layout: the high bit 0x8000 for a key that is down, which makes the
    // short negative, and the low bit for a toggle that is on. Lookups insert false for keys never
    // seen.
    HookState& state = State();
    short result = 0;
    if (state.KeysDown[virtualKey])
        result |= static_cast<short>(0x8000);
    if (state.KeysToggled[virtualKey])
        result |= 1;
    return result;
}

short GetAsyncKeyState(int virtualKey) {
    // Only the down bit is given; the toggle state is not reported.
    return State().KeysDown[virtualKey] ? static_cast<short>(0x8000) : 0;
}

BOOL GetCursorPos(TPoint* point) {
    // A null point gives 0. In test mode, or with no Qt GUI application, the recorded position set
    // by NoteMouseInput or SetCursorPos is given; otherwise Qt's cursor position is.
    if (!point)
        return 0;
    if (TestHooks::Active() || !QGuiApplication::instance()) {
        *point = State().CursorPos;
    } else {
        QPoint pos = QCursor::pos();
        *point = TPoint{pos.x(), pos.y()};
    }
    return 1;
}
