/*
 * Loads the base body under a holder node, has the head loaded onto it, and keeps a map from node
 * name to node and rest pose. Init fills that map, so the skeleton methods depend on it having
 * run. Worn items come in through BindBones, which points their skins at the body's own bones by
 * name and dissolves the skeleton they brought along. SetDefautShape puts the recorded pose back
 * from the same map. The methods for looks switch nodes on and off and write material properties.
 */
#include "avatar/model/avatar_body.h"

#include "avatar/model/avatar.h"
#include "avatar/model/avatar_shader_constants.h"
#include "avatar/model/dressup_const.h"
#include "base/snapshot.h"
#include "engine/render/mesh_renderer.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {
namespace {

using engine::Node;
using engine::SkinnedMeshRenderer;
using namespace DressupConst;

constexpr std::string_view kUpdateTip = "Assets/LocalShare/ExportBundle/ab_role/LevelUpTip.prefab";

}  // namespace

AvatarBody::AvatarBody(Avatar& avatar, Ref<Node> holder)
    : avatar_(&avatar), head_(New<Head>(avatar)), holder_(std::move(holder)) {}

Task<> AvatarBody::Init() {
    // The member is weak, so this Ref is what keeps the avatar alive across the awaits below.
    const Ref<Avatar> avatar = avatar_;
    const auto asset = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(DEFAULT_BODY);
    if (avatar->IsDestoryed()) co_return;
    body_ = asset ? asset->GetDefaultInstance(holder_) : nullptr;
    if (!body_) throw Error("the avatar's body, {}, did not load", DEFAULT_BODY);
    asset_ = asset;
    Avatar::SetLayer(body_);
    body_->ResetLocal();

    skinnedMesh_ = body_->GetComponentInChildren<SkinnedMeshRenderer>(engine::Inactive::Include);
    if (!skinnedMesh_ || !skinnedMesh_->SharedMaterial())
        throw Error("the avatar's body has no skin");
    skinDefaultTexture_ =
        skinnedMesh_->SharedMaterial()->GetTexture(AvatarShaderConstants::BaseMap);
    Avatar::SetRenderMeshStencil(*skinnedMesh_);

    const Ref<Node> anchor = body_->FindDeep(HEAD_NAME);
    // A false result ends Init before the bones are recorded, so GetBone then finds nothing and
    // the four limb shapes stay empty.
    if (!co_await head_->LoadAsset(anchor ? anchor : body_)) co_return;

    SetLod();
    // The bones are recorded before the arms are turned, so the map holds the pose as loaded.
    // ChangeRigTPose and CreateShape look bones up in it and would find none any earlier.
    RecordBones();
    ChangeRigTPose(false);
    HandLeft = CreateShape(HandBoneRootName[0]);
    HandRight = CreateShape(HandBoneRootName[1]);
    FootLeft = CreateShape(FootsBoneRootName[0]);
    FootRight = CreateShape(FootsBoneRootName[1]);
}

void AvatarBody::Destroy() {
    head_->Destroy();
    asset_ = nullptr;
}

bool AvatarBody::IsShowShadow() const {
    const BusinessType business = avatar_->Business();
    return business == BusinessType::UserAvatar || business == BusinessType::Snapshot;
}

// The skeleton

void AvatarBody::RecordBones() {
    // Takes in the body's mesh nodes as well as its joints, which is why IsCopyOfBone has to check
    // for a renderer. If two nodes share a name, the one visited first stays.
    body_->ForEachNode(
        [&](Node& node) { bones_.try_emplace(node.Name(), Bone{&node, BonePoseData::Of(node)}); });
}

Ref<Node> AvatarBody::GetBone(std::string_view name) const {
    const Bone* bone = bones_.Find(name);
    return bone ? bone->node : nullptr;
}

std::optional<HandOrFootShape> AvatarBody::CreateShape(std::string_view rootName) const {
    const Ref<Node> root = GetBone(rootName);
    return root ? std::optional(HandOrFootShape(*root)) : std::nullopt;
}

// Rewires the skins first and dissolves the copied skeleton afterwards, since the lookup goes by
// the names of the copied bones. An object with no skin that has bones is left whole, and the
// result is empty.
std::vector<Ref<Node>> AvatarBody::BindBones(const Ref<Node>& object) const {
    std::vector<Ref<Node>> rescued;
    if (!object) return rescued;

    bool bound = false;
    for (const auto& skin : object->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        if (skin->bones.empty()) continue;
        for (Weak<Node>& bone : skin->bones) {
            // A bone that the body lacks keeps pointing at the object's own node, which
            // IsCopyOfBone then spares as well.
            if (const auto own = bone ? GetBone(bone->Name()) : nullptr) bone = own;
        }
        const bool named = skin->rootBone && !skin->rootBone->Name().empty();
        skin->rootBone = named ? GetBone(skin->rootBone->Name()) : skinnedMesh_->rootBone.Lock();
        bound = true;
    }
    if (bound) DissolveSkeleton(object, nullptr, rescued);
    return rescued;
}

// A shared name is not enough: a node with components of its own, or one whose namesake on the
// body draws something, is kept as content.
bool AvatarBody::IsCopyOfBone(const Node& node) const {
    const Ref<Node> bone = GetBone(node.Name());
    return bone && node.Components().empty() && !bone->GetComponent<engine::Renderer>();
}

// `bone` is the body's counterpart of `node`, if that is a copy of one.
void AvatarBody::DissolveSkeleton(const Ref<Node>& node, const Ref<Node>& bone,
                                  std::vector<Ref<Node>>& rescued) const {
    // Reparenting and destroying change the child list, so the loop walks a snapshot. Take a
    // copied Wrist_L with a ring below it: the recursion moves the ring to the body's Wrist_L, and
    // the copy is destroyed after that, when the ring is out of it.
    for (const Ref<Node>& child : Snapshot(node->Children())) {
        if (IsCopyOfBone(*child)) {
            DissolveSkeleton(child, GetBone(child->Name()), rescued);
            child->DestroyNow();
            continue;
        }
        if (bone) {
            child->SetParent(bone);
            rescued.push_back(child);
        }
        // A kept child may hold copies further down; passing null leaves its other children
        // attached to it.
        DissolveSkeleton(child, nullptr, rescued);
    }
}

void AvatarBody::ChangeRigTPose(bool isBig) {
    SetTPose(isBig ? FrozenShoulderRotation : DefaultShoulderRotation,
             isBig ? FrozenWristRotation : DefaultWristRotation);
}

void AvatarBody::SetTPose(const Vector3& shoulder, const Vector3& wrist) {
    for (const auto& [name, angles] : {std::pair("Shoulder_L", shoulder),
                                       {"Shoulder_R", shoulder},
                                       {"Wrist_L", wrist},
                                       {"Wrist_R", wrist}}) {
        if (const Ref<Node> bone = GetBone(name)) bone->SetLocalEulerAngles(angles);
    }
}

void AvatarBody::SetDefautShape() {
    for (const auto& [name, bone] : bones_) {
        if (!bone.node) continue;
        bone.node->SetLocalPosition(bone.defaultPose.position);
        bone.node->SetLocalRotation(bone.defaultPose.rotation);
        bone.node->SetLocalScale(bone.defaultPose.scale);
    }
    // The recorded pose predates the arm rotation that Init applies, so that is applied again.
    ChangeRigTPose(false);
    head_->ResetBs();
}

void AvatarBody::ResetBodyAndHead() {
    const Ref<Node> rootM = GetBone("Root_M");
    if (!rootM) return;
    const Ref<Node> rootJoint = rootM->Parent();
    // Shrinking is judged by the x scale alone: at 0.1 on either node both are reset, at 0.8 on
    // both nothing is touched.
    if (rootJoint->LocalScale().x >= 0.5f && rootM->LocalScale().x >= 0.5f) return;
    rootJoint->ResetLocal();
    rootM->SetLocalScale(Vector3(1));
}

void AvatarBody::LateUpdate() {
    if (avatar_->Business() == BusinessType::UserAvatar) return;
    for (const auto* shape : {&HandLeft, &HandRight, &FootLeft, &FootRight}) {
        if (*shape) (*shape)->LateUpdate();
    }
}

// Looks

std::string_view AvatarBody::GetLodSplicing(int level) const {
    if (level == -1) level = LOD_Level;
    return level >= 0 && level < std::ssize(LodStringSplicing) ? LodStringSplicing[level] : "";
}

void AvatarBody::SetLod() {
    const std::string_view suffix = GetLodSplicing();
    head_->SetLod(suffix);
    // An empty suffix would match every name in the last loop, so it takes this branch, which
    // hides the nodes with the suffixes of levels 1 and 2 and leaves the others as they are.
    if (suffix.empty() || avatar_->Business() == BusinessType::UserAvatar) {
        body_->ForEachNode([](Node& node) {
            const std::string& name = node.Name();
            if (name.ends_with(LodStringSplicing[1]) || name.ends_with(LodStringSplicing[2])) {
                node.SetActive(false);
            }
        });
        return;
    }
    for (const auto& mesh : body_->GetComponentsInChildren<engine::MeshRenderer>()) {
        mesh->GetNode()->SetActive(mesh->Name().ends_with(suffix));
    }
}

void AvatarBody::SetSkinClipToShader(const BodyClipData& data) {
    using namespace AvatarShaderConstants;
    if (!skinnedMesh_) return;
    const auto material = skinnedMesh_->GetMaterial();
    material->SetFloat(Skin_Clip, 1);
    material->SetFloat(ClipThreshold01, Clamp01(data.foots));
    material->SetFloat(ClipThreshold02, Clamp01(data.legs));
    material->SetFloat(ClipThreshold03, Clamp01(data.body));
    material->SetFloat(ClipThreshold04, Clamp01(data.arms));
    material->SetFloat(ClipThreshold05, Clamp01(data.hands));
}

void AvatarBody::DisableAvatarShadow(const Ref<Node>& parent) {
    for (const auto& skin : parent->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        skin->receiveShadows = false;
        for (const auto& material : skin->Materials()) {
            if (!material) continue;
            material->SetFloat(AvatarShaderConstants::ReceiveShadows, 0);
            material->EnableKeyword("_RECEIVE_SHADOWS_OFF");
        }
    }
}

void AvatarBody::UpdateSSS(const Ref<Node>& object) {
    for (const auto& skin :
         object->GetComponentsInChildren<SkinnedMeshRenderer>(engine::Inactive::Include)) {
        const auto shared = skin->SharedMaterial();
        if (!shared || !shared->HasProperty(AvatarShaderConstants::SssOff)) continue;
        skin->GetMaterial()->SetFloat(AvatarShaderConstants::SssOff, 1);
        skin->GetMaterial()->DisableKeyword("_SSS_OFF");
    }
}

void AvatarBody::ShowUpdateTip() {
    if (updateTip_) return;
    updateTip_ = ServiceAssetMgr::Instance()->Instantiate(kUpdateTip, body_);
    if (updateTip_) updateTip_->ResetLocal();
}

void AvatarBody::RemoveUpdateTip() {
    // Emptying the field first lets a second call do nothing and ShowUpdateTip make a new sign.
    if (const auto tip = std::exchange(updateTip_, nullptr)) tip->Destroy();
}

}  // namespace diorama
