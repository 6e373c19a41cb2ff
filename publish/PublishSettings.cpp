#include "publish/PublishSettings.h"

void StorePublishOption(const TSettingsKey& settings, const String& name, bool value) {
    settings.Key(PublishKey).WriteBool(name, value);
}

void StoreTagCase(const TSettingsKey& settings, bool upperCase, bool lowerCase, bool noChange) {
    const TSettingsKey tags = settings.Key(PublishTagsKey);
    tags.WriteBool("UpperCase", upperCase);
    tags.WriteBool("LowerCase", lowerCase);
    tags.WriteBool("NoChange", noChange);
}
