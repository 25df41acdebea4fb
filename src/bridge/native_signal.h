#pragma once

#include <string_view>

#include "engine/scene/behaviour.h"

namespace diorama {

/// The behaviour of the first scene to which the host's frames are delivered.
class NativeSignal final : public engine::Behaviour {
public:
    void NativeCallUnity(std::string_view message);

private:
    void Start() override;
};

}  // namespace diorama
