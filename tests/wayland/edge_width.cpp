// How sharp a screenshot shows the cube: in the client area given (in the screenshot's pixels),
// whose corner shows the background, each column that meets the cube is followed from the top
// to where the picture leaves the background. The edge's width is the number of pixels of that
// column that lie between background and cube (a tenth to nine tenths of the way), its mean
// over the columns in the middle of the cube; a picture drawn 1:1 has about one, one scaled
// up two or more. "doubled" is the share of the area's pixels that start a
// change of colour and repeat in the next pixel, in the better of the two pixel grids: near 1
// for a picture stretched two times, well below for one drawn at its size.
// Usage: lumarel_edge_width FILE.png LEFT TOP WIDTH HEIGHT    prints: edge=E doubled=D columns=N
#include "png_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double distance(std::uint32_t a, std::uint32_t b)
{
    double sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double difference = static_cast<double>(a >> shift & 0xFF) - static_cast<double>(b >> shift & 0xFF);
        sum += difference * difference;
    }
    return std::sqrt(sum);
}

constexpr double leavesBackground = 30;  // the distance at which a pixel is no longer background
constexpr int reach = 6;                 // pixels on either side of that point that make up the edge

}  // namespace

int main(int argc, char** argv)
{
    PngPicture picture;
    if (argc != 6 || !readPng(argv[1], picture)) {
        std::fprintf(stderr, "usage: lumarel_edge_width FILE.png LEFT TOP WIDTH HEIGHT (a PNG that can be read)\n");
        return 2;
    }
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]);
    const int right = std::min(picture.width, left + std::atoi(argv[4]));
    const int bottom = std::min(picture.height, top + std::atoi(argv[5]));
    if (left < 0 || top < 0 || right - left < 4 * reach || bottom - top < 4 * reach) {
        std::fprintf(stderr, "edge width: the area lies outside the %dx%d picture\n", picture.width, picture.height);
        return 2;
    }
    const std::uint32_t background = picture.at(left + 2, top + 2);

    // Down each column: the cube's upper edges run aslant, so that the columns meet them at
    // every fraction of a pixel, where a row would meet an upright edge at one fraction only.
    std::vector<int> widths;
    for (int x = left; x < right; ++x) {
        int y = top + reach;
        while (y < bottom - reach && distance(picture.at(x, y), background) < leavesBackground)
            ++y;
        if (y >= bottom - reach)
            continue;
        double full = 0;
        for (int inside = y; inside < y + reach; ++inside)
            full = std::max(full, distance(picture.at(x, inside), background));
        int between = 0;
        for (int along = y - reach; along < y + reach; ++along) {
            const double share = distance(picture.at(x, along), background) / full;
            between += share > 0.1 && share < 0.9;
        }
        widths.push_back(between);
    }
    if (widths.empty()) {
        std::fprintf(stderr, "edge width: nothing but background in the area\n");
        return 1;
    }
    // The middle half of the columns: at the cube's sides the edges run nearly along one.
    const auto first = widths.begin() + static_cast<long>(widths.size() / 4);
    const auto last = widths.end() - static_cast<long>(widths.size() / 4);
    double edge = 0;
    for (auto width = first; width != last; ++width)
        edge += *width;
    edge /= static_cast<double>(last - first);

    double doubled = 0;
    for (int grid = 0; grid < 2; ++grid) {
        long changes = 0, repeated = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left + 1 + ((left + 1 + grid) % 2); x + 1 < right; x += 2) {
                if (picture.at(x, y) == picture.at(x - 1, y))
                    continue;
                ++changes;
                repeated += picture.at(x, y) == picture.at(x + 1, y);
            }
        if (changes)
            doubled = std::max(doubled, static_cast<double>(repeated) / static_cast<double>(changes));
    }
    std::printf("edge=%.2f doubled=%.2f columns=%zu\n", edge, doubled, widths.size());
    return 0;
}
