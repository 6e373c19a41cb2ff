#pragma once
// Rewriting a page in place, for the publishing steps that only shorten it.

#include "platform/SysUtils.h"

#include <cstring>

// Text kept by a step that works in place: kept stretches move down over what was dropped.
// Writing never passes reading, so the text ahead of the reading position stays as it was.
class TInPlaceWriter {
public:
    explicit TInPlaceWriter(String& text) : FText(text) {}

    // The stretch from the reading position up to `to` is kept.
    void KeepUpTo(size_t to) {
        if (FWrite != FRead)
            std::memmove(&FText[FWrite], &FText[FRead], to - FRead);
        FWrite += to - FRead;
        FRead = to;
    }
    void SkipTo(size_t to) { FRead = to; }
    void Put(char c) { FText[FWrite++] = c; }
    size_t Written() const { return FWrite; }
    void Finish() {
        KeepUpTo(FText.size());
        FText.resize(FWrite);
    }

private:
    String& FText;
    size_t FRead = 0;
    size_t FWrite = 0;
};
