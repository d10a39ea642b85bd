#pragma once

#include <filesystem>
#include <string>

// Where the game's web services and pages are, read from a settings file:
//   { "release": "https://…", "test": "https://…", "privacyPolicy": "https://…",
//     "storePage": "https://…" }
// `release` and `test` are the bases of the configuration and event services of release and of
// other builds; `privacyPolicy` is the page the settings open; `storePage` the store page of the
// game (the store review opens it on a desktop). An empty value means off: no request is made
// and nothing is opened. The file ships with every value empty. Main thread.
struct ServiceSettings {
    std::string release;
    std::string test;
    std::string privacyPolicy;
    std::string storePage;

    // The file VORELLA_SERVICES names when it is set and not empty, otherwise settings/
    // services.json of the packaged data folder (a copy of content/settings/services.json).
    static std::filesystem::path DefaultFile();

    // The file's settings. A missing or damaged file, or a value that is not text, is logged as
    // an error and reads as off; a service base that is not an https url is refused the same
    // way (its traffic is always verified TLS); an unknown field is a warning.
    static ServiceSettings Load(const std::filesystem::path& file);

    // The settings of this run: DefaultFile() read on first use.
    static const ServiceSettings& Current();
    // Replaces them (tests; a run that reads another file).
    static void SetCurrent(ServiceSettings settings);

    // The base the event post goes to: `release` in a release run, `test` otherwise.
    const std::string& EventBase(bool releaseRun) const { return releaseRun ? release : test; }
};
