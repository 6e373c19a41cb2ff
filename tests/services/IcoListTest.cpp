// The icon list: its stream format with empty entries, one change told for a locked run of
// changes, the streams it refuses, and the "Icons" property it defines.

#include "services/IcoList.h"

#include "IconFixture.h"
#include "platform/Clipbrd.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "services/Clipicon.h"

#include <gtest/gtest.h>

using IconFixture::PaletteIcon;
using IconFixture::PutLE;

namespace {

// The stream is rewound before loading; otherwise the icon would be read from the stream's end.
std::unique_ptr<TIcon> IconOf(uint32_t colour) {
    const String bytes = PaletteIcon(colour);
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
    stream.SetPosition(0);
    auto icon = std::make_unique<TIcon>();
    icon->LoadFromStream(stream);
    return icon;
}

TMemoryStream StreamOf(const String& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
    stream.SetPosition(0);
    return stream;
}

// Copies the stream's whole content, whatever the current position is, so the test can compare
// bytes exactly.
String Bytes(TMemoryStream& stream) {
    return String(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// Records what a component defines for the form stream.
class TRecordingFiler : public TFiler {
public:
    explicit TRecordingFiler(TStream& stream) : TFiler(stream) {}
    // Ordinary properties are ignored. Only the binary one is recorded, and a later call
    // overwrites what the earlier one stored.
    void DefineProperty(const String&, TReaderProc, TWriterProc, bool) override {}
    void DefineBinaryProperty(const String& Name, TStreamProc, TStreamProc WriteData,
                              bool HasData) override {
        this->Name = Name;
        this->HasData = HasData;
        Write = WriteData;
    }
    String Name;
    bool HasData = false;
    TStreamProc Write;
};

} // namespace

TEST(IcoListTest, EmptyEntriesGoThroughTheStreamAsSizeZero) {
    TIconList list;
    // A null entry and an empty icon both end up as zero-length entries.
    list.AddIcon(nullptr);
    list.AddIcon(IconOf(0xFF0000));
    list.AddIcon(std::make_unique<TIcon>());
    TMemoryStream stream;
    list.WriteIcons(stream);
    const String icon = PaletteIcon(0xFF0000);
    String expected;
    // The expected layout is a 4-byte little-endian count of 3, then for each entry a 4-byte size
    // followed by that many bytes. Empty entries are written as size 0.
    PutLE(expected, 3, 4);
    PutLE(expected, 0, 4);
    PutLE(expected, static_cast<uint32_t>(icon.size()), 4);
    expected += icon;
    PutLE(expected, 0, 4);
    EXPECT_EQ(Bytes(stream), expected);

    TIconList read;
    stream.SetPosition(0);
    read.ReadIcons(stream);
    ASSERT_EQ(read.IconCount(), 3);
    // Both kinds of empty entry read back as null, so the difference between them is not kept.
    EXPECT_EQ(read.IconAt(0), nullptr);
    EXPECT_EQ(read.IconAt(1)->Data(), icon);
    EXPECT_EQ(read.IconAt(2), nullptr);
}

TEST(IcoListTest, ALockedRunOfChangesIsToldOnce) {
    TIconList list;
    int changes = 0;
    list.ChangeHandler = [&](TObject*) { ++changes; };
    for (int i = 0; i < 5; ++i)
        list.AddIcon(IconOf(0x0000FF));
    // Without a lock, each change to the list is announced once, here five times for five adds.
    EXPECT_EQ(changes, 5);
    changes = 0;
    list.ClearIcons();
    EXPECT_EQ(changes, 1);
    list.LockUpdates();
    list.LockUpdates();
    // Locks nest, and a change made inside them is held back until the outermost unlock.
    list.AddCopy(*IconOf(0x00FF00));
    list.UnlockUpdates();
    EXPECT_EQ(changes, 1);
    list.UnlockUpdates();
    EXPECT_EQ(changes, 2);
    // A change made directly to an icon the list holds is also announced as a change of the list.
    list.IconAt(0)->Assign(*IconOf(0xFF0000)); // an icon of the list changes
    EXPECT_EQ(changes, 3);
}

TEST(IcoListTest, EntriesAreSetMovedSwappedFoundAndAssigned) {
    TIconList list;
    const auto red = IconOf(0xFF0000);
    const auto blue = IconOf(0x0000FF);
    // Index 0 equals the count of an empty list, so the icon is appended rather than refused.
    list.SetIconAt(0, *red); // at the count: appended
    list.AddIcon(nullptr);
    list.SetIconAt(1, *blue); // an empty entry gets an icon
    ASSERT_EQ(list.IconCount(), 2);
    EXPECT_EQ(list.IconAt(1)->Data(), blue->Data());
    TIcon* first = list.IconAt(0);
    list.SwapIcons(0, 1);
    // FindIcon compares pointers. After the swap, the same object is found at its new index.
    EXPECT_EQ(list.FindIcon(first), 1);
    list.MoveIcon(1, 0);
    EXPECT_EQ(list.FindIcon(first), 0);
    // The list keeps its own copies, so the caller's icon object is never found in it.
    EXPECT_EQ(list.FindIcon(red.get()), -1);
    list.InsertCopy(1, *red);
    EXPECT_EQ(list.IconCount(), 3);

    TIconList copy;
    copy.Assign(&list);
    EXPECT_EQ(copy.IconCount(), 3);
    // Assigning from another list copies each icon into a new object rather than sharing pointers.
    EXPECT_NE(copy.IconAt(0), list.IconAt(0));
    copy.Assign(*blue);
    EXPECT_EQ(copy.IconCount(), 1);
    copy.Assign(nullptr);
    EXPECT_EQ(copy.IconCount(), 0);
}

// The program's own icons lie in its folder; a name it has no icon for gives an empty one.
TEST(IcoListTest, IconsComeFromTheProgramsOwn) {
    // The folder is created first so that the icon file can be written where the resource lookup
    // reads it.
    ForceProgramFolders(ProgramFolder() + "icons");
    TMemoryStream file = StreamOf(PaletteIcon(0x00FF00));
    file.SaveToProgramFile(ProgramFolder() + "icons/GREEN.ico");
    TIconList list;
    // A name is looked up as an .ico file in the program's icons folder. Adding to an empty list
    // returns index 0.
    EXPECT_EQ(list.AddFromResource(HInstance, "GREEN"), 0);
    // Inserting the missing icon at 0 pushes the green one to index 1.
    list.InsertFromResource(0, HInstance, "MISSING");
    ASSERT_EQ(list.IconCount(), 2);
    EXPECT_TRUE(list.IconAt(0)->Empty());
    EXPECT_EQ(list.IconAt(1)->Picture().PixelAt(2, 2), clLime);
}

TEST(IcoListTest, AStreamThatHoldsLessThanItDeclaresIsRefused) {
    const String icon = PaletteIcon(0xFF0000);
    String tooMany;
    // The count claims far more entries than the stream holds, and no entry bytes follow it.
    PutLE(tooMany, 0x40000000, 4);
    String tooLong;
    PutLE(tooLong, 1, 4);
    PutLE(tooLong, 0x7FFFFF00, 4);
    tooLong += icon;
    String noIcon;
    PutLE(noIcon, 1, 4);
    // The size is right, but the eight bytes are no icon, so this case fails as an invalid graphic
    // rather than as a short read.
    PutLE(noIcon, 8, 4);
    noIcon += "notanicn";
    struct Case {
        String Bytes;
        bool ReadError;
    };
    for (const Case& c :
         {Case{tooMany, true}, Case{tooLong, true}, Case{"", true}, Case{noIcon, false}}) {
        TIconList list;
        TMemoryStream stream = StreamOf(c.Bytes);
        if (c.ReadError)
            EXPECT_THROW(list.ReadIcons(stream), EReadError);
        else
            EXPECT_THROW(list.ReadIcons(stream), EInvalidGraphic);
        // Whichever way reading fails, the list ends up with no entries, not with the ones read
        // before the failure.
        EXPECT_EQ(list.IconCount(), 0);
    }
}

TEST(IcoListTest, TheIconsPropertyIsWrittenWhenItDiffersFromTheAncestors) {
    TIconList list;
    TMemoryStream stream;
    TRecordingFiler filer(stream);
    list.DefineProperties(filer, nullptr);
    EXPECT_EQ(filer.Name, "Icons");
    // DefineProperties is called again each time, because the filer keeps only the most recent
    // call.
    EXPECT_FALSE(filer.HasData); // no entries
    list.AddIcon(IconOf(0xFF0000));
    list.DefineProperties(filer, nullptr);
    EXPECT_TRUE(filer.HasData);
    TIconList ancestor;
    ancestor.AddIcon(IconOf(0xFF0000));
    list.DefineProperties(filer, &ancestor);
    EXPECT_TRUE(filer.HasData); // an icon of its own, not the ancestor's
    // Compared against itself as ancestor, the list has nothing of its own to write.
    list.DefineProperties(filer, &list);
    EXPECT_FALSE(filer.HasData);
    TMemoryStream written;
    // The writer is still available after HasData is false. For one entry it writes a 4-byte
    // count, a 4-byte size and the icon's bytes.
    filer.Write(written);
    EXPECT_EQ(written.Size(), 4 + 4 + static_cast<int64_t>(PaletteIcon(0xFF0000).size()));
}

TEST(ClipiconTest, TheIconFormatIsRegisteredForIcons) {
    RegisterIconClipboardFormat();
    // Registered clipboard formats are numbered from 0xC000 upward.
    EXPECT_GE(CF_ICON, 0xC000u);
    // Registering a name that is already registered gives back the same number, while a different
    // name gets a different number.
    EXPECT_EQ(RegisterClipboardFormat("Quiltmarker Icon"), CF_ICON);
    EXPECT_NE(RegisterClipboardFormat("Another format"), CF_ICON);
    ASSERT_TRUE(TPicture::SupportsClipboardFormat(CF_ICON));
    auto graphic = TPicture::GraphicForClipboardFormat(CF_ICON);
    EXPECT_NE(dynamic_cast<TIcon*>(graphic.get()), nullptr);
    const String block = PaletteIcon(0xFF0000);
    SetClipboardData(CF_ICON, block);
    String back;
    ASSERT_TRUE(GetClipboardData(CF_ICON, back));
    EXPECT_EQ(back, block);
    // After the icon data is set, the clipboard holds no text, so a read of the text format fails.
    EXPECT_FALSE(GetClipboardData(CF_TEXT, back));
}
