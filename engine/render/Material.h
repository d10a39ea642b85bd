#pragma once

#include <map>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

// How a graphic's pixels are shaded. Named materials come from assets; graphics without one
// draw with Default.
enum class ShaderKind {
    Default,    // texture times vertex colour
    Grey,       // luminance of texture times vertex colour (locked or disabled looks)
    GuideMask,  // a darkening overlay with a hole (see the parameters below)
};

// A named shader with parameters. GuideMask reads "centerX", "centerY" (screen-relative world
// position of the hole's centre), "halfWidth", "halfHeight" (world units) and "shape"
// (0 rectangle, 1 ellipse); other kinds read nothing.
class Material : public Object {
  public:
    Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {}

    const std::string& name() const { return name_; }
    ShaderKind shader() const { return shader_; }

    float Get(const std::string& key, float fallback = 0) const {
        auto it = params_.find(key);
        return it == params_.end() ? fallback : it->second;
    }
    void Set(const std::string& key, float value) { params_[key] = value; }
    const std::map<std::string, float>& params() const { return params_; }

  private:
    std::string name_;
    ShaderKind shader_;
    std::map<std::string, float> params_;
};

}  // namespace eng
