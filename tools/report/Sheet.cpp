#include "tools/report/Sheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace report {

namespace {

constexpr int kColumns = 12;
constexpr int kThumbW = 240, kThumbH = 135;
constexpr int kPad = 8, kCaptionH = 20;

void label(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y,
           SDL_Color colour) {
    if (!font || text.empty()) return;
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!t) return;
    SDL_Rect d{x, y, t->w, t->h};
    SDL_BlitSurface(t, nullptr, sheet, &d);
    SDL_FreeSurface(t);
}

} // namespace

bool writeContactSheet(const std::vector<Tile>& tiles, const std::string& file,
                       std::string& error) {
    const int rows = (static_cast<int>(tiles.size()) + kColumns - 1) / kColumns;
    const int cellW = kThumbW + kPad, cellH = kThumbH + kCaptionH + kPad;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, kPad + kColumns * cellW, kPad + rows * cellH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        error = SDL_GetError();
        return false;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 250, 250, 250));
    const bool ttf = TTF_WasInit() || TTF_Init() == 0;
    TTF_Font* font = nullptr;
    if (ttf)
        for (const char* f : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                              "/usr/share/fonts/TTF/DejaVuSans.ttf"})
            if ((font = TTF_OpenFont(f, 13))) break;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int x = kPad + static_cast<int>(i % kColumns) * cellW;
        const int y = kPad + static_cast<int>(i / kColumns) * cellH;
        SDL_Rect r{x, y, kThumbW, kThumbH};
        SDL_Surface* shot = tiles[i].picture.empty() ? nullptr : IMG_Load(tiles[i].picture.c_str());
        SDL_Surface* same = shot ? SDL_ConvertSurface(shot, sheet->format, 0) : nullptr;
        if (!same || SDL_SoftStretchLinear(same, nullptr, sheet, &r) != 0)
            SDL_FillRect(sheet, &r, SDL_MapRGB(sheet->format, 214, 214, 214));
        if (same) SDL_FreeSurface(same);
        if (shot) SDL_FreeSurface(shot);
        label(sheet, font, tiles[i].caption, x + 2, y + kThumbH + 2,
              tiles[i].picture.empty() ? SDL_Color{130, 130, 130, 255}
                                       : SDL_Color{30, 30, 40, 255});
    }
    const bool ok = IMG_SavePNG(sheet, file.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(sheet);
    if (font) TTF_CloseFont(font);
    return ok;
}

} // namespace report
