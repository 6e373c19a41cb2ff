/*
 * Gives the program a named lock that only one copy can hold, and lets a later copy see and steer
 * the windows of the copy that holds it. CreateMutex takes an exclusive flock on a lock file in
 * the user's temporary folder; the holder also listens on a local socket beside it and answers
 * one-line requests (READY, WINDOWS, SHOW, FOREGROUND, TOP, POPUP, SEND). A later copy's calls
 * each connect, send one request and read until the holder disconnects or the time runs out.
 * Handles stay in a process-wide set until CloseHandle stops the server and closes the descriptor,
 * releasing the lock. While the test hooks fake a running copy, the later copy's calls are
 * recorded and answered from the fake instead of the socket.
 */
#include "platform/SingleInstance.h"

#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/Peer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Set by each CreateMutex through Opened or Fail and read by GetLastError; no other call here
// changes it.
thread_local DWORD LastError = ERROR_SUCCESS;

// The user's temporary folder, or "" when it cannot be made.
String TempFolderIfAny() {
    try {
        return TempFolder();
    } catch (const Exception&) {
        return "";
    }
}

// The folder text is joined to the name with no delimiter added. O_NOFOLLOW refuses a symbolic
// link at that path, and O_CLOEXEC keeps programs started later from inheriting the descriptor and
// with it the lock.
int OpenLockFile(const String& folder, const String& name) {
    return ::open((folder + name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                  0600);
}

// The socket lies beside the lock, in the user's own temporary folder.
String SocketPath(const String& folder) {
    // The path carries the user's id, not the lock's name: uid 1000 gives
    // "<folder>quiltmarker-1000.socket".
    return folder + "quiltmarker-" + IntToStr(static_cast<int64_t>(getuid())) + ".socket";
}

// ---- The running copy's side

TForm* FormOfHandle(uintptr_t handle) {
    // Handle 0, or a control that is not a form, gives nullptr, and every request about it is
    // answered "0".
    return handle ? dynamic_cast<TForm*>(FindControl(reinterpret_cast<HWND>(handle))) : nullptr;
}

bool IsMinimised(TForm& form) {
    // A form counts as minimised when either its own state or its widget says so.
    return form.WindowState() == wsMinimized || form.Peer().Widget()->isMinimized();
}

// The window order as the window system would have it: the active form, the other shown forms,
// then the hidden ones.
std::vector<TForm*> FormsInWindowOrder() {
    std::vector<TForm*> forms;
    for (int i = 0; i < Screen->FormCount(); ++i)
        forms.push_back(Screen->Forms(i));
    // Visible forms come first, each group keeping Screen's order; the rotate then moves only the
    // active form to the front. Example: [A hidden, B, C active] becomes [B, C, A], then [C, B,
    // A].
    std::stable_partition(forms.begin(), forms.end(), [](TForm* form) { return form->Visible(); });
    auto active = std::find(forms.begin(), forms.end(), Screen->ActiveForm());
    if (active != forms.end())
        std::rotate(forms.begin(), active, active + 1);
    return forms;
}

// "handle iconic visible class title", the flags as 0 or 1; the class is one word.
String WindowLine(uintptr_t handle, bool iconic, bool visible, const String& className,
                  String title) {
    // Line breaks in a caption become blanks, so each window stays one line of the reply, which
    // ParseWindows splits at newlines.
    std::replace_if(
        title.begin(), title.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    // Example: handle 4660, minimised, visible, class TMainForm, caption "Quilt" gives "4660 1 1
    // TMainForm Quilt\n"; ParseWindows reads the flags at fixed offsets after the first blank.
    return IntToStr(static_cast<int64_t>(handle)) + (iconic ? " 1" : " 0") +
           (visible ? " 1 " : " 0 ") + className + " " + title + "\n";
}

String ListWindows() {
    String reply;
    for (TForm* form : FormsInWindowOrder())
        reply += WindowLine(reinterpret_cast<uintptr_t>(form->Handle()), IsMinimised(*form),
                            form->Visible(), form->ClassName(), form->Caption());
    // The application is listed last with handle 0, which FormOfHandle matches to no form.
    return reply + WindowLine(0, false, false, "TApplication", Application->Title());
}

// SW_SHOW shows the form without restoring it; the three restoring commands also bring a minimised
// form back to normal. Any other command changes nothing and is answered "0".
bool ShowForm(TForm& form, int command) {
    switch (command) {
    case SW_HIDE:
        form.Hide();
        return true;
    case SW_MINIMIZE:
        form.SetWindowState(wsMinimized);
        return true;
    case SW_SHOW:
        form.SetVisible(true);
        return true;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        form.SetVisible(true);
        if (IsMinimised(form))
            form.SetWindowState(wsNormal);
        return true;
    default:
        return false;
    }
}

void BringForward(TForm& form) {
    form.BringToFront();
    form.Peer().Widget()->activateWindow();
}

uintptr_t LastActivePopup(uintptr_t handle) {
    // Searches from the last form for a visible modal one; with none, the asked window's own
    // handle comes back.
    for (int i = Screen->FormCount() - 1; i >= 0; --i) {
        TForm* form = Screen->Forms(i);
        if (form->Modal() && form->Visible())
            return reinterpret_cast<uintptr_t>(form->Handle());
    }
    return handle;
}

// What the copy that holds the lock answers with: its server, and whether the program has said
// that it is ready for later copies.
struct TAnswering {
    // False until SetRunningCopyReady, so a waiting later copy hears "0" to READY until then.
    bool Ready = false;
    QLocalServer Server;
};

// One request: a verb, the window and an argument, separated by blanks.
String Answer(const String& request, const TAnswering& answering) {
    std::vector<String> words;
    // Splits at every blank and keeps empty words, so words[0] always exists: "" gives one empty
    // word, and "SHOW 12 5" gives SHOW, 12 and 5.
    for (size_t start = 0; start <= request.size();) {
        size_t blank = std::min(request.find(' ', start), request.size());
        words.push_back(request.substr(start, blank - start));
        start = blank + 1;
    }
    if (words[0] == "READY")
        return answering.Ready ? "1\n" : "0\n";
    if (words[0] == "WINDOWS")
        return ListWindows();
    // Missing or non-numeric words read as 0.
    uintptr_t handle = words.size() > 1 ? static_cast<uintptr_t>(StrToIntDef(words[1], 0)) : 0;
    int argument = words.size() > 2 ? StrToIntDef(words[2], 0) : 0;
    TForm* form = FormOfHandle(handle);
    if (!form)
        return "0\n";
    if (words[0] == "SHOW")
        return ShowForm(*form, argument) ? "1\n" : "0\n";
    if (words[0] == "FOREGROUND") {
        BringForward(*form);
        return "1\n";
    }
    if (words[0] == "TOP") {
        form->BringToFront();
        return "1\n";
    }
    if (words[0] == "POPUP")
        return IntToStr(static_cast<int64_t>(LastActivePopup(handle))) + "\n";
    if (words[0] == "SEND") {
        WPARAM wParam = words.size() > 3 ? static_cast<WPARAM>(StrToIntDef(words[3], 0)) : 0;
        // LParam always goes as 0; the handler's result is the reply, and the asking copy waits
        // HandlerReply for it.
        return IntToStr(SendMessage(form->Handle(), static_cast<UINT>(argument), wParam, 0)) + "\n";
    }
    return "0\n";
}

// Handlers run by a request raise into the program, never into the socket's signal.
String AnswerSafely(const String& request, const TAnswering& answering) {
    try {
        return Answer(request, answering);
    } catch (...) {
        // The exception is reported as the program reports others, and "0" is still sent so the
        // asking copy is not left waiting.
        Application->HandleException(nullptr);
        return "0\n";
    }
}

// The socket is the server's child, so it never outlives answering.
void ServeConnection(QLocalSocket* socket, const TAnswering* answering) {
    // Each socket is freed once its client has gone.
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, answering] {
        // A request split over several reads waits in the socket's buffer until its newline
        // arrives and readyRead fires again.
        if (!socket->canReadLine())
            return;
        QByteArray line = socket->readLine().trimmed();
        String reply =
            AnswerSafely(String(line.constData(), static_cast<size_t>(line.size())), *answering);
        socket->write(reply.data(), static_cast<qint64>(reply.size()));
        // One request per connection: the disconnect ends Ask's read loop without waiting out its
        // time.
        socket->disconnectFromServer();
    });
}

std::unique_ptr<TAnswering> StartAnswering(const String& folder) {
    // Without a Qt application no event loop would serve the socket; the lock is then held but
    // nobody answers, and later copies read that as not ready.
    if (!QCoreApplication::instance())
        return nullptr;
    auto answering = std::make_unique<TAnswering>();
    QString path = QString::fromLocal8Bit(SocketPath(folder));
    // The lock is ours, so a socket file left there belongs to a copy that has ended.
    QLocalServer::removeServer(path);
    answering->Server.setSocketOptions(QLocalServer::UserAccessOption);
    // When listening fails the lock stays held, unanswered.
    if (!answering->Server.listen(path))
        return nullptr;
    // The connection's context is the server, so the lambda and its raw pointer go with the
    // server, which lives inside answering.
    TAnswering* listening = answering.get();
    QObject::connect(&listening->Server, &QLocalServer::newConnection, &listening->Server,
                     [listening] {
                         while (QLocalSocket* socket = listening->Server.nextPendingConnection())
                             ServeConnection(socket, listening);
                     });
    return answering;
}

// ---- A later copy's side

struct TFakeCopy {
    // Windows are answered from, NotReadyAnswers counts READY replies of 0 (negative: never
    // ready), WhenNotReady runs at each such reply, and Calls records the steering calls in order.
    std::vector<TestHooks::TFakeWindow> Windows;
    int NotReadyAnswers = 0;
    std::function<void()> WhenNotReady;
    std::vector<String> Calls;
};
std::optional<TFakeCopy> FakeCopy;

const char* ShowCommandName(int command) {
    switch (command) {
    case SW_HIDE:
        return "SW_HIDE";
    case SW_SHOWNORMAL:
        return "SW_SHOWNORMAL";
    case SW_SHOW:
        return "SW_SHOW";
    case SW_MINIMIZE:
        return "SW_MINIMIZE";
    case SW_RESTORE:
        return "SW_RESTORE";
    case SW_SHOWDEFAULT:
        return "SW_SHOWDEFAULT";
    default:
        return "?";
    }
}

String HandleText(const TRunningCopyWindow& window) {
    return IntToStr(static_cast<int64_t>(window.Handle));
}

// Sends one request to the running copy and returns its whole reply; "" when none answers.
String Ask(const String& request, int timeoutMs) {
    // With no temporary folder there is no socket path; "" reads as 0 in AskNumber and as no
    // windows in ParseWindows.
    String folder = TempFolderIfAny();
    if (folder.empty())
        return "";
    QLocalSocket socket;
    socket.connectToServer(QString::fromLocal8Bit(SocketPath(folder)));
    if (!socket.waitForConnected(2000))
        return "";
    String line = request + "\n";
    socket.write(line.data(), static_cast<qint64>(line.size()));
    socket.waitForBytesWritten(2000);
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    // Reading ends at the time limit or when waitForReadyRead fails, as it does once the holder
    // disconnects after its reply; the last readAll takes bytes that came with the disconnect.
    while (clock.elapsed() < timeoutMs && socket.waitForReadyRead(timeoutMs - clock.elapsed()))
        reply += socket.readAll();
    reply += socket.readAll();
    return String(reply.constData(), static_cast<size_t>(reply.size()));
}

// SEND waits longer since its reply comes only after a message handler in the running copy has
// run.
constexpr int QuickReply = 3000;
constexpr int HandlerReply = 10000;

int AskNumber(const String& request, int timeoutMs = QuickReply) {
    // An empty or non-numeric reply gives 0, the same as a "0" answer.
    return StrToIntDef(Trim(Ask(request, timeoutMs)), 0);
}

std::vector<TRunningCopyWindow> ParseWindows(const String& reply) {
    std::vector<TRunningCopyWindow> windows;
    size_t start = 0;
    while (start < reply.size()) {
        size_t end = reply.find('\n', start);
        if (end == String::npos)
            break;
        String line = reply.substr(start, end - start);
        start = end + 1;
        size_t first = line.find(' ');
        // A line needs the handle, a blank, two flags with their blanks and the class's start. In
        // "4660 1 1 TMainForm Quilt", first is 4, the flags lie at 5 and 7, and the class starts
        // at 9.
        if (first == String::npos || first + 5 > line.size())
            continue;
        TRunningCopyWindow window;
        window.Handle = static_cast<uintptr_t>(StrToIntDef(line.substr(0, first), 0));
        window.Iconic = line[first + 1] == '1';
        window.Visible = line[first + 3] == '1';
        const size_t title = line.find(' ', first + 5);
        // WindowLine always writes the blank before the title, even for an empty one, so a line
        // without it is skipped.
        if (title == String::npos)
            continue;
        window.ClassName = line.substr(first + 5, title - first - 5);
        window.Title = line.substr(title + 1);
        windows.push_back(window);
    }
    return windows;
}

// Called only while a fake copy is set.
BOOL RecordCall(const String& call, BOOL result = 1) {
    FakeCopy->Calls.push_back(call);
    return result;
}

// A handle the fake does not list gives false, so SendMessage returns 0 for it.
bool FakeAnswers(const TRunningCopyWindow& window) {
    for (const TestHooks::TFakeWindow& fake : FakeCopy->Windows)
        if (fake.Window.Handle == window.Handle)
            return fake.Answers;
    return false;
}

// With a positive count, that many READY replies are 0 before the fake is ready; with a negative
// count the fake never becomes ready, as the count never reaches 0.
BOOL FakeReady() {
    if (FakeCopy->NotReadyAnswers == 0)
        return 1;
    if (FakeCopy->NotReadyAnswers > 0)
        --FakeCopy->NotReadyAnswers;
    if (FakeCopy->WhenNotReady)
        FakeCopy->WhenNotReady();
    return 0;
}

// ---- The lock

struct TLockHandle {
    // Fd holds the flock; Answering is set only in the copy that took the lock and could listen.
    int Fd = -1;
    std::unique_ptr<TAnswering> Answering;
};

// An open handle stays reachable from here until it is closed: the program holds its lock for
// as long as it runs without keeping the handle. The list is never torn down.
std::set<TLockHandle*>& OpenLocks() {
    // Allocated and never deleted, so it is still usable during static destruction.
    static auto* open = new std::set<TLockHandle*>;
    return *open;
}

// Registered so that CloseHandle accepts the handle and SetRunningCopyReady finds it; the caller
// owns it from here.
HANDLE Opened(std::unique_ptr<TLockHandle> lock, DWORD error) {
    LastError = error;
    OpenLocks().insert(lock.get());
    return lock.release();
}

HANDLE Fail(DWORD error) {
    LastError = error;
    return nullptr;
}

} // namespace

// The security attributes and initial owner are ignored. A copy that finds the lock held still
// gets a handle, with GetLastError giving ERROR_ALREADY_EXISTS, so the caller tells the cases
// apart by that.
HANDLE CreateMutex(const void* /*securityAttributes*/, BOOL /*initialOwner*/, const String& name) {
    String folder = TempFolderIfAny();
    if (folder.empty())
        return Fail(ERROR_PATH_NOT_FOUND);
    int fd = OpenLockFile(folder, name);
    if (fd < 0)
        return Fail(ERROR_ACCESS_DENIED);
    auto lock = std::make_unique<TLockHandle>();
    lock->Fd = fd;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lock->Answering = StartAnswering(folder);
        return Opened(std::move(lock), ERROR_SUCCESS);
    }
    // EWOULDBLOCK means another descriptor holds the lock; any other flock error fails.
    if (errno == EWOULDBLOCK)
        return Opened(std::move(lock), ERROR_ALREADY_EXISTS);
    ::close(fd);
    return Fail(ERROR_ACCESS_DENIED);
}

BOOL CloseHandle(HANDLE handle) {
    auto* lock = static_cast<TLockHandle*>(handle);
    // A handle not in the set, such as one closed before, gives 0 and is not touched, so a second
    // close is refused.
    if (!lock || OpenLocks().erase(lock) == 0)
        return 0;
    // The server is destroyed first; closing the descriptor then releases the lock.
    lock->Answering.reset();
    ::close(lock->Fd);
    delete lock;
    return 1;
}

DWORD GetLastError() {
    return LastError;
}

// Taking the lock for a moment is the only way to learn that it is free; a copy that starts in that
// moment finds it held and waits, as for any running copy that is not ready yet.
bool MutexHeld(const String& name) {
    String folder = TempFolderIfAny();
    int fd = folder.empty() ? -1 : OpenLockFile(folder, name);
    if (fd < 0)
        return false;
    // When flock succeeds the lock was free, and closing the descriptor releases it at once;
    // errors other than EWOULDBLOCK count as not held.
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

void SetRunningCopyReady() {
    // From here READY is answered "1" by every open lock that has a server.
    for (TLockHandle* lock : OpenLocks())
        if (lock->Answering)
            lock->Answering->Ready = true;
}

BOOL RunningCopyReady() {
    if (FakeCopy)
        return FakeReady();
    // No server, a timeout or any reply but 1 counts as not ready.
    return AskNumber("READY") == 1 ? 1 : 0;
}

// ---- The running copy's windows

std::vector<TRunningCopyWindow> RunningCopyWindows() {
    if (!FakeCopy)
        return ParseWindows(Ask("WINDOWS", QuickReply));
    std::vector<TRunningCopyWindow> windows;
    // A fake that would still answer not ready lists no windows, as a copy that is not ready; a
    // negative count always gives none.
    if (FakeCopy->NotReadyAnswers != 0)
        return windows;
    for (const TestHooks::TFakeWindow& fake : FakeCopy->Windows)
        windows.push_back(fake.Window);
    return windows;
}

BOOL IsIconic(const TRunningCopyWindow& window) {
    return window.Iconic ? 1 : 0;
}

BOOL IsWindowVisible(const TRunningCopyWindow& window) {
    return window.Visible ? 1 : 0;
}

BOOL ShowWindow(const TRunningCopyWindow& window, int command) {
    if (FakeCopy)
        return RecordCall("ShowWindow(" + HandleText(window) + ", " + ShowCommandName(command) +
                          ")");
    return AskNumber("SHOW " + HandleText(window) + " " + IntToStr(command));
}

BOOL SetForegroundWindow(const TRunningCopyWindow& window) {
    if (FakeCopy)
        return RecordCall("SetForegroundWindow(" + HandleText(window) + ")");
    return AskNumber("FOREGROUND " + HandleText(window));
}

BOOL BringWindowToTop(const TRunningCopyWindow& window) {
    if (FakeCopy)
        return RecordCall("BringWindowToTop(" + HandleText(window) + ")");
    return AskNumber("TOP " + HandleText(window));
}

TRunningCopyWindow GetLastActivePopup(const TRunningCopyWindow& window) {
    // A fake uses the LastActivePopup of the matching fake window when it is non-zero; otherwise
    // the window stands for its own popup.
    uintptr_t popup = window.Handle;
    if (!FakeCopy)
        popup = static_cast<uintptr_t>(AskNumber("POPUP " + HandleText(window)));
    else
        for (const TestHooks::TFakeWindow& fake : FakeCopy->Windows)
            if (fake.Window.Handle == window.Handle && fake.LastActivePopup)
                popup = fake.LastActivePopup;
    if (popup == window.Handle)
        return window;
    // Another popup is looked up in a fresh window list for its details; one not listed comes back
    // with only its handle, not iconic and not visible.
    for (const TRunningCopyWindow& other : RunningCopyWindows())
        if (other.Handle == popup)
            return other;
    return TRunningCopyWindow{popup, "", false, false, ""};
}

LRESULT SendMessage(const TRunningCopyWindow& window, UINT Msg, WPARAM WParam, LPARAM /*LParam*/) {
    if (FakeCopy)
        return RecordCall(Format("SendMessage(%s, 0x%X, %lu)", HandleText(window).c_str(), Msg,
                                 static_cast<unsigned long>(WParam)),
                          FakeAnswers(window) ? 1 : 0);
    return AskNumber("SEND " + HandleText(window) + " " + IntToStr(Msg) + " " +
                         IntToStr(static_cast<int64_t>(WParam)),
                     HandlerReply);
}

void TestHooks::FakeRunningCopy(std::vector<TFakeWindow> windows, int notReadyAnswers,
                                std::function<void()> whenNotReady) {
    // Replaces any earlier fake and starts with no recorded calls.
    FakeCopy = TFakeCopy{std::move(windows), notReadyAnswers, std::move(whenNotReady), {}};
}

void TestHooks::EndFakeRunningCopy() {
    FakeCopy.reset();
}

const std::vector<String>& TestHooks::RunningCopyCalls() {
    static const std::vector<String> none;
    // Without a fake, the list is empty.
    return FakeCopy ? FakeCopy->Calls : none;
}
