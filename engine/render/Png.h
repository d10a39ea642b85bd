#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

// Writes `image` as an RGBA PNG. Empty on success, else what went wrong (the path included).
std::string WritePng(const Bitmap& image, const std::string& path);
// Reads a PNG (or any format SDL_image knows) as RGBA. Absent with `error` naming the path.
std::optional<Bitmap> ReadPng(const std::string& path, std::string& error);

// A texture holding a copy of the image's pixels (for screen captures shown on screen).
std::shared_ptr<Texture> ToTexture(const Bitmap& image, std::string name = {});

}  // namespace eng
