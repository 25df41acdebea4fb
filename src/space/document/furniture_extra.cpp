/*
 * Keeps a furniture's settings as raw JSON and converts the two photo keys to and from a typed
 * model. Whether the image path is local is held beside the JSON, so writes and reads of the
 * settings have to keep that flag in step with the path.
 */
#include "space/document/furniture_extra.h"

namespace diorama {
namespace {

bool IsComplete(const std::optional<std::vector<float>>& params) {
    return params && params->size() == 5;
}

}  // namespace

float SpaceFurnitureDiyContentModel::GetAngle() const {
    return IsComplete(MaterialParamList) ? MaterialParamList->front() : 0;
}

Vector4 SpaceFurnitureDiyContentModel::GetVector4() const {
    if (!IsComplete(MaterialParamList)) return Vector4(0);
    const auto& params = *MaterialParamList;
    return {params[1], params[2], params[3], params[4]};
}

void SpaceFurnitureDiyContentModel::EnsureData() {
    // These give an angle of 0 and the vector (1, 1, 0, 0). A list of three values is left alone,
    // and both getters then return zero.
    if (!MaterialParamList) MaterialParamList = {0, 1, 1, 0, 0};
}

void FurnitureExtra::SetJson(std::string_view key, Json value) {
    // Erasing from a null JSON value throws, so it becomes an object first. Deleting a key from
    // null settings therefore leaves an empty object.
    if (IsNull()) values_ = Json::object();
    const std::string name(key);
    // Assigning to an existing key would keep its old position, so it is removed first.
    values_.erase(name);
    if (!value.is_null()) values_[name] = std::move(value);
    if (key == kOrigThumbPath) isLocalImagePath_ = false;
}

std::optional<SpaceFurnitureDiyContentModel> FurnitureExtra::DiyContent() const {
    if (!values_.contains(kDiyMaterialParam) || !values_.contains(kOrigThumbPath)) return {};
    auto content = TryRead<SpaceFurnitureDiyContentModel>(values_);
    if (content) content->IsLocalImagePath = isLocalImagePath_;
    return content;
}

void FurnitureExtra::SetDiyContent(const SpaceFurnitureDiyContentModel& content) {
    Set(kDiyMaterialParam, content.MaterialParamList);
    Set(kOrigThumbPath, content.ImageUrl);
    // Has to follow the Set of the path, which resets the flag to false.
    isLocalImagePath_ = content.IsLocalImagePath;
}

}  // namespace diorama

void base::Codec<diorama::FurnitureExtra>::Read(const Json& json, diorama::FurnitureExtra& extra,
                                                ReadContext&) {
    if (!json.is_null() && !json.is_object()) detail::ThrowUnexpected(json, "an object");
    extra.values_ = json;
    extra.isLocalImagePath_ = false;
}
