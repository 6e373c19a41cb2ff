/*
 * Turns each typed call of the platform's editor code into a Scintilla message sent through the
 * wrapped QsciScintillaBase held in FSci, and casts the result back to the type the caller wants.
 * The static_asserts bind the platform's own enums and style numbers to Scintilla's values, so
 * every cast enum below reaches Scintilla unchanged. Most calls go through the two Send overloads,
 * one for numbers and one for a String passed as a pointer to its bytes. Calls that need a pointer
 * result, a painter or a raw buffer go to FSci directly. The last group chains messages whose
 * order matters: a replace inside one undo step, styling followed by marking the text styled to
 * its end, and a whole style look written or read field by field.
 */
#include "platform/SciCalls.h"
#include "platform/Peer.h"

// QScintilla's headers use Qt's keywords, which the platform code leaves off.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qsciscintillabase.h>
#undef signals
#undef slots

#include <algorithm>
#include <vector>

using Sci = QsciScintillaBase;

// If either side's numbering changes, the build fails here instead of silently sending the wrong
// mode or style number.
static_assert(static_cast<int>(TSciWrap::None) == Sci::SC_WRAP_NONE);
static_assert(static_cast<int>(TSciWrap::Word) == Sci::SC_WRAP_WORD);
static_assert(static_cast<int>(TSciWrap::Whitespace) == Sci::SC_WRAP_WHITESPACE);
static_assert(static_cast<int>(TSciWrapIndent::Fixed) == Sci::SC_WRAPINDENT_FIXED);
static_assert(static_cast<int>(TSciEndOfLine::CrLf) == Sci::SC_EOL_CRLF);
static_assert(static_cast<int>(TSciLexer::Container) == Sci::SCLEX_CONTAINER);
static_assert(static_cast<int>(TSciCodePage::Utf8) == Sci::SC_CP_UTF8);
static_assert(static_cast<int>(TSciAnnotationVisible::Hidden) == Sci::ANNOTATION_HIDDEN);
static_assert(static_cast<int>(TSciCache::Page) == Sci::SC_CACHE_PAGE);
static_assert(static_cast<int>(TSciWhiteSpace::Invisible) == Sci::SCWS_INVISIBLE);
static_assert(static_cast<int>(TSciWhiteSpace::VisibleAlways) == Sci::SCWS_VISIBLEALWAYS);
static_assert(static_cast<int>(scModBeforeInsert) == Sci::SC_MOD_BEFOREINSERT);
static_assert(static_cast<int>(scModBeforeDelete) == Sci::SC_MOD_BEFOREDELETE);
static_assert(static_cast<int>(scModInsertCheck) == Sci::SC_MOD_INSERTCHECK);
static_assert(TSciCalls::StyleDefault == Sci::STYLE_DEFAULT);
static_assert(TSciCalls::StyleLastPredefined == Sci::STYLE_LASTPREDEFINED);
static_assert(TSciCalls::StyleMax == Sci::STYLE_MAX);

// Each numeric call ends here; the result is Scintilla's long, and each caller narrows it to int,
// bool or an enum itself.
long TSciCalls::Send(unsigned msg, unsigned long wParam, long lParam) const {
    return FSci.SendScintilla(msg, wParam, lParam);
}

// The text goes as a pointer to its bytes. Messages that also take a length, such as ReplaceTarget
// and SetStylingEx, pass the String's size in wParam, so zero bytes inside the text are kept.
long TSciCalls::Send(unsigned msg, unsigned long wParam, const String& text) const {
    return FSci.SendScintilla(msg, static_cast<uintptr_t>(wParam), text.c_str());
}

// ---- Text

int TSciCalls::Length() const {
    return static_cast<int>(Send(Sci::SCI_GETLENGTH));
}

const char* TSciCalls::CharacterPointer() const {
    // The pointer is into the document's own buffer. Scintilla closes its gap so the text is
    // contiguous, and any later edit may move it.
    return static_cast<const char*>(FSci.SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
}

void TSciCalls::ClearAll() {
    Send(Sci::SCI_CLEARALL);
}

void TSciCalls::AppendText(std::string_view text) {
    // The length is given, so the view's bytes need no closing zero byte, which a string_view does
    // not guarantee.
    FSci.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()), text.data());
}

void TSciCalls::Allocate(int bytes) {
    // wParam is unsigned, so a negative count is clamped to zero. Without the clamp, -1 would
    // become a huge allocation request.
    Send(Sci::SCI_ALLOCATE, static_cast<unsigned long>(std::max(bytes, 0)));
}

int TSciCalls::PositionAfter(int position) const {
    return static_cast<int>(Send(Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(position)));
}

void TSciCalls::SetCodePage(TSciCodePage codePage) {
    Send(Sci::SCI_SETCODEPAGE, static_cast<unsigned long>(codePage));
}

void TSciCalls::SetRepresentation(const String& bytes, const String& shown) {
    FSci.SendScintilla(Sci::SCI_SETREPRESENTATION, bytes.c_str(), shown.c_str());
}

void TSciCalls::SetEOLMode(TSciEndOfLine mode) {
    Send(Sci::SCI_SETEOLMODE, static_cast<unsigned long>(mode));
}

void TSciCalls::SetModEventMask(unsigned mask) {
    Send(Sci::SCI_SETMODEVENTMASK, mask);
}

// ---- Lines

int TSciCalls::LineCount() const {
    return static_cast<int>(Send(Sci::SCI_GETLINECOUNT));
}

int TSciCalls::LineFromPosition(int position) const {
    return static_cast<int>(Send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
}

int TSciCalls::PositionFromLine(int line) const {
    return static_cast<int>(Send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
}

int TSciCalls::LineEndPosition(int line) const {
    return static_cast<int>(Send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
}

// ---- Lines on screen and drawing

int TSciCalls::DocLineFromVisible(int visibleLine) const {
    return static_cast<int>(
        Send(Sci::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visibleLine)));
}

int TSciCalls::VisibleFromDocLine(int line) const {
    return static_cast<int>(Send(Sci::SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(line)));
}

void TSciCalls::EnsureVisible(int line) {
    Send(Sci::SCI_ENSUREVISIBLE, static_cast<unsigned long>(line));
}

int TSciCalls::FirstVisibleLine() const {
    return static_cast<int>(Send(Sci::SCI_GETFIRSTVISIBLELINE));
}

int TSciCalls::LinesOnScreen() const {
    return static_cast<int>(Send(Sci::SCI_LINESONSCREEN));
}

void TSciCalls::LineScroll(int columns, int lines) {
    // Scintilla reads wParam back as a signed number, so a negative column count survives the
    // unsigned cast.
    Send(Sci::SCI_LINESCROLL, static_cast<unsigned long>(columns), lines);
}

void TSciCalls::ScrollCaret() {
    Send(Sci::SCI_SCROLLCARET);
}

int TSciCalls::PointXFromPosition(int position) const {
    // The position goes in lParam; wParam is unused and sent as zero.
    return static_cast<int>(Send(Sci::SCI_POINTXFROMPOSITION, 0, position));
}

int TSciCalls::PositionFromPoint(int x, int y) const {
    // Gives the position nearest to the point, even when the point lies outside the text.
    return static_cast<int>(Send(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(x), y));
}

int TSciCalls::PointYFromPosition(int position) const {
    return static_cast<int>(Send(Sci::SCI_POINTYFROMPOSITION, 0, position));
}

void TSciCalls::OwnVerticalMove(int direction, bool page) {
    // The sign of direction picks the way, and zero counts as down. The page flag picks a page
    // move over a line move.
    if (page)
        Send(direction < 0 ? Sci::SCI_PAGEUP : Sci::SCI_PAGEDOWN);
    else
        Send(direction < 0 ? Sci::SCI_LINEUP : Sci::SCI_LINEDOWN);
}

int TSciCalls::XOffset() const {
    return static_cast<int>(Send(Sci::SCI_GETXOFFSET));
}

int TSciCalls::PositionBefore(int position) const {
    return static_cast<int>(Send(Sci::SCI_POSITIONBEFORE, static_cast<unsigned long>(position)));
}

int TSciCalls::TextHeight(int line) const {
    return static_cast<int>(Send(Sci::SCI_TEXTHEIGHT, static_cast<unsigned long>(line)));
}

int TSciCalls::TextWidth(int style, const String& text) const {
    return static_cast<int>(Send(Sci::SCI_TEXTWIDTH, static_cast<unsigned long>(style), text));
}

// ---- Caret and selection

int TSciCalls::CurrentPos() const {
    return static_cast<int>(Send(Sci::SCI_GETCURRENTPOS));
}

int TSciCalls::SelectionStart() const {
    return static_cast<int>(Send(Sci::SCI_GETSELECTIONSTART));
}

int TSciCalls::SelectionEnd() const {
    return static_cast<int>(Send(Sci::SCI_GETSELECTIONEND));
}

int TSciCalls::Anchor() const {
    return static_cast<int>(Send(Sci::SCI_GETANCHOR));
}

void TSciCalls::SetSel(int anchor, int caret) {
    Send(Sci::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
}

void TSciCalls::ChooseCaretX() {
    Send(Sci::SCI_CHOOSECARETX);
}

void TSciCalls::GotoPos(int position) {
    Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(position));
}

void TSciCalls::HideSelection(bool hide) {
    // With hide true, the selection is not drawn, though it still exists.
    Send(Sci::SCI_HIDESELECTION, hide);
}

void TSciCalls::SetSelFore(bool useSetting, TColor color) {
    // When useSetting is false, Scintilla ignores the colour and falls back to its default
    // selection colour; the same holds for SetSelBack and SetWhitespaceFore.
    Send(Sci::SCI_SETSELFORE, useSetting, static_cast<long>(color));
}

void TSciCalls::SetSelBack(bool useSetting, TColor color) {
    Send(Sci::SCI_SETSELBACK, useSetting, static_cast<long>(color));
}

// ---- Editing

bool TSciCalls::ReadOnly() const {
    return Send(Sci::SCI_GETREADONLY) != 0;
}

void TSciCalls::SetReadOnly(bool readOnly) {
    // TRichEdit's TProgramEdit reads this state, clears it while the program edits, and puts it
    // back afterwards.
    Send(Sci::SCI_SETREADONLY, readOnly);
}

bool TSciCalls::Overtype() const {
    return Send(Sci::SCI_GETOVERTYPE) != 0;
}

void TSciCalls::SetTargetRange(int start, int end) {
    Send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
}

int TSciCalls::TargetEnd() const {
    return static_cast<int>(Send(Sci::SCI_GETTARGETEND));
}

void TSciCalls::ReplaceTarget(const String& text) {
    // Replaces the range last set by SetTargetRange. Afterwards the target covers the new text,
    // which is what TargetEnd reports.
    Send(Sci::SCI_REPLACETARGET, text.size(), text);
}

void TSciCalls::ChangeInsertion(const String& text) {
    // Scintilla accepts this only while it is handling an insert-check notification, the
    // scModInsertCheck event matched above. There it replaces the text about to be inserted.
    Send(Sci::SCI_CHANGEINSERTION, text.size(), text);
}

void TSciCalls::DeleteBack() {
    Send(Sci::SCI_DELETEBACK);
}

bool TSciCalls::CanUndo() const {
    return Send(Sci::SCI_CANUNDO) != 0;
}

void TSciCalls::Undo() {
    Send(Sci::SCI_UNDO);
}

void TSciCalls::EmptyUndoBuffer() {
    Send(Sci::SCI_EMPTYUNDOBUFFER);
}

void TSciCalls::SetUndoCollection(bool collectUndo) {
    // StartWholeText turns collection off while a whole text goes in. FinishWholeText empties the
    // buffer before turning it on again, so the load can never be undone.
    Send(Sci::SCI_SETUNDOCOLLECTION, collectUndo);
}

void TSciCalls::SetSavePoint() {
    // Marks the current text as the unmodified state.
    Send(Sci::SCI_SETSAVEPOINT);
}

void TSciCalls::BeginUndoAction() {
    Send(Sci::SCI_BEGINUNDOACTION);
}

void TSciCalls::EndUndoAction() {
    Send(Sci::SCI_ENDUNDOACTION);
}

// ---- Styles

void TSciCalls::SetLexer(TSciLexer lexer) {
    // The container lexer leaves all styling to the control, which sets every style itself.
    Send(Sci::SCI_SETLEXER, static_cast<unsigned long>(lexer));
}

// Scintilla gives a style of 128 or more as a negative number.
int TSciCalls::StyleAt(int position) const {
    // For example, style 130 comes back as -126, and the cast to unsigned char restores 130.
    return static_cast<unsigned char>(
        Send(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}

void TSciCalls::StartStyling(int position) {
    Send(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(position));
}

void TSciCalls::SetStyling(int length, int style) {
    Send(Sci::SCI_SETSTYLING, static_cast<unsigned long>(length), style);
}

void TSciCalls::SetStylingEx(const String& styles) {
    // One style byte applies to each text byte, starting at the position given to StartStyling.
    Send(Sci::SCI_SETSTYLINGEX, styles.size(), styles);
}

void TSciCalls::StyleSetFont(int style, const String& fontName) {
    // The requested name is first mapped to the nearest font family available, and that family's
    // UTF-8 bytes are sent.
    Send(Sci::SCI_STYLESETFONT, static_cast<unsigned long>(style),
         String(NearestFontFamily(fontName).toUtf8().constData()));
}

void TSciCalls::StyleSetSize(int style, int points) {
    Send(Sci::SCI_STYLESETSIZE, static_cast<unsigned long>(style), points);
}

void TSciCalls::StyleSetBold(int style, bool bold) {
    Send(Sci::SCI_STYLESETBOLD, static_cast<unsigned long>(style), bold);
}

void TSciCalls::StyleSetItalic(int style, bool italic) {
    Send(Sci::SCI_STYLESETITALIC, static_cast<unsigned long>(style), italic);
}

void TSciCalls::StyleSetUnderline(int style, bool underline) {
    Send(Sci::SCI_STYLESETUNDERLINE, static_cast<unsigned long>(style), underline);
}

void TSciCalls::StyleSetFore(int style, TColor color) {
    Send(Sci::SCI_STYLESETFORE, static_cast<unsigned long>(style), static_cast<long>(color));
}

void TSciCalls::StyleSetBack(int style, TColor color) {
    Send(Sci::SCI_STYLESETBACK, static_cast<unsigned long>(style), static_cast<long>(color));
}

String TSciCalls::StyleFont(int style) const {
    char family[128] = {};
    FSci.SendScintilla(Sci::SCI_STYLEGETFONT, static_cast<unsigned long>(style),
                       static_cast<void*>(family));
    return family;
}

int TSciCalls::StyleSize(int style) const {
    return static_cast<int>(Send(Sci::SCI_STYLEGETSIZE, static_cast<unsigned long>(style)));
}

bool TSciCalls::StyleBold(int style) const {
    return Send(Sci::SCI_STYLEGETBOLD, static_cast<unsigned long>(style)) != 0;
}

bool TSciCalls::StyleItalic(int style) const {
    return Send(Sci::SCI_STYLEGETITALIC, static_cast<unsigned long>(style)) != 0;
}

bool TSciCalls::StyleUnderline(int style) const {
    return Send(Sci::SCI_STYLEGETUNDERLINE, static_cast<unsigned long>(style)) != 0;
}

TColor TSciCalls::StyleFore(int style) const {
    return static_cast<TColor>(Send(Sci::SCI_STYLEGETFORE, static_cast<unsigned long>(style)));
}

TColor TSciCalls::StyleBack(int style) const {
    return static_cast<TColor>(Send(Sci::SCI_STYLEGETBACK, static_cast<unsigned long>(style)));
}

// ---- Layout and scrolling

void TSciCalls::SetWrapMode(TSciWrap mode) {
    Send(Sci::SCI_SETWRAPMODE, static_cast<unsigned long>(mode));
}

void TSciCalls::SetWrapIndentMode(TSciWrapIndent mode) {
    Send(Sci::SCI_SETWRAPINDENTMODE, static_cast<unsigned long>(mode));
}

void TSciCalls::SetWrapStartIndent(int indent) {
    Send(Sci::SCI_SETWRAPSTARTINDENT, static_cast<unsigned long>(indent));
}

void TSciCalls::SetTabWidth(int width) {
    Send(Sci::SCI_SETTABWIDTH, static_cast<unsigned long>(width));
}

void TSciCalls::SetMarginLeft(int pixels) {
    Send(Sci::SCI_SETMARGINLEFT, 0, pixels);
}

void TSciCalls::SetMarginRight(int pixels) {
    Send(Sci::SCI_SETMARGINRIGHT, 0, pixels);
}

void TSciCalls::SetMarginWidthN(int margin, int pixels) {
    Send(Sci::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(margin), pixels);
}

void TSciCalls::SetEndAtLastLine(bool endAtLastLine) {
    Send(Sci::SCI_SETENDATLASTLINE, endAtLastLine);
}

void TSciCalls::SetScrollWidthTracking(bool tracking) {
    Send(Sci::SCI_SETSCROLLWIDTHTRACKING, tracking);
}

void TSciCalls::SetScrollWidth(int pixels) {
    Send(Sci::SCI_SETSCROLLWIDTH, static_cast<unsigned long>(pixels));
}

void TSciCalls::SetHScrollBar(bool visible) {
    Send(Sci::SCI_SETHSCROLLBAR, visible);
}

void TSciCalls::SetVScrollBar(bool visible) {
    Send(Sci::SCI_SETVSCROLLBAR, visible);
}

void TSciCalls::SetLayoutCache(TSciCache mode) {
    // FitPositionCache only ever grows the position cache, and records the new size itself.
    Send(Sci::SCI_SETLAYOUTCACHE, static_cast<unsigned long>(mode));
}

int TSciCalls::PositionCache() const {
    return static_cast<int>(Send(Sci::SCI_GETPOSITIONCACHE));
}

void TSciCalls::SetPositionCache(int entries) {
    Send(Sci::SCI_SETPOSITIONCACHE, static_cast<unsigned long>(entries));
}

void TSciCalls::AnnotationSetVisible(TSciAnnotationVisible visible) {
    Send(Sci::SCI_ANNOTATIONSETVISIBLE, static_cast<unsigned long>(visible));
}

// ---- Printing

void TSciCalls::SetPrintWrapMode(TSciWrap mode) {
    Send(Sci::SCI_SETPRINTWRAPMODE, static_cast<unsigned long>(mode));
}

int TSciCalls::FormatRange(QPainter& painter, const QRect& area, int start, int end) {
    // Draws the range into the painter's area and returns the position after the last character
    // that fit. A printing loop calls this again from that position for the next page.
    const bool draw = true;
    return static_cast<int>(
        FSci.SendScintilla(Sci::SCI_FORMATRANGE, draw, &painter, area, start, end));
}

// ---- Marks

TSciWhiteSpace TSciCalls::ViewWS() const {
    return static_cast<TSciWhiteSpace>(Send(Sci::SCI_GETVIEWWS));
}

void TSciCalls::SetViewWS(TSciWhiteSpace view) {
    Send(Sci::SCI_SETVIEWWS, static_cast<unsigned long>(view));
}

void TSciCalls::SetViewEOL(bool visible) {
    Send(Sci::SCI_SETVIEWEOL, visible);
}

void TSciCalls::SetWhitespaceFore(bool useSetting, TColor color) {
    Send(Sci::SCI_SETWHITESPACEFORE, useSetting, static_cast<long>(color));
}

// ---- Documents shared between views

TSciDocument TSciCalls::DocPointer() const {
    return FSci.SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER);
}

void TSciCalls::SetDocPointer(TSciDocument document) {
    FSci.SendScintilla(Sci::SCI_SETDOCPOINTER, 0, document);
}

// Each added reference keeps a document alive after a view leaves it. ShowTextOf adds one to keep
// the control's own document, StopSharing releases it, and TakeOwnCopy holds the shared one across
// its ReplaceAll.
void TSciCalls::AddRefDocument(TSciDocument document) {
    FSci.SendScintilla(Sci::SCI_ADDREFDOCUMENT, 0, document);
}

void TSciCalls::ReleaseDocument(TSciDocument document) {
    FSci.SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0, document);
}

void TSciCalls::SetFirstVisibleLine(int line) {
    // TakeOwnCopy uses these two setters to put the view back where it was after the text was
    // replaced.
    Send(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(line));
}

void TSciCalls::SetXOffset(int pixels) {
    Send(Sci::SCI_SETXOFFSET, static_cast<unsigned long>(pixels));
}

// ---- The repeated sequences

int TSciCalls::ReplaceRange(int start, int end, const String& text) {
    // The undo action makes the replacement a single undo step, even when Scintilla records it as
    // a deletion plus an insertion.
    BeginUndoAction();
    SetTargetRange(start, end);
    ReplaceTarget(text);
    EndUndoAction();
    // TargetEnd is the end of the inserted text. For example, replacing 10..15 with 3 bytes
    // returns 13.
    return TargetEnd();
}

// Scintilla hands out each byte followed by its style, and a closing pair of zeros.
String TSciCalls::StylesOf(int start, int end) const {
    // The buffer holds a byte and its style for each position, plus the closing pair. For example,
    // start 4 and end 7 need 8 cells. A reversed range gives length 0, leaving room for the
    // closing pair alone.
    size_t length = static_cast<size_t>(std::max(end - start, 0));
    std::vector<char> cells(2 * length + 2);
    FSci.SendScintilla(Sci::SCI_GETSTYLEDTEXT, static_cast<long>(start), static_cast<long>(end),
                       cells.data());
    String styles(length, '\0');
    // The styles sit in the odd cells (1, 3, 5, ...) and the text bytes in the even ones.
    for (size_t i = 0; i < length; ++i)
        styles[i] = cells[2 * i + 1];
    return styles;
}

void TSciCalls::SetStyleOf(int start, int length, int style) {
    // StartStyling sets where styling begins and SetStyling advances from there. The end mark
    // comes last so that Scintilla never asks to style what follows.
    StartStyling(start);
    SetStyling(length, style);
    MarkStyledToEnd();
}

// CutLinesIntoPieces sends one stretch of styles at a time through here.
void TSciCalls::SetStylesOf(int start, const String& styles) {
    StartStyling(start);
    SetStylingEx(styles);
    MarkStyledToEnd();
}

// The control sets every style itself and Scintilla has none to ask for. Left short of the end,
// Scintilla asks at every paint, even a blink of the caret, and each asking has it compare the
// lines shown with their layouts, a long line's worth of work.
void TSciCalls::MarkStyledToEnd() {
    // Starting at the text's length styles no byte, but it moves the point Scintilla counts as
    // styled up to the very end.
    StartStyling(Length());
}

void TSciCalls::DefineStyle(int style, const TSciStyle& look) {
    // Each field takes its own message, so a style changes field by field, not all at once.
    StyleSetFont(style, look.Font);
    StyleSetSize(style, look.Size);
    StyleSetBold(style, look.Bold);
    StyleSetItalic(style, look.Italic);
    StyleSetUnderline(style, look.Underline);
    StyleSetFore(style, look.Fore);
    StyleSetBack(style, look.Back);
}

TSciStyle TSciCalls::StyleOf(int style) const {
    // The braced list fills TSciStyle in member order, so that order must stay Font, Size, Bold,
    // Italic, Underline, Fore, Back, matching what DefineStyle writes.
    return TSciStyle{StyleFont(style),      StyleSize(style), StyleBold(style), StyleItalic(style),
                     StyleUnderline(style), StyleFore(style), StyleBack(style)};
}
