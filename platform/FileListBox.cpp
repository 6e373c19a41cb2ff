/*
 * Lists the files of one folder that match any of the mask's ";"-separated parts, sorted without
 * regard to case. Setting the folder or the mask re-reads the list through Update, which also
 * holds the folder in FListed so that later actions on the names listed act in the folder as it
 * was read.
 */
#include "platform/FileListBox.h"

#include "platform/FileUtils.h"

#include <algorithm>
#include <vector>

TFileListBox::TFileListBox(TComponent* AOwner) : TListBox(AOwner) {
    FDirectory = ExcludeTrailingPathDelimiter(GetCurrentDir());
    // GetCurrentDir gives empty when it fails; the list then shows the root.
    if (FDirectory.empty())
        FDirectory = String(1, PathDelim);
    Update();
}

void TFileListBox::SetDirectory(const String& value) {
    // "/tmp/" becomes "/tmp" and so equals the folder already shown, causing no re-read; a lone
    // "/" stays as it is.
    String dir = value.size() > 1 ? ExcludeTrailingPathDelimiter(value) : value;
    if (dir == FDirectory)
        return;
    FDirectory = dir;
    Update();
}

void TFileListBox::SetMask(const String& value) {
    if (Change(FMask, value))
        Update();
}

String TFileListBox::FileName() const {
    int index = ItemIndex();
    if (index < 0)
        return "";
    return IncludeTrailingPathDelimiter(FDirectory) + Items().Get(index);
}

bool TFileListBox::MatchesAnyMask(const String& name) const {
    size_t start = 0;
    // The <= also runs the last part: "*.htm;" gives "*.htm" and then "", and empty parts are
    // skipped, so an empty mask matches nothing.
    while (start <= FMask.size()) {
        size_t end = FMask.find(';', start);
        if (end == String::npos)
            end = FMask.size();
        String mask = Trim(FMask.substr(start, end - start));
        if (!mask.empty() && MatchesMask(name, mask))
            return true;
        start = end + 1;
    }
    return false;
}

// The folder is held as it is read, so that what is later done to the names listed is done in it.
void TFileListBox::Update() {
    FListed = THeldFolder(FDirectory);
    std::vector<String> names;
    TSearchRec rec;
    String pattern = IncludeTrailingPathDelimiter(FDirectory) + "*";
    for (int found = FindFirst(pattern, faAnyFile & ~faDirectory, rec); found == 0;
         found = FindNext(rec)) {
        // The attribute is checked again here, so that no folder enters the list.
        if (!(rec.Attr & faDirectory) && MatchesAnyMask(rec.Name))
            names.push_back(rec.Name);
    }
    FindClose(rec);
    std::sort(names.begin(), names.end(),
              [](const String& a, const String& b) { return CompareText(a, b) < 0; });
    Items().BeginUpdate();
    Items().Clear();
    for (const String& name : names)
        Items().Add(name);
    Items().EndUpdate();
}
