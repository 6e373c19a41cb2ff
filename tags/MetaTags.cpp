/*
 * Reads the META tags of a page into a TMetaFields record, writes them back as one block, and
 * counts a page's words for keyword suggestions. TakeMetaTags removes each tag that TakeTag
 * recognises and fills the record. MetaBlock rebuilds the tags from the record, MetaBlockPosition
 * finds where the block goes after the HEAD tag, and MetaBlockAt trims the block's end to suit the
 * text at that point. CountKeywords ranks words by frequency, and KeywordItem and WordOfItem turn
 * a count into a list line and back.
 */
#include "tags/MetaTags.h"

#include "services/TextScan.h"
#include "tags/DialogAttributes.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Where in the tag the value after CONTENT=" begins, or npos when the tag has none or fewer than
// two of its characters follow the quote.
size_t ValueStart(const String& upperTag) {
    const size_t content = upperTag.find("CONTENT=\"");
    if (content == String::npos)
        return String::npos;
    // 9 is the length of CONTENT=".
    const size_t start = content + 9;
    return upperTag.size() >= start + 2 ? start : String::npos;
}

// The value as the page writes it: to the next double quote, or to the end of the tag.
String ValueOf(const String& tag, size_t start, bool* closed = nullptr) {
    const size_t quote = tag.find('"', start);
    if (closed)
        *closed = quote != String::npos;
    return tag.substr(start, quote == String::npos ? String::npos : quote - start);
}

// The leading decimal number of a text, 0 when there is none.
int LeadingNumber(const String& text) {
    size_t i = 0;
    int n = 0;
    // The cap stops after at most nine digits, so n stays within int.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && n < 100000000)
        n = n * 10 + (text[i++] - '0');
    return n;
}

void TakeRefresh(const String& value, TMetaFields& fields) {
    // The marker is searched in an upper-case copy, but the URL is cut from the original, keeping
    // its case. The separator must be exactly a semicolon, one space and URL=. Example: 5;
    // URL=next.html gives 5 and next.html.
    const size_t url = UpperCase(value).find("; URL=");
    if (url == String::npos)
        return;
    fields.RedirectSecs = IntToStr(LeadingNumber(value));
    fields.RedirectURL = value.substr(url + 6);
}

// The known tag's value goes into its field; false for a tag the dialog does not know.
bool TakeTag(const String& tag, TMetaFields& fields) {
    // Markers are tested in order and the first match decides the field. A tag with
    // CONTENT="NO-CACHE" is therefore taken as no-cache even if it also names a later field.
    // Matching is by prefix in an upper-case copy, so any letter case works.
    const String upper = UpperCase(tag);
    const size_t start = ValueStart(upper);
    const bool hasValue = start != String::npos;
    const String value = hasValue ? ValueOf(tag, start) : String();
    auto take = [&](String& field) {
        if (hasValue)
            field = value;
    };
    auto has = [&](const char* marker) { return upper.find(marker) != String::npos; };
    if (has("NAME=\"KEYWORDS"))
        take(fields.Keywords);
    else if (has("CONTENT=\"NO-CACHE\""))
        fields.NoCache = true;
    else if (has("NAME=\"DESCRIPTION"))
        take(fields.Description);
    else if (has("NAME=\"RATING"))
        take(fields.Rating);
    else if (has("HTTP-EQUIV=\"WINDOW-TARGET")) {
        bool closed = false;
        // A target cut off at the end of the tag is ignored.
        const String target = hasValue ? ValueOf(tag, start, &closed) : String();
        if (closed)
            fields.TargetWindow = target;
    } else if (has("NAME=\"REVISIT-AFTER"))
        take(fields.Revisit);
    else if (has("NAME=\"OBJECTTYPE"))
        take(fields.ObjectType);
    else if (has("NAME=\"GENERATOR"))
        return true; // written afresh with every block
    else if (has("HTTP-EQUIV=\"CREATION_DATE"))
        take(fields.Creation);
    else if (has("HTTP-EQUIV=\"EXPIRES"))
        take(fields.Expire);
    else if (has("HTTP-EQUIV=\"REPLY-TO"))
        take(fields.ReplyTo);
    else if (has("HTTP-EQUIV=\"RESOURCE-TYPE"))
        take(fields.ResourceType);
    else if (has("HTTP-EQUIV=\"DISTRIBUTION"))
        take(fields.Distribution);
    else if (has("HTTP-EQUIV=\"COPYRIGHT"))
        take(fields.Copyright);
    else if (has("NAME=\"ROBOTS\"")) {
        // Tags only set these flags and never clear them, so several robots tags add up.
        fields.DontIndex = fields.DontIndex || has("NOINDEX");
        fields.DontFollow = fields.DontFollow || has("NOFOLLOW");
    } else if (has("HTTP-EQUIV=\"REFRESH")) {
        if (hasValue)
            TakeRefresh(value, fields);
    } else
        return false;
    return true;
}

// The length of the line break at pos: CR LF, a lone CR or LF, or none.
size_t LineBreakAt(const String& text, size_t pos) {
    if (text.compare(pos, 2, "\r\n") == 0)
        return 2;
    return pos < text.size() && (text[pos] == '\r' || text[pos] == '\n') ? 1 : 0;
}

String MetaLine(const String& kind, const String& name, const String& value) {
    // An empty value writes no line at all, so unset fields leave no tag.
    return value.empty()
               ? String()
               : "<META " + kind + "=\"" + name + "\" CONTENT=\"" + QuotedValue(value) + "\">\r\n";
}

// These are the ASCII punctuation ranges: ! to /, : to @, [ to ` and { to ~. They are dropped from
// a word without ending it, so don't counts as dont.
bool IsPunctuation(unsigned char c) {
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
           (c >= 123 && c <= 126);
}

// Space and every control character end a word; bytes from 127 up count as letters.
bool IsSeparator(unsigned char c) {
    return c <= ' ';
}

} // namespace

// A known tag goes with the line break that ends it, so that taking it out leaves no empty line;
// an unknown one stays with everything after it.
String TakeMetaTags(const String& page, TMetaFields& fields) {
    const String upperPage = UpperCase(page);
    String rest;
    rest.reserve(page.size());
    size_t pos = 0;
    for (;;) {
        // Searching the upper-case copy makes <meta match too; the positions found are then used
        // on the original page.
        const size_t tagStart = upperPage.find("<META", pos);
        const size_t tagEnd = tagStart == String::npos ? String::npos : page.find('>', tagStart);
        // Ends when there is no further <META, or when one has no closing >; the rest of the page
        // is then copied as it stands.
        if (tagEnd == String::npos)
            break;
        rest.append(page, pos, tagStart - pos);
        const String tag = page.substr(tagStart, tagEnd + 1 - tagStart);
        pos = tagEnd + 1;
        if (TakeTag(tag, fields))
            pos += LineBreakAt(page, pos);
        else
            rest += tag;
    }
    rest.append(page, pos, String::npos);
    return rest;
}

String MetaBlock(const TMetaFields& f, const String& version) {
    // The block opens with a line break, and each tag in it ends with one. The generator line
    // always comes last, so the block always ends with CR LF.
    String block = "\r\n";
    block += MetaLine("NAME", "keywords", f.Keywords);
    block += MetaLine("NAME", "description", f.Description);
    block += MetaLine("NAME", "rating", f.Rating);
    block += MetaLine("NAME", "revisit-after", f.Revisit);
    block += MetaLine("NAME", "objecttype", f.ObjectType);
    // A refresh needs both seconds and URL; 5 and next.html give content="5; url=next.html".
    if (!f.RedirectURL.empty() && !f.RedirectSecs.empty())
        block += "<META HTTP-EQUIV=\"refresh\" content=\"" +
                 QuotedValue(f.RedirectSecs + "; url=" + f.RedirectURL) + "\">\r\n";
    block += MetaLine("HTTP-EQUIV", "creation_date", f.Creation);
    block += MetaLine("HTTP-EQUIV", "expires", f.Expire);
    block += MetaLine("HTTP-EQUIV", "reply-to", f.ReplyTo);
    block += MetaLine("HTTP-EQUIV", "resource-type", f.ResourceType);
    block += MetaLine("HTTP-EQUIV", "distribution", f.Distribution);
    block += MetaLine("HTTP-EQUIV", "copyright", f.Copyright);
    // The robots tag is written whole from both flags: DontIndex alone gives NOINDEX,FOLLOW.
    if (f.DontIndex || f.DontFollow)
        block += String("<META NAME=\"robots\" CONTENT=\"") + (f.DontIndex ? "NOINDEX" : "INDEX") +
                 (f.DontFollow ? ",NOFOLLOW" : ",FOLLOW") + "\">\r\n";
    block += MetaLine("HTTP-EQUIV", "window-target", f.TargetWindow);
    if (f.NoCache)
        block += "<META HTTP-EQUIV=\"pragma\" CONTENT=\"no-cache\">\r\n";
    return block + MetaLine("NAME", "Generator", "Quiltmarker " + version);
}

String MetaBlockAt(const String& page, int position, const TMetaFields& fields,
                   const String& version) {
    const String block = MetaBlock(fields, version);
    // When the page already has a line break at the insertion point, the block's final CR LF is
    // dropped so no empty line appears. The block always ends with CR LF, so the cut removes
    // exactly that break.
    const bool lineFollows = LineBreakAt(page, static_cast<size_t>(position)) > 0;
    return lineFollows ? block.substr(0, block.size() - 2) : block;
}

// A plain <HEAD> puts the block just after it. Otherwise a <HEAD followed by a blank or control
// character, as in <head lang=en>, puts it after that tag's >, while <HEADER is passed over. With
// neither, the block goes at 0.
int MetaBlockPosition(const String& page) {
    const String upper = UpperCase(page);
    const size_t head = upper.find("<HEAD>");
    if (head != String::npos)
        return static_cast<int>(head + 6);
    TForwardFinder ends(page, ">");
    for (size_t at = upper.find("<HEAD"); at != String::npos; at = upper.find("<HEAD", at + 1)) {
        if (at + 5 < page.size() && IsSeparator(static_cast<unsigned char>(page[at + 5]))) {
            const size_t end = ends.Next(at);
            if (end != String::npos)
                return static_cast<int>(end + 1);
        }
    }
    return 0;
}

// Tags are cut out from each "<" to the next ">" and stand as a blank between the words around
// them; a "<" that no ">" follows is kept as text.
std::vector<TKeywordCount> CountKeywords(const String& page,
                                         const std::unordered_set<String>& excluded) {
    std::vector<TKeywordCount> counts;
    std::unordered_map<String, size_t> indexOf;
    String word;
    String key;
    // Words shorter than three characters are dropped. Longer ones are keyed in lower case, so the
    // excluded set must hold lower-case words, and the first spelling seen is the one reported.
    // Example: Quilt quilt QUILT gives one entry, Quilt, with count 3.
    auto countWord = [&]() {
        if (word.size() >= 3) {
            key = LowerCase(word);
            if (!excluded.count(key)) {
                auto [found, added] = indexOf.try_emplace(key, counts.size());
                if (added)
                    counts.push_back({word, 1});
                else
                    ++counts[found->second].Count;
            }
        }
        word.clear();
    };
    // Once no '>' follows a '<', none follows any later one: the finder says so without reading.
    TForwardFinder closes(page, ">");
    const size_t n = page.size();
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(page[i]);
        if (c == '<') {
            const size_t close = closes.Next(i + 1);
            if (close != String::npos) {
                countWord();
                // The loop's ++i then moves past the >. The word before the tag was ended above,
                // so a tag separates words.
                i = close;
                continue;
            }
        }
        if (IsSeparator(c))
            countWord();
        else if (!IsPunctuation(c))
            word += static_cast<char>(c);
    }
    countWord();
    // Highest count first; equal counts go in case-insensitive alphabetical order.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const TKeywordCount& a, const TKeywordCount& b) {
                         if (a.Count != b.Count)
                             return a.Count > b.Count;
                         return CompareText(a.Word, b.Word) < 0;
                     });
    return counts;
}

String KeywordItem(const TKeywordCount& keyword) {
    const int c = keyword.Count;
    // Two spaces for each digit short of four right-align counts up to 9999: 7 gets six spaces, 42
    // four and 1234 none. Example: 7 and quilt give six spaces, 7, four spaces, then quilt.
    const String lead(static_cast<size_t>(2 * ((c < 1000) + (c < 100) + (c < 10))), ' ');
    return lead + IntToStr(keyword.Count) + "    " + keyword.Word;
}

// Reverses KeywordItem: after trimming, everything past the first blank is the word, trimmed
// again. An item with no blank gives an empty word.
String WordOfItem(const String& item) {
    const String trimmed = Trim(item);
    const size_t blank = trimmed.find(' ');
    return blank == String::npos ? String() : Trim(trimmed.substr(blank + 1));
}
