/*
 * Each helper makes its control with NewControl at the given place and size, then sets what that
 * kind needs: a caption, a modal result, or the edit an up-down steps. Labels get a height of 13
 * and check boxes 17.
 */
#include "widgets/DialogLayout.h"

TLabel* AddLabel(TForm* form, TWinControl* parent, const String& name, const String& caption,
                 int left, int top, int width) {
    auto* label = NewControl<TLabel>(form, parent, name, left, top, width, 13);
    label->SetCaption(caption);
    return label;
}

TCheckBox* AddCheck(TForm* form, TWinControl* parent, const String& name, const String& caption,
                    int left, int top, int width) {
    auto* check = NewControl<TCheckBox>(form, parent, name, left, top, width, 17);
    check->SetCaption(caption);
    return check;
}

TButton* AddButton(TForm* form, TWinControl* parent, const String& name, const String& caption,
                   int left, int top, int width, int height) {
    auto* button = NewControl<TButton>(form, parent, name, left, top, width, height);
    button->SetCaption(caption);
    return button;
}

TButton* AddModalButton(TForm* form, TWinControl* parent, const String& name, TModalResult result,
                        int left, int top) {
    // The caption is OK for mrOk and Cancel for any other result. Only mrOk makes the default
    // button and only mrCancel answers Esc, so any other result gets neither.
    auto* button = AddButton(form, parent, name, result == mrOk ? "OK" : "Cancel", left, top);
    button->SetDefault(result == mrOk);
    button->SetCancel(result == mrCancel);
    button->SetModalResult(result);
    return button;
}

TUpDown* AddUpDown(TForm* form, TWinControl* parent, const String& name, TEdit* edit, int min,
                   int max) {
    // The up-down sits flush against the edit's right edge at the edit's top, 15 by 21 pixels, the
    // height of a labelled box.
    auto* upDown =
        NewControl<TUpDown>(form, parent, name, edit->Left() + edit->Width(), edit->Top(), 15, 21);
    upDown->SetMin(min);
    upDown->SetMax(max);
    // No thousands separator is put into the number shown in the associated edit.
    upDown->SetThousands(false);
    upDown->SetAssociate(edit);
    return upDown;
}
