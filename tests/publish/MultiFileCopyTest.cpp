// A publisher run of several files offers every one of its sources to the copy-to folders.

#include "publish/Ferrydock95Main.h"

#include "TestSupport.h"
#include "platform/FileUtils.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Three pages are written into a sandboxed site folder and handed to the form as one run of
// several files, with a copy-to folder set.
TEST(MultiFileCopyTest, EverySourceOfTheRunReachesTheCopyToFolder) {
    const String site = IncludeTrailingPathDelimiter(TestSupport::Sandbox("site"));
    const String upload = IncludeTrailingPathDelimiter(TestSupport::Sandbox("upload"));
    const String copies = IncludeTrailingPathDelimiter(TestSupport::Sandbox("copies"));
    for (const String& folder : {site, upload, copies})
        ForceProgramFolders(folder);
    auto form = std::make_unique<TFerrydock95Form>(nullptr);
    const std::vector<String> names{"one.html", "two.html", "three.html"};
    for (size_t i = 0; i < names.size(); ++i) {
        WriteProgramFile(site + names[i], names[i]);
        form->SourceFiles[i] = site + names[i];
    }
    // SourceFileCount gives how many entries of SourceFiles the run holds; here 3, so indexes 0 to
    // 2.
    form->SourceFileCount = static_cast<int>(names.size());
    form->MultipleRun = true;
    // The file box names only the first page, yet the test expects all three copies.
    form->PubFileName->SetText(site + names[0]);
    form->PublishTo->SetText(upload);
    form->CopyTo1->SetText(copies);
    form->NoPublishedMessage = true;
    TestHooks::AnswerMessageBox(IDYES);

    form->PublishFiles();

    // Only one question is expected for the whole run, not one per file.
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "Copy to " + copies);
    // Each page holds its own name, so each copy shows which source it came from.
    for (const String& name : names)
        EXPECT_EQ(ReadFileBytes(copies + name), name);
}

} // namespace
