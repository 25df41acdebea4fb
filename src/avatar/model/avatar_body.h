#pragma once

#include <optional>

#include "avatar/model/color_helper.h"
#include "avatar/model/hand_or_foot_shape.h"
#include "avatar/model/head.h"
#include "avatar/model/tooth.h"

namespace diorama {

/// How much of each region of skin is left uncovered, from 0 to 1.
struct BodyClipData {
    float body = 1;
    float arms = 1;
    float hands = 1;
    float legs = 1;
    float foots = 1;
};

/// The avatar's base model and what hangs on its skeleton. It is loaded once, before any dress
/// item.
class AvatarBody final : public Object {
public:
    using Node = engine::Node;

    AvatarBody(Avatar& avatar, Ref<Node> holder);

    /// Throws Error if the body or the head is missing. It ends early if the avatar is destroyed.
    Task<> Init();

    /// Lets go of the assets and the make-up's targets. The nodes go with the avatar's root.
    void Destroy();

    const Ref<Node>& Holder() const { return holder_; }
    const Ref<Node>& BodyRoot() const { return body_; }
    const Ref<engine::SkinnedMeshRenderer>& SkinnedMesh() const { return skinnedMesh_; }
    const Ref<engine::Texture>& SkinDefaultTexture() const { return skinDefaultTexture_; }
    Head& GetHead() const { return *head_; }

    /// Whether it is seen from close by, where small items cast shadows too.
    bool IsShowShadow() const;

    // The skeleton

    Ref<Node> GetBone(std::string_view name) const;

    /// Has the skinned meshes of `object` follow the body, and destroys its copy of the skeleton.
    /// What else hung on that copy moves to the body's bones, and is returned for the caller to
    /// own.
    [[nodiscard]] std::vector<Ref<Node>> BindBones(const Ref<Node>& object) const;

    /// The arms at rest or, if `isBig`, held wide.
    void ChangeRigTPose(bool isBig);
    void SetTPose(const Vector3& shoulder, const Vector3& wrist);

    /// The rest pose, with no blend shape on the face.
    void SetDefautShape();

    /// Undoes what an animation that shrinks the avatar away has left behind.
    void ResetBodyAndHead();

    /// Puts the held poses of hands and feet back over what the animation did.
    void LateUpdate();

    // Looks

    /// Level -1 is `LOD_Level`.
    std::string_view GetLodSplicing(int level = -1) const;
    void SetLod();

    void SetSkinClipToShader(const BodyClipData& data);

    static void DisableAvatarShadow(const Ref<Node>& parent);
    static void UpdateSSS(const Ref<Node>& object);

    /// The sign that something is worn which this app is too old to show. There is at most one.
    void ShowUpdateTip();
    void RemoveUpdateTip();

    int LOD_Level = 0;
    Tooth tooth;
    ColorHelper colorHelper;

    /// Each is missing if the rig has no such limb.
    std::optional<HandOrFootShape> HandLeft, HandRight, FootLeft, FootRight;

private:
    struct Bone {
        Ref<Node> node;
        BonePoseData defaultPose;
    };

    void RecordBones();
    std::optional<HandOrFootShape> CreateShape(std::string_view rootName) const;
    bool IsCopyOfBone(const Node& node) const;
    void DissolveSkeleton(const Ref<Node>& node, const Ref<Node>& bone,
                          std::vector<Ref<Node>>& rescued) const;

    Weak<Avatar> avatar_;
    Ref<Head> head_;
    Ref<Node> holder_;
    Ref<Node> body_;
    Ref<Node> updateTip_;
    Ref<ResLoadResult> asset_;
    Ref<engine::SkinnedMeshRenderer> skinnedMesh_;
    Ref<engine::Texture> skinDefaultTexture_;
    OrderedMap<std::string, Bone> bones_;
};

}  // namespace diorama
