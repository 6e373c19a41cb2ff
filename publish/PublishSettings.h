#pragma once
// Where the publishing settings live, and the clean-up options that both the publisher window and
// the multi-publish dialog store there the moment they change.

#include "services/Settings.h"

inline const String PublishKey = ProductSubKey("Publish");
inline const String PublishTagsKey = PublishKey + "\\Tags";

// Each is written under the program's key given.
void StorePublishOption(const TSettingsKey& settings, const String& name, bool value);
// The tag-case choice, as its three buttons stand.
void StoreTagCase(const TSettingsKey& settings, bool upperCase, bool lowerCase, bool noChange);

// The values of some keys as a window found them when it was shown, so that leaving it with
// Cancel stores nothing although its controls write their values the moment they change.
class TStoredValues {
public:
    // Adds the key's own values (not its subkeys') as they stand now.
    void Take(const TSettingsKey& key);
    void Clear() { FKeys.clear(); }
    // Every key taken gets back the values it had: values written since are deleted, changed
    // ones written again, and a key that was missing is deleted when it has no subkey now.
    void PutBack() const;

private:
    struct TValue {
        String Name;
        bool IsInteger = false;
        String Text;
        int Integer = 0;
    };
    struct TKeyValues {
        TSettingsKey Key;
        bool Existed = false;
        std::vector<TValue> Values;
    };
    std::vector<TKeyValues> FKeys;
};
