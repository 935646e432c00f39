/*
 * Keeps one surface size shared by the whole process and replaces zero or negative dimensions with
 * 1.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace kestrel {

namespace {
int g_width = 1080;
int g_height = 1920;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
    g_width = std::max(width, 1);
    g_height = std::max(height, 1);
}

}  // namespace kestrel
