#pragma once

#include "space/elements/interact_component.h"
#include "space/grid/views/furniture_outline_view.h"

namespace diorama {

/// The outline renderer of a furniture or an avatar; its sit and hold maps serve nothing.
class FurnitureOutlineViewComponent : public InteractComponent {
public:
    Ref<FurnitureOutlineView> furnitureOutlineView;  ///< Setting it directly announces nothing.

    void SetFurnitureOutlineView(Ref<FurnitureOutlineView> view) {
        furnitureOutlineView = std::move(view);
        ForceDirty();
    }
};

}  // namespace diorama
