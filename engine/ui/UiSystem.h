#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

struct SDL_Window;

namespace eng {

class SdlRenderer;

struct UiSystemConfig {
    // No window: an offscreen software surface of `width` x `height`.
    bool headless = true;
    int width = 1080;
    int height = 1920;
    std::string title = "Vorella";
};

// The UI runtime of one World: its renderer, input and event system, installed on the frame:
//   Events   the platform's events (window only) become this frame's Input
//   Pointer  the event system dispatches this frame's pointer events
//   Render   the canvases are drawn, the frame rendered, captures taken, the frame shown.
// One exists at a time (Current). It must be destroyed before its World.
class UiSystem {
  public:
    // Null with `error` set when the renderer cannot be made.
    static std::unique_ptr<UiSystem> Create(World& world, const UiSystemConfig& config,
                                            std::string& error);
    UiSystem(World& world, std::unique_ptr<Renderer> renderer);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The UI runtime being run; null when none exists.
    static UiSystem* Current();

    World& world() { return world_; }
    Input& input() { return input_; }
    EventSystem& events() { return events_; }
    Renderer& renderer() { return *renderer_; }
    const DrawList& lastDrawList() const { return list_; }
    // The desktop window; null when drawing offscreen.
    SDL_Window* window() const;

    Color clearColor{0.08f, 0.06f, 0.12f, 1};
    // When set, the Render phase draws only in frames where a capture was requested; every
    // other phase runs as before, so logic, time and input do not depend on it. Headless runs
    // use it: nobody sees their frames.
    bool drawOnDemand = false;

    // Calls `done` with the pixels of `area` right after this frame is rendered.
    void RequestCapture(RectI area, std::function<void(const Bitmap&)> done);
    // The whole last rendered frame.
    Bitmap Screenshot() {
        return renderer_->Capture({0, 0, renderer_->width(), renderer_->height()});
    }
    // Draws the scene now (outside the frame), e.g. for a screenshot right after building it.
    void RenderNow();
    // How many frames the Render phase has drawn and shown so far.
    std::uint64_t framesDrawn() const { return framesDrawn_; }

  private:
    void PumpPlatform();
    void Render();

    World& world_;
    std::unique_ptr<Renderer> renderer_;
    SdlRenderer* window_ = nullptr;  // the renderer, when it draws to a window
    Input input_;
    EventSystem events_;
    DrawList list_;
    struct Capture {
        RectI area;
        std::function<void(const Bitmap&)> done;
    };
    std::vector<Capture> captures_;
    std::vector<World::HookId> hooks_;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace eng
