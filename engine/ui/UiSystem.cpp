/*
 * Ties a renderer, an input and an event dispatcher to the frame of a World. The constructor hooks
 * three phases: platform events go into input_, its pointer events go to events_, and the canvases
 * are drawn into list_ for renderer_. window_ stays null unless the renderer owns an SDL window,
 * and it gates the platform work. Capture requests queue up until the next frame that is drawn.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Guard.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SdlEvents.h"
#include "engine/ui/UiDraw.h"

namespace eng {
namespace {
UiSystem*& CurrentSystem() {
    static UiSystem* current = nullptr;
    return current;
}
}  // namespace

std::unique_ptr<UiSystem> UiSystem::Create(World& world, const UiSystemConfig& config,
                                           std::string& error) {
    std::unique_ptr<SdlRenderer> r =
        config.headless ? SdlRenderer::Offscreen(config.width, config.height, error)
                        : SdlRenderer::Windowed(config.width, config.height, config.title, error);
    if (!r) return nullptr;
    return std::make_unique<UiSystem>(world, std::move(r));
}

UiSystem::UiSystem(World& world, std::unique_ptr<Renderer> renderer)
    : world_(world), renderer_(std::move(renderer)) {
    if (auto* sdl = dynamic_cast<SdlRenderer*>(renderer_.get()); sdl && sdl->window()) {
        window_ = sdl;
        input_.onTextInputChanged = [](bool on) { SetSdlTextInput(on); };
    }
    Screen::SetSize(renderer_->width(), renderer_->height());
    CurrentSystem() = this;
    hooks_.push_back(world_.AddHook(FramePhase::Events, [this] { PumpPlatform(); }));
    hooks_.push_back(world_.AddHook(FramePhase::Pointer,
                                    [this] { events_.Process(world_, input_.pointerEvents()); }));
    hooks_.push_back(world_.AddHook(FramePhase::Render, [this] { Render(); }));
}

UiSystem::~UiSystem() {
    for (World::HookId id : hooks_) world_.RemoveHook(id);
    input_.SetTextInputActive(false);
    // Cleared only if still its own, so destroying an older system leaves a newer one current.
    if (CurrentSystem() == this) CurrentSystem() = nullptr;
}

SDL_Window* UiSystem::window() const {
    return window_ ? window_->window() : nullptr;
}

UiSystem* UiSystem::Current() {
    return CurrentSystem();
}

void UiSystem::RequestCapture(RectI area, std::function<void(const Bitmap&)> done) {
    captures_.push_back({area, std::move(done)});
}

void UiSystem::PumpPlatform() {
    if (window_) {
        PumpSdlEvents(world_, input_, *window_);
        if (window_->SyncSize()) Screen::SetSize(window_->width(), window_->height());
    }
    // Runs with or without a window, and after the pump, so this frame's platform events are
    // already in.
    input_.BeginFrame();
}

void UiSystem::RenderNow() {
    list_.Clear();
    DrawCanvases(world_, list_);
    renderer_->Render(list_, clearColor);
}

void UiSystem::Render() {
    if (drawOnDemand && captures_.empty()) return;
    RenderNow();
    std::vector<Capture> captures;
    // Swapped out first: a callback that calls RequestCapture then appends to the emptied
    // captures_, not to the vector being walked, and is served at the next drawn frame.
    captures.swap(captures_);
    for (const Capture& c : captures) {
        // Read before Present, because SDL leaves the back buffer's contents undefined after it.
        const Bitmap image = renderer_->Capture(c.area);
        Guarded("a screen capture callback", [&] { c.done(image); });
    }
    renderer_->Present();
    ++framesDrawn_;
}

}  // namespace eng
