#include "publish/CodeExpansion.h"

#include "platform/Classes.h"
#include "platform/FileUtils.h"
#include "platform/TimeZone.h"
#include "services/ProgramSettings.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

namespace {

const char* const BrowserSectionEnd = "{{#Browser}}";
const char* const BrowserVariant = "[[Browser]]";

// The names the publisher gives a meaning of its own, in lower case.
const char* const OwnCodeNames[] = {"#browser",
                                    "browser#",
                                    "filename",
                                    "fullpath",
                                    "convgmt",
                                    "gmt",
                                    "gmtadjust",
                                    "last major revision",
                                    "last minor revision"};

// The length of the am/pm-like piece that starts at `at`, or 0.
size_t AmPmPieceLength(const String& name, size_t at) {
    for (const char* piece : {"am/pm", "ampm", "aaaa", "a/p", "aaa"})
        if (SameText(std::string_view(name).substr(at, std::char_traits<char>::length(piece)),
                     piece))
            return std::char_traits<char>::length(piece);
    return 0;
}

bool IsFormatLetter(char c) {
    return std::string_view("cdmyhnsztCDMYHNSZT").find(c) != std::string_view::npos;
}

bool IsSameLetter(char a, char b) {
    return (a | 0x20) == (b | 0x20);
}

// The length of the date field that starts at `at`: an am/pm piece, or a run of one format
// letter ("dddd", "hh"); 0 where none starts.
size_t DateFieldLength(const String& name, size_t at) {
    if (const size_t amPm = AmPmPieceLength(name, at))
        return amPm;
    if (!IsFormatLetter(name[at]))
        return 0;
    size_t end = at + 1;
    while (end < name.size() && IsSameLetter(name[end], name[at]))
        ++end;
    return end - at;
}

// Whether a format's name is laid out as the date dialog builds its formats: two fields or more,
// each apart from the next (the dialog puts a blank, a colon or a quoted separator after every
// field it adds, and its ready-made formats are laid out so too). A single field, or fields run
// together ("ms", "yyyymmdd"), are names the user chose.
bool HasFieldsApart(const String& name) {
    int fields = 0;
    bool afterField = false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (const size_t field = DateFieldLength(name, i)) {
            if (afterField)
                return false;
            ++fields;
            afterField = true;
            i += field - 1;
            continue;
        }
        afterField = false;
        if (name[i] == '"' || name[i] == '\'') {
            i = name.find(name[i], i + 1);
            if (i == String::npos)
                break;
        }
    }
    return fields >= 2;
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The texts a date format writes in place of a value: the locale's day and month names and its
// am/pm texts, and the am/pm letters that "am/pm" and "a/p" write.
std::vector<String> DateWords() {
    const TFormatSettings& locale = FormatSettings;
    std::vector<String> words = {"am", "pm", "a", "p", locale.TimeAMString, locale.TimePMString};
    for (const auto* names : {&locale.ShortDayNames, &locale.LongDayNames})
        words.insert(words.end(), names->begin(), names->end());
    for (const auto* names : {&locale.ShortMonthNames, &locale.LongMonthNames})
        words.insert(words.end(), names->begin(), names->end());
    std::erase(words, String());
    return words;
}

// The length of the date word that starts the word at `at`, or 0. A name counts only where no
// letter follows it, so "May" is no part of "Mayfair".
size_t DateWordLength(const String& text, size_t at, const std::vector<String>& words) {
    for (const String& word : words) {
        const size_t end = at + word.size();
        if (end <= text.size() && SameText(std::string_view(text).substr(at, word.size()), word) &&
            (end == text.size() || !IsWordByte(text[end])))
            return word.size();
    }
    return 0;
}

// The shape of a written date: every number is "#", every day or month name and am/pm text is
// "@", the rest is kept in lower case, blanks at either end dropped. Two dates in one format have
// the same shape whatever their moments.
String DateShape(const String& text) {
    const std::vector<String> words = DateWords();
    String shape;
    for (size_t i = 0; i < text.size();) {
        size_t end = i + 1;
        if (IsDigit(text[i])) {
            while (end < text.size() && IsDigit(text[end]))
                ++end;
            shape += '#';
        } else if (const size_t word = IsWordByte(text[i]) ? DateWordLength(text, i, words) : 0) {
            end = i + word;
            shape += '@';
        } else if (IsWordByte(text[i])) {
            while (end < text.size() && IsWordByte(text[end]))
                ++end;
            shape += LowerCase(text.substr(i, end - i));
        } else {
            shape += text[i];
        }
        i = end;
    }
    return Trim(shape);
}

// The date dialog's time-zone button puts the zone word after the time it froze.
String WithoutZoneWord(const String& shape) {
    for (const char* zone : {"gmt", "bst"}) {
        const size_t length = std::char_traits<char>::length(zone);
        if (shape.size() >= length && shape.compare(shape.size() - length, length, zone) == 0 &&
            (shape.size() == length || !IsWordByte(shape[shape.size() - length - 1])))
            return Trim(shape.substr(0, shape.size() - length));
    }
    return shape;
}

// Codes within codes within codes...: deeper than this, the expansion stops.
constexpr int MaxNesting = 64;

void ShowError(const TExpansionContext& context, const String& text, const String& caption) {
    if (context.ShowError)
        context.ShowError(text, caption);
    else
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

[[noreturn]] void ReportUnclosedCode(const TExpansionContext& context) {
    ShowError(context, "Syntax error: Unclosed {{", "Ferrydock 95");
    throw EAbort("Unclosed {{");
}

bool Contains(const String& text, const char* part) {
    return text.find(part) != String::npos;
}

// The line ends the author left after a variant's value are not part of it; a lone line end is.
String TrimVariantEnd(String value) {
    while (!value.empty()) {
        const char last = value.back();
        if (last == ' ' || ((last == '\r' || last == '\n') && value.size() > 1))
            value.pop_back();
        else
            break;
    }
    return value;
}

String BrowserVariantText(const String& text, size_t marker) {
    const String part = text.substr(marker + std::char_traits<char>::length(BrowserVariant));
    if (part.empty())
        return "";
    if (part[0] == '{') {
        const size_t close = part.find("}}");
        return close == String::npos ? "" : TrimVariantEnd(part.substr(0, close + 2));
    }
    return TrimVariantEnd(part.substr(0, part.find('[')));
}

String DestinationVariantText(const String& text, const TExpansionContext& context) {
    const String destination = LowerCase(context.DestinationKey);
    String rest = text;
    for (;;) {
        const size_t open = rest.find("[[");
        if (open == String::npos)
            return "";
        const size_t close = rest.find("]]", open + 2);
        if (close == String::npos) {
            ShowError(context, "Syntax error: Unclosed \"[[\"", "Publish Document");
            return "";
        }
        const String key = LowerCase(rest.substr(open + 2, close - open - 2));
        rest.erase(0, close + 2);
        if (Pos(key, destination) > 0 || Pos("default", key) > 0) {
            String value = TrimVariantEnd(rest.substr(0, rest.find('[')));
            while (value.size() >= 2 && value.compare(value.size() - 2, 2, "\\n") == 0)
                value.resize(value.size() - 2);
            return value;
        }
    }
}

// The number between a stamp's opening and closing text, or nothing when the page has no such
// stamp. Pages stamped under another locale carry the other decimal separator.
std::optional<TDateTime> StampDate(const String& lowerPage, const String& open,
                                   const String& close) {
    const size_t start = lowerPage.find(open);
    const size_t end = lowerPage.find(close);
    if (start == String::npos || end == String::npos)
        return std::nullopt;
    const size_t from = start + open.size();
    String number = end > from ? lowerPage.substr(from, end - from) : String();
    std::replace(number.begin(), number.end(), ',', '.');
    return StrToFloat(number, '.');
}

String RevisionLine(const String& lead, TDateTime date) {
    return lead + FormatDateTime("d mmmm yyyy", date) + " at " + FormatDateTime("hh:nn", date) +
           " {{GMT}}";
}

// The expansion of one page. Codes are expanded in the order the page names them, and a replace
// code's text is expanded where it is put in, codes within codes in turn: every byte written is
// produced once, and no part of the page is read again, however deep the codes nest. A code whose
// expansion does not depend on where it stands (no date, no time-zone switch) is expanded once
// for the page and copied wherever it is named again.
class TPageExpansion {
public:
    TPageExpansion(const String& page, const TExpansionContext& context)
        : FPage(page), FContext(context), FLimit(page.size() + MaxCodeGrowth),
          FCodes(context.ReplaceCodes.Texts.size()) {}

    String Run() {
        // Codes usually grow the page a little; one allocation then serves the whole page.
        FOut.reserve(std::min(FLimit, FPage.size() + FPage.size() / 16));
        ExpandText(FPage, 0);
        return std::move(FOut);
    }

private:
    struct TCode {
        // The text for this page: its variant chosen, its line breaks decoded.
        std::optional<String> Text;
        // Whether it is a date frozen under its format's name.
        std::optional<bool> Frozen;
        // Where its whole expansion stands in what is written, once made, when that does not
        // depend on where it stands.
        std::optional<std::pair<size_t, size_t>> Expanded;
        // At least how much its expansion writes, once measured.
        std::optional<size_t> Least;
        bool Measuring = false;
    };

    void ExpandText(const String& text, int depth) {
        if (depth > MaxNesting)
            ReportUnclosedCode(FContext);
        size_t pos = 0;
        for (;;) {
            const size_t open = text.find("{{", pos);
            if (open == String::npos)
                break;
            Append(std::string_view(text).substr(pos, open - pos));
            const size_t close = text.find('}', open + 2);
            if (close == String::npos)
                ReportUnclosedCode(FContext);
            pos = std::min(close + 2, text.size());
            ExpandCode(text, text.substr(open + 2, close - open - 2), pos, depth);
        }
        Append(std::string_view(text).substr(pos));
    }

    void Append(std::string_view part) {
        MakeRoom(part.size());
        FOut.append(part);
    }

    // A code expanded before, copied from where it was written: room is made first, so the copy
    // is read from the buffer it goes into.
    void AppendWritten(size_t start, size_t length) {
        MakeRoom(length);
        FOut.append(FOut, start, length);
    }

    // Codes that name codes many times multiply the page: the bound is checked before anything
    // is added, and the buffer never grows past it.
    void MakeRoom(size_t length) {
        if (length > FLimit - FOut.size())
            ReportUnclosedCode(FContext);
        const size_t needed = FOut.size() + length;
        if (needed > FOut.capacity())
            Grow(std::min(FLimit, std::max(needed, 2 * FOut.capacity())));
    }

    // A string that grows doubles its buffer whatever it was asked for; a new one gets just the
    // capacity asked.
    void Grow(size_t capacity) {
        String grown;
        grown.reserve(capacity);
        grown.append(FOut);
        FOut.swap(grown);
    }

    // Code texts read again and again (a date code named all over the page by another code)
    // cost their length each time: together they may cost no more than the page may grow.
    void ChargeReading(size_t length) {
        if (length > MaxCodeGrowth - FRead)
            ReportUnclosedCode(FContext);
        FRead += length;
    }

    void ExpandCode(const String& text, const String& name, size_t& pos, int depth) {
        const String lowerName = LowerCase(name);
        if (lowerName == "#browser")
            return;
        if (lowerName == "browser#") {
            if (FContext.BrowserPreview)
                pos = SkipBrowserSection(text, pos);
            return;
        }
        const int code = FContext.ReplaceCodes.IndexOf(name);
        if (code >= 0 && !IsFrozenDate(static_cast<size_t>(code)))
            InsertReplaceCode(static_cast<size_t>(code), depth);
        else if (lowerName == "filename")
            Append(ExtractFileName(FContext.SourcePath));
        else if (lowerName == "fullpath")
            Append(FContext.SourcePath);
        else if (lowerName == "convgmt")
            SetConvertToGmt();
        else if (lowerName == "gmt")
            Append(DaylightInForce() ? "BST" : "GMT");
        else if (lowerName == "gmtadjust")
            SetOneHour();
        else if (lowerName == "last major revision")
            InsertRevision(FMajorRevision, "major", depth);
        else if (lowerName == "last minor revision")
            InsertRevision(FMinorRevision, "minor", depth);
        else
            InsertDateTime(name);
    }

    // In a preview the section up to its end marker is left out, the marker with it.
    static size_t SkipBrowserSection(const String& text, size_t pos) {
        const size_t end = text.find(BrowserSectionEnd, pos);
        return end == String::npos ? text.size()
                                   : end + std::char_traits<char>::length(BrowserSectionEnd);
    }

    bool IsFrozenDate(size_t code) {
        std::optional<bool>& frozen = FCodes[code].Frozen;
        if (!frozen)
            frozen = IsFrozenDateCode(FContext.ReplaceCodes.Names[code],
                                      FContext.ReplaceCodes.Texts[code]);
        return *frozen;
    }

    const String& CodeText(size_t code) {
        std::optional<String>& text = FCodes[code].Text;
        if (!text) {
            const String& codeText = FContext.ReplaceCodes.Texts[code];
            text = StringReplace(
                Contains(codeText, "[[") ? SelectDestinationText(codeText, FContext) : codeText,
                "\\n", "\r\n", rfReplaceAll);
        }
        return *text;
    }

    void InsertReplaceCode(size_t code, int depth) {
        const String& text = CodeText(code);
        TCode& state = FCodes[code];
        if (!Contains(text, "{{")) {
            Append(text);
            return;
        }
        if (state.Expanded) {
            AppendWritten(state.Expanded->first, state.Expanded->second);
            return;
        }
        // A code whose text leads back to itself nests until the nesting bound stops it.
        if (LeastLength(code) > FLimit - FOut.size())
            ReportUnclosedCode(FContext);
        ChargeReading(text.size());
        const bool placedBefore = FDependsOnPlace;
        FDependsOnPlace = false;
        const size_t start = FOut.size();
        ExpandText(text, depth + 1);
        if (!FDependsOnPlace)
            state.Expanded = std::make_pair(start, FOut.size() - start);
        FDependsOnPlace = FDependsOnPlace || placedBefore;
    }

    // At least how much a code's expansion writes: its text outside codes, the page's name and
    // path and the zone word where it names them, and in full the replace codes it names; dates
    // and revisions count nothing, nor does a code that leads back to itself (its expansion
    // says so). Codes that multiply the page are thus stopped before any of it is written.
    size_t LeastLength(size_t code) {
        TCode& state = FCodes[code];
        if (state.Least)
            return *state.Least;
        if (state.Measuring)
            return 0;
        state.Measuring = true;
        const String& text = CodeText(code);
        size_t least = 0;
        size_t pos = 0;
        for (;;) {
            const size_t open = text.find("{{", pos);
            least = AtMostPastLimit(least, (open == String::npos ? text.size() : open) - pos);
            const size_t close = open == String::npos ? open : text.find('}', open + 2);
            if (close == String::npos)
                break;
            const String name = text.substr(open + 2, close - open - 2);
            // A preview leaves out what follows; what is counted stays a least length.
            if (FContext.BrowserPreview && LowerCase(name) == "browser#")
                break;
            least = AtMostPastLimit(least, LeastCodeLength(name));
            pos = std::min(close + 2, text.size());
        }
        state.Measuring = false;
        state.Least = least;
        return least;
    }

    size_t LeastCodeLength(const String& name) {
        const String lowerName = LowerCase(name);
        if (lowerName == "#browser" || lowerName == "browser#")
            return 0;
        const int code = FContext.ReplaceCodes.IndexOf(name);
        if (code >= 0 && !IsFrozenDate(static_cast<size_t>(code)))
            return LeastLength(static_cast<size_t>(code));
        if (lowerName == "filename")
            return ExtractFileName(FContext.SourcePath).size();
        if (lowerName == "fullpath")
            return FContext.SourcePath.size();
        return lowerName == "gmt" ? 3 : 0;
    }

    // Lengths past the limit are all alike: none of them can be written.
    size_t AtMostPastLimit(size_t a, size_t b) const {
        return std::min(FLimit + 1, a + std::min(b, FLimit + 1));
    }

    // The stamps are read from the page, so once for the page is enough; the codes of the text
    // are expanded where it is put in.
    void InsertRevision(std::optional<String>& revision, const char* kind, int depth) {
        if (!revision)
            revision = RevisionStampText(FPage, kind);
        if (Contains(*revision, "{{")) {
            ChargeReading(revision->size());
            ExpandText(*revision, depth + 1);
        } else {
            Append(*revision);
        }
    }

    void SetConvertToGmt() {
        FConvertToGmt = true;
        FDependsOnPlace = true;
    }

    void SetOneHour() {
        FOneHour = FOneHour || DaylightInForce();
        FDependsOnPlace = true;
    }

    void InsertDateTime(const String& format) {
        if (!FMoment)
            FMoment = FContext.Clock ? FContext.Clock() : Now();
        TDateTime now = *FMoment;
        if (FConvertToGmt) {
            TIME_ZONE_INFORMATION zone;
            const bool daylight = GetTimeZoneInformation(zone) == TIME_ZONE_ID_DAYLIGHT;
            now += (zone.Bias + zone.StandardBias + (daylight ? zone.DaylightBias : 0)) / 1440.0;
        }
        if (FOneHour)
            now -= 1.0 / 24;
        Append(FormatDateTime(format, now));
        FOneHour = false;
        FConvertToGmt = false;
        FDependsOnPlace = true;
    }

    static bool DaylightInForce() {
        TIME_ZONE_INFORMATION zone;
        return GetTimeZoneInformation(zone) == TIME_ZONE_ID_DAYLIGHT;
    }

    const String& FPage;
    const TExpansionContext& FContext;
    const size_t FLimit;
    std::vector<TCode> FCodes;
    bool FConvertToGmt = false;
    bool FOneHour = false;
    // The clock is read once for the page: its dates and times all show the moment of publishing,
    // even where the expansion goes past the end of a minute.
    std::optional<TDateTime> FMoment;
    // Whether the text being expanded wrote a date or switched the time zone.
    bool FDependsOnPlace = false;
    size_t FRead = 0;
    std::optional<String> FMajorRevision;
    std::optional<String> FMinorRevision;
    String FOut;
};

} // namespace

int TReplaceCodes::IndexOf(const String& name) const {
    for (size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], name))
            return static_cast<int>(i);
    return -1;
}

bool IsDateTimeFormatName(const String& name) {
    bool piece = false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '"' || c == '\'') {
            i = name.find(c, i + 1);
            if (i == String::npos)
                break;
        } else if (const size_t amPm = AmPmPieceLength(name, i)) {
            piece = true;
            i += amPm - 1;
        } else if (IsFormatLetter(c)) {
            piece = true;
        } else if (IsAsciiLetterOrDigit(c) || static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return piece;
}

// A format writes the same shape at every moment but one: "c" leaves out the time at midnight.
bool IsFrozenDateCode(const String& name, const String& text) {
    if (!IsDateTimeFormatName(name) || !HasFieldsApart(name))
        return false;
    const TDateTime day = EncodeDate(2001, 2, 3);
    const String written[] = {DateShape(FormatDateTime(name, day + EncodeTime(4, 5, 6, 7))),
                              DateShape(FormatDateTime(name, day))};
    const String shape = DateShape(text);
    for (const String& candidate : {shape, WithoutZoneWord(shape)})
        if (std::find(std::begin(written), std::end(written), candidate) != std::end(written))
            return true;
    return false;
}

bool IsPublisherCode(const String& name, const String& text) {
    const String lowerName = LowerCase(name);
    return IsFrozenDateCode(name, text) ||
           std::find(std::begin(OwnCodeNames), std::end(OwnCodeNames), lowerName) !=
               std::end(OwnCodeNames);
}

String ReplaceCodesKey() {
    return ProductSubKey("Replace Codes");
}

TReplaceCodes ReadReplaceCodes(const TSettingsKey& settings) {
    TReplaceCodes codes;
    const TSettingsKey stored = settings.Key(ReplaceCodesKey());
    stored.Create();
    TStringList names;
    stored.GetValueNames(&names);
    for (int i = 0; i < names.Count(); ++i) {
        const TRegDataType type = stored.GetDataType(names[i]);
        if (type != rdString && type != rdExpandString)
            continue;
        codes.Names.push_back(names[i]);
        codes.Texts.push_back(stored.ReadString(names[i]));
    }
    return codes;
}

String ExpandCodes(String text, const TExpansionContext& context) {
    if (text.find("{{") == String::npos)
        return text;
    return TPageExpansion(text, context).Run();
}

String SelectDestinationText(const String& text, const TExpansionContext& context) {
    const size_t browser = context.BrowserPreview ? text.find(BrowserVariant) : String::npos;
    if (browser != String::npos)
        return BrowserVariantText(text, browser);
    return DestinationVariantText(text, context);
}

String RevisionStampText(const String& pageText, const String& kind) {
    const String page = LowerCase(pageText);
    const std::optional<TDateTime> major = StampDate(page, "<!-- lmr", "lmr -->");
    if (kind == "major" && !major) {
        if (Contains(page, "{{last minor revision}}") && Contains(page, "<!-- lr"))
            return "";
        return "Last revision: {{d mmmm yyyy}} at {{hh:nn}} {{GMT}}";
    }
    const std::optional<TDateTime> minor = StampDate(page, "<!-- lr", "lr -->");
    if (kind == "major")
        return RevisionLine("Last major revision: ", *major);
    if (kind != "minor" || !minor || *minor == major.value_or(0.0))
        return "";
    return RevisionLine("Minor revisions: ", *minor);
}
