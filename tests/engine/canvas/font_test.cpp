#include "engine/canvas/text/font.h"

#include "support/base_test.h"

namespace engine {
namespace {

using FontTest = test::BaseTest;

// The faces a text is set in, as the content rules import them.
constexpr const char* kFaces[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
};

// RasterizeAll shares the glyphs out among its threads, each with a face of its own, and every
// thread writes only its own results: what it gives is what drawing them one by one gives, for
// outlines and colour bitmaps alike, and again when its spare faces are reused.
TEST_F(FontTest, GlyphsDrawnOnSeveralThreadsAreTheOnesDrawnInTurn) {
    const std::pair<const char*, std::string_view> cases[] = {
        {kFaces[0], "一二三四五六七八九十人口"},
        {kFaces[1], "\xF0\x9F\x98\x80\xF0\x9F\x98\x83\xF0\x9F\x8E\x81\xF0\x9F\x8C\x99"},
    };
    for (const auto& [path, text] : cases) {
        const auto font = New<Font>(std::make_unique<MappedFile>(Path(path)));
        std::vector<Font::Glyph> shaped;
        font->Shape(text, false, shaped);
        std::vector<std::uint32_t> ids;
        for (const Font::Glyph& glyph : shaped) ids.push_back(glyph.id);
        ASSERT_GE(ids.size(), 4u) << path;

        for (int round = 0; round < 2; ++round) {
            const std::vector<GlyphBitmap> together = font->RasterizeAll(ids);
            ASSERT_EQ(together.size(), ids.size());
            for (std::size_t at = 0; at < ids.size(); ++at) {
                const GlyphBitmap alone = font->Rasterize(ids[at]);
                EXPECT_FALSE(alone.texels.empty()) << path << " " << at;
                EXPECT_EQ(together[at].texels, alone.texels) << path << " " << at;
                EXPECT_EQ(together[at].bounds, alone.bounds) << path << " " << at;
            }
        }
    }
}

}  // namespace
}  // namespace engine
