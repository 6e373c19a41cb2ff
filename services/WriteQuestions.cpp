#include "services/WriteQuestions.h"

namespace {

// A name as the questions show it: in double quotes, each control character (a line break, a
// tab...) and each quote or backslash in it written out as an escape, so that a name can never
// pass for a line of the question's own text or end its quotes early.
String Quoted(const String& name) {
    String shown = "\"";
    for (const char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            shown += String("\\") + c;
        else if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else if (code < 0x20 || code == 0x7F)
            shown += Format("\\x%.2X", code);
        else
            shown += c;
    }
    return shown + "\"";
}

// A link put at the name in the file's own folder: the file read is no longer at the name.
bool IsLinkInThePlace(const TWriteCheck& check) {
    return (check.Problems & wpLeadsElsewhere) != 0 && check.OpenedFrom == check.Name;
}

String Missing(const TWriteCheck& check) {
    return check.NowhereNow ? " (a file that does not exist)" : "";
}

String LeadsElsewhereText(const TWriteCheck& check, const String& what) {
    if (IsLinkInThePlace(check))
        return Quoted(check.Name) + "\r\nhas been replaced by another program with a link to\r\n" +
               Quoted(check.LeadsTo) + Missing(check) + "\r\n";
    return Quoted(check.Name) + "\r\nnow leads to\r\n" + Quoted(check.LeadsTo) + Missing(check) +
           "\r\nbut " + what + " was opened from\r\n" + Quoted(check.OpenedFrom) + "\r\n";
}

String Question(const TWriteCheck& check, const String& what) {
    String question;
    if (IsLinkInThePlace(check) || (check.Problems & wpLinkAtName) != 0)
        question = "Save " + what + " in the link's place? The file it links to stays as it is.";
    else if ((check.Problems & wpLeadsElsewhere) != 0)
        question = "Save " + what +
                   " in the file it was opened from? The file the name leads to now stays as it "
                   "is.";
    if ((check.Problems & wpChanged) != 0)
        question += question.empty() ? "Save over it and lose those changes?"
                                     : " The changes made to it since are lost.";
    return question;
}

String ChangedText(const TWriteCheck& check, const TChangedBy& changedBy) {
    const String changed = Quoted(check.OpenedFrom.empty() ? check.Name : check.OpenedFrom);
    if (!changedBy.SavedAsFrom.empty())
        return changed +
               "\r\nhas been replaced since this page opened or last saved it, by Quiltmarker's "
               "Save As of the page " +
               Quoted(changedBy.SavedAsFrom) + ".\r\n";
    return changed +
           "\r\nhas been changed by another program since Quiltmarker opened or last saved "
           "it.\r\n";
}

} // namespace

// A blank line after each paragraph keeps two paragraphs that name the same file apart.
String WriteProblemsText(const TWriteCheck& check, const String& what,
                         const TChangedBy& changedBy) {
    String text;
    if ((check.Problems & wpLeadsElsewhere) != 0)
        text += LeadsElsewhereText(check, what) + "\r\n";
    if ((check.Problems & wpLinkAtName) != 0)
        text += Quoted(check.Name) + "\r\nis a link to\r\n" + Quoted(check.LeadsTo) +
                Missing(check) + "\r\n\r\n";
    if ((check.Problems & wpChanged) != 0)
        text += ChangedText(check, changedBy) + "\r\n";
    return text;
}

bool AskToWriteDespite(HWND owner, const TWriteCheck& check, const String& what,
                       const String& caption, const TChangedBy& changedBy) {
    if (check.Problems == wpNone)
        return true;
    return MessageBox(owner, WriteProblemsText(check, what, changedBy) + Question(check, what),
                      caption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

String OpenOnPageNote(const String& caption, bool unsavedChanges) {
    return "It is open in Quiltmarker on the page " + Quoted(caption) +
           (unsavedChanges ? ", which has changes that are not saved" : "") + ".\r\n";
}
