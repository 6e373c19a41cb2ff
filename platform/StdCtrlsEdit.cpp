#include "platform/StdCtrls.h"

#include "platform/DateTime.h"
#include "platform/DisplayText.h"
#include "platform/Forms.h"
#include "platform/StdPeers.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

// What the user's typing, pasting or dropping made of the text is taken, or refused with a beep
// and the text shown as it was.
TLineEditPeer::TLineEditPeer(TControl& control) : TEditPeer(control, new QLineEdit) {
    QObject::connect(
        LineEdit(), &QLineEdit::textEdited, this, Report([this](const QString& shown) {
            TEdit& edit = static_cast<TEdit&>(Control());
            const String text = TextFromDisplay(shown, edit.Text());
            if (edit.AcceptsUserText(text)) {
                edit.SetText(text);
                return;
            }
            // The caret goes back about where it stood.
            const QString before = DisplayText(edit.Text());
            const int caret =
                LineEdit()->cursorPosition() - static_cast<int>(shown.size() - before.size());
            ShowText(edit.Text());
            LineEdit()->setCursorPosition(std::clamp(caret, 0, static_cast<int>(before.size())));
            MessageBeep(0);
        }));
}

void TLineEditPeer::SetReadOnly(bool readOnly) {
    LineEdit()->setReadOnly(readOnly);
}

void TLineEditPeer::SetTextAlignment(TAlignment alignment) {
    LineEdit()->setAlignment(QtAlignment(alignment) | Qt::AlignVCenter);
}

void TLineEditPeer::SetRightTextMargin(int pixels) {
    QMargins margins = LineEdit()->textMargins();
    margins.setRight(pixels);
    LineEdit()->setTextMargins(margins);
}

QLineEdit* TLineEditPeer::LineEdit() const {
    return static_cast<QLineEdit*>(Widget());
}

// The focus that a click brings is told apart while it is handed to the control.
bool TLineEditPeer::TranslateEvent(QWidget* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn)
        return TEditPeer::TranslateEvent(watched, event);
    QPointer<TLineEditPeer> alive(this);
    FFocusedByClick = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
    const bool eaten = TEditPeer::TranslateEvent(watched, event);
    if (alive)
        FFocusedByClick = false;
    return eaten;
}

TEdit::TEdit(TComponent* AOwner) : TEdit(AOwner, MakePeer<TLineEditPeer>) {}

TEdit::TEdit(TComponent* AOwner, const TPeerFactory& makePeer)
    : TWinControl(AOwner, makePeer), TPeerOf(Peer()) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetMaxLength(0);
}

void TEdit::SetMaxLength(int value) {
    FMaxLength = value;
    TypedPeer().SetMaxLength(value);
}

void TEdit::SetReadOnly(bool value) {
    FReadOnly = value;
    TypedPeer().SetReadOnly(value);
}

int TEdit::SelStart() const {
    return TypedPeer().SelStart(Text());
}

void TEdit::SetSelStart(int value) {
    TypedPeer().Select(Text(), value, 0);
}

int TEdit::SelLength() const {
    return TypedPeer().SelLength(Text());
}

void TEdit::SetSelLength(int value) {
    TypedPeer().Select(Text(), SelStart(), value);
}

String TEdit::SelText() const {
    return SelectedBytes(Text(), SelStart(), SelLength());
}

void TEdit::SetSelText(const String& value) {
    int start = SelStart();
    SetText(ReplaceSelection(Text(), start, SelLength(), value));
    SetSelStart(start + static_cast<int>(value.size()));
}

void TEdit::SetRightTextMargin(int pixels) {
    TypedPeer().SetRightTextMargin(pixels);
}

void TEdit::SetTextAlignment(TAlignment value) {
    TypedPeer().SetTextAlignment(value);
}

void TEdit::SelectAll() {
    TypedPeer().SelectAll();
}

// The thousands separators stay allowed: an up-down writes them into the number it steps.
bool TEdit::AcceptsUserText(const String& text) const {
    return !FNumbersOnly || std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == FormatSettings.ThousandSeparator;
    });
}

void TEdit::TypeChar(char key) {
    TTyped typed;
    if (FReadOnly || !TypeKey(Text(), SelStart(), SelLength(), key, FMaxLength, typed))
        return;
    if (!AcceptsUserText(typed.Text)) {
        MessageBeep(0);
        return;
    }
    SetText(typed.Text);
    SetSelStart(typed.Caret);
}

void TEdit::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_CHAR:
        if (!TypedPeer().Translating()) {
            TypeChar(static_cast<char>(Message.WParam));
            return;
        }
        break;
    default:
        break;
    }
    TWinControl::DefaultHandler(Message);
}

// An edit entered by the keyboard or by the program has its whole text selected, so what is
// typed replaces it, as in a dialog's boxes; a click leaves the caret where it lands.
void TEdit::WndProc(TMessage& Message) {
    if (Message.Msg == CM_ENTER && !TypedPeer().FocusedByClick())
        SelectAll();
    TWinControl::WndProc(Message);
    if (Message.Msg == CM_TEXTCHANGED && !IsLoading())
        Change();
}

void TEdit::Change() {
    if (OnChange)
        OnChange(this);
}
