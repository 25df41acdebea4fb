#pragma once

#include "engine/scene/behaviour.h"

namespace diorama {

/// Put on each gif of a WhatsUp burst: the gif goes a fixed time after it starts.
class ImageAni final : public engine::Behaviour {
public:
    static constexpr float kLifeSeconds = 1.7f;

private:
    void Start() override;
};

}  // namespace diorama
