#pragma once

#include "entity/builder.h"
#include "space/document/space_models.h"

// The three elements that stand round a zone's rooms, as children of the zone. Each builder's
// argument is a `Ref` to its model. To change one, set its asset or colour component.

namespace diorama {

class BackgroundBuilder : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;
    static Ref<SpaceBackgroundModel> Export(const Ref<CObject>& background);
};

/// The element's SceneObjectComponent holds the rig once it lights the scene.
class LightBuilder : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;
    static Ref<SpaceLightModel> Export(const Ref<CObject>& light);
};

class ClimateBuilder : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;
    static Ref<SpaceClimateModel> Export(const Ref<CObject>& climate);
};

/// Changing those elements in place, for a newer environment.
struct EnvironmentElement {
    /// The first live descendant of `root` that carries `Marker`: one of the background, climate,
    /// light and camera markers.
    template <class Marker>
    static Ref<CObject> First(const Ref<CObject>& root);
    /// Gives the element the model's object id (a new component when it differs) and asset.
    /// Tells whether the id was replaced.
    static bool Retarget(const Ref<CObject>& element, const SpaceObjectModel& model);
    static bool IsFinished(const Ref<CObject>& element);
    /// Has the element load its asset again.
    static void ForceAssetDirty(const Ref<CObject>& element);
};

}  // namespace diorama
