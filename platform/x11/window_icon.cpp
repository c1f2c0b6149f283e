// The window's icon: the embedded PNGs decoded by the host's picture decoders into
// _NET_WM_ICON. Window managers pick the size they show from the pictures given.
#include "window_icon.h"
#include "platform/driver/decoded_image.h"
#include "platform/host/image_decoding.h"

#include <X11/Xatom.h>

#include <cstdio>

namespace platform::x11 {

std::vector<long> netWmIconOf(const EmbeddedPng* pngs, std::size_t count)
{
    std::vector<long> cardinals;
    for (std::size_t i = 0; i < count; ++i) {
        // NOTE: fmemopen only reads the buffer, whatever its pointer's constness.
        std::FILE* file = fmemopen(const_cast<unsigned char*>(pngs[i].bytes), pngs[i].size, "rb");
        if (!file)
            continue;
        DecodedImage image;
        const bool decoded = host::decodeImageStream(file, image);
        std::fclose(file);
        if (!decoded)
            continue;
        cardinals.push_back(image.width);
        cardinals.push_back(image.height);
        cardinals.insert(cardinals.end(), image.argb.begin(), image.argb.end());
    }
    return cardinals;
}

void writeIcon(Display* x, ::Window window, Atom netWmIcon)
{
    static const std::vector<long> icon = netWmIconOf(windowIconPngs, windowIconPngCount);
    if (icon.empty())
        return;
    XChangeProperty(x, window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
}

}  // namespace platform::x11
