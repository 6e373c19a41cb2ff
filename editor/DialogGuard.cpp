/*
 * Helpers for showing dialog forms. CreateDialogForm builds a form through the given factory under
 * an hourglass cursor, gives it its command help and centres it on the work area. If any of that
 * throws a std::exception, it frees the form, reports low memory and returns null. ApplyButtonLook
 * restyles toolbar buttons only when asked to take the look from the stored setting.
 */
#include "editor/DialogGuard.h"

#include "editor/CommandHelp.h"
#include "editor/CorvaletForm.h"
#include "widgets/QmToolbars.h"

#include <exception>

TForm* FolderBrowserOwner = nullptr;

void KeepFormOnScreen(TForm* form) {
    // Only the right edge is kept in view: with a 1024-pixel screen, a 200-wide form at 900 is
    // moved to 1024 - 200 - 8 = 816.
    if (Screen->Width() < form->Left() + form->Width())
        form->SetLeft(Screen->Width() - form->Width() - 8);
}

TForm* CreateDialogForm(const std::function<TForm*()>& make) {
    TScreenCursorScope hourglass(crHourGlass);
    TForm* dialog = nullptr;
    try {
        dialog = make();
        GiveCommandHelpContext(*dialog);
        THTMLEMainForm::CentreOnWorkArea(dialog);
    } catch (const std::exception&) {
        // If make() itself threw, dialog is still null and the delete does nothing; a later throw
        // frees the made form.
        delete dialog;
        dialog = nullptr;
        THTMLEMainForm::ReportFormCreationFailure();
    }
    return dialog;
}

void ApplyButtonLook(TForm* dialog, TButtonLook look) {
    if (look == TButtonLook::FromSetting)
        THTMLEMainForm::ApplyButtonStyle(dialog);
}

void THTMLEMainForm::ReportFormCreationFailure() {
    ShowMessage("Not enough memory to show this form.\r\nClose some windows and try again");
}

void THTMLEMainForm::CentreOnWorkArea(TForm* form) {
    form->CentreOnWorkArea();
}

// Only buttons the form owns itself: those of a frame or other container of its own keep
// their look.
void THTMLEMainForm::ApplyButtonStyle(TForm* form) {
    // A missing value, or one of another type, leaves raised buttons.
    const TSettingsKey settings = StoreSettings();
    settings.Create();
    const bool flat = settings.ReadOr("Office97Style", false);
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* component = form->Components(i);
        // Matched by class name, with case ignored.
        if (SameText(component->ClassName(), "TQmToolbarButton"))
            static_cast<TQmToolbarButton*>(component)->SetFlat(flat);
    }
}
