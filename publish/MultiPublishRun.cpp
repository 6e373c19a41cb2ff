/*
 * Publishes a set of files into each of a set of folders through the shared publisher form, then
 * stamps, reports and logs what was published. PrepareMultiplePublishing copies the dialog's
 * output options onto the publisher. PublishIntoFolders walks folder by folder and file by file,
 * filling a TPublishedLists with published files, failure messages and the folders that received
 * at least one file. StampPublishedFiles, PublicationCompletedText and LogPublishedFiles each work
 * from those lists. HoldCopyFolders and CopyPublishedFile copy a published file into folders held
 * beforehand.
 */
#include "publish/MultiPublishRun.h"

#include "platform/ComCtrls.h"
#include "platform/FileUtils.h"
#include "platform/StdCtrls.h"
#include "platform/WriteGate.h"
#include "publish/AnimPubForm.h"
#include "publish/Ferrydock95Main.h"
#include "publish/HTMLFolderSelect.h"
#include "publish/PublishLog.h"
#include "publish/PublishSteps.h"
#include "services/GeneralRoutines.h"
#include "services/WriteQuestions.h"

#include <algorithm>

namespace {

const String ProgramCaption = "Quiltmarker";
const String UploadQuestion =
    "THIS IS NOT BEING PUBLISHED TO THE UPLOAD FOLDER\n\rIS THIS CORRECT?";

// A file published into several folders is listed once, and the same failure message is listed
// once.
void AddOnce(std::vector<String>& list, const String& item) {
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// One file into the folder; a file that cannot be read or written is a failure of this file
// alone. True when its copy was written.
bool PublishOneFile(const String& file, const String& folder, const THeldFolder& held,
                    const TRevisionStamping& stamping, TPublishedLists& lists) {
    TFerrydock95Form& publisher = *Ferrydock95Form;
    // The destination key is cleared so that this run goes to the held folder rather than to a
    // named destination left over from an earlier run.
    publisher.DestinationKey.clear();
    publisher.HeldPublishFolder = held;
    publisher.CloseAfterRun = true;
    // Without a revision kind, the page is published as read and no stamping hook is installed.
    if (stamping.Kind != TRevisionKind::None)
        publisher.PageAsRead = [stamping](String page) { return stamping.StampedPage(page); };
    try {
        // Only a count above zero counts as this file's success; a read or write error caught
        // below fails just this file and lets the loop carry on.
        if (publisher.PublishFiles(folder) > 0) {
            AddOnce(lists.Published, file);
            return true;
        }
    } catch (const EStreamError& error) {
        AddOnce(lists.Failures, error.Message());
    }
    return false;
}

// One folder, held once for all its files: false when the user cancelled.
bool PublishIntoFolder(const std::vector<String>& files, const String& folder,
                       const TRevisionStamping& stamping, TPublishedLists& lists) {
    TFerrydock95Form& publisher = *Ferrydock95Form;
    THeldFolder held;
    // A folder that cannot be held is skipped, and the run goes on with the next folder, so only
    // Cancel ends the run.
    if (!publisher.HoldChosenFolder(folder, held))
        return true;
    // Any folder whose lowered path contains "upload" (for example "C:\Site\Upload") needs no
    // question. For other folders, each file asks until Yes is chosen once. No skips just that
    // file and asks again for the next one, while Cancel stops every remaining folder.
    bool uploadConfirmed = LowerCase(folder).find("upload") != String::npos;
    for (const String& file : files) {
        publisher.NoPublishedMessage = false;
        publisher.PubFileName->SetText(file);
        if (!uploadConfirmed) {
            const int answer = Application->MessageBox(UploadQuestion, ProgramCaption,
                                                       MB_YESNOCANCEL | MB_ICONERROR);
            if (answer == IDCANCEL)
                return false;
            if (answer == IDNO)
                continue;
            uploadConfirmed = true;
        }
        if (PublishOneFile(file, folder, held, stamping, lists))
            AddOnce(lists.Folders, folder);
    }
    return true;
}

// Hides the progress window however the loop ends.
class TProgressShown {
public:
    TProgressShown() {
        AnimPub->SetCaption("Publishing");
        AnimPub->Show();
    }
    ~TProgressShown() { AnimPub->Hide(); }
    TProgressShown(const TProgressShown&) = delete;
    TProgressShown& operator=(const TProgressShown&) = delete;
};

} // namespace

void PrepareMultiplePublishing(const TFolderSelectForm& dialog) {
    TFerrydock95Form& publisher = *Ferrydock95Form;
    publisher.CompactCheck->SetChecked(dialog.CompactCheck->Checked());
    publisher.WrapTextCheck->SetChecked(dialog.WrapTextCheck->Checked());
    publisher.UpperCaseButton->SetChecked(dialog.UpperCaseButton->Checked());
    publisher.LowerCaseButton->SetChecked(dialog.LowerCaseButton->Checked());
    publisher.NoChangeButton->SetChecked(dialog.NoChangeButton->Checked());
    publisher.BlankLinesCheck->SetChecked(dialog.BlankLinesCheck->Checked());
    publisher.RemoveCommentsCheck->SetChecked(dialog.RemoveCommentsCheck->Checked());
    publisher.LineLengthEdit->SetText(IntToStr(dialog.LineLengthButtons->Position()));
    publisher.MultipleRun = true;
}

bool PublishIntoFolders(const std::vector<String>& files, const std::vector<String>& folders,
                        const TGeneralRoutines& routines, const TRevisionStamping& stamping,
                        TPublishedLists& lists) {
    Ferrydock95Form->ShowMessages = true;
    Ferrydock95Form->MessagesOff = false;
    TProgressShown progress;
    for (const String& folder : folders) {
        // Pending window messages are handled between folders, so the progress window can repaint.
        Application->ProcessMessages();
        if (!routines.DirectoryExists(folder))
            ShowMessage(folder + " does not exist - skipping");
        else if (!PublishIntoFolder(files, folder, stamping, lists))
            return false;
    }
    return true;
}

// The page is read again for its stamps: what another program wrote to it meanwhile stays, a file
// that has gone is not made anew, and one whose name leads elsewhere by now is left as it is.
void StampPublishedFiles(const TRevisionStamping& stamping, TPublishedLists& lists) {
    if (stamping.Kind == TRevisionKind::None)
        return;
    TRewriteBatch batch;
    for (const String& path : lists.Published) {
        try {
            TFileVersion whenRead;
            // The page is stamped from its current text, and the version read is passed along with
            // it, so the batch can tell if the file changed afterwards.
            String stamped = stamping.StampedPage(ReadAsCrLfLines(path, whenRead));
            batch.Add(TFileRead(path, whenRead), std::move(stamped));
        } catch (const EStreamError& error) {
            AddOnce(lists.Failures, error.Message());
        }
    }
    // Commit yields failed pairs, whose second member is the message shown in the summary.
    for (const auto& failure : batch.Commit())
        AddOnce(lists.Failures, failure.second);
}

String PublicationCompletedText(size_t fileCount, const TPublishedLists& lists) {
    // The total counts distinct published files. For example, 3 files published, with 2 succeeding
    // and one unreadable, gives "Files published: 2 of 3", followed by the failure heading and one
    // message line.
    String text = "Publication completed\r\n\nFiles published: " +
                  IntToStr(static_cast<int>(lists.Published.size())) + " of " +
                  IntToStr(static_cast<int>(fileCount));
    if (!lists.Failures.empty())
        text += "\r\n\nCould not be read or written:";
    for (const String& failure : lists.Failures)
        text += "\r\n" + failure;
    return text;
}

void LogPublishedFiles(const TPublishedLists& lists) {
    if (lists.Published.empty())
        return;
    const String log = PublishLogFile();
    // A missing log is created only after the user agrees; No leaves nothing written.
    if (!FileExists(log) &&
        Application->MessageBox("No log file exists. OK to create\r\n" + log + "?", ProgramCaption,
                                MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    try {
        AppendToPublishLog(PublishLogBlock(Now(), lists.Published, lists.Folders));
    } catch (const EWriteRefused& refused) {
        Application->MessageBox(WriteProblemsText(refused.Check(), "the log") +
                                    "The log was left as it is.",
                                ProgramCaption, MB_OK | MB_ICONWARNING);
    }
}

void EndMultiplePublishing() {
    // Guarded so that it is harmless when the publisher form no longer exists.
    if (Ferrydock95Form)
        Ferrydock95Form->MessagesOff = false;
}

std::vector<THeldFolder> HoldCopyFolders(const std::vector<String>& folders) {
    std::vector<THeldFolder> held;
    for (const String& folder : folders)
        if (THeldFolder into; Ferrydock95Form->HoldChosenFolder(folder, into))
            held.push_back(into);
    return held;
}

bool CopyPublishedFile(const String& source, const THeldFolder& folder) {
    try {
        return CopyToChosenFileIn(source, folder, PublishedFileName(source), wpLinkAtName);
    } catch (const Exception&) {
        return false;
    }
}
