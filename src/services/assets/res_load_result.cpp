/*
 * Holds the handles of one asset by key and makes instances, sprites, textures, materials or text
 * from them. Add takes a reference for each new entry and Release returns one for each. The
 * getters here look their key up first, and answer with nothing if it is absent.
 */
#include "services/assets/res_load_result.h"

#include <algorithm>

#include "engine/timeline/director.h"

namespace diorama {

using engine::AssetHandle;
using engine::Node;

bool ResLoadResult::IsValid() const {
    // With no error and no entries the result counts as valid, since nothing fails the test.
    return !Error && std::ranges::all_of(resDic_, [](const auto& entry) {
        return entry.second->IsValid() && entry.second->Status() != engine::OperationStatus::Failed;
    });
}

bool ResLoadResult::HasCompatibilityError() const {
    // A missing asset or an empty id is an error too, but not one of compatibility.
    return Error && (Error->Code == ResourceErrorCode::AssetGlobalUnavailable ||
                     Error->Code == ResourceErrorCode::AssetPartiallyUnavailable);
}

void ResLoadResult::Add(std::string_view key, const Ref<AssetHandle>& handle) {
    // The reference is taken only for a new entry, because Release returns one an entry. A handle
    // entered under two keys is therefore retained twice.
    if (resDic_.try_emplace(key, handle).second) handle->Retain();
}

Ref<Node> ResLoadResult::GetInstance(std::string_view key, const Ref<Node>& parent) const {
    const auto handle = GetHandle(key);
    return handle ? handle->InstantiateSync(parent) : nullptr;
}

Ref<Node> ResLoadResult::GetDefaultInstance(const Ref<Node>& parent) const {
    const Ref<Node> instance = GetInstance(DefaultKey, parent);
    if (!instance) return nullptr;
    for (const auto& director : instance->GetComponentsInChildren<engine::Director>()) {
        director->GetNode()->SetActive(false);
    }
    return instance;
}

Ref<engine::Sprite> ResLoadResult::GetSprite(std::string_view key, const Ref<Node>& owner) const {
    const auto handle = GetHandle(key);
    return handle ? handle->GetSprite(owner) : nullptr;
}

Ref<engine::Texture> ResLoadResult::GetTexture(std::string_view key, const Ref<Node>& owner) const {
    const auto handle = GetHandle(key);
    return handle ? handle->GetTexture(owner) : nullptr;
}

Ref<engine::Material> ResLoadResult::GetMaterial(std::string_view key,
                                                 const Ref<Node>& owner) const {
    const auto handle = GetHandle(key);
    return handle ? handle->GetMaterial(owner) : nullptr;
}

std::optional<std::string> ResLoadResult::GetByteArrayFormTextAsset(std::string_view key) const {
    const auto handle = GetHandle(key);
    // Keeps an absent key apart from a text that is empty.
    if (!handle) return std::nullopt;
    return handle->ReadText();
}

void ResLoadResult::Release() {
    Conf = nullptr;
    AssetType = {};
    // The map is emptied before any reference goes back, so a second call, such as the
    // destructor's after Dispose, finds nothing to release.
    for (const auto& [key, handle] : std::exchange(resDic_, {})) handle->Release();
}

std::string ResLoadResult::ToString() const {
    std::string text = "ResLoadResult:  ";
    for (const auto& [key, handle] : resDic_) text += handle->ToString() + '\n';
    return text;
}

}  // namespace diorama
