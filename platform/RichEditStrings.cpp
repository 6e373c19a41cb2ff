#include "platform/FileUtils.h"
#include "platform/RichEdit.h"
#include "platform/RichEditPeer.h"
#include "platform/WriteGate.h"
#include "platform/WriteGateCopies.h"

namespace {

void CheckLineIndex(int index, int upper) {
    if (index < 0 || index > upper)
        throw EStringListError("List index out of bounds (" + IntToStr(index) + ")");
}

} // namespace

int TRichEditStrings::Count() const {
    int lines = FEdit.LineCount();
    return FEdit.LineStart(lines - 1) == FEdit.GetTextLen() ? lines - 1 : lines;
}

String TRichEditStrings::Get(int index) const {
    CheckLineIndex(index, Count() - 1);
    int start = FEdit.LineStart(index);
    return String(FEdit.Bytes() + start, static_cast<size_t>(FEdit.LineEnd(index) - start));
}

void TRichEditStrings::Put(int index, const String& s) {
    CheckLineIndex(index, Count() - 1);
    FEdit.ReplaceBytes(FEdit.LineStart(index), FEdit.LineEnd(index), s);
    FEdit.FlushNotifications();
}

void TRichEditStrings::Insert(int index, const String& s) {
    CheckLineIndex(index, Count());
    if (index < FEdit.LineCount()) {
        int start = FEdit.LineStart(index);
        FEdit.ReplaceBytes(start, start, s + "\r\n");
    } else {
        // After a last line without a line end.
        int end = FEdit.GetTextLen();
        FEdit.ReplaceBytes(end, end, "\r\n" + s);
    }
    FEdit.FlushNotifications();
}

void TRichEditStrings::Delete(int index) {
    CheckLineIndex(index, Count() - 1);
    int start = FEdit.LineStart(index);
    int end = index + 1 < FEdit.LineCount() ? FEdit.LineStart(index + 1) : FEdit.GetTextLen();
    // A last line without a line end takes the line end before it along.
    if (index + 1 >= FEdit.LineCount() && index > 0)
        start = FEdit.LineEnd(index - 1);
    FEdit.ReplaceBytes(start, end, "");
    FEdit.FlushNotifications();
}

void TRichEditStrings::Clear() {
    FEdit.Clear();
}

String TRichEditStrings::Text() const {
    return FEdit.Text();
}

void TRichEditStrings::SetText(const String& text) {
    FEdit.SetText(text);
}

// A file that cannot be opened changes nothing; one that fails halfway puts the text back as it
// was, kept for that only when there was any.
void TRichEditStrings::LoadFromFile(const String& fileName) {
    TFileBlocks file(fileName);
    String previous = FEdit.GetTextLen() > 0 ? FEdit.Text() : String();
    bool wasModified = FEdit.FModified;
    TLineBreakAdjuster lineBreaks;
    try {
        FEdit.ReadWholeText(file, lineBreaks);
    } catch (const Exception&) {
        FEdit.ReplaceAll(previous);
        FEdit.FModified = wasModified;
        FEdit.FlushNotifications();
        throw;
    }
    FEdit.FFileLineBreaks = lineBreaks.Found();
    FEdit.FFileVersion = file.Version();
    FEdit.FModified = false;
    FEdit.FlushNotifications();
}

namespace {

// Whether every line end of the text is of the style already, so that the text is written as it
// is, without a copy made to change none of them.
bool LineBreaksAreAll(std::string_view text, TTextLineBreakStyle style) {
    switch (style) {
    case tlbsLF:
        return text.find('\r') == std::string_view::npos;
    case tlbsCR:
        return text.find('\n') == std::string_view::npos;
    case tlbsCRLF:
        break;
    }
    return HasOnlyCrLfLineBreaks(text);
}

} // namespace

// The editor keeps CR LF: a file of another kind gets its line ends back on the way to the disk,
// a piece at a time, with no copy of the page.
TFileBytes TRichEditStrings::FileBytes() const {
    const std::string_view text = FEdit.TextView();
    const TTextLineBreakStyle style = FEdit.FFileLineBreaks.Style;
    if (LineBreaksAreAll(text, style))
        return TFileBytes(text);
    return TFileBytes([text, style](const TPieceTake& take) {
        return ForEachPieceInLineBreakStyle(text, style, take);
    });
}

void TRichEditStrings::SaveToProgramFile(const String& fileName) const {
    FEdit.FFileVersion = WriteProgramFile(fileName, FileBytes());
}

TFileVersion TRichEditStrings::SaveToReadFile(TFileRead& file, unsigned accepted) const {
    FEdit.FFileVersion = RewriteFile(file, FileBytes(), accepted);
    return FEdit.FFileVersion;
}

TFileRead TRichEditStrings::SaveToChosenFile(const String& fileName, unsigned accepted) const {
    TFileRead written = SaveAsChosenFile(fileName, FileBytes(), accepted);
    FEdit.FFileVersion = written.Version();
    return written;
}

void TRichEditStrings::SetUpdateState(bool updating) {
    FEdit.TypedPeer().SetUpdatesEnabled(!updating);
}
