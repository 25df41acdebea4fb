#pragma once

#include "base/ordered_map.h"
#include "catalog/forward.h"
#include "engine/packages/asset_handle.h"
#include "kit/object_pools.h"
#include "services/assets/resource_compatibility.h"

namespace diorama {

/// A loaded catalogue asset: its row, and a handle for each of its keys. It holds one reference an
/// entry until it is released or dropped; instances that were made from it live on after that.
class ResLoadResult final : public Object, public IPoolable {
public:
    using Node = engine::Node;

    /// The first key's handle is also entered under this one.
    static constexpr std::string_view DefaultKey = "Default";

    ~ResLoadResult() override { Release(); }

    const google::protobuf::Message* Conf = nullptr;  ///< The row of the type's own table, if any.
    ::Asset::AssetType AssetType{};
    std::string MinVersion;
    std::optional<ResourceError> Error;  ///< If set, there are no handles.

    /// `Conf` as an `::Asset::Prop`, say; null if it is of another type.
    template <class Row>
    const Row* ConfAs() const {
        return dynamic_cast<const Row*>(Conf);
    }

    /// No error, and every handle is valid and has not failed.
    bool IsValid() const;
    bool HasCompatibilityError() const;

    /// Takes a reference. A key that is present keeps its handle.
    void Add(std::string_view key, const Ref<engine::AssetHandle>& handle);

    const OrderedMap<std::string, Ref<engine::AssetHandle>>& Handles() const { return resDic_; }
    Ref<engine::AssetHandle> GetHandle(std::string_view key) const { return resDic_.Get(key); }

    /// Empty if the asset is no `T`. Throws OutOfRangeError if the key is absent.
    template <class T = Object>
    Ref<T> GetAsset(std::string_view key) const {
        return resDic_.at(key)->AssetObject().template As<T>();
    }

    template <class T>
    bool AssetExist(std::string_view key) const {
        return resDic_.contains(key) && GetAsset<T>(key);
    }

    template <class T>
    bool HadAsset(std::string_view key) const {
        return AssetExist<T>(key);
    }

    /// A new instance of a template; empty if the key is absent or is something else.
    Ref<Node> GetInstance(std::string_view key, const Ref<Node>& parent = nullptr) const;

    /// That of the default key, with the nodes of its directors deactivated so that no timeline
    /// starts by itself. For one that keeps them active, call `GetInstance(DefaultKey)`.
    Ref<Node> GetDefaultInstance(const Ref<Node>& parent = nullptr) const;

    /// Each is empty if the key is absent, and otherwise as the handle's: it takes a reference that
    /// ends with `owner`.
    Ref<engine::Sprite> GetSprite(std::string_view key, const Ref<Node>& owner) const;
    Ref<engine::Texture> GetTexture(std::string_view key, const Ref<Node>& owner) const;
    Ref<engine::Texture> GetTexture2D(std::string_view key, const Ref<Node>& owner) const {
        return GetTexture(key, owner);
    }
    Ref<engine::Material> GetMaterial(std::string_view key, const Ref<Node>& owner) const;

    /// Nothing if the key is absent. Throws InvalidCastError if it is no text asset.
    std::optional<std::string> GetByteArrayFormTextAsset(std::string_view key) const;
    std::optional<std::string> GetStringFormTextAsset(std::string_view key) const {
        return GetByteArrayFormTextAsset(key);
    }

    /// Leaves it with no handles and no row.
    void Release();
    void Dispose() { Release(); }
    void OnBeforePush2Pool() override { Release(); }

    std::string ToString() const;

private:
    OrderedMap<std::string, Ref<engine::AssetHandle>> resDic_;
};

}  // namespace diorama
