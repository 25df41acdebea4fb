#pragma once

namespace diorama {

/// The kinds of menu in the decoration panel, as the server numbers them.
enum class MenuType {
    None = -1,
    MenuTypeSpaceSuit = 101,
    MenuTypeSoftDecoration = 102,
    MenuTypeHardDecoration = 103,
    MenuTypeLight = 108,
    MenuTypeLeftWall = 109,
    MenuTypeRightWall = 110,
    MenuTypeFloor = 111,
    MenuTypeExternalEnvironment = 112,
    MenuTypeSpaceSuitForSale = 113,
    MenuTypeEnvDecorationAll = 114,
    MenuTypeAtmosphere = 115,
    MenuTypeSoundEnv = 116,
    MenuTypeEnv = 117,
    MenuTypeQiangYuanZi = 118,
    MenuTypeContainer = 119,
    MenuTypeSpaceHotSale = 120,
    MenuTypeSpaceMyDiyGift = 121,
    MenuTypeSpaceEffectGift = 122,
    MenuTypeSpaceDiyGift = 123,
    MenuTypeSpaceInUse = 124,
};

}  // namespace diorama
