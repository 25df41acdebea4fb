/*
 * Checks that a running private chat, the user's avatar, the background and the camera carry the
 * parts listed for them. The lists are X-macros: a row pairs a getter's name with a type, and
 * expanding a list with the expectation macro turns its rows into checks on the object held in
 * cso. The chat is opened, given a start record and run until it is chatting before anything is
 * looked up, because the avatar comes only after the record. The other three objects are found by
 * name, so a renamed one fails the test too.
 */
#include "features/chat/states/chat_builder.h"

#include <gtest/gtest.h>

#include "features/chat/actions/chat_ability.h"
#include "features/chat/actions/im_ability.h"
#include "features/chat/actions/offline_ability.h"
#include "features/chat/actions/pose_abilities.h"
#include "features/chat/avatars/avatar_ability.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/avatars/avatar_view.h"
#include "features/chat/background/background_builder.h"
#include "features/chat/background/background_view.h"
#include "features/chat/background/fire_view.h"
#include "features/chat/camera/camera_ability.h"
#include "features/chat/camera/camera_builder.h"
#include "features/chat/camera/camera_view.h"
#include "features/chat/components.h"
#include "features/chat/scene/chat_view.h"
#include "features/chat/service/native_ui_abilities.h"
#include "features/chat/service/net_msg_ability.h"
#include "features/chat/tips/avatar_ui_ability.h"
#include "features/chat/touch/gesture_ability.h"
#include "features/zone/sync/avatar_interact_anim_view.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/furniture_highlight_view.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/interact_component.h"
#include "space/elements/place_obj_view.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_view.h"
#include "support/chat/chat_test.h"
#include "support/parts.h"

namespace diorama {
namespace {

// clang-format off
// What the chat's builders add: the chat object, the user's avatar, the background and the camera.
#define DIORAMA_CHAT_IM_PARTS(X)                         \
    X(GetComp, ChatIMEnterChatDataComponent)      \
    X(GetComp, CreateCompleteComponent)           \
    X(GetComp, ChatIMEnterAnimatonDataComponent)  \
    X(GetComp, ChatIMStartInfoDataComponent)      \
    X(GetComp, ChatIMInputDataComponent)          \
    X(GetComp, ChatIMOfflineDataComponent)        \
    X(GetComp, ChatIMInputMsgInfoDataComponent)   \
    X(GetComp, ChatIMDoubleDataComponent)         \
    X(GetComp, ChatIMModuleDataComponet)          \
    X(GetComp, ChatIMCameraCenterDataComponent)   \
    X(GetComp, ChatIMAniTogetherDataComponent)    \
    X(GetComp, ChatIMAniHurryDataComponent)       \
    X(GetAbility, ChatIMNetMsgAbility)            \
    X(GetAbility, ChatIMNetIMMsgAbility)          \
    X(GetAbility, ChatIMBackgroundAbility)        \
    X(GetAbility, ChatIMAvatarAbility)            \
    X(GetAbility, ChatIMCameraAbility)            \
    X(GetAbility, ChatIMWhatsUpAbility)           \
    X(GetAbility, ChatIMOfflineAbility)           \
    X(GetAbility, ChatIMChatAbility)              \
    X(GetAbility, ChatIMInputAbility)             \
    X(GetAbility, ChatIMPokeAbility)              \
    X(GetAbility, ChatImGestureAbility)           \
    X(GetAbility, ChatIMAvatarUIAbility)          \
    X(GetAbility, ChatIMSendNativeUIAbility)      \
    X(GetAbility, ChatIMReciveNativeUIAbility)    \
    X(GetAbility, ChatIMPlayOnceResumeAbility)    \
    X(GetAbility, ChatIMCancelOldMessageAbility)  \
    X(GetAbility, ChatIMSavePoseAbility)          \
    X(GetContext, ChatIMSceneContext)             \
    X(GetContext, ChatIMTipContext)               \
    X(GetView, ChatIMViewComponent)               \
    X(GetView, SpaceAvatarInteractAnimView)
// Applied below to the user's avatar alone; the friend's avatar is not looked up in this test. The
// rows use GetComp and GetView only, so no ability or context is expected here.
// CreateCompleteComponent also stands in the chat's list, but the two rows are checked on
// different objects and neither covers for the other. The last row must stay without a backslash,
// or the next define would be swallowed as part of this macro.
#define DIORAMA_CHAT_IM_AVATAR_PARTS(X)                         \
    X(GetComp, SpaceCSOAvatarComponent)                  \
    X(GetComp, ObjectIdComponent)                        \
    X(GetComp, AvatarUserIdComponent)                    \
    X(GetComp, AvatarAssetUserInfoComponent)             \
    X(GetComp, AvatarStartLoadFlagComponent)             \
    X(GetComp, SceneObjectComponent)                     \
    X(GetComp, AvatarInteractComponent)                  \
    X(GetComp, AvatarBagSitFurnitureComponent)           \
    X(GetComp, CreateCompleteComponent)                  \
    X(GetComp, AvatarPosInfoComponent)                   \
    X(GetComp, SpaceCSOTypeComponent)                    \
    X(GetComp, EditStateComponent)                       \
    X(GetComp, FurnitureRelationComponet)                \
    X(GetComp, AvatarMotionComponent)                    \
    X(GetComp, AvatarPokeComponent)                      \
    X(GetComp, FurnitureOutlineViewComponent)            \
    X(GetComp, ChatIMAvatarSideDataComponent)            \
    X(GetComp, ChatIMAvatarMoveXDataComponent)           \
    X(GetComp, ChatIMAvatarAniStateDataComponent)        \
    X(GetComp, ChatIMAvatarEmotionDataComponent)         \
    X(GetComp, ChatIMAvatarPosDataComponent)             \
    X(GetComp, ChatIMAvatarPassiveDataComponent)         \
    X(GetComp, ChatImAvatarTogetherDataComponet)         \
    X(GetComp, AvatarPlayingAnimComponent)               \
    X(GetComp, ChatIMAvatarVisibleDataComponent)         \
    X(GetComp, ChatIMAvatarReplayDataComponent)          \
    X(GetComp, ChatIMAvatarActiveResType)                \
    X(GetView, AvatarViewComponent)                      \
    X(GetView, FurnitureHighlightView)                   \
    X(GetView, PlaceObjViewComponent)                    \
    X(GetView, ChatIMAvatarViewComponent)                \
    X(GetView, ChatIMAvatarPlayEndRecoverViewComponent)
// With DIORAMA_EXPECT_HAS passed as X, the first row becomes DIORAMA_EXPECT_HAS(GetComp,
// ChatIMBackgroundDataComponent), so these three rows give three checks. The getter is part of the
// row because components and views are fetched through different functions.
#define DIORAMA_CHAT_IM_BACKGROUND_PARTS(X)               \
    X(GetComp, ChatIMBackgroundDataComponent)      \
    X(GetView, ChatIMBackgroundViewComponent)      \
    X(GetView, ChatIMBackgroundFireViewComponent)
// As with the other lists, only presence is checked: a part the object carries without a row here
// goes unnoticed, so a part added to the camera is covered only once it gets its own row.
#define DIORAMA_CHAT_IM_CAMERA_PARTS(X)                    \
    X(GetComp, ChatIMCameraDataComponent)           \
    X(GetComp, ChatIMCameraParamInfoDataComponent)  \
    X(GetComp, ChatIMCameraMoveDataComponent)       \
    X(GetView, ChatIMCameraViewComponent)

// clang-format on

class ChatBuilderTest : public test::ChatTest {};

// A part fetched by a wrong type, or a data component asked for as an ability, shows as a null.
TEST_F(ChatBuilderTest, TheChatAndItsObjectsCarryEveryPartOfTheirKinds) {
    OpenChat();
    // The record names user 10002 as the friend. Without a record the chat stays in its initial
    // state, with a background and a camera but no avatars, and the avatar block below would have
    // nothing to check.
    Service("StartPrivateChat", StartRecord("10002"));
    // An ASSERT, because the lookups below make sense only in a running chat; going on after a
    // timeout would bury the real cause under a failure for each row.
    ASSERT_TRUE(UntilChatting());
    {
        const auto cso = Chat();
        // The rows pass a getter and a type but no object, so the object under test has to be a
        // local called cso. Each block declares its own, and the braces keep the four apart. No
        // semicolon follows, as each row expands to a whole statement.
        DIORAMA_CHAT_IM_PARTS(DIORAMA_EXPECT_HAS)
    }
    {
        const auto cso = Child("PrivateChatAvatarMe");
        // Stops at a missing child, since the rows that follow would otherwise call getters on a
        // null reference.
        ASSERT_TRUE(cso);
        DIORAMA_CHAT_IM_AVATAR_PARTS(DIORAMA_EXPECT_HAS)
    }
    {
        const auto cso = Child("ChatIMBackgroundCObject");
        ASSERT_TRUE(cso);
        DIORAMA_CHAT_IM_BACKGROUND_PARTS(DIORAMA_EXPECT_HAS)
    }
    {
        const auto cso = Child("ChatIMCameraCObject");
        ASSERT_TRUE(cso);
        // Being last, this block runs only if the avatar and the background were found; a failed
        // row in an earlier block does not have the same effect as a failed ASSERT_TRUE on a
        // child.
        DIORAMA_CHAT_IM_CAMERA_PARTS(DIORAMA_EXPECT_HAS)
    }
}

}  // namespace
}  // namespace diorama
