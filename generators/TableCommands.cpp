#include "generators/TableCommands.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "generators/HTMLColumn.h"
#include "generators/HTMLTable.h"
#include "generators/HTMLTextToTable.h"
#include "generators/HTML_TD.h"
#include "platform/Events.h"
#include "platform/RichEdit.h"
#include "tags/TagBarGroups.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

namespace {

const String NoTextMessage = "No text has been selected for the table.";

// Enter keeps the selection whole: the user hears what the designer would leave out of the selected
// table; true to go on.
bool AcceptUnheld(const THTMLEMainForm& main, const std::vector<String>& unheld) {
    if (unheld.empty())
        return true;
    String text = "The table designer cannot keep everything in this table:";
    for (const String& what : unheld)
        text += "\r\n- " + what;
    text += "\r\n\r\nEdit the table without them?";
    return MessageBox(main.Handle(), text, "Quiltmarker",
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace

void TTableCommands::Build() {
    MakeTableButton = Form.TagButtons->AddButton(TagBarGroup::TableMaking, "MakeTableButton", "Tbl",
                                                 "Quick Table", TPressKind::KeepsShift);
    TableFromTextButton =
        Form.TagButtons->AddButton(TagBarGroup::TableMaking, "TableFromTextButton", "T<-",
                                   "Table from text", TPressKind::KeepsShift);
    ColgroupButton = Form.TagButtons->AddButton(TagBarGroup::Colgroup, "ColgroupButton", "COL",
                                                "<COLGROUP> and <COLS>", TPressKind::KeepsShift);
}

void TTableCommands::Bind() {
    BindCommand(Form, MakeTableButton->OnClick, HelpContexts::MakeTableButtonClick,
                Handler(this, &TTableCommands::MakeTableButtonClick));
    BindCommand(Form, TableFromTextButton->OnClick, HelpContexts::TableFromTextButtonClick,
                Handler(this, &TTableCommands::TableFromTextButtonClick));
    BindCommand(Form, ColgroupButton->OnClick, HelpContexts::ColgroupButtonClick,
                Handler(this, &TTableCommands::ColgroupButtonClick));
}

String TTableCommands::WriteTableHTML(bool compact, const String& indent) {
    return WriteTable(HTMLTableForm->Design(), compact, indent);
}

bool TTableCommands::ParseTableHTML(const String& text) {
    TTableReading reading = ReadTable(text);
    if (reading.Read)
        HTMLTableForm->LoadDesign(reading.Design);
    return reading.Read;
}

// The selected table, when there is one, is read into the designer; OK puts the designer's
// table in place of the selection, keeping any text selected after the table's end tag. A
// selection that is no table is the user's text, not a table to replace: the new table goes in
// front of it.
void TTableCommands::MakeTableButtonClick(TObject* /*Sender*/) {
    if (!Form.AnyDocumentOpen())
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    int selStart = editor->SelStart();
    int selLength = editor->SelLength();
    TTableReading reading;
    if (selLength > 0) {
        reading = ReadTable(editor->SelText());
        if (reading.Read && !AcceptUnheld(Form, reading.Unheld))
            return;
    }
    TDialogGuard<THTMLTableForm> dialog(HTMLTableForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    if (reading.Read)
        dialog->LoadDesign(reading.Design);
    if (dialog.ShowModal() != mrOk)
        return;
    editor->SetSelStart(selStart);
    editor->SetSelLength(reading.Read ? selLength : 0);
    editor->SetSelText("");
    Form.TagInsertion->InsertWhole(WriteTableHTML(false, Form.AutoInsertTab()) + reading.After, "",
                                   0);
}

// The page keeps the selection until the table is ready, so that every way out that makes no
// table leaves it exactly as it was.
void TTableCommands::TableFromTextButtonClick(TObject* /*Sender*/) {
    if (!Form.AnyDocumentOpen())
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    if (editor->SelText().empty()) {
        ShowMessage(NoTextMessage);
        return;
    }
    int selStart = editor->SelStart();
    int selLength = editor->SelLength();
    String text = TableSourceText(editor->SelText());
    if (text.empty()) {
        ShowMessage(NoTextMessage);
        return;
    }
    TDialogGuard<TTextToTableForm> options(TextToTableForm, TButtonLook::FromSetting);
    if (!options || options.ShowModal() != mrOk)
        return;
    TTextTableOptions chosen = TTextTableOptions::From(*options);
    bool compact = options->CompactFormatCheck->Checked();
    if (options->TopIsTemplateCheck->Checked()) {
        String pattern = PatternLineOf(text);
        if (!HasLinesUnderPattern(text)) {
            ShowMessage(NoTextMessage);
            return;
        }
        if (!chosen.IsSeparator(pattern[0]) &&
            MessageBox(Form.Handle(),
                       "First line does not appear to be a template line.\r\nContinue anyway?",
                       "Quiltmarker", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        ConvertByPattern(text, chosen);
    }
    // The rows of a table made from text are indented by a tab, whatever the preference.
    const String indent = "\t";
    String generated = TableFromMarkedText(MarkedText(text, chosen), chosen, indent);
    TDialogGuard<THTMLTableForm> designer(HTMLTableForm, TButtonLook::FromSetting);
    if (!designer || !ParseTableHTML(generated) || designer.ShowModal() != mrOk)
        return;
    String table = WriteTableHTML(compact, indent);
    table.erase(table.find("</TABLE>") + 8);
    editor->SetSelStart(selStart);
    editor->SetSelLength(selLength);
    editor->SetSelText("");
    Form.TagInsertion->InsertWhole(table, "", 0);
}

void TTableCommands::ColgroupButtonClick(TObject* Sender) {
    TDialogGuard<THTMLColumnForm> dialog(HTMLColumnForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->Prepare(Sender == ColgroupButton);
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->ColumnTag(), "", 0);
}

// Reached by a Ctrl-click, whose Ctrl would otherwise keep the end tag out: both tags go in.
void TTableCommands::EditTableCellTag(const String& tagName) {
    TDialogGuard<THTMLTDForm> dialog(HTMLTDForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    if (tagName == "TR")
        dialog->HideCellControls();
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->CellTag(tagName), "</" + tagName + ">", 0);
}
