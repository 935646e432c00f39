// Fails on a missing, empty or blank PNG: a real frame of the game has a sky, panels and text,
// so it holds many colours and no single colour covers nearly all of it.
#include <cstdio>
#include <map>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_screenshot FILE.png\n");
        return 64;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 4);
    if (pixels == nullptr) {
        std::fprintf(stderr, "%s: not a readable PNG (%s)\n", argv[1], stbi_failure_reason());
        return 1;
    }
    std::map<unsigned, long> counts;
    const long total = static_cast<long>(width) * height;
    for (long i = 0; i < total; ++i) {
        const unsigned char* p = pixels + i * 4;
        counts[(p[0] >> 2) << 12 | (p[1] >> 2) << 6 | (p[2] >> 2)]++;
    }
    stbi_image_free(pixels);
    long most = 0;
    for (const auto& [colour, n] : counts) most = n > most ? n : most;
    const double dominant = total > 0 ? static_cast<double>(most) / total : 1.0;
    std::printf("%s: %d x %d, %zu colours, the commonest covers %.1f%%\n", argv[1], width, height, counts.size(),
                dominant * 100.0);
    if (width < 100 || height < 100 || counts.size() < 32 || dominant > 0.97) {
        std::fprintf(stderr, "%s looks blank\n", argv[1]);
        return 1;
    }
    return 0;
}
