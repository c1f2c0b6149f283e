// Opens a picture file, tells its format by its signature and hands it to that decoder.
#include "platform/driver/window_driver.h"
#include "image_decoding.h"

#include <cstring>
#include <memory>

namespace platform::host {
namespace {

struct Format {
    const char* signature;
    // Given explicitly because the TIFF signatures hold a zero byte: strlen would stop after 3
    // bytes of "II*\0" and after 2 of "MM\0*".
    std::size_t length;
    Decoder decode;
};

constexpr Format formats[] = {
    {"\xFF\xD8\xFF", 3, decodeJpeg},
    {"\x89PNG\r\n\x1A\n", 8, decodePng},
    {"BM", 2, decodeBmp},
    {"GIF87a", 6, decodeGif},
    {"GIF89a", 6, decodeGif},
    {"II*\0", 4, decodeTiff},
    {"MM\0*", 4, decodeTiff},
};

// Also the size of the read buffer, so it must grow with the table: a 9-byte signature could never
// match, as at most 8 bytes are read.
constexpr std::size_t longestSignature = 8;

}  // namespace

bool decodeImageStream(std::FILE* file, DecodedImage& image)
{
    unsigned char signature[longestSignature] = {};
    std::rewind(file);
    const std::size_t read = std::fread(signature, 1, sizeof signature, file);
    for (const Format& format : formats) {
        // The length check comes first because the buffer is zero-filled: a file of just the 3
        // bytes "II*" would otherwise pass for the 4-byte TIFF signature.
        if (read < format.length || std::memcmp(signature, format.signature, format.length) != 0)
            continue;
        std::rewind(file);
        PictureSink sink;
        // The first matching signature settles the format. The image is touched only by finish,
        // after the decoder has succeeded, so a failure leaves it as it was.
        return format.decode(file, sink) && sink.finish(image);
    }
    return false;
}

bool decodeImageFile(const std::string& path, DecodedImage& image)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    return file && decodeImageStream(file.get(), image);
}

}  // namespace platform::host
