// Every number field of every form takes a number typed or pasted into it and refuses anything
// else, its text staying as it was: a number field is an edit whose number an up-down steps, or
// a spin edit. A text that is no number would otherwise be stored, or read as a number later.

#include "EveryForm.h"
#include "platform/ComCtrls.h"
#include "platform/Spin.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace EveryForm;

namespace {

void AddOnce(std::vector<TEdit*>& fields, TEdit* field) {
    if (field != nullptr && std::find(fields.begin(), fields.end(), field) == fields.end())
        fields.push_back(field);
}

// The number fields among the components the owner holds, and those they hold in turn.
void CollectNumberFields(const TComponent& owner, std::vector<TEdit*>& fields) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TComponent* component = owner.Components(i);
        AddOnce(fields, dynamic_cast<TSpinEdit*>(component));
        if (auto* upDown = dynamic_cast<TUpDown*>(component))
            AddOnce(fields, dynamic_cast<TEdit*>(upDown->Associate()));
        CollectNumberFields(*component, fields);
    }
}

// Which fields take an entry: a spin edit's number may be below zero.
enum TTakenBy { Nothing, SpinEdits, Every };

// What the user gives the field with its whole text selected, and which fields take it.
struct TEntry {
    const char* Name;
    bool Pasted; // with Ctrl+V from the clipboard, else typed
    String Text;
    TTakenBy TakenBy;
};

const TEntry Entries[] = {
    {"letters and signs pasted", true, "1x2;", Nothing},
    {"a number with a blank pasted", true, " 7", Nothing},
    {"a sign after the digits pasted", true, "5-", Nothing},
    {"a letter typed", false, "x", Nothing},
    {"a semicolon typed", false, ";", Nothing},
    {"a number below zero pasted", true, "-12", SpinEdits},
    {"digits pasted", true, "42", Every},
    {"a digit typed", false, "7", Every},
};

bool Takes(TEdit* field, const TEntry& entry) {
    return entry.TakenBy == Every ||
           (entry.TakenBy == SpinEdits && dynamic_cast<TSpinEdit*>(field) != nullptr);
}

class NumberFieldsTest : public ElementDialogTest, public testing::WithParamInterface<TFormRow> {};

TEST_P(NumberFieldsTest, EveryNumberFieldTakesNumbersAlone) {
    std::unique_ptr<TForm> made = GetParam().MakeForm();
    TForm& form = made ? *made : *Main;
    std::vector<TEdit*> fields;
    CollectNumberFields(form, fields);
    for (TEdit* field : fields) {
        // A number the form only shows is changed by its arrows alone.
        if (field->ReadOnly())
            continue;
        SCOPED_TRACE(field->Name());
        // The user enables a field that waits for its option (the line length for wrapping).
        field->SetEnabled(true);
        for (const TEntry& entry : Entries) {
            SCOPED_TRACE(entry.Name);
            field->SetText("5");
            // A field that keeps its number within a smaller range shows it so at once.
            const String before = field->Text();
            field->SelectAll();
            if (entry.Pasted) {
                TestHooks::SetClipboardText(entry.Text);
                TestHooks::PressKey(*field, 'V', {ssCtrl});
            } else {
                TestHooks::TypeText(*field, entry.Text);
            }
            if (!Takes(field, entry)) {
                EXPECT_EQ(field->Text(), before);
            } else if (before == "5") {
                EXPECT_EQ(field->Text(), entry.Text);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, NumberFieldsTest, testing::ValuesIn(Forms),
                         [](const testing::TestParamInfo<TFormRow>& info) {
                             return String(info.param.ClassName);
                         });

using NumberFieldsOfTheForms = ElementDialogTest;

// The forms the table goes through hold number fields: the table cannot pass for want of them.
TEST_F(NumberFieldsOfTheForms, AreFoundWhereTheFormsHoldThem) {
    std::vector<String> holding;
    for (const TFormRow& row : Forms) {
        std::unique_ptr<TForm> made = row.MakeForm();
        std::vector<TEdit*> fields;
        CollectNumberFields(made ? *made : *Main, fields);
        if (!fields.empty())
            holding.push_back(row.ClassName);
    }
    for (const char* form : {"THTMLMarginForm", "TFerrydock95Form", "TFolderSelectForm",
                             "THTMLTableForm", "TTabSetForm"})
        EXPECT_NE(std::find(holding.begin(), holding.end(), form), holding.end()) << form;
}

} // namespace
