#pragma once

#include "engine/scene/node.h"
#include "entity/ability.h"

namespace diorama {

/// The view of a placed element: its `Transform()` is kept at the element's placement.
class PlaceObjViewComponent : public CSOViewComponent {
public:
    Ref<engine::Node> root;  ///< The element's model, once that has loaded.

    void SetGameObj(Ref<engine::Node> obj) { root = std::move(obj); }
};

}  // namespace diorama
