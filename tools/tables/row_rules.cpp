/*
 * Fills in default animation data for an asset row and checks rows for mistakes, throwing Error at
 * the first one found. Completion edits the row in place. Checking leaves it unchanged and
 * combines rules for the row's own type with a search through its nested blocks for fields that
 * refer to animations, files or rows of other tables. Those fields are found by name through
 * protobuf reflection, so one search serves every message type. Complete a row before checking it,
 * so that the check also covers the ids that completion adds.
 */
#include "tables/row_rules.h"

#include <set>

#include "base/numbers.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/prop_properties.h"
#include "catalog/schema.pb.h"
#include "catalog/vectors.h"

namespace tables {
namespace {

using namespace diorama;
namespace pb = google::protobuf;

// Gives null when the row is of another message type, which is what lets CheckKind try one type
// after another.
template <class Row>
const Row* As(const pb::Message& row) {
    return pb::DynamicCastToGenerated<Row>(&row);
}

void Need(bool holds, std::string_view problem) {
    if (!holds) throw Error(std::string(problem));
}

// A row type without the field gets the shared empty instance, and so does a row that leaves it
// unset, through GetMessage. Callers can therefore loop over the result without testing for its
// presence.
const ::Asset::CommonAnimation& AnimationsOf(const pb::Message& row) {
    const auto* field = row.GetDescriptor()->FindFieldByName("common_animation");
    return field ? *As<::Asset::CommonAnimation>(row.GetReflection()->GetMessage(row, field))
                 : ::Asset::CommonAnimation::default_instance();
}

// An animation "wave" without a graph gets one entry with the timeline name "wave". Existing
// graphs stay as they are, so a second run adds nothing.
void CompleteAnimations(::Asset::CommonAnimation& set) {
    for (::Asset::Animation& animation : *set.mutable_animations()) {
        if (animation.animation_graph().empty()) {
            animation.add_animation_graph()->set_timeline_name(animation.animation_id());
        }
    }
}

/// Calls `visit` for `message` and for every block below it.
void ForEachBlock(const pb::Message& message,
                  const std::function<void(const pb::Message&)>& visit) {
    visit(message);
    const pb::Reflection& access = *message.GetReflection();
    std::vector<const pb::FieldDescriptor*> fields;
    // ListFields returns only fields that are set, so absent blocks are not visited. Map fields
    // come as repeated entry messages.
    access.ListFields(message, &fields);
    for (const pb::FieldDescriptor* field : fields) {
        if (!field->message_type()) continue;
        if (!field->is_repeated()) {
            ForEachBlock(access.GetMessage(message, field), visit);
            continue;
        }
        for (int index = 0; index < access.FieldSize(message, field); ++index) {
            ForEachBlock(access.GetRepeatedMessage(message, field, index), visit);
        }
    }
}

/// The value of a singular text or integer field, as text; empty if it is unset or unknown.
std::string ValueOf(const pb::Message& message, const std::string& name) {
    const auto* field = message.GetDescriptor()->FindFieldByName(name);
    const pb::Reflection& access = *message.GetReflection();
    // A field without explicit presence counts as unset at its default, so an integer 0 gives an
    // empty text. CheckKind uses this to reject zero sizes, and CheckReferences skips such fields.
    if (!field || !access.HasField(message, field)) return "";
    if (field->cpp_type() == pb::FieldDescriptor::CPPTYPE_STRING)
        return access.GetString(message, field);
    return field->cpp_type() == pb::FieldDescriptor::CPPTYPE_INT32
               ? fmt::to_string(access.GetInt32(message, field))
               : fmt::to_string(access.GetFloat(message, field));
}

/// Wherever `field` is set in the row, it must be one of `known`, which are `what`.
void CheckReferences(const pb::Message& row, const std::string& field,
                     const std::set<std::string>& known, std::string_view what) {
    ForEachBlock(row, [&](const pb::Message& block) {
        const std::string value = ValueOf(block, field);
        // The literal "nosense" passes for every field, whatever `known` holds.
        if (value.empty() || value == "nosense" || known.contains(value)) return;
        throw Error("{} \"{}\" is not {}", field, value, what);
    });
}

template <class Table>
std::set<std::string> IdsOf(const TableSet& tables) {
    std::set<std::string> ids;
    // Ids are kept as text to compare with what ValueOf returns: id 7 and an int32 field holding 7
    // both become "7".
    for (const auto& row : tables.Rows<Table>()) ids.insert(fmt::to_string(row.id()));
    return ids;
}

void CheckAnimations(const pb::Message& row) {
    std::set<std::string> ids;
    for (const ::Asset::Animation& animation : AnimationsOf(row).animations()) {
        // insert reports false for an id already present, so one pass both collects the ids and
        // finds duplicates. Two empty ids clash as well.
        Need(ids.insert(animation.animation_id()).second, "two animations have one id");
    }
    CheckReferences(row, "animation_id", ids, "among its animations");
    // The search above goes by the field name animation_id, which map entries do not have, so
    // their values are checked here.
    for (const auto& [state, id] : AnimationsOf(row).animation_map()) {
        Need(ids.contains(id), fmt::format("the animation of \"{}\" is not among its own", state));
    }
}

template <class Motion, class CommonInfo>
void CheckMotion(const Motion& motion, const CommonInfo& info) {
    Need(!motion.common_animation().animations().empty(), "it needs an animation");
    GridSizeOf(info);
}

void CheckKind(const pb::Message& row, const TableSet& tables) {
    if (const auto* prop = As<::Asset::Prop>(row)) {
        SizeOf(*prop);
        StackTypeOf(*prop);
    } else if (const auto* status = As<::Asset::Status>(row)) {
        CheckMotion(*status, status->status_common_info());
        for (const auto& pool : status->status_animation()) {
            Need(!pool.animation_list().empty(), "a pool of status_animation is empty");
        }
    } else if (const auto* emotion = As<::Asset::Emotion>(row)) {
        CheckMotion(*emotion, emotion->emotion_common_info());
    } else if (const auto* posture = As<::Asset::Posture>(row)) {
        CheckMotion(*posture, posture->common_info());
    } else if (const auto* dance = As<::Asset::RhythmDance>(row)) {
        CheckMotion(*dance, dance->common_info());
    } else if (const auto* cloth = As<::Asset::Cloth>(row)) {
        Need(cloth->head_bs_vname().empty() || ParseNumber<int>(cloth->head_bs_value()),
             "head_bs_value must be an integer");
    } else if (const auto* sticker = As<::Asset::Sticker>(row)) {
        Need(!sticker->textures_items().empty(), "it needs textures_items");
        // The layer is that of the first item, so the test for an empty list must come before. An
        // unset layer_th reads as 0 and fails.
        const int layer = sticker->textures_items(0).layer_th();
        Need(layer >= 1 && layer <= 5, "layer_th must be from 1 to 5");
    } else if (const auto* trigger = As<cfg::PassiveAniTriggerData>(row)) {
        // This needs TbPassiveAniData to be filled already. Several rows may share the p_id; one
        // is enough.
        const auto& passives = tables.Rows<cfg::TbPassiveAniData>();
        Need(std::ranges::count(passives, trigger->passiveid(), &cfg::PassiveAniData::p_id) > 0,
             "passiveId is not the p_id of a row of TbPassiveAniData");
    } else if (row.GetDescriptor()->name().starts_with("DollSticker")) {
        for (const std::string field : {"width", "height", "cameraSize"}) {
            Need(!ValueOf(row, field).empty(), field + " must not be 0");
        }
    }
}

}  // namespace

void CompleteRow(pb::Message& row) {
    // Past this line the row type is known to have common_animation, so `field` is not null, and
    // animations(0) exists.
    if (AnimationsOf(row).animations().empty()) return;
    const auto* field = row.GetDescriptor()->FindFieldByName("common_animation");
    auto& set =
        static_cast<::Asset::CommonAnimation&>(*row.GetReflection()->MutableMessage(&row, field));
    CompleteAnimations(set);

    auto* status = pb::DynamicCastToGenerated<::Asset::Status>(&row);
    if (status && status->status_animation().empty()) {
        // Each animation gets a pool of its own: "a" and "b" give two pools of one, not one pool
        // of two.
        for (const ::Asset::Animation& animation : set.animations()) {
            status->add_status_animation()->add_animation_list()->set_animation_id(
                animation.animation_id());
        }
    }
    auto* emotion = pb::DynamicCastToGenerated<::Asset::Emotion>(&row);
    if (emotion && !emotion->has_emotion_animation()) {
        emotion->mutable_emotion_animation()->set_animation_id(set.animations(0).animation_id());
    }
}

void CheckRow(const pb::Message& row, const ::Asset::AssetResourceInfo& resources,
              const TableSet& tables) {
    CheckKind(row, tables);
    CheckAnimations(row);

    // With no resource keys the set is empty, and any file name in the row other than "nosense" is
    // an error.
    const std::set<std::string> keys(resources.keys().begin(), resources.keys().end());
    for (const char* field :
         {"bg_base_texture", "base_tex_name", "ms_tex_name", "bump_tex_name", "prefab_name"}) {
        CheckReferences(row, field, keys, "among its files");
    }
    CheckReferences(row, "slots_type_id", IdsOf<cfg::TbSlotType>(tables), "in TbSlotType");
    CheckReferences(row, "hand_hold_params", IdsOf<cfg::TbHandTypeData>(tables),
                    "in TbHandTypeData");
    CheckReferences(row, "foot_type", IdsOf<cfg::TbFootTypeData>(tables), "in TbFootTypeData");
}

}  // namespace tables
