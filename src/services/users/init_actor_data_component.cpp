/*
 * Puts together a complete avatar look from constants: clothes for two dress states, face parts
 * and one colour entry per tag. asset_user_info::EnsureDressData takes the result whole for a user
 * who wears nothing, and otherwise uses it as the list of what to fill in. The look is made anew
 * on every call, so the receiver may change it in place.
 */
#include "services/users/init_actor_data_component.h"

namespace diorama {
namespace {

// These entries share one gradient and differ in tag, asset and selected colour. The initialisers
// have to keep the order in which ColorProperty declares its fields.
ColorProperty HairLikeColor(std::string tag, std::string assetId, std::string selected) {
    return {.asset_id = std::move(assetId),
            .tag = std::move(tag),
            .select_color = std::move(selected),
            .left = "#490d07",
            .mid = "#633c38",
            .right = "#ae5e55",
            .color_type = 2,
            .slide_percent = 50};
}

// The tag is the key when these are merged into a user's colours, so it has to stay unique: the
// merge would drop a second entry with the same tag.
std::vector<ColorProperty> DefaultColors() {
    return {HairLikeColor("HairColor", "196074415157567735", "#633c38"),
            {.asset_id = "196074415157567723",
             .tag = "EyeColor",
             .select_color = "#2E2B28",
             .left = "#30333b",
             .mid = "#2e2b28",
             .right = "#402a28",
             .color_type = 2,
             .slide_percent = 50},
            {.asset_id = "196074415157567714",
             .tag = "SkinColor",
             .select_color = "#F3C3B0",
             .left_hsv = "1396,0.9,0.9",
             .mid_hsv = "243,1.07,1",
             .right_hsv = "0,0.71,1",
             .addcolor_left_hsv = "10,25,70",
             .addcolor_mid_hsv = "0,0,100",
             .addcolor_right_hsv = "0,0,100",
             .curve_factor = "1,2.5,2.5",
             .left = "#b28d86",
             .mid = "#f3c3b0",
             .right = "#fce1d6",
             .color_type = 1,
             .slide_percent = 50},
            HairLikeColor("EyeBrowColor", "196074415157567737", "#633C38"),
            HairLikeColor("MustacheColor", "196074415157567736", "#633C38")};
}

}  // namespace

AvatarDressupInfoMsgNew InitActorDataComponent::GetDefaultDressupInfoClass(bool isBoy) {
    const char* hair = isBoy ? "196074434229067842" : "196074434229067783";
    const auto look = New<Equipments>();
    look->dress[kNormalDress].item = {
        "201149200606621724", "201149200606621723", hair,
        "196074434229067913", "196074434229068515", "196074434229067914"};
    // EnsureDressData reads this state with at(), which throws if the entry is gone.
    look->dress[kSleepDress].item = {"208330972897406977", "208332449602793473",
                                     "208329990687879169", "208331554613817345",
                                     "196074434229067913", "196074434229067914"};
    look->facial = {"196074434229067953", "196074434229067911", "196074434229067912",
                    "196074434229067915"};
    look->color_info = DefaultColors();

    AvatarDressupInfoMsgNew record;
    record.property_list = look;
    return record;
}

}  // namespace diorama
