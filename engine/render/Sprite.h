#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

// A picture: a rectangle of a texture, in texture pixels (y down from the top-left corner),
// with a pivot (0..1, y up as in rect transforms) and a 9-slice border in pixels.
// The native size of a sprite is its rect's size.
class Sprite : public Object {
  public:
    Sprite(std::shared_ptr<Texture> texture, RectI rect, std::string name = {},
           Vec2 pivot = {0.5f, 0.5f})
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot), name_(std::move(name)) {}

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture) {
        const RectI r{0, 0, texture->width(), texture->height()};
        std::string name = texture->name();
        return std::make_shared<Sprite>(std::move(texture), r, std::move(name));
    }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    RectI rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    const std::string& name() const { return name_; }

    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    };
    Border border() const { return border_; }
    void SetBorder(Border b) { border_ = b; }

    // The sprite's rect in normalised texture coordinates (u right, v down).
    RectF uv() const {
        const float w = static_cast<float>(texture_->width());
        const float h = static_cast<float>(texture_->height());
        return {rect_.x / w, rect_.y / h, rect_.w / w, rect_.h / h};
    }

  private:
    std::shared_ptr<Texture> texture_;
    RectI rect_;
    Vec2 pivot_;
    Border border_;
    std::string name_;
};

}  // namespace eng
