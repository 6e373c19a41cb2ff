/*
 * Builds the attribute texts that element dialogs write and maps file paths to URLs against the
 * page's folder. QuotedValue relies on StartsReference so that an existing character reference is
 * not escaped a second time, and UnquotedValue turns back the three references QuotedValue writes.
 * PlainValue falls back to QuotedValue when a value is not a plain token. The path helpers all
 * work from the folder DialogPageFolder gives, and ImageSizeOf picks a TGlobalForm reader by
 * extension.
 */
#include "tags/DialogAttributes.h"

#include "editor/CorvaletForm.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/FileUtils.h"
#include "platform/StdCtrls.h"
#include "site/FilePane.h"
#include "tags/HTMLGlobal.h"
#include "widgets/QmFilSys.h"

#include <cctype>
#include <cstring>
#include <utility>

namespace {

// The cast keeps characters above 127, which are negative as plain char, inside the range
// std::isalnum accepts.
bool IsLetterOrDigit(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// "&name;" or "&#123;" or "&#x1F;" starting at position at.
bool StartsReference(const String& text, size_t at) {
    // at is the '&'; an optional '#' may follow it, and after '#' an optional 'x'. "&amp;" and
    // "&#x1F;" pass, while "&;", "&#;" and "& b" fail, since at least one letter or digit and then
    // ';' are required before the text ends.
    size_t i = at + 1;
    if (i < text.size() && text[i] == '#') {
        ++i;
        if (i < text.size() && (text[i] == 'x' || text[i] == 'X'))
            ++i;
    }
    const size_t first = i;
    while (i < text.size() && IsLetterOrDigit(text[i]))
        ++i;
    return i > first && i < text.size() && text[i] == ';';
}

// Letters, digits and % - . # _ only, so "50%" stays bare but "a b" does not; an empty value
// counts as plain.
bool IsPlainToken(const String& value) {
    for (char c : value)
        if (!IsLetterOrDigit(c) && c != '%' && c != '-' && c != '.' && c != '#' && c != '_')
            return false;
    return true;
}

} // namespace

String QuotedValue(const String& value, char quote) {
    String quoted;
    quoted.reserve(value.size());
    // Any quote mark other than '"' is written as "&#39;". "Tom & Jerry" gives "Tom &amp; Jerry",
    // while "a&amp;b" stays as it is.
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == quote)
            quoted += quote == '"' ? "&quot;" : "&#39;";
        else if (value[i] == '&' && !StartsReference(value, i))
            quoted += "&amp;";
        else
            quoted += value[i];
    }
    return quoted;
}

String UnquotedValue(const String& value) {
    static const std::pair<const char*, char> references[] = {
        {"&quot;", '"'}, {"&#39;", '\''}, {"&amp;", '&'}};
    String plain;
    plain.reserve(value.size());
    // The first reference that matches at i wins, and the index skips the rest of it, so
    // "&amp;quot;" gives "&quot;", decoded once and not twice.
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        for (const auto& [reference, character] : references)
            if (value.compare(i, std::strlen(reference), reference) == 0) {
                c = character;
                i += std::strlen(reference) - 1;
                break;
            }
        plain += c;
    }
    return plain;
}

String ScriptStringValue(const String& value, char quote) {
    String escaped;
    escaped.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' || c == quote)
            escaped += '\\';
        escaped += c;
        // The '<' is written first, then a backslash when "/" and "script" in any case follow, so
        // "</SCRIPT>" becomes "<\/SCRIPT>"; substr stops at the end of a short value.
        if (c == '<' && i + 1 < value.size() && value[i + 1] == '/' &&
            LowerCase(value.substr(i + 2, 6)) == "script")
            escaped += '\\';
    }
    return escaped;
}

String QuotedAttribute(const String& name, const String& value) {
    return value.empty() ? String() : " " + name + "=\"" + QuotedValue(value) + "\"";
}

String PlainValue(const String& value) {
    return IsPlainToken(value) ? value : "\"" + QuotedValue(value) + "\"";
}

String PlainAttribute(const String& name, const String& value) {
    return value.empty() ? String() : " " + name + "=" + PlainValue(value);
}

String CheckedOption(const TCheckBox* box, const String& name) {
    return box->Checked() ? " " + name : String();
}

String OnOffAttribute(const String& name, const TCheckBox* box) {
    return " " + name + (box->Checked() ? "=1" : "=0");
}

String PositionAttribute(const String& name, const TEdit* box, const TUpDown* upDown) {
    return box->Text().empty() ? String() : " " + name + "=" + IntToStr(upDown->Position());
}

String DialogPageFolder(const THTMLEMainForm& main) {
    const String file = main.ActiveFileName();
    if (!file.empty())
        return ExtractFilePath(file);
    return IncludeTrailingPathDelimiter(main.FilePane->FolderShown());
}

String URLFromPage(const String& filePath, const String& pageFolder) {
    return GlobalForm->RelativeURL(filePath, pageFolder);
}

String FileFromPage(const String& url, const String& pageFolder) {
    // An empty URL, one starting with PathDelim, or an empty folder returns the URL unchanged;
    // otherwise the folder "site" and "img/a.gif" give "site", a delimiter, then "img/a.gif".
    if (url.empty() || url[0] == PathDelim || pageFolder.empty())
        return url;
    return IncludeTrailingPathDelimiter(pageFolder) + url;
}

bool BrowseFromPage(TOpenDialog& dialog, const String& pageFolder, TEdit& box) {
    dialog.SetInitialDir(pageFolder);
    // On Cancel the box keeps its text.
    if (!dialog.Execute())
        return false;
    box.SetText(URLFromPage(dialog.FileName(), pageFolder));
    return true;
}

String ImageSizeOf(const String& path, char selector) {
    using TReader = String (TGlobalForm::*)(const String&, char);
    struct TKind {
        const char* Lower;
        const char* Upper;
        TReader Reader;
    };
    static const TKind kinds[] = {
        {".gif", ".GIF", &TGlobalForm::GetGifSize},
        {".jpg", ".JPG", &TGlobalForm::GetJpegSize},
        {".bmp", ".BMP", &TGlobalForm::GetBmpSize},
        {".png", ".PNG", &TGlobalForm::GetPngSize},
    };
    String size;
    // Every kind is tried, matched against exactly those two spellings, so "a.gif.jpg" ends with
    // the JPEG reader's answer and ".Gif" matches none.
    for (const TKind& kind : kinds)
        if (path.find(kind.Lower) != String::npos || path.find(kind.Upper) != String::npos)
            size = (GlobalForm->*kind.Reader)(path, selector);
    return size;
}
