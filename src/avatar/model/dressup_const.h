#pragma once

#include <array>
#include <string_view>

#include "base/math.h"

namespace diorama {

/// The slot types that the dress rules single out.
namespace BodyParts {
enum : int {
    Face = 1001,
    Eyebrow = 1002,
    Eye = 1003,
    Nose = 1004,
    Mouth = 1005,
    Ears = 1006,
    Freckle = 1007,
    Blush = 1008,
    Facial = 1009,
    Sticker = 1010,
    Moustache2D = 1011,
    Hair = 1017,
    Moustache3D = 2026,
    TouMing = 2031,  ///< Takes the place of the whole head.
};
}  // namespace BodyParts

/// The ids and names on which the avatar's code and its art agree.
namespace DressupConst {

inline constexpr char DEFAULT_BODY[] = "201149200606621726";
inline constexpr char DEFAULT_HEAD[] = "201149200606621727";
inline constexpr char DEFAULT_EYE[] = "196074434229067913";
inline constexpr char DEFAULT_EYEBROW[] = "196074434229067914";
inline constexpr char DEFAULT_TOOTH[] = "201149200606621725";
inline constexpr char DEFAULT_UPPER[] = "201149200606621724";
inline constexpr char DEFAULT_PANTS[] = "201149200606621723";
inline constexpr char DEFAULT_UPPER_PANTS[] = "201145485703180289";
inline constexpr char DEFAULT_HAIR_MAN[] = "196074434229067842";
inline constexpr char DEFAULT_HAIR_WOmAN[] = "196074434229067783";
inline constexpr char DEFAULT_MOUTH[] = "196074434229067953";
inline constexpr char DEFAULT_NOSE[] = "196074434229067911";
inline constexpr char DEFAULT_EARS[] = "196074434229067912";
inline constexpr char DEFAULT_FACE[] = "196074434229067915";
inline constexpr char DefaultWazi[] = "196074434229068515";  ///< The socks.

inline constexpr std::string_view HEAD_NAME = "Head_M_point";
inline constexpr std::string_view HEAD_MARK_POINTS = "markpoints_base";
inline constexpr std::string_view HEAD_BS_MOD_BIG = "QX_mod_BS.QX_mod_big";
inline constexpr std::string_view HAIR_BS_HAT = "QX_mod_BS.QX_mod_hat";
inline constexpr std::string_view HAIR_BS_BIG_HAT = "QX_mod_BS.QX_mod_big_hat";

inline constexpr std::string_view HairColorTag = "HairColor";
inline constexpr std::string_view EyeColorTag = "EyeColor";
inline constexpr std::string_view EyeBrowColorTag = "EyeBrowColor";
inline constexpr std::string_view SkinColorTag = "SkinColor";
inline constexpr std::string_view MustacheColorTag = "MustacheColor";

/// What a row holds in place of a name that it has no use for.
inline constexpr std::string_view kNoName = "nosense";

/// The suffixes of names, by level of detail.
inline constexpr std::array<std::string_view, 3> LodStringSplicing{"", "_LOD1", "_LOD2"};

/// Left, then right.
inline constexpr std::array<std::string_view, 2> HandBoneRootName{"Scapula_L", "Scapula_R"};
inline constexpr std::array<std::string_view, 2> FootsBoneRootName{"Knee_L", "Knee_R"};

// Local Euler angles, for both sides.
inline constexpr Vector3 DefaultShoulderRotation{2.282f, -52.204f, -3.515f};
inline constexpr Vector3 DefaultWristRotation{0.509f, -7.111f, 3.486f};
inline constexpr Vector3 FrozenShoulderRotation{1.499f, -14.19f, 1.787f};
inline constexpr Vector3 FrozenWristRotation{-0.104f, 2.87f, 3.522f};

}  // namespace DressupConst
}  // namespace diorama
