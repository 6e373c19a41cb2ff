#pragma once
// How the forms place their labels, buttons and captioned boxes, so that every form builds them
// the same way: a label one line high, a button of the dialogs' size unless a form asks for
// another, a box with its caption above it whose accelerator focuses the box.

#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"

// A check box with its caption, one line of the form's font high.
TCheckBox* AddCheck(TForm* form, TWinControl* parent, const String& name, const String& caption,
                    int left, int top, int width);

// A label with its caption, one line of the form's font high.
TLabel* AddLabel(TForm* form, TWinControl* parent, const String& name, const String& caption,
                 int left, int top, int width);

// A push button with its caption; a dialog's buttons are 75 by 25 pixels.
TButton* AddButton(TForm* form, TWinControl* parent, const String& name, const String& caption,
                   int left, int top, int width = 75, int height = 25);

// A box of the given kind 16 pixels below its label; the label is handed back through label
// when the dialog changes its caption later.
template <typename TBox>
TBox* AddLabelledBox(TForm* form, TWinControl* parent, const String& name, const String& labelName,
                     const String& caption, int left, int top, int width,
                     TLabel** label = nullptr) {
    auto* heading = AddLabel(form, parent, labelName, caption, left, top, width);
    auto* box = NewControl<TBox>(form, parent, name, left, top + 16, width, 21);
    heading->SetFocusControl(box);
    if (label)
        *label = heading;
    return box;
}

// A dialog's closing button carrying its modal result: OK is the default button, Cancel answers
// Esc.
TButton* AddModalButton(TForm* form, TWinControl* parent, const String& name, TModalResult result,
                        int left, int top);

// An up-down right of its box, stepping the number in it between min and max.
TUpDown* AddUpDown(TForm* form, TWinControl* parent, const String& name, TEdit* edit, int min,
                   int max);
