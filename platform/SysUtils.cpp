/*
 * Implements the text and number helpers declared in the header: 1-based substring routines,
 * ASCII-only case changes and comparisons, trimming, line-end conversion, and integer and float
 * conversion. Line ends become CR LF either in one pass over a whole string or block by block
 * through TLineBreakAdjuster. TLineBreakAdjuster counts each kind of line end so that the most
 * common style can be reported. ForEachPieceInLineBreakStyle turns CR LF text back into a chosen
 * style in bounded pieces. Number parsing checks the syntax here and leaves the arithmetic to
 * std::from_chars. Format runs printf under the C locale so the decimal point stays a full stop.
 */
#include "platform/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <utility>

namespace {

// Bytes are compared as unsigned, so a byte of 128 or more sorts after every ASCII character
// rather than before it.
int ByteDifference(char a, char b) {
    return static_cast<int>(static_cast<unsigned char>(a)) -
           static_cast<int>(static_cast<unsigned char>(b));
}

// Every byte from 0 to 32 counts, so tab, CR, LF and NUL are trimmed; the unsigned cast keeps
// bytes of 128 and up, which a signed char would read as negative.
bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The first CR or LF at or after from. find_first_of looks each byte up in its set through a call
// of its own, several times slower on a page of megabytes.
size_t FindLineBreak(std::string_view s, size_t from) {
    for (size_t at = from; at < s.size(); ++at)
        if (s[at] == '\r' || s[at] == '\n')
            return at;
    return std::string_view::npos;
}

// The kind of line end that starts at a CR or LF.
TTextLineBreakStyle LineBreakStyleAt(std::string_view s, size_t at) {
    // Precondition: s[at] is CR or LF, as FindLineBreak returns. A CR is CR LF only when an LF
    // follows inside s, so a CR at the very end of s reads as a lone CR.
    if (s[at] == '\n')
        return tlbsLF;
    return at + 1 < s.size() && s[at + 1] == '\n' ? tlbsCRLF : tlbsCR;
}

// counts is indexed by TTextLineBreakStyle. Style starts at CR LF and is replaced only on a
// strictly larger count, LF checked before CR, which gives the tie order CR LF, LF, CR: counts of
// LF 3, CR LF 3, CR 1 keep CR LF, and Mixed is set because more than one kind is nonzero.
TLineBreaks MostCommonLineBreaks(const size_t (&counts)[3]) {
    TLineBreaks found;
    for (TTextLineBreakStyle style : {tlbsLF, tlbsCR})
        if (counts[style] > counts[found.Style])
            found.Style = style;
    found.Mixed = (counts[tlbsLF] > 0) + (counts[tlbsCRLF] > 0) + (counts[tlbsCR] > 0) > 1;
    return found;
}

// The C library formats with the thread's locale, which Qt sets from the environment; a comma
// locale would then write "1,5" into files that must read "1.5". Formatting runs under "C".
class CNumericFormatting {
public:
    // Switches this thread to the C locale and keeps the one it had; the destructor puts that
    // back, so formatting inside a scope leaves the caller's locale as it was. Copying is deleted
    // so the previous locale is restored exactly once.
    CNumericFormatting() : FPrevious(uselocale(CLocale())) {}
    ~CNumericFormatting() { uselocale(FPrevious); }
    CNumericFormatting(const CNumericFormatting&) = delete;
    CNumericFormatting& operator=(const CNumericFormatting&) = delete;

private:
    static locale_t CLocale() {
        // Made on first use and kept for the life of the process, so repeated formatting creates
        // no new locale.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t FPrevious;
};

[[noreturn]] void RaiseInvalidInteger(const String& s) {
    throw EConvertError("'" + s + "' is not a valid integer value");
}

[[noreturn]] void RaiseInvalidFloat(const String& s) {
    throw EConvertError("'" + s + "' is not a valid floating point value");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the integer text as the framework's Val does; false for anything it would reject.
bool ParseInteger(const String& s, int& value) {
    // Blanks are skipped only before the sign, and anything after the digits fails. Each digit is
    // added to a 64-bit magnitude that is checked against the limit at once, so the sum cannot
    // overflow.
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && UpCase(s[i + 1]) == 'X') {
        hex = true;
        i += 2;
    }
    // An empty text, a bare sign, or a "$" or "0x" with no digits after it fails here. "0x" needs
    // a character after the 0, so a lone "0" is read as decimal.
    if (i == s.size())
        return false;
    // Decimal allows 2147483647, or 2147483648 after a minus. Hex allows FFFFFFFF, and the cast
    // below wraps it, so "$FFFFFFFF" gives -1 and "-$10" gives -16.
    const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    const int base = hex ? 16 : 10;
    uint64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        int digit = hex ? HexDigitValue(s[i]) : (IsDigit(s[i]) ? s[i] - '0' : -1);
        if (digit < 0)
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return false;
    }
    // For "-2147483648" the magnitude is 0x80000000. 0u minus it is 0x80000000 again, which the
    // signed cast reads as the smallest int.
    const auto bits = static_cast<uint32_t>(magnitude);
    value = static_cast<int32_t>(negative ? 0u - bits : bits);
    return true;
}

// Checks the framework's float syntax and rewrites the text with a full stop for from_chars,
// which reads no sign "+" and no surrounding blanks.
bool NormaliseFloatText(const String& s, char decimalSeparator, String& normalised) {
    // The whole trimmed text must be an optional sign, digits with at most one separator, and an
    // optional E or e with its own sign and at least one digit. One digit before or after the
    // separator is enough: with ',' as separator, "5," and ",5" pass but "," fails. "+1,5E+3"
    // becomes "1.5e3".
    const String text = Trim(s);
    size_t i = 0;
    normalised.clear();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            normalised += '-';
        ++i;
    }
    size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits)
        normalised += text[i];
    if (i < text.size() && text[i] == decimalSeparator) {
        normalised += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits)
            normalised += text[i];
    }
    if (digits == 0)
        return false;
    if (i < text.size() && UpCase(text[i]) == 'E') {
        normalised += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            if (text[i] == '-')
                normalised += '-';
            ++i;
        }
        size_t exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits)
            normalised += text[i];
        if (exponentDigits == 0)
            return false;
    }
    return i == text.size();
}

// The digits of |value| rounded to 15 significant digits, without trailing zeros, and the
// decimal exponent of the first digit.
void SignificantDigits(double value, String& digits, int& exponent) {
    // Scientific format with 14 decimals gives 15 significant digits, rounded, such as
    // "2.50000000000000e+00". The digit before the point and those after it give "25" once
    // trailing zeros go, and stoi reads "+00" as 0. The sign is dropped here and put back by
    // FloatToStr.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::scientific, 14);
    const String text(buffer, result.ptr);
    const size_t e = text.find('e');
    digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    exponent = std::stoi(text.substr(e + 1));
}

// exponent is the decimal place of the first digit. Below zero, zeros fill the gap after the
// point: "25" at -2 gives "0.025". Otherwise exponent + 1 digits are whole: "25" at 0 gives "2.5",
// and "25" at 3 pads to "2500" with no separator.
String FixedNotation(const String& digits, int exponent, char decimalSeparator) {
    if (exponent < 0)
        return "0" + String(1, decimalSeparator) + String(-exponent - 1, '0') + digits;
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole)
        return digits + String(whole - digits.size(), '0');
    return digits.substr(0, whole) + decimalSeparator + digits.substr(whole);
}

// "1" at 20 gives "1E20" and "123" at -7 gives "1.23E-7": the exponent has no plus sign and no
// leading zeros.
String ScientificNotation(const String& digits, int exponent, char decimalSeparator) {
    String mantissa = digits.substr(0, 1);
    if (digits.size() > 1)
        mantissa += decimalSeparator + digits.substr(1);
    return mantissa + "E" + std::to_string(exponent);
}

} // namespace

// Digits are tested before UpCase; letters are folded so that a to f and A to F both give 10 to
// 15.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = UpCase(c);
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The 0-based find position plus one: Pos("c", "abc") is 3.
int Pos(const String& sub, const String& s) {
    if (sub.empty())
        return 0;
    size_t found = s.find(sub);
    return found == String::npos ? 0 : static_cast<int>(found) + 1;
}

// An index below 1 becomes 1, and a count running past the end takes only what is there:
// Copy("abc", 2, 10) is "bc". An index past the end, or a count of 0 or less, gives an empty text.
String Copy(const String& s, int index, int count) {
    if (index < 1)
        index = 1;
    if (count <= 0 || index > static_cast<int>(s.size()))
        return String();
    return s.substr(index - 1, count);
}

// An index outside 1 to the length, or a count of 0 or less, leaves s unchanged; a count past the
// end erases to the end.
void Delete(String& s, int index, int count) {
    if (index < 1 || index > static_cast<int>(s.size()) || count <= 0)
        return;
    s.erase(index - 1, count);
}

// An index below 1 inserts at the start, and one past the end appends: inserting "x" at 99 into
// "ab" gives "abx".
void Insert(const String& sub, String& s, int index) {
    if (index < 1)
        index = 1;
    const size_t at = std::min(static_cast<size_t>(index - 1), s.size());
    s.insert(at, sub);
}

String UpperCase(const String& s) {
    String result = s;
    for (char& c : result)
        c = UpCase(c);
    return result;
}

String LowerCase(const String& s) {
    String result = s;
    for (char& c : result)
        c = LowCase(c);
    return result;
}

// The same ASCII-only folding as UpperCase; every other byte is kept.
String AnsiUpperCase(const String& s) {
    return UpperCase(s);
}
String AnsiLowerCase(const String& s) {
    return LowerCase(s);
}

// When one text is a prefix of the other, the shorter sorts first by the length difference: "ab"
// against "abc" gives -1.
int CompareStr(const String& a, const String& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i])
            return ByteDifference(a[i], b[i]);
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

// Letter by letter in upper case, as CompareStr on upper-cased copies would compare them: lists
// search with it item by item, so no copy is made.
int CompareText(std::string_view a, std::string_view b) {
    // Because both sides are folded to upper case, '_' sorts after the letters: 'a' against '_'
    // gives 'A' - '_', which is -30.
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const char upperA = UpCase(a[i]);
        const char upperB = UpCase(b[i]);
        if (upperA != upperB)
            return ByteDifference(upperA, upperB);
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

// From the end: the paths that lists are searched for share their folders and differ in their
// names, so a mismatch shows within a few characters.
bool SameText(std::string_view a, std::string_view b) {
    // Different lengths fail at once. The exact byte test runs first, so equal bytes skip both
    // UpCase calls.
    if (a.size() != b.size())
        return false;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i] && UpCase(a[i]) != UpCase(b[i]))
            return false;
    return true;
}

// Each match first copies the text before it from s, not from the folded copy, so unmatched text
// keeps its case, then appends newPattern. The search resumes after the match, so inserted text is
// never searched. Replacing "a" with "aa" in "banana" gives "baanana", or "baanaanaa" with
// rfReplaceAll.
String StringReplace(const String& s, const String& oldPattern, const String& newPattern,
                     TReplaceFlags flags) {
    if (oldPattern.empty())
        return s;
    // Case folding keeps every byte in its place, so positions in the folded copy hold for s.
    const bool ignoreCase = flags & rfIgnoreCase;
    const String folded = ignoreCase ? UpperCase(s) : String();
    const String& searched = ignoreCase ? folded : s;
    const String pattern = ignoreCase ? UpperCase(oldPattern) : oldPattern;
    String result;
    size_t from = 0;
    for (size_t found; (found = searched.find(pattern, from)) != String::npos;) {
        result.append(s, from, found - from).append(newPattern);
        from = found + pattern.size();
        if (!(flags & rfReplaceAll))
            break;
    }
    return result.append(s, from);
}

String TrimLeft(const String& s) {
    size_t first = 0;
    while (first < s.size() && IsBlankOrControl(s[first]))
        ++first;
    return s.substr(first);
}

String TrimRight(const String& s) {
    size_t end = s.size();
    while (end > 0 && IsBlankOrControl(s[end - 1]))
        --end;
    return s.substr(0, end);
}

// Trimming the right end first leaves TrimLeft a shorter text to copy.
String Trim(const String& s) {
    return TrimLeft(TrimRight(s));
}

// Most texts already are: they need no second copy.
bool HasOnlyCrLfLineBreaks(std::string_view s, bool finalLineBreak) {
    // Each break found must be a CR followed by LF, and the next search starts two bytes on, past
    // the LF. With finalLineBreak a nonempty text must end with an LF, which the loop has already
    // shown to be part of a CR LF.
    for (size_t at = FindLineBreak(s, 0); at != std::string_view::npos;
         at = FindLineBreak(s, at + 2))
        if (s[at] != '\r' || at + 1 == s.size() || s[at + 1] != '\n')
            return false;
    return !finalLineBreak || s.empty() || s.back() == '\n';
}

String AdjustLineBreaks(String s, bool finalLineBreak) {
    TLineBreaks found;
    return AdjustLineBreaks(std::move(s), finalLineBreak, found);
}

// found is reset first, so a text that comes back unchanged reports CR LF with no mixing. The
// reserve adds one byte in 32 for lone breaks that grow to CR LF, plus two for a final CR LF.
// Finish must follow the last Append, or a CR ending s is lost. The final CR LF is added only when
// the result does not already end with an LF.
String AdjustLineBreaks(String s, bool finalLineBreak, TLineBreaks& found) {
    found = TLineBreaks();
    if (HasOnlyCrLfLineBreaks(s, finalLineBreak))
        return s;
    String result;
    result.reserve(s.size() + s.size() / 32 + 2);
    TLineBreakAdjuster adjuster;
    adjuster.Append(s, result);
    adjuster.Finish(result);
    if (finalLineBreak && !result.empty() && result.back() != '\n')
        result += "\r\n";
    found = adjuster.Found();
    return result;
}

// The text between line ends other than CR LF is copied in runs, CR LF ends and all.
void TLineBreakAdjuster::Append(std::string_view block, String& out) {
    // A CR held from the last block is settled first. An LF at this block's start makes it a CR
    // LF, and that LF is dropped from the block; otherwise the CR was a lone CR. Either way CR LF
    // is written, and a CR at this block's end is held back in turn.
    if (block.empty())
        return;
    if (FHeldCr) {
        FHeldCr = false;
        bool crlf = block.front() == '\n';
        ++FCounts[crlf ? tlbsCRLF : tlbsCR];
        out += "\r\n";
        if (crlf)
            block.remove_prefix(1);
    }
    if (!block.empty() && block.back() == '\r') {
        FHeldCr = true;
        block.remove_suffix(1);
    }
    size_t done = 0;
    for (size_t end = FindLineBreak(block, 0); end != std::string_view::npos;) {
        TTextLineBreakStyle style = LineBreakStyleAt(block, end);
        ++FCounts[style];
        // A CR LF stays inside the current run, which keeps growing from done. Only a lone CR or
        // LF cuts the run; it is replaced by CR LF, and done moves past its single byte. The block
        // "a\nb\r\nc" writes "a", then CR LF, then "b\r\nc" in one append.
        if (style == tlbsCRLF) {
            end = FindLineBreak(block, end + 2);
            continue;
        }
        out.append(block.substr(done, end - done));
        out += "\r\n";
        done = end + 1;
        end = FindLineBreak(block, done);
    }
    out.append(block.substr(done));
}

// A CR still held when the text ends had nothing after it, so it counts as a lone CR.
void TLineBreakAdjuster::Finish(String& out) {
    if (!FHeldCr)
        return;
    FHeldCr = false;
    ++FCounts[tlbsCR];
    out += "\r\n";
}

TLineBreaks TLineBreakAdjuster::Found() const {
    return MostCommonLineBreaks(FCounts);
}

// Runs shorter than PieceSize are gathered into piece, each followed by the style's line break,
// and piece goes to take once it reaches PieceSize. A longer run first flushes what was gathered,
// then goes to take on its own, straight from text. A nonzero result from take stops everything
// and is returned. The last line gets no break added, and an empty text never calls take and
// returns 0.
int ForEachPieceInLineBreakStyle(std::string_view text, TTextLineBreakStyle style,
                                 const TPieceTake& take) {
    // Short lines are gathered into pieces of this size; a longer run goes as it is.
    constexpr size_t PieceSize = 1 << 16;
    const std::string_view lineBreak = style == tlbsLF ? "\n" : style == tlbsCR ? "\r" : "\r\n";
    String piece;
    piece.reserve(PieceSize + lineBreak.size());
    const auto takeGathered = [&] {
        const int result = piece.empty() ? 0 : take(piece);
        piece.clear();
        return result;
    };
    for (size_t done = 0; done < text.size();) {
        // A last line with no break after it ends at the end of the text.
        const size_t end = std::min(FindLineBreak(text, done), text.size());
        const std::string_view run = text.substr(done, end - done);
        if (run.size() < PieceSize) {
            piece.append(run);
        } else {
            if (const int result = takeGathered())
                return result;
            if (const int result = take(run))
                return result;
        }
        if (end == text.size())
            break;
        piece.append(lineBreak);
        // A CR LF in the source is two bytes, a lone CR or LF one. A text ending with a break
        // reaches done == size here and the loop ends, with no empty line added.
        done = end + (LineBreakStyleAt(text, end) == tlbsCRLF ? 2 : 1);
        if (piece.size() >= PieceSize)
            if (const int result = takeGathered())
                return result;
    }
    return takeGathered();
}

// The reserve uses the source size, since turning CR LF into a one-byte style only shrinks the
// text.
String AdjustLineBreaks(const String& s, TTextLineBreakStyle style) {
    String result;
    result.reserve(s.size());
    ForEachPieceInLineBreakStyle(s, style, [&](std::string_view piece) {
        result.append(piece);
        return 0;
    });
    return result;
}

String IntToStr(int64_t value) {
    return std::to_string(value);
}

// A negative value down to the 32-bit minimum is masked to its low 32 bits, so -1 gives
// "FFFFFFFF"; a value below that keeps all 64 bits. digits is a minimum width padded with zeros,
// and a negative width counts as 0.
String IntToHex(int64_t value, int digits) {
    uint64_t bits = static_cast<uint64_t>(value);
    if (value < 0 && value >= std::numeric_limits<int32_t>::min())
        bits &= 0xFFFFFFFFull;
    return Format("%0*llX", std::max(digits, 0), static_cast<unsigned long long>(bits));
}

int StrToInt(const String& s) {
    int value = 0;
    if (!ParseInteger(s, value))
        RaiseInvalidInteger(s);
    return value;
}

bool TryStrToInt(const String& s, int& value) {
    return ParseInteger(s, value);
}

int StrToIntDef(const String& s, int defaultValue) {
    int value = 0;
    return ParseInteger(s, value) ? value : defaultValue;
}

// vsnprintf first measures the output on a copy of the arguments, then writes into a string of
// that length. The size passed counts the terminator, which lands in the string's own terminating
// slot. A length of 0, or an error, gives an empty text.
String Format(const char* format, ...) {
    CNumericFormatting cLocale;
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    String result;
    if (length > 0) {
        result.resize(static_cast<size_t>(length));
        std::vsnprintf(result.data(), result.size() + 1, format, args);
    }
    va_end(args);
    return result;
}

String FloatToStr(double value) {
    return FloatToStr(value, '.');
}

// NaN, the infinities and zero are spelled out, since SignificantDigits needs a nonzero finite
// value. 123456789012345678 has exponent 17 and gives "1.23456789012346E17", and 0.000001 has
// exponent -6 and gives "1E-6".
String FloatToStr(double value, char decimalSeparator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0)
        return "0";
    String digits;
    int exponent = 0;
    SignificantDigits(value, digits, exponent);
    // Fixed notation while the whole part fits the 15 digits and the value is at least 0.00001.
    const bool fixed = exponent < 15 && exponent >= -5;
    const String text = fixed ? FixedNotation(digits, exponent, decimalSeparator)
                              : ScientificNotation(digits, exponent, decimalSeparator);
    return value < 0 ? "-" + text : text;
}

double StrToFloat(const String& s) {
    return StrToFloat(s, '.');
}

namespace {

// from_chars must succeed and use the whole text. A value outside the range of double sets
// result_out_of_range, so "1E400" is rejected.
bool ReadFloat(const String& s, char decimalSeparator, double& value) {
    String normalised;
    if (!NormaliseFloatText(s, decimalSeparator, normalised))
        return false;
    const char* end = normalised.data() + normalised.size();
    auto result = std::from_chars(normalised.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace

double StrToFloat(const String& s, char decimalSeparator) {
    double value = 0;
    if (!ReadFloat(s, decimalSeparator, value))
        RaiseInvalidFloat(s);
    return value;
}

// Always reads with a full stop, like the one-argument StrToFloat.
bool TryStrToFloat(const String& s, double& value) {
    return ReadFloat(s, '.', value);
}
