/*
 * Holds one screen size for the whole program, 1080 by 1920 until SetSize replaces it, with
 * neither side ever below 1.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace eng {
namespace {

struct Size {
    int width = 1080;
    int height = 1920;
};

Size& Current() {
    static Size size;
    return size;
}

}  // namespace

int Screen::width() {
    return Current().width;
}
int Screen::height() {
    return Current().height;
}

void Screen::SetSize(int width, int height) {
    Current() = {std::max(1, width), std::max(1, height)};
}

}  // namespace eng
