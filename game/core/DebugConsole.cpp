/*
 * Collects log entries through a sink and shows the newest ones in a panel of text rows. The sink
 * touches only the shared Kept block, under its mutex, while Update copies from that block into
 * the rows when the panel is shown. Awake adds the sink before Bind looks up the nodes, so entries
 * are kept even if the panel cannot be bound.
 */
#include "game/core/DebugConsole.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/platform/SDKDebugManager.h"

namespace {

constexpr float kLineHeight = 34;

eng::Color LevelColor(eng::LogLevel level) {
    switch (level) {
        case eng::LogLevel::Error:
            return {1.0f, 0.42f, 0.42f, 1};
        case eng::LogLevel::Warning:
            return {1.0f, 0.85f, 0.35f, 1};
        default:
            return {0.92f, 0.92f, 0.92f, 1};
    }
}

}  // namespace

DebugConsole::~DebugConsole() {
    // Covers destruction without OnDestroy, which clears sinkAdded_ so that the sink is not
    // removed twice.
    if (sinkAdded_) eng::Log::RemoveSink(sink_);
}

void DebugConsole::Awake() {
    // The sink holds a weak reference, so it does not keep the entries alive and does nothing once
    // the console is gone.
    std::weak_ptr<Kept> kept = kept_;
    sink_ = eng::Log::AddSink([kept](eng::LogLevel level, std::string_view text) {
        const auto k = kept.lock();
        if (!k) return;
        std::lock_guard lock(k->mutex);
        k->entries.push_back({level, std::string(text)});
        if (k->entries.size() > kKeptLines) k->entries.pop_front();
        // The deque's size stops changing at kKeptLines, so this counter is what tells Refresh
        // about a new entry.
        ++k->version;
    });
    sinkAdded_ = true;
    Bind();
}

void DebugConsole::OnDestroy() {
    if (sinkAdded_) eng::Log::RemoveSink(sink_);
    sinkAdded_ = false;
}

void DebugConsole::Bind() {
    eng::Node* panel = node().Find("Panel");
    eng::Node* rows = node().Find("Panel/Lines");
    eng::Button* toggle = nullptr;
    if (eng::Node* t = node().Find("Toggle")) toggle = t->GetComponent<eng::Button>();
    if (!panel || !rows || !toggle) {
        eng::Log::Error("DebugConsole: node '" + node().name() +
                        "' lacks Panel, Panel/Lines or a Toggle button; the console stays off");
        return;
    }
    toggle->onClick.AddListener(this, &DebugConsole::Toggle);
    if (eng::Node* sdk = node().Find("Sdk")) {
        if (auto* button = sdk->GetComponent<eng::Button>()) {
            button->onClick.AddListener(this, &DebugConsole::OpenSdkPanel);
        }
    }
    for (int i = 0; i < kShownLines; ++i) {
        eng::Node& line = rows->AddChild("Line" + std::to_string(i));
        line.rect().anchorMin = {0, 1};
        line.rect().anchorMax = {1, 1};
        line.rect().pivot = {0, 1};
        // Each row sits one line height below the last: row 0 at 0, row 2 at -68, row 29 at -986.
        line.rect().anchoredPosition = {0, -kLineHeight * static_cast<float>(i)};
        line.rect().sizeDelta = {0, kLineHeight};
        auto& text = line.AddComponent<eng::Text>();
        text.fontSize = 26;
        text.wrap = false;
        text.raycastTarget = false;
        lines_.emplace_back(&text);
    }
    // Set last, so after a failed Bind panel_ stays empty, Toggle returns at once and panelShown
    // is false.
    panel_ = panel;
}

void DebugConsole::OpenSdkPanel() {
    if (!node().Find("SDKDebugPanel")) SDKDebugManager::Open(node());
}

bool DebugConsole::panelShown() const {
    return panel_ && panel_->activeSelf();
}

void DebugConsole::Toggle() {
    if (!panel_) return;
    panel_->SetActive(!panel_->activeSelf());
    // The version is 0 only while nothing has been logged, so this makes the next Refresh redraw
    // the rows.
    shownVersion_ = 0;
}

std::vector<eng::LogCapture::Entry> DebugConsole::Entries() const {
    std::lock_guard lock(kept_->mutex);
    return {kept_->entries.begin(), kept_->entries.end()};
}

void DebugConsole::Update() {
    // The key is handled before the refresh, so a panel opened by it is filled in the same update.
    if (eng::UiSystem* ui = eng::UiSystem::Current(); ui && ui->input().keyPressed(kToggleKey)) {
        Toggle();
    }
    if (panelShown()) Refresh();
}

void DebugConsole::Refresh() {
    std::vector<eng::LogCapture::Entry> newest;
    {
        std::lock_guard lock(kept_->mutex);
        if (kept_->version == shownVersion_) return;
        shownVersion_ = kept_->version;
        // With 200 entries and 30 rows the last 30 are copied; with 5 entries, rows 0 to 4 are
        // filled and the others cleared. Copying under the lock and formatting after it keeps
        // logging threads from waiting on the UI work.
        const std::size_t count = std::min<std::size_t>(kept_->entries.size(), lines_.size());
        newest.assign(kept_->entries.end() - static_cast<std::ptrdiff_t>(count),
                      kept_->entries.end());
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        eng::Text* shown = lines_[i].get();
        if (!shown) continue;
        eng::Text& line = *shown;
        if (i < newest.size()) {
            std::string text =
                std::string("[") + eng::LogLevelName(newest[i].level) + "] " + newest[i].text;
            std::replace(text.begin(), text.end(), '\n', ' ');  // one entry, one line
            line.text = std::move(text);
            line.color = LevelColor(newest[i].level);
        } else {
            line.text.clear();
        }
    }
}
