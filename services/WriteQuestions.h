#pragma once
// The questions a writer asks when the write gate finds that the name no longer leads to the file
// meant, or that another program changed it: each names the files, and No is the default, so
// that Enter writes nothing.

#include "platform/Forms.h"
#include "platform/WriteGate.h"

// What the check found, in words: one paragraph for each problem, naming the files. what: the
// thing written ("the page", "the file").
String WriteProblemsText(const TWriteCheck& check, const String& what);
// Asks whether to write despite what the check found; true for Yes. A check that found nothing
// asks nothing and gives true.
bool AskToWriteDespite(HWND owner, const TWriteCheck& check, const String& what,
                       const String& caption = "Quiltmarker");
