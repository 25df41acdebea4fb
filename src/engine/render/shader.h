#pragma once

#include <functional>
#include <memory>

#include "engine/render/render_state.h"
#include "engine/scene/engine_object.h"

namespace engine {

class Program;

/// What the renderer itself switches on for a draw. A shader sees each as the macro named here,
/// and is compiled apart for it only if its text mentions that.
namespace ShaderFeature {
enum : std::uint32_t {
    kSkinned = 1 << 0,      ///< SKINNED
    kMorphed = 1 << 1,      ///< MORPHED
    kInstanced = 1 << 2,    ///< INSTANCED
    kAlphaTest = 1 << 3,    ///< ALPHA_TEST
    kAlphaBlend = 1 << 4,   ///< ALPHA_BLEND
    kShadowed = 1 << 5,     ///< SHADOWED
    kSoftShadows = 1 << 6,  ///< SOFT_SHADOWS
    kExtraLights = 1 << 7,  ///< EXTRA_LIGHTS
    kFog = 1 << 8,          ///< FOG_ON
};

/// With kExtraLights, these bits hold how many extra lights the camera has, which the shader sees
/// as EXTRA_LIGHT_COUNT: a loop of a known length compiles to straight code. The next hold which of
/// them are directional, bit n for extra light n, as EXTRA_LIGHT_DIRECTIONAL: those need no reach.
constexpr int kExtraLightCountShift = 9;
constexpr std::uint32_t kExtraLightCount = 0xFu << kExtraLightCountShift;
constexpr int kDirectionalExtraLightsShift = 13;
constexpr std::uint32_t kDirectionalExtraLights = 0xFFu << kDirectionalExtraLightsShift;

/// REFLECTION_PROBES: the camera sees a reflection probe that has captured.
constexpr std::uint32_t kReflectionProbes = 1u << 21;
}  // namespace ShaderFeature

struct ShaderPass : RenderState {
    PropertyId name = "Forward";  ///< Its code is compiled with PASS_<name> defined.
    bool manual = false;          ///< Cameras leave it out; it is drawn only when asked for.
    FIELDS(name, manual, (RenderState))
};

/// GLSL for both stages, under a JSON header that declares its properties and passes; see
/// docs/rendering.md. Each combination of keywords is compiled once, when it is first drawn with.
class Shader : public EngineObject {
public:
    /// Gives the text of a file that is included, or throws.
    using IncludeReader = std::function<std::string(const std::string& path)>;

    /// A keyword is on if the material or the globals say so; "HAS<texture>" if that is set.
    struct Keyword {
        PropertyId name;
        PropertyId texture;
        bool srgb = false;  ///< On only if the texture is an sRGB one: "SRGB<texture>".
    };

    /// Throws Error for a faulty header or include. Faulty GLSL is logged when it is compiled.
    explicit Shader(std::string_view source, const IncludeReader& readInclude = {});
    ~Shader() override;

    /// A built-in one: "Lit", "Unlit", "Particle", "Sky", "Blit" or "ShadowCaster". Else empty.
    static Ref<Shader> Find(std::string_view builtInName);

    /// The declared properties, with their defaults.
    const PropertyBlock& Properties() const { return properties_; }
    std::span<const Keyword> Keywords() const { return keywords_; }
    std::span<const ShaderPass> Passes() const { return passes_; }
    int Queue() const { return queue_; }

    /// -1 if there is none of that name.
    int FindPass(PropertyId passName) const;

    bool Uses(std::uint32_t feature) const { return features_ & feature; }

    /// Whether its code reads the time, so that it may draw differently in each frame.
    bool Animated() const { return animated_; }

    /// Whether its code names the property, and so may read it. Each answer is kept.
    bool Mentions(PropertyId property) const;

    /// Tells, of a program of a variant, the shapes of the textures it is about to sample.
    using TextureShapes = std::function<std::uint64_t(const Program&)>;

    /// For the renderer. Bit n of `keywords` stands for Keywords()[n]. Null if it does not compile.
    /// Given `shapes`, the variant has a program for each shape of textures that it is drawn with
    /// (see Program::GeneratesCodePerTextureShape).
    Program* Variant(int pass, std::uint32_t features, std::uint32_t keywords,
                     const TextureShapes& shapes = {});

    /// How many programs have been compiled, or tried.
    int VariantCount() const { return int(variants_.size()); }

private:
    using VariantKey = std::tuple<int, std::uint32_t, std::uint32_t>;

    void TearDown() override;
    void DeclareProperties(const Json& declared);
    std::unique_ptr<Program> Compile(const VariantKey& key) const;

    PropertyBlock properties_;
    std::vector<Keyword> keywords_;
    std::vector<ShaderPass> passes_;
    int queue_ = RenderQueue::kGeometry;
    std::uint32_t features_ = 0;
    bool animated_ = false;
    mutable std::vector<std::pair<PropertyId, bool>> mentions_;
    std::string declarations_;
    std::string code_;
    struct Compiled {
        VariantKey key;
        std::uint64_t shapes;
        std::unique_ptr<Program> program;
    };
    std::vector<Compiled> variants_;
};

}  // namespace engine

/// In JSON a shader is the name of a built-in one, or an address.
template <>
struct base::Codec<base::Ref<engine::Shader>> {
    static void Read(const Json& json, Ref<engine::Shader>& shader, ReadContext& context);
    static Json Write(const Ref<engine::Shader>& shader, JsonMode) {
        return shader ? Json(shader->Name()) : Json();
    }
};
