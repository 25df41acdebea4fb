/*
 * Turns a shader's text, a JSON header and GLSL code parted by a "---" line, into programs
 * compiled on demand. The constructor reads the header, finds which features and keywords the code
 * names, and writes uniform declarations for the properties. Variant then looks up or compiles a
 * program for a pass, feature bits, keyword bits and texture shapes, with Compile putting the
 * matching macros in front of the code. Built-in shaders are loaded by name once and shared.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <cctype>

#include "base/global.h"
#include "base/log.h"
#include "engine/render/gl/program.h"
#include "engine/render/shader_source.h"

namespace engine {
namespace {

// Each keyword is one bit of the 32-bit mask that Variant and Compile take.
constexpr std::size_t kMaxKeywords = 32;

// In the order of ShaderFeature's bits.
constexpr std::array<std::string_view, 9> kFeatureMacros{
    "SKINNED",  "MORPHED",      "INSTANCED",    "ALPHA_TEST", "ALPHA_BLEND",
    "SHADOWED", "SOFT_SHADOWS", "EXTRA_LIGHTS", "FOG_ON"};
constexpr std::string_view kReflectionMacro = "REFLECTION_PROBES";

// A header that leaves out `passes` gets one default pass, whereas an explicitly empty list is
// refused by the constructor.
struct Header {
    std::string name;
    int queue = RenderQueue::kGeometry;
    Json properties = Json::object();
    std::vector<ShaderPass> passes{ShaderPass()};
    FIELDS(name, queue, properties, passes)
};

struct BuiltInShaders {
    std::map<std::string, Ref<Shader>, std::less<>> byName;
};

/// Whether the code names "_Time" anywhere but in the declaration that every shader includes.
bool ReadsTheTime(std::string_view code) {
    constexpr std::string_view kTime = "_Time", kDeclared = "uniform float _Time;";
    // The length of "uniform float ", 20 - 5 - 1 = 14 characters: how far before the name the
    // declaration starts.
    constexpr std::size_t kBefore = kDeclared.size() - kTime.size() - 1;
    for (std::size_t at = code.find(kTime); at != std::string_view::npos;
         at = code.find(kTime, at + 1)) {
        const bool declaration =
            at >= kBefore && code.substr(at - kBefore, kDeclared.size()) == kDeclared;
        // A longer identifier such as "_TimeScale" is not a match. The end of the code counts as a
        // space, so a name that stands last is still found.
        const char next = at + kTime.size() < code.size() ? code[at + kTime.size()] : ' ';
        if (!declaration && !std::isalnum(static_cast<unsigned char>(next)) && next != '_') {
            return true;
        }
    }
    return false;
}

}  // namespace

Shader::Shader(std::string_view source, const IncludeReader& readInclude) {
    const std::size_t divider = source.find("\n---");
    if (divider == std::string_view::npos) throw Error("no line \"---\" ends the shader's header");
    const std::string_view headerText = source.substr(0, divider);

    Header header;
    StrictReadContext strict;
    ReadJson(ParseJson(headerText), header, strict);
    if (header.passes.empty()) throw Error("a shader needs a pass");
    SetName(header.name);
    queue_ = header.queue;
    passes_ = std::move(header.passes);
    // A ShadowCaster pass is manual whatever the header says; other passes keep their own setting.
    for (ShaderPass& pass : passes_) pass.manual |= pass.name == "ShadowCaster";

    // Skips the line break and three dashes. What follows starts on the divider's own line, so its
    // number is passed on: a header of 3 lines has 2 line breaks, and 2 + 2 = 4 is the line of the
    // "---".
    ShaderSource glsl(source.substr(divider + 4), readInclude,
                      int(std::ranges::count(headerText, '\n')) + 2);
    code_ = std::move(glsl.code);
    for (const std::string& keyword : glsl.keywords) keywords_.push_back({keyword});
    for (std::size_t bit = 0; bit < kFeatureMacros.size(); ++bit) {
        // Only features that the code names get their bit. Variant masks requests with features_,
        // so a feature that the shader ignores does not lead to a second, identical program.
        if (Contains(code_, kFeatureMacros[bit])) features_ |= 1u << bit;
    }
    // The count and the directional lights are fields within the feature bits, and their masks
    // must be in features_ too, or Variant would strip the values.
    if (Uses(ShaderFeature::kExtraLights)) {
        features_ |= ShaderFeature::kExtraLightCount | ShaderFeature::kDirectionalExtraLights;
    }
    if (Contains(code_, kReflectionMacro)) features_ |= ShaderFeature::kReflectionProbes;
    animated_ = ReadsTheTime(code_);
    // Needs code_ to be in place, and may add keywords after those of the source, so the limit is
    // checked only afterwards.
    DeclareProperties(header.properties);
    if (keywords_.size() > kMaxKeywords) throw Error("more than {} keywords", kMaxKeywords);
}

Shader::~Shader() = default;

// Searching the whole text is slow, so each answer is remembered, including a negative one.
// Answers stay true because the code and declarations are settled in the constructor.
bool Shader::Mentions(PropertyId property) const {
    for (const auto& [id, mentioned] : mentions_) {
        if (id == property) return mentioned;
    }
    const bool mentioned =
        Contains(code_, property.Name()) || Contains(declarations_, property.Name());
    mentions_.emplace_back(property, mentioned);
    return mentioned;
}

void Shader::DeclareProperties(const Json& declared) {
    ReadJson(declared, properties_);
    for (const auto& [key, value] : declared.items()) {
        const PropertyId id = key;
        // A property that did not read as a texture becomes a float if its JSON is a number or
        // boolean, and otherwise a vec4.
        if (!properties_.GetTexture(id)) {
            const bool scalar = value.is_number() || value.is_boolean();
            declarations_ += fmt::format("uniform {} {};\n", scalar ? "float" : "vec4", key);
            continue;
        }
        declarations_ += fmt::format("uniform sampler2D {0};\nuniform vec4 {0}_ST;\n", key);
        // Scale 1 and offset 0 leave texture coordinates as they are. A texture "_MainTex" thus
        // yields the uniforms _MainTex and _MainTex_ST, and the keywords HAS_MainTex and
        // SRGB_MainTex where the code names them.
        properties_.SetVector(id.ScaleOffset(), {1, 1, 0, 0});
        if (Contains(code_, "HAS" + key)) keywords_.push_back({"HAS" + key, id});
        if (Contains(code_, "SRGB" + key)) keywords_.push_back({"SRGB" + key, id, true});
    }
}

Ref<Shader> Shader::Find(std::string_view builtInName) {
    auto& shaders = Global<BuiltInShaders>::Get().byName;
    const auto known = shaders.find(builtInName);
    // An entry whose shader is no longer there is loaded again and replaced below. A name without
    // a file is not recorded.
    if (known != shaders.end() && known->second) return known->second;
    const auto source = BuiltInShaderFile(fmt::format("{}.shader", builtInName));
    if (!source) return nullptr;
    return shaders[std::string(builtInName)] = New<Shader>(*source);
}

int Shader::FindPass(PropertyId passName) const {
    const auto found = std::ranges::find(passes_, passName, &ShaderPass::name);
    return found == passes_.end() ? -1 : int(found - passes_.begin());
}

// Several entries may share a key and differ in texture shapes. Shapes can be worked out only from
// a compiled program, so the first one with the key is asked, once, and its answer is compared
// with each entry. The returned pointer stays good as variants_ grows, since each program has its
// own allocation, but not past TearDown or a recompile after a lost context.
Program* Shader::Variant(int pass, std::uint32_t features, std::uint32_t keywords,
                         const TextureShapes& shapes) {
    const VariantKey key{pass, features & features_, keywords};
    std::optional<std::uint64_t> wanted;
    for (Compiled& compiled : variants_) {
        if (compiled.key != key) continue;
        if (compiled.program && compiled.program->Lost()) compiled.program = Compile(key);
        // A failed compile is kept as an entry without a program, so it is not tried and logged
        // again at every draw.
        if (!compiled.program) return nullptr;
        if (!shapes) return compiled.program.get();
        if (!wanted) wanted = shapes(*compiled.program);
        if (compiled.shapes == *wanted) return compiled.program.get();
    }
    auto program = Compile(key);
    // Reuses the shapes found in the loop if there were any; otherwise the new program is the
    // first with this key and is asked itself.
    const std::uint64_t own = program && shapes ? wanted.value_or(shapes(*program)) : 0;
    return variants_.emplace_back(key, own, std::move(program)).program.get();
}

std::unique_ptr<Program> Shader::Compile(const VariantKey& key) const {
    const auto [pass, features, keywords] = key;
    // The macros come first, so that conditionals in the declarations and the code see them.
    std::string text = fmt::format("#define PASS_{} 1\n", At(passes_, pass).name.Name());
    for (std::size_t bit = 0; bit < kFeatureMacros.size(); ++bit) {
        if (features >> bit & 1) text += fmt::format("#define {} 1\n", kFeatureMacros[bit]);
    }
    if (features & ShaderFeature::kExtraLights) {
        using namespace ShaderFeature;
        // Both values are shifted down from their fields in the feature bits to plain integers.
        // They are part of the key, so each count of extra lights has a program of its own.
        text += fmt::format("#define EXTRA_LIGHT_COUNT {}\n#define EXTRA_LIGHT_DIRECTIONAL {}\n",
                            (features & kExtraLightCount) >> kExtraLightCountShift,
                            (features & kDirectionalExtraLights) >> kDirectionalExtraLightsShift);
    }
    if (features & ShaderFeature::kReflectionProbes)
        text += fmt::format("#define {} 1\n", kReflectionMacro);
    for (std::size_t bit = 0; bit < keywords_.size(); ++bit) {
        if (keywords >> bit & 1) text += fmt::format("#define {} 1\n", keywords_[bit].name.Name());
    }
    try {
        return std::make_unique<Program>(Program::Kind::Drawing, text + declarations_ + code_);
    } catch (const Error& error) {
        Log::Error("Shader \"{}\" does not compile: {}", Name(), error.what());
        return nullptr;
    }
}

void Shader::TearDown() {
    // Frees the programs but keeps the source, so a later Variant compiles them afresh.
    variants_.clear();
}

}  // namespace engine

namespace base {

void Codec<Ref<engine::Shader>>::Read(const Json& json, Ref<engine::Shader>& shader,
                                      ReadContext& context) {
    // A built-in name wins; only text that matches none is read as a reference to a shared shader.
    shader = engine::Shader::Find(TextOf(json));
    if (shader) return;
    shader =
        detail::ReadShared(json, TypeOf<engine::Shader>(), nullptr, context).Cast<engine::Shader>();
}

}  // namespace base
