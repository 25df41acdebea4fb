/*
 * Counts the claims on one load and gives the load back when they run out. Sprites, textures and
 * materials are all handed out through GetAssetObj, which records a claim with the owner's
 * HandleTracker; the tracker releases it when the owner is destroyed. Once a handle is given back
 * its asset is gone, and those requests return empty.
 */
#include "engine/packages/asset_handle.h"

#include "base/log.h"
#include "engine/canvas/sprite.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/assets.h"

namespace engine {

bool AssetHandle::Provides(const TypeInfo& type) const {
    // A load that names no type wants what the file is, not its bytes or its mesh.
    if (type == TypeOf<Object>()) return type_ == type || type_ == TypeOf<Node>();
    // A finished load is judged by what it holds, one under way by the type it was started for.
    return (asset_ ? asset_->Type() : type_).IsA(type);
}

void AssetHandle::Release() {
    // Callers release loads that they never retained. Below 0, the next holder would not count.
    refCount_ = std::max(refCount_ - 1, 0);
    if (refCount_ == 0 && !InPool) GiveBack();
}

// May run again on a handle already given back, and then changes nothing. A load that had finished
// keeps its status.
void AssetHandle::GiveBack() {
    valid_ = false;
    asset_ = nullptr;
    if (!IsDone()) Abort(path_ + ": the handle was released");
}

Ref<Node> AssetHandle::InstantiateSync(const Ref<Node>& parent, Keep keep) {
    WaitForAsyncComplete();
    const Ref<Node> source = asset_.As<Node>();
    if (!source) return nullptr;
    if (keep == Keep::Local || !parent) return source->Instantiate(parent);

    // Instantiated without a parent first, so that SetParent has a world placement to keep.
    const Ref<Node> instance = source->Instantiate();
    instance->SetParent(parent, Keep::World);
    return instance;
}

Ref<Object> AssetHandle::GetAssetObj(const TypeInfo& type, const Ref<Node>& owner) {
    if (!valid_) return nullptr;
    if (!owner) {
        Log::Error("cannot give the {} of {}: its owner is missing", type.Name(), path_);
        return nullptr;
    }
    if (!asset_ || !asset_->Type().IsA(type)) return nullptr;
    // Comes after all the checks, so a request that returns empty takes no claim.
    owner->GetOrAddComponent<HandleTracker>()->Track(this);
    return asset_;
}

Ref<Sprite> AssetHandle::GetSprite(const Ref<Node>& owner) {
    if (asset_.As<Texture>()) {
        const auto texture = GetTexture(owner);
        // Each call makes another sprite; the claim was taken by GetTexture.
        return texture ? New<Sprite>(texture) : nullptr;
    }
    return GetAssetObj<Sprite>(owner);
}

Ref<Texture> AssetHandle::GetTexture(const Ref<Node>& owner) {
    if (asset_.As<Sprite>()) {
        const auto sprite = GetSprite(owner);
        return sprite ? sprite->GetTexture() : nullptr;
    }
    return GetAssetObj<Texture>(owner);
}

Ref<Material> AssetHandle::GetMaterial(const Ref<Node>& owner) {
    return GetAssetObj<Material>(owner);
}

std::string AssetHandle::ReadText() const {
    const auto text = asset_.As<TextAsset>();
    if (!text) throw InvalidCastError("{} is not a loaded text asset", path_);
    return text->bytes;
}

std::string AssetHandle::GetByteArrayFormTextAsset() {
    // Copied before the release, which may drop the asset.
    std::string bytes = ReadText();
    Release();
    return bytes;
}

std::string AssetHandle::ToString() const {
    return fmt::format("{} ({} references)", path_, refCount_);
}

void HandleTracker::Track(const Ref<AssetHandle>& handle) {
    // A handle tracked twice is retained twice and listed twice, so the releases balance.
    handle->Retain();
    handles_.push_back(handle);
}

void HandleTracker::OnDestroy() {
    // Emptying the list first means that a second call, from the destructor, releases nothing
    // again.
    for (const Ref<AssetHandle>& handle : std::exchange(handles_, {})) handle->Release();
}

}  // namespace engine
