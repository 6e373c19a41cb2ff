#include "platform/RichEditPeer.h"
#include "platform/PrinterDevice.h"
#include "platform/RichEdit.h"

// QScintilla's headers use Qt's keywords, which the platform code leaves off.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots

#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace {

// The character a Windows-1252 byte stands for.
QChar Windows1252Char(unsigned char byte) {
    return DisplayText(String(1, static_cast<char>(byte))).at(0);
}

// The five bytes of 0x80-0x9F that Windows-1252 gives no character.
bool IsUndefinedInWindows1252(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F && Windows1252Char(byte).unicode() < 0x100;
}

String Utf8Bytes(const QString& shown) {
    QByteArray bytes = shown.toUtf8();
    return String(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Text from the keyboard or the clipboard as the text's own bytes: UTF-8 for a text shown as
// UTF-8, else Windows-1252 with '?' for what it cannot hold.
String BytesForText(const QString& shown, bool utf8) {
    if (utf8)
        return Utf8Bytes(shown);
    String bytes;
    for (char32_t ch : shown.toUcs4()) {
        char code;
        bytes += CharToWindows1252(ch, code) ? code : '?';
    }
    return bytes;
}

QString TextForBytes(const String& bytes, bool utf8) {
    if (utf8)
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString shown;
    shown.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        shown += Windows1252Char(static_cast<unsigned char>(c));
    return shown;
}

// The rich edit's keyboard, leaving every other key to the program's shortcuts. Backspace,
// Enter, Tab and the characters are typed through WM_CHAR, the clipboard keys by the control.
constexpr int Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return QKeyCombination(modifiers, key).toCombined();
}

struct KeyBinding {
    QsciCommand::Command Command;
    int Key;
    // The command changes the text, so a shared text is copied first.
    bool Edits = false;
};

constexpr KeyBinding RichEditKeys[] = {
    {QsciCommand::CharLeft, Key(Qt::Key_Left)},
    {QsciCommand::CharLeftExtend, Key(Qt::Key_Left, Qt::ShiftModifier)},
    {QsciCommand::CharRight, Key(Qt::Key_Right)},
    {QsciCommand::CharRightExtend, Key(Qt::Key_Right, Qt::ShiftModifier)},
    {QsciCommand::WordLeft, Key(Qt::Key_Left, Qt::ControlModifier)},
    {QsciCommand::WordLeftExtend, Key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier)},
    {QsciCommand::WordRight, Key(Qt::Key_Right, Qt::ControlModifier)},
    {QsciCommand::WordRightExtend, Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier)},
    {QsciCommand::HomeDisplay, Key(Qt::Key_Home)},
    {QsciCommand::HomeDisplayExtend, Key(Qt::Key_Home, Qt::ShiftModifier)},
    {QsciCommand::LineEndDisplay, Key(Qt::Key_End)},
    {QsciCommand::LineEndDisplayExtend, Key(Qt::Key_End, Qt::ShiftModifier)},
    {QsciCommand::Delete, Key(Qt::Key_Delete), true},
    {QsciCommand::DeleteWordRight, Key(Qt::Key_Delete, Qt::ControlModifier), true},
    {QsciCommand::DeleteWordLeft, Key(Qt::Key_Backspace, Qt::ControlModifier), true},
    {QsciCommand::EditToggleOvertype, Key(Qt::Key_Insert)},
    {QsciCommand::Undo, Key(Qt::Key_Z, Qt::ControlModifier), true},
    {QsciCommand::Undo, Key(Qt::Key_Backspace, Qt::AltModifier), true},
    {QsciCommand::Redo, Key(Qt::Key_Y, Qt::ControlModifier), true},
    {QsciCommand::SelectAll, Key(Qt::Key_A, Qt::ControlModifier)},
};

Qt::KeyboardModifiers CommandModifiers(const QKeyEvent& event) {
    return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool IsEditingKey(const QKeyEvent& event) {
    int pressed = Key(static_cast<Qt::Key>(event.key()),
                      CommandModifiers(event) | (event.modifiers() & Qt::ShiftModifier));
    return std::any_of(
        std::begin(RichEditKeys), std::end(RichEditKeys),
        [pressed](const KeyBinding& binding) { return binding.Edits && binding.Key == pressed; });
}

// Ctrl+Home and Ctrl+End, with or without Shift: the editor moves to the text's edges itself
// (see TRichEditPeer::GoToTextEdge).
bool IsTextEdgeKey(const QKeyEvent& event) {
    return CommandModifiers(event) == Qt::ControlModifier &&
           (event.key() == Qt::Key_Home || event.key() == Qt::Key_End);
}

// Up, Down, Page Up and Page Down, with or without Shift: moved by the editor itself too.
bool IsVerticalMoveKey(const QKeyEvent& event) {
    return CommandModifiers(event) == Qt::NoModifier &&
           (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down ||
            event.key() == Qt::Key_PageUp || event.key() == Qt::Key_PageDown);
}

bool IsTyping(const QKeyEvent& event) {
    QString text = event.text();
    return !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
           !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) {
               return ch.unicode() >= 0x20 && ch.unicode() != 0x7F;
           });
}

// QScintilla's accessible view of the editor turns every caret move into a count of the
// characters before the caret, which costs tens of milliseconds a keystroke at the end of a large
// page. Qt makes a widget's accessible view when the widget is first shown, whether or not a
// screen reader is listening; with none listening then, the editor gets the plain view of a
// widget, which counts nothing. The factory is installed before the first editor is made, ahead
// of QScintilla's own.
QAccessibleInterface* PlainViewWithoutListener(const QString&, QObject* object) {
    auto* sci = qobject_cast<QsciScintillaBase*>(object);
    if (!sci || QAccessible::isActive())
        return nullptr;
    return new QAccessibleWidget(sci, QAccessible::EditableText);
}

void InstallAccessibleView() {
    static const bool installed = [] {
        QAccessible::installFactory(PlainViewWithoutListener);
        return true;
    }();
    (void)installed;
}

} // namespace

String Windows1252ToUtf8(unsigned char code) {
    return Utf8Bytes(QString(Windows1252Char(code)));
}

// ---- The widget

class TSciWidget : public QsciScintilla {
public:
    static TSciWidget* Create(TRichEditPeer& peer) {
        InstallAccessibleView();
        return new TSciWidget(peer);
    }
    // Kept by the widget rather than the peer, as the widget has events while the peer is
    // still being made.
    bool Started = false;
    void MoveFocus(bool next) { focusNextPrevChild(next); }
    void HandleViewportEvent(QEvent* event) { viewportEvent(event); }

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override { event->ignore(); }

private:
    explicit TSciWidget(TRichEditPeer& peer) : FPeer(peer) {
        // The widget works out the caret's column after every change of the view, to report
        // it, by counting the characters from the line's start: on a page that is one long line
        // that costs a third of every key at its end. Nothing here listens to that report.
        disconnect(this, SIGNAL(SCN_UPDATEUI(int)), this, SLOT(handleUpdateUI(int)));
    }
    TRichEditPeer& FPeer;
};

bool TSciWidget::event(QEvent* event) {
    // The program's shortcuts come before every key but a typed character, as menu
    // accelerators do.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!IsTyping(*key))
            return QAbstractScrollArea::event(event);
        key->accept();
        return true;
    }
    bool handled = QsciScintilla::event(event);
    if (Started)
        FPeer.Edit().FlushNotifications();
    return handled;
}

bool TSciWidget::viewportEvent(QEvent* event) {
    bool handled = QsciScintilla::viewportEvent(event);
    if (Started)
        FPeer.Edit().FlushNotifications();
    return handled;
}

// Keys the framework could not turn into one 8-bit character come here with their text; the
// others are the editor's own keys.
void TSciWidget::keyPressEvent(QKeyEvent* event) {
    if (!IsVerticalMoveKey(*event))
        FPeer.ForgetPlaceAcross();
    if (IsTyping(*event))
        FPeer.Edit().TypeText(BytesForText(event->text(), FPeer.Edit().ShowsUtf8()));
    else if (IsTextEdgeKey(*event))
        FPeer.GoToTextEdge(event->key() == Qt::Key_End,
                           event->modifiers().testFlag(Qt::ShiftModifier));
    else if (IsVerticalMoveKey(*event))
        FPeer.MoveVertically(event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp ? -1 : 1,
                             event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown,
                             event->modifiers().testFlag(Qt::ShiftModifier));
    else {
        if (IsEditingKey(*event))
            FPeer.Edit().TakeOwnCopy();
        QsciScintilla::keyPressEvent(event);
    }
}

void TSciWidget::mousePressEvent(QMouseEvent* event) {
    FPeer.ForgetPlaceAcross();
    // The middle button pastes X's selection.
    if (event->button() == Qt::MiddleButton)
        FPeer.Edit().TakeOwnCopy();
    QsciScintilla::mousePressEvent(event);
}

void TSciWidget::inputMethodEvent(QInputMethodEvent* event) {
    FPeer.ForgetPlaceAcross();
    if (!event->commitString().isEmpty())
        FPeer.Edit().TypeText(BytesForText(event->commitString(), FPeer.Edit().ShowsUtf8()));
    event->accept();
}

// ---- The peer

TRichEditPeer::TRichEditPeer(TControl& control)
    : TControlPeer(control, TSciWidget::Create(*this)), FSci(static_cast<TSciWidget*>(Widget())),
      FCalls(*FSci) {
    Watch(FSci->viewport());
    FSci->setAcceptDrops(false);
    FSci->viewport()->setAcceptDrops(false);
    BindKeys();
    QObject::connect(FSci, &QsciScintillaBase::SCN_MODIFIED, this,
                     [this](int position, int type, const char*, int length, int, int, int, int,
                            int, int) { Modified(position, type, length); });
}

TRichEdit& TRichEditPeer::Edit() const {
    return static_cast<TRichEdit&>(Control());
}

void TRichEditPeer::Start() {
    FSci->Started = true;
}

void TRichEditPeer::Detach() {
    TControlPeer::Detach();
    FSci->Started = false;
    QObject::disconnect(FSci, nullptr, this, nullptr);
}

void TRichEditPeer::BindKeys() {
    QsciCommandSet& commands = *FSci->standardCommands();
    commands.clearKeys();
    commands.clearAlternateKeys();
    for (const KeyBinding& binding : RichEditKeys) {
        QsciCommand* command = commands.find(binding.Command);
        if (command->key() == 0)
            command->setKey(binding.Key);
        else
            command->setAlternateKey(binding.Key);
    }
}

// A shared text changes only through the control it belongs to, which follows the change.
void TRichEditPeer::Modified(int position, int type, int length) {
    if (!FSci->Started || Edit().SharesText())
        return;
    if (type & scModInsertCheck) {
        if (!Edit().InsertAllowed(length))
            FCalls.ChangeInsertion("");
    } else if (length > 0 && (type & scModBeforeInsert)) {
        Edit().TextInserting(position, length);
    } else if (length > 0 && (type & scModBeforeDelete)) {
        Edit().TextChanging();
    }
}

// Scintilla's own moves to the start or the end of the text wrap every line not yet wrapped
// before they scroll, which takes seconds on a large page just opened while the lines are still
// being wrapped in the background. Placing the selection wraps only the lines it shows.
void TRichEditPeer::GoToTextEdge(bool end, bool extend) {
    int caret = end ? FCalls.Length() : 0;
    FCalls.SetSel(extend ? FCalls.Anchor() : caret, caret);
    FCalls.ChooseCaretX();
    ScrollCaret();
}

void TRichEditPeer::ForgetPlaceAcross() {
    FChosenAt = -1;
}

// Scintilla's own moves up and down wrap every line not yet wrapped before they scroll when the
// caret lands below the lines wrapped so far: seconds on a large page just opened, at each move
// until the background wrapping is done. These moves place the selection, which wraps only the
// lines shown, and keep to the place across the lines the caret had when it last moved otherwise,
// as Scintilla's do. A line up or down the caret goes to the nearest character of the line
// shown above or below; a page up or down the view scrolls a page less a line and the caret stays
// on its row of the window, or goes as far at the text's edges. Any other key or a click sets the
// place across anew, as with Scintilla; a caret placed by the program keeps its own.
void TRichEditPeer::MoveVertically(int direction, bool page, bool extend) {
    int caret = FCalls.CurrentPos();
    int x = caret == FChosenAt ? FChosenX : FCalls.PointXFromPosition(caret) + FCalls.XOffset();
    int lineHeight = FCalls.TextHeight(0);
    int lines = page ? std::max(FCalls.LinesOnScreen() - 1, 1) : 1;
    if (page) {
        FCalls.LineScroll(0, direction * lines);
        FSci->viewport()->repaint(); // wraps the lines scrolled into view
    }
    int y = FCalls.PointYFromPosition(caret);
    int target = y + direction * lines * lineHeight;
    int position = FCalls.PositionFromPoint(x - FCalls.XOffset(), target);
    // The place of a wrapped line's break is the start of the line below it.
    if (!page && direction < 0) {
        while (position > 0 && FCalls.PointYFromPosition(position) == y)
            position = FCalls.PositionBefore(position);
    } else if (!page && position != FCalls.Length()) {
        while (position > caret && FCalls.PointYFromPosition(position) > target)
            position = FCalls.PositionBefore(position);
    }
    FCalls.SetSel(extend ? FCalls.Anchor() : position, position);
    ScrollCaret();
    FChosenAt = position;
    FChosenX = x;
}

// A line not yet wrapped counts as one line on screen until it is shown. Showing the caret wraps
// the lines around it, which may push it below the window, so it is brought into view once more
// with their heights known. Wrapping can make the text need a scroll bar it had not, or need one
// no longer; Qt would show or hide it only once back in the event loop, and the lines would then
// be wrapped again to the new width below a view that keeps its row number, the caret's row
// moved away (far on a long line). The bar is placed at once, so the lines are wrapped to their
// final width here, before the caret is shown.
void TRichEditPeer::ScrollCaret() {
    FCalls.ScrollCaret();
    FSci->viewport()->repaint();
    if (PlaceScrollBars())
        FSci->viewport()->repaint();
    FCalls.ScrollCaret();
}

// Shows or hides the scroll bars as the text's size now asks; true when the text's area changed
// size by it.
bool TRichEditPeer::PlaceScrollBars() {
    const QSize before = FSci->viewport()->size();
    // Setting a policy, even the one in force, lays the bars out at once.
    FSci->setVerticalScrollBarPolicy(FSci->verticalScrollBarPolicy());
    return FSci->viewport()->size() != before;
}

// Single bytes are drawn as Windows-1252 characters by the control (see its README); the five
// bytes that code leaves undefined show their code, as invalid UTF-8 does.
void TRichEditPeer::ShowAsUtf8(bool utf8) {
    FCalls.SetCodePage(utf8 ? TSciCodePage::Utf8 : TSciCodePage::SingleByte);
    if (utf8)
        return;
    for (int byte = 0x80; byte <= 0x9F; ++byte)
        if (IsUndefinedInWindows1252(static_cast<unsigned char>(byte)))
            FCalls.SetRepresentation(String(1, static_cast<char>(byte)), "x" + IntToHex(byte, 2));
}

void TRichEditPeer::SetUpdatesEnabled(bool enabled) {
    FSci->setUpdatesEnabled(enabled);
}

void TRichEditPeer::MoveFocus(bool next) {
    FSci->MoveFocus(next);
}

// The caret is where the press put it by the time OnMouseDown runs, and a selection made by the
// release is there for OnMouseUp.
bool TRichEditPeer::HandleButtonNatively(QWidget* watched, QMouseEvent* event) {
    if (watched != FSci->viewport())
        return false;
    FSci->HandleViewportEvent(event);
    return true;
}

String TRichEditPeer::ClipboardBytes() const {
    return BytesForText(QGuiApplication::clipboard()->text(), Edit().ShowsUtf8());
}

void TRichEditPeer::Print(const String& title) {
    QsciPrinter printer;
    UseCurrentPrinter(printer);
    printer.setDocName(QString::fromLatin1(title.data(), static_cast<int>(title.size())));
    QPainter painter;
    BeginJob(painter, printer);
    printer.printRange(FSci, painter);
    EndJob(painter, printer);
}

void TRichEditPeer::SetClipboardBytes(const String& bytes) {
    QGuiApplication::clipboard()->setText(TextForBytes(bytes, Edit().ShowsUtf8()));
}
