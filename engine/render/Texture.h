#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

// Pixels in CPU memory: RGBA8, straight (not premultiplied) alpha, rows top to bottom.
// A renderer uploads a texture on first use and keeps its copy in `backendCache`; textures can
// therefore be made (by asset loading, text rasterising, bake tools) before any renderer exists.
class Texture : public Object {
  public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {})
        : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    const std::string& name() const { return name_; }

    // Bumped whenever the pixels change, so a renderer knows to upload again.
    std::uint64_t version() const { return version_; }
    std::vector<std::uint8_t>& EditPixels() {
        ++version_;
        return pixels_;
    }

    // Owned by the renderer that uploaded this texture; opaque to everyone else.
    mutable std::shared_ptr<void> backendCache;
    mutable std::uint64_t backendVersion = 0;
    // The grey copy drawn by the Grey material (see GreyTexture.h), made on first use.
    mutable std::shared_ptr<Texture> greyCopy;
    mutable std::uint64_t greyVersion = 0;

  private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    std::uint64_t version_ = 1;
};

}  // namespace eng
