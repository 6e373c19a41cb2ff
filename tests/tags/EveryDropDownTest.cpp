// While the list of a drop-down is open, Escape closes only the list and Enter takes the item and
// closes only the list: neither key reaches the dialog's default or Cancel button, so the dialog
// stays open and nothing is written. Every drop-down (combo box, combo edit, calendar) of every
// form is opened and tried, the keys coming through the window system to the form's window, as
// the user's do.
//
// The forms are those of the list of every form (EveryForm.h), which is checked against the form
// classes declared in the sources, so a new form cannot go untried.

#include "ElementDialogSupport.h"
#include "EveryForm.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "widgets/ToolEdit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

using namespace ElementDialogSupport;
using namespace EveryForm;

namespace {

// Every file under the test's folder (registry store, program folder, temporary folder, pages)
// with its bytes.
std::map<String, String> FilesWritten() {
    namespace fs = std::filesystem;
    std::map<String, String> files;
    for (const auto& entry : fs::recursive_directory_iterator(TestSupport::CurrentSandbox)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        files[entry.path().string()] = bytes.str();
    }
    return files;
}

// The files that are new or changed since before.
String ChangedFiles(const std::map<String, String>& before) {
    String changed;
    for (const auto& [path, bytes] : FilesWritten())
        if (auto was = before.find(path); was == before.end() || was->second != bytes)
            changed += path + " ";
    return changed;
}

// A drop-down as the user meets it: its list opened with Alt+Down, whether it shows, and what the
// box shows chosen.
class TDropDown {
public:
    virtual ~TDropDown() = default;
    virtual TWinControl& Control() = 0;
    virtual bool ListOpen() = 0;
    virtual String Chosen() = 0;
    // What the box shows once Down and Enter took the next item of its open list; none where
    // only a change tells.
    virtual std::optional<String> NextChoice() = 0;
};

class TComboDropDown : public TDropDown {
public:
    explicit TComboDropDown(TComboBox& box) : FBox(box) {}
    TWinControl& Control() override { return FBox; }
    bool ListOpen() override { return FBox.DroppedDown(); }
    String Chosen() override { return FBox.Text(); }
    std::optional<String> NextChoice() override {
        return FBox.Items()[std::min(FBox.ItemIndex() + 1, FBox.Items().Count() - 1)];
    }

private:
    TComboBox& FBox;
};

class TComboEditDropDown : public TDropDown {
public:
    explicit TComboEditDropDown(TCustomComboEdit& edit) : FEdit(edit) {}
    TWinControl& Control() override { return FEdit; }
    bool ListOpen() override { return FEdit.PopupVisible(); }
    String Chosen() override { return FEdit.Text(); }
    std::optional<String> NextChoice() override { return std::nullopt; }

private:
    TCustomComboEdit& FEdit;
};

// The drop-downs the form itself made; a combo box of the simple style has its list open always.
// A list with nothing in it drops nothing down: it is given two items to drop down. Each starts
// from an item chosen, so that Down highlights the next.
std::vector<std::unique_ptr<TDropDown>> DropDownsOf(const TForm& form) {
    std::vector<std::unique_ptr<TDropDown>> dropDowns;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        TComponent* component = form.Components(i);
        if (auto* box = dynamic_cast<TComboBox*>(component); box && box->Style() != csSimple) {
            if (box->Items().Count() == 0) {
                box->Items().Add("first");
                box->Items().Add("second");
            }
            if (box->ItemIndex() < 0)
                box->SetItemIndex(0);
            dropDowns.push_back(std::make_unique<TComboDropDown>(*box));
        } else if (auto* edit = dynamic_cast<TCustomComboEdit*>(component); edit && edit->Popup())
            dropDowns.push_back(std::make_unique<TComboEditDropDown>(*edit));
    }
    return dropDowns;
}

// The pages of tabs that hold the control are brought forward, so that the user can reach it.
void BringForward(TControl& control) {
    for (TWinControl* parent = control.Parent(); parent; parent = parent->Parent())
        if (auto* sheet = dynamic_cast<TTabSheet*>(parent))
            if (auto* pages = dynamic_cast<TPageControl*>(sheet->Parent()))
                pages->SetActivePage(sheet);
}

// What the keys pressed in the open list leave chosen.
enum TChoice { KeepsTheChoice, TakesTheNext, TakesWhatIsHighlighted };

struct TListKey {
    const char* Name;
    std::vector<WORD> Keys;
    TChoice Choice;
};

const TListKey ListKeys[] = {
    {"Escape", {VK_ESCAPE}, KeepsTheChoice},
    {"Enter", {VK_RETURN}, TakesWhatIsHighlighted},
    {"Down, Enter", {VK_DOWN, VK_RETURN}, TakesTheNext},
};

// What is wrong with the choice the keys left.
String ChoiceFault(TDropDown& dropDown, TChoice choice, const String& before,
                   const std::optional<String>& next) {
    const String after = dropDown.Chosen();
    if (choice == KeepsTheChoice && after != before)
        return "the choice changed to " + after;
    if (choice == TakesTheNext && next && after != *next)
        return "the next item " + *next + " was not taken, " + after + " shows";
    if (choice == TakesTheNext && !next && after == before)
        return "the highlighted choice was not taken";
    return String();
}

// What went wrong as each key closed each open list of the form, one line each; empty when each
// closed only its list.
String TryEveryList(TForm& form, const std::function<String()>& pageText) {
    String faults;
    for (const auto& dropDown : DropDownsOf(form)) {
        TWinControl& control = dropDown->Control();
        BringForward(control);
        if (!control.CanFocus())
            continue;
        for (const TListKey& listKey : ListKeys) {
            const String where = control.Name() + " " + listKey.Name + ": ";
            control.SetFocus();
            TestHooks::PressKey(control, VK_DOWN, TShiftState{ssAlt});
            if (!dropDown->ListOpen()) {
                faults += where + "the list did not open\n";
                break;
            }
            const String page = pageText();
            const std::map<String, String> files = FilesWritten();
            const String chosen = dropDown->Chosen();
            const std::optional<String> next = dropDown->NextChoice();
            for (WORD key : listKey.Keys)
                TestHooks::PressKeyInWindow(form, key);
            if (dropDown->ListOpen())
                faults += where + "the list stayed open\n";
            if (form.ModalResult() != mrNone || !form.Visible())
                faults += where + "the dialog closed\n";
            if (pageText() != page)
                faults += where + "the page changed\n";
            // A newly chosen item may do its own work, as a click on it does; no other key writes.
            if (const String written = ChangedFiles(files);
                listKey.Choice != TakesTheNext && !written.empty())
                faults += where + "files written: " + written + "\n";
            if (const String fault = ChoiceFault(*dropDown, listKey.Choice, chosen, next);
                !fault.empty())
                faults += where + fault + "\n";
            form.SetModalResult(mrNone);
            if (!form.Visible())
                break;
        }
    }
    return faults;
}

class EveryDropDownTest : public ElementDialogTest, public testing::WithParamInterface<TFormRow> {};

TEST_P(EveryDropDownTest, EscapeAndEnterCloseOnlyTheOpenList) {
    OpenPage("<p>text</p>", 3, 0);
    const auto pageText = [this] { return PageText(); };
    std::unique_ptr<TForm> made = GetParam().MakeForm();
    if (!made) {
        Main->Show();
        EXPECT_EQ(TryEveryList(*Main, pageText), "");
        return;
    }
    if (DropDownsOf(*made).empty())
        GTEST_SKIP() << "no drop-down";
    String faults = "(not shown)";
    TestHooks::AnswerModal([&](TForm& shown) {
        faults = TryEveryList(shown, pageText);
        shown.SetModalResult(mrCancel);
    });
    made->ShowModal();
    EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(EveryForm, EveryDropDownTest, testing::ValuesIn(Forms),
                         [](const testing::TestParamInfo<TFormRow>& info) {
                             return String(info.param.ClassName);
                         });

} // namespace
