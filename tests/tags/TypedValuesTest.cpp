// Whatever a user types into a dialog that writes HTML stays the value it was typed as: a quote
// cannot end an attribute and start another, an ampersand that starts no reference is written as
// one, and the text itself reaches the page. Every editable control of every such dialog is typed
// into, one at a time, and the dialog's controls are counted as it shows, so that a field added
// later without a row fails here.

#include "ElementDialogSupport.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/FileUtils.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "tags/HTMLAttForm.h"
#include "widgets/QmToolbars.h"

#include <cctype>
#include <functional>
#include <set>
#include <utility>
#include <vector>

using TestSupport::Named;

using namespace ElementDialogSupport;

namespace {

// What is typed, and how it stands inside an attribute's quotes: a quote that would end the
// value, an ampersand that starts no reference, and a blank that would end an unquoted value.
struct TValue {
    String Typed;
    String Quoted;
};
const TValue Values[] = {{"x\" onclick=\"y", "x&quot; onclick=&quot;y"},
                         {"a&b<c", "a&amp;b<c"},
                         {"1 onclick", "1 onclick"}};

// A control the user can type into: an edit, a memo or a list that takes typed text, that the
// dialog shows (the controls of another tab of the dialog included).
bool IsEditable(const TComponent* component) {
    if (auto* control = dynamic_cast<const TControl*>(component); !control || !control->Visible())
        return false;
    if (auto* combo = dynamic_cast<const TComboBox*>(component))
        return combo->Style() != csDropDownList;
    return dynamic_cast<const TEdit*>(component) || dynamic_cast<const TMemo*>(component);
}

std::set<String> EditableControls(const TForm& form) {
    std::set<String> names;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (IsEditable(form.Components(i)))
            names.insert(form.Components(i)->Name());
    return names;
}

// The OK button, found as a user finds it: by its caption.
TButton& OKButtonOf(const TForm& form) {
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* button = dynamic_cast<TButton*>(form.Components(i)))
            if (button->Caption() == "OK" || button->Caption() == "&OK")
                return *button;
    throw Exception("no OK button in " + form.Name());
}

// The user brings the control's page of the dialog to the front, empties the box and types.
void TypeInto(TForm& form, const String& name, const String& value) {
    auto& control = Named<TWinControl>(form, name);
    for (TWinControl* parent = control.Parent(); parent; parent = parent->Parent())
        if (auto* sheet = dynamic_cast<TTabSheet*>(parent))
            dynamic_cast<TPageControl&>(*sheet->Parent()).SetActivePage(sheet);
    if (auto* combo = dynamic_cast<TComboBox*>(&control))
        combo->SetText("");
    else if (auto* edit = dynamic_cast<TEdit*>(&control))
        edit->SetText("");
    else
        dynamic_cast<TMemo&>(control).SetText("");
    TestHooks::TypeText(control, value);
}

// Each attribute's name in lower case and its value.
using TAttributes = std::vector<std::pair<String, String>>;

// The tags of a page as a browser reads them: a name after "<", then attributes whose values are
// quoted with either mark or run to a blank or ">".
std::vector<TAttributes> TagsOf(const String& page) {
    std::vector<TAttributes> tags;
    size_t i = 0;
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while ((i = page.find('<', i)) != String::npos) {
        ++i;
        if (i >= page.size() || !(std::isalpha(static_cast<unsigned char>(page[i])) != 0))
            continue;
        TAttributes tag;
        while (i < page.size() && !isBlank(page[i]) && page[i] != '>')
            ++i;
        while (i < page.size() && page[i] != '>') {
            if (isBlank(page[i])) {
                ++i;
                continue;
            }
            const size_t nameStart = i;
            while (i < page.size() && !isBlank(page[i]) && page[i] != '=' && page[i] != '>')
                ++i;
            String name = page.substr(nameStart, i - nameStart);
            String value;
            if (i < page.size() && page[i] == '=') {
                ++i;
                if (i < page.size() && (page[i] == '"' || page[i] == '\'')) {
                    const size_t end = page.find(page[i], i + 1);
                    value = page.substr(i + 1, end == String::npos ? String::npos : end - i - 1);
                    i = end == String::npos ? page.size() : end + 1;
                } else {
                    const size_t valueStart = i;
                    while (i < page.size() && !isBlank(page[i]) && page[i] != '>')
                        ++i;
                    value = page.substr(valueStart, i - valueStart);
                }
            }
            tag.emplace_back(LowerCase(name), value);
        }
        tags.push_back(tag);
    }
    return tags;
}

// An "&" that starts no "&name;" or "&#number;" reference.
bool HasBareAmpersand(const String& value) {
    for (size_t at = value.find('&'); at != String::npos; at = value.find('&', at + 1)) {
        size_t i = at + 1;
        if (i < value.size() && value[i] == '#')
            ++i;
        const size_t first = i;
        while (i < value.size() && std::isalnum(static_cast<unsigned char>(value[i])) != 0)
            ++i;
        if (i == first || i >= value.size() || value[i] != ';')
            return true;
    }
    return false;
}

// No attribute is added and no bare "&" stands in a value; the text is there, quoted inside an
// attribute or as typed in an element's content, unless the field never writes its text as typed.
void ExpectValueKept(const String& page, const TValue& value, bool kept) {
    for (const TAttributes& tag : TagsOf(page))
        for (const auto& [name, attributeValue] : tag) {
            // The program's own onClick runs its script; a typed one holds "y" or nothing.
            EXPECT_FALSE(name == "onclick" &&
                         (attributeValue.empty() || UpperCase(attributeValue)[0] == 'Y'))
                << page;
            EXPECT_FALSE(HasBareAmpersand(attributeValue)) << name << " in " << page;
        }
    // The attribute dialog writes a value chosen from a list in the case of its tag.
    const String text = UpperCase(page);
    EXPECT_EQ(text.find(UpperCase(value.Quoted)) != String::npos ||
                  text.find(UpperCase(value.Typed)) != String::npos,
              kept)
        << page;
}

// A field, what the user does before typing into it (choose the attribute it is the value of)
// and what else for its text to count (press Add after a parameter).
struct TField {
    const char* Name;
    std::function<void(TForm&)> Before = nullptr;
    std::function<void(TForm&)> Then = nullptr;
    // False for a box whose text never reaches the page as typed: a number box refuses what is
    // not a number or writes its up-down's position, a one-character box its first character, a box
    // of placements the place chosen, a separator splits the text.
    bool Kept = true;
};

TField Unkept(const char* name, std::function<void(TForm&)> before = nullptr) {
    return {name, std::move(before), nullptr, false};
}

struct TRow {
    // The tag bar button or the menu item that shows the dialog.
    const char* Command;
    std::vector<TField> Fields;
    // The page and its selection: the tag the dialog writes into, the text it makes a table of.
    String Page = "";
    int SelStart = 0;
    int SelLength = 0;
    // Pressed with Ctrl held, as the cell dialogs are reached.
    bool Ctrl = false;
    // The dialog that follows OK, answered with OK (the table designer after Table from text).
    bool Followed = false;
    // What the user does first each time (empty what the dialog kept from its last use).
    std::function<void(TForm&)> Ready = nullptr;
};

// The user picks an attribute in the attribute dialog's list, as with the mouse.
std::function<void(TForm&)> ChooseAttribute(const String& name) {
    return [name](TForm& form) {
        auto& list = Named<TListBox>(form, "ListBox");
        const int index = list.Items().IndexOf(name);
        ASSERT_GE(index, 0) << name;
        TestHooks::ClickMouse(list, 5, list.ItemRect(index).Top + 2);
    };
}

std::function<void(TForm&)> Tick(const char* box) {
    return [box](TForm& form) { Named<TCheckBox>(form, box).SetChecked(true); };
}

// The user picks an item of a list.
std::function<void(TForm&)> ChooseItem(const char* list, int index) {
    return [list, index](TForm& form) {
        auto& combo = Named<TComboBox>(form, list);
        combo.SetItemIndex(index);
        combo.Perform(CN_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), 0);
    };
}

std::function<void(TForm&)> Press(const char* radioButton) {
    return [radioButton](TForm& form) { Named<TRadioButton>(form, radioButton).SetChecked(true); };
}

std::function<void(TForm&)> Untick(const char* box) {
    return [box](TForm& form) { Named<TCheckBox>(form, box).SetChecked(false); };
}

std::function<void(TForm&)> ClickButton(const char* button) {
    return [button](TForm& form) { Named<TButton>(form, button).Click(); };
}

std::function<void(TForm&)> Type(const char* box, const char* text) {
    return [box, text](TForm& form) { TypeInto(form, box, text); };
}

// The second and third faces are written after a first.
void Face1(TForm& form) {
    Type("Face1Combo", "Arial")(form);
}

// The character and its offset wait for the CHAR alignment.
std::vector<TField> CellFields() {
    return {{"AlignCombo"},
            {"VAlignCombo"},
            {"CharEdit", ChooseItem("AlignCombo", 5)},
            Unkept("CharOffEdit", ChooseItem("AlignCombo", 5)),
            {"AxisEdit"},
            Unkept("ColspanEdit"),
            Unkept("RowspanEdit")};
}

class TypedValuesTest : public ElementDialogTest {
protected:
    void SetUp() override {
        ElementDialogTest::SetUp();
        Main->SetAutoInsertTab(false);
    }

    void Run(const TRow& row) {
        if (row.Ctrl)
            Main->Events.Pressed.Notify({ssCtrl});
        if (auto* button = dynamic_cast<TQmToolbarButton*>(Main->FindComponent(row.Command)))
            button->Click();
        else
            Named<TMenuItem>(*Main, row.Command).Click();
        EXPECT_EQ(TestHooks::QueuedAnswers(), 0) << TestHooks::DescribeQueuedAnswers();
    }

    // The dialog's editable controls, as it shows.
    std::set<String> ShownControls(const TRow& row) {
        OpenPage(row.Page, row.SelStart, row.SelLength);
        std::set<String> shown;
        Answer<TForm>([&](TForm& form) {
            shown = EditableControls(form);
            form.SetModalResult(mrCancel);
        });
        Run(row);
        return shown;
    }

    void TypeAndPressOK(const TRow& row, const TField& field, const String& value) {
        OpenPage(row.Page, row.SelStart, row.SelLength);
        Answer<TForm>([&](TForm& form) {
            if (row.Ready)
                row.Ready(form);
            if (field.Before)
                field.Before(form);
            TypeInto(form, field.Name, value);
            if (field.Then)
                field.Then(form);
            OKButtonOf(form).Click();
        });
        if (row.Followed)
            Answer<TForm>([](TForm& form) { OKButtonOf(form).Click(); });
        Run(row);
    }
};

} // namespace

TEST_F(TypedValuesTest, EveryTypedValueStaysOneValueWhereItLands) {
    WriteProgramFile(AttributeCatalogueFile(), "[TABLE]\r\nALIGN=LEFT|CENTER\r\nSUMMARY=$\r\n"
                                               "WIDTH=%\r\nBORDER=#\r\n");
    const std::vector<TField> inputFields = {{"NameEdit"}, {"ValueEdit"}};
    const TRow rows[] = {
        {"LinkButton", {{"URLEdit"}, {"TargetEdit"}, {"LinkEdit"}}},
        {"ImageButton",
         {{"ImageEdit"},
          {"AltTextEdit"},
          {"LowSrcEdit"},
          {"UseMapEdit"},
          {"AlignCombo"},
          Unkept("BorderEdit"),
          Unkept("HSpaceEdit"),
          Unkept("VSpaceEdit"),
          Unkept("WidthEdit"),
          Unkept("HeightEdit")}},
        {"FaceButton",
         {{"Face1Combo"}, {"Face2Combo", Face1}, {"Face3Combo", Face1}, Unkept("SizeEdit")}},
        {"BaseFontButton",
         {{"Face1Combo"}, {"Face2Combo", Face1}, {"Face3Combo", Face1}, Unkept("SizeEdit")}},
        {"ListButton", {Unkept("NumRowsEdit"), Unkept("StartEdit")}},
        {"MailToButton", {{"AddressEdit"}, {"SubjectEdit"}, {"LinkTextEdit"}}},
        {"RuleButton", {Unkept("SizeEdit"), Unkept("WidthEdit"), {"AlignCombo"}}},
        {"MetaButton",
         {{"KeywordMemo"},
          {"DescriptionEdit"},
          {"RatingEdit"},
          {"RevisitEdit"},
          {"ObjectTypeEdit"},
          {"RedirectSecsEdit", Type("RedirectURLEdit", "u")},
          {"RedirectURLEdit", Type("RedirectSecsEdit", "5")},
          {"CreationEdit"},
          {"ExpireEdit"},
          {"ReplyToEdit"},
          {"ResourceTypeCombo"},
          {"DistributionCombo"},
          {"CopyrightEdit"},
          {"TargetWindowEdit"}},
         "",
         0,
         0,
         false,
         false,
         [](TForm& form) {
             ClickButton("ClearAllButton1")(form);
             ClickButton("ClearAllButton2")(form);
         }},
        {"AppletButton",
         {{"CodeEdit"},
          {"CodeURLEdit"},
          {"AltTextEdit"},
          {"ArchiveEdit"},
          {"AlignCombo"},
          Unkept("WidthEdit"),
          Unkept("HeightEdit"),
          Unkept("HSpaceEdit"),
          Unkept("VSpaceEdit"),
          {"ParamNameEdit", nullptr, ClickButton("AddButton")},
          {"ParamValueEdit", Type("ParamNameEdit", "p"), ClickButton("AddButton")}}},
        {"SoundButton",
         {{"FileEdit"},
          Unkept("WidthEdit"),
          Unkept("HeightEdit"),
          Unkept("LoopEdit", Untick("ContinuousCheck"))}},
        {"DivButton", {{"ClassCombo"}, {"StyleEdit"}, {"AlignCombo"}}},
        {"SpanButton", {{"ClassCombo"}, {"StyleEdit"}}},
        {"FormButton", {{"ActionCombo"}, {"EncTypeCombo"}, {"MethodCombo"}}},
        {"TextButton", {{"NameEdit"}, {"ValueEdit"}, Unkept("SizeEdit"), Unkept("MaxLengthEdit")}},
        {"PasswordButton",
         {{"NameEdit"}, {"ValueEdit"}, Unkept("SizeEdit"), Unkept("MaxLengthEdit")}},
        {"HiddenButton", {{"NameEdit"}, {"ValueEdit"}}},
        {"FormFileButton", {{"NameEdit"}, Unkept("SizeEdit")}},
        {"FormImageButton", {{"NameEdit"}, {"InputEdit"}}},
        {"TextAreaButton",
         {{"NameEdit"}, {"ValueEdit"}, Unkept("SizeEdit"), Unkept("RowsEdit"), {"AlignCombo"}}},
        {"RadioButton",
         {{"NameEdit", Type("ValueEdit", "v")},
          {"ValueEdit"},
          Unkept("AlignCombo", Type("ValueEdit", "v"))}},
        {"CheckBoxButton", {{"NameEdit"}, {"ValueEdit"}, Unkept("AlignCombo")}},
        {"SubmitButton", {{"NameEdit"}, {"ValueEdit"}}},
        {"ResetButton", {{"NameEdit"}, {"ValueEdit"}}},
        {"ButtonButton", {{"NameEdit"}, {"ValueEdit"}}},
        {"SelectButton", {{"NameEdit"}, Unkept("SizeEdit"), {"ValueMemo"}}},
        {"BodyButton", {{"BgImageEdit"}}},
        // The frame set's own page writes the set; the frame's boxes wait for a frame.
        {"FrameSetButton",
         {Unkept("RowsEdit"), Unkept("ColsEdit"), Unkept("NameEdit"), Unkept("URLEdit"),
          Unkept("HeightEdit"), Unkept("WidthEdit")}},
        {"FrameButton",
         {Unkept("RowsEdit"),
          Unkept("ColsEdit"),
          {"NameEdit"},
          {"URLEdit"},
          Unkept("HeightEdit"),
          Unkept("WidthEdit")}},
        {"IFrameButton",
         {{"NameEdit"},
          {"URLEdit"},
          {"AlignmentCombo"},
          Unkept("FrameHeightEdit"),
          Unkept("FrameWidthEdit"),
          Unkept("HeightEdit"),
          Unkept("WidthEdit")}},
        {"MakeTableButton",
         {{"FrameCombo"},
          {"RulesCombo"},
          {"CaptionEdit"},
          Unkept("BorderEdit"),
          Unkept("ColsEdit"),
          Unkept("RowsEdit"),
          Unkept("PaddingEdit"),
          Unkept("SpacingEdit"),
          Unkept("WidthEdit")}},
        // The options make the table that the designer then shows and writes.
        {"TableFromTextButton",
         {Unkept("VertAlignCombo"), Unkept("ColSepEdit"), Unkept("CAColSepEdit"),
          Unkept("RAColSepEdit"), Unkept("NoBreakSymbolEdit")},
         "a b\r\n",
         0,
         5,
         false,
         true},
        {"ColgroupButton",
         {Unkept("CharEdit", Press("AlignCharCheck")),
          Unkept("CharOffEdit", Press("AlignCharCheck")), Unkept("SpanEdit"), Unkept("WidthEdit")}},
        {"TDButton", CellFields(), "x", 0, 1, true},
        {"THButton", CellFields(), "x", 0, 1, true},
        // A menu of links: the page has the head its script goes into, and one link already.
        {"DropDownLinksMenu1",
         {{"LinkNameEdit"},
          {"WindowNameEdit", Tick("NewWindowCheck")},
          Unkept("BorderSizeEdit", Tick("BorderCheck")),
          {"ClickTextEdit"},
          {"LinkTextEdit", Type("LinkURLEdit", "u"), ClickButton("AddButton")},
          {"LinkURLEdit", Type("LinkTextEdit", "t"), ClickButton("AddButton")}},
         "<HEAD></HEAD>",
         13,
         0,
         false,
         false,
         [](TForm& form) {
             Type("LinkTextEdit", "A")(form);
             Type("LinkURLEdit", "a.htm")(form);
             ClickButton("AddButton")(form);
         }},
        {"InsertAttribute1",
         {{"Edit", ChooseAttribute("SUMMARY")},
          {"ComboBox", ChooseAttribute("ALIGN")},
          {"NumEdit", ChooseAttribute("BORDER")},
          {"NumEdit",
           [](TForm& form) {
               ChooseAttribute("WIDTH")(form);
               Tick("PCCheck")(form);
           }}},
         "<TABLE>",
         2},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Command);
        std::set<String> covered;
        for (const TField& field : row.Fields)
            covered.insert(field.Name);
        for (const String& name : ShownControls(row))
            EXPECT_TRUE(covered.count(name)) << name << " has no row";
        for (const TField& field : row.Fields)
            for (const TValue& value : Values) {
                SCOPED_TRACE(String(field.Name) + " <- " + value.Typed);
                TypeAndPressOK(row, field, value.Typed);
                ExpectValueKept(PageText(), value, field.Kept);
            }
    }
}
