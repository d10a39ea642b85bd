#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

// One vertex in screen pixels (origin top-left, y down), with a straight-alpha colour that
// multiplies the texture, and texture coordinates (u right, v down).
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// A run of triangles with one texture (null: untextured) and one clip rectangle.
struct DrawCommand {
    const Texture* texture = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::optional<RectI> clip;
};

// Everything drawn in one frame, in order (later on top). Storage is reused across frames:
// Clear() keeps the capacity. Textures must stay alive until the frame has been rendered.
class DrawList {
  public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
        commands_.clear();
        clip_.reset();
    }

    // Applies to the triangles added after it.
    void SetClip(std::optional<RectI> clip) { clip_ = clip; }
    const std::optional<RectI>& clip() const { return clip_; }

    // Appends a triangle list; `indices` index into `vertices`.
    void AddTriangles(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const std::uint32_t> indices) {
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
        Command(texture, static_cast<std::uint32_t>(indices.size()));
        for (std::uint32_t i : indices) indices_.push_back(base + i);
    }

    // Appends a quad given clockwise on screen from the top-left corner.
    void AddQuad(const Texture* texture, const Vertex& tl, const Vertex& tr, const Vertex& br,
                 const Vertex& bl) {
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        vertices_.push_back(tl);
        vertices_.push_back(tr);
        vertices_.push_back(br);
        vertices_.push_back(bl);
        Command(texture, 6);
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    }

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }

  private:
    // Extends the last command when texture and clip match, so runs batch into one draw call.
    void Command(const Texture* texture, std::uint32_t count) {
        if (!commands_.empty() && commands_.back().texture == texture &&
            commands_.back().clip == clip_) {
            commands_.back().indexCount += count;
            return;
        }
        commands_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), count, clip_});
    }

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::optional<RectI> clip_;
};

}  // namespace eng
