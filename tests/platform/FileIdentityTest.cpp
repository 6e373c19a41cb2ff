// Which file a name leads to: one file however its name is spelt, two files however alike, and a
// file not there yet by the name it would have once links and ".." are resolved.

#include "platform/FileIdentity.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// real/page.htm and real/other.htm with the same bytes, real/sub/, a link "linked" to the folder
// real, a link "pagelink" to the page and a link "dangling" to a file not there.
class FileIdentityTest : public testing::Test {
protected:
    void SetUp() override {
        Root = TestSupport::Sandbox("identity");
        fs::create_directories(Root + "/real/sub");
        TestSupport::PlantFile(Root + "/real/page.htm", "<p>same</p>");
        TestSupport::PlantFile(Root + "/real/other.htm", "<p>same</p>");
        fs::create_directory_symlink(Root + "/real", Root + "/linked");
        fs::create_symlink(Root + "/real/page.htm", Root + "/pagelink");
        fs::create_symlink("real/new.htm", Root + "/dangling");
    }

    TFileIdentity Of(const String& name) const { return FileIdentityOf(Root + "/" + name); }

    String Root;
};

TEST_F(FileIdentityTest, OneFileHoweverItsNameIsSpelt) {
    const TFileIdentity page = Of("real/page.htm");
    ASSERT_TRUE(page.Exists);
    for (const char* name : {"linked/page.htm", "real/sub/../page.htm", "real/./page.htm",
                             "pagelink", "linked/sub/../page.htm"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Of(name), page);
    }
}

TEST_F(FileIdentityTest, TwoFilesHoweverAlike) {
    EXPECT_NE(Of("real/other.htm"), Of("real/page.htm")) << "the same bytes are not the same file";
    EXPECT_NE(Of("real/new.htm"), Of("real/page.htm")) << "a file not there is not one that is";
    EXPECT_NE(Of("real/new.htm"), Of("real/newer.htm"));
    EXPECT_NE(Of("real/sub/new.htm"), Of("real/new.htm"));
}

// A file not there yet is known by where it would be: through a linked folder, "..", or a link
// that leads to it.
TEST_F(FileIdentityTest, AFileNotThereByWhereItWouldBe) {
    const TFileIdentity missing = Of("real/new.htm");
    EXPECT_FALSE(missing.Exists);
    EXPECT_EQ(missing.Resolved, fs::canonical(Root).string() + "/real/new.htm");
    for (const char* name : {"linked/new.htm", "real/sub/../new.htm", "dangling"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Of(name), missing);
    }
}

} // namespace
