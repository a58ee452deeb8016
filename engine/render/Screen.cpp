#include "engine/render/Screen.h"

namespace engine {
namespace {
int gWidth = 1280;
int gHeight = 720;
} // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
void Screen::setSize(int w, int h) {
    if (w > 0) gWidth = w;
    if (h > 0) gHeight = h;
}

} // namespace engine
