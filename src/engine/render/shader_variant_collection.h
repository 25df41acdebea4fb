#pragma once

#include <vector>

#include "engine/render/shader.h"

namespace engine {

/// A list of the shader variants that a build is to carry: each a shader and the keywords that are
/// on in it. It is data for the tools; the renderer compiles what it draws with as it needs it.
///
///     {"variants": [{"shader": "Lit", "keywords": ["_CUSTOM_STYLIZED_LIGHT"]}]}
class ShaderVariantCollection : public EngineObject {
public:
    struct Variant {
        Ref<Shader> shader;
        std::vector<PropertyId> keywords;
        FIELDS(shader, keywords)
    };

    std::vector<Variant> variants;
    FIELDS(name_, variants)
};

}  // namespace engine
