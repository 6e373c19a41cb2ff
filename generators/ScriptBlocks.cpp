/*
 * Builds the HTML and JavaScript that the page generators insert: a drop-down link menu, a
 * time-limited image, a last-modified date and mouse-over buttons. Scripts shared in the page head
 * are bounded by marker comments. FindHeadPart and LocateScript look for those markers to tell
 * whether a script is absent, whole or damaged before anything is added. The mouse-over script
 * keeps a count of its buttons in a comment. ExtendMouseOverScript adds one button's images by
 * editing a TPageText in place, and InsertAt and ReplaceAt keep its caret on the same character.
 */
#include "generators/ScriptBlocks.h"

#include "tags/DialogAttributes.h"

#include <cctype>

namespace {

const char* const CRLF = "\r\n";

// Case-sensitive.
bool Holds(const String& text, const String& what) {
    return text.find(what) != String::npos;
}

} // namespace

// The caret follows its character: with the caret at 10, 5 characters inserted at 10 leave it at
// 10, unless aheadOfCaret is set, which moves it to 15.
void TPageText::InsertAt(size_t position, const String& piece, bool aheadOfCaret) {
    Text.insert(position, piece);
    const size_t caret = static_cast<size_t>(Caret);
    if (position < caret || (position == caret && aheadOfCaret))
        Caret += static_cast<int>(piece.size());
}

// A caret after the replaced span shifts by the change in length; a caret inside the span goes to
// its start. Replacing 3 characters at 10 with 1 moves a caret at 20 to 18, and one at 12 to 10.
void TPageText::ReplaceAt(size_t position, size_t count, const String& piece) {
    Text.replace(position, count, piece);
    const size_t caret = static_cast<size_t>(Caret);
    if (caret >= position + count)
        Caret += static_cast<int>(piece.size()) - static_cast<int>(count);
    else if (caret > position)
        Caret = static_cast<int>(position);
}

// Each set holds the start marker, the end marker and the function's opening text, in that order.
const TScriptMarks DropLinksMarks{"**DropLinks Script**", "<!-- **End of DropLinks List** -->",
                                  "function go_DropList("};
const TScriptMarks TimeLimitedMarks{"<!-- **Time-Limited Image Script** -->",
                                    "<!-- **End of time-limited image script** -->",
                                    "function ntm("};

const String DamagedScriptMessage =
    "The marker comments of this script on the page are damaged or missing, so the script "
    "cannot be added to.\r\nRepair or remove the script's part by hand and try again. The page "
    "has not been changed.";

// Absent only when none of the three texts appears. Present when both markers appear and the start
// comes first; the function text is not checked in that case. Anything else, such as a lone
// marker, markers out of order, or the function without markers, is Damaged.
THeadState FindHeadPart(const String& text, const TScriptMarks& marks) {
    const size_t start = text.find(marks.Found);
    const size_t end = text.find(marks.End);
    if (start == String::npos && end == String::npos && !Holds(text, marks.Function))
        return THeadState::Absent;
    if (start != String::npos && end != String::npos && start < end)
        return THeadState::Present;
    return THeadState::Damaged;
}

// Counts matches that do not overlap: "aa" in "aaaa" gives 2.
int CountOccurrences(const String& text, const String& what) {
    int count = 0;
    for (size_t at = text.find(what); at != String::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

size_t FindHeadEnd(const String& text) {
    return UpperCase(text).find("</HEAD>");
}

// Every line ends with CR LF, the last one included.
String JoinLines(const std::vector<String>& lines) {
    String joined;
    for (const String& line : lines)
        joined += line + CRLF;
    return joined;
}

// ---- Drop-down link menu ----

String DropLinksHeadPart() {
    return JoinLines({"<!-- **DropLinks Script** -->",
                      "<SCRIPT LANGUAGE=\"Javascript\" TYPE=\"text/javascript\"><!--",
                      "function go_DropList(link, windowname){if(link == \"\")return;",
                      "var anewwin;if (windowname != \"\") anewwin = window.open(\"\",windowname);",
                      "else anewwin = this.window;anewwin.location = link;}", "//-->", "</SCRIPT>",
                      "<!-- **End of DropLinks List** -->"}) +
           CRLF;
}

namespace {

// Accepts an ASCII script identifier: letters, digits, "_" and "$", not starting with a digit.
// "menu1" passes; "my menu" and "1st" do not.
bool IsScriptName(const String& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$')
            return false;
    return true;
}

// The menu as a member of its owner in script that stands in an attribute: by a dot when its
// name allows, else by its name in a string, so that any name the user typed finds the menu.
String MenuReference(const String& owner, const String& menuName) {
    if (IsScriptName(menuName))
        return owner + "." + menuName;
    // With owner "this.form", the name "go" gives this.form.go, and "my menu" gives this.form['my
    // menu'] with its text escaped for the string and then for the attribute.
    return owner + "['" + QuotedValue(ScriptStringValue(menuName, '\'')) + "']";
}

// The window's name as the script's string argument, in an attribute.
String WindowArgument(const TDropMenu& menu) {
    // Empty when no new window is wanted; go_DropList then loads the link in the same window.
    return menu.NewWindow ? QuotedValue(ScriptStringValue(menu.WindowName, '\'')) : String();
}

// A link whose address runs the menu's choice; the scheme makes the browser run it as script.
String ScriptLinkStart(const TDropMenu& menu) {
    // A link's script address has no this.form, so the menu is reached through the document and
    // the form's name.
    const String list = MenuReference("document." + menu.FormName, menu.MenuName);
    return "&nbsp;&nbsp;<A HREF=\"javascript:b=" + list + ".selectedIndex;go_DropList(" + list +
           ".options[b].value,'" + WindowArgument(menu) + "')\">";
}

String ActivationLine(const TDropMenu& menu) {
    const String m = MenuReference("this.form", menu.MenuName);
    switch (menu.Activation) {
    case daButton:
        // The button sits inside the form, so its handler reaches the menu through this.form.
        return "<INPUT TYPE=\"Button\" VALUE=\"" + QuotedValue(menu.ClickText) + "\"" +
               " onClick=\"b=" + m + ".selectedIndex;go_DropList(" + m + ".options[b].value,'" +
               WindowArgument(menu) + "')\">";
    case daText:
        return ScriptLinkStart(menu) + menu.ClickText + "</A>" + CRLF;
    case daImage:
        return ScriptLinkStart(menu) + menu.ImageTag + "</A>" + CRLF;
    case daSelection:
        // The SELECT's own onChange handles this case, so no extra line is added.
        break;
    }
    return "";
}

} // namespace

String MenuNameAttribute(const String& menuName) {
    return "<SELECT NAME=\"" + QuotedValue(menuName) + "\"";
}

std::vector<String> DropMenuLines(const TDropMenu& menu) {
    std::vector<String> lines{"<!-- **DropDown Menu Start** -->"};
    // Left alignment opens nothing.
    String opening = menu.Align == alignCenter  ? "<CENTER>"
                     : menu.Align == alignRight ? "<DIV ALIGN=RIGHT>"
                                                : "";
    if (menu.Border)
        opening += "<TABLE CELLSPACING=0" + PlainAttribute("BORDER", menu.BorderSize) +
                   " BGCOLOR=" + menu.Colour + "><TR><TD ALIGN=CENTER VALIGN=MIDDLE><BR>";
    if (!opening.empty())
        lines.push_back(opening);
    lines.push_back("<FORM NAME=\"" + menu.FormName + "\">");
    if (menu.Border)
        lines.push_back("&nbsp;&nbsp;&nbsp;&nbsp;");
    String select = MenuNameAttribute(menu.MenuName);
    // With this choice the menu acts as soon as it changes, always in the same window.
    if (menu.Activation == daSelection)
        select += " onChange=\"b=this.selectedIndex;go_DropList(this.options[b].value,'')\"";
    lines.push_back(select + ">");
    for (const auto& [text, url] : menu.Entries)
        lines.push_back("<OPTION Value=\"" + QuotedValue(url) + "\">" + text);
    // The extra CR LF, added after the line's own CR LF, leaves an empty line after the list.
    lines.push_back(String("</SELECT>") + CRLF);
    lines.push_back(ActivationLine(menu));
    if (menu.Border)
        lines.push_back("&nbsp;&nbsp;&nbsp;&nbsp;");
    // Closes in the reverse order of the opening: form, then table, then the alignment element.
    String closing = "</FORM>";
    if (menu.Border)
        closing += "</TD></TR></TABLE>";
    if (menu.Align == alignCenter)
        closing += "</CENTER>";
    else if (menu.Align == alignRight)
        closing += "</DIV>";
    lines.push_back(closing);
    lines.push_back("<!-- **DropDown Menu End** -->");
    return lines;
}

// ---- Time-limited image ----

String TimeLimitedHeadPart() {
    // ntm writes its image and text only while no more than Period days have passed since
    // Day/Month/Year; a Period of 7 gives 604800000 ms.
    return "<!-- **Time-Limited Image Script** -->\r\n<SCRIPT LANGUAGE= \"JavaScript\" "
           "TYPE=\"text/javascript\"><!--\r\nfunction "
           "ntm(Day,Month,Year,Period,Src,Width,Height,Alt,Text){var realYear = "
           "Year;if (realYear < 50)realYear += 100;\r\nvar ADate = new Date(Year, "
           "Month-1, Day);var newDate = new Date();var endtime = "
           "Period*24*60*60*1000;\r\nif ((newDate.getTime()-ADate.getTime()) <=  "
           "endtime){if (Src!=\"\")document.write(\"<IMG SRC='\"+Src+\"'"
           " WIDTH=\"+Width+\""
           " HEIGHT=\"+Height+\""
           " ALT='\"+Alt+\"' BORDER=0 ALIGN=ABSMIDDLE>\");if (Text != "
           "'')document.write(Text);}}\r\n//-->\r\n</SCRIPT>\r\n<!-- **End of time-limited "
           "image script** -->\r\n";
}

namespace {

// The function writes its image's source and ALT text into attributes between apostrophes.
String WrittenAttributeValue(const String& value) {
    // The value is first escaped for the apostrophe-quoted attribute and then for the
    // double-quoted script string. The page undoes these in reverse: the script string is read
    // first, then the written attribute.
    return ScriptStringValue(QuotedValue(value, '\''), '"');
}

} // namespace

String TimeLimitedBody(const TTimeLimitedCall& call) {
    return "<SCRIPT LANGUAGE= \"JavaScript\" TYPE=\"text/javascript\"><!--\r\nntm(" +
           IntToStr(call.Day) + "," + IntToStr(call.Month) + "," + IntToStr(call.Year) + "," +
           IntToStr(call.Period) + ",\"" + WrittenAttributeValue(call.Src) + "\"," +
           IntToStr(call.Width) + "," + IntToStr(call.Height) + ",\"" +
           WrittenAttributeValue(call.Alt) + "\",\"" + ScriptStringValue(call.Text, '"') +
           "\");//--></SCRIPT>\r\n";
}

// ---- Last-modified date ----

// Built by appending: GCC 12 warns falsely of bounds in a long chain of + on literals.
String LastModifiedBlock(const String& textBefore) {
    String block = "<!-- **Script - Date Last Modified** -->\r\n<SCRIPT LANGUAGE=\"JavaScript\" "
                   "TYPE=\"text/javascript\"><!--\r\n"
                   "var DayName = new Array(\"Sunday\",\"Monday\",\"Tuesday\",\"Wednesday\","
                   "\"Thursday\",\"Friday\",\"Saturday\");"
                   "var MonthName = new Array(\"January\",\"February\",\"March\",\"April\","
                   "\"May\",\"June\",\"July\",\"August\",\"September\",\"October\",\"November\","
                   "\"December\");\r\n"
                   "var ModDate = new Date(document.lastModified);\r\n"
                   "document.write(\"";
    // The user's text sits inside the double-quoted string passed to document.write.
    block += ScriptStringValue(textBefore, '"');
    block += " \" + DayName[ModDate.getDay()] + \" \" + ModDate.getDate() + \" \" + "
             "MonthName[ModDate.getMonth()] + \", \" + (ModDate.getYear()+1900) + \".\");\r\n"
             "//-->\r\n"
             "</SCRIPT>\r\n<!-- **End of Date Modified Script** -->\r\n";
    return block;
}

// ---- Mouse-over buttons ----

namespace {

const String MouseOverStart = "<!-- **MouseOver Button Script** -->";
const String MouseOverEnd = "<!-- **End of MouseOver Button Script** -->";
// Starts with a blank because the count stands before it: "//1 **End of Up buttons**".
const String UpSectionEnd = " **End of Up buttons**";
const String DownSectionEnd = "//**End of Down buttons**";
const String OnSectionEnd = "//**End of On buttons**";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where the script's parts lie in the page; every position is npos unless the script is whole:
// its two markers in order, and between them the three section ends in order, the up one
// written "//" + count + " **End of Up buttons**".
struct TScriptLayout {
    // CountStart stays npos whenever the script is not whole; MouseOverScriptIsWhole and
    // ExtendMouseOverScript test only this field.
    size_t CountStart = String::npos; // the count's first digit
    size_t CountEnd = 0;              // just past its last digit
    size_t Down = String::npos;
    size_t On = String::npos;
};

TScriptLayout LocateScript(const String& text) {
    TScriptLayout layout;
    const String upper = UpperCase(text);
    // The markers are found in any case; the section ends below must match exactly.
    const size_t start = upper.find(UpperCase(MouseOverStart));
    const size_t end = upper.find(UpperCase(MouseOverEnd));
    if (start == String::npos || end == String::npos || end < start)
        return layout;
    const size_t up = text.find(UpSectionEnd, start);
    const size_t down = text.find(DownSectionEnd, start);
    const size_t on = text.find(OnSectionEnd, start);
    if (up == String::npos || down == String::npos || on == String::npos ||
        !(up < down && down < on && on < end))
        return layout;
    // Walks back over the digits just before the up section end. In "//12 **End of Up buttons**"
    // it stops at "1"; at least one digit, preceded by "//", is required.
    size_t digits = up;
    while (digits > start && IsDigit(text[digits - 1]))
        --digits;
    if (digits == up || digits < start + 2 || text.compare(digits - 2, 2, "//") != 0)
        return layout;
    layout.CountStart = digits;
    layout.CountEnd = up;
    layout.Down = down;
    layout.On = on;
    return layout;
}

// ImageLine("abut2on", "on.gif", true) gives abut2on=new Image(); abut2on.src="on.gif"; and
// without spaced there is no blank after "new Image();".
String ImageLine(const String& name, const String& url, bool spaced) {
    return name + "=new Image();" + (spaced ? " " : "") + name + ".src=\"" +
           ScriptStringValue(url, '"') + "\";";
}

} // namespace

bool HasMouseOverScript(const String& text) {
    const String upper = UpperCase(text);
    // True on any trace of the script, even a damaged one; MouseOverScriptIsWhole tells whether it
    // can be extended.
    return Holds(upper, "**MOUSEOVER BUTTON SCRIPT**") || Holds(upper, UpperCase(MouseOverEnd)) ||
           Holds(text, UpSectionEnd);
}

bool MouseOverScriptIsWhole(const String& text) {
    return LocateScript(text).CountStart != String::npos;
}

String MouseOverScript(const TButtonImages& images) {
    // The first script holds button 1 and its count "//1", which ExtendMouseOverScript later
    // raises.
    return MouseOverStart + CRLF +
           "<SCRIPT LANGUAGE=\"JavaScript\" TYPE=\"text/javascript\"><!--\r\n" +
           "var Ver = navigator.appVersion;var OK = 1;if (Ver.indexOf(\"MSIE\") == -1){if "
           "(Ver.charAt(0) == \"2\")OK=0;}\r\n" +
           "if(OK==1){\r\n" + ImageLine("abut1up", images.Up, true) + CRLF +
           "//1 **End of Up buttons**\r\n\n" + ImageLine("abut1down", images.Down, true) + CRLF +
           DownSectionEnd + "\r\n\n" + ImageLine("abut1on", images.On, true) + "}\r\n" +
           OnSectionEnd + "\r\n\n" +
           "function butn_down(imgName,stick){if(OK==1){imgdown=eval(imgName + "
           "\"down.src\");document [imgName].src=imgdown;if "
           "(stick==1){imgUp=eval(imgName+\"up\");imgDown=eval(imgName+\"down\");imgOn=eval("
           "imgName+\"on\");imgUp.src=imgOn.src;imgDown.src=imgOn.src;}}}\r\n" +
           "function butn_up(imgName){if(OK==1){imgup=eval(imgName + \"up.src\");document "
           "[imgName].src=imgup;}}\r\n" +
           "// -->\r\n" + "</SCRIPT>\r\n" + MouseOverEnd;
}

// The later insertions go first, so that the earlier positions found stay right.
int ExtendMouseOverScript(TPageText& page, const TButtonImages& images) {
    const TScriptLayout layout = LocateScript(page.Text);
    // 0 tells the caller that the script is not whole and the page is unchanged.
    if (layout.CountStart == String::npos)
        return 0;
    // An unreadable count counts as 0; a count of 3 gives button 4.
    const int button =
        StrToIntDef(page.Text.substr(layout.CountStart, layout.CountEnd - layout.CountStart), 0) +
        1;
    const String b = IntToStr(button);
    // Insertions run from the latest position to the earliest. The new on line goes before the On
    // section end and the down line before the Down section end. The count is then rewritten,
    // which may change its length (9 to 10). Last, the up line goes in two characters earlier,
    // before the "//". The caret stays ahead of each inserted piece.
    page.InsertAt(layout.On, ImageLine("abut" + b + "on", images.On, true) + CRLF, false);
    page.InsertAt(layout.Down, ImageLine("abut" + b + "down", images.Down, true) + CRLF, false);
    page.ReplaceAt(layout.CountStart, layout.CountEnd - layout.CountStart, b);
    page.InsertAt(layout.CountStart - 2, ImageLine("abut" + b + "up", images.Up, false) + CRLF,
                  false);
    return button;
}

void InsertMouseOverScript(TPageText& page, const TButtonImages& images) {
    const size_t headEnd = FindHeadEnd(page.Text);
    // Goes before </HEAD>, found in any case, with the caret staying ahead of it; with no head end
    // the script goes at the very start, and a caret at 0 moves past it.
    if (headEnd == String::npos)
        page.InsertAt(0, MouseOverScript(images), true);
    else
        page.InsertAt(headEnd, MouseOverScript(images), false);
}

String MouseOverBody(const TMouseOverLink& link) {
    const String b = IntToStr(link.Button);
    // With no URL the link points at "#abut" + the button number.
    String start = "<A HREF=\"" + (link.URL.empty() ? "#abut" + b : QuotedValue(link.URL)) + "\"";
    // Hover handlers are added unless the button changes only on click; the click handler, with
    // stick 1, is added unless it changes only on hover. Any other ChangeOn value gets both.
    if (link.ChangeOn != changeOnClick)
        start += " onMouseover = \"butn_down('abut" + b + "',0)\" onMouseout = \"butn_up('abut" +
                 b + "')\"";
    if (link.ChangeOn != changeOnMouseOver)
        start += " onClick = \"butn_down('abut" + b + "',1)\"";
    start += ">";
    // The image's link is closed before the text's own link opens: links do not nest.
    String body = start + link.ImageTag + " NAME=\"abut" + b + "\" ALIGN=MIDDLE></A>";
    if (!link.LinkText.empty())
        body += "&nbsp;" + (link.TextIsLink ? start : String()) + link.LinkText +
                (link.TextIsLink ? "</A>" : "") + CRLF;
    return body;
}
