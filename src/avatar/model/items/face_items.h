#pragma once

#include "avatar/model/items/dress_up_item_base.h"

namespace diorama {

struct StickerConfig;

/// A feature of the face: weights of the head's blend shapes, and perhaps a model for the Tooth.
class FacialItem final : public DressUpItemBase {
public:
    FacialItem(std::string assetId, Avatar& avatar, const ::Asset::Facial& data);

    Task<> OnAdd() override;

private:
    void PutOn() override;
    void TakeOff() override;

    const ::Asset::Facial& data_;
};

/// Small models on the head's mark points.
class FaceOrnamentItem final : public DressUpItemBase {
public:
    FaceOrnamentItem(std::string assetId, Avatar& avatar, const ::Asset::FaceOrnament& data);

    Task<> OnAdd() override;

    const std::vector<Ref<Node>>& Ornaments() const { return ornaments_; }

private:
    void PutOn() override;
    void Remove() override;

    const ::Asset::FaceOrnament& data_;
    std::vector<Ref<Node>> ornaments_;
};

/// Make-up, painted on one layer of the face's texture.
class StickerItem final : public DressUpItemBase {
public:
    StickerItem(std::string assetId, Avatar& avatar, const ::Asset::Sticker& data);

    Task<> OnAdd() override;

private:
    void PutOn() override;
    void TakeOff() override;
    void Remove() override;

    const ::Asset::Sticker& data_;
    Ref<StickerConfig> config_;  // Empty if the row gives nothing to draw.
};

}  // namespace diorama
