// The keyboard layout a played key is sent with: the scan codes of a US keyboard.

#include "platform/KeyPlayback.h"

#include <gtest/gtest.h>

TEST(KeyPlaybackTest, KeysHaveTheScanCodesOfAUsKeyboard) {
    struct Case {
        UINT Key;
        UINT ScanCode;
    };
    const Case cases[] = {
        {'Q', 0x10},        {'A', 0x1E},        {'Z', 0x2C},        {'1', 0x02},
        {'9', 0x0A},        {'0', 0x0B},        {VK_RETURN, 0x1C},  {VK_F1, 0x3B},
        {VK_F1 + 9, 0x44},  {VK_F1 + 10, 0x57}, {VK_F1 + 11, 0x58}, {VK_F1 + 12, 0x64},
        {VK_F1 + 15, 0x67},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapVirtualKeyA(c.Key, MAPVK_VK_TO_VSC), c.ScanCode) << c.Key;
        EXPECT_EQ(MapVirtualKeyA(c.Key, MAPVK_VK_TO_VSC + 1), 0u) << "another mapping " << c.Key;
    }
}
