#pragma once

#include "entity/dirty_component.h"
#include "space/document/placement.h"

namespace diorama {

/// Whether, and how, an element's next change of placement is animated.
class FurnitureMoveTweenOptions : public CSODirtyComponent<bool> {
public:
    bool WithTween() const { return Value(); }
    /// Always announces a change.
    void SetWithTween(bool withTween) {
        SetValue(withTween);
        ForceDirty();
    }

    FurnitureMoveTweenType TweenType() const { return tweenType_.Get(); }
    void SetTweenType(FurnitureMoveTweenType type) { Assign(tweenType_, type); }

    void Init() {
        SetWithTween(false);
        SetTweenType(FurnitureMoveTweenType::Normal);
    }

private:
    TrackedValue<FurnitureMoveTweenType> tweenType_;
};

}  // namespace diorama
