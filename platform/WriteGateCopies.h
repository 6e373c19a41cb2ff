#pragma once
// The write gate's copies: a copy the program keeps beside the user's files and renews (the
// validation copy), known as its own while it is still the file it left; and a copy the user
// saves under a name chosen in a save dialog, written as an editor's Save As writes it.

#include "platform/WriteGate.h"

#include <string_view>
#include <vector>

// Whether a file the program wrote for itself is still the file it left: a plain file at its
// name in the folder it was written in, as it was written (or last rewritten) there.
bool IsOwnFileAsWritten(const TFileRead& file);
// Writes a file of the program's own in folder as WriteOwnFile does, except that an earlier file
// of the same kind that the program left in that folder (earlier: what was kept of each when
// written) and still finds as written is replaced: a copy the program renews takes its own
// earlier copy's place, never that of a file or link of the user's.
TFileRead RenewOwnFile(const std::vector<TFileRead>& earlier, const THeldFolder& folder,
                       const String& preferredName, std::string_view bytes);

// Writes the bytes at a name the user chose in a save dialog as an editor's Save As does: over a
// file that stands there or, with wpLinkAtName accepted (the user was asked, told where the link
// leads), through a link that stands there into the file it leads to (made when there is none),
// the link staying as it is. Without it a link at the name refuses the write, as WriteChosenFile
// refuses it. Gives the file written, known by the chosen name, so that a later save goes the
// same way.
TFileRead SaveAsChosenFile(const String& fileName, const TFileBytes& bytes, unsigned accepted);
// For the question before a name chosen to be saved at is written over: where a link at the name
// leads (a paragraph ending in a line break), since that file is what Save As writes; empty for
// a name that is no link.
String ChosenLinkNote(const String& fileName);
