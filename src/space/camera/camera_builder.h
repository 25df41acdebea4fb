#pragma once

#include "entity/builder.h"

namespace diorama {

/// Makes the space camera: its data, the view that owns the engine camera, and its abilities. A
/// feature derives it to put derived update and input abilities in place of the plain ones (all
/// camera code finds those two by base class) and to add the camera states.
class CameraBuilder : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

protected:
    virtual void BuildDataComponent(const Ref<CObject>& cso);
    virtual void BuildAbility(const Ref<CObject>& cso);
    virtual void BuildState(const Ref<CObject>& /*cso*/) {}
};

}  // namespace diorama
