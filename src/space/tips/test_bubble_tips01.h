#pragma once

#include "entity/forward.h"
#include "space/tips/ui_tips_view.h"
#include "widgets/bindings/shared_bindings.h"

namespace diorama {

/// A sample bubble that follows a point of the world: the model for new tips. Argument 0 is the
/// zone, kept only when it is an entity.
class TestBubbleTips01 final : public UITipsView<TestBubbleTips01Ref> {
public:
    void OnOpen(const Args& args) override;

    Ref<CObject> ZoneCso() const { return zoneCso_.Lock(); }

    /// What bobs, and the tail that points at the place.
    Ref<engine::RectTransform> WaveRoot;
    Ref<engine::RectTransform> TailRoot;

private:
    Weak<CObject> zoneCso_;
};

}  // namespace diorama
