#pragma once
// The framework's mask edit: an edit whose text keeps the shape its edit mask gives it, so that a
// field of digits never holds anything else, whatever is typed, pasted or set.

#include "platform/Menus.h"
#include "platform/StdCtrls.h"

#include <vector>

// An edit mask as the framework writes it, "shape;save;blank" ("9.999;1;_"): in the shape, "0"
// takes a digit, "9" a digit or a blank, "#" a digit, a sign or a blank, "L"/"l" a letter, "A"/"a"
// a letter or a digit, "C"/"c" any character (the lower-case ones a blank too), "\" makes the
// next character a literal, "/" and ":" are the locale's date and time separators, and every other
// character is a literal that stands in its place. A
// save field "0" leaves the literals out of the text; the blank field's character shows an empty
// place ("_" when not given). The case and alignment marks "<", ">" and "!" are not taken.
class TEditMask {
public:
    explicit TEditMask(const String& mask = String());

    bool Empty() const { return FPlaces.empty(); }
    int Length() const { return static_cast<int>(FPlaces.size()); }
    char BlankChar() const { return FBlank; }
    bool IsLiteral(int place) const;
    // Whether the place, which may lie outside the mask, holds that literal.
    bool IsLiteralChar(int place, char c) const;
    // Whether a character typed into the place is taken there.
    bool Accepts(int place, char c) const;
    // The first place from place on that the user fills; Length() when none.
    int NextInput(int place) const;
    // The first literal from place on; Length() when none.
    int NextLiteral(int place) const;
    // The last place before place that the user fills; -1 when none.
    int PreviousInput(int place) const;
    // The text as the edit shows it: with the literals saved, each character goes to its own
    // place, except that a field cut short by the next literal's character ("8/" for "99/")
    // leaves its other places blank; when they are not saved, a shorter text fills the places in
    // order; whatever a place does not take is left blank.
    String EditTextOf(const String& value) const;
    // The edit's text as its owner reads it: blanks as spaces, the literals only when saved.
    String TextOf(const String& editText) const;

private:
    struct TPlace {
        char Kind; // a mask character, or 0 for a literal
        char Literal;
    };
    std::vector<TPlace> FPlaces;
    bool FSaveLiterals = true;
    char FBlank = '_';
};

class TCustomMaskEdit : public TEdit {
public:
    explicit TCustomMaskEdit(TComponent* AOwner);

    const String& EditMask() const { return FEditMask; }
    // The text is put into the new mask's shape at once; the mask's length is the most typing
    // may reach.
    void SetEditMask(const String& value);
    // The text as shown, the empty places in the blank character.
    String EditText() const { return TEdit::Text(); }
    String Text() const override;
    void SetText(const String& value) override;

    // WM_PASTE types the clipboard's text into the places; WM_CUT copies the selection and
    // empties its places, WM_CLEAR only empties them, WM_COPY copies it; none of them moves a
    // character. WM_CONTEXTMENU, when the form shows no popup menu of the edit's, shows the
    // edit's own menu, whose commands are these messages (the widget's own menu would paste
    // nothing into a field whose blanks already fill its length).
    void DefaultHandler(TMessage& Message) override;

protected:
    // Delete and Backspace empty places and never move a character; Ctrl+X and Shift+Delete
    // cut, Ctrl+V and Shift+Insert paste, as the messages do.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    // A character overwrites the next place that takes input, past the literals; one the place
    // does not take is refused with a beep, and a literal's own character steps over it.
    void KeyPress(char& Key) override;

private:
    // The text with the places from..to (not included) that take input made blank.
    String Emptied(int from, int to) const;
    void TypeInPlace(char key);
    void PasteAsTyped();
    void EmptyPlaces(int from, int to, int caret);
    void EraseBack();
    void EraseForward();
    void CopySelection();
    void EmptySelection();
    void ShowOwnMenu(const TPoint& screenPoint);

    String FEditMask;
    TEditMask FMask;
    TPopupMenu* FOwnMenu = nullptr;
};

class TMaskEdit : public TCustomMaskEdit {
public:
    using TCustomMaskEdit::TCustomMaskEdit;
};
