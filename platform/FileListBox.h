#pragma once
// The file list of one folder: its items are the names of the files there that match the mask.

#include "platform/StdCtrls.h"
#include "platform/WriteGate.h"

class TFileListBox : public TListBox {
public:
    explicit TFileListBox(TComponent* AOwner);

    // The folder shown, without a final PathDelim except at the root; setting it re-reads the
    // list.
    const String& Directory() const { return FDirectory; }
    void SetDirectory(const String& value);
    // Masks separated by ";" ("*.htm*;*.txt"), matched as the framework's wildcards; setting it
    // re-reads the list.
    const String& Mask() const { return FMask; }
    void SetMask(const String& value);
    // The full path of the focused entry, or empty.
    String FileName() const;
    // The cursor shown while an entry is dragged from the list.
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor value) { FDragCursor = value; }
    // Reads the folder again.
    void Update();
    // The folder whose files are listed, held from when the list was last read: what is done to
    // the names listed is done in it, wherever another program moved it since, never in a folder
    // put at its path meanwhile.
    const THeldFolder& ListedFolder() const { return FListed; }

private:
    bool MatchesAnyMask(const String& name) const;

    String FDirectory;
    String FMask = "*.*";
    THeldFolder FListed;
    TCursor FDragCursor = crDrag;
};
