/*
 * Shows Win32-style message boxes on top of QMessageBox: the flag bits pick the buttons, the icon
 * and the default button, and the button pressed is turned back into its ID answer. MessageBox
 * runs the whole call under a modal scope. While test hooks are active, it takes a queued answer
 * instead of showing anything. ShowMessage hands activation back to the form it covers, and
 * MessageBeep lets the test hooks record a beep before any sound is made.
 */
#include "platform/Forms.h"
#include "platform/MessageBoxAnswers.h"
#include "platform/Peer.h"
#include "platform/TestHooks.h"

#include <QApplication>
#include <QMessageBox>

#include <vector>

namespace {

// Each line end (CR LF, LF CR, a lone CR or LF) shows as one line break.
QString MessageBoxText(const String& text) {
    String lines;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            lines += c;
            continue;
        }
        lines += '\n';
        // Two different line-end characters in a row count as one break, so "a\r\nb" gives "a\nb".
        // Two alike, as in "a\n\nb", stay two breaks.
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c)
            ++i;
    }
    return DisplayText(lines);
}

struct BoxButton {
    QMessageBox::StandardButton Button;
    int Id;
};

std::vector<BoxButton> ButtonsOf(UINT flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT},
                {QMessageBox::Retry, IDRETRY},
                {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

// What closing the box without choosing gives: Cancel where there is one, else the safe answer.
int DismissAnswer(UINT flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

QMessageBox::Icon IconOf(UINT flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The box sits over the owner control's top-level window, else over the active form, else over no
// parent at all.
QWidget* WindowOf(HWND owner) {
    if (TWinControl* control = FindControl(owner))
        return control->Peer().Widget()->window();
    if (Screen && Screen->ActiveForm())
        return Screen->ActiveForm()->Peer().Widget();
    return nullptr;
}

} // namespace

int MessageBoxDefaultAnswer(UINT flags) {
    std::vector<BoxButton> buttons = ButtonsOf(flags);
    // The default-button bits shifted down by 8 give the button's index. An index past the buttons
    // falls back to the first, so any default bits with MB_OK still answer IDOK.
    size_t index = (flags & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0].Id;
}

int MessageBox(HWND owner, const String& text, const String& caption, UINT flags) {
    TModalScope modal;
    if (TestHooks::Active()) {
        int id = 0;
        if (!TestHooks::TakeMessageBoxAnswer(caption, text, flags, id))
            return DismissAnswer(flags);
        // With no queued answer the box counts as closed without a choice. The DefaultButton
        // answer stands for choosing the default button.
        return id == TestHooks::DefaultButton ? MessageBoxDefaultAnswer(flags) : id;
    }
    QMessageBox box(IconOf(flags), DisplayText(caption), MessageBoxText(text),
                    QMessageBox::NoButton, WindowOf(owner));
    std::vector<BoxButton> buttons = ButtonsOf(flags);
    for (const BoxButton& button : buttons)
        box.addButton(button.Button);
    size_t defaultIndex = (flags & MB_DEFMASK) >> 8;
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex].Button);
    box.exec();
    for (const BoxButton& button : buttons)
        if (box.clickedButton() == box.button(button.Button))
            return button.Id;
    // A box closed without any of these buttons clicked gets the dismiss answer.
    return DismissAnswer(flags);
}

// The plain message is one of the program's own dialogs: the form it covers is activated again
// when it closes.
void ShowMessage(const String& text) {
    TForm* active = Screen->ActiveForm();
    if (active)
        active->SetActive(false);
    MessageBox(nullptr, text, Application ? Application->Title() : String(), MB_OK);
    // The form is activated again only if it is still shown once the box has closed.
    if (active && active->Visible())
        active->SetActive(true);
}

BOOL MessageBeep(UINT type) {
    // A beep that the test hooks record is not sounded, and the result is 1 either way.
    if (!TestHooks::RecordBeep(type))
        QApplication::beep();
    return 1;
}
