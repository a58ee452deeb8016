// Rasterised SVGs come back from the disk cache only when the entry is sound.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgCache.h"
#include "support/Presentation.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The half-opaque circle puts partly transparent pixels in the picture, so the comparisons cover
// alpha as well as solid colour.
const std::string kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
<rect x="2" y="2" width="20" height="16" fill="#d04020"/>
<circle cx="30" cy="10" r="8" fill="#2050c0" fill-opacity="0.5"/></svg>)";
// It has the same width and height as kSvg, so at equal target sizes only the content tells the
// two apart.
const std::string kOtherSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
<rect x="0" y="0" width="40" height="20" fill="#10a010"/></svg>)";

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
// The returned pointer frees the surface with SDL_FreeSurface. A call whose result is dropped
// therefore runs the rasteriser for its effect on the cache and frees the surface at once.
Surface own(SDL_Surface* s) {
    return Surface(s, SDL_FreeSurface);
}

// Null on either side counts as different, so a failed rasterisation cannot pass as a match. Rows
// are compared one by one because pitch may be larger than w * 4, and the padding bytes have no
// defined content. Four bytes per pixel are assumed.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch,
                        static_cast<char*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// Each test gets its own cache folder below the one the test run was given (the build folder).
struct SvgCacheTest : ::testing::Test {
    // Read while the fixture is constructed, before SetUp overwrites the variable. It must stay
    // declared above root, whose initialiser uses it. Unset and empty are treated alike, and
    // TearDown unsets the variable in both cases.
    std::string saved = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
    // The process id keeps test processes running at the same time apart, and the test name does
    // so for tests within one process.
    fs::path root = fs::path(saved.empty() ? fs::temp_directory_path().string() : saved) /
                    ("svgcache_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // A folder left by an earlier process with the same id would turn expected misses into
        // hits.
        fs::remove_all(root);
        ::setenv("XDG_CACHE_HOME", root.c_str(), 1);
        // The counters are shared by the whole process, so each test has to start them from zero.
        SvgCache::counts() = {};
    }
    void TearDown() override {
        if (saved.empty())
            ::unsetenv("XDG_CACHE_HOME");
        else
            ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
        // The error code overloads keep a missing folder from throwing here. Owner rights are
        // added back first, because a folder without them could not be emptied.
        std::error_code ec;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
};

TEST_F(SvgCacheTest, SecondRasterisationComesFromTheCacheWithTheSamePixels) {
    EXPECT_EQ(SvgCache::folder(), (root / "tumbledown").string());
    // The reference picture is made without the cache, so both the storing call and the reading
    // call are measured against something independent.
    auto fresh = own(SvgCache::rasteriseUncached(kSvg, 80, 40));
    ASSERT_TRUE(fresh);
    auto first = own(SvgCache::rasterise(kSvg, 80, 40));
    EXPECT_EQ(SvgCache::counts().misses, 1);
    EXPECT_TRUE(fs::exists(SvgCache::entryPath(kSvg, 80, 40)));
    auto second = own(SvgCache::rasterise(kSvg, 80, 40));
    EXPECT_EQ(SvgCache::counts().hits, 1);
    EXPECT_TRUE(samePixels(fresh.get(), first.get()));
    EXPECT_TRUE(samePixels(fresh.get(), second.get()));

    // Another size and another picture are entries of their own.
    auto own0 = own(SvgCache::rasterise(kSvg, 0, 0));
    // A requested size of 0 by 0 gives the size written in the SVG itself, 40 by 20.
    ASSERT_TRUE(own0);
    EXPECT_EQ(own0->w, 40);
    EXPECT_EQ(own0->h, 20);
    auto other = own(SvgCache::rasterise(kOtherSvg, 80, 40));
    // The three misses are kSvg at 80 by 40, kSvg at its own size and kOtherSvg at 80 by 40.
    EXPECT_EQ(SvgCache::counts().misses, 3);
    EXPECT_FALSE(samePixels(other.get(), second.get()));
    EXPECT_EQ(SvgCache::counts().unstored, 0);
}

TEST_F(SvgCacheTest, UnsoundEntriesAreRebuiltNotTrusted) {
    auto fresh = own(SvgCache::rasteriseUncached(kSvg, 64, 32));
    const std::string path = SvgCache::entryPath(kSvg, 64, 32);
    // Called only to write the entry, whose bytes are then read back as the good sample.
    own(SvgCache::rasterise(kSvg, 64, 32));
    std::string good;
    {
        std::ifstream in(path, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // An entry is 64 bytes of header plus four bytes per pixel: 64 + 64 * 32 * 4 = 8256. The
    // offsets used in the cases below rely on this layout.
    ASSERT_EQ(good.size(), 64u + 64 * 32 * 4);
    // Another picture's entry under this name (a stale or colliding one).
    own(SvgCache::rasterise(kOtherSvg, 64, 32));
    std::string otherEntry;
    {
        std::ifstream in(SvgCache::entryPath(kOtherSvg, 64, 32), std::ios::binary);
        otherEntry.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The string is taken by value, so the good sample stays intact for the next case. XOR with a
    // non-zero value is sure to change the byte.
    auto flip = [](std::string s, size_t at) {
        s[at] = static_cast<char>(s[at] ^ 0x5a);
        return s;
    };
    // Offsets 8 and 48 fall in the 64-byte header, while size - 7 falls in the pixels. The other
    // picture's entry was made for the same 64 by 32, so its dimensions cannot give it away.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated header", good.substr(0, 30)},
        {"truncated pixels", good.substr(0, good.size() / 2)},
        {"longer than its pixels", good + "xxxx"},
        {"a changed pixel", flip(good, good.size() - 7)},
        {"a changed size", flip(good, 48)},
        {"a changed format", flip(good, 8)},
        {"another picture's entry", otherEntry},
        {"not an entry", std::string(good.size(), 'z')},
    };
    for (auto& [what, bytes] : cases) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before rasterise reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        SvgCache::counts() = {};
        auto got = own(SvgCache::rasterise(kSvg, 64, 32));
        // A bad entry counts as rebuilt, and the caller still gets the right pixels.
        EXPECT_EQ(SvgCache::counts().rebuilt, 1) << what;
        EXPECT_TRUE(samePixels(got.get(), fresh.get())) << what;
        // The rebuilt entry is sound again.
        own(SvgCache::rasterise(kSvg, 64, 32));
        EXPECT_EQ(SvgCache::counts().hits, 1) << what;
    }
}

TEST_F(SvgCacheTest, NoFolderOrAnUnwritableOneMeansNoCache) {
    auto fresh = own(SvgCache::rasteriseUncached(kSvg, 30, 15));
    // The cache's place is taken by a file: nothing can be made there.
    fs::create_directories(root);
    std::ofstream(root / "tumbledown") << "not a folder";
    // The second pass shows that a failed store leaves nothing behind to hit: both calls count as
    // unstored, and both return the right picture.
    for (int i = 0; i < 2; ++i) {
        auto got = own(SvgCache::rasterise(kSvg, 30, 15));
        EXPECT_TRUE(samePixels(got.get(), fresh.get()));
    }
    EXPECT_EQ(SvgCache::counts().unstored, 2);
    EXPECT_EQ(SvgCache::counts().hits, 0);

    // A relative XDG_CACHE_HOME is ignored for ~/.cache; with neither there is no folder.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_CACHE_HOME", "relative/cache", 1);
    ::setenv("HOME", root.c_str(), 1);
    EXPECT_EQ(SvgCache::folder(), (root / ".cache" / "tumbledown").string());
    ::unsetenv("XDG_CACHE_HOME");
    ::unsetenv("HOME");
    // An empty folder name means no cache. The entry path is then empty too, and rasterise still
    // delivers the picture.
    EXPECT_EQ(SvgCache::folder(), "");
    EXPECT_EQ(SvgCache::entryPath(kSvg, 30, 15), "");
    auto got = own(SvgCache::rasterise(kSvg, 30, 15));
    EXPECT_TRUE(samePixels(got.get(), fresh.get()));
    // TearDown restores only XDG_CACHE_HOME, so HOME has to be put back here.
    if (!home.empty()) ::setenv("HOME", home.c_str(), 1);

    // A picture that is not an SVG gives nothing, and leaves no entry.
    ::setenv("XDG_CACHE_HOME", (root / "second").c_str(), 1);
    EXPECT_EQ(SvgCache::rasterise("not a picture", 10, 10), nullptr);
    EXPECT_FALSE(fs::exists(SvgCache::entryPath("not a picture", 10, 10)));
}

TEST_F(SvgCacheTest, SpritesLoadFromTheCacheOnTheNextStart) {
    testing_support::useFixtureContent();
    Vec2 size;
    // Each pass builds a new Engine and drops the old one, standing in for a program start. The
    // counters are not reset between passes, so they add up over both.
    for (int start = 0; start < 2; ++start) {
        Engine eng;
        Renderer::installOffscreen(eng, 640, 360, false);
        auto sprite = Sprite::load("square");
        ASSERT_TRUE(sprite && sprite->usable());
        // Asking for twice the sprite's own pixels per unit forces a second rasterisation, besides
        // the one made on loading.
        ASSERT_TRUE(sprite->sourceFor(2 * sprite->pixelsPerUnit()).texture);
        if (start == 0) size = sprite->pixelSize();
        EXPECT_EQ(sprite->pixelSize(), size);
    }
    // The first start rasterised its own size and the drawn one; the second read both.
    EXPECT_EQ(SvgCache::counts().misses, 2);
    // Two sizes in each of two starts make four lookups: two misses, then two hits.
    EXPECT_EQ(SvgCache::counts().hits, 2);
}

} // namespace
