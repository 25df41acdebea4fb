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
    /// Takes the records of the last reset again, in the order of the children, if the children
    /// are those and rest where they were put.
    bool TakeBackPutBack(const engine::Node& handleRoot);

    std::vector<TransformDescription> timelineHandles_;
    // Those that the last reset put back: an animation that plays again finds them where they were
    // recorded, and takes these records again.
    std::vector<TransformDescription> putBack_;
    Weak<engine::Node> handleRoot_;
    Weak<engine::Node> ownerObj_;
};

}  // namespace diorama
