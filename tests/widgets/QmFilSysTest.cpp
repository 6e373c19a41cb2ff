/*
 * Tests for the folder list box, the drive combo box and the long-form path helpers. The fixture
 * builds a small sandbox tree and a shown form holding a folder list, and each OnChange of that
 * list appends its Directory() to Changes. SetDirectory makes folders current for the whole
 * process, and some tests install fake drives, so TearDown puts back the starting folder and drops
 * the drive override. Pictures are checked pixel by pixel against the files in the shipped data
 * folder.
 */
#include "widgets/QmFilSys.h"

#include "SamePicture.h"
#include "TestSupport.h"
#include "platform/Forms.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A folder list on a shown form, over a small tree in the sandbox:
// site/pages with the subfolders "img" and "Drafts", a hidden one and a file.
class QmFilSysTest : public testing::Test {
protected:
    void SetUp() override {
        // Taken before anything changes folders, so TearDown can return to it.
        StartFolder = GetCurrentDir();
        Site = TestSupport::Sandbox("site");
        Pages = Site + "/pages";
        // ASSERT_TRUE inside SetUp only returns from SetUp, so a folder that cannot be made stops
        // this setup without running more of it.
        for (const char* folder : {"/img", "/Drafts", "/.cache"})
            ASSERT_TRUE(ForceProgramFolders(Pages + folder));
        WriteProgramFile(Pages + "/index.html", "<html>");
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 300, 400);
        Form->Show();
        List = new TQmDirectoryListBox(Form);
        List->SetParent(Form);
        List->SetBounds(0, 0, 200, 300);
        // Set after construction, so anything the constructor itself reports is not in Changes.
        List->OnChange = [this](TObject*) { Changes.push_back(List->Directory()); };
    }
    void TearDown() override {
        // The tests delete none of the controls they make with Form as owner; this Free is the
        // only release they get.
        Form->Free();
        SetCurrentDir(StartFolder);
        // nullopt removes the fake drive list so the next test starts from the real drives.
        SetLogicalDrivesForTests(std::nullopt);
    }

    // A copy as a vector, so whole listings compare with one EXPECT_EQ.
    std::vector<String> Items() const {
        std::vector<String> items;
        for (int i = 0; i < List->Items().Count(); ++i)
            items.push_back(List->Items()[i]);
        return items;
    }

    String StartFolder;
    String Site;
    String Pages;
    TForm* Form = nullptr;
    TQmDirectoryListBox* List = nullptr;
    std::vector<String> Changes;
};

} // namespace

TEST_F(QmFilSysTest, SettingTheFolderMakesItCurrentAndListsItsPathAndVisibleSubfolders) {
    List->SetDirectory(Pages);
    EXPECT_EQ(GetCurrentDir(), Pages);
    EXPECT_EQ(List->Directory(), Pages);
    EXPECT_EQ(Changes, std::vector<String>{Pages});

    std::vector<String> items = Items();
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(items.front(), "/");
    EXPECT_EQ(std::vector<String>(items.end() - 4, items.end()),
              (std::vector<String>{"site", "pages", "Drafts", "img"}));
    // The last four items are site, pages, Drafts, img, so pages is third from the end: with 7
    // items it is index 4.
    int pagesItem = static_cast<int>(items.size()) - 3;
    EXPECT_EQ(List->ItemIndex(), pagesItem);
    EXPECT_EQ(List->GetItemPath(0), "/");
    // An ancestor item gives its full path, not just its name.
    EXPECT_EQ(List->GetItemPath(pagesItem - 1), Site);
    EXPECT_EQ(List->GetItemPath(pagesItem), Pages);
    EXPECT_EQ(List->GetItemPath(pagesItem + 1), Pages + "/Drafts");

    // A folder relative to the current one; the same folder again changes nothing.
    List->SetDirectory("img");
    EXPECT_EQ(GetCurrentDir(), Pages + "/img");
    // Same folder with a trailing separator: Changes gets no new entry.
    List->SetDirectory(Pages + "/img/");
    EXPECT_EQ(Changes, (std::vector<String>{Pages, Pages + "/img"}));
}

TEST_F(QmFilSysTest, AFolderThatCannotBeEnteredIsNamedAndChangesNothing) {
    List->SetDirectory(Pages);
    std::vector<String> before = Items();
    // Both a missing folder and a plain file must raise EInOutError naming the path.
    for (const String& bad : {Pages + "/missing", Pages + "/index.html"}) {
        try {
            List->SetDirectory(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const EInOutError& e) {
            EXPECT_NE(e.Message().find(bad), String::npos) << e.Message();
        }
    }
    EXPECT_EQ(GetCurrentDir(), Pages);
    EXPECT_EQ(List->Directory(), Pages);
    EXPECT_EQ(Items(), before);
    // Only the first, successful SetDirectory was reported.
    EXPECT_EQ(Changes.size(), 1u);
}

TEST_F(QmFilSysTest, DoubleClickingAFolderOpensIt) {
    List->SetDirectory(Pages);
    bool doubleClicked = false;
    List->OnDblClick = [&](TObject*) {
        doubleClicked = true;
        // The double-click event runs while the list still shows the old folder; the folder opens
        // after it.
        EXPECT_EQ(List->Directory(), Pages);
    };
    int drafts = List->Items().IndexOf("Drafts");
    List->SetItemIndex(drafts);
    TRect item = List->ItemRect(drafts);
    // A point just inside the item's top-left corner, so the click lands on Drafts.
    TestHooks::DoubleClickMouse(*List, item.Left + 5, item.Top + 2);
    EXPECT_TRUE(doubleClicked);
    EXPECT_EQ(List->Directory(), Pages + "/Drafts");
    EXPECT_EQ(GetCurrentDir(), Pages + "/Drafts");
}

// Every subfolder sits one step further in than the current folder, except at the root, whose
// own separator counts as a step.
TEST_F(QmFilSysTest, SubfoldersAreIndentedPastTheCurrentFolder) {
    List->SetDirectory("/");
    // Root at 2; its subfolder gets 4 for the step and 4 for the root's separator: 2 + 4 + 4 = 10.
    EXPECT_EQ(List->ItemIndent(0), 2);
    EXPECT_EQ(List->ItemIndent(1), 10);

    List->SetDirectory(Pages);
    int pagesItem = List->Items().IndexOf("pages");
    EXPECT_EQ(List->ItemIndent(pagesItem - 1) + 4, List->ItemIndent(pagesItem));
    EXPECT_EQ(List->ItemIndent(pagesItem) + 4, List->ItemIndent(pagesItem + 1));
    // Drafts and img are siblings, so they share one indent.
    EXPECT_EQ(List->ItemIndent(pagesItem + 1), List->ItemIndent(pagesItem + 2));
}

TEST_F(QmFilSysTest, TheDriveListShowsTheKindsAskedForEachWithTheTextOfItsKind) {
    // One fake drive per kind. The expected texts show the rules: a removable drive or a CD-ROM
    // drive shows only its path, a fixed drive or a remote one without a share adds its volume in
    // brackets, and a remote drive with a share adds the share instead.
    SetLogicalDrivesForTests(std::vector<TLogicalDrive>{
        {"/media/usb", "/media/usb", DRIVE_REMOVABLE, "Stick", ""},
        {"/", "/", DRIVE_FIXED, "System", ""},
        {"/media/cd", "/media/cd", DRIVE_CDROM, "", ""},
        {"/mnt/share", "/mnt/share", DRIVE_REMOTE, "Net", "\\\\Server\\Share"},
        {"/mnt/lost", "/mnt/lost", DRIVE_REMOTE, "Lost", ""},
        {"/proc", "/proc", DRIVE_UNKNOWN, "", ""},
        {"/gone", "/gone", DRIVE_NO_ROOT_DIR, "", ""},
    });
    auto* drives = new TQmDriveComboBox(Form);
    drives->SetParent(Form);
    using Items = std::vector<String>;
    struct Case {
        TDriveTypes Types;
        TTextCase TextCase;
        Items Expected;
    };
    const Items all{"/media/usb", "/ [system]", "/media/cd", "/mnt/share \\\\server\\share",
                    "/mnt/lost [lost]"};
    for (const Case& c : {
             // Unknown and no-root drives are among the fakes but their kinds are not asked for,
             // so none of these cases lists them.
             Case{{dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM}, tcLowerCase, all},
             Case{{dtFixed, dtCDROM}, tcLowerCase, Items{"/ [system]", "/media/cd"}},
             Case{{dtFloppy, dtNetwork},
                  tcUpperCase,
                  Items{"/MEDIA/USB", "/MNT/SHARE \\\\SERVER\\SHARE", "/MNT/LOST [LOST]"}},
             Case{{}, tcLowerCase, Items{}},
         }) {
        drives->SetDriveTypes(c.Types);
        // The case applies to the whole text, path included.
        drives->SetTextCase(c.TextCase);
        Items items;
        for (int i = 0; i < drives->Items().Count(); ++i)
            items.push_back(drives->Items()[i]);
        EXPECT_EQ(items, c.Expected);
        // The first drive is selected, or none (-1) when the list is empty.
        EXPECT_EQ(drives->ItemIndex(), c.Expected.empty() ? -1 : 0);
    }
    // A drive letter kept from elsewhere changes nothing.
    drives->SetDrive('c');
    EXPECT_EQ(drives->Drive(), '/');
}

namespace {

String ShippedPictureFile(const String& name) {
    return String(QM_SOURCE_DATA) + "/glyphs/" + name + ".bmp";
}

// Whether glyph is the shipped picture name, pixel for pixel.
bool ShowsPicture(TObject* glyph, const String& name) {
    // A missing object or one that is not a bitmap counts as no match.
    auto* bitmap = dynamic_cast<TBitmap*>(glyph);
    TBitmap shipped;
    shipped.LoadFromFile(ShippedPictureFile(name));
    return bitmap && SamePicture(shipped, *bitmap);
}

bool IsEmptyGlyph(TObject* glyph) {
    auto* bitmap = dynamic_cast<TBitmap*>(glyph);
    // Requires a bitmap object; a glyph that is missing altogether gives false, not true.
    return bitmap && bitmap->Empty();
}

} // namespace

TEST_F(QmFilSysTest, FoldersAndDrivesCarryTheProgramsPicturesOrNoneWhenTheyAreMissing) {
    struct Picture {
        const char* Name;
        int Height;
    };
    for (Picture picture :
         {Picture{"QM_OPENFOLDER", 16}, Picture{"QM_CURRENTFOLDER", 16},
          Picture{"QM_CLOSEDFOLDER", 16}, Picture{"QM_FLOPPY", 13}, Picture{"QM_FIXEDDISK", 13},
          Picture{"QM_NETDRIVE", 13}, Picture{"QM_CDROM", 13}, Picture{"QM_RAM", 13}}) {
        TBitmap shipped;
        shipped.LoadFromFile(ShippedPictureFile(picture.Name));
        // Folder pictures are 16 x 16, drive pictures 16 x 13.
        EXPECT_EQ(shipped.Width(), 16) << picture.Name;
        EXPECT_EQ(shipped.Height(), picture.Height) << picture.Name;
    }

    // The fixture's list was made while the program folder had no pictures.
    List->SetDirectory(Pages);
    // These items list Pages, which SetDirectory just made current.
    for (int i = 0; i < List->Items().Count(); ++i)
        EXPECT_TRUE(IsEmptyGlyph(List->Items().GetObject(i))) << List->Items()[i];

    // A damaged picture in the program folder is not replaced by the shipped one; its glyph
    // stays empty and the control is made all the same.
    ASSERT_TRUE(ForceProgramFolders(ProgramFolder() + "glyphs"));
    WriteProgramFile(ProgramFolder() + "glyphs/QM_RAM.bmp", "not a picture");
    // Set only while the two controls below are built and cleared at 496, so the pictures must be
    // loaded at construction.
    SetShippedDataFolder(QM_SOURCE_DATA);
    // No folder is given; it lists the current folder, Pages, which is why "pages" can be found
    // below.
    auto* list = new TQmDirectoryListBox(Form);
    // Installed before the combo box is made, so it lists exactly these five.
    SetLogicalDrivesForTests(std::vector<TLogicalDrive>{
        {"/media/usb", "/media/usb", DRIVE_REMOVABLE, "", ""},
        {"/", "/", DRIVE_FIXED, "", ""},
        {"/mnt/share", "/mnt/share", DRIVE_REMOTE, "", "\\\\server\\share"},
        {"/media/cd", "/media/cd", DRIVE_CDROM, "", ""},
        {"/mnt/ram", "/mnt/ram", DRIVE_RAMDISK, "", ""},
    });
    auto* drives = new TQmDriveComboBox(Form);
    SetShippedDataFolder("");

    const TStrings& folders = list->Items();
    EXPECT_TRUE(ShowsPicture(folders.GetObject(0), "QM_OPENFOLDER"));
    EXPECT_TRUE(ShowsPicture(folders.GetObject(folders.IndexOf("pages")), "QM_CURRENTFOLDER"));
    EXPECT_TRUE(ShowsPicture(folders.GetObject(folders.IndexOf("img")), "QM_CLOSEDFOLDER"));
    const TStrings& items = drives->Items();
    ASSERT_EQ(items.Count(), 5);
    EXPECT_TRUE(ShowsPicture(items.GetObject(0), "QM_FLOPPY"));
    EXPECT_TRUE(ShowsPicture(items.GetObject(1), "QM_FIXEDDISK"));
    EXPECT_TRUE(ShowsPicture(items.GetObject(2), "QM_NETDRIVE"));
    EXPECT_TRUE(ShowsPicture(items.GetObject(3), "QM_CDROM"));
    // QM_RAM comes from the damaged file in the program folder.
    EXPECT_TRUE(IsEmptyGlyph(items.GetObject(4)));
}

TEST_F(QmFilSysTest, TheDriveListItemsAreTallEnoughForTheirFont) {
    auto* drives = new TQmDriveComboBox(Form);
    drives->SetParent(Form);
    drives->Font().SetHeight(-8);
    // Never below 13, even for an 8-pixel font.
    EXPECT_EQ(drives->ItemHeight(), std::max(13, FontLineHeight(drives->Font())));
    drives->Font().SetHeight(-30);
    EXPECT_EQ(drives->ItemHeight(), FontLineHeight(drives->Font()));
    EXPECT_GT(drives->ItemHeight(), 30);
}

// Paths kept lower-cased come back as the disk spells them; a name that is not there stays as
// it was given.
TEST_F(QmFilSysTest, LongFormsSpellEveryNameAsTheDiskDoes) {
    String lower = LowerCase(Pages);
    // Without an upper-case letter in the path, lower-casing it would prove nothing.
    ASSERT_NE(lower, Pages);
    EXPECT_EQ(LongFormOfPath(lower + "/drafts"), Pages + "/Drafts");
    // The existing part is respelled; "new" does not exist and stays as given.
    EXPECT_EQ(LongFormOfPath(lower + "/drafts/new"), Pages + "/Drafts/new");
    EXPECT_EQ(LongFormOfPath("/"), "/");
    EXPECT_EQ(LongFormOfName(Pages + "/DRAFTS/"), "Drafts");
    // A wildcard matches no single name, so it comes back unchanged.
    EXPECT_EQ(LongFormOfName(Pages + "/dr*"), "dr*");
    EXPECT_EQ(LongFormOfName("/"), "/");
    SetCurrentDir(Pages);
    // A relative name resolves against the current folder.
    EXPECT_EQ(LongFormOfPath("drafts"), Pages + "/Drafts");
}

TEST_F(QmFilSysTest, TheLinkedLabelShowsTheFolderShortenedToItsWidth) {
    List->SetDirectory(Pages + "/Drafts");
    auto* label = new TLabel(Form);
    label->SetParent(Form);
    List->SetDirLabel(label);
    struct Case {
        bool AutoSize;
        int LabelWidth;
        int ListWidth;
    };
    // Not auto-sized, the label's own width limits the caption; auto-sized, the list's width does,
    // so each case leaves the other one narrow.
    for (Case c : {Case{false, 2000, 10}, Case{true, 10, 2000}}) {
        label->SetAutoSize(c.AutoSize);
        label->SetWidth(c.LabelWidth);
        List->SetWidth(c.ListWidth);
        List->UpdateLabelCaption();
        EXPECT_EQ(label->Caption(), Pages + "/Drafts") << c.AutoSize;
    }
    for (Case c : {Case{false, 60, 2000}, Case{true, 2000, 60}}) {
        label->SetAutoSize(c.AutoSize);
        label->SetWidth(c.LabelWidth);
        List->SetWidth(c.ListWidth);
        List->UpdateLabelCaption();
        String caption = label->Caption();
        EXPECT_LT(caption.size(), Pages.size()) << c.AutoSize;
        // Shortened from the front: the folder's own name, the last six characters, stays whole.
        EXPECT_EQ(caption.substr(caption.size() - 6), "Drafts") << caption;
    }
    // Changing the folder shows the new one.
    label->SetAutoSize(false);
    label->SetWidth(2000);
    List->SetDirectory(Pages);
    // SetDirectory refreshes the linked label without a call to UpdateLabelCaption.
    EXPECT_EQ(label->Caption(), Pages);
}
