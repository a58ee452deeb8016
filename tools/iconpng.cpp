// iconpng: rasterises an SVG at a square size into a PNG, the way the game draws sprites
// (SDL2_image). Builds the hicolor icon sizes from the one icon drawing.
//
//   iconpng IN.svg OUT.png SIZE
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: iconpng IN.svg OUT.png SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[3]);
    if (size <= 0 || size > 4096) {
        std::fprintf(stderr, "iconpng: SIZE must be 1 to 4096, got %s\n", argv[3]);
        return 2;
    }
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        std::fprintf(stderr, "iconpng: %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), ec);
    const int rc = IMG_SavePNG(s, argv[2]);
    SDL_FreeSurface(s);
    if (rc != 0) {
        std::fprintf(stderr, "iconpng: %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    return 0;
}
