#include "services/assets/res_load_result.h"

#include <algorithm>

namespace diorama {

using engine::AssetHandle;
using engine::Node;

bool ResLoadResult::IsValid() const {
    return !Error && std::ranges::all_of(resDic_, [](const auto& entry) {
        return entry.second->IsValid() && entry.second->Status() != engine::OperationStatus::Failed;
    });
}

bool ResLoadResult::HasCompatibilityError() const {
    return Error && (Error->Code == ResourceErrorCode::AssetGlobalUnavailable ||
                     Error->Code == ResourceErrorCode::AssetPartiallyUnavailable);
}

void ResLoadResult::Add(std::string_view key, const Ref<AssetHandle>& handle) {
    if (resDic_.try_emplace(key, handle).second) handle->Retain();
}

Ref<Node> ResLoadResult::GetInstance(std::string_view key, const Ref<Node>& parent) const {
    const auto handle = GetHandle(key);
    return handle ? handle->InstantiateSync(parent) : nullptr;
}

Ref<Node> ResLoadResult::GetDefaultInstance(const Ref<Node>& parent) const {
    const Ref<Node> instance = GetInstance(DefaultKey, parent);
    const TypeInfo* director = TypeInfo::Find("PlayableDirector");
    if (!instance || !director) return instance;
    std::vector<Ref<Node>> players;
    instance->ForEachNode([&](Node& node) { if (node.GetComponent(*director)) players.push_back(&node); }, engine::Inactive::Skip);
    for (const Ref<Node>& node : players) node->SetActive(false);
    return instance;
}

std::optional<std::string> ResLoadResult::GetByteArrayFormTextAsset(std::string_view key) const {
    const auto handle = GetHandle(key);
    if (!handle) return std::nullopt;
    return handle->ReadText();
}

void ResLoadResult::Release() {
    Conf = nullptr;
    AssetType = {};
    for (const auto& [key, handle] : std::exchange(resDic_, {})) handle->Release();
}

std::string ResLoadResult::ToString() const {
    std::string text = "ResLoadResult:  ";
    for (const auto& [key, handle] : resDic_) text += handle->ToString() + '\n';
    return text;
}

}  // namespace diorama
