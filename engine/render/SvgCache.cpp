/*
 * Rasterises SVG text to RGBA32 surfaces and keeps the pixels on disk between runs.
 * SvgCache::rasterise derives an entry path and an expected header from the SVG's bytes and the
 * asked size, then tries readEntry. When that gives nothing, it rasterises the picture and hands
 * it to writeEntry, which replaces whatever entry was there. Cache trouble therefore costs time
 * but does not lose the picture, and the caller owns the surface whichever way it came.
 */
#include "engine/render/SvgCache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Eight bytes without a terminator, so they are copied and compared by size, not as a string.
constexpr char kMagic[8] = {'T', 'D', 'S', 'V', 'G', 'C', '\r', '\n'};
// Raise when the entry layout or the rasteriser's output changes: older entries then fail the
// header check and are rebuilt.
constexpr uint32_t kFormat = 1;
// Bounds the sides read from an entry before they are multiplied: 16384 x 16384 x 4 bytes is 1
// GiB, so a damaged header cannot ask for more.
constexpr int kMaxSide = 16384;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;
constexpr uint64_t kFnvBasis = 0xcbf29ce484222325ull;
// The usual basis with its 32-bit halves swapped, which gives a second hash from the same loop.
constexpr uint64_t kSecondBasis = 0x84222325cbf29ce4ull;

// Written and read as raw memory in the machine's own byte order. The fields are ordered so that
// they fill 64 bytes without padding; a change of layout needs a new kFormat.
struct Header {
    char magic[8];
    uint32_t format;
    uint32_t reserved;
    uint64_t hashA, hashB; // the SVG's bytes, two ways
    uint64_t svgLength;
    int32_t askedW, askedH; // the size asked for (0: own size)
    int32_t w, h;           // the pixels that follow, RGBA32 rows without padding
    uint64_t pixelSum;
};
static_assert(sizeof(Header) == 64, "the entry header is written as it stands");

// FNV-1a: xor the byte in, then multiply. The basis is a parameter so that headerFor can hash the
// same text two ways.
uint64_t fnv(const std::string& s, uint64_t h) {
    for (unsigned char c : s)
        h = (h ^ c) * kFnvPrime;
    return h;
}

// Eight bytes a step: cheap next to reading the file, and any changed byte shows.
uint64_t pixelSum(const unsigned char* p, size_t n) {
    uint64_t h = kFnvBasis;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * kFnvPrime;
        // Multiplying carries changes only towards higher bits; this shift brings them back down
        // before the next word.
        h ^= h >> 29;
    }
    // The tail shorter than a word goes in byte by byte: a 3 x 1 picture has 12 bytes, one word
    // and four single bytes.
    for (; i < n; ++i)
        h = (h ^ p[i]) * kFnvPrime;
    return h;
}

// Fills only what is known before rasterising. `w`, `h` and `pixelSum` stay zero until writeEntry
// sets them, and readEntry does not compare them with this header.
Header headerFor(const std::string& svg, int askedW, int askedH) {
    Header hd{};
    std::memcpy(hd.magic, kMagic, sizeof kMagic);
    hd.format = kFormat;
    hd.hashA = fnv(svg, kFnvBasis);
    hd.hashB = fnv(svg, kSecondBasis);
    hd.svgLength = svg.size();
    hd.askedW = askedW;
    hd.askedH = askedH;
    return hd;
}

// The entry's picture when every check passes, else null.
SDL_Surface* readEntry(const std::string& path, const Header& want, bool& present) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    // Set as soon as the file opens, so the caller can tell a missing entry from one that fails a
    // later check.
    present = f != nullptr;
    if (!f) return nullptr;
    Header hd{};
    if (std::fread(&hd, sizeof hd, 1, f.get()) != 1) return nullptr;
    if (std::memcmp(hd.magic, want.magic, sizeof kMagic) != 0 || hd.format != want.format ||
        hd.hashA != want.hashA || hd.hashB != want.hashB || hd.svgLength != want.svgLength ||
        hd.askedW != want.askedW || hd.askedH != want.askedH)
        return nullptr;
    if (hd.w < 1 || hd.h < 1 || hd.w > kMaxSide || hd.h > kMaxSide) return nullptr;
    const size_t bytes = static_cast<size_t>(hd.w) * static_cast<size_t>(hd.h) * 4;
    std::error_code ec;
    // Catches cut-off and overlong files before the surface is allocated: a 10 x 10 picture must
    // be exactly 64 + 400 = 464 bytes.
    if (fs::file_size(path, ec) != sizeof hd + bytes || ec) return nullptr;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(
        SDL_CreateRGBSurfaceWithFormat(0, hd.w, hd.h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!s) return nullptr;
    auto* px = static_cast<unsigned char*>(s->pixels);
    const size_t row = static_cast<size_t>(hd.w) * 4;
    // SDL may pad its rows. Without padding the pixels are read straight into the surface;
    // otherwise they go through a packed buffer, because the checksum covers packed rows only.
    if (static_cast<size_t>(s->pitch) == row) {
        if (std::fread(px, 1, bytes, f.get()) != bytes) return nullptr;
        if (pixelSum(px, bytes) != hd.pixelSum) return nullptr;
    } else {
        std::vector<unsigned char> buf(bytes);
        if (std::fread(buf.data(), 1, bytes, f.get()) != bytes) return nullptr;
        if (pixelSum(buf.data(), bytes) != hd.pixelSum) return nullptr;
        for (int y = 0; y < hd.h; ++y)
            std::memcpy(px + static_cast<size_t>(y) * s->pitch, buf.data() + y * row, row);
    }
    // Until here each early return frees the surface through the smart pointer; release passes it
    // to the caller.
    return s.release();
}

// Writes beside the entry and renames, so a reader never sees half an entry.
bool writeEntry(const std::string& path, Header hd, SDL_Surface* s) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) return false;
    hd.w = s->w;
    hd.h = s->h;
    const size_t row = static_cast<size_t>(s->w) * 4;
    std::vector<unsigned char> px(row * static_cast<size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(px.data() + y * row,
                    static_cast<unsigned char*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    row);
    hd.pixelSum = pixelSum(px.data(), px.size());
    // The process id keeps two running programs from writing the same temporary file, and staying
    // in the entry's folder keeps the rename within one file system.
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(&hd), sizeof hd);
        out.write(reinterpret_cast<const char*>(px.data()),
                  static_cast<std::streamsize>(px.size()));
        // Closing flushes the last bytes, so a full disk may show only now; the stream is tested
        // after the close for that reason.
        out.close();
        if (!out) {
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

} // namespace

SvgCache::Counts& SvgCache::counts() {
    // One set of counts for the whole process, as plain ints without locking. The reference lets
    // callers reset them.
    static Counts c;
    return c;
}

std::string SvgCache::folder() {
    // Only an absolute XDG_CACHE_HOME counts; a relative one is ignored, as the XDG rules say.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "tumbledown").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (fs::path(home) / ".cache" / "tumbledown").string();
    return {};
}

// The name holds 16 hex digits and the asked size, such as "-128x64.px" at the end. It carries
// only the first hash; the second hash and the length in the header tell apart texts that share a
// name.
std::string SvgCache::entryPath(const std::string& svg, int w, int h) {
    std::string dir = folder();
    if (dir.empty()) return {};
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px",
                  static_cast<unsigned long long>(fnv(svg, kFnvBasis)), w, h);
    return (fs::path(dir) / "sprites" / name).string();
}

SDL_Surface* SvgCache::rasteriseUncached(const std::string& svg, int w, int h) {
    // Not an SVG at all: refused here, since SDL_image leaks what it parsed of such a file.
    if (svg.find("<svg") == std::string::npos) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    // An empty picture counts as a failure, so callers get at least one pixel or null.
    if (s && (s->w < 1 || s->h < 1)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The cache copies rows as RGBA32, so other layouts are converted first. If the conversion
        // fails the result is null, and the original is freed either way.
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        s = c;
    }
    return s;
}

SDL_Surface* SvgCache::rasterise(const std::string& svg, int w, int h) {
    std::string path = entryPath(svg, w, h);
    // Without a folder the cache is bypassed and no count changes.
    if (path.empty()) return rasteriseUncached(svg, w, h);
    Header want = headerFor(svg, w, h);
    bool present = false;
    if (SDL_Surface* s = readEntry(path, want, present)) {
        ++counts().hits;
        return s;
    }
    ++(present ? counts().rebuilt : counts().misses);
    SDL_Surface* s = rasteriseUncached(svg, w, h);
    // A failure is not stored, so the same SVG is tried again at the next call.
    if (!s) return nullptr;
    if (!writeEntry(path, want, s)) {
        ++counts().unstored;
        // Logged once per process, since an unwritable folder would otherwise bring the message
        // for each sprite.
        static bool told = false;
        if (!told)
            log::info("the sprite cache {} cannot be written: sprites are drawn anew each start",
                      fs::path(path).parent_path().string());
        told = true;
    }
    return s;
}

} // namespace engine
