#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

// The in-game log viewer of debug builds, the root component of the template "DebugConsole": a
// canvas above everything with a small "LOG" button in the top-right corner ("Toggle") and a
// panel over the top of the screen ("Panel", hidden at first) listing the newest log lines,
// coloured by level, in rows it adds under "Panel/Lines". The button and the key "`" show and
// hide the panel. The panel lets taps through to the game; only the buttons take them. The
// "SDK" button beside it ("Sdk") opens the SDK debug panel.
//
// It keeps the last kKeptLines entries that pass the log filter from the moment it wakes,
// whichever thread logged them.
class DebugConsole : public eng::Behaviour {
  public:
    static constexpr std::size_t kKeptLines = 200;
    static constexpr int kShownLines = 30;
    static constexpr const char* kToggleKey = "`";

    ~DebugConsole() override;

    bool panelShown() const;
    void Toggle();
    // The "Sdk" button: opens the SDK debug panel over the console, once.
    void OpenSdkPanel();
    // The kept entries, oldest first.
    std::vector<eng::LogCapture::Entry> Entries() const;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Kept {
        std::mutex mutex;
        std::deque<eng::LogCapture::Entry> entries;
        std::uint64_t version = 0;
    };

    void Bind();
    void Refresh();

    std::shared_ptr<Kept> kept_ = std::make_shared<Kept>();
    eng::Log::SinkId sink_ = 0;
    bool sinkAdded_ = false;
    std::uint64_t shownVersion_ = 0;
    eng::Handle<eng::Node> panel_;
    std::vector<eng::Handle<eng::Text>> lines_;
};
