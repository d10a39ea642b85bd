/*
 * Rasterises glyphs with SDL_ttf and packs them into shared atlas textures, so that drawing text
 * needs only rectangles of those pages. A request that misses the glyph cache goes through
 * Rasterise, which takes an open font of that pixel size from Sized and room in the last page from
 * Reserve. Sized reads the font file through the SDL_RWops callbacks at the top, whose state lives
 * in a FontFile. The process-wide default font sits on top of this: Prepare may start the file
 * lookup early, Default collects the result and opens it, and SetDefault returns that shared state
 * to its start.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/FontLocator.h"

namespace eng {
namespace {

// A page holds a few hundred glyphs of the sizes the interface uses (up to ~100 pixels); a
// small page is quick to clear and to upload, and a screen of text rarely needs a second one.
constexpr int kPageSize = 512;
// Empty pixels to the right of and below each glyph, which keep filtered sampling at its edge from
// picking up a neighbour. With one pixel of it, the largest glyph a page takes is 511 x 511.
constexpr int kPadding = 1;

// The font file read with one positioned read per request. The rasteriser seeks before nearly
// every read, and a stdio stream turns each seek into a system call and a refill of its buffer.
struct FontFile {
    int fd = -1;
    Sint64 size = 0;
    Sint64 position = 0;
};

FontFile& FileOf(SDL_RWops* rw) {
    return *static_cast<FontFile*>(rw->hidden.unknown.data1);
}

Sint64 SDLCALL FileSize(SDL_RWops* rw) {
    return FileOf(rw).size;
}

Sint64 SDLCALL FileSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    FontFile& f = FileOf(rw);
    // An unrecognised whence counts from the end, as RW_SEEK_END does: in a file of 1000 bytes,
    // offset -10 gives 990. Positions past the end are accepted, and reads there return 0.
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? f.position : f.size;
    if (base + offset < 0) return SDL_SetError("seek before the start of the font file");
    f.position = base + offset;
    return f.position;
}

size_t SDLCALL FileRead(SDL_RWops* rw, void* into, size_t size, size_t count) {
    FontFile& f = FileOf(rw);
    if (size == 0 || count == 0) return 0;
    const size_t wanted = size * count;
    size_t got = 0;
    // pread may deliver less than asked, so the loop goes on until the request is filled, the file
    // ends or an error occurs. It leaves the descriptor's own offset alone, so `position` is the
    // only cursor.
    while (got < wanted) {
        const ssize_t n = pread(f.fd, static_cast<char*>(into) + got, wanted - got,
                                static_cast<off_t>(f.position) + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    f.position += static_cast<Sint64>(got);
    // SDL expects whole objects, not bytes: 10 bytes read with size 4 return 2, although the
    // position has moved by all 10.
    return got / size;
}

size_t SDLCALL FileWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("the font file is read-only");
    return 0;
}

// Undoes OpenFontFile: the descriptor, the FontFile and the SDL_RWops all end here, so none of
// them may be used after the close.
int SDLCALL FileClose(SDL_RWops* rw) {
    FontFile* f = &FileOf(rw);
    close(f->fd);
    delete f;
    SDL_FreeRW(rw);
    return 0;
}

// Null, with SDL's error set, when the file cannot be opened.
SDL_RWops* OpenFontFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        // errno is read before close(), which may overwrite it.
        SDL_SetError("%s", std::strerror(errno));
        if (fd >= 0) close(fd);
        return nullptr;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        close(fd);
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = FileSize;
    rw->seek = FileSeek;
    rw->read = FileRead;
    rw->write = FileWrite;
    rw->close = FileClose;
    rw->hidden.unknown.data1 = new FontFile{fd, static_cast<Sint64>(st.st_size), 0};
    return rw;
}

bool EnsureTtf(std::string& error) {
    // TTF_Init counts its calls, so it is skipped when the library is already running.
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    error = std::string("cannot start the font rasteriser: ") + TTF_GetError();
    return false;
}

}  // namespace

std::shared_ptr<Font> Font::Open(const std::string& file, std::string& error) {
    if (!EnsureTtf(error)) return nullptr;
    if (file.empty()) {
        error = "no font file found";
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(file));
    // Opening one size proves that the file is a usable font; the result stays in sizes_ for later
    // requests at 16 pixels.
    if (!font->Sized(16)) {
        error = "cannot open font '" + file + "': " + TTF_GetError();
        return nullptr;
    }
    return font;
}

Font::~Font() {
    for (auto& [size, f] : sizes_) TTF_CloseFont(f);
}

// The returned font belongs to sizes_ and is closed by the destructor. A failed open is not
// remembered, so the next call tries the file again.
TTF_Font* Font::Sized(int pixelSize) {
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second;
    SDL_RWops* file = OpenFontFile(file_);
    if (!file) return nullptr;
    // The font closes the file.
    TTF_Font* f = TTF_OpenFontIndexRW(file, 1, pixelSize, 0);
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    sizes_.emplace(pixelSize, f);
    return f;
}

LineMetrics Font::Metrics(int pixelSize) {
    TTF_Font* f = Sized(std::clamp(pixelSize, 1, 512));
    if (!f) return {};
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(TTF_FontLineSkip(f))};
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    // The same clamp as in GetGlyph, so that kerning comes from the font size the glyphs were
    // drawn at.
    TTF_Font* f = Sized(std::clamp(pixelSize, 1, 512));
    if (!f) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, left, right));
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The size fills the upper 32 bits and the codepoint the lower: 'A' (0x41) at 16 pixels gives
    // 0x1000000041. Clamping first lets sizes 600 and 512 share one entry.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codepoint;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // References to unordered_map elements survive rehashing and nothing is erased, so the
    // returned glyph stays valid as long as the font. Glyphs with nothing to draw are cached too.
    return glyphs_.emplace(key, Rasterise(codepoint, pixelSize)).first->second;
}

bool Font::Reserve(int w, int h, std::size_t& page, int& x, int& y) {
    if (w + kPadding > kPageSize || h + kPadding > kPageSize) return false;
    // The row is full: start a new shelf below the tallest glyph of this one. At shelfX_ 500 a
    // glyph 11 wide still fits (500 + 11 + 1 = 512), one 12 wide does not.
    if (pages_.empty() || shelfX_ + w + kPadding > kPageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Checked after the shelf has moved, because it depends on the new shelfY_. A new page resets
    // the shelf, and space left on earlier pages is not used again.
    if (pages_.empty() || shelfY_ + h + kPadding > kPageSize) {
        pages_.push_back(std::make_shared<Texture>(
            kPageSize, kPageSize, std::vector<std::uint8_t>(kPageSize * kPageSize * 4, 0),
            "glyphs " + file_ + " #" + std::to_string(pages_.size())));
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    page = pages_.size() - 1;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

Glyph Font::Rasterise(char32_t codepoint, int pixelSize) {
    Glyph g;
    TTF_Font* f = Sized(pixelSize);
    if (!f) return g;
    ++rasterised_;
    if (!TTF_GlyphIsProvided32(f, codepoint)) {
        // Draw nothing but keep the text's rhythm.
        int advance = 0;
        TTF_GlyphMetrics32(f, U'?', nullptr, nullptr, nullptr, nullptr, &advance);
        g.advance = static_cast<float>(advance);
        return g;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance);
    g.advance = static_cast<float>(advance);
    // White ink leaves the coverage in the alpha channel, so one cached glyph serves every text
    // colour through the vertex colour.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return g;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return g;

    // Crop the cell to the pixels that are inked.
    SDL_LockSurface(rgba);
    // Rows are addressed by pitch, which may be larger than width * 4; alpha is the fourth byte of
    // a pixel.
    const auto alphaAt = [&](int x, int y) {
        return static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    };
    // The box starts inside out. If no pixel is inked, x1 stays -1 and the test below fails, so a
    // space keeps just its advance and takes no atlas room.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    std::size_t page = 0;
    int px = 0, py = 0;
    // Both edges are inclusive, hence the + 1: columns 2 to 9 are 8 wide. If Reserve refuses, the
    // glyph keeps its advance and a null page.
    if (x1 >= x0 && Reserve(x1 - x0 + 1, y1 - y0 + 1, page, px, py)) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        Texture& tex = *pages_[page];
        auto& pixels = tex.EditPixels();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* dst = &pixels[((py + y) * kPageSize + px + x) * 4];
                dst[0] = dst[1] = dst[2] = 255;
                dst[3] = alphaAt(x0 + x, y0 + y);
            }
        }
        // A plain pointer is enough: pages_ holds the texture by shared_ptr, so it does not move
        // when the vector grows.
        g.page = &tex;
        // Fractions of the page: px 128 and w 8 give 0.25 and 0.015625.
        g.uv = {static_cast<float>(px) / kPageSize, static_cast<float>(py) / kPageSize,
                static_cast<float>(w) / kPageSize, static_cast<float>(h) / kPageSize};
        // The rendered cell starts at the pen (or at minx when the glyph reaches left of it)
        // and at the top of the line.
        g.left = static_cast<float>(std::min(0, minx) + x0);
        g.top = static_cast<float>(y0);
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return g;
}

// ----------------------------------------------------------------------------------------------

namespace {

// `tried` tells a font that was looked for and not found from one not yet asked for, since `font`
// is null in both cases.
struct DefaultFont {
    std::string setting;
    std::shared_ptr<Font> font;
    bool tried = false;
    // The file being looked up by Prepare(); waited for (at the latest) when this is destroyed.
    std::future<std::string> file;
};

DefaultFont& DefaultState() {
    static DefaultFont state;
    return state;
}

}  // namespace

std::shared_ptr<Font> Fonts::Default() {
    DefaultFont& s = DefaultState();
    if (!s.tried) {
        // Set before the work, so that a missing font is looked up and logged once rather than at
        // each text drawn.
        s.tried = true;
        // get() waits for a lookup still running and leaves the future invalid.
        const std::string file = s.file.valid() ? s.file.get() : ResolveFontFile(s.setting);
        std::string error;
        s.font = Font::Open(file, error);
        if (!s.font) {
            Log::Error("font '" +
                       (s.setting.empty() ? std::string(kDefaultFontFamily) : s.setting) +
                       "' is missing: " + error + "; texts are not drawn");
        }
    }
    return s.font;
}

void Fonts::Prepare() {
    DefaultFont& s = DefaultState();
    if (s.tried || s.file.valid()) return;
    try {
        // launch::async is needed: the default policy may defer the lookup until get(), which
        // would gain nothing. The setting is copied, so the thread does not touch the shared
        // state.
        s.file = std::async(std::launch::async,
                            [setting = s.setting] { return ResolveFontFile(setting); });
    } catch (const std::system_error&) {
        // No thread to spare: Default() looks the file up itself.
    }
}

void Fonts::SetDefault(std::string fileOrFamily) {
    DefaultFont& s = DefaultState();
    // FindFontFile ends with FcFini, which drops fontconfig's process-wide state, so the old
    // lookup must be over before another can start. Its result is then discarded, as it answers
    // the old setting.
    if (s.file.valid()) s.file.wait();
    s.file = {};
    s.setting = std::move(fileOrFamily);
    s.font.reset();
    s.tried = false;
}

}  // namespace eng
