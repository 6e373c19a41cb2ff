/*
 * Keeps the texts of a control's items in FTexts and mirrors every change into the peer through
 * FItems. While updating, items added at the end are only counted in FPending, and reach the peer
 * in one InsertItems when the update ends or before any other change touches the peer, so the peer
 * always holds the first Count() - FPending items. Put, PutObject, Delete and middle inserts pass
 * pending items first so that their indices name the same peer rows.
 */
#include "platform/StdCtrls.h"
#include "platform/StdPeers.h"

#include <algorithm>
#include <span>
#include <vector>

void TControlStrings::CheckIndex(int index, int upper) const {
    if (index < 0 || index > upper)
        throw EStringListError("List index out of bounds (" + IntToStr(index) + ")");
}

int TControlStrings::Count() const {
    return static_cast<int>(FTexts.size());
}

String TControlStrings::Get(int index) const {
    CheckIndex(index, Count() - 1);
    return FTexts[static_cast<size_t>(index)];
}

int TControlStrings::IndexOf(const String& s) const {
    const bool caseSensitive = CompareCaseSensitive();
    const auto found = std::find_if(FTexts.begin(), FTexts.end(), [&](const String& text) {
        return caseSensitive ? text == s : SameText(text, s);
    });
    return found == FTexts.end() ? -1 : static_cast<int>(found - FTexts.begin());
}

int TControlStrings::IndexOfExactly(const String& s) const {
    const auto found = std::find(FTexts.begin(), FTexts.end(), s);
    return found == FTexts.end() ? -1 : static_cast<int>(found - FTexts.begin());
}

void TControlStrings::Put(int index, const String& s) {
    CheckIndex(index, Count() - 1);
    PassPendingItems();
    FItems.SetItemText(index, s);
    FTexts[static_cast<size_t>(index)] = s;
}

TObject* TControlStrings::GetObject(int index) const {
    CheckIndex(index, Count() - 1);
    // A pending item isn't in the peer yet, so it has no object.
    return index < Count() - FPending ? FItems.ItemObject(index) : nullptr;
}

void TControlStrings::PutObject(int index, TObject* object) {
    CheckIndex(index, Count() - 1);
    PassPendingItems();
    FItems.SetItemObject(index, object);
}

// Equal texts keep the order they came in.
int TControlStrings::SortedPosition(const String& s) const {
    int count = Count();
    int low = 0;
    // The scan passes every item equal to s: with "a", "b", "b", "c", adding "b" lands at 3.
    while (low < count && CompareText(FTexts[static_cast<size_t>(low)], s) <= 0)
        ++low;
    return low;
}

int TControlStrings::Add(const String& s) {
    int index = FSorted ? SortedPosition(s) : Count();
    Insert(index, s);
    return index;
}

void TControlStrings::Insert(int index, const String& s) {
    CheckIndex(index, Count());
    // Only an append is deferred; an insert elsewhere needs the peer's rows up to date.
    if (FUpdating && index == Count()) {
        ++FPending;
    } else {
        PassPendingItems();
        FItems.InsertItems(index, std::span<const String>(&s, 1));
    }
    FTexts.insert(FTexts.begin() + index, s);
}

void TControlStrings::Delete(int index) {
    CheckIndex(index, Count() - 1);
    PassPendingItems();
    FItems.DeleteItem(index);
    FTexts.erase(FTexts.begin() + index);
}

void TControlStrings::Clear() {
    // Pending items were never passed to the peer, so they are dropped with the rest.
    FPending = 0;
    FItems.ClearItems();
    FTexts.clear();
}

void TControlStrings::SetUpdateState(bool updating) {
    FUpdating = updating;
    if (!updating)
        PassPendingItems();
}

void TControlStrings::PassPendingItems() {
    if (FPending == 0)
        return;
    // Example: with 10 texts and 3 pending, the last three texts go in at row 7.
    FItems.InsertItems(Count() - FPending, std::span<const String>(FTexts).last(FPending));
    FPending = 0;
}

void TControlStrings::SetSorted(bool value) {
    // Turning sorting off keeps the present order.
    if (!Change(FSorted, value))
        return;
    if (!value)
        return;
    struct Item {
        String Text;
        TObject* Object;
    };
    std::vector<Item> items;
    for (int i = 0; i < Count(); ++i)
        items.push_back({Get(i), GetObject(i)});
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return CompareText(a.Text, b.Text) < 0; });
    Clear();
    for (const Item& item : items)
        InsertObject(Count(), item.Text, item.Object);
}
