/*
 * Tests TIconComboBox, which lists the icons found in the file named by SetFileName, one item per
 * icon, and disables itself when that file is missing unless AutoDisable is turned off. The
 * fixture writes fixture files into the current sandbox and zeroes IconExtractions, a count of
 * icon reads. That count shows when the bitmaps stored as item objects are made: on an item's
 * first DrawItem with caching on, or all at once at load with caching off. OnFileChange is
 * expected to fire only when the name actually changes.
 */
#include "widgets/IconCtls.h"

#include "IconFixture.h"
#include "TestSupport.h"
#include "platform/FileUtils.h"
#include "platform/ShellApi.h"

#include <gtest/gtest.h>

namespace {

class IconComboBoxTest : public ::testing::Test {
protected:
    // Zeroed for each test so the extraction counts asserted below start from nothing.
    void SetUp() override { IconExtractions() = 0; }

    // Writes the given bytes to a file of that name in the sandbox and returns its full path.
    String Fixture(const String& name, const String& bytes) {
        String path = TestSupport::CurrentSandbox + PathDelim + name;
        WriteProgramFile(path, bytes);
        return path;
    }

    // A combo with no owner, made fresh for each test as a fixture member.
    TIconComboBox Combo{nullptr};
};

} // namespace

TEST_F(IconComboBoxTest, ListsOneItemPerIconAndDisablesItselfForAMissingFile) {
    struct Case {
        String Name;
        String Bytes; // none: the file is not made
        int Icons;
        std::vector<String> Items;
        bool Enabled;
    };
    // A valid one-icon file cut to its first 30 bytes, so the file exists but holds no whole icon.
    const String damagedIcon = IconFixture::SolidIcon(0xFF0000FF).substr(0, 30);
    for (const Case& c : {
             // Only the missing file gives -1 icons and a disabled combo; plain text, the cut icon
             // and a bare "MZ" executable each count 0 icons yet leave it enabled, and the
             // one-icon file lists a single item "0".
             Case{"missing.ico", "", -1, {}, false},
             Case{"page.txt", "just text", 0, {}, true},
             Case{"red.ico", IconFixture::SolidIcon(0xFFFF0000), 1, {"0"}, true},
             Case{"damaged.ico", damagedIcon, 0, {}, true},
             Case{"program.exe", "MZ and nothing more", 0, {}, true},
         }) {
        // An empty Bytes means the path is built but no file is written, which is how the missing
        // case is made.
        String path = c.Bytes.empty() ? TestSupport::CurrentSandbox + PathDelim + c.Name
                                      : Fixture(c.Name, c.Bytes);
        Combo.SetFileName(path);
        EXPECT_EQ(Combo.NumberOfIcons(), c.Icons) << c.Name;
        std::vector<String> items;
        for (int i = 0; i < Combo.Items().Count(); ++i)
            items.push_back(Combo.Items()[i]);
        EXPECT_EQ(items, c.Items) << c.Name;
        EXPECT_EQ(Combo.Enabled(), c.Enabled) << c.Name;
        // The first item is expected to be selected whenever there are items, and none (-1) when
        // the list is empty.
        EXPECT_EQ(Combo.ItemIndex(), c.Items.empty() ? -1 : 0) << c.Name;
    }
}

TEST_F(IconComboBoxTest, AFileChangeIsReportedOnlyWhenTheNameDiffers) {
    int changes = 0;
    Combo.OnFileChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &Combo);
        ++changes;
    };
    String icon = Fixture("a.ico", IconFixture::SolidIcon(0xFF00FF00));
    Combo.SetFileName(icon);
    // The same name a second time must not fire the event, so the count stays at 1.
    Combo.SetFileName(icon);
    EXPECT_EQ(changes, 1);
    // An empty name is a change (count 2) and, naming no file, leaves the combo disabled.
    Combo.SetFileName("");
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(Combo.Enabled());
    // Turning AutoDisable off is expected to re-enable the combo at once, without setting the name
    // again.
    Combo.SetAutoDisable(false);
    EXPECT_TRUE(Combo.Enabled());
}

TEST_F(IconComboBoxTest, WithCachingAnIconIsReadWhenItsItemIsFirstDrawn) {
    Combo.SetFileName(Fixture("b.ico", IconFixture::SolidIcon(0xFF0000FF)));
    EXPECT_EQ(IconExtractions(), 0);
    // Each item's object slot holds that icon's bitmap; with caching on it is still empty after
    // load.
    EXPECT_EQ(Combo.Items().GetObject(0), nullptr);
    // The first draw of item 0 reads the icon once and stores it as a 32-pixel-wide bitmap in the
    // item's object.
    Combo.DrawItem(0, Rect(0, 0, 50, 38));
    EXPECT_EQ(IconExtractions(), 1);
    auto* icon = dynamic_cast<TBitmap*>(Combo.Items().GetObject(0));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), 32);
    EXPECT_EQ(icon->PixelAt(16, 16), TColor(0xFF0000)); // blue, as a framework colour
    // A second draw uses the stored bitmap, so the extraction count stays at 1.
    Combo.DrawItem(0, Rect(0, 0, 50, 38));
    EXPECT_EQ(IconExtractions(), 1);
}

TEST_F(IconComboBoxTest, WithoutCachingEveryIconIsReadAtLoad) {
    Combo.SetFileName(Fixture("c.ico", IconFixture::SolidIcon(0xFF0000FF)));
    Combo.SetEnableCaching(false);
    // Switching caching off after load reads every icon at once: one read for this one-icon file,
    // and its object is filled without any draw.
    EXPECT_EQ(IconExtractions(), 1);
    EXPECT_NE(Combo.Items().GetObject(0), nullptr);
}
