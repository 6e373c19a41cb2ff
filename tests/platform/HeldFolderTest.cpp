// The calls that act on names in a folder held open: a rename never over a name that is taken,
// on a file system without the exclusive rename or hard links too (a test hook makes those calls
// fail as such a file system does); and a file read deleted in its folder alone while another
// program swaps the folder for a link to another.

#include "platform/HeldFolder.h"

#include "FolderSwapper.h"
#include "TestSupport.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::vector<String> NamesOf(const THeldFolder& folder) {
    std::vector<String> names;
    EXPECT_EQ(NamesIn(folder.Handle(), names), 0);
    return names;
}

} // namespace

TEST(HeldFolderTest, ARenameOrCopyNeverTakesANameThatIsTakenWhateverTheFileSystemOffers) {
    struct Missing {
        int Rename;
        int Link;
    };
    const Missing missing[] = {{0, 0}, {ENOSYS, EPERM}, {EINVAL, EPERM}, {EINVAL, 0}};
    struct Case {
        const char* From;
        const char* To;
        int Result;
        std::vector<String> After;
    };
    const Case cases[] = {
        {"page.htm", "new.htm", 0, {"empty", "folder", "link.htm", "new.htm", "taken.htm"}},
        {"page.htm", "taken.htm", EEXIST, {"empty", "folder", "link.htm", "page.htm", "taken.htm"}},
        {"page.htm", "link.htm", EEXIST, {"empty", "folder", "link.htm", "page.htm", "taken.htm"}},
        {"page.htm", "empty", EEXIST, {"empty", "folder", "link.htm", "page.htm", "taken.htm"}},
        {"folder", "moved", 0, {"empty", "link.htm", "moved", "page.htm", "taken.htm"}},
        {"folder", "empty", EEXIST, {"empty", "folder", "link.htm", "page.htm", "taken.htm"}},
        {"link.htm", "new.htm", 0, {"empty", "folder", "new.htm", "page.htm", "taken.htm"}},
    };
    const String site = TestSupport::Sandbox("site") + "/";
    for (const bool copy : {false, true})
        for (const Missing& m : missing)
            for (const Case& c : cases) {
                SCOPED_TRACE(String(copy ? "copy " : "rename ") + c.From + " to " + c.To +
                             " without " + strerror(m.Rename) + ", " + strerror(m.Link));
                fs::remove_all(site);
                fs::create_directories(site + "folder");
                fs::create_directories(site + "empty");
                TestSupport::PlantFile(site + "folder/inside.htm", "inside");
                TestSupport::PlantFile(site + "page.htm", "page");
                TestSupport::PlantFile(site + "taken.htm", "taken");
                fs::create_symlink(site + "taken.htm", site + "link.htm");
                const THeldFolder folder(site);
                SetMissingFileSystemCallsForTests(m.Rename, m.Link);
                const int result =
                    copy ? CopyIn(folder.Handle(), c.From, folder.Handle(), c.To, false)
                         : RenameIn(folder.Handle(), c.From, folder.Handle(), c.To, false);
                SetMissingFileSystemCallsForTests(0, 0);
                EXPECT_EQ(result, c.Result);
                // A copy leaves what it copied where it was.
                std::vector<String> after = c.After;
                if (copy && c.Result == 0) {
                    after.push_back(c.From);
                    std::sort(after.begin(), after.end());
                }
                EXPECT_EQ(NamesOf(folder), after);
                EXPECT_EQ(ReadFileBytes(site + "taken.htm"), "taken");
                EXPECT_TRUE(fs::is_symlink(site + (c.Result == 0 && String(c.From) == "link.htm"
                                                       ? "new.htm"
                                                       : "link.htm")));
            }
}

// The file read is deleted in the folder it was read from, or not at all: never the file of
// that name in the folder that another program's link at the path leads to.
TEST(HeldFolderTest, AFileReadIsDeletedOnlyInItsFolderWhileTheFolderIsSwapped) {
    const String site = TestSupport::Sandbox("site");
    const String other = TestSupport::Sandbox("other");
    fs::create_directories(site);
    fs::create_directories(other);
    for (int round = 0; round < 300; ++round) {
        TestSupport::PlantFile(site + "/page.htm", "the user's page");
        TestSupport::PlantFile(other + "/page.htm", "other's page");
        TFileVersion version;
        ReadFileBytes(site + "/page.htm", version);
        const TFileRead read(site + "/page.htm", version);
        bool deleted = false;
        {
            TFolderSwapper swapper(site, other);
            deleted = DeleteReadFile(read);
        }
        ASSERT_EQ(FileExists(site + "/page.htm"), !deleted) << "round " << round;
        ASSERT_TRUE(FileExists(other + "/page.htm")) << "round " << round;
        ASSERT_EQ(ReadFileBytes(other + "/page.htm"), "other's page") << "round " << round;
    }
}
