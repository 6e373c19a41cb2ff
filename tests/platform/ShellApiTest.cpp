// The shell's file operation over a list of several names: each one named is copied, moved or
// deleted.

#include "platform/ShellApi.h"

#include "TestSupport.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

// Each case runs the same two-file list through one operation, and the two flags state where each
// file must be found afterwards.
TEST(ShellFileOperationTest, EachNameOfTheListIsDone) {
    struct Case {
        UINT Operation;
        bool SourcesStay;
        bool TargetsMade;
    };
    const Case cases[] = {
        {FO_COPY, true, true},
        {FO_MOVE, false, true},
        {FO_DELETE, false, false},
    };
    // The trailing slash lets a file name be appended directly to either folder.
    const String from = TestSupport::Sandbox("from") + "/";
    const String to = TestSupport::Sandbox("to") + "/";
    const String names[] = {"index.html", "a.css"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Operation);
        ASSERT_TRUE(ForceProgramFolders(from) && ForceProgramFolders(to));
        String list;
        for (const String& name : names) {
            WriteProgramFile(from + name, name);
            // The target copy is removed first, so a file left by the copy case cannot satisfy the
            // move case, or fail the delete case, which expects nothing in the target folder.
            DeleteProgramFile(to + name);
            // Each name is ended by its own NUL inside the String, so the list is one buffer of
            // NUL-separated paths.
            list += from + name + '\0';
        }
        // A second NUL after the last name ends the whole list; without it the list has no end.
        list += '\0';
        const String target = ShellNameList(to);
        SHFILEOPSTRUCT operation;
        operation.wFunc = c.Operation;
        operation.pFrom = list.c_str();
        operation.pTo = target.c_str();
        operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
        // A zero return means the operation reported no failure.
        EXPECT_EQ(SHFileOperation(&operation), 0);
        for (const String& name : names) {
            EXPECT_EQ(FileExists(from + name), c.SourcesStay) << name;
            EXPECT_EQ(FileExists(to + name), c.TargetsMade) << name;
        }
    }
}

// A dropped path is copied into the program's buffer as far as the buffer holds it, with the
// closing NUL; a buffer of no size is left alone.
TEST(DroppedFilesTest, APathIsCutToTheBufferWithItsClosingNul) {
    const String path = "/home/u/index.html";
    struct Case {
        UINT Size;
        UINT Copied;
        const char* Buffer;
    };
    // With 18 characters in the path: size 0 leaves the x's untouched; size 1 has room only for
    // the NUL; size 6 copies 5 characters and a NUL; size 18 copies 17 characters; size 19 or more
    // copies all 18.
    const Case cases[] = {
        {0, 0, "xxxxxxxxxxxxxxxxxxxxxxx"},
        {1, 0, ""},
        {6, 5, "/home"},
        {static_cast<UINT>(path.size()), static_cast<UINT>(path.size()) - 1, "/home/u/index.htm"},
        {static_cast<UINT>(path.size()) + 1, static_cast<UINT>(path.size()), "/home/u/index.html"},
        {40, static_cast<UINT>(path.size()), "/home/u/index.html"},
    };
    HDROP drop = MakeDrop({path});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Size);
        char buffer[64] = "xxxxxxxxxxxxxxxxxxxxxxx";
        EXPECT_EQ(DragQueryFile(drop, 0, buffer, c.Size), c.Copied);
        EXPECT_STREQ(buffer, c.Buffer);
    }
    // With no buffer, the call answers the path's full length without the NUL, 18 here, so a
    // caller can size the buffer first.
    EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), path.size()) << "the length asked for first";
    // Releases the drop made by MakeDrop once every case has read from it.
    DragFinish(drop);
}
