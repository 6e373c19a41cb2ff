#pragma once
// The publisher's side of a multi-publish: its options set from the folder-group dialog, the
// sources stamped, every file published into every folder under the progress window, and the
// log. Kept apart from the main window's file list, whose unit names its own text cases.

#include "platform/WriteGate.h"
#include "publish/RevisionStamps.h"

#include <vector>

class TFolderSelectForm;
class TGeneralRoutines;

// What a run has done, each entry once, in the order first met, as the log lists them.
// Published: the files of which a copy was written. Folders: those that received a copy.
// Failures: why files could not be read or written.
struct TPublishedLists {
    std::vector<String> Published;
    std::vector<String> Folders;
    std::vector<String> Failures;
};

// The revision that a run stamps on its pages, and the moment it stamps.
struct TRevisionStamping {
    TRevisionKind Kind = TRevisionKind::None;
    TDateTime When = 0;
    // The page (in CR LF form) with the run's stamps.
    String StampedPage(const String& page) const { return StampPage(page, Kind, When); }
};

// The dialog's clean-up options on the publisher's controls, for a run of several files.
void PrepareMultiplePublishing(const TFolderSelectForm& dialog);

// Each folder in turn, every file into it, under the progress window; a missing folder is
// reported and skipped. A file that cannot be read, or whose copy cannot be written, is noted
// among the failures and the run goes on with the next. Each copy is made from the page with the
// stamps it will get. False when the user cancelled at the upload question.
bool PublishIntoFolders(const std::vector<String>& files, const std::vector<String>& folders,
                        const TGeneralRoutines& routines, const TRevisionStamping& stamping,
                        TPublishedLists& lists);

// Renews the revision stamps of the files published, with one flush of the disk for them all; a
// file that can no longer be read or written is noted among the failures.
void StampPublishedFiles(const TRevisionStamping& stamping, TPublishedLists& lists);

// "Publication completed", then how many of the files were published and why the others failed.
String PublicationCompletedText(size_t fileCount, const TPublishedLists& lists);

// Appends the run's block to the log, asking first when there is no log yet; a run that
// published nothing has nothing to log.
void LogPublishedFiles(const TPublishedLists& lists);

// The publisher's messages on again, however the command ended.
void EndMultiplePublishing();

// The folders the user named for copies, each held once for every file of the command copied
// into it; a folder that the user declined to copy into through a link is left out.
std::vector<THeldFolder> HoldCopyFolders(const std::vector<String>& folders);

// Copies a page into a folder the user named for its copies, held for the command, under the
// page's published name: a file of that name there is replaced, as the system's copy replaces it,
// and so is a link standing there, never the file it leads to. False when no copy was made.
bool CopyPublishedFile(const String& source, const THeldFolder& folder);
