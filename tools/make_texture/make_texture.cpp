// Draws the scene's colour map, a floor of cream and terracotta tiles in a checkerboard with
// slate diamonds inlaid where the grout lines cross, and writes it as a JPEG with libjpeg.
// Build and run from the repository root:
//   c++ -std=c++17 -O2 tools/make_texture/make_texture.cpp -ljpeg -o /tmp/make_texture
//   /tmp/make_texture Content/Textures/classic_floor_tile_diffuse.jpg
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// jpeglib.h uses size_t and FILE without including their headers.
#include <jpeglib.h>

namespace {

constexpr int imageSize = 512;
constexpr int tilesPerSide = 4;
constexpr int tileSize = imageSize / tilesPerSide;
constexpr float groutHalfWidth = 3.0f;
constexpr float bevelWidth = 7.0f;
constexpr float diamondRadius = 22.0f;  // centre to corner, along an axis

struct Colour {
    float r, g, b;
};

Colour mix(Colour a, Colour b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour scaled(Colour c, float s)
{
    return {c.r * s, c.g * s, c.b * s};
}

// A repeatable value in [0, 1) for integer coordinates, so the picture is the same on every run.
float hash(int x, int y, int seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

// Smoothly interpolated value noise with a period of `cell` pixels, wrapping at the image edge
// so the texture repeats without a seam.
float valueNoise(float x, float y, int cell, int seed)
{
    const int cells = imageSize / cell;
    const float fx = x / cell, fy = y / cell;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto at = [&](int cx, int cy) {
        return hash(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed);
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Veins and clouding of a glazed stone surface, in [0, 1].
float surface(float x, float y, int seed)
{
    return 0.5f * valueNoise(x, y, 64, seed) + 0.3f * valueNoise(x, y, 16, seed + 1) +
           0.2f * valueNoise(x, y, 4, seed + 2);
}

Colour pixelAt(int px, int py)
{
    const Colour cream{226, 211, 180};
    const Colour terracotta{168, 82, 54};
    const Colour slate{52, 60, 70};
    const Colour grout{120, 112, 100};

    const float x = px + 0.5f, y = py + 0.5f;
    const int column = px / tileSize, row = py / tileSize;
    const float u = x - column * tileSize, v = y - row * tileSize;

    // Distance to the nearest grout line and to the nearest crossing of two of them.
    const float edge = std::min(std::min(u, tileSize - u), std::min(v, tileSize - v));
    const float cornerX = std::min(u, tileSize - u), cornerY = std::min(v, tileSize - v);

    const float grain = surface(x, y, 7);
    if (cornerX + cornerY < diamondRadius) {
        const float rim = std::clamp((diamondRadius - (cornerX + cornerY)) / 3.0f, 0.0f, 1.0f);
        return scaled(mix(grout, slate, rim), 0.85f + 0.3f * grain);
    }
    if (cornerX + cornerY < diamondRadius + groutHalfWidth || edge < groutHalfWidth)
        return scaled(grout, 0.8f + 0.4f * hash(px, py, 3));

    const bool light = (column + row) % 2 == 0;
    const Colour base = light ? cream : terracotta;
    const float tileShade = 0.92f + 0.12f * hash(column, row, 11);
    // The glaze rounds off towards the joints: darker at the very edge, a highlight just inside.
    const float bevel = std::clamp((edge - groutHalfWidth) / bevelWidth, 0.0f, 1.0f);
    const float rounding = 0.7f + 0.3f * std::sqrt(bevel) + 0.08f * std::sin(bevel * 3.14159265f);
    const float speckle = 0.96f + 0.08f * hash(px, py, 5);
    Colour c = scaled(base, tileShade * rounding * speckle * (0.85f + 0.25f * grain));
    if (light)
        c = mix(c, scaled(c, 0.8f), std::pow(valueNoise(x, y, 32, 9), 3.0f));
    return c;
}

std::uint8_t channel(float value)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_texture OUTPUT.jpg\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }

    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(imageSize) * imageSize * 3);
    for (int y = 0; y < imageSize; ++y)
        for (int x = 0; x < imageSize; ++x) {
            const Colour c = pixelAt(x, y);
            std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * imageSize + x) * 3];
            out[0] = channel(c.r);
            out[1] = channel(c.g);
            out[2] = channel(c.b);
        }

    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    jpeg_stdio_dest(&compressor, file);
    compressor.image_width = imageSize;
    compressor.image_height = imageSize;
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, 90, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(compressor.next_scanline) * imageSize * 3];
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    return std::fclose(file) == 0 ? 0 : 1;
}
