#pragma once

#include "entity/cobject.h"

namespace diorama {

/// Makes one kind of entity. A new builder serves each build.
class ICSOBuilder : public Object {
public:
    /// Called before OnBuild, with null for a root.
    virtual void SetParent(const Ref<CObject>& /*parent*/) {}

    /// Adds the components and states. If it throws, that is reported and the entity is completed
    /// with what it has by then.
    virtual void OnBuild(const Ref<CObject>& cso, const Args& args) = 0;

    /// Applies new data to an entity that is built already. Only features call it.
    virtual void OnRefresh(const Ref<CObject>& /*cso*/, const Args& /*args*/) {}
};

}  // namespace diorama
