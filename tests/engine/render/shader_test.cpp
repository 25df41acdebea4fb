/*
 * Takes shaders from text to pixels: loading them as assets, choosing variants, reporting errors,
 * copying through a material and running a compute kernel. A shader's text is a JSON header, a
 * line of dashes and then GLSL, which may include built-in files or ones beside it. The variants
 * of a shader are made as drawing needs them, so tests draw first and then read `VariantCount`.
 */
#include "engine/render/blit.h"
#include "engine/render/compute_shader.h"
#include "engine/render/gl/program.h"
#include "engine/render/shader_source.h"
#include "engine/scene/assets.h"
#include "stage.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using ShaderTest = Stage;

TEST_F(ShaderTest, AnAssetHasIncludesKeywordsAndGlobalsAndIsCompiledOnce) {
    // The keyword is declared in the included file, so includes must be resolved before keywords
    // are gathered.
    WriteResource("shaders/glow.glsl", "#pragma keywords GLOW\nuniform float _Glow[2];");
    WriteResource("shaders/tint.shader", R"({"properties": {"_Color": "#FF0000"}}
---
#include "unlit.glsl"
#include "./glow.glsl"
#ifdef FRAGMENT
void main() {
    outColor = _Color;
#ifdef GLOW
    outColor.b = _Glow[1];
#endif
}
#endif)");
    WriteResource("tint.json", R"({"name": "Tint", "shader": "shaders/tint"})");
    const auto material = BuiltInResources().Load<Material>("tint");
    Square(material);
    EXPECT_TRUE(material->HasProperty("_Color"));
    // Just what the header lists counts as a property; `_Glow` is a mere uniform, filled from the
    // globals.
    EXPECT_FALSE(material->HasProperty("_Glow"));
    EXPECT_EQ(material->Clone()->Name(), "Tint");
    EXPECT_EQ(Drawn(), kRed);

    // Black leaves the blue channel to `_Glow[1]`, which is 1, so the screen is blue exactly when
    // GLOW is on.
    material->SetMainColor(Color::Black());
    ShaderGlobals::Get().SetFloatArray("_Glow", std::array{0.f, 1.f});
    ShaderGlobals::Get().EnableKeyword("GLOW");
    EXPECT_EQ(Drawn(), kBlue);
    ShaderGlobals::Get().DisableKeyword("GLOW");
    EXPECT_EQ(Drawn(), kBlack);
    material->EnableKeyword("GLOW");
    EXPECT_EQ(Drawn(), kBlue);
    // Off and on make two variants. Enabling the keyword on the material reuses the one that the
    // global keyword brought about.
    EXPECT_EQ(material->shader->VariantCount(), 2);
}

// A rasteriser that generates code for each program and each state it is drawn with generates it
// once for a mesh whether it is drawn alone or with others of its batch, and keeps what it made on
// disk under keys that the next process looks up only if each program meets one shape of texture;
// any other driver keeps one program for every shape.
TEST_F(ShaderTest, AMeshAloneOrInABatchHasOneProgramAndEachShapeOfTextureItsOwn) {
    // A shader object of its own, so that no variant made elsewhere enters the count.
    const auto material = New<Material>(New<Shader>(*BuiltInShaderFile("Unlit.shader")));
    const auto texture = [](int width, int height) {
        return New<Texture>(Image(width, height, kRed));
    };
    material->SetTexture("_BaseMap", texture(4, 4));
    Square(material, {-2, 0, 0});
    Square(material, {2, 0, 0});
    // The cube has another mesh and cannot join the batch of the two quads, so both ways of
    // drawing meet in one frame.
    const auto alone = Square(material, {0, 3, 0});
    alone->mesh = PrimitiveMesh(PrimitiveType::Cube);
    EXPECT_EQ(Drawn(-2), kRed);
    EXPECT_EQ(Drawn(0, 3), kRed);
    EXPECT_EQ(material->shader->VariantCount(), 1);

    // Where code is generated for each shape the counts below run 1, 2, 2, 3; elsewhere they stay
    // at 1.
    const int perShape = Program::GeneratesCodePerTextureShape() ? 1 : 0;
    material->SetTexture("_BaseMap", New<Texture>(Image(3, 5, kGreen)));
    EXPECT_EQ(Drawn(2), kGreen);
    EXPECT_EQ(material->shader->VariantCount(), 1 + perShape) << "sides not powers of two";
    const auto wide = texture(8, 2);
    material->SetTexture("_BaseMap", wide);
    EXPECT_EQ(Drawn(2), kRed);
    EXPECT_EQ(material->shader->VariantCount(), 1 + perShape) << "the first shape again";
    // The wrap mode is changed on a texture already drawn, so the shape has to be judged anew at
    // each draw.
    wide->wrapMode = WrapMode::Clamp;
    EXPECT_EQ(Drawn(2), kRed);
    EXPECT_EQ(material->shader->VariantCount(), 1 + 2 * perShape) << "clamped";
}

TEST_F(ShaderTest, ABrokenAssetFailsItsLoadAndBrokenCodeIsReportedOnce) {
    // Four ways to fail: no header, an unknown blend mode, an include that climbs out of the
    // resources, and a PNG that ends after its signature. Each error has to name the file.
    const std::pair<const char*, const char*> files[] = {
        {"a.shader", "void main() {}"},
        {"b.shader", "{\"passes\": [{\"blend\": \"Sideways\"}]}\n---\n"},
        {"c.shader", "{}\n---\n#include \"../../secret\""},
        {"d.png", "\x89PNG but no more"}};
    for (const auto& [file, text] : files) {
        WriteResource(file, text);
        EXPECT_THAT([&] { BuiltInResources().Load<Object>(file); },
                    ThrowsMessage<AssetError>(HasSubstr(file)));
    }

    // Making the shader does not fail, as compiling waits for the draw. Three frames must report
    // it once, and 0:4 is the fourth line of the whole text, header and include counted.
    Square(
        New<Material>(New<Shader>("{\"name\": \"Bad\"}\n---\n#include \"unlit.glsl\"\nnot glsl")));
    RunFrames(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"Bad\" does not compile: 0:4")));
}

TEST_F(ShaderTest, ABlitGoesThroughAMaterialEvenOntoItsOwnSource) {
    // The swizzle moves red to green and blue to red, so one pass through it can be told from none
    // and from two.
    const auto rotate = New<Material>(New<Shader>(R"({"properties": {"_MainTex": "black"}}
---
#include "fullscreen.glsl"
#ifdef FRAGMENT
void main() { outColor = texture(_MainTex, vUv).brga; }
#endif)"));
    Image source(4, 4, kBlue);
    // One odd pixel in a corner shows a copy that is flipped either way.
    source.At(0, 0) = kRed;
    const auto target = New<RenderTexture>(4, 4);
    Blit(New<Texture>(source), *target);
    EXPECT_EQ(target->ReadPixels(), source);
    // GL leaves it undefined to sample a texture while drawing into it, so the right colours
    // depend on the source being kept apart from what is written.
    Blit(target, *target, rotate);
    EXPECT_EQ(target->ReadPixels().At(0, 0), kGreen);
    EXPECT_EQ(target->ReadPixels().At(3, 3), kRed);
}

TEST_F(ShaderTest, AKernelReadsABufferAndATextureAndWritesAnImage) {
    const auto shader = New<ComputeShader>(R"(
layout(local_size_x = 1) in;
layout(std430, binding = 0) readonly buffer Places { int places[]; };
layout(rgba8, binding = 0) writeonly uniform highp image2D result;
uniform sampler2D source;
void Scatter() {
    imageStore(result, ivec2(places[gl_GlobalInvocationID.x], 0), texelFetch(source, ivec2(0), 0));
})");
    const std::array places{1, 3};
    // Two groups of one invocation each read places 1 and 3 and write the red texel there. Pixels
    // 0 and 2 are never written and stay clear.
    ComputeShader::Dispatch dispatch{.kernel = "Scatter",
                                     .groups = {2, 1, 1},
                                     .buffer = std::as_bytes(std::span(places)),
                                     .output = New<RenderTexture>(4, 1)};
    dispatch.properties.SetTexture("source", New<Texture>(Image(1, 1, kRed)));
    shader->Run(dispatch);
    const Image result = dispatch.output->ReadPixels();
    EXPECT_THAT(result.Pixels(), ElementsAre(Color32(), kRed, Color32(), kRed));
}

}  // namespace
}  // namespace engine
