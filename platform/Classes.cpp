/*
 * Gives the string-list, pointer-list and stream classes their behaviour on Linux. TStrings builds
 * Put, Move, Exchange, name=value access, line text and comma text from the primitives a subclass
 * supplies (Get, Insert, Delete, Count, Clear, GetObject, PutObject). TStringList supplies them
 * over a vector of text-object items that may be kept sorted. BeginUpdate and EndUpdate nest
 * through one counter, and TStringList fires OnChanging and OnChange only while that counter is
 * zero, so a batch wrapped in them reports once at each outer end. TStream builds ReadBuffer,
 * WriteBuffer, Size and CopyFrom on the Read, Write and Seek that TFileStream (a POSIX descriptor)
 * and TMemoryStream (a byte vector with a position) provide.
 */
#include "platform/Classes.h"

#include "platform/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Messages carried by EStringListError when a sorted list is asked to place text itself, and when
// a sorted list set to dupError receives an equal item.
const char* const SortedListError = "Operation not allowed on sorted list";
const char* const DuplicateString = "String list does not allow duplicates";

String IndexErrorMessage(int index) {
    return "List index out of bounds (" + IntToStr(index) + ")";
}

// Lets IndexOf and IndexOfName follow the list's CompareCaseSensitive setting, with SameText used
// when it is off.
bool SameString(const String& a, const String& b, bool caseSensitive) {
    return caseSensitive ? a == b : SameText(a, b);
}

// The framework quotes an item of comma text when it holds a blank, a control character, a quote
// or a comma; an empty item stays empty.
bool NeedsCommaQuotes(const String& item) {
    // Every byte at or below a space counts, so a tab or line break also forces quotes; a b
    // becomes "a b" while abc stays bare.
    return std::any_of(item.begin(), item.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',';
    });
}

// Wraps the item in quotes and doubles each inner quote, so say"x is written as "say""x".
String QuotedItem(const String& item) {
    String result = "\"";
    for (char c : item) {
        result += c;
        if (c == '"')
            result += '"';
    }
    return result + "\"";
}

// Any byte up to a space, control characters included, is a blank; the unsigned cast keeps bytes
// above 127 from counting.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Reads a quoted item starting at the opening quote; a doubled quote stands for one. Leaves pos
// after the closing quote (or at the end when the quote is never closed).
String ReadQuotedItem(const String& text, size_t& pos) {
    String item;
    // Steps over the opening quote. Example: from position 0 of "a""b",c it returns a"b and leaves
    // pos on the comma.
    ++pos;
    while (pos < text.size()) {
        char c = text[pos++];
        if (c != '"') {
            item += c;
        } else if (pos < text.size() && text[pos] == '"') {
            item += '"';
            ++pos;
        } else {
            break;
        }
    }
    return item;
}

String ReadPlainItem(const String& text, size_t& pos) {
    // Stops at a blank or a comma, so a quote inside a plain item is kept as written; it returns
    // empty when pos already sits on a comma.
    size_t start = pos;
    while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != ',')
        ++pos;
    return text.substr(start, pos - start);
}

void SkipBlanks(const String& text, size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TStrings

void TStrings::Put(int index, const String& s) {
    // The object is fetched before Delete drops it and is reinserted with the new text at the same
    // index; the update bracket makes the delete and insert report as one change.
    TObject* object = GetObject(index);
    BeginUpdate();
    Delete(index);
    InsertObject(index, s, object);
    EndUpdate();
}

// The base list holds no objects: GetObject gives null and PutObject discards, so AddObject and
// InsertObject keep only text unless a subclass supplies both.
TObject* TStrings::GetObject(int /*index*/) const {
    return nullptr;
}

void TStrings::PutObject(int /*index*/, TObject* /*object*/) {}

int TStrings::Add(const String& s) {
    // Appends by inserting at Count, so a subclass needs only Insert for Add to work.
    int index = Count();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const String& s, TObject* object) {
    int index = Add(s);
    PutObject(index, object);
    return index;
}

void TStrings::InsertObject(int index, const String& s, TObject* object) {
    Insert(index, s);
    PutObject(index, object);
}

void TStrings::AddStrings(const TStrings& other) {
    BeginUpdate();
    int count = other.Count(); // fixed first, so adding a list to itself ends
    for (int i = 0; i < count; ++i)
        AddObject(other.Get(i), other.GetObject(i));
    EndUpdate();
}

void TStrings::Assign(const TStrings& other) {
    // Self-assignment returns early, because Clear would otherwise empty the source before it is
    // copied.
    if (&other == this)
        return;
    BeginUpdate();
    Clear();
    AddStrings(other);
    EndUpdate();
}

void TStrings::Exchange(int a, int b) {
    // The text and object of a are saved before a is overwritten with b's; the bracket reports the
    // four writes as one change.
    String textA = Get(a);
    TObject* objectA = GetObject(a);
    BeginUpdate();
    Put(a, Get(b));
    PutObject(a, GetObject(b));
    Put(b, textA);
    PutObject(b, objectA);
    EndUpdate();
}

void TStrings::Move(int from, int to) {
    if (from == to)
        return;
    // Text and object are saved before Delete; to is an index in the shortened list, so moving 0
    // to 2 in A,B,C gives B,C,A.
    String text = Get(from);
    TObject* object = GetObject(from);
    BeginUpdate();
    Delete(from);
    InsertObject(to, text, object);
    EndUpdate();
}

int TStrings::IndexOf(const String& s) const {
    // Linear search giving the first match, or -1 when none.
    int count = Count();
    for (int i = 0; i < count; ++i)
        if (SameString(Get(i), s, CompareCaseSensitive()))
            return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    int count = Count();
    for (int i = 0; i < count; ++i)
        if (GetObject(i) == object)
            return i;
    return -1;
}

String TStrings::Names(int index) const {
    // Splits at the first equals sign: for a=b=c the name is a and the value b=c; a line without
    // one gives empty for both.
    String line = Get(index);
    size_t equals = line.find('=');
    return equals == String::npos ? String() : line.substr(0, equals);
}

String TStrings::ValueFromIndex(int index) const {
    String line = Get(index);
    size_t equals = line.find('=');
    return equals == String::npos ? String() : line.substr(equals + 1);
}

int TStrings::IndexOfName(const String& name) const {
    int count = Count();
    // Lines without an equals sign never match, even when the whole line equals name.
    for (int i = 0; i < count; ++i) {
        String line = Get(i);
        size_t equals = line.find('=');
        if (equals != String::npos &&
            SameString(line.substr(0, equals), name, CompareCaseSensitive()))
            return i;
    }
    return -1;
}

String TStrings::Values(const String& name) const {
    int index = IndexOfName(name);
    return index < 0 ? String() : ValueFromIndex(index);
}

void TStrings::SetValues(const String& name, const String& value) {
    // An empty value removes the pair when present; otherwise a new name is appended and an
    // existing one replaced in place through Put.
    int index = IndexOfName(name);
    if (value.empty()) {
        if (index >= 0)
            Delete(index);
    } else if (index < 0) {
        Add(name + "=" + value);
    } else {
        Put(index, name + "=" + value);
    }
}

String TStrings::Text() const {
    // Every line, the last included, ends in CR LF, so a and b give a CR LF b CR LF and an empty
    // list gives empty text.
    int count = Count();
    String text;
    for (int i = 0; i < count; ++i) {
        text += Get(i);
        text += "\r\n";
    }
    return text;
}

void TStrings::SetText(const String& text) {
    BeginUpdate();
    Clear();
    size_t start = 0;
    while (start < text.size()) {
        // Lines end at CR LF, a lone CR or a lone LF; a final break adds no empty line, while a CR
        // LF CR LF b gives a, an empty line and b.
        size_t end = text.find_first_of("\r\n", start);
        if (end == String::npos) {
            Add(text.substr(start));
            break;
        }
        Add(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    EndUpdate();
}

String TStrings::CommaText() const {
    int count = Count();
    // A single empty item is written as two quotes so that SetCommaText reads it back as one empty
    // item rather than none; an empty list gives empty text.
    if (count == 1 && Get(0).empty())
        return "\"\"";
    String text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        String item = Get(i);
        text += NeedsCommaQuotes(item) ? QuotedItem(item) : item;
    }
    return text;
}

// Blanks outside quotes separate items as commas do; a comma at the very end adds an empty item.
void TStrings::SetCommaText(const String& text) {
    BeginUpdate();
    Clear();
    size_t pos = 0;
    // Example: a b,"c d" gives a, b and c d; a leading comma gives an empty first item.
    SkipBlanks(text, pos);
    while (pos < text.size()) {
        Add(text[pos] == '"' ? ReadQuotedItem(text, pos) : ReadPlainItem(text, pos));
        SkipBlanks(text, pos);
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            // Only a comma that is the very last character adds the empty item; a comma followed
            // by blanks to the end adds nothing.
            if (pos == text.size())
                Add("");
            SkipBlanks(text, pos);
        }
    }
    EndUpdate();
}

void TStrings::LoadFromFile(const String& fileName) {
    // Replaces the whole list with the file's lines, split as SetText splits them.
    SetText(ReadFileBytes(fileName));
}

void TStrings::SaveToProgramFile(const String& fileName) const {
    WriteProgramFile(fileName, Text());
}

void TStrings::BeginUpdate() {
    // Only the outermost BeginUpdate calls SetUpdateState(true), and only the EndUpdate that
    // returns the count to zero calls SetUpdateState(false); an unmatched EndUpdate is ignored.
    if (FUpdateCount == 0)
        SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    if (FUpdateCount == 0)
        return;
    --FUpdateCount;
    if (FUpdateCount == 0)
        SetUpdateState(false);
}

// ---------------------------------------------------------------------------------------------
// TStringList

String TStringList::Get(int index) const {
    // Get, GetObject, PutObject and Delete accept 0 to Count-1; Insert also accepts Count, which
    // appends.
    CheckIndex(index, Count() - 1);
    return FItems[index].Text;
}

void TStringList::Put(int index, const String& s) {
    // Refused on a sorted list, as Insert is, so text reaches a sorted list only through Add,
    // which finds its sorted place.
    if (FSorted)
        throw EStringListError(SortedListError);
    CheckIndex(index, Count() - 1);
    Changing();
    FItems[index].Text = s;
    Changed();
}

TObject* TStringList::GetObject(int index) const {
    CheckIndex(index, Count() - 1);
    return FItems[index].Object;
}

void TStringList::PutObject(int index, TObject* object) {
    CheckIndex(index, Count() - 1);
    Changing();
    FItems[index].Object = object;
    Changed();
}

void TStringList::Insert(int index, const String& s) {
    if (FSorted)
        throw EStringListError(SortedListError);
    CheckIndex(index, Count());
    InsertItem(index, s, nullptr);
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    Changing();
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // An empty list returns at once, so clearing it fires no change events.
    if (FItems.empty())
        return;
    Changing();
    FItems.clear();
    Changed();
}

int TStringList::Add(const String& s) {
    return AddItem(s, nullptr);
}

int TStringList::AddObject(const String& s, TObject* object) {
    return AddItem(s, object);
}

int TStringList::IndexOf(const String& s) const {
    // A sorted list uses Find's binary search, which gives the first of several equal items.
    if (!FSorted)
        return TStrings::IndexOf(s);
    int index;
    return Find(s, index) ? index : -1;
}

void TStringList::SetSorted(bool value) {
    // Turning sorting on sorts at once; turning it off keeps the current order.
    if (value && !FSorted)
        Sort();
    FSorted = value;
}

void TStringList::SetCaseSensitive(bool value) {
    if (!Change(FCaseSensitive, value))
        return;
    // A sorted list is re-sorted under the new comparison so that Find's binary search still
    // matches the order.
    if (FSorted)
        Sort();
}

bool TStringList::Find(const String& s, int& index) const {
    // lower_bound relies on the items being ordered by CompareStrings; index becomes the first
    // position not below s, where AddItem inserts it. Example: in a, c finding b gives index 1 and
    // false.
    auto first = std::lower_bound(FItems.begin(), FItems.end(), s,
                                  [this](const Item& item, const String& text) {
                                      return CompareStrings(item.Text, text) < 0;
                                  });
    index = static_cast<int>(first - FItems.begin());
    return first != FItems.end() && CompareStrings(first->Text, s) == 0;
}

void TStringList::Sort() {
    ReorderItems([this](int a, int b) { return CompareStrings(FItems[a].Text, FItems[b].Text); });
}

void TStringList::CustomSort(const std::function<int(TStringList& list, int a, int b)>& compare) {
    // Does nothing on a sorted list.
    if (!FSorted)
        ReorderItems([this, &compare](int a, int b) { return compare(*this, a, b); });
}

void TStringList::SetUpdateState(bool updating) {
    if (updating)
        Changing();
    else
        Changed();
}

int TStringList::CompareStrings(const String& a, const String& b) const {
    if (!FCaseSensitive)
        return CompareText(a, b);
    // With case sensitivity on, the order is the byte order of std::string compare, reduced to -1,
    // 0 or 1.
    int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int TStringList::AddItem(const String& s, TObject* object) {
    // Unsorted lists append at Count; sorted ones insert at Find's position. A duplicate under
    // dupIgnore returns the existing index without adding, dupError throws, and any other setting
    // inserts it before the equal item.
    int index = Count();
    if (FSorted && Find(s, index)) {
        if (FDuplicates == dupIgnore)
            return index;
        if (FDuplicates == dupError)
            throw EStringListError(DuplicateString);
    }
    InsertItem(index, s, object);
    return index;
}

void TStringList::InsertItem(int index, const String& s, TObject* object) {
    Changing();
    FItems.insert(FItems.begin() + index, Item{s, object});
    Changed();
}

// Sorts by a comparison of item indexes. The comparison sees the list unchanged while it runs:
// the order is worked out on a permutation and applied at the end. Equal items keep their order.
void TStringList::ReorderItems(const std::function<int(int a, int b)>& compare) {
    if (FItems.size() < 2)
        return;
    std::vector<int> order(FItems.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&compare](int a, int b) { return compare(a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(FItems.size());
    for (int i : order)
        sorted.push_back(std::move(FItems[i]));
    // The events fire only once the new order is built, so handlers see the old list at Changing
    // and the new one at Changed.
    Changing();
    FItems = std::move(sorted);
    Changed();
}

void TStringList::Changing() {
    // Handlers fire only outside an update bracket; SetUpdateState calls Changing before the count
    // is raised and Changed after it falls to zero, so a bracketed batch reports once at each end.
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(this);
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}

void TStringList::CheckIndex(int index, int upper) const {
    // The upper bound is inclusive; index 5 gives List index out of bounds (5).
    if (index < 0 || index > upper)
        throw EStringListError(IndexErrorMessage(index));
}

// ---------------------------------------------------------------------------------------------
// TList

namespace {
void CheckListIndex(int index, int upper) {
    if (index < 0 || index > upper)
        throw EListError(IndexErrorMessage(index));
}
} // namespace

void* TList::Items(int index) const {
    CheckListIndex(index, Count() - 1);
    return FItems[index];
}

int TList::Add(void* item) {
    FItems.push_back(item);
    return Count() - 1;
}

void TList::Insert(int index, void* item) {
    CheckListIndex(index, Count());
    FItems.insert(FItems.begin() + index, item);
}

void TList::Delete(int index) {
    CheckListIndex(index, Count() - 1);
    FItems.erase(FItems.begin() + index);
}

int TList::Remove(void* item) {
    // Removes only the first occurrence and returns its former index, or -1 when absent.
    int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

int TList::IndexOf(const void* item) const {
    auto found = std::find(FItems.begin(), FItems.end(), item);
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TList::Exchange(int a, int b) {
    CheckListIndex(a, Count() - 1);
    CheckListIndex(b, Count() - 1);
    std::swap(FItems[a], FItems[b]);
}

void TList::Move(int from, int to) {
    if (from == to)
        return;
    // to is checked against the current bounds before the removal, and Items checks from.
    CheckListIndex(to, Count() - 1);
    void* item = Items(from);
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, item);
}

void TList::Sort(const std::function<int(void* a, void* b)>& compare) {
    // Stable, so pointers the comparison calls equal keep their order.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [&compare](void* a, void* b) { return compare(a, b) < 0; });
}

// ---------------------------------------------------------------------------------------------
// Streams

void TStream::ReadBuffer(void* buffer, int count) {
    // A zero count returns without calling Read; any short read throws, so a caller gets every
    // byte or an exception.
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int count) {
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError("Stream write error");
}

int64_t TStream::Size() {
    // Finds the size by seeking to the end and then back, leaving the position as it was.
    int64_t position = Seek(0, soFromCurrent);
    int64_t size = Seek(0, soFromEnd);
    Seek(position, soFromBeginning);
    return size;
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    // A zero count means the whole source from its start: the source is rewound and its size used.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // The buffer is at most 64 KiB and chunks go through ReadBuffer and WriteBuffer, so a short
    // transfer throws; 100000 bytes copy as 65536 then 34464.
    std::vector<char> buffer(static_cast<size_t>(std::min<int64_t>(count, 1 << 16)));
    for (int64_t left = count; left > 0;) {
        int chunk = static_cast<int>(std::min<int64_t>(left, static_cast<int64_t>(buffer.size())));
        source.ReadBuffer(buffer.data(), chunk);
        WriteBuffer(buffer.data(), chunk);
        left -= chunk;
    }
    return count;
}

namespace {

int OpenFlags(unsigned mode) {
    // Only the low two bits choose the access, so share bits above them are ignored; any value
    // besides write or read-write opens read-only.
    switch (mode & 0x3) {
    case fmOpenWrite:
        return O_WRONLY;
    case fmOpenReadWrite:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

int SeekWhence(TSeekOrigin origin) {
    switch (origin) {
    case soFromCurrent:
        return SEEK_CUR;
    case soFromEnd:
        return SEEK_END;
    default:
        return SEEK_SET;
    }
}

} // namespace

// The share modes have no Linux meaning: another program may always open the file.
TFileStream::TFileStream(const String& fileName, unsigned mode) : FFileName(fileName) {
    if (mode == fmCreate) {
        // fmCreate creates or truncates the file with mode 0666, reduced by the umask, and opens
        // it for reading and writing.
        FHandle = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (FHandle < 0)
            throw EFCreateError(FileErrorMessage("Cannot create", fileName, errno));
        return;
    }
    FHandle = ::open(fileName.c_str(), OpenFlags(mode) | O_CLOEXEC);
    if (FHandle < 0)
        throw EFOpenError(FileErrorMessage("Cannot open", fileName, errno));
    struct stat info;
    // open succeeds on a directory for reading, so fstat checks and the descriptor is closed
    // before throwing with EISDIR.
    if (::fstat(FHandle, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(FHandle);
        throw EFOpenError(FileErrorMessage("Cannot open", fileName, EISDIR));
    }
}

TFileStream::~TFileStream() {
    if (FHandle >= 0)
        ::close(FHandle);
}

int TFileStream::Read(void* buffer, int count) {
    // Loops until count bytes or end of file, retrying calls a signal interrupted; returns fewer
    // bytes at end of file, and -1 only when an error comes before any byte.
    int done = 0;
    while (done < count) {
        ssize_t n = ::read(FHandle, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return done > 0 ? done : -1;
        if (n == 0)
            break;
        done += static_cast<int>(n);
    }
    return done;
}

int TFileStream::Write(const void* buffer, int count) {
    // The same loop for writing; a zero-byte write counts as failure, so the loop cannot spin.
    int done = 0;
    while (done < count) {
        ssize_t n = ::write(FHandle, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return done > 0 ? done : -1;
        done += static_cast<int>(n);
    }
    return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    // Returns the new position, or -1 when lseek fails.
    return ::lseek(FHandle, offset, SeekWhence(origin));
}

int TMemoryStream::Read(void* buffer, int count) {
    // Copies at most what lies between the position and the end; a non-positive count, or a
    // position at or past the end, returns 0.
    int64_t available = static_cast<int64_t>(FData.size()) - FPosition;
    if (count <= 0 || available <= 0)
        return 0;
    int n = static_cast<int>(std::min<int64_t>(count, available));
    std::memcpy(buffer, FData.data() + FPosition, n);
    FPosition += n;
    return n;
}

int TMemoryStream::Write(const void* buffer, int count) {
    if (count <= 0)
        return 0;
    // Grows the vector to reach position plus count, and resize zero-fills any gap left by seeking
    // past the end; size 4, position 6, writing 2 gives size 8 with bytes 4 and 5 zero.
    if (FPosition + count > static_cast<int64_t>(FData.size()))
        FData.resize(static_cast<size_t>(FPosition + count));
    std::memcpy(FData.data() + FPosition, buffer, count);
    FPosition += count;
    return count;
}

// A position past the end is allowed (a later write fills the gap with zero bytes); a negative
// one is refused and the position stays.
int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    int64_t base = origin == soFromBeginning ? 0
                   : origin == soFromCurrent ? FPosition
                                             : static_cast<int64_t>(FData.size());
    if (base + offset < 0)
        return -1;
    FPosition = base + offset;
    return FPosition;
}

void TMemoryStream::SetSize(int64_t size) {
    // A negative size becomes 0, and a position beyond the new end is pulled back to it.
    FData.resize(static_cast<size_t>(std::max<int64_t>(size, 0)));
    FPosition = std::min<int64_t>(FPosition, static_cast<int64_t>(FData.size()));
}

void TMemoryStream::LoadFromFile(const String& fileName) {
    // Replaces the content with the file's bytes and rewinds to the start.
    String bytes = ReadFileBytes(fileName);
    FData.assign(bytes.begin(), bytes.end());
    FPosition = 0;
}

void TMemoryStream::SaveToProgramFile(const String& fileName) {
    WriteProgramFile(fileName, String(FData.begin(), FData.end()));
}
