#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

// Writes `image` as an RGBA PNG. Empty on success, else what went wrong (the path included).
// The picture is encoded in memory (PngCodec) and published whole (PublishFile): a full disk or
// a file-size limit leaves no truncated picture behind, and a link or device at `path` is refused.
std::string WritePng(const Bitmap& image, const std::string& path);
// Reads a PNG as RGBA. Absent with `error` naming the path; a picture whose header claims more
// than kMaxPicturePixels is refused before it is decoded.
std::optional<Bitmap> ReadPng(const std::string& path, std::string& error);

// A texture holding a copy of the image's pixels (for screen captures shown on screen).
std::shared_ptr<Texture> ToTexture(const Bitmap& image, std::string name = {});

}  // namespace eng
