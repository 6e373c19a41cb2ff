#pragma once
// The publisher window and the multi-publish dialog lay out the same wrapping controls: wrapping
// follows compaction, the line length both of them.

#include <gtest/gtest.h>

namespace WrappingControls {

struct TCase {
    bool Compact;
    bool Wrap;
    bool WrapEnabled;
    bool LengthEnabled;
};

inline constexpr TCase Cases[] = {
    {false, false, false, false},
    {false, true, false, false},
    {true, false, true, false},
    {true, true, true, true},
};

// Ticks the boxes as the case says, compaction last, and checks what is enabled after.
template <class TWrappingForm> void ExpectCase(TWrappingForm& form, const TCase& c) {
    form.CompactCheck->SetChecked(true);
    form.WrapTextCheck->SetChecked(c.Wrap);
    form.CompactCheck->SetChecked(c.Compact);
    EXPECT_EQ(form.WrapTextCheck->Enabled(), c.WrapEnabled) << c.Compact << c.Wrap;
    EXPECT_EQ(form.LineLengthEdit->Enabled(), c.LengthEnabled) << c.Compact << c.Wrap;
    EXPECT_EQ(form.LineLengthButtons->Enabled(), c.LengthEnabled) << c.Compact << c.Wrap;
}

} // namespace WrappingControls
