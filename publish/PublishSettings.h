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
