/*
 * Keeps the saved records of a space well formed as their fields are visited, and lists the assets
 * that they need. Derived records visit their base's fields first, so ids and assets take one
 * path. Asset lists are gathered from the parts upwards: a zone asks its blocks and furniture, and
 * a block asks its walls and floor.
 */
#include "space/document/space_models.h"

#include "base/random.h"
#include "space/document/space_const.h"

namespace diorama {
namespace {

// Clamps after the visit, so that a coordinate which the visitor has just filled in cannot leave
// the range on any axis.
void VisitGridVector(FieldVisitor& visit, std::string_view key, Vector3Int& vector) {
    visit(key, vector);
    vector = glm::clamp(vector, -kMaxGridCoordinate, kMaxGridCoordinate);
}

// A null model adds nothing, so callers pass optional parts unchecked.
void AppendAssetIds(AssetIdList& ids, const Ref<SpaceObjectModel>& model) {
    if (model) std::ranges::move(model->GetAllAssetIds(), std::back_inserter(ids));
}

}  // namespace

SpaceObjectModel::SpaceObjectModel() : objectId_(Random::Shared().Guid()) {}

void SpaceObjectModel::SetObjectId(std::string id) {
    objectId_ = IsBlank(id) ? Random::Shared().Guid() : std::move(id);
}

bool SpaceObjectModel::CustomEquals(const Ref<SpaceObjectModel>& target) const {
    return target && target->AssetId == AssetId;
}

AssetIdList SpaceObjectModel::GetAllAssetIds() const {
    if (!AssetId || AssetId->empty()) return {};
    return {*AssetId};
}

void SpaceObjectModel::VisitFields(FieldVisitor& visit) {
    visit("object_id", objectId_);
    // The visit can leave the id blank; a new GUID then takes its place at once.
    if (IsBlank(objectId_)) SetObjectId({});
    visit("asset_id", AssetId);
}

void SpaceElementModel::VisitFields(FieldVisitor& visit) {
    SpaceObjectModel::VisitFields(visit);
    VisitGridVector(visit, "position", Position);
    visit("rotation", Rotation);
    visit("direction", Direction);
    VisitGridVector(visit, "size", Size);
}

void SpaceBlockModel::VisitFields(FieldVisitor& visit) {
    SpaceObjectModel::VisitFields(visit);
    visit("index", Index);
    VisitGridVector(visit, "position", Position);
    visit("wall_left", LeftWall);
    visit("wall_right", RightWall);
    visit("floor", Floor);
}

// A left wall showing "a", no right wall and a floor showing "f" give {a, f}; the block's own
// asset is not listed.
AssetIdList SpaceBlockModel::GetAllAssetIds() const {
    AssetIdList ids;
    AppendAssetIds(ids, LeftWall);
    AppendAssetIds(ids, RightWall);
    AppendAssetIds(ids, Floor);
    return ids;
}

AssetIdList ZoneSpaceModel::GetAllAssetIds() const {
    AssetIdList ids;
    for (const auto& block : BlockList) AppendAssetIds(ids, block);
    for (const auto& furniture : FurnitureList) AppendAssetIds(ids, furniture);
    return ids;
}

AssetIdList SpaceBackgroundModel::GetAllAssetIds() const {
    // Only the list is translated; AssetId itself keeps the placeholder.
    if (AssetId == SpaceConst::DefaultBackground) return {SpaceConst::DefaultBackgroundAssetId};
    return SpaceObjectModel::GetAllAssetIds();
}

AssetIdList SpaceCommonModel::GetAllAssetIds() const {
    AssetIdList ids;
    AppendAssetIds(ids, ClimateModel);
    for (const auto& light : LightModel) AppendAssetIds(ids, light);
    AppendAssetIds(ids, BackgroundModel);
    return ids;
}

SpaceMetaModel::SpaceMetaModel(const Ref<ZoneSpaceModel>& room)
    : BlockList(room->BlockList),
      FurnitureList(room->FurnitureList),
      AvatarList(room->AvatarList) {}

}  // namespace diorama
