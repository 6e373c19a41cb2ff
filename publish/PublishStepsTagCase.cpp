// Changing the case of a page's tags, as one reading of the page that leaves scripts, comments
// and quoted values as they are.

#include "publish/PublishSteps.h"

#include "services/TextScan.h"

namespace {

constexpr size_t npos = String::npos;

// The tag opened at `open` up to its first ">", which the caller knows to be there: case changed
// outside double quotes, quoted values kept. Returns where the ">" stands. Finding the end and
// changing the case are one reading of the tag.
template <bool UpperCase> size_t ConvertTag(char* text, size_t open) {
    bool quoted = false;
    for (size_t i = open + 1;; ++i) {
        const char c = text[i];
        if (c == '>')
            return i;
        if (c == '"')
            quoted = !quoted;
        else if (!quoted)
            text[i] = UpperCase ? UpCase(c) : LowCase(c);
    }
}

template <bool UpperCase> void ChangeTagCaseIn(String& text) {
    TForwardFinder scriptEnd(text, "</script>", TForwardFinder::mExact);
    TForwardFinder scriptEndUpper(text, "</SCRIPT>", TForwardFinder::mExact);
    // A tag opened after the page's last ">" has no end.
    const size_t lastTagEnd = text.rfind('>');
    size_t pos = 0;
    for (size_t open = FindChar(text, '<', pos); open != npos; open = FindChar(text, '<', pos)) {
        // A script or comment keeps its text up to its end marker and that marker's first
        // character; the rest of the marker is ordinary text, which keeps its case anyway.
        size_t keptEnd = npos;
        if (MatchesIgnoringCaseAt(text, open + 1, "SCRIPT")) {
            keptEnd = scriptEnd.Next(open);
            if (keptEnd == npos)
                keptEnd = scriptEndUpper.Next(open);
        } else if (MatchesIgnoringCaseAt(text, open + 1, "!--")) {
            keptEnd = FindText(text, "-->", open);
        } else if (lastTagEnd != npos && lastTagEnd > open) {
            keptEnd = ConvertTag<UpperCase>(text.data(), open);
        }
        if (keptEnd == npos)
            break; // a script, comment or tag without its end: the rest stays as it is
        pos = keptEnd + 1;
    }
}

} // namespace

// The case changes where the tag stands; the page keeps its size.
String ChangeTagCase(String text, bool upperCase) {
    if (upperCase)
        ChangeTagCaseIn<true>(text);
    else
        ChangeTagCaseIn<false>(text);
    return text;
}
