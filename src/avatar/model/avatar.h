#pragma once

#include "avatar/model/actor.h"
#include "avatar/model/avatar_body.h"
#include "engine/render/forward.h"

namespace diorama {

class ClothItem;
class DressUpItemBase;
class FaceOrnamentItem;
class HairItem;
class HatItem;

/// The assembly behind an Actor: the root node, the body with its head, and an item for each asset
/// that is worn. It applies the newest list of assets that it has been given, one change at a time.
class Avatar final : public Object, public IAvatarContentProvider {
public:
    using Node = engine::Node;

    /// The yaw of a status that names none.
    static constexpr float AvatarDefaultDegree = 247.6f;

    /// The root keeps `actor` alive until it is destroyed.
    explicit Avatar(const Ref<Actor>& actor);

    /// Loads the body and the head. Throws Error if either is missing.
    Task<> Init();
    bool IsReady() const { return isReady_; }

    /// Replaces the player by a new one.
    void ResetAnim();

    void Destory();
    bool IsDestoryed() const { return destoryed_; }

    // What is to be shown, from the next frame in which no change is running

    void UpdateAsset(AssetIds assetIds, Any token);
    void UpdateColor(std::vector<ColorInfo> colorProperties, int qxModel);
    bool IsSwitching() const { return isChange_ || isColorDirty_; }

    // Parts

    BusinessType Business() const { return actor_->Module; }
    AvatarBody& Body() const { return *body_; }
    const Ref<Node>& Holder() const { return body_->Holder(); }
    Ref<Node> GetAvatarObj() const override { return root_; }
    Ref<Node> GetBody() const override { return body_->BodyRoot(); }
    Ref<Node> GetHead() const override { return body_->GetHead().HeadRoot(); }
    Ref<Node> GetHeadPoint() const { return body_->GetHead().HeadPoint(); }
    Ref<IAnimationPlayer> AvatarAnimPlayer() const override { return player_; }

    void UpdateCollider(float radius) override;

    /// Turns the root the way that the status's pool of that index faces in a space, and gives the
    /// angles. The index wraps round.
    Vector3 SetAvatarRotate(const ::Asset::Status& status, int animIndex);

    // Items, in the order in which they came

    AssetIds WornAssetIds() const;
    std::vector<Ref<DressUpItemBase>> GetDressupFromAssetIds(const AssetIds& assetIds) const;

    /// The node of the first item of that slot type.
    Ref<Node> GetItemFormSlotId(int slotId) const;
    Ref<HairItem> GetHair() const;
    Ref<HatItem> GetHat() const;

    /// The clothes, other than hats, that follow the head's blend shapes.
    std::vector<Ref<ClothItem>> GetNeedHeadBS() const;
    std::vector<Ref<FaceOrnamentItem>> GetAllFaceOrnament() const;

    /// Each of these skips an id that has no item.
    void PutOn(const AssetIds& ids);
    void TakeOff(const AssetIds& ids);
    void UnLoad(const AssetIds& ids);

    /// The pair that was last applied for a tag, or null.
    const ColorInfo* GetItemColorInfo(std::string_view key) const { return colorDatas_.Find(key); }
    int QxModel() const { return qxModel_; }

    // For pieces that have just loaded

    /// Keeps the tree out of sight until the change ends.
    static void SetLayer(const Ref<Node>& object);

    /// Marks the pixels that they draw as an avatar's.
    static void SetRenderMeshStencil(engine::Renderer& renderer);
    static void SetRenderMeshStencil(const Ref<Node>& object);

private:
    using Items = std::vector<Ref<DressUpItemBase>>;

    template <class Item>
    std::vector<Ref<Item>> ItemsOf() const;
    template <class Item>
    Ref<Item> FirstWorn() const;

    void Update();
    void LateUpdate();
    void OnDestroyed();

    Task<> Refresh();
    Task<> ChangeDressup(AssetIds wanted);
    Task<> Load(Items dressups);
    Task<> LoadItem(Ref<DressUpItemBase> item);
    void FinishChange(const Actor::Tokens& tokens);
    void RefreshBodyClipToShader();

    void ChangeColor();
    std::vector<ColorInfo> DefaultColorsLeftOut() const;

    /// False if there is nothing yet for it to colour, and it is to be forgotten.
    bool ApplyColor(const ColorInfo& pair);

    Weak<Actor> actor_;
    Ref<Node> root_;
    Ref<AvatarBody> body_;
    Ref<IAnimationPlayer> player_;
    bool isReady_ = false;
    bool destoryed_ = false;

    OrderedMap<std::string, Ref<DressUpItemBase>> dressUpItems_;
    AssetIds assetIdsCache_;
    Actor::Tokens changeTaskToken_;
    bool isChange_ = false;

    std::vector<ColorInfo> colorProperties_;
    OrderedMap<std::string, ColorInfo> colorDatas_;
    int qxModel_ = 0;
    bool isColorDirty_ = false;
};

}  // namespace diorama
