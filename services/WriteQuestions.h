#pragma once
// The questions a writer asks when the write gate finds that the name no longer leads to the file
// meant, or that another program changed it: each names the files, and No is the default, so
// that Enter writes nothing.

#include "platform/Forms.h"
#include "platform/WriteGate.h"

// Who made the change the check found (wpChanged): another program, unless the program's own
// Save As of another page replaced the file, then called savedAsFrom.
struct TChangedBy {
    String SavedAsFrom;
};

// What the check found, in words: one paragraph for each problem, naming the files. what: the
// thing written ("the page", "the file").
String WriteProblemsText(const TWriteCheck& check, const String& what,
                         const TChangedBy& changedBy = {});
// Asks whether to write despite what the check found; true for Yes. A check that found nothing
// asks nothing and gives true.
bool AskToWriteDespite(HWND owner, const TWriteCheck& check, const String& what,
                       const String& caption = "Quiltmarker", const TChangedBy& changedBy = {});

// For the question before a file is replaced: the file is open in the program on the page of that
// caption, which may have changes not saved.
String OpenOnPageNote(const String& caption, bool unsavedChanges);
