/*
 * Keeps a picture as one flat buffer of four bytes a pixel and converts to and from float colours
 * one pixel at a time. Reads outside the picture give clear and writes there do nothing, so
 * callers may run over the edges.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Rounds to the nearest byte instead of truncating, so a colour from GetPixel goes back to the
// same byte: 0.5 becomes 127.5 and then 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

}  // namespace

Image::Image(int width, int height, Color fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // Widened before multiplying, so a large picture does not overflow int.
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
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

bool Image::WritePng(const std::filesystem::path& file) const {
    if (empty()) {
        Log::Error("Cannot write " + file.string() + ": the image is empty");
        return false;
    }
    // libpng's simplified API needs this struct zeroed and its version set before the call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    // The stride is positive, which tells libpng that the top row comes first.
    if (!png_image_write_to_file(&image, file.c_str(), 0, pixels_.data(), width_ * 4, nullptr)) {
        Log::Error("Cannot write " + file.string() + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace engine
