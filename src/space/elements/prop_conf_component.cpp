/*
 * Answers what the grids and interaction rules ask of an element by reading protobuf fields of its
 * catalogue row. The member queries reach the row through Row(), which puts an empty message in
 * place of a missing one, so they can chain getters without null checks. StackTypeOf is the entry
 * point for callers that hold only the element.
 */
#include "space/elements/prop_conf_component.h"

#include "catalog/pavra_schema.pb.h"
#include "catalog/prop_properties.h"
#include "entity/cobject.h"

namespace diorama {

// The default instance lives as long as the program, so the returned reference stays valid, and
// its unset fields read as zero, false or empty.
const ::Asset::Prop& PropConfComponent::Row() const {
    return conf_ ? *conf_ : ::Asset::Prop::default_instance();
}

StackType PropConfComponent::GetStackType() const {
    const bool described = Row().has_prop_type_info() && Row().has_prop_room_info();
    return described ? StackTypeOf(Row()) : StackType::None;
}

Vector3Int PropConfComponent::GetSize() const {
    return Row().prop_common_info().has_size() ? SizeOf(Row()) : Vector3Int(0);
}

// The `diorama::` qualifier is needed because this member hides the free function of the same
// name.
bool PropConfComponent::IsZeroThick() const {
    return Row().has_prop_room_info() && diorama::IsZeroThick(Row());
}

bool PropConfComponent::CanRotation() const {
    return Row().prop_room_info().can_rotation();
}

int PropConfComponent::GetPropType() const {
    const auto& kind = Row().prop_type_info();
    // Without common info the answer is 0, even for a row whose type is furniture.
    if (!Row().has_prop_common_info() || kind.prop_type() != ::Asset::PropTypeNew_Furniture) {
        return 0;
    }
    return kind.furniture_type_info().furniture_interaction_type();
}

bool PropConfComponent::GetRootAtFoot() const {
    return Row().prop_room_info().root_at_foot();
}

bool PropConfComponent::IsCube() const {
    return diorama::IsCube(Row());
}

bool PropConfComponent::IsCloth() const {
    return diorama::IsCloth(Row());
}

bool PropConfComponent::CanInteraction() const {
    return Row().prop_type_info().furniture_type_info().furniture_interaction_type() ==
           ::Asset::FurnitureInteractionType_Seat;
}

bool PropConfComponent::IsSupperChangeColor() const {
    return Row().prop_common_info().is_support_change_color();
}

::Asset::FaceDirection PropConfComponent::GetDirection() const {
    return Row().prop_room_info().face_direction();
}

bool PropConfComponent::IsHold() const {
    return !Row().hold().avatar_anim().empty();
}

bool PropConfComponent::IsNote() const {
    return Row().prop_type_info().furniture_type_info().furniture_type() ==
           ::Asset::FurnitureType_Note;
}

bool PropConfComponent::IsSupportChangeColor() const {
    // Where common info exists its flag alone decides, so a note with the flag off gives false.
    return Row().has_prop_common_info() ? Row().prop_common_info().is_support_change_color()
                                        : IsNote();
}

StackType StackTypeOf(const Ref<CObject>& element) {
    const auto conf = element->GetComp<PropConfComponent>();
    return conf ? conf->GetStackType() : StackType::None;
}

}  // namespace diorama
