/*
 * Keeps registry-shaped settings (keys under a root, with named string, integer and binary values)
 * in one of two stores behind TSettingsStore. TRegistrySettingsStore opens a fresh TRegistry from
 * the root for each call. TMemorySettingsStore is a map keyed by root and lower-cased path, where
 * names match without regard to case, a key is made together with its parents, and a value of the
 * wrong type raises ERegistryException. TSettingsKey binds a store, a root and a normalized path,
 * and passes each of its reads, writes and listings to that store. ProgramSettingsKey gives the
 * current user's ProductKey key, on the registry store unless another store is given.
 */
#include "services/Settings.h"

#include <algorithm>
#include <cstring>

namespace {

// A path's names joined by one "\", with no "\" at either end: "a\\b\" and "\a\b" are "a\b".
String NormalPath(const String& path) {
    String normal;
    size_t start = 0;
    // Looping up to start == size takes the name after the last "\"; empty names between doubled
    // separators are skipped, and an empty path stays empty.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == String::npos)
            end = path.size();
        if (end > start)
            normal += (normal.empty() ? "" : "\\") + path.substr(start, end - start);
        start = end + 1;
    }
    return normal;
}

String JoinedPath(const String& path, const String& subKey) {
    // No separator is added for an empty side: "a" and "b" give "a\b", while "" and "b" give "b".
    if (path.empty())
        return subKey;
    return subKey.empty() ? path : path + "\\" + subKey;
}

String LastName(const String& path) {
    const size_t slash = path.rfind('\\');
    // "a\b\c" gives "c"; a path without "\" is its own last name.
    return slash == String::npos ? path : path.substr(slash + 1);
}

// A registry key opened on the path, read-only when only read; false when it does not exist.
bool OpenForReading(TRegistry& reg, HKEY root, const String& path) {
    reg.SetRootKey(root);
    // The leading "\" opens the path from the root rather than from a current key.
    return reg.OpenKeyReadOnly("\\" + path);
}

TRegistry OpenForWriting(HKEY root, const String& path) {
    TRegistry reg;
    reg.SetRootKey(root);
    // With true, a missing key is created; a refusal becomes ERegistryException naming the path.
    if (!reg.OpenKey("\\" + path, true))
        throw ERegistryException("Failed to create key \\" + path);
    return reg;
}

std::vector<String> NamesOf(const TStrings& strings) {
    std::vector<String> names;
    for (int i = 0; i < strings.Count(); ++i)
        names.push_back(strings[i]);
    return names;
}

void FillStrings(TStrings* strings, const std::vector<String>& names) {
    // Cleared first, so the list holds only the key's names.
    strings->Clear();
    for (const String& name : names)
        strings->Add(name);
}

} // namespace

// ---- TRegistrySettingsStore ----

bool TRegistrySettingsStore::KeyExists(HKEY root, const String& path) const {
    TRegistry reg;
    return OpenForReading(reg, root, path);
}

void TRegistrySettingsStore::CreateKey(HKEY root, const String& path) {
    // The key is opened, and created if missing, only for that effect; the returned registry is
    // discarded.
    OpenForWriting(root, path);
}

bool TRegistrySettingsStore::DeleteKey(HKEY root, const String& path) {
    TRegistry reg;
    reg.SetRootKey(root);
    return reg.DeleteKey("\\" + path);
}

std::vector<String> TRegistrySettingsStore::KeyNames(HKEY root, const String& path) const {
    TRegistry reg;
    TStringList names;
    // A key that cannot be opened yields an empty list rather than an error.
    if (OpenForReading(reg, root, path))
        reg.GetKeyNames(&names);
    return NamesOf(names);
}

std::vector<String> TRegistrySettingsStore::ValueNames(HKEY root, const String& path) const {
    TRegistry reg;
    TStringList names;
    if (OpenForReading(reg, root, path))
        reg.GetValueNames(&names);
    return NamesOf(names);
}

TRegDataType TRegistrySettingsStore::DataType(HKEY root, const String& path,
                                              const String& name) const {
    TRegistry reg;
    // rdUnknown for a missing key is what makes ValueExists false there.
    return OpenForReading(reg, root, path) ? reg.GetDataType(name) : rdUnknown;
}

String TRegistrySettingsStore::ReadString(HKEY root, const String& path, const String& name) const {
    TRegistry reg;
    // A missing key reads as an empty string.
    return OpenForReading(reg, root, path) ? reg.ReadString(name) : String();
}

int TRegistrySettingsStore::ReadInteger(HKEY root, const String& path, const String& name) const {
    TRegistry reg;
    OpenForReading(reg, root, path);
    return reg.ReadInteger(name);
}

int TRegistrySettingsStore::ReadBinary(HKEY root, const String& path, const String& name,
                                       void* buffer, int size) const {
    TRegistry reg;
    // A missing key reads as 0 bytes.
    return OpenForReading(reg, root, path) ? reg.ReadBinaryData(name, buffer, size) : 0;
}

void TRegistrySettingsStore::WriteString(HKEY root, const String& path, const String& name,
                                         const String& value) {
    // Each write opens the key anew, creating it if needed.
    OpenForWriting(root, path).WriteString(name, value);
}

void TRegistrySettingsStore::WriteInteger(HKEY root, const String& path, const String& name,
                                          int value) {
    OpenForWriting(root, path).WriteInteger(name, value);
}

void TRegistrySettingsStore::WriteBinary(HKEY root, const String& path, const String& name,
                                         const void* buffer, int size) {
    OpenForWriting(root, path).WriteBinaryData(name, buffer, size);
}

bool TRegistrySettingsStore::DeleteValue(HKEY root, const String& path, const String& name) {
    TRegistry reg;
    reg.SetRootKey(root);
    // Opened with false, so a missing key gives false and is not created.
    return reg.OpenKey("\\" + path, false) && reg.DeleteValue(name);
}

// ---- TMemorySettingsStore ----

TMemorySettingsStore::TKeyId TMemorySettingsStore::IdOf(HKEY root, const String& path) {
    // Lower-casing makes "A\B" and "a\b" one key; the root is part of the id, so the same path
    // under two roots stays apart.
    return {root, LowerCase(path)};
}

const TMemorySettingsStore::TKey* TMemorySettingsStore::Find(HKEY root, const String& path) const {
    auto found = FKeys.find(IdOf(root, path));
    return found == FKeys.end() ? nullptr : &found->second;
}

TMemorySettingsStore::TKey& TMemorySettingsStore::Make(HKEY root, const String& path) {
    const size_t slash = path.rfind('\\');
    // Each ancestor is made first: "a\b\c" makes "a", "a\b" and "a\b\c", so KeyNames finds every
    // level.
    if (slash != String::npos)
        Make(root, path.substr(0, slash));
    auto [place, made] = FKeys.try_emplace(IdOf(root, path));
    // The name is set only on first creation, so the spelling first used is kept.
    if (made)
        place->second.Name = LastName(path);
    return place->second;
}

const TMemorySettingsStore::TValue* TMemorySettingsStore::FindValue(HKEY root, const String& path,
                                                                    const String& name) const {
    const TKey* key = Find(root, path);
    if (!key)
        return nullptr;
    // A linear scan with case-insensitive names; the first match answers.
    for (const TValue& value : key->Values)
        if (SameText(value.Name, name))
            return &value;
    return nullptr;
}

const TMemorySettingsStore::TValue& TMemorySettingsStore::ValueOfType(HKEY root, const String& path,
                                                                      const String& name,
                                                                      TRegDataType type) const {
    const TValue* value = FindValue(root, path, name);
    // A missing value and one of another type raise different messages.
    if (!value)
        throw ERegistryException("Failed to get data for '" + name + "'");
    if (value->Type != type)
        throw ERegistryException("Invalid data type for '" + name + "'");
    return *value;
}

void TMemorySettingsStore::Put(HKEY root, const String& path, const String& name, TRegDataType type,
                               const String& data) {
    TKey& key = Make(root, path);
    // An existing value whose name matches in any case is overwritten in place, keeping its first
    // spelling and position; otherwise the value is appended.
    for (TValue& value : key.Values)
        if (SameText(value.Name, name)) {
            value.Type = type;
            value.Data = data;
            return;
        }
    key.Values.push_back({name, type, data});
}

bool TMemorySettingsStore::KeyExists(HKEY root, const String& path) const {
    // An empty path is the root itself, which counts as existing.
    return path.empty() || Find(root, path);
}

void TMemorySettingsStore::CreateKey(HKEY root, const String& path) {
    Make(root, path);
}

bool TMemorySettingsStore::DeleteKey(HKEY root, const String& path) {
    // The root cannot be deleted, and a missing key gives false.
    if (path.empty() || !Find(root, path))
        return false;
    // The trailing "\" keeps "ab" from being deleted along with "a".
    const String prefix = LowerCase(path) + "\\";
    std::erase_if(FKeys, [&](const auto& entry) {
        const auto& [id, key] = entry;
        // Only ids under the same root are erased: the key itself and each of its descendants.
        return id.first == root && (id.second == LowerCase(path) || id.second.starts_with(prefix));
    });
    return true;
}

std::vector<String> TMemorySettingsStore::KeyNames(HKEY root, const String& path) const {
    std::vector<String> names;
    const String prefix = path.empty() ? "" : LowerCase(path) + "\\";
    // Direct children only: the id starts with the prefix, has no further "\" after it and is
    // longer than it; under "a", the ids "a\b", "a\b\c" and "ab" give just "b", in its stored
    // spelling.
    for (const auto& [id, key] : FKeys)
        if (id.first == root && id.second.starts_with(prefix) &&
            id.second.find('\\', prefix.size()) == String::npos && id.second.size() > prefix.size())
            names.push_back(key.Name);
    return names;
}

std::vector<String> TMemorySettingsStore::ValueNames(HKEY root, const String& path) const {
    std::vector<String> names;
    // Names come in the order the values were first written.
    if (const TKey* key = Find(root, path))
        for (const TValue& value : key->Values)
            names.push_back(value.Name);
    return names;
}

TRegDataType TMemorySettingsStore::DataType(HKEY root, const String& path,
                                            const String& name) const {
    const TValue* value = FindValue(root, path, name);
    return value ? value->Type : rdUnknown;
}

String TMemorySettingsStore::ReadString(HKEY root, const String& path, const String& name) const {
    const TValue* value = FindValue(root, path, name);
    if (!value)
        return "";
    // An expandable string reads like a plain one; other types are refused, while a missing value
    // reads as "".
    if (value->Type != rdString && value->Type != rdExpandString)
        throw ERegistryException("Invalid data type for '" + name + "'");
    return value->Data;
}

int TMemorySettingsStore::ReadInteger(HKEY root, const String& path, const String& name) const {
    // Integers are held as the decimal text WriteInteger made, parsed back here.
    return StrToInt(ValueOfType(root, path, name, rdInteger).Data);
}

int TMemorySettingsStore::ReadBinary(HKEY root, const String& path, const String& name,
                                     void* buffer, int size) const {
    const TValue* value = FindValue(root, path, name);
    if (!value)
        return 0;
    // Refused unless binary and within the buffer: an 8-byte double reads into an 8-byte buffer
    // but throws with a 4-byte one.
    if (value->Type != rdBinary || value->Data.size() > size_t(size))
        throw ERegistryException("Invalid data type for '" + name + "'");
    memcpy(buffer, value->Data.data(), value->Data.size());
    return static_cast<int>(value->Data.size());
}

void TMemorySettingsStore::WriteString(HKEY root, const String& path, const String& name,
                                       const String& value) {
    Put(root, path, name, rdString, value);
}

void TMemorySettingsStore::WriteInteger(HKEY root, const String& path, const String& name,
                                        int value) {
    Put(root, path, name, rdInteger, IntToStr(value));
}

void TMemorySettingsStore::WriteBinary(HKEY root, const String& path, const String& name,
                                       const void* buffer, int size) {
    // Built from the pointer and size, so zero bytes inside the data are kept.
    Put(root, path, name, rdBinary, String(static_cast<const char*>(buffer), size));
}

bool TMemorySettingsStore::DeleteValue(HKEY root, const String& path, const String& name) {
    // The key is not made here; true only when at least one value was removed.
    auto found = FKeys.find(IdOf(root, path));
    if (found == FKeys.end())
        return false;
    return std::erase_if(found->second.Values,
                         [&](const TValue& value) { return SameText(value.Name, name); }) > 0;
}

// ---- TSettingsKey ----

TSettingsKey::TSettingsKey(std::shared_ptr<TSettingsStore> store, HKEY root, const String& path)
    : FStore(std::move(store)), FRoot(root), FPath(NormalPath(path)) {}

TSettingsKey TSettingsKey::Key(const String& subKey) const {
    // A leading "\" names a path from the root, and the constructor's NormalPath strips it; an
    // empty subKey gives this same key.
    const bool fromRoot = !subKey.empty() && subKey[0] == '\\';
    return {FStore, FRoot, fromRoot ? subKey : JoinedPath(FPath, subKey)};
}

TSettingsKey TSettingsKey::InRoot(HKEY root, const String& path) const {
    return {FStore, root, path};
}

bool TSettingsKey::Exists() const {
    return FStore->KeyExists(FRoot, FPath);
}

void TSettingsKey::Create() const {
    FStore->CreateKey(FRoot, FPath);
}

bool TSettingsKey::Delete() const {
    return FStore->DeleteKey(FRoot, FPath);
}

void TSettingsKey::GetKeyNames(TStrings* strings) const {
    FillStrings(strings, FStore->KeyNames(FRoot, FPath));
}

void TSettingsKey::GetValueNames(TStrings* strings) const {
    FillStrings(strings, FStore->ValueNames(FRoot, FPath));
}

bool TSettingsKey::ValueExists(const String& name) const {
    // Exists whenever the store reports a type, rdUnknown meaning missing.
    return FStore->DataType(FRoot, FPath, name) != rdUnknown;
}

TRegDataType TSettingsKey::GetDataType(const String& name) const {
    return FStore->DataType(FRoot, FPath, name);
}

String TSettingsKey::ReadString(const String& name) const {
    return FStore->ReadString(FRoot, FPath, name);
}

int TSettingsKey::ReadInteger(const String& name) const {
    return FStore->ReadInteger(FRoot, FPath, name);
}

bool TSettingsKey::ReadBool(const String& name) const {
    // Any non-zero integer reads as true.
    return ReadInteger(name) != 0;
}

int TSettingsKey::ReadBinaryData(const String& name, void* buffer, int bufSize) const {
    return FStore->ReadBinary(FRoot, FPath, name, buffer, bufSize);
}

void TSettingsKey::WriteString(const String& name, const String& value) const {
    FStore->WriteString(FRoot, FPath, name, value);
}

void TSettingsKey::WriteInteger(const String& name, int value) const {
    FStore->WriteInteger(FRoot, FPath, name, value);
}

void TSettingsKey::WriteBool(const String& name, bool value) const {
    WriteInteger(name, value ? 1 : 0);
}

void TSettingsKey::WriteBinaryData(const String& name, const void* buffer, int bufSize) const {
    FStore->WriteBinary(FRoot, FPath, name, buffer, bufSize);
}

bool TSettingsKey::DeleteValue(const String& name) const {
    return FStore->DeleteValue(FRoot, FPath, name);
}

TSettingsKey ProgramSettingsKey(std::shared_ptr<TSettingsStore> store) {
    // A null store means the Windows registry.
    if (!store)
        store = std::make_shared<TRegistrySettingsStore>();
    return {std::move(store), HKEY_CURRENT_USER, ProductKey};
}
