#pragma once

#include "avatar/model/avatar_data.h"
#include "avatar/model/worn_model.h"
#include "base/task.h"
#include "services/forward.h"

namespace diorama {

class Avatar;
class AvatarBody;
class Head;

/// One asset that an avatar wears. It is added, then put on and taken off any number of times, and
/// at last removed. It never decides what is worn.
class DressUpItemBase : public Object {
public:
    using Node = engine::Node;

    /// Loads the asset and attaches it, out of sight. An item that cannot be shown may unload
    /// itself from the avatar meanwhile.
    virtual Task<> OnAdd() = 0;

    /// Applies, and undoes, what the item does to the rest of the avatar.
    void OnPutOn();
    void OnTakeoff();

    void OnRemove();

    const std::string& AssetId() const { return assetId_; }
    const AssetSlot& Slot() const { return slot_; }
    bool IsTakeOff() const { return isTakeOff_; }

    /// Whether it has been removed, or its avatar destroyed. Every step asks this after a wait.
    bool IsUnLoaded() const;

    /// Only a cloth has one.
    const WornModel& Model() const { return model_; }

protected:
    DressUpItemBase(std::string assetId, Avatar& avatar);

    /// The result is kept, and the asset loaded, for as long as the item is.
    Task<Ref<ResLoadResult>> LoadAsset();

    Avatar& Owner() const;
    AvatarBody& Body() const;
    Head& GetHead() const;

    /// Hides a fresh instance until the change ends, and marks it as part of an avatar.
    static void Prepare(const Ref<Node>& object, const Ref<Node>& parent);

    /// The same, for one that is skinned to the body.
    WornModel Bind(const Ref<Node>& object) const;

    void SetLod(const Ref<Node>& object) const;

    WornModel model_;

private:
    virtual void PutOn() = 0;
    virtual void TakeOff() {}
    virtual void Remove() {}

    std::string assetId_;
    AssetSlot slot_;
    Weak<Avatar> avatar_;
    Ref<ResLoadResult> asset_;
    bool isTakeOff_ = false;
    bool isUnLoaded_ = false;
};

}  // namespace diorama
