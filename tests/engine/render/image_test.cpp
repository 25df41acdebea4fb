/*
 * Checks image encoding, decoding, cropping and mip levels on two small generated pictures. One
 * has halves of different colour and alpha, which shows flips and blending; the other gives each
 * pixel its own value, which shows misplaced rows or columns.
 */
#include "engine/render/image.h"

#include <zlib.h>

#include "stage.h"

namespace engine {
namespace {

using test::IsColor;
using testing::HasSubstr;
using testing::ThrowsMessage;

Image RedUnderGlass() {
    Image image(32, 32, {0, 0, 255, 128});
    // Row 0 is the bottom, so red fills the lower half.
    image.Paste(Image(32, 16, kRed), 0, 0);
    return image;
}

/// Every pixel its own.
Image Distinct(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For the sizes used here, at most 9 x 6, no product passes 255, so no two pixels are
            // alike.
            image.At(x, y) = {std::uint8_t(x * 30), std::uint8_t(y * 40), 7, std::uint8_t(255 - x)};
        }
    }
    return image;
}

TEST(ImageTest, CodecsKeepTheBottomRowAtTheBottomAndIgnoreATrailer) {
    EXPECT_EQ(Image::Decode(RedUnderGlass().EncodePng() + "trailer"), RedUnderGlass());
    // Wider than it is tall: rows and their length stay apart, however it is deflated.
    for (const PngDeflate deflate : {PngDeflate::Small, PngDeflate::Fast}) {
        EXPECT_EQ(Image::Decode(Distinct(7, 3).EncodePng(deflate)), Distinct(7, 3));
    }

    const Image jpeg = Image::Decode(RedUnderGlass().EncodeJpeg(95) + "trailer");
    // JPEG is lossy and has no alpha, so the colours are compared loosely, away from the border
    // between the halves, and blue comes back opaque.
    EXPECT_THAT(jpeg.At(5, 2), IsColor(kRed, 6));
    EXPECT_THAT(jpeg.At(5, 29), IsColor(kBlue, 6));
}

TEST(ImageTest, DamagedAndOversizedFilesAreRefused) {
    const std::string png = RedUnderGlass().EncodePng(), jpeg = RedUnderGlass().EncodeJpeg();
    // The PNG with a header that gives another size, whose pixels are never read.
    const auto sized = [&png](std::uint32_t width, std::uint32_t height) {
        std::string header = png;
        for (int byte = 0; byte < 4; ++byte) {
            header[16 + byte] = char(width >> (24 - 8 * byte));
            header[20 + byte] = char(height >> (24 - 8 * byte));
        }
        // The checksum covers the chunk's type and its 13 bytes of data. It has to match, or the
        // file would be refused as damaged before its size counts.
        const auto crc = crc32(0, reinterpret_cast<const Bytef*>(&header[12]), 17);
        for (int byte = 0; byte < 4; ++byte) header[29 + byte] = char(crc >> (24 - 8 * byte));
        return header;
    };

    // The sizes probe the bound of 16777216 pixels: 4096 x 4096 meets it exactly and 4097 rows
    // exceed it. In 32 bits, 65568 x 65568 would wrap to 4195328 and seem small enough.
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a PNG or JPEG"},
        {png.substr(0, png.size() - 30), "damaged PNG"},
        {jpeg.substr(0, jpeg.size() - 20), "damaged JPEG"},
        {"\xFF\xD8 and then nonsense", "damaged JPEG"},
        {sized(65568, 65568), "a picture of 65568 x 65568 pixels is more than"},
        {sized(8192, 4096), "a picture of 8192 x 4096 pixels is more than the 16777216"},
        {sized(4096, 4097), "4096 x 4097"},
        {sized(4096, 4096), "damaged PNG"}};  // Within the bound, but its data is for 32 x 32.
    for (const auto& [bytes, message] : cases) {
        EXPECT_THAT([&] { Image::Decode(bytes); }, ThrowsMessage<Error>(HasSubstr(message)));
    }
}

TEST(ImageTest, CropsPadWithTransparencyAndMipsAverage) {
    const Image cropped = RedUnderGlass().Cropped({-1, -1, 3, 3});
    // The crop starts at (-1, -1), so this is source pixel (-1, 1), outside the picture; (1, 1)
    // below is source pixel (0, 0).
    EXPECT_EQ(cropped.At(0, 2), Color32());
    EXPECT_EQ(cropped.At(1, 1), kRed);

    // In place or not, a crop keeps what a cropped copy keeps.
    const Image distinct = Distinct(9, 6);
    // The last area reaches past the right and top edges, so cropping in place has to pad as well.
    for (const PixelRect& area :
         {PixelRect{2, 1, 5, 4}, PixelRect{0, 0, 9, 6}, PixelRect{7, 4, 4, 3}}) {
        Image inPlace = distinct;
        inPlace.Crop(area);
        EXPECT_EQ(inPlace, distinct.Cropped(area));
    }

    EXPECT_EQ(RedUnderGlass().Mip(3).Area(), (PixelRect{0, 0, 4, 4}));
    // Level 5 is already a single pixel, so level 9 stops there. It is the plain mean of both
    // halves, alpha included: (255 + 128) / 2 is about 192.
    EXPECT_THAT(RedUnderGlass().Mip(9).At(0, 0), IsColor({128, 0, 128, 192}));
    // An odd width rounds down, and a height of 1 stays 1.
    EXPECT_EQ(Image(5, 1, kRed).Mip(1), Image(2, 1, kRed));
}

}  // namespace
}  // namespace engine
