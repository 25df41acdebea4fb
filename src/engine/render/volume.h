#pragma once

#include "engine/scene/node.h"

namespace engine {

/// The settings of one screen effect. A subclass adds them, with FIELDS and REGISTER_TYPE.
struct VolumeComponent : Object {
    bool active = true;
    FIELDS(active)
};

/// Overrides the settings of screen effects everywhere, while it is active and enabled.
class Volume : public Component {
public:
    float priority = 0;
    std::vector<Ref<VolumeComponent>> profile;  ///< In JSON each names its class as "type".

    FIELDS(priority, profile)

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// The settings that are in force.
class VolumeStack {
public:
    /// The active `T` of the volume of highest priority that has one; otherwise the stack's own,
    /// which starts with the defaults and may be changed.
    template <class T>
    static Ref<T> Get() {
        return Get(TypeOf<T>()).template UncheckedCast<T>();
    }

private:
    static Ref<VolumeComponent> Get(const TypeInfo& type);

    std::map<int, Ref<VolumeComponent>> own_;  // By the id of the type.
};

}  // namespace engine
