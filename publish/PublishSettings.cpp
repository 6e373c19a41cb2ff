/*
 * Stores the publishing options and the tag-case choice under the settings key, and snapshots keys
 * so they can be rolled back. Take records whether a key exists and its text and number values,
 * appending to FKeys. PutBack then walks FKeys: it deletes values added since, writes the recorded
 * ones again, and deletes a key that was missing if it now has no subkey. Take must run before
 * PutBack for a key to be restored.
 */
#include "publish/PublishSettings.h"

#include "platform/Classes.h"

#include <algorithm>

void StorePublishOption(const TSettingsKey& settings, const String& name, bool value) {
    settings.Key(PublishKey).WriteBool(name, value);
}

void StoreTagCase(const TSettingsKey& settings, bool upperCase, bool lowerCase, bool noChange) {
    const TSettingsKey tags = settings.Key(PublishTagsKey);
    tags.WriteBool("UpperCase", upperCase);
    tags.WriteBool("LowerCase", lowerCase);
    tags.WriteBool("NoChange", noChange);
}

namespace {

// The publishing settings are texts and numbers; a value of another kind is left as it is.
bool IsTextOrNumber(TRegDataType type) {
    return type == rdInteger || type == rdString || type == rdExpandString;
}

} // namespace

void TStoredValues::Take(const TSettingsKey& key) {
    // Existed lets PutBack tell a key created since Take from one that was already there.
    TKeyValues taken{key, key.Exists(), {}};
    if (taken.Existed) {
        TStringList names;
        key.GetValueNames(&names);
        for (int i = 0; i < names.Count(); ++i) {
            TValue value;
            value.Name = names[i];
            const TRegDataType type = key.GetDataType(value.Name);
            // Values of other kinds are not recorded, and PutBack neither deletes nor rewrites
            // them.
            if (!IsTextOrNumber(type))
                continue;
            value.IsInteger = type == rdInteger;
            if (value.IsInteger)
                value.Integer = key.ReadInteger(value.Name);
            else
                value.Text = key.ReadString(value.Name);
            taken.Values.push_back(value);
        }
    }
    FKeys.push_back(std::move(taken));
}

void TStoredValues::PutBack() const {
    for (const TKeyValues& taken : FKeys) {
        const TSettingsKey& key = taken.Key;
        if (!key.Exists())
            continue;
        TStringList subKeys;
        key.GetKeyNames(&subKeys);
        // A key created since Take is deleted only when it has no subkey; if it has one, it stays
        // and only its added values are removed below.
        if (!taken.Existed && subKeys.Count() == 0) {
            key.Delete();
            continue;
        }
        TStringList names;
        key.GetValueNames(&names);
        for (int i = 0; i < names.Count(); ++i) {
            const String& name = names[i];
            // Names are compared ignoring case, so a value written again under another case counts
            // as recorded.
            const auto kept = std::find_if(taken.Values.begin(), taken.Values.end(),
                                           [&](const TValue& v) { return SameText(v.Name, name); });
            if (kept == taken.Values.end() && IsTextOrNumber(key.GetDataType(name)))
                key.DeleteValue(name);
        }
        // This runs after the deletions, so every recorded value is written back even if it was
        // deleted or changed meanwhile.
        for (const TValue& value : taken.Values)
            if (value.IsInteger)
                key.WriteInteger(value.Name, value.Integer);
            else
                key.WriteString(value.Name, value.Text);
    }
}
