/*
 * A dialog for editing an ordered list of file masks. The user types a mask and adds it, deletes
 * the selected one, or moves the selection up or down. OK and Cancel close the dialog through
 * their modal results. The constructor builds every control inside BuildForm, and the button
 * handlers then work only on ListBox and TextEdit.
 */
#include "site/HTMLMaskForm.h"

#include "editor/HelpPointer.h"
#include "platform/Events.h"
#include "platform/StdCtrls.h"

// Starts null, and nothing in this file assigns it.
TMaskForm* MaskForm = nullptr;

TMaskForm::TMaskForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::FileMasks1Click));
    BuildForm([this] {
        SetName("MaskForm");
        SetCaption("File Masks");
        SetBorderStyle(bsDialog);
        SetClientWidth(330);
        SetClientHeight(240);
        BuildControls();
    });
}

void TMaskForm::BuildControls() {
    ListBox = NewControl<TListBox>(this, this, "ListBox", 8, 8, 250, 160);
    UpButton = NewControl<TButton>(this, this, "UpButton", 264, 40, 25, 25);
    UpButton->SetCaption("^");
    UpButton->OnClick = Handler(this, &TMaskForm::UpButtonClick);
    SpeedButton2 = NewControl<TButton>(this, this, "SpeedButton2", 264, 72, 25, 25);
    SpeedButton2->SetCaption("v");
    SpeedButton2->OnClick = Handler(this, &TMaskForm::SpeedButton2Click);
    TextEdit = NewControl<TEdit>(this, this, "TextEdit", 8, 176, 250, 21);
    TextEdit->SetText("");
    BitBtn1 = NewControl<TButton>(this, this, "BitBtn1", 8, 206, 75, 25);
    BitBtn1->SetCaption("&Add");
    // As the default button, Add also runs when Enter is pressed, so a typed mask can be added
    // straight from the edit box.
    BitBtn1->SetDefault(true);
    BitBtn1->OnClick = Handler(this, &TMaskForm::BitBtn1Click);
    BitBtn2 = NewControl<TButton>(this, this, "BitBtn2", 88, 206, 75, 25);
    BitBtn2->SetCaption("&Delete");
    BitBtn2->OnClick = Handler(this, &TMaskForm::BitBtn2Click);
    OKButton = NewControl<TButton>(this, this, "OKButton", 168, 206, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetModalResult(mrOk);
    CancelButton = NewControl<TButton>(this, this, "CancelButton", 248, 206, 75, 25);
    CancelButton->SetCaption("Cancel");
    // Escape presses Cancel, and its modal result closes the dialog.
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
}

void TMaskForm::BitBtn1Click(TObject* /*Sender*/) {
    // Only an empty edit is refused. A mask of blanks or a duplicate is still added.
    if (TextEdit->Text().empty())
        return;
    ListBox->Items().Add(TextEdit->Text());
    TextEdit->SetText("");
    // Focus goes back to the edit so the next mask can be typed at once. CanFocus guards against a
    // form that cannot take focus.
    if (TextEdit->CanFocus())
        TextEdit->SetFocus();
}

void TMaskForm::BitBtn2Click(TObject* /*Sender*/) {
    int index = ListBox->ItemIndex();
    if (index < 0)
        return;
    ListBox->Items().Delete(index);
    // The selection stays at the same position, or moves to the new last item. With 3 items and
    // index 2 deleted, min(2, 1) selects index 1. Deleting the only item gives min(0, -1), which
    // clears the selection.
    ListBox->SetItemIndex(std::min(index, ListBox->Items().Count() - 1));
    if (TextEdit->CanFocus())
        TextEdit->SetFocus();
}

// Swaps the selected item with its neighbour step places away, and the selection follows the moved
// item. With no selection, or a move past either end (index 0 with step -1 gives -1), nothing
// changes.
void TMaskForm::MoveSelected(int step) {
    int index = ListBox->ItemIndex();
    int other = index + step;
    if (index < 0 || other < 0 || other >= ListBox->Items().Count())
        return;
    ListBox->Items().Exchange(index, other);
    ListBox->SetItemIndex(other);
}

void TMaskForm::UpButtonClick(TObject* /*Sender*/) {
    MoveSelected(-1);
}

void TMaskForm::SpeedButton2Click(TObject* /*Sender*/) {
    MoveSelected(1);
}
