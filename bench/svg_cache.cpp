// svg_cache: what a start pays for the game's SVG sprites, read from the disk cache against
// rasterised anew. Every SVG under content/ at its own size and at twice it; the cache lives in
// a folder of its own for the run.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/content/ContentPath.h"
#include "engine/render/SvgCache.h"

namespace fs = std::filesystem;

namespace {

constexpr int kScales[] = {1, 2};

struct Picture {
    std::string svg;
    int w, h;
};

std::vector<Picture>& pictures() {
    // Built once, on the first call, and shared by both benchmarks. They first call it for their
    // label, before the timed loop, so walking the folder and reading the files is not measured.
    static std::vector<Picture> all = [] {
        std::vector<Picture> out;
        for (auto& e : fs::recursive_directory_iterator(engine::content::contentDir())) {
            if (e.path().extension() != ".svg") continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::string svg((std::istreambuf_iterator<char>(in)), {});
            // Sizes of 0 ask for the picture's own size, read back from the surface: one of 40x30
            // is listed as 40x30 and 80x60. A file that gives no surface is left out.
            SDL_Surface* s = engine::SvgCache::rasteriseUncached(svg, 0, 0);
            if (!s) continue;
            for (int k : kScales)
                out.push_back({svg, s->w * k, s->h * k});
            SDL_FreeSurface(s);
        }
        return out;
    }();
    return all;
}

void rasteriseAll(benchmark::State& state) {
    // The number counts entries, two for each usable file.
    state.SetLabel(std::to_string(pictures().size()) + " rasterised");
    for (auto _ : state)
        for (auto& p : pictures())
            SDL_FreeSurface(engine::SvgCache::rasteriseUncached(p.svg, p.w, p.h));
}
BENCHMARK(rasteriseAll)->Name("svg_cache/baseline")->Unit(benchmark::kMillisecond);

void cachedAll(benchmark::State& state) {
    state.SetLabel(std::to_string(pictures().size()) + " from the cache");
    // This pass runs before the timed loop, so storing the pictures is not measured.
    for (auto& p : pictures()) // fills the cache
        SDL_FreeSurface(engine::SvgCache::rasterise(p.svg, p.w, p.h));
    for (auto _ : state)
        for (auto& p : pictures())
            SDL_FreeSurface(engine::SvgCache::rasterise(p.svg, p.w, p.h));
    // Either count above zero marks the run as an error instead of letting its time stand as the
    // cache's.
    if (engine::SvgCache::counts().rebuilt + engine::SvgCache::counts().unstored > 0)
        state.SkipWithError("the cache could not be used");
}
BENCHMARK(cachedAll)->Name("svg_cache/cached")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The process id keeps runs at the same time in separate folders. The variable is set before
    // any benchmark asks for the cache.
    std::string dir =
        (fs::temp_directory_path() / ("td_svg_cache_" + std::to_string(::getpid()))).string();
    ::setenv("XDG_CACHE_HOME", dir.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // With an error code the removal does not throw, and a failure does not change the exit
    // status.
    fs::remove_all(dir, ec);
    return 0;
}
