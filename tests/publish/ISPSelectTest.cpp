// The ISP destinations: names added, deleted and kept across the dialog's making, and the chosen
// one picking the replace-code variant of a published page.

#include "publish/HTMLISPSelect.h"

#include "TestSupport.h"
#include "platform/FileUtils.h"
#include "platform/Registry.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "publish/Ferrydock95Main.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ISPSelectTest : public testing::Test {
protected:
    static std::unique_ptr<TISPSelectForm> MakeDialog() {
        return std::make_unique<TISPSelectForm>(nullptr);
    }

    // Items in list order, "[none]" included where it appears.
    static std::vector<String> Listed(TISPSelectForm& dialog) {
        std::vector<String> names;
        for (int i = 0; i < dialog.ISPCombo->Items().Count(); ++i)
            names.push_back(dialog.ISPCombo->Items()[i]);
        return names;
    }

    // Reads values named "1", "2" and on until the first missing number; an absent key gives an
    // empty list.
    static std::vector<String> Stored() {
        std::vector<String> names;
        TRegistry reg;
        if (!reg.OpenKeyReadOnly(ISPFoldersKey))
            return names;
        for (int i = 1; reg.ValueExists(IntToStr(i)); ++i)
            names.push_back(reg.ReadString(IntToStr(i)));
        return names;
    }

    static void Add(TISPSelectForm& dialog, const String& name) {
        dialog.ISPCombo->SetText(name);
        dialog.AddButton->Click();
    }

    static void Choose(TISPSelectForm& dialog, const String& name) {
        // An unknown name gives index -1, which is passed on as it is.
        dialog.ISPCombo->SetItemIndex(dialog.ISPCombo->Items().IndexOf(name));
    }
};

// "[none]" is listed from the start yet never stored; the upper-case repeat and the empty name add
// nothing, leaving one stored name.
TEST_F(ISPSelectTest, FreshDialogShowsNoneAndTheFirstNameIsStoredAsOne) {
    auto dialog = MakeDialog();
    EXPECT_EQ(Listed(*dialog), (std::vector<String>{"[none]"}));
    Add(*dialog, "hostone.net");
    Add(*dialog, "HOSTONE.NET"); // the same name in other case
    Add(*dialog, "");
    EXPECT_EQ(Stored(), (std::vector<String>{"hostone.net"}));
}

TEST_F(ISPSelectTest, AddingAfterADeleteKeepsEveryStoredName) {
    auto dialog = MakeDialog();
    for (const char* name : {"alpha", "bravo", "charlie", "delta", "echo"})
        Add(*dialog, name);
    Choose(*dialog, "charlie");
    // Button2 deletes the chosen name; a new dialog must still read all five other names, although
    // reading stops at the first missing number.
    dialog->Button2->Click();
    Add(*dialog, "foxtrot");

    auto again = MakeDialog();
    for (const char* name : {"alpha", "bravo", "delta", "echo", "foxtrot", "[none]"})
        EXPECT_GE(again->ISPCombo->Items().IndexOf(name), 0) << name;
    // Six items: the five remaining names plus "[none]".
    EXPECT_EQ(again->ISPCombo->Items().Count(), 6);
    EXPECT_EQ(again->ISPCombo->Items().IndexOf("charlie"), -1);
}

TEST_F(ISPSelectTest, TypedDotDeletesOnlyTheWholeSelectedNameAndNeverTheFirstEntry) {
    auto dialog = MakeDialog();
    Add(*dialog, "isp.com");
    Add(*dialog, "web.org");
    const String first = dialog->ISPCombo->Items()[0];
    // Items before any deletion: "[none]" and the two added names, three in all.
    const String second = dialog->ISPCombo->Items()[1];

    Choose(*dialog, second);
    // The text is only a prefix of the selected name, so the dot is typed as a character: the key
    // stays '.' and all three items remain.
    dialog->ISPCombo->SetText(second.substr(0, 3)); // a name being typed
    char key = '.';
    dialog->ISPComboKeyPress(nullptr, key);
    EXPECT_EQ(key, '.');
    EXPECT_EQ(dialog->ISPCombo->Items().Count(), 3);

    Choose(*dialog, first);
    key = '.';
    // With the first entry selected, the dot removes nothing and that entry keeps index 0.
    dialog->ISPComboKeyPress(nullptr, key);
    EXPECT_EQ(dialog->ISPCombo->Items().IndexOf(first), 0);

    Choose(*dialog, second);
    key = '.';
    dialog->ISPComboKeyPress(nullptr, key);
    // The key set to 0 shows the dot was consumed instead of being typed into the edit.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(dialog->ISPCombo->Items().IndexOf(second), -1);

    Choose(*dialog, first);
    // After Button2 with the first entry chosen, one item is left and one name stays stored.
    dialog->Button2->Click();
    EXPECT_EQ(dialog->ISPCombo->Items().Count(), 1);
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(ISPSelectTest, WindowBoundsAreKeptAndReadingStopsAtAGap) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(ISPFoldersKey, true));
        reg.WriteString("1", "First.Host");
        // No value "2" exists, so reading stops after "1" and "after.gap" is never listed.
        reg.WriteString("3", "after.gap");
    }
    auto dialog = MakeDialog();
    // "First.Host" is listed in lower case, as "first.host".
    EXPECT_EQ(dialog->ISPCombo->Items().IndexOf("first.host") >= 0, true);
    EXPECT_EQ(dialog->ISPCombo->Items()[dialog->ISPCombo->Items().IndexOf("first.host")],
              "first.host");
    EXPECT_EQ(dialog->ISPCombo->Items().IndexOf("after.gap"), -1);
    // Bounds set before OK are the ones the next dialog opens with.
    dialog->SetBounds(40, 50, 220, 330);
    dialog->OKButton->Click();
    EXPECT_EQ(dialog->ModalResult(), mrOk);

    auto again = MakeDialog();
    EXPECT_EQ(again->Left(), 40);
    EXPECT_EQ(again->Top(), 50);
    EXPECT_EQ(again->Width(), 220);
    EXPECT_EQ(again->Height(), 330);
}

// Until it has a place of its own the dialog opens in the middle of the work area. Its names stand
// in a list open under the edit: a click on one takes it into the edit, with no list to drop down
// first, and Escape leaves the dialog as Cancel does.
TEST_F(ISPSelectTest, TheListStandsOpenUnderTheEditOfACentredDialog) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(ISPFoldersKey, true));
        reg.WriteString("1", "alpha.net");
        reg.WriteString("2", "beta.net");
    }
    auto dialog = MakeDialog();
    const TRect area = Screen->WorkAreaRect();
    // Integer halves of the spare space: a work area 1000 wide at 0 and a dialog 220 wide give a
    // Left of 390.
    EXPECT_EQ(dialog->Left(), area.Left + (area.Width() - dialog->Width()) / 2);
    EXPECT_EQ(dialog->Top(), area.Top + (area.Height() - dialog->Height()) / 2);
    std::vector<int> chosen;
    // The handler runs while ShowModal below is in progress, so it acts on the shown dialog.
    TestHooks::AnswerModal([&](TForm&) {
        TComboBox& combo = *dialog->ISPCombo;
        // Both offsets fall in the list standing under the edit; the lower click must select a
        // later item than the upper one.
        for (int y : {30, 55}) {
            TestHooks::ClickMouseInWindow(combo, 20, y);
            EXPECT_FALSE(combo.DroppedDown());
            chosen.push_back(combo.ItemIndex());
            ASSERT_GE(combo.ItemIndex(), 0) << y;
            EXPECT_EQ(combo.Text(), combo.Items()[combo.ItemIndex()]);
        }
        // Escape ends the modal loop with the same result as Cancel.
        TestHooks::PressKey(combo, VK_ESCAPE);
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_LT(chosen[0], chosen[1]);
}

TEST_F(ISPSelectTest, ChosenDestinationPicksTheReplaceCodeVariant) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\Olvane\\Quiltmarker\\Replace Codes", true));
        // Variants are marked [[alpha]], [[bravo]] and [[default]]; "\\n" puts a backslash and an
        // n, two characters, between them.
        reg.WriteString("host", "[[alpha]]Alpha hosting\\n[[bravo]]Bravo hosting\\n[[default]]Own");
    }
    const String site = IncludeTrailingPathDelimiter(TestSupport::Sandbox("site"));
    const String out = IncludeTrailingPathDelimiter(TestSupport::Sandbox("out"));
    ForceProgramFolders(site);
    ForceProgramFolders(out);
    // The page holds only the {{host}} code and a line end.
    WriteProgramFile(site + "p.html", "{{host}}\r\n");
    auto publisher = std::make_unique<TFerrydock95Form>(nullptr);
    publisher->NoChangeButton->SetChecked(true);
    publisher->NoPublishedMessage = true;

    auto dialog = MakeDialog();
    Add(*dialog, "alpha");
    Add(*dialog, "bravo");
    // Bravo is published first, then alpha, so the second run must overwrite the first output with
    // a different variant.
    for (const char* choice : {"bravo", "alpha"}) {
        TestHooks::AnswerModal([choice](TForm& form) {
            auto& isp = dynamic_cast<TISPSelectForm&>(form);
            Choose(isp, choice);
            isp.OKButton->Click();
        });
        ASSERT_EQ(dialog->ShowModal(), mrOk);
        // The combo text left by the choice becomes DestinationKey, which selects the variant
        // whose marker matches.
        publisher->DestinationKey = dialog->ISPCombo->Text();
        publisher->PubFileName->SetText(site + "p.html");
        publisher->PublishTo->SetText(out);
        publisher->PublishFiles();
        // {{host}} is replaced by the variant's text, and the line end after it is kept.
        EXPECT_EQ(ReadFileBytes(out + "p.html"),
                  String(choice) == "alpha" ? "Alpha hosting\r\n" : "Bravo hosting\r\n");
    }
}

} // namespace
