#pragma once

#include "engine/canvas/forward.h"
#include "engine/packages/async_operation.h"
#include "engine/render/forward.h"
#include "engine/scene/node.h"

namespace engine {

/// One load of an asset, and a counted claim on it.
///
///     const auto handle = LoadAssetAsyncEx(address);
///     co_await handle->GetTask();
///     icon->SetSprite(handle->GetSprite(node));
///
/// The count starts at 0. A release that leaves it at 0 gives the handle back, unless a pool keeps
/// it; so does dropping the last reference to it. That never takes an asset from anyone: what was
/// got from a handle lives for as long as it is referenced.
class AssetHandle : public AsyncOperation {
public:
    /// The asset's full address; for an image, the key under which a pool shares it.
    const std::string& AssetPath() const { return path_; }

    /// False once it has been given back.
    bool IsValid() const { return valid_; }

    /// Empty unless it is valid and has succeeded.
    const Ref<Object>& AssetObject() const { return asset_; }

    /// Whether it can stand in for a load of its address as a `type`.
    bool Provides(const TypeInfo& type) const;

    int RefCount() const { return refCount_; }
    void Retain() { ++refCount_; }
    void Release();

    /// Ends the claim whatever the count. A load under way fails, without calling its callbacks.
    void GiveBack();

    bool InPool = false;
    bool IsWebImage = false;

    /// A new instance, or empty unless the asset is a template. A load under way is finished first.
    Ref<Node> InstantiateSync(const Ref<Node>& parent = nullptr, Keep keep = Keep::Local);

    /// The asset, or empty if it is no `T`. Giving it takes a reference, which ends when `owner` is
    /// destroyed. A missing owner is logged as an error.
    template <class T>
    Ref<T> GetAssetObj(const Ref<Node>& owner) {
        return GetAssetObj(TypeOf<T>(), owner).template As<T>();
    }

    /// As above. A picture can be had as a sprite or as a texture, whichever it was loaded as.
    Ref<Sprite> GetSprite(const Ref<Node>& owner);
    Ref<Texture> GetTexture(const Ref<Node>& owner);
    Ref<Texture> GetTexture2D(const Ref<Node>& owner) { return GetTexture(owner); }
    Ref<Material> GetMaterial(const Ref<Node>& owner);

    /// The bytes of a text asset. Throws InvalidCastError for any other asset.
    std::string ReadText() const;

    /// The same, and then the handle is released once.
    std::string GetByteArrayFormTextAsset();
    std::string GetStringFormTextAsset() { return GetByteArrayFormTextAsset(); }

    std::string ToString() const;

protected:
    AssetHandle(std::string path, const TypeInfo& type) : type_(type), path_(std::move(path)) {}

    const TypeInfo& type_;
    Ref<Object> asset_;

private:
    Ref<Object> GetAssetObj(const TypeInfo& type, const Ref<Node>& owner);

    std::string path_;
    int refCount_ = 0;
    bool valid_ = true;
};

/// Holds the references that were taken on behalf of its node, and releases them with it.
class HandleTracker final : public Component {
public:
    ~HandleTracker() override { OnDestroy(); }

    void Track(const Ref<AssetHandle>& handle);

private:
    void OnDestroy() override;

    std::vector<Ref<AssetHandle>> handles_;
};

}  // namespace engine
