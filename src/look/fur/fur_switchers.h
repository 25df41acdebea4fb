#pragma once

#include "engine/scene/behaviour.h"
#include "look/fur/skinned_shell_based_fur.h"
#include "look/fur/static_shell_based_fur.h"

namespace diorama {

/// Each frame, turns its fur on if it is off and off if it is on: the fur then draws every second
/// frame, and a skinned one lets its buffers go and fetches them again each time. Without a
/// `FurContainer` it does nothing.
class SkinnedFurSwitcherByScene final : public engine::Behaviour {
public:
    Weak<SkinnedShellBasedFur> FurContainer;
    FIELDS(FurContainer)

private:
    void Update() override;
};

class StaticFurSwitcherByScene final : public engine::Behaviour {
public:
    Weak<StaticShellBasedFur> FurContainer;
    FIELDS(FurContainer)

private:
    void Update() override;
};

/// Copies `maxOverdraw` into the fur balancer's budget once a frame, to tune it live.
class FurOverdrawTest final : public engine::Behaviour {
public:
    float maxOverdraw = 5;
    FIELDS(maxOverdraw)

private:
    void Update() override;
};

}  // namespace diorama
