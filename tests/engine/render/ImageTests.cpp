/*
 * Checks that an Image keeps its pixels as RGBA bytes and writes them unchanged to a PNG. ReadPng
 * decodes the written file with libpng itself, so the writer is compared with an independent
 * reader. Failed writes must return false and leave a log line.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::Color;
using engine::Image;

namespace {

struct ReadBack {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Width and height are filled in only after the whole file has decoded, so a failure at either
// step leaves them 0.
ReadBack ReadPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ReadBack back;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return back;
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    back.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, back.rgba.data(), 0, nullptr)) return {};
    back.width = int(image.width);
    back.height = int(image.height);
    return back;
}

}  // namespace

TEST(ImageTest, PixelsRoundTripThroughBytesAndIgnoreOutsideAccess) {
    Image image(3, 2, Color(0, 0, 1, 1));
    image.SetPixel(2, 1, Color(1, 0.5f, 0, 0.25f));
    // Unchecked, x 3 in a row of three would land on the first pixel of the next row.
    image.SetPixel(3, 0, Color::White());  // outside: ignored
    image.SetPixel(-1, 0, Color::White());
    EXPECT_EQ(image.GetPixel(0, 0), Color(0, 0, 1, 1));
    const Color set = image.GetPixel(2, 1);
    EXPECT_FLOAT_EQ(set.r, 1);
    EXPECT_NEAR(set.g, 0.5f, 1.0f / 255);
    EXPECT_NEAR(set.a, 0.25f, 1.0f / 255);
    EXPECT_EQ(image.GetPixel(5, 5), Color::Clear());
    // Rows run from the top, four bytes a pixel.
    EXPECT_EQ(image.pixels()[(1 * 3 + 2) * 4 + 0], 255);
    EXPECT_EQ(image.pixels().size(), 3u * 2u * 4u);
}

TEST(ImageTest, PngKeepsSizeAndEveryPixelWithStraightAlpha) {
    TempFolder folder;
    Image image(5, 3);
    // Alpha runs from 0.2 to 1, so premultiplied colours would show: blue 0.2 is about byte 51,
    // but would become about 10 at x 0.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) image.SetPixel(x, y, Color(x / 4.0f, y / 2.0f, 0.2f, (x + 1) / 5.0f));
    const auto file = folder.path() / "frame.png";
    ASSERT_TRUE(image.WritePng(file));

    const ReadBack back = ReadPng(file);
    ASSERT_EQ(back.width, 5);
    ASSERT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, image.pixels());
}

TEST(ImageTest, PngWriteFailuresAreReportedAndLogged) {
    TempFolder folder;
    LogCapture log;
    EXPECT_FALSE(Image(2, 2).WritePng(folder.path() / "no-such-folder" / "x.png"));
    EXPECT_FALSE(Image().WritePng(folder.path() / "empty.png"));
    // One line for each failure: the missing folder and the image without pixels.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.Contains("no-such-folder"));
}
