#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace eng {

// The SDL2 backend of Renderer: either a window (accelerated with vsync, falling back to
// SDL's software renderer when no accelerated one exists) or an offscreen RGBA surface drawn by
// the software renderer, which needs no video driver at all.
// Textures are uploaded on first use and again when their version changes; the uploaded copy
// lives in Texture::backendCache and is released with the texture or with this renderer,
// whichever goes first. Main thread.
class SdlRenderer final : public Renderer {
  public:
    // Null with `error` set when SDL refuses.
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, std::string& error);
    static std::unique_ptr<SdlRenderer> Windowed(int width, int height, const std::string& title,
                                                 std::string& error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void Render(const DrawList& list, Color clear) override;
    void Present() override;
    Bitmap Capture(RectI area) override;

    // The window, or null offscreen. Its drawable size can differ from its size in points.
    SDL_Window* window() const { return window_; }
    // Re-reads the output size (after the window was resized); true when it changed.
    bool SyncSize();

    // Texture uploads so far (a texture whose pixels did not change is uploaded once).
    std::size_t uploads() const { return uploads_; }

  private:
    SdlRenderer() = default;
    SDL_Texture* Upload(const Texture& texture);
    // The list's first command copies an opaque picture, unmodulated and unclipped, over the
    // whole frame (uploading it if needed).
    bool FirstCommandCoversFrame(const DrawList& list, const int* indices);

    SDL_Window* window_ = nullptr;
    struct FreePixels {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    // The offscreen frame's pixels, which `surface_` draws into; freed after it.
    std::unique_ptr<std::uint8_t, FreePixels> pixels_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ownsVideo_ = false;
    int width_ = 0;
    int height_ = 0;
    std::size_t uploads_ = 0;
    // Read by the uploaded textures' deleters: an SDL texture outliving its renderer is not
    // destroyed twice.
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
