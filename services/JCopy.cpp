/*
 * Runs one shell file operation from the component's properties. OperationFlags turns the booleans
 * into shell flags, and Execute builds the name lists, takes the folders held by SetHeldFolders
 * and passes everything to SHFileOperation.
 */
#include "services/JCopy.h"

#include "platform/Forms.h"
#include "platform/ShellApi.h"

#include <utility>

unsigned TJCopy::OperationFlags() const {
    // FOF_CONFIRMMOUSE is set in every case, and each other flag is added by one property.
    unsigned flags = FOF_CONFIRMMOUSE;
    if (!FRecurseDirs)
        flags |= FOF_FILESONLY;
    if (!FConfirmFiles)
        flags |= FOF_NOCONFIRMATION;
    if (!FConfirmDirs)
        flags |= FOF_NOCONFIRMMKDIR;
    if (!FFileOverwrite)
        flags |= FOF_RENAMEONCOLLISION;
    if (!FShowProgress)
        flags |= FOF_SILENT;
    if (FAllowUndo)
        flags |= FOF_ALLOWUNDO;
    if (!FShowErrors)
        flags |= FOF_NOERRORUI;
    return flags;
}

// Replaces any folders held from an earlier call; Execute clears both of them again.
void TJCopy::SetHeldFolders(const THeldFolder& from, const THeldFolder& to) {
    FFromFolder = from;
    FToFolder = to;
}

// The name lists are sized to the names, so a long path is never cut short.
bool TJCopy::Execute() {
    // Follows TFileCmd's order, so cmMove (1) selects FO_MOVE.
    static const UINT operations[] = {FO_COPY, FO_MOVE, FO_DELETE, FO_RENAME};
    String from = ShellNameList(FFileMaskFrom);
    String to = ShellNameList(FFileMaskTo);
    SHFILEOPSTRUCT operation;
    // Without an application or main form, the shell's windows get no owner.
    TForm* mainForm = Application ? Application->MainForm() : nullptr;
    operation.hwnd = mainForm ? mainForm->Handle() : nullptr;
    operation.wFunc = operations[FFileCommand];
    operation.pFrom = from.c_str();
    operation.pTo = to.c_str();
    operation.fFlags = static_cast<FILEOP_FLAGS>(OperationFlags());
    // Held for this operation alone: the next caller names its own folders.
    const THeldFolder fromFolder = std::exchange(FFromFolder, THeldFolder());
    const THeldFolder toFolder = std::exchange(FToFolder, THeldFolder());
    operation.hFromFolder = fromFolder.Handle();
    operation.hToFolder = toFolder.Handle();
    return SHFileOperation(&operation) != 0;
}
