// The folder list: a double click on one of its items opens that folder, the root too.

#include "platform/FileCtrl.h"

#include "TestSupport.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

TEST(DirectoryListBoxTest, ADoubleClickedItemOpensItsFolder) {
    const String startFolder = GetCurrentDir();
    const String site = TestSupport::Sandbox("site");
    ASSERT_TRUE(ForceProgramFolders(site + "/pages"));
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 400);
    form.Show();
    auto* list = new TDirectoryListBox(&form);
    list->SetParent(&form);
    list->SetBounds(0, 0, 200, 300);
    struct Case {
        const char* What;
        int Item; // from the end of the list when negative
        String Opened;
    };
    const Case cases[] = {
        {"the root", 0, "/"},
        {"a subfolder", -1, site + "/pages"},
        {"the folder above", -3, ExtractFileDir(site)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        list->SetDirectory(site);
        const int item = c.Item >= 0 ? c.Item : list->Items().Count() + c.Item;
        const TRect rect = list->ItemRect(item);
        TestHooks::DoubleClickMouse(*list, rect.Left + 5, rect.Top + rect.Height() / 2);
        EXPECT_EQ(list->Directory(), c.Opened);
    }
    SetCurrentDir(startFolder);
}

// An item on neither side of the list has no folder: asking for it is an error, not the root.
TEST(DirectoryListBoxTest, AnItemOutsideTheListHasNoPath) {
    const String startFolder = GetCurrentDir();
    const String site = TestSupport::Sandbox("site");
    ASSERT_TRUE(ForceProgramFolders(site));
    TForm form(nullptr);
    auto* list = new TDirectoryListBox(&form);
    list->SetParent(&form);
    list->SetDirectory(site);
    EXPECT_EQ(list->GetItemPath(0), "/");
    EXPECT_THROW(list->GetItemPath(-1), EListError);
    EXPECT_THROW(list->GetItemPath(list->Items().Count()), EListError);
    SetCurrentDir(startFolder);
}
