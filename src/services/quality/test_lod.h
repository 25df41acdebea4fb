#pragma once

#include "engine/scene/behaviour.h"

namespace diorama {

/// For a test scene: loads the LOD configuration "rolelod.json" a tenth of a second after it
/// starts.
class TestLod final : public engine::Behaviour {
private:
    void Start() override;
    base::Routine Load();
};

}  // namespace diorama
