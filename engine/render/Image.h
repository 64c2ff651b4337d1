#pragma once
// An RGBA image in memory (8 bits a channel, straight alpha, rows from the top), the canvas of the
// program-drawn art, of glyphs and of captured frames.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Math.h"
#include "engine/storage/Files.h"

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Row-major RGBA bytes, top row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    // Writes a PNG file; false (and a log line) when it cannot.
    bool WritePng(const std::filesystem::path& file, OutputFile::Mode mode = OutputFile::Mode::Replace) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
