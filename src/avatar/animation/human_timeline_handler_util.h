#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace diorama {

/// Remembers where the children of an instance's "Handles" lay before its timelines moved them,
/// into a hand for example, and puts them back.
class HumanTimelineHandlerUtil {
public:
    /// Records the handles, unless some are recorded still. A prop has no `ownerObj`.
    void InitHandles(const Ref<engine::Node>& propParent, const Ref<engine::Node>& ownerObj);

    /// Returns the handles that the owner has, and hides them at the end of the frame; if "Handles"
    /// is gone, destroys them. One that someone else has taken stays there.
    void ResetHandleChildren();

private:
    struct TransformDescription {
        Ref<engine::Node> joint;
        Vector3 localPosition;
        Quaternion localRotation;
    };

    bool PropIsInOwner(const engine::Node& node) const;
    void PutBack(const TransformDescription& handle) const;

    std::vector<TransformDescription> timelineHandles_;
    Weak<engine::Node> handleRoot_;
    Weak<engine::Node> ownerObj_;
};

}  // namespace diorama
