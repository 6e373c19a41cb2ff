/*
 * Small string helpers: character sets as 256-bit masks indexed by byte value, a membership test,
 * replace-all without overlaps, a repeated character and a menu-caption escape built on
 * replace-all.
 */
#include "widgets/Strutils.h"

namespace {

size_t CharIndex(char c) {
    // Going through unsigned char makes a byte above 127 give 128 to 255 rather than a negative
    // index into the bitset.
    return static_cast<unsigned char>(c);
}

} // namespace

TCharSet CharSetOf(const String& chars) {
    TCharSet set;
    for (char c : chars)
        set.set(CharIndex(c));
    return set;
}

bool AllCharsInSet(const String& text, const TCharSet& chars) {
    for (char c : text)
        if (!chars.test(CharIndex(c)))
            return false;
    return true;
}

String ReplaceAllText(const String& text, const String& search, const String& replacement) {
    if (search.empty())
        return text;
    String result;
    size_t from = 0;
    for (size_t at = text.find(search); at != String::npos; at = text.find(search, from)) {
        result.append(text, from, at - from);
        result += replacement;
        // Resuming after the match keeps matches from overlapping: "aaa" with search "aa" is
        // replaced once, and the last "a" is kept.
        from = at + search.size();
    }
    result.append(text, from);
    return result;
}

String RepeatChar(char character, int count) {
    return count > 0 ? String(static_cast<size_t>(count), character) : String();
}

String LiteralCaption(const String& text) {
    return ReplaceAllText(text, "&", "&&");
}
