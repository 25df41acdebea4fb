#pragma once

#include <array>
#include <optional>

#include "avatar/model/face_ornament_helper.h"
#include "avatar/model/sticker_helper.h"
#include "base/task.h"
#include "catalog/forward.h"
#include "services/forward.h"

namespace diorama {

class Avatar;

/// The head model: the face, whose blend shapes other meshes follow, its make-up, and the points on
/// which ornaments hang. A blend shape that a mesh lacks is skipped.
class Head final : public Object {
public:
    using Node = engine::Node;
    using Skin = engine::SkinnedMeshRenderer;

    static constexpr int kStickerLayers = 6;

    explicit Head(Avatar& avatar);

    /// False if the avatar was destroyed meanwhile. Throws Error if the asset is missing.
    Task<bool> LoadAsset(Ref<Node> anchor);

    /// Chooses the face mesh, "head" with that suffix.
    void SetLod(std::string_view suffix);

    /// Paints the stickers, if they have changed.
    void Update();
    void Destroy();

    const Ref<Node>& HeadRoot() const { return headRoot_; }
    const Ref<Node>& HeadPoint() const { return headPoint_; }
    const Ref<Skin>& SkinnedMesh() const { return skinnedMesh_; }
    const Ref<Skin>& MarkPointSkin() const { return markPointSkin_; }
    const Ref<engine::Texture>& SkinDefaultTexture() const { return skinDefaultTexture_; }

    // Blend shapes, from 0 to 100

    static void SetBlendShape(const Ref<Skin>& mesh, std::string_view name, float value);

    /// On the face, and on all that follows it.
    void SetBlendShape(std::string_view name, float value);
    void SetBlendShape(const ::Asset::Facial& facial);
    void RecoverBS(const ::Asset::Facial& facial);

    /// Zeroes those of the face alone.
    void ResetBs();

    /// -1 if the face has no such shape.
    float GetBlendShapeValue(std::string_view name) const;

    /// Copies the face's weights to the shapes of the same names.
    void ApplyBlendShape(const Ref<Skin>& target) const;

    /// Each must be a child of the mark points' node, named for its point.
    void HangOrnaments(std::span<const Ref<Node>> ornaments) const;

    /// Has `CurrentStickers` painted in the next update.
    void RefreshStickerTexture();

    void ShowOrHideHeadSMR(bool show);

    /// By layer. Layer 0 is never drawn.
    std::array<Ref<StickerConfig>, kStickerLayers> CurrentStickers;
    StickerHelper stickerHelper;

private:
    void SetOwnShape(std::string_view name, float value);
    void SetOwnShapes(const ::Asset::Facial& facial, float share);
    void RefreshDependants();

    Weak<Avatar> avatar_;
    Ref<ResLoadResult> asset_;
    Ref<Node> headRoot_;
    Ref<Node> headPoint_;
    std::string faceName_;
    Ref<Skin> skinnedMesh_;
    Ref<Skin> markPointSkin_;
    Ref<engine::Texture> skinDefaultTexture_;
    std::optional<FaceOrnamentHelper> faceOrnamentHelper_;
};

}  // namespace diorama
