/*
 * Checks whether a file the program wrote for itself is still the plain file it left, renews such
 * copies in place or writes new ones, and saves files at names the user chose. IsOwnFileAsWritten
 * decides which earlier copy RenewOwnFile may overwrite. SaveAsChosenFile and ChosenLinkNote both
 * ask CheckChosenName whether a link stands at the chosen name.
 */
#include "platform/WriteGateCopies.h"

#include "platform/FileUtils.h"

#include <sys/stat.h>

bool IsOwnFileAsWritten(const TFileRead& file) {
    if (!file.Known())
        return false;
    const String place = file.PlaceNow();
    // lstat does not follow links, so a link standing at the name fails S_ISREG and the file no
    // longer counts as the program's own.
    struct stat info {};
    return ::lstat(place.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           FileIsAsVersion(place, file.Version());
}

// Written over in the folder it lies in, whatever its name leads to meanwhile; a change made to
// it just before the rename still refuses the write.
TFileRead RenewOwnFile(const std::vector<TFileRead>& earlier, const THeldFolder& folder,
                       const String& preferredName, std::string_view bytes) {
    // Earlier copies are tried in order; the first one that is still as written and lies in a
    // folder reached from `folder` is rewritten.
    for (const TFileRead& own : earlier) {
        const String place = own.Folder().PathNow();
        if (!IsOwnFileAsWritten(own) || place.empty() || !folder.IsReachedBy(place))
            continue;
        TFileRead renewed = own;
        RewriteFile(renewed, bytes, wpLeadsElsewhere);
        return renewed;
    }
    // When no earlier copy qualifies, a new file is written.
    return WriteOwnFile(folder, preferredName, bytes);
}

TFileRead SaveAsChosenFile(const String& fileName, const TFileBytes& bytes, unsigned accepted) {
    const TWriteCheck check = CheckChosenName(fileName);
    // The write goes through a link only when the check found one and the caller accepted
    // wpLinkAtName; otherwise nothing is accepted, so a link at the name refuses the write.
    if ((check.Problems & accepted & wpLinkAtName) == 0)
        return WriteChosenFile(fileName, bytes, wpNone);
    // Only the version is taken from the file written at the link's target. The name stays the
    // chosen one, so the next save meets the link again.
    return TFileRead(fileName, WriteChosenFile(check.LeadsTo, bytes, wpNone).Version());
}

String ChosenLinkNote(const String& fileName) {
    const TWriteCheck check = CheckChosenName(fileName);
    if ((check.Problems & wpLinkAtName) == 0)
        return "";
    return "It is a link to " + check.LeadsTo +
           (check.NowhereNow ? " (a file that does not exist)" : "") + ".\r\n";
}
