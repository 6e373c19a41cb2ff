/*
 * Puts the three stamp commands on the tag bar and runs them through one path. Each button opens
 * the date/time dialog held in DateForm on its own page. After OK, the text the dialog left in its
 * edits goes into the page through the tag insertion feature. Build must make the buttons before
 * Bind ties them to their handlers and help contexts.
 */
#include "generators/DateCommands.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "generators/DateCodes.h"
#include "generators/HTMLDate.h"
#include "platform/Events.h"
#include "platform/StdCtrls.h"
#include "tags/TagBarGroups.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

namespace {

// On the Date and Time pages the chosen kind is inserted even when empty; on the User
// Definitions page an empty actual text gives way to the code. A replace code's actual text is
// put in with its line breaks, as the publisher would write it.
String ChosenText(const TDateForm& dialog, bool misc) {
    const String actual = dialog.ActualEdit->Text();
    const String published = dialog.PubEdit->Text();
    if (!misc)
        return dialog.ActualDateButton->Checked() ? actual : published;
    // Decoded because the actual edit holds a replace code's line breaks in backslash-n form.
    if (dialog.ActualDateButton->Checked() && !actual.empty())
        return DecodeLineBreaks(actual);
    return published;
}

} // namespace

void TDateCommands::Build() {
    DateButton = Form.TagButtons->AddButton(TagBarGroup::Stamps, "DateButton", "Date", "Date stamp",
                                            TPressKind::ClearsShift);
    TimeButton = Form.TagButtons->AddButton(TagBarGroup::Stamps, "TimeButton", "Time", "Time stamp",
                                            TPressKind::ClearsShift);
    MiscButton = Form.TagButtons->AddButton(TagBarGroup::Stamps, "MiscButton", "Misc",
                                            "User definitions", TPressKind::ClearsShift);
}

void TDateCommands::Bind() {
    // The buttons Build made must exist here.
    BindCommand(Form, DateButton->OnClick, HelpContexts::DateButtonClick,
                Handler(this, &TDateCommands::DateButtonClick));
    BindCommand(Form, TimeButton->OnClick, HelpContexts::TimeButtonClick,
                Handler(this, &TDateCommands::TimeButtonClick));
    BindCommand(Form, MiscButton->OnClick, HelpContexts::MiscButtonClick,
                Handler(this, &TDateCommands::MiscButtonClick));
}

void TDateCommands::DateButtonClick(TObject* /*Sender*/) {
    InsertStamp(TStampPage::Date);
}

void TDateCommands::TimeButtonClick(TObject* /*Sender*/) {
    InsertStamp(TStampPage::Time);
}

void TDateCommands::MiscButtonClick(TObject* /*Sender*/) {
    InsertStamp(TStampPage::Misc);
}

void TDateCommands::InsertStamp(TStampPage page) {
    TDialogGuard<TDateForm> dialog(DateForm, TButtonLook::FromSetting,
                                   [this] { return new TDateForm(nullptr, Settings()); });
    if (!dialog)
        return;
    const bool misc = page == TStampPage::Misc;
    // Indexed by TStampPage, so this order must stay Date, Time, Misc as in that enum.
    TTabSheet* sheets[] = {dialog->DateSheet, dialog->TimeSheet, dialog->MiscSheet};
    if (misc) {
        dialog->PubDateButton->SetChecked(true);
        // Set before ShowModal because showing the dialog fills the User Definitions lists from
        // it; "" when no page is in use.
        dialog->PageFileName = Form.PageInUse(-1) ? Form.FileNames[Form.ActivePageIndex()] : "";
    }
    dialog->PageControl1->SetActivePage(sheets[static_cast<int>(page)]);
    if (dialog.ShowModal() != mrOk)
        return;
    const String text = ChosenText(*dialog, misc);
    // On the User Definitions page an empty choice inserts nothing.
    if (!misc || !text.empty())
        Form.TagInsertion->InsertTag(text, "", 0);
}
