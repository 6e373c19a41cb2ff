#pragma once
// The settings a part of the program reads and writes, handed to it as a key rather than opened
// by it. A key is a place in a store of keys and values shaped as the registry is; the program
// runs on the registry's own store, and a test hands a part a store held in memory, so what the
// part writes can be read back without a file.

#include "services/ProgramSettings.h"

#include <map>
#include <memory>
#include <vector>

// Where the values live. A path is a key's names from the root, with "\" between them. Reading a
// value of another type, or an integer that does not exist, raises ERegistryException as the
// registry does; ReadString of a missing value gives "".
class TSettingsStore {
public:
    virtual ~TSettingsStore() = default;
    virtual bool KeyExists(HKEY root, const String& path) const = 0;
    // Raises when the key cannot be made.
    virtual void CreateKey(HKEY root, const String& path) = 0;
    // With all its subkeys; false when missing.
    virtual bool DeleteKey(HKEY root, const String& path) = 0;
    virtual std::vector<String> KeyNames(HKEY root, const String& path) const = 0;
    // In the order the values were created.
    virtual std::vector<String> ValueNames(HKEY root, const String& path) const = 0;
    virtual TRegDataType DataType(HKEY root, const String& path, const String& name) const = 0;
    virtual String ReadString(HKEY root, const String& path, const String& name) const = 0;
    virtual int ReadInteger(HKEY root, const String& path, const String& name) const = 0;
    // The bytes read, 0 when missing; raises when the value is not binary or larger than size.
    virtual int ReadBinary(HKEY root, const String& path, const String& name, void* buffer,
                           int size) const = 0;
    // A write makes the key when it is missing.
    virtual void WriteString(HKEY root, const String& path, const String& name,
                             const String& value) = 0;
    virtual void WriteInteger(HKEY root, const String& path, const String& name, int value) = 0;
    virtual void WriteBinary(HKEY root, const String& path, const String& name, const void* buffer,
                             int size) = 0;
    virtual bool DeleteValue(HKEY root, const String& path, const String& name) = 0;
};

// The registry's store: the one place in the program's parts that opens the registry.
class TRegistrySettingsStore : public TSettingsStore {
public:
    bool KeyExists(HKEY root, const String& path) const override;
    void CreateKey(HKEY root, const String& path) override;
    bool DeleteKey(HKEY root, const String& path) override;
    std::vector<String> KeyNames(HKEY root, const String& path) const override;
    std::vector<String> ValueNames(HKEY root, const String& path) const override;
    TRegDataType DataType(HKEY root, const String& path, const String& name) const override;
    String ReadString(HKEY root, const String& path, const String& name) const override;
    int ReadInteger(HKEY root, const String& path, const String& name) const override;
    int ReadBinary(HKEY root, const String& path, const String& name, void* buffer,
                   int size) const override;
    void WriteString(HKEY root, const String& path, const String& name,
                     const String& value) override;
    void WriteInteger(HKEY root, const String& path, const String& name, int value) override;
    void WriteBinary(HKEY root, const String& path, const String& name, const void* buffer,
                     int size) override;
    bool DeleteValue(HKEY root, const String& path, const String& name) override;
};

// A store held in memory, for a test to hand a part its settings and read back what it wrote.
// Names compare without regard to ASCII case and keep the case first written, as the registry's.
class TMemorySettingsStore : public TSettingsStore {
public:
    bool KeyExists(HKEY root, const String& path) const override;
    void CreateKey(HKEY root, const String& path) override;
    bool DeleteKey(HKEY root, const String& path) override;
    std::vector<String> KeyNames(HKEY root, const String& path) const override;
    std::vector<String> ValueNames(HKEY root, const String& path) const override;
    TRegDataType DataType(HKEY root, const String& path, const String& name) const override;
    String ReadString(HKEY root, const String& path, const String& name) const override;
    int ReadInteger(HKEY root, const String& path, const String& name) const override;
    int ReadBinary(HKEY root, const String& path, const String& name, void* buffer,
                   int size) const override;
    void WriteString(HKEY root, const String& path, const String& name,
                     const String& value) override;
    void WriteInteger(HKEY root, const String& path, const String& name, int value) override;
    void WriteBinary(HKEY root, const String& path, const String& name, const void* buffer,
                     int size) override;
    bool DeleteValue(HKEY root, const String& path, const String& name) override;

private:
    struct TValue {
        String Name;
        TRegDataType Type;
        String Data; // a string's bytes, an integer's decimal text, or the binary bytes
    };
    struct TKey {
        String Name;
        std::vector<TValue> Values;
    };
    // Keyed by root and the path folded to lower case; the TKey keeps the last name's spelling.
    using TKeyId = std::pair<HKEY, String>;
    static TKeyId IdOf(HKEY root, const String& path);
    const TKey* Find(HKEY root, const String& path) const;
    TKey& Make(HKEY root, const String& path);
    const TValue* FindValue(HKEY root, const String& path, const String& name) const;
    const TValue& ValueOfType(HKEY root, const String& path, const String& name,
                              TRegDataType type) const;
    void Put(HKEY root, const String& path, const String& name, TRegDataType type,
             const String& data);

    std::map<TKeyId, TKey> FKeys;
};

// A key of a store: what a part is handed to read and write its settings. Copies name the same
// key of the same store. Its readers and writers are named as the registry's, so
// ReadSetting(key, name, value) reads through it as through an open registry key.
class TSettingsKey {
public:
    TSettingsKey(std::shared_ptr<TSettingsStore> store, HKEY root, const String& path);

    const String& Path() const { return FPath; }
    // The subkey named; a name with a leading "\" starts at the root, as the registry's keys do.
    TSettingsKey Key(const String& subKey) const;
    // The key at this path under another root (the machine's keys, for what is installed).
    TSettingsKey InRoot(HKEY root, const String& path) const;

    bool Exists() const;
    // Makes the key when missing, as opening it for writing does.
    void Create() const;
    // Deletes the key with its subkeys; false when missing.
    bool Delete() const;
    void GetKeyNames(TStrings* strings) const;
    void GetValueNames(TStrings* strings) const;

    bool ValueExists(const String& name) const;
    TRegDataType GetDataType(const String& name) const;
    String ReadString(const String& name) const;
    int ReadInteger(const String& name) const;
    bool ReadBool(const String& name) const;
    int ReadBinaryData(const String& name, void* buffer, int bufSize) const;
    // As ReadSetting: a stored value of the setting's type replaces value and gives true.
    template <typename T> bool Read(const String& name, T& value) const {
        return ReadSetting(*this, name, value);
    }
    template <typename T> T ReadOr(const String& name, T fallback) const {
        Read(name, fallback);
        return fallback;
    }

    void WriteString(const String& name, const String& value) const;
    void WriteInteger(const String& name, int value) const;
    void WriteBool(const String& name, bool value) const;
    void WriteBinaryData(const String& name, const void* buffer, int bufSize) const;
    bool DeleteValue(const String& name) const;

private:
    std::shared_ptr<TSettingsStore> FStore;
    HKEY FRoot;
    String FPath;
};

// The program's own key, "\Software\Olvane\Quiltmarker", in the store given (the registry's when
// none is).
TSettingsKey ProgramSettingsKey(std::shared_ptr<TSettingsStore> store = nullptr);
