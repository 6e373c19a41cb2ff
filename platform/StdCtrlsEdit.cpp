#include "platform/StdCtrls.h"
#include "platform/StdPeers.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

TLineEditPeer::TLineEditPeer(TControl& control) : TEditPeer(control, new QLineEdit) {
    QObject::connect(LineEdit(), &QLineEdit::textEdited, this, Report([this](const QString& shown) {
                         TEdit& edit = static_cast<TEdit&>(Control());
                         edit.SetText(TextFromDisplay(shown, edit.Text()));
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

void TEdit::TypeChar(char key) {
    TTyped typed;
    if (FReadOnly || !TypeKey(Text(), SelStart(), SelLength(), key, FMaxLength, typed))
        return;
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
