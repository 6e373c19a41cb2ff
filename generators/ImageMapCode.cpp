/*
 * Keeps a map's rectangular areas in four parallel lists, writes them out as IMG, MAP and AREA
 * code, and reads a MAP element back into the same form. Rectangles are stored in surface pixels
 * and written as picture pixels: writing subtracts PictureOffset and reading adds it back, so a
 * written map reads back to the same rectangles. TMapReader parses with the tag helpers in the
 * unnamed namespace and lists in Unheld whatever the map cannot keep. It accepts the TITLE copy of
 * ALT and the BORDER=1 that the writer adds, so a map the writer produced reads back with nothing
 * reported.
 */
#include "generators/ImageMapCode.h"

#include "generators/TableHTML.h"
#include "services/TextScan.h"
#include "tags/DialogAttributes.h"
#include "tags/HTMLGlobal.h"

#include <algorithm>

// All four lists grow together, so index i names the same area in each.
void TImageMap::AddArea(const TRect& area, const String& url, const String& altText,
                        const String& target) {
    Areas.push_back(area);
    AreaURLs.push_back(url);
    AreaAltTexts.push_back(altText);
    AreaTargets.push_back(target);
}

// index must lie in 0..AreaCount()-1; it is not checked, and all four lists lose the same entry.
void TImageMap::DeleteArea(int index) {
    Areas.erase(Areas.begin() + index);
    AreaURLs.erase(AreaURLs.begin() + index);
    AreaAltTexts.erase(AreaAltTexts.begin() + index);
    AreaTargets.erase(AreaTargets.begin() + index);
}

void TImageMap::ClearAreas() {
    Areas.clear();
    AreaURLs.clear();
    AreaAltTexts.clear();
    AreaTargets.clear();
}

int TImageMap::AreaAtPoint(int x, int y) const {
    // Searches from the last area back, so where areas overlap the one drawn last (on top) wins.
    // With area 0 = (0,0,10,10) and area 1 = (5,5,20,20), the point (7,7) gives 1.
    for (int i = AreaCount() - 1; i >= 0; --i) {
        const TRect& area = Areas[i];
        // Edges count as inside: with area 0 above, the point (10,3) gives 0.
        if (x >= area.Left && x <= area.Right && y >= area.Top && y <= area.Bottom)
            return i;
    }
    return -1;
}

namespace {

// The IMG tag's start: the picture and, when its kind tells, its size read from its file.
String ImageTagStart(const String& image, const String& file) {
    String tag = "<IMG SRC=\"" + QuotedValue(image) + "\"";
    // The reader is chosen from the lower-cased image name; for a kind with no reader it is null,
    // and WIDTH and HEIGHT are left out. The reader is called once with 'W' and once with 'H'.
    if (TImageSizeReader reader = ImageSizeReaderFor(LowerCase(image)))
        tag += " WIDTH=\"" + (GlobalForm->*reader)(file, 'W') + "\" HEIGHT=\"" +
               (GlobalForm->*reader)(file, 'H') + "\"";
    return tag;
}

String AreaLine(const TImageMap& map, int i) {
    const TRect& area = map.Areas[i];
    // Coordinates go out in picture pixels: the surface rectangle (20,30,120,80) with
    // PictureOffset 8 is written as COORDS="12,22,112,72".
    String line = "\t<AREA SHAPE=\"RECT\" COORDS=\"" + IntToStr(area.Left - PictureOffset) + "," +
                  IntToStr(area.Top - PictureOffset) + "," + IntToStr(area.Right - PictureOffset) +
                  "," + IntToStr(area.Bottom - PictureOffset) + "\" HREF=\"" +
                  QuotedValue(map.AreaURLs[i]) + "\"";
    // TARGET and ALT are written only when set. ALT is repeated as TITLE, which CheckAttributes
    // keeps only when the two are equal.
    if (!map.AreaTargets[i].empty())
        line += " TARGET=\"" + QuotedValue(map.AreaTargets[i]) + "\"";
    if (!map.AreaAltTexts[i].empty()) {
        const String alt = QuotedValue(map.AreaAltTexts[i]);
        line += " ALT=\"" + alt + "\" TITLE=\"" + alt + "\"";
    }
    return line + " BORDER=1>";
}

} // namespace

String WriteMapCode(const TImageMap& map, const String& image, bool writeImgTag,
                    const String& imageFile) {
    String code;
    // The IMG tag needs both an image name and writeImgTag. With no imageFile, the image name is
    // also the file its size is read from.
    if (!image.empty() && writeImgTag)
        code += ImageTagStart(image, imageFile.empty() ? image : imageFile) + " USEMAP=\"#" +
                QuotedValue(map.MapName) + "\">\r\n\r\n";
    code += "<MAP NAME=\"" + QuotedValue(map.MapName) + "\">\r\n";
    for (int i = 0; i < map.AreaCount(); ++i)
        code += AreaLine(map, i) + "\r\n";
    // NoDefaultArea writes no default line, an empty DefaultURL writes NOHREF, and any other value
    // writes it as HREF.
    if (map.DefaultURL != NoDefaultArea)
        code += String("<AREA SHAPE=\"DEFAULT\" ") +
                (map.DefaultURL.empty() ? String("NOHREF")
                                        : "HREF=\"" + QuotedValue(map.DefaultURL) + "\"") +
                ">\r\n";
    return code + "</MAP>\r\n";
}

namespace {

struct TAttribute {
    String Name; // upper case
    String Value;
    // Tells a bare attribute such as NOHREF apart from one written with an empty value.
    bool HasValue = false;
};

// The attributes of a tag text ("<NAME ...>"), names upper-cased, values as written without
// their quotes; a value in quotes may hold blanks and ">".
std::vector<TAttribute> TagAttributes(std::string_view tag) {
    std::vector<TAttribute> attributes;
    // Starts past "<" and skips the tag name up to where EndsTagName says it ends.
    size_t i = 1;
    while (i < tag.size() && !EndsTagName(tag, i))
        ++i;
    while (i < tag.size()) {
        // "/" is skipped like a blank, so a closing "/>" ends the loop instead of becoming an
        // attribute.
        while (i < tag.size() && (IsBlankChar(tag[i]) || tag[i] == '/'))
            ++i;
        if (i >= tag.size() || tag[i] == '>')
            break;
        TAttribute attribute;
        const size_t start = i;
        // A name stops at "=", so blanks around "=" must already be removed. The reader's
        // constructor and FindMapImage both do this through RemoveBlanksAroundEquals.
        while (i < tag.size() && tag[i] != '=' && tag[i] != '>' && !IsBlankChar(tag[i]))
            ++i;
        attribute.Name = UpperCase(String(tag.substr(start, i - start)));
        if (i < tag.size() && tag[i] == '=') {
            attribute.HasValue = true;
            ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                // An unclosed quote makes the value run to the tag's end; i then lands past the
                // end and the loop stops.
                const size_t close = tag.find(tag[i], i + 1);
                const size_t end = close == String::npos ? tag.size() : close;
                attribute.Value = String(tag.substr(i + 1, end - i - 1));
                i = end + 1;
            } else {
                const size_t valueStart = i;
                // An unquoted value ends at a blank or ">": in BORDER=1> the value is "1".
                while (i < tag.size() && tag[i] != '>' && !IsBlankChar(tag[i]))
                    ++i;
                attribute.Value = String(tag.substr(valueStart, i - valueStart));
            }
        }
        attributes.push_back(attribute);
    }
    return attributes;
}

const TAttribute* FindAttribute(const std::vector<TAttribute>& attributes, const String& name) {
    // The first attribute with that name wins and later duplicates are ignored. The name must be
    // given in upper case, as stored.
    auto found = std::find_if(attributes.begin(), attributes.end(),
                              [&](const TAttribute& a) { return a.Name == name; });
    return found == attributes.end() ? nullptr : &*found;
}

String ValueOf(const std::vector<TAttribute>& attributes, const String& name) {
    const TAttribute* attribute = FindAttribute(attributes, name);
    // An absent attribute and one without a value both give an empty text; callers that must tell
    // them apart use FindAttribute.
    return attribute ? attribute->Value : String();
}

// A tag from its "<" to its ">" (or the text's end), a ">" inside quotes not ending it.
std::string_view TagAt(std::string_view text, size_t at) {
    // Holds the quote character that is open, or 0. In <A TITLE="a>b"> the first ">" lies inside
    // quotes, so the whole tag is returned.
    char quote = 0;
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (quote) {
            if (text[i] == quote)
                quote = 0;
        } else if (text[i] == '"' || text[i] == '\'')
            quote = text[i];
        else if (text[i] == '>')
            return text.substr(at, i - at + 1);
    }
    return text.substr(at);
}

// Up to four numbers separated by ","; false unless there are exactly four.
bool ReadCoords(const String& value, int (&numbers)[4]) {
    // at is where the next number's text starts; once it is past value.size(), no comma followed
    // the last number read.
    size_t at = 0;
    for (int n = 0; n < 4; ++n) {
        // More numbers are wanted but the previous one had no comma after it, so there are fewer
        // than four.
        if (at > value.size())
            return false;
        std::string_view rest = std::string_view(value).substr(at);
        while (!rest.empty() && IsBlankChar(rest.front()))
            rest.remove_prefix(1);
        // Each number must begin with a digit after its blanks, so a minus sign or an empty field
        // fails.
        if (rest.empty() || rest.front() < '0' || rest.front() > '9')
            return false;
        numbers[n] = 0;
        for (size_t d = 0; d < rest.size() && rest[d] >= '0' && rest[d] <= '9'; ++d)
            numbers[n] = std::min(numbers[n] * 10 + (rest[d] - '0'), 1000000);
        const size_t comma = value.find(',', at);
        at = comma == String::npos ? value.size() + 1 : comma + 1;
    }
    // For "1,2,3,4" the commas move at to 2, 4 and 6, and after the fourth number at becomes 8 >
    // 7, so the result is true. For "1,2,3,4,5" at stays at 8, which is within the text, so the
    // result is false.
    return at > value.size();
}

class TMapReader {
public:
    // Blanks around "=" are removed once, up front, so every tag parsed later sees NAME=value.
    explicit TMapReader(const String& text) : FText(RemoveBlanksAroundEquals(text)) {}
    TImageMapReading Read();

private:
    void ReadArea(std::string_view tag);
    void ReadRectangle(const std::vector<TAttribute>& attributes);
    void ReadDefault(const std::vector<TAttribute>& attributes);
    // Every attribute that the area keeps; any other is reported.
    void CheckAttributes(const std::vector<TAttribute>& attributes, const String& what);
    void Unheld(const String& what);

    String FText;
    TImageMapReading FResult;
    bool FDefaultRead = false;
};

// Each description is listed once, however many times it is met.
void TMapReader::Unheld(const String& what) {
    if (std::find(FResult.Unheld.begin(), FResult.Unheld.end(), what) == FResult.Unheld.end())
        FResult.Unheld.push_back(what);
}

TImageMapReading TMapReader::Read() {
    // The text must start with "<MAP" (any case), followed by the end of the tag name. Otherwise
    // Read stays false and the map is empty.
    if (FText.size() <= 5 || !MatchesIgnoringCaseAt(FText, 0, "<MAP") || !EndsTagName(FText, 4))
        return FResult;
    const std::string_view start = TagAt(FText, 0);
    const std::vector<TAttribute> mapAttributes = TagAttributes(start);
    const TAttribute* name = FindAttribute(mapAttributes, "NAME");
    if (!name || name->Value.empty())
        return FResult;
    FResult.Read = true;
    FResult.Map.MapName = name->Value;
    for (const TAttribute& attribute : mapAttributes)
        if (attribute.Name != "NAME")
            Unheld("the " + attribute.Name + " attribute of the map");
    size_t at = start.size();
    // The content runs from the end of the start tag to "</MAP", or to the text's end when there
    // is no end tag.
    const size_t end = FindIgnoringCase(FText, "</MAP", at);
    const size_t contentEnd = end == String::npos ? FText.size() : end;
    while (at < contentEnd) {
        if (IsBlankChar(FText[at])) {
            ++at;
            continue;
        }
        // An AREA tag is taken whole, even if a quoted ">" makes it run past contentEnd; that
        // simply ends the loop.
        if (MatchesIgnoringCaseAt(FText, at, "<AREA") && EndsTagName(FText, at + 5)) {
            const std::string_view tag = TagAt(FText, at);
            ReadArea(tag);
            at += tag.size();
            continue;
        }
        Unheld("text or tags other than AREA inside the map");
        // Searching from at + 1 makes sure a stray "<" here is passed over; the loop always moves
        // forward.
        const size_t next = FindChar(FText, '<', at + 1);
        at = next == String::npos ? contentEnd : next;
    }
    if (end != String::npos) {
        const size_t close = FindChar(FText, '>', end);
        const size_t after = close == String::npos ? FText.size() : close + 1;
        // Only blanks may follow the ">" of the end tag.
        if (!std::all_of(FText.begin() + after, FText.end(), IsBlankChar))
            Unheld("the text after the map's end tag");
    }
    return FResult;
}

void TMapReader::ReadArea(std::string_view tag) {
    const std::vector<TAttribute> attributes = TagAttributes(tag);
    const String shape = UpperCase(ValueOf(attributes, "SHAPE"));
    // A missing SHAPE counts as a rectangle. CIRCLE, POLY and other shapes are reported and
    // dropped.
    if (shape.empty() || shape == "RECT" || shape == "RECTANGLE")
        ReadRectangle(attributes);
    else if (shape == "DEFAULT")
        ReadDefault(attributes);
    else
        Unheld("areas of the shape " + shape);
}

void TMapReader::ReadRectangle(const std::vector<TAttribute>& attributes) {
    int c[4] = {};
    if (!ReadCoords(ValueOf(attributes, "COORDS"), c)) {
        Unheld("areas without four coordinates");
        return;
    }
    // Corners are put in order and moved onto the surface: COORDS 50,40,10,20 becomes
    // (18,28,58,48).
    const TRect area =
        Rect(std::min(c[0], c[2]) + PictureOffset, std::min(c[1], c[3]) + PictureOffset,
             std::max(c[0], c[2]) + PictureOffset, std::max(c[1], c[3]) + PictureOffset);
    // A zero-sized area such as 5,5,5,9 is dropped.
    if (area.Width() == 0 || area.Height() == 0) {
        Unheld("areas without width or height");
        return;
    }
    // Attributes are checked only once the coordinates have passed, so an area that is dropped
    // reports nothing more.
    CheckAttributes(attributes, "an area");
    FResult.Map.AddArea(area, ValueOf(attributes, "HREF"), ValueOf(attributes, "ALT"),
                        ValueOf(attributes, "TARGET"));
}

void TMapReader::ReadDefault(const std::vector<TAttribute>& attributes) {
    // Only the first default area is read; each later one is reported and ignored.
    if (FDefaultRead) {
        Unheld("a second default area");
        return;
    }
    FDefaultRead = true;
    CheckAttributes(attributes, "the default area");
    // With HREF present its value is kept, even when empty; without HREF the area is read as
    // NOHREF (an empty text).
    FResult.Map.DefaultURL = FindAttribute(attributes, "HREF") ? ValueOf(attributes, "HREF") : "";
}

void TMapReader::CheckAttributes(const std::vector<TAttribute>& attributes, const String& what) {
    // The kind of area is told by the exact text the callers pass.
    const bool isDefault = what == "the default area";
    for (const TAttribute& attribute : attributes) {
        const String& name = attribute.Name;
        bool kept =
            name == "SHAPE" || name == "HREF" ||
            (isDefault ? name == "NOHREF" : name == "COORDS" || name == "ALT" || name == "TARGET");
        // TITLE and BORDER are judged only on their values: TITLE must equal ALT and BORDER must
        // be "1", as AreaLine writes them.
        if (!isDefault && name == "TITLE")
            kept = attribute.Value == ValueOf(attributes, "ALT");
        if (!isDefault && name == "BORDER")
            kept = attribute.Value == "1";
        if (!kept)
            Unheld("the " + name + " attribute of " + what);
    }
}

} // namespace

TImageMapReading ReadImageMap(const String& text) {
    return TMapReader(text).Read();
}

bool FindMapImage(const String& page, const String& mapName, String& source) {
    // USEMAP is compared case-insensitively with "#" followed by the map's name.
    const String usemap = UpperCase("#" + mapName);
    // Only the first IMG tag whose USEMAP matches decides; an empty SRC there gives false, and
    // later tags are not examined.
    for (size_t at = FindIgnoringCase(page, "<IMG", 0); at != String::npos;
         at = FindIgnoringCase(page, "<IMG", at + 1)) {
        // Skips tags that only begin with "IMG", such as "<IMGX".
        if (!EndsTagName(page, at + 4))
            continue;
        const std::vector<TAttribute> attributes =
            TagAttributes(RemoveBlanksAroundEquals(String(TagAt(page, at))));
        if (UpperCase(ValueOf(attributes, "USEMAP")) != usemap)
            continue;
        source = UnquotedValue(ValueOf(attributes, "SRC"));
        return !source.empty();
    }
    return false;
}
