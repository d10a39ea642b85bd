#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

// One rasterised glyph in an atlas page. Offsets and sizes are pixels of its font size, y down
// from the top of the line.
struct Glyph {
    const Texture* page = nullptr;  // null: nothing to draw (a space, or a missing glyph)
    RectF uv;
    float left = 0, top = 0, width = 0, height = 0;
    float advance = 0;
};

struct LineMetrics {
    float ascent = 0;
    float lineHeight = 0;
};

// A font file opened at the pixel sizes asked for, with its glyph atlas: each (glyph, size)
// is rasterised once, the first time it is asked for, into an atlas page texture; text drawing
// afterwards only copies quads. Main thread.
class Font {
  public:
    // Null with `error` naming the file when it cannot be opened.
    static std::shared_ptr<Font> Open(const std::string& file, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& file() const { return file_; }
    // Sizes are clamped to [1, 512] pixels.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    LineMetrics Metrics(int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);

    // How many glyphs have been rasterised so far (for tests of the cache).
    std::size_t rasterised() const { return rasterised_; }
    std::size_t pageCount() const { return pages_.size(); }

  private:
    explicit Font(std::string file) : file_(std::move(file)) {}
    TTF_Font* Sized(int pixelSize);
    Glyph Rasterise(char32_t codepoint, int pixelSize);
    // A free rectangle of w x h in the atlas; returns its page and position.
    bool Reserve(int w, int h, std::size_t& page, int& x, int& y);

    std::string file_;
    std::map<int, TTF_Font*> sizes_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::shared_ptr<Texture>> pages_;
    // Shelf packing in the last page.
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::size_t rasterised_ = 0;
};

// The process-wide default font (WenQuanYi Micro Hei unless set otherwise), opened on first
// use. A font that cannot be found or opened is logged once as an error naming it; text then
// draws nothing. Main thread.
class Fonts {
  public:
    // Null when the default font is missing. Holders keep the font (and its atlas pages) alive
    // after a SetDefault.
    static std::shared_ptr<Font> Default();
    // Starts looking the default font's file up on a thread of its own (fontconfig reads its
    // whole configuration: milliseconds), so that the first Default() finds it ready. Does
    // nothing once the default font has been looked for or is being looked for.
    static void Prepare();
    // A file path or family name to use instead (empty: VORELLA_FONT or the default family).
    // Takes effect at the next Default().
    static void SetDefault(std::string fileOrFamily);
};

}  // namespace eng
