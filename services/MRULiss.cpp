/*
 * Keeps the recent-path list and mirrors it into a menu. Each change to the list ends in
 * RebuildMenu, which frees the items this list owns and inserts new ones. The list owns those
 * items as its components. FClickedItem and FRetiredItem keep a clicked item alive while its
 * handler rebuilds the menu. The list is loaded from the registry after the component is loaded
 * and saved when it is destroyed, in both cases only outside design time.
 */
#include "services/MRULiss.h"

#include "platform/Forms.h"
#include "platform/Registry.h"
#include "widgets/Strutils.h"

namespace {

void ShowFailure(const Exception& error) {
    if (Application)
        Application->ShowException(error);
}

} // namespace

TMRUFileList::TMRUFileList(TComponent* AOwner) : TComponent(AOwner) {
    FItems.SetCaseSensitive(true);
}

TMRUFileList::~TMRUFileList() {
    // The retired item was taken out of the list's components, so the list frees it here itself.
    if (FRetiredItem)
        FRetiredItem->Free();
    if (!AutoSaving())
        return;
    try {
        SaveToRegistry();
    } catch (const Exception& error) {
        ShowFailure(error);
    }
}

bool TMRUFileList::AutoSaving() const {
    return FAutoSave && !ComponentState().Contains(csDesigning);
}

// Runs after the component's stored properties are read, so the load uses the stored key.
void TMRUFileList::Loaded() {
    TComponent::Loaded();
    if (!AutoSaving())
        return;
    try {
        LoadFromRegistry();
    } catch (const Exception& error) {
        ShowFailure(error);
    }
}

void TMRUFileList::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Keeps FFileMenu from pointing at a freed menu item.
    if (Operation == opRemove && AComponent == FFileMenu)
        FFileMenu = nullptr;
}

// ---- Properties

void TMRUFileList::SetMaximum(uint8_t value) {
    // Decided before storing: a larger or equal maximum keeps every entry and the menu as they
    // are.
    bool smaller = value < FMaximum;
    FMaximum = value;
    if (!smaller)
        return;
    TrimToMaximum();
    RebuildMenu();
}

void TMRUFileList::SetUseSubmenu(bool value) {
    if (Change(FUseSubmenu, value))
        RebuildMenu();
}

// The caption only shows with UseSubmenu on, so otherwise no rebuild is needed.
void TMRUFileList::SetSubmenuName(const String& value) {
    if (!Change(FSubmenuName, value))
        return;
    if (FUseSubmenu)
        RebuildMenu();
}

void TMRUFileList::SetFileMenu(TMenuItem* value) {
    // The old items are removed while FFileMenu still names the menu they sit in. The free
    // notification lets Notification clear the pointer if the new item is freed.
    RemoveMenuItems();
    if (FFileMenu)
        RemoveFreeNotification(FFileMenu);
    FFileMenu = value;
    if (value)
        FreeNotification(value);
    RebuildMenu();
}

// ---- The list

void TMRUFileList::AddToTop(const String& path) {
    int index = FItems.IndexOf(path);
    // A path already listed only moves, so the count stays the same and no trim is needed: A,B,C
    // with C added gives C,A,B.
    if (index >= 0) {
        FItems.Move(index, 0);
    } else {
        FItems.Insert(0, path);
        TrimToMaximum();
    }
    RebuildMenu();
}

void TMRUFileList::TrimToMaximum() {
    // A Maximum of 0 empties the list.
    while (FItems.Count() > FMaximum)
        FItems.Delete(FItems.Count() - 1);
}

// ---- The menu

// The list owns the items it put in the menu, so it takes out its own and no other list's. An
// item whose click is being handled leaves the menu but lives until its event is over.
void TMRUFileList::RemoveMenuItems() {
    // Runs backwards because freeing an item removes it from Components and shifts the later
    // indices.
    for (int i = ComponentCount() - 1; i >= 0; --i) {
        auto* item = dynamic_cast<TMRUMenuItem*>(Components(i));
        if (!item)
            continue;
        if (item != FClickedItem) {
            item->Free();
            continue;
        }
        // The clicked item is detached from its menu and from the list's components. It is freed
        // at the next click or in the destructor.
        if (item->Parent())
            item->Parent()->Remove(item);
        RemoveComponent(item);
        FRetiredItem = item;
    }
}

TMRUMenuItem* TMRUFileList::NewMenuItem(const String& caption, int entryNumber) {
    auto* item = new TMRUMenuItem(this);
    item->SetCaption(caption);
    item->SetEntryNumber(entryNumber);
    // Only entries get a handler; the separator and the submenu item (number 0) do nothing when
    // clicked.
    if (entryNumber > 0)
        item->OnClick = [this, item](TObject*) { EntryClick(*item); };
    return item;
}

void TMRUFileList::RebuildMenu() {
    RemoveMenuItems();
    if (!FFileMenu || FItems.Count() == 0)
        return;
    TMenuItem* target = FFileMenu;
    // When FFileMenu has no items of its own, its index in its parent is the insert position, so
    // the entries go directly above it. If it has no parent, nothing is inserted.
    int position = FFileMenu->Count();
    if (position == 0) {
        target = FFileMenu->Parent();
        if (!target)
            return;
        position = FFileMenu->MenuIndex();
    }
    target->Insert(position++, NewMenuItem("-", 0));
    if (FUseSubmenu) {
        TMRUMenuItem* submenu = NewMenuItem(FSubmenuName, 0);
        target->Insert(position, submenu);
        target = submenu;
        position = 0;
    }
    for (int i = 0; i < FItems.Count(); ++i)
        target->Insert(position++,
                       NewMenuItem("&" + IntToStr(i + 1) + " " + LiteralCaption(FItems[i]), i + 1));
}

// The handler may rebuild the menu itself (opening the file puts it at the top), so the clicked
// item is kept alive until the next click or the list's end.
void TMRUFileList::EntryClick(TMRUMenuItem& item) {
    // An entry number beyond the current list is ignored.
    int index = item.EntryNumber() - 1;
    if (index < 0 || index >= FItems.Count())
        return;
    // The earlier clicked item's event is over, so that item can be freed now.
    if (FRetiredItem) {
        FRetiredItem->Free();
        FRetiredItem = nullptr;
    }
    // Copied before the entry may be deleted below.
    String path = FItems[index];
    FClickedItem = &item;
    // Clears FClickedItem when this method ends, whether by return or by exception.
    struct TClickEnd {
        TMRUMenuItem*& Clicked;
        ~TClickEnd() { Clicked = nullptr; }
    } clickEnd{FClickedItem};
    if (FRemoveOnClick) {
        FItems.Delete(index);
        RebuildMenu();
    }
    if (OnMRUItemClick)
        OnMRUItemClick(&item, path);
}

// ---- The registry

// The values are taken in the order they were written, whatever their names; an empty one is
// no path and is left out.
bool TMRUFileList::LoadFromRegistry() {
    if (FAutoSaveName.empty() || FAutoSaveKey.empty())
        return false;
    TStringList lines;
    // A missing key leaves the list empty, and the load still counts as done.
    if (TRegistry().KeyExists(FAutoSaveName + "\\" + FAutoSaveKey))
        TRegIniFile(FAutoSaveName).ReadSectionValues(FAutoSaveKey, &lines);
    FItems.Clear();
    for (int i = 0; i < lines.Count(); ++i) {
        const String& line = lines[i];
        size_t equals = line.find('=');
        // The path is whatever follows the first '='; a line without one is taken whole.
        String path = equals == String::npos ? line : line.substr(equals + 1);
        if (!path.empty())
            FItems.Add(path);
    }
    RebuildMenu();
    return true;
}

bool TMRUFileList::SaveToRegistry() {
    if (FAutoSaveName.empty() || FAutoSaveKey.empty())
        return false;
    TRegIniFile registry(FAutoSaveName);
    // Erased first, so a list shorter than the saved one leaves no old values behind.
    registry.EraseSection(FAutoSaveKey);
    for (int i = 0; i < FItems.Count(); ++i)
        registry.WriteString(FAutoSaveKey, "F" + IntToStr(i), FItems[i]);
    return true;
}
