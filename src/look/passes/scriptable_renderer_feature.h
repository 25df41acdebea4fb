#pragma once

#include "engine/render/render_pass.h"

namespace diorama {

/// A renderer feature that a renderer settings file installs: it makes its passes from its
/// settings in Create, which runs again whenever it is installed.
class ScriptableRendererFeature : public engine::RendererFeature {
public:
    virtual void Create() = 0;
};

}  // namespace diorama
