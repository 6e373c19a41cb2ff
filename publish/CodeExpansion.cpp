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

// Codes that keep producing codes would otherwise be expanded for ever.
constexpr int MaxPasses = 64;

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

// What the passes over one page hand on to each other.
struct TExpansionRun {
    bool ConvertToGmt = false;
    // The clock is read once for the page: its dates and times all show the moment of publishing,
    // even where the expansion goes past the end of a minute.
    std::optional<TDateTime> Moment;
    // Each replace code's text for this page, chosen and decoded when the page first names it.
    std::vector<std::optional<String>> CodeTexts;
    // Whether each replace code is a date frozen under its format's name, told when first named.
    std::vector<std::optional<bool>> FrozenDates;
};

// One pass over the text: every code in it expanded once.
class TExpansionPass {
public:
    // The expanded text may hold at most `limit` characters.
    TExpansionPass(const String& text, const TExpansionContext& context, size_t limit,
                   TExpansionRun& run)
        : FText(text), FContext(context), FLimit(limit), FRun(run) {}

    // The expanded text; codeInserted tells whether an inserted text holds codes of its own.
    String Run(bool& codeInserted) {
        // Codes usually grow the page a little; one allocation then serves the whole pass.
        FOut.reserve(std::min(FLimit, FText.size() + FText.size() / 16));
        size_t pos = 0;
        for (;;) {
            const size_t open = FText.find("{{", pos);
            if (open == String::npos)
                break;
            Append(std::string_view(FText).substr(pos, open - pos));
            const size_t close = FText.find('}', open + 2);
            if (close == String::npos)
                ReportUnclosedCode(FContext);
            pos = std::min(close + 2, FText.size());
            ExpandCode(FText.substr(open + 2, close - open - 2), pos);
        }
        Append(std::string_view(FText).substr(pos));
        codeInserted = FCodeInserted;
        return std::move(FOut);
    }

private:
    // A code that names itself many times multiplies the page within one pass: the bound is
    // checked before anything is added, and the buffer never grows past it.
    void Append(std::string_view part) {
        if (part.size() > FLimit - FOut.size())
            ReportUnclosedCode(FContext);
        const size_t needed = FOut.size() + part.size();
        if (needed > FOut.capacity())
            Grow(std::min(FLimit, std::max(needed, 2 * FOut.capacity())));
        FOut.append(part);
    }

    // A string that grows doubles its buffer whatever it was asked for; a new one gets just the
    // capacity asked.
    void Grow(size_t capacity) {
        String grown;
        grown.reserve(capacity);
        grown.append(FOut);
        FOut.swap(grown);
    }

    void ExpandCode(const String& name, size_t& pos) {
        const String lowerName = LowerCase(name);
        if (lowerName == "#browser")
            return;
        if (lowerName == "browser#") {
            if (FContext.BrowserPreview)
                pos = SkipBrowserSection(pos);
            return;
        }
        const int code = FContext.ReplaceCodes.IndexOf(name);
        if (code >= 0 && !IsFrozenDate(static_cast<size_t>(code)))
            InsertReplaceCode(static_cast<size_t>(code));
        else if (lowerName == "filename")
            Append(ExtractFileName(FContext.SourcePath));
        else if (lowerName == "fullpath")
            Append(FContext.SourcePath);
        else if (lowerName == "convgmt")
            FRun.ConvertToGmt = true;
        else if (lowerName == "gmt")
            Append(DaylightInForce() ? "BST" : "GMT");
        else if (lowerName == "gmtadjust")
            FOneHour = FOneHour || DaylightInForce();
        else if (lowerName == "last major revision")
            InsertRevision(FMajorRevision, "major");
        else if (lowerName == "last minor revision")
            InsertRevision(FMinorRevision, "minor");
        else
            InsertDateTime(name);
    }

    // In a preview the section up to its end marker is left out, the marker with it.
    size_t SkipBrowserSection(size_t pos) const {
        const size_t end = FText.find(BrowserSectionEnd, pos);
        return end == String::npos ? FText.size()
                                   : end + std::char_traits<char>::length(BrowserSectionEnd);
    }

    bool IsFrozenDate(size_t code) {
        std::optional<bool>& frozen = FRun.FrozenDates[code];
        if (!frozen)
            frozen = IsFrozenDateCode(FContext.ReplaceCodes.Names[code],
                                      FContext.ReplaceCodes.Texts[code]);
        return *frozen;
    }

    void InsertReplaceCode(size_t code) {
        std::optional<String>& text = FRun.CodeTexts[code];
        if (!text) {
            const String& codeText = FContext.ReplaceCodes.Texts[code];
            text = StringReplace(
                Contains(codeText, "[[") ? SelectDestinationText(codeText, FContext) : codeText,
                "\\n", "\r\n", rfReplaceAll);
        }
        FCodeInserted = FCodeInserted || Contains(*text, "{{");
        Append(*text);
    }

    // The stamps are read from the text this pass works on, so once per pass is enough.
    void InsertRevision(std::optional<String>& revision, const char* kind) {
        if (!revision)
            revision = RevisionStampText(FText, kind);
        FCodeInserted = FCodeInserted || Contains(*revision, "{{");
        Append(*revision);
    }

    void InsertDateTime(const String& format) {
        if (!FRun.Moment)
            FRun.Moment = FContext.Clock ? FContext.Clock() : Now();
        TDateTime now = *FRun.Moment;
        if (FRun.ConvertToGmt) {
            TIME_ZONE_INFORMATION zone;
            const bool daylight = GetTimeZoneInformation(zone) == TIME_ZONE_ID_DAYLIGHT;
            now += (zone.Bias + zone.StandardBias + (daylight ? zone.DaylightBias : 0)) / 1440.0;
        }
        if (FOneHour)
            now -= 1.0 / 24;
        Append(FormatDateTime(format, now));
        FOneHour = false;
        FRun.ConvertToGmt = false;
    }

    static bool DaylightInForce() {
        TIME_ZONE_INFORMATION zone;
        return GetTimeZoneInformation(zone) == TIME_ZONE_ID_DAYLIGHT;
    }

    const String& FText;
    const TExpansionContext& FContext;
    const size_t FLimit;
    TExpansionRun& FRun;
    bool FOneHour = false;
    bool FCodeInserted = false;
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
    if (!IsDateTimeFormatName(name))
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
    const size_t limit = text.size() + MaxCodeGrowth;
    TExpansionRun run;
    run.CodeTexts.resize(context.ReplaceCodes.Texts.size());
    run.FrozenDates.resize(context.ReplaceCodes.Texts.size());
    bool codeInserted = false;
    String expanded = TExpansionPass(text, context, limit, run).Run(codeInserted);
    for (int pass = 1; codeInserted; ++pass) {
        if (pass == MaxPasses)
            ReportUnclosedCode(context);
        expanded = TExpansionPass(expanded, context, limit, run).Run(codeInserted);
    }
    return expanded;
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
