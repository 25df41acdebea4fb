#pragma once

#include <optional>

#include "avatar/model/items/dress_up_item_base.h"

namespace diorama {

class HandOrFootShape;

/// A model that is skinned to the body, or hangs on one of its bones. It may pose a hand or the
/// feet, shape the head or follow it, and hide the hair or the head.
class ClothItem : public DressUpItemBase {
public:
    ClothItem(std::string assetId, Avatar& avatar, const ::Asset::Cloth& data);

    Task<> OnAdd() override;

    const ::Asset::Cloth& Data() const { return data_; }

    /// Copies the head's blend shapes, if its row asks for them.
    virtual void SetBsFormHead();

protected:
    /// Drives the head's shape that the row names, or lets go of it.
    void SetHeadBs(bool worn);
    void SetShadow();

private:
    void PutOn() override;
    void TakeOff() override;

    void ShowHair(bool show);
    void ShowHead(bool show);
    std::optional<HandOrFootShape>& Hand() const;
    void SetHandShape();
    void SetFootsShape();
    void SetColor();

    const ::Asset::Cloth& data_;
};

class HairItem final : public ClothItem {
public:
    using ClothItem::ClothItem;

    /// Also flattens it under a hat.
    void SetBsFormHead() override;
    void ResetHairBlendShape();
};

/// It hides or flattens the hair, and leaves the limbs and colours alone.
class HatItem final : public ClothItem {
public:
    using ClothItem::ClothItem;

private:
    void PutOn() override;
    void TakeOff() override;
    void SetHair(bool isTake);
};

}  // namespace diorama
