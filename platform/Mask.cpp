/*
 * Gives an edit control a mask: TEditMask splits the mask text into places, each either a literal
 * or a kind of character it takes, and turns a stored value into the text shown and back.
 * TCustomMaskEdit keeps the shown text as long as the mask and handles typing, erasing and
 * clipboard commands itself, one place at a time, through that mask. Every change goes through
 * SetText, so the text is always re-made by EditTextOf. With an empty mask, everything falls to
 * the plain edit.
 */
#include "platform/Mask.h"

#include "platform/Clipbrd.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/StdPeers.h"

#include <QLineEdit>

#include <algorithm>
#include <cctype>

namespace {

// The message a clipboard key sends the edit (Ctrl+X or Shift+Delete, Ctrl+V or Shift+Insert);
// 0 for any other key.
UINT ClipboardMessageOf(WORD key, TShiftState shift) {
    // Only Shift, Ctrl and Alt are compared, so any other flag in the state does not stop a match.
    shift = shift & TShiftState{ssShift, ssCtrl, ssAlt};
    if ((key == 'X' && shift == TShiftState{ssCtrl}) ||
        (key == VK_DELETE && shift == TShiftState{ssShift}))
        return WM_CUT;
    if ((key == 'V' && shift == TShiftState{ssCtrl}) ||
        (key == VK_INSERT && shift == TShiftState{ssShift}))
        return WM_PASTE;
    return 0;
}

bool IsMaskChar(char c) {
    // A Kind of 0 marks a literal place, so 0 is never a mask character.
    return c != 0 && String("09#LlAaCc").find(c) != String::npos;
}

// These kinds also take a space, kept as the blank character, so their places may be left empty.
bool IsOptional(char kind) {
    return kind == '9' || kind == '#' || kind == 'l' || kind == 'a' || kind == 'c';
}

bool KindTakes(char kind, char c) {
    // The ctype calls need the byte as unsigned char: a byte above 127 as a negative char would be
    // out of their range.
    const auto u = static_cast<unsigned char>(c);
    switch (kind) {
    case '0':
    case '9':
        return std::isdigit(u) != 0;
    case '#':
        return std::isdigit(u) != 0 || c == '+' || c == '-';
    case 'L':
    case 'l':
        return std::isalpha(u) != 0;
    case 'A':
    case 'a':
        return std::isalnum(u) != 0;
    case 'C':
    case 'c':
        // Any byte from 32 up, including those above 127, since u is unsigned.
        return u >= 32;
    default:
        return false;
    }
}

// The mask's fields, split at the semicolons that no backslash escapes.
std::vector<String> MaskFields(const String& mask) {
    std::vector<String> fields(1);
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == '\\' && i + 1 < mask.size()) {
            // The backslash is kept with the escaped character so that the constructor still sees
            // the escape; an escaped ';' does not split.
            fields.back() += mask.substr(i, 2);
            ++i;
        } else if (mask[i] == ';') {
            fields.emplace_back();
        } else {
            fields.back() += mask[i];
        }
    }
    return fields;
}

// "/" and ":" in a mask stand for the locale's date and time separators, as in a date format.
char LocaleLiteral(char c) {
    return c == '/' ? FormatSettings.DateSeparator : c == ':' ? FormatSettings.TimeSeparator : c;
}

// After an edit the widget made itself (a paste, a drop, its own undo), it shows the text the
// mask made of it.
class TMaskEditPeer : public TLineEditPeer {
public:
    explicit TMaskEditPeer(TControl& control) : TLineEditPeer(control) {
        QObject::connect(LineEdit(), &QLineEdit::textEdited, this, Report([this](const QString&) {
                             ShowText(static_cast<TCustomMaskEdit&>(Control()).EditText());
                         }));
    }
};

} // namespace

// ---- The mask

TEditMask::TEditMask(const String& mask) {
    const std::vector<String> fields = MaskFields(mask);
    const String& shape = fields[0];
    for (size_t i = 0; i < shape.size(); ++i) {
        const char c = shape[i];
        // An escaped character is a literal as it stands, never turned into a locale separator.
        if (c == '\\' && i + 1 < shape.size())
            FPlaces.push_back({0, shape[++i]});
        else if (c == '<' || c == '>' || c == '!')
            continue;
        else if (IsMaskChar(c))
            FPlaces.push_back({c, 0});
        else
            FPlaces.push_back({0, LocaleLiteral(c)});
    }
    // Any second field other than "0" keeps the literals in Text(); the third field's first
    // character is the blank shown in empty places.
    if (fields.size() > 1)
        FSaveLiterals = fields[1] != "0";
    if (fields.size() > 2 && !fields[2].empty())
        FBlank = fields[2][0];
}

bool TEditMask::IsLiteral(int place) const {
    return FPlaces[static_cast<size_t>(place)].Kind == 0;
}

bool TEditMask::IsLiteralChar(int place, char c) const {
    // Out-of-range places give false, so callers may pass start - 1 or a NextLiteral that found
    // none.
    return place >= 0 && place < Length() && IsLiteral(place) &&
           FPlaces[static_cast<size_t>(place)].Literal == c;
}

bool TEditMask::Accepts(int place, char c) const {
    const char kind = FPlaces[static_cast<size_t>(place)].Kind;
    return KindTakes(kind, c) || (c == ' ' && IsOptional(kind));
}

int TEditMask::NextInput(int place) const {
    while (place < Length() && IsLiteral(place))
        ++place;
    // Gives Length() when no input place is left.
    return std::min(place, Length());
}

int TEditMask::NextLiteral(int place) const {
    while (place < Length() && !IsLiteral(place))
        ++place;
    // Gives Length() when no literal follows, where IsLiteralChar is false.
    return place;
}

int TEditMask::PreviousInput(int place) const {
    for (--place; place >= 0; --place)
        if (!IsLiteral(place))
            return place;
    return -1;
}

String TEditMask::EditTextOf(const String& value) const {
    // Without saved literals, a value shorter than the mask holds input characters only, and next
    // moves on input places alone; otherwise the value is read as holding the literals too, and
    // next also steps over each literal place.
    const bool inOrder = !FSaveLiterals && static_cast<int>(value.size()) < Length();
    String text;
    size_t next = 0;
    for (int place = 0; place < Length(); ++place) {
        if (IsLiteral(place)) {
            text += FPlaces[static_cast<size_t>(place)].Literal;
            if (!inOrder)
                ++next;
            continue;
        }
        // A shorter field in the value ("8/3/26") ends at the mask's next literal, and the
        // places it leaves are blank.
        if (!inOrder && next < value.size() && IsLiteralChar(NextLiteral(place), value[next])) {
            text += FBlank;
            continue;
        }
        const char c = next < value.size() ? value[next] : ' ';
        ++next;
        // A character the place does not take still uses up its place in the value, which is left
        // blank.
        text += c != ' ' && Accepts(place, c) ? c : FBlank;
    }
    return text;
}

String TEditMask::TextOf(const String& editText) const {
    String text;
    for (int place = 0; place < Length() && place < static_cast<int>(editText.size()); ++place) {
        const char c = editText[static_cast<size_t>(place)];
        // Blanks read back as spaces, so an empty optional place gives a space in the value.
        if (!IsLiteral(place))
            text += c == FBlank ? ' ' : c;
        else if (FSaveLiterals)
            text += c;
    }
    return text;
}

// ---- The edit

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TEdit(AOwner, MakePeer<TMaskEditPeer>) {}

void TCustomMaskEdit::SetEditMask(const String& value) {
    // The text is read under the old mask before it is replaced, then shown again under the new
    // one; reading after the change would split the old text at the new mask's places.
    const String text = Text();
    FEditMask = value;
    FMask = TEditMask(value);
    SetMaxLength(FMask.Length());
    SetText(text);
}

String TCustomMaskEdit::Text() const {
    return FMask.Empty() ? EditText() : FMask.TextOf(EditText());
}

void TCustomMaskEdit::SetText(const String& value) {
    TEdit::SetText(FMask.Empty() ? value : FMask.EditTextOf(value));
}

void TCustomMaskEdit::KeyDown(WORD& Key, TShiftState Shift) {
    TEdit::KeyDown(Key, Shift);
    if (FMask.Empty() || ReadOnly())
        return;
    // Clipboard keys go through the edit's messages, so DefaultHandler handles them place by
    // place; Key = 0 keeps the widget from acting on them too.
    if (const UINT message = ClipboardMessageOf(Key, Shift)) {
        Perform(message, 0, 0);
        Key = 0;
        return;
    }
    if (!Shift.Empty())
        return;
    if (Key == VK_BACK)
        EraseBack();
    else if (Key == VK_DELETE)
        EraseForward();
    else
        return;
    Key = 0;
}

void TCustomMaskEdit::KeyPress(char& Key) {
    TEdit::KeyPress(Key);
    // A Key cleared by the inherited handler is left alone.
    if (Key == 0 || FMask.Empty() || ReadOnly())
        return;
    if (Key == '\b')
        EraseBack();
    else if (static_cast<unsigned char>(Key) >= 32)
        TypeInPlace(Key);
    else
        return;
    Key = 0;
}

String TCustomMaskEdit::Emptied(int from, int to) const {
    String text = EditText();
    // Literal places keep their characters; only input places in [from, to) are blanked.
    for (int i = from; i < to; ++i)
        if (!FMask.IsLiteral(i))
            text[static_cast<size_t>(i)] = FMask.BlankChar();
    return text;
}

// The character of the next literal moves the caret past it (a full stop to the decimals),
// leaving the places passed as they are; typed right after the literal, it changes nothing.
void TCustomMaskEdit::TypeInPlace(char key) {
    const int start = SelStart();
    // After the caret has moved past a literal, typing that literal again is swallowed: with
    // "99/99", typing "1", "2", "/" leaves the caret at place 3.
    if (SelLength() == 0 && FMask.IsLiteralChar(start - 1, key))
        return;
    // For example, with mask "999.99" and the caret at 1, a '.' blanks any selection and moves the
    // caret to 4.
    if (const int literal = FMask.NextLiteral(start); FMask.IsLiteralChar(literal, key)) {
        SetText(Emptied(start, start + SelLength()));
        SetSelStart(FMask.NextInput(literal + 1));
        return;
    }
    const int place = FMask.NextInput(start);
    // Past the last input place, or where the place does not take the key, nothing changes and the
    // edit beeps.
    if (place >= FMask.Length() || !FMask.Accepts(place, key)) {
        MessageBeep(0);
        return;
    }
    String text = Emptied(start, start + SelLength());
    text[static_cast<size_t>(place)] = key == ' ' ? FMask.BlankChar() : key;
    SetText(text);
    SetSelStart(FMask.NextInput(place + 1));
}

// The clipboard's text goes in as if each of its characters were typed, so the mask keeps what
// its places take; the widget's own paste would cut the text at the field's length instead.
void TCustomMaskEdit::PasteAsTyped() {
    for (char c : Clipboard()->AsText())
        if (static_cast<unsigned char>(c) >= 32)
            TypeInPlace(c);
}

void TCustomMaskEdit::EmptyPlaces(int from, int to, int caret) {
    SetText(Emptied(from, to));
    SetSelStart(caret);
}

void TCustomMaskEdit::EraseBack() {
    const int start = SelStart();
    if (SelLength() > 0) {
        EmptyPlaces(start, start + SelLength(), start);
    } else if (const int place = FMask.PreviousInput(start); place >= 0) {
        // With no selection the input place before the caret is blanked and the caret moves there;
        // at the first input place nothing happens.
        EmptyPlaces(place, place + 1, place);
    }
}

void TCustomMaskEdit::EraseForward() {
    const int start = SelStart();
    if (SelLength() > 0)
        EmptyPlaces(start, start + SelLength(), start);
    else if (const int place = FMask.NextInput(start); place < FMask.Length())
        EmptyPlaces(place, place + 1, start);
}

void TCustomMaskEdit::CopySelection() {
    if (SelLength() > 0)
        Clipboard()->SetAsText(SelText());
}

void TCustomMaskEdit::EmptySelection() {
    const int start = SelStart();
    EmptyPlaces(start, start + SelLength(), start);
}

void TCustomMaskEdit::DefaultHandler(TMessage& Message) {
    if (FMask.Empty()) {
        TEdit::DefaultHandler(Message);
        return;
    }
    switch (Message.Msg) {
    case WM_CONTEXTMENU:
        ShowOwnMenu(TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        return;
    case WM_COPY:
        CopySelection();
        return;
    case WM_CUT:
    case WM_CLEAR:
    case WM_PASTE:
        // A read-only edit still copies, but never cuts, clears or pastes.
        if (ReadOnly())
            return;
        if (Message.Msg == WM_CUT)
            CopySelection();
        if (Message.Msg == WM_PASTE)
            PasteAsTyped();
        else
            EmptySelection();
        return;
    default:
        TEdit::DefaultHandler(Message);
    }
}

// The edit's own menu, as the system gives every edit: each command a message to the edit.
void TCustomMaskEdit::ShowOwnMenu(const TPoint& screenPoint) {
    if (!FOwnMenu) {
        FOwnMenu = new TPopupMenu(this);
        const struct {
            const char* Caption;
            UINT Message;
        } commands[] = {{"Cu&t", WM_CUT},      {"&Copy", WM_COPY}, {"&Paste", WM_PASTE},
                        {"&Delete", WM_CLEAR}, {"-", 0},           {"Select &All", 0}};
        for (const auto& command : commands) {
            TMenuItem* item = AddItem(this, FOwnMenu->Items(), "", command.Caption);
            const UINT message = command.Message;
            item->OnClick = [this, message](TObject*) {
                if (message != 0)
                    Perform(message, 0, 0);
                else
                    SelectAll();
            };
        }
    }
    const bool selected = SelLength() > 0;
    const bool editable = !ReadOnly();
    // In the same order as the six commands: each item's enabled state is taken by its index.
    const bool enabled[] = {
        selected && editable, selected, editable && Clipboard()->HasFormat(CF_TEXT),
        selected && editable, true,     !EditText().empty()};
    for (int i = 0; i < FOwnMenu->Items()->Count(); ++i)
        FOwnMenu->Items()->Items(i)->SetEnabled(enabled[i]);
    TPoint at = screenPoint;
    // A point of (-1, -1) marks a menu asked for from the keyboard, shown at the edit's centre
    // instead.
    if (at.x == -1 && at.y == -1)
        at = ClientToScreen(TPoint{Width() / 2, Height() / 2});
    FOwnMenu->SetPopupComponent(this);
    FOwnMenu->Popup(at.x, at.y);
}
