/*
 * Keeps a picture as four bytes a pixel and encodes it to PNG through libpng. The constructor
 * sizes the buffer to width × height × 4, and pixel access and encoding rely on that size, so a
 * caller holding the mutable buffer must not resize it.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Rounds to nearest, so 0.5 becomes 128 and a byte read by GetPixel goes back unchanged through
// SetPixel.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

}  // namespace

Image::Image(int width, int height, Color fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // Widening before multiplying keeps large sizes from overflowing int.
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    const std::uint8_t bytes[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(bytes, bytes + 4, pixels_.begin() + i);
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color color) {
    // Pixels outside are ignored, so shapes may overhang the edges; inside, the colour replaces
    // the old one without blending.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

bool Image::WritePng(const std::filesystem::path& file, OutputFile::Mode mode) const {
    const auto fail = [&](const std::string& why) {
        Log::Error("Cannot write " + file.string() + ": " + why);
        return false;
    };
    if (empty()) return fail("the image is empty");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    // Made in memory and written by the game itself, which decides how the file is opened.
    std::string png(PNG_IMAGE_PNG_SIZE_MAX(image), '\0');
    // Holds the buffer's capacity going in and the encoded length coming out, to which the string
    // is then cut.
    png_alloc_size_t size = png.size();
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels_.data(), width_ * 4, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        return fail(why);
    }
    png.resize(size);
    OutputFile out(file, mode);
    if (!out.Write(png)) return fail(out.error());
    return true;
}

}  // namespace engine
