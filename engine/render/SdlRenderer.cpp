#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {
namespace {

// An SDL texture owned through Texture::backendCache.
struct BackendTexture {
    const void* owner = nullptr;
    std::weak_ptr<char> ownerLife;
    SDL_Texture* texture = nullptr;
    // Every pixel of the uploaded version has full alpha.
    bool opaque = false;

    ~BackendTexture() {
        if (!ownerLife.expired()) SDL_DestroyTexture(texture);
    }
};

// SDL's software rasteriser walks a textured triangle that is not axis-aligned in fixed-point
// steps whose products overflow for large triangles over large textures (a rotated light beam or
// ray over the stage), and then reads outside the texture. Such triangles are cut into four
// at their edge midpoints until each is small enough; axis-aligned ones keep SDL's blit path.
constexpr double kMaxAreaTimesTexels = 1 << 25;

bool AxisAligned(const SDL_FPoint& a, const SDL_FPoint& b) {
    return std::fabs(a.x - b.x) < 0.01f || std::fabs(a.y - b.y) < 0.01f;
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex m = a;
    m.position = {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2};
    m.color = {static_cast<Uint8>((a.color.r + b.color.r) / 2),
               static_cast<Uint8>((a.color.g + b.color.g) / 2),
               static_cast<Uint8>((a.color.b + b.color.b) / 2),
               static_cast<Uint8>((a.color.a + b.color.a) / 2)};
    return m;
}

void AddTriangle(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int a, int b, int c,
                 double texels, int depth) {
    const SDL_FPoint pa = vertices[a].position, pb = vertices[b].position,
                     pc = vertices[c].position;
    const double area = std::fabs(static_cast<double>(pb.x - pa.x) * (pc.y - pa.y) -
                                  static_cast<double>(pc.x - pa.x) * (pb.y - pa.y));
    const int aligned = AxisAligned(pa, pb) + AxisAligned(pb, pc) + AxisAligned(pc, pa);
    if (depth >= 6 || aligned >= 2 || area * texels <= kMaxAreaTimesTexels) {
        indices.insert(indices.end(), {a, b, c});
        return;
    }
    const int ab = static_cast<int>(vertices.size());
    vertices.push_back(Midpoint(vertices[a], vertices[b]));
    vertices.push_back(Midpoint(vertices[b], vertices[c]));
    vertices.push_back(Midpoint(vertices[c], vertices[a]));
    const int bc = ab + 1, ca = ab + 2;
    AddTriangle(vertices, indices, a, ab, ca, texels, depth + 1);
    AddTriangle(vertices, indices, ab, b, bc, texels, depth + 1);
    AddTriangle(vertices, indices, ca, bc, c, texels, depth + 1);
    AddTriangle(vertices, indices, ab, bc, ca, texels, depth + 1);
}

bool Opaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

// The vertices `indices` name are all unmodulated: white at full alpha.
bool Unmodulated(const std::vector<SDL_Vertex>& vertices, const int* indices, int count) {
    for (int i = 0; i < count; ++i) {
        const SDL_Color& c = vertices[static_cast<std::size_t>(indices[i])].color;
        if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return false;
    }
    return true;
}

// The vertices `indices` name (a quad's six) lie on the corners of one axis-aligned rectangle
// that covers [0, width] x [0, height].
bool CoversFrame(const std::vector<SDL_Vertex>& vertices, const int* indices, int count, int width,
                 int height) {
    if (count != 6) return false;
    float x0 = vertices[static_cast<std::size_t>(indices[0])].position.x, x1 = x0;
    float y0 = vertices[static_cast<std::size_t>(indices[0])].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        const SDL_FPoint& p = vertices[static_cast<std::size_t>(indices[i])].position;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint& p = vertices[static_cast<std::size_t>(indices[i])].position;
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
    }
    return x0 <= 0 && y0 <= 0 && x1 >= static_cast<float>(width) &&
           y1 >= static_cast<float>(height);
}

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, std::string& error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    // Zeroed by calloc rather than cleared by SDL, the frame's pages are not touched, and so
    // take no memory, until something is drawn: a headless run draws only what it captures.
    const std::size_t bytes = static_cast<std::size_t>(std::max(width, 0)) *
                              static_cast<std::size_t>(std::max(height, 0)) * 4;
    r->pixels_.reset(static_cast<std::uint8_t*>(std::calloc(std::max<std::size_t>(bytes, 4), 1)));
    if (r->pixels_) {
        r->surface_ = SDL_CreateRGBSurfaceWithFormatFrom(r->pixels_.get(), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_ABGR8888);
    }
    if (!r->surface_) {
        error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    r->width_ = width;
    r->height_ = height;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Windowed(int width, int height, const std::string& title,
                                                   std::string& error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    r->ownsVideo_ = true;
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    r->renderer_ =
        SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->renderer_) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() +
                     "), drawing in software");
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->renderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return nullptr;
    }
    r->SyncSize();
    return r;
}

SdlRenderer::~SdlRenderer() {
    life_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlRenderer::SyncSize() {
    int w = width_, h = height_;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    const bool changed = w != width_ || h != height_;
    width_ = w;
    height_ = h;
    return changed;
}

SDL_Texture* SdlRenderer::Upload(const Texture& texture) {
    auto* cached = static_cast<BackendTexture*>(texture.backendCache.get());
    // A renderer made after another one died may get its address: the liveness token tells
    // this renderer's uploads from a dead one's.
    if (cached && (cached->owner != this || cached->ownerLife.lock() != life_)) cached = nullptr;
    if (cached && texture.backendVersion == texture.version()) {
        return cached->texture;
    }
    if (texture.width() <= 0 || texture.height() <= 0 ||
        texture.pixels().size() < static_cast<std::size_t>(texture.width()) *
                                      static_cast<std::size_t>(texture.height()) * 4) {
        return nullptr;
    }
    if (!cached) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                              texture.width(), texture.height());
        if (!t) {
            Log::Error("cannot upload texture '" + texture.name() + "': " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        auto backend = std::make_shared<BackendTexture>();
        backend->owner = this;
        backend->ownerLife = life_;
        backend->texture = t;
        cached = backend.get();
        texture.backendCache = std::move(backend);
    }
    SDL_UpdateTexture(cached->texture, nullptr, texture.pixels().data(), texture.width() * 4);
    cached->opaque = Opaque(texture.pixels());
    texture.backendVersion = texture.version();
    ++uploads_;
    return cached->texture;
}

bool SdlRenderer::FirstCommandCoversFrame(const DrawList& list, const int* indices) {
    if (list.commands().empty()) return false;
    const DrawCommand& cmd = list.commands().front();
    if (cmd.clip || !cmd.texture || !Upload(*cmd.texture)) return false;
    const auto* backend = static_cast<const BackendTexture*>(cmd.texture->backendCache.get());
    const int* first = indices + cmd.firstIndex;
    const int count = static_cast<int>(cmd.indexCount);
    return backend->opaque && Unmodulated(vertices_, first, count) &&
           CoversFrame(vertices_, first, count, width_, height_);
}

void SdlRenderer::Render(const DrawList& list, Color clear) {
    const auto& src = list.vertices();
    vertices_.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        const Vertex& v = src[i];
        vertices_[i] = {
            {v.position.x, v.position.y},
            {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
            {v.uv.x, v.uv.y}};
    }
    // Signed and unsigned ints may alias; indices stay far below INT_MAX.
    const int* indices = reinterpret_cast<const int*>(list.indices().data());

    SDL_RenderSetClipRect(renderer_, nullptr);
    // A screen's backdrop, an opaque picture copied over the whole frame, writes every pixel:
    // clearing first would only be overwritten (8 MB of writes a frame at 1080 x 1920).
    if (!FirstCommandCoversFrame(list, indices)) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                               ToByte(clear.a));
        SDL_RenderClear(renderer_);
    }
    // Untextured triangles blend with the draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.indexCount == 0) continue;
        if (cmd.clip) {
            if (cmd.clip->w <= 0 || cmd.clip->h <= 0) continue;
            const SDL_Rect clip{cmd.clip->x, cmd.clip->y, cmd.clip->w, cmd.clip->h};
            SDL_RenderSetClipRect(renderer_, &clip);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        SDL_Texture* texture = cmd.texture ? Upload(*cmd.texture) : nullptr;
        if (cmd.texture && !texture) continue;
        const int* first = indices + cmd.firstIndex;
        int count = static_cast<int>(cmd.indexCount);
        if (texture) {
            // Blending an opaque, unmodulated picture is a copy: drawn as one, SDL scales it
            // straight into the frame instead of through a frame-sized scratch surface.
            const auto* backend =
                static_cast<const BackendTexture*>(cmd.texture->backendCache.get());
            const bool copy = backend->opaque && Unmodulated(vertices_, first, count);
            SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const double texels = std::max(cmd.texture->width(), cmd.texture->height());
            indices_.clear();
            for (int i = 0; i + 2 < count; i += 3)
                AddTriangle(vertices_, indices_, first[i], first[i + 1], first[i + 2], texels, 0);
            first = indices_.data();
            count = static_cast<int>(indices_.size());
        }
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           first, count);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::Present() {
    if (window_) SDL_RenderPresent(renderer_);
}

Bitmap SdlRenderer::Capture(RectI area) {
    const int x0 = std::clamp(area.x, 0, width_);
    const int y0 = std::clamp(area.y, 0, height_);
    const int x1 = std::clamp(area.x + area.w, x0, width_);
    const int y1 = std::clamp(area.y + area.h, y0, height_);
    Bitmap image;
    image.width = x1 - x0;
    image.height = y1 - y0;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (image.rgba.empty()) return image;
    SDL_RenderFlush(renderer_);
    const SDL_Rect rect{x0, y0, image.width, image.height};
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(),
                             image.width * 4) != 0) {
        Log::Error(std::string("screen capture failed: ") + SDL_GetError());
        return {};
    }
    // The screen is opaque; blending leaves the stored alpha a little under full.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace eng
