#pragma once
// Expanding the codes an author writes between "{{" and "}}" while a page is published: dates
// and times, the page's name and path, the time-zone word, the revision dates and the user's
// replace codes with their per-destination variants. Plain text routines, so the publisher
// drives them with a snapshot of its settings and tests need no window.

#include "platform/DateTime.h"
#include "platform/SysUtils.h"
#include "services/Settings.h"

#include <functional>
#include <vector>

// The user's replace codes: names and their texts, kept in step.
struct TReplaceCodes {
    std::vector<String> Names;
    std::vector<String> Texts;

    // The index of the code of that name, compared without regard to case; -1 when missing.
    int IndexOf(const String& name) const;
};

// Whether a code's name is a date or time format: outside quoted texts it holds only the
// format's pieces (d, m, y, h, n, s, z, t, c, am/pm, a/p, ampm, aaa, aaaa, in any case) and
// characters that are neither letters nor digits, and at least one piece.
bool IsDateTimeFormatName(const String& name);
// Whether a replace code is a date that an older date dialog froze under its format's name: the
// name is a date or time format laid out as the dialog built them (two fields or more, each apart
// from the next: "dd/mm/yy", "h:nn am/pm", never a single field such as "dd" or "am/pm", nor
// fields run together such as "ms"), and the text is a date written in it (numbers where the
// format writes numbers, the locale's day and month names and am/pm texts where it writes those,
// the rest as the format writes it; blanks at either end and a zone word after it aside). The
// publisher writes such a code as the moment of publishing; any other replace code, whatever its
// name, is its own text.
bool IsFrozenDateCode(const String& name, const String& text);
// Whether the publisher fills in "{{" + name + "}}" itself rather than with a replace code of
// that name and text: one of its own codes (file name, path, zone, revisions...), or a date
// frozen under its format's name.
bool IsPublisherCode(const String& name, const String& text);

// The registry key of the user's replace codes, which the date/time dialog writes.
String ReplaceCodesKey();

// Reads the replace codes afresh under the program's key given (the registry's by default),
// creating their key when it is missing. Values that are not texts are no codes and are passed
// over.
TReplaceCodes ReadReplaceCodes(const TSettingsKey& settings = ProgramSettingsKey());

// What one page's expansion needs to know of the run.
struct TExpansionContext {
    String SourcePath;     // the source page's full path, after any renaming of the page
    String DestinationKey; // where variant keys are looked for (the publish folder or ISP name)
    // A preview copy: "[[Browser]]" variants first, browser sections left out.
    bool BrowserPreview = false;
    TReplaceCodes ReplaceCodes;
    std::function<TDateTime()> Clock; // empty: the program's clock (Now)
    // Shows a syntax error of the page or of a code (text, caption). The program's windows show it
    // in a message box (ShowCodeErrorBox); empty, it goes to the error output, so that a program
    // without windows loads none of the window system.
    std::function<void(const String& text, const String& caption)> ShowError;
};

// A syntax error in the application's message box, with the error icon.
void ShowCodeErrorBox(const String& text, const String& caption);

// How much the codes of one page may add to it, and how much of the codes' own texts may be read
// for it, all codes together.
constexpr size_t MaxCodeGrowth = 16 * 1024 * 1024;

// The page text with every code expanded, in the order the page names them; a replace code's text
// is expanded where it is put in. The cost is that of what is written: each code text is read once
// where it is put in, and a code whose expansion does not depend on where it stands is expanded
// once for the page. An unclosed "{{", a code whose text leads back to itself, codes nested more
// than 64 deep, or codes that would grow the page (or be read) by more than MaxCodeGrowth show
// "Syntax error: Unclosed {{" and raise EAbort: the whole run ends there.
// An unreadable revision stamp raises EConvertError.
String ExpandCodes(String text, const TExpansionContext& context);

// The variant of a replace code's text that applies to the context's destination key (the
// "[[Browser]]" one first in a preview); empty when none applies. An unclosed "[[" is reported
// and gives an empty text.
String SelectDestinationText(const String& text, const TExpansionContext& context);

// The text for "{{last major revision}}" (kind "major") or "{{last minor revision}}" (kind
// "minor"), read from the page's revision stamps; it may itself hold codes to expand. Stamp
// numbers are read with either a full stop or a comma as decimal separator; one that cannot be
// read raises EConvertError.
String RevisionStampText(const String& pageText, const String& kind);
