#pragma once

#include <filesystem>

// The build's SDK identifier sets, read at start from a settings file of the form
//   { "SDKID_Android_Overseas": { "ProjectId": "…", … }, "SDKID_IOS_Chinese": {…},
//     "SDKID_IOS_Overseas": {…} }
// into the per-target sets of SDKID.h. Errors name the file, the set and the field, never a
// value: identifiers stay out of the log.
class SDKIDSettings {
  public:
    // The settings file of the packaged data folder (a copy of content/settings/sdk.json).
    static std::filesystem::path DefaultFile();

    // Replaces all three sets with the file's values. A missing or damaged file, a missing set
    // or a field that is not text is logged as an error and leaves those fields empty; an
    // unknown field is a warning. Returns whether every set was read without an error.
    static bool Load(const std::filesystem::path& file);
};
