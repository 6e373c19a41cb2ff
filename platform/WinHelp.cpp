#include "platform/WinHelp.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/HelpWindowPlace.h"
#include "platform/IniFiles.h"
#include "platform/Peer.h"
#include "platform/TestHooks.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFrame>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

const char* const IndexSource = "(index)";

String HtmlEscaped(const String& text) {
    String escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

String KeywordOf(uintptr_t data) {
    return data ? String(reinterpret_cast<const char*>(data)) : String();
}

// The page file an index entry names, with its anchor; "" when the entry is missing or names
// no file that is there.
String PageFile(const String& folder, const String& entry) {
    if (entry.empty())
        return "";
    size_t hash = entry.find('#');
    String file = folder + entry.substr(0, hash);
    if (!FileExists(file))
        return "";
    return hash == String::npos ? file : file + entry.substr(hash);
}

String FileLink(const String& pageFile) {
    size_t hash = pageFile.find('#');
    QUrl url = QUrl::fromLocalFile(QString::fromLocal8Bit(pageFile.substr(0, hash)));
    if (hash != String::npos)
        url.setFragment(QString::fromLocal8Bit(pageFile.substr(hash + 1)));
    return url.toString(QUrl::FullyEncoded).toStdString();
}

// The help set's index page: its contents entries, after a line that says what was asked for.
String IndexPage(TIniFile& index, const String& helpFile, const String& title,
                 const String& asked) {
    String html = "<html><head><title>" + HtmlEscaped(title) + "</title></head><body>\n<h1>" +
                  HtmlEscaped(title) + "</h1>\n";
    if (!asked.empty())
        html += "<p>" + HtmlEscaped(asked) + "</p>\n";
    TStringList entries;
    index.ReadSection("Contents", &entries);
    html += "<ul>\n";
    String folder = ExtractFilePath(helpFile);
    for (int i = 0; i < entries.Count(); ++i) {
        String page = PageFile(folder, index.ReadString("Contents", entries[i], ""));
        if (!page.empty())
            html += "<li><a href=\"" + HtmlEscaped(FileLink(page)) + "\">" +
                    HtmlEscaped(entries[i]) + "</a></li>\n";
    }
    return html + "</ul>\n</body></html>\n";
}

// The index page is shown from an address of its own, so that Back returns to it like any page.
const char* const IndexScheme = "helpindex";

// The page file a link of the viewer names, with its anchor.
QString PageOfLink(const QUrl& url) {
    if (url.scheme() == IndexScheme)
        return IndexSource;
    QString page = url.toLocalFile();
    return url.hasFragment() ? page + "#" + url.fragment() : page;
}

// Escape closes the viewer's window, as it closes any dialog of the program. The page shown is
// kept by its file name, however the viewer came to it (a request, a link, Back).
class THelpBrowser : public QTextBrowser {
public:
    THelpBrowser() {
        connect(this, &QTextBrowser::sourceChanged, this,
                [this](const QUrl& url) { setProperty("helpSource", PageOfLink(url)); });
    }

    // Each index page gets an address of its own: the history keeps the one it was shown with.
    void ShowIndexPage(const String& html) {
        QUrl address(QString("%1:%2").arg(IndexScheme).arg(++FIndexPages));
        FIndexHtml[address.path()] = DisplayText(html);
        setSource(address);
    }

protected:
    // A topic near the end of its page stands at the top of the window all the same: the page
    // gets a window's height of room below its end, so that the heading asked for is the first
    // thing the user reads, not one of the topics above it.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override {
        QTextBrowser::doSetSource(name, type);
        if (!name.hasFragment())
            return;
        QTextFrame* root = document()->rootFrame();
        QTextFrameFormat format = root->frameFormat();
        format.setBottomMargin(viewport()->height());
        root->setFrameFormat(format);
        scrollToAnchor(name.fragment());
    }

    QVariant loadResource(int type, const QUrl& name) override {
        if (name.scheme() == IndexScheme)
            return FIndexHtml.value(name.path());
        return QTextBrowser::loadResource(type, name);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            window()->close();
        else
            QTextBrowser::keyPressEvent(event);
    }

private:
    QHash<QString, QString> FIndexHtml;
    int FIndexPages = 0;
};

QPointer<THelpBrowser> HelpWindow;
QPointer<THelpBrowser> PopupWindow;

// The help is usable whatever else the program shows: opened from a window that runs modally, it
// belongs to that window, and when a window runs modally over it later (a dialog's question
// box), it belongs to that one in turn, as a help program of its own would take its input
// whichever window waits for an answer. It remembers where the user last put it, so that, opened
// again, it goes back there; a place it took to stand beside one window is not kept for the next.
class THelpWindow : public QWidget {
public:
    static inline std::optional<QRect> LastPlace;
    static inline QRect PlacedBeside;

    // Modality passes over the help: a window that runs modally takes its input only from its own
    // windows.
    void BelongTo(QWindow* modal) {
        winId();
        if (modal && modal != windowHandle())
            windowHandle()->setTransientParent(modal);
    }

protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::WindowBlocked)
            BelongTo(QGuiApplication::modalWindow());
        return handled;
    }
    void hideEvent(QHideEvent* event) override {
        if (FrameGeometryOf(*this) != PlacedBeside)
            LastPlace = FrameGeometryOf(*this);
        QWidget::hideEvent(event);
    }
};

// The help window: a Back button over the page, which goes back through the pages shown (Alt+Left
// does the same from the page).
THelpBrowser* MakeHelpWindow() {
    auto* window = new THelpWindow;
    window->setObjectName("helpWindow");
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* back = new QPushButton(QStringLiteral("&Back"), window);
    back->setEnabled(false);
    back->setFocusPolicy(Qt::NoFocus);
    auto* browser = new THelpBrowser;
    browser->setObjectName("helpBrowser");
    browser->setOpenExternalLinks(true);
    QObject::connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
    QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(back, 0, Qt::AlignLeft);
    layout->addWidget(browser);
    window->resize(HelpWindowSize.cx, HelpWindowSize.cy);
    // It opens where the user looks, as the program's dialogs do.
    const TRect area = Screen->WorkAreaRect();
    window->move(area.Left + (area.Width() - window->width()) / 2,
                 area.Top + (area.Height() - window->height()) / 2);
    return browser;
}

THelpBrowser* MakePopupWindow() {
    auto* browser = new THelpBrowser;
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setOpenExternalLinks(true);
    browser->setWindowFlags(Qt::Popup);
    browser->resize(380, 220);
    browser->move(QCursor::pos());
    return browser;
}

bool IsMainWindow(const QWidget& window) {
    TForm* main = Application ? Application->MainForm() : nullptr;
    return main && main->Peer().Widget() == &window;
}

// The window the help is asked from: the one that runs modally, else whichever window has the
// focus (a dialog, the print preview, the main window); none when that is the help itself.
QWidget* HelpedWindow(const QWidget& help) {
    QWidget* helped = QApplication::activeModalWidget();
    if (!helped)
        helped = QApplication::activeWindow();
    if (!helped || helped->window() == &help || !helped->window()->isVisible())
        return nullptr;
    return helped->window();
}

TRect RectOf(const QRect& r) {
    return Bounds(r.x(), r.y(), r.width(), r.height());
}

QRect QRectOf(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// The help stands where it leaves the window it helps with in view: where it stands now or stood
// last, unless that covers that window; else beside it (HelpWindowPlace). Both are reckoned with
// their frames, title bars included, so the help's whole frame stays on the screen. The place it
// took when it moved; none when it stays.
std::optional<QRect> PlaceBesideHelpedWindow(THelpWindow& window, bool opening) {
    QWidget* helped = HelpedWindow(window);
    if (!helped)
        return std::nullopt;
    // Beside a window that runs modally the help goes back where the user put it last; from any
    // other it opens in the middle of the work area, where the user looks.
    const bool modal = helped->isModal() || helped == QApplication::activeModalWidget();
    if (modal)
        window.BelongTo(helped->windowHandle());
    QRect wanted = FrameGeometryOf(window);
    if (opening && modal && THelpWindow::LastPlace)
        wanted = *THelpWindow::LastPlace;
    const QRect place = QRectOf(HelpWindowPlace(RectOf(wanted), RectOf(FrameGeometryOf(*helped)),
                                                Screen->WorkAreaRect(), IsMainWindow(*helped)));
    SetFrameGeometry(window, place);
    if (place == wanted)
        return std::nullopt;
    return place;
}

void ShowTopic(const THelpTopic& topic, bool popup) {
    QPointer<THelpBrowser>& window = popup ? PopupWindow : HelpWindow;
    const bool opening = !window;
    if (!window)
        window = popup ? MakePopupWindow() : MakeHelpWindow();
    window->window()->setWindowTitle(DisplayText(topic.Title));
    if (topic.Page.empty()) {
        window->ShowIndexPage(topic.Html);
    } else {
        window->setSource(QUrl(QString::fromStdString(FileLink(topic.Page))));
    }
    if (!popup)
        THelpWindow::PlacedBeside =
            PlaceBesideHelpedWindow(static_cast<THelpWindow&>(*window->window()), opening)
                .value_or(QRect());
    window->window()->show();
    window->window()->raise();
    window->window()->activateWindow();
    window->setFocus();
}

void CloseViewerWindows() {
    for (QPointer<THelpBrowser>* window : {&HelpWindow, &PopupWindow})
        if (*window)
            delete (*window)->window();
}

} // namespace

bool FindHelpTopic(const String& helpFile, UINT command, uintptr_t data, THelpTopic& topic) {
    if (!FileExists(helpFile))
        return false;
    TIniFile index(helpFile);
    String folder = ExtractFilePath(helpFile);
    String entry;
    String asked;
    switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
        entry = index.ReadString("Topics", IntToStr(static_cast<int>(data)), "");
        asked = "There is no page yet for help topic " + IntToStr(static_cast<int>(data)) + ".";
        break;
    case HELP_KEY:
    case HELP_PARTIALKEY:
        entry = index.ReadString("Keywords", KeywordOf(data), "");
        asked = "There is no page yet for the keyword \"" + KeywordOf(data) + "\".";
        break;
    case HELP_HELPONHELP:
        entry = index.ReadString("Options", "HelpOnHelp", "");
        asked = "There is no page yet on using help.";
        break;
    case HELP_FINDER:
    case HELP_CONTENTS:
        // A help set with a contents page of its own shows it; any other, its index page.
        entry = index.ReadString("Options", "Contents", "");
        break;
    default:
        return false;
    }
    topic.Title = index.ReadString("Options", "Title", ExtractFileName(helpFile));
    topic.Page = PageFile(folder, entry);
    topic.Html = topic.Page.empty() ? IndexPage(index, helpFile, topic.Title, asked) : String();
    return true;
}

bool RunHelpViewer(const String& helpFile, UINT command, uintptr_t data) {
    if (command == HELP_QUIT) {
        CloseViewerWindows();
        return true;
    }
    if (!FileExists(helpFile)) {
        MessageBox(nullptr, "Cannot find the help file " + helpFile + ".", "Help",
                   MB_OK | MB_ICONERROR);
        return false;
    }
    THelpTopic topic;
    if (!FindHelpTopic(helpFile, command, data, topic))
        return false;
    ShowTopic(topic, command == HELP_CONTEXTPOPUP);
    return true;
}

bool OpenHelpViewer(const String& helpFile) {
    if (!helpFile.empty() && !FileExists(helpFile))
        return false;
    if (TestHooks::RecordHelpRequest(helpFile, HELP_FINDER, 0))
        return true;
    THelpTopic topic;
    if (helpFile.empty())
        topic.Title = "Help";
    else if (!FindHelpTopic(helpFile, HELP_FINDER, 0, topic))
        return false;
    ShowTopic(topic, false);
    return true;
}

String HelpWindowSource(bool popup) {
    const QPointer<THelpBrowser>& window = popup ? PopupWindow : HelpWindow;
    if (!window || !window->isVisible())
        return "";
    return window->property("helpSource").toString().toLocal8Bit().toStdString();
}

String HelpWindowTopLine() {
    if (!HelpWindow || !HelpWindow->isVisible())
        return "";
    const QTextBlock block = HelpWindow->cursorForPosition(QPoint(2, 2)).block();
    return TextFromDisplay(block.text());
}

TRect HelpWindowBounds() {
    if (!HelpWindow || !HelpWindow->isVisible())
        return TRect{};
    return RectOf(FrameGeometryOf(*HelpWindow->window()));
}

BOOL WinHelp(HWND /*owner*/, const String& helpFile, UINT command, uintptr_t data) {
    if (TestHooks::RecordHelpRequest(helpFile, command, data))
        return 1;
    return RunHelpViewer(helpFile, command, data) ? 1 : 0;
}
