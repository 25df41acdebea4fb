/*
 * Assembles the chat object from contexts, data components, abilities, views and states, and
 * defines the two contexts that the rest of the chat looks up on it. OnBuild finds the scene's
 * behaviours first, then adds the data, then the abilities and views that work on it, and names
 * the first state last. ChatIMSceneContext keeps weak links to the behaviours, and
 * ChatIMTipContext reaches the camera through it when the first tip is needed. Parts find each
 * other at run time through the chat object, not through pointers handed over here.
 */
#include "features/chat/states/chat_builder.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "features/chat/actions/chat_ability.h"
#include "features/chat/actions/im_ability.h"
#include "features/chat/actions/offline_ability.h"
#include "features/chat/actions/pose_abilities.h"
#include "features/chat/avatars/avatar_ability.h"
#include "features/chat/avatars/avatar_scene_views.h"
#include "features/chat/background/background_builder.h"
#include "features/chat/camera/camera_ability.h"
#include "features/chat/camera/camera_scene_view.h"
#include "features/chat/components.h"
#include "features/chat/gifs/whatsup_mgr.h"
#include "features/chat/scene/chat_view.h"
#include "features/chat/service/native_ui_abilities.h"
#include "features/chat/service/net_msg_ability.h"
#include "features/chat/states/chat_states.h"
#include "features/chat/tips/avatar_ui_ability.h"
#include "features/chat/touch/gesture_ability.h"
#include "features/zone/sync/avatar_interact_anim_view.h"
#include "space/document/element_components.h"
#include "space/tips/ui_tips.h"
#include "widgets/bindings/shared_bindings.h"

namespace diorama {
namespace {

/// World units from the chat camera to its tips' canvas: inside the near clip, before the scene.
constexpr float kTipsCanvasDistance = 1;

/// A scene behaviour that the chat cannot do without, with one warning if it is missing.
template <class T>
Ref<T> FindSceneView(const char* what) {
    // The search runs once, at build time, so a behaviour that appears in the scene later is not
    // picked up.
    auto found = engine::FindComponent<T>();
    if (!found) Log::Warning("The chat scene has no {}: {} does nothing", TypeOf<T>().Name(), what);
    return found;
}

}  // namespace

void ChatIMSceneContext::SetSceneView(const Ref<ChatIMCameraSceneView>& camera,
                                      const Ref<ChatIMAvatarSceneViewMgr>& avatars,
                                      const Ref<ChatIMWhatsUpMgr>& whatsUp) {
    // Held weakly because the scene owns the behaviours: once one is destroyed, its getter returns
    // null, so callers have to check on each use.
    camera_ = camera;
    avatars_ = avatars;
    whatsUp_ = whatsUp;
}

ChatIMTipContext::~ChatIMTipContext() {
    if (tips2d_) tips2d_->Destroy();
}

// Creates the root on the first call that finds a camera and returns the same one afterwards. When
// the chat object, the scene context or the camera is missing it returns null and stores nothing,
// so a later call tries again.
const Ref<UITips2d>& ChatIMTipContext::Tips2d() {
    if (tips2d_) return tips2d_;
    const auto chat = ChatImCso.Lock();
    const auto scene = chat ? chat->GetContext<ChatIMSceneContext>() : nullptr;
    const auto camera = scene ? scene->ChatImCameraSceneView() : nullptr;
    if (!camera || !camera->controlCamera) return tips2d_;
    tips2d_ = UITips::Create<UITips2d>();
    tips2d_->Init(camera->controlCamera, false);
    // The chat's tips carry buttons: their canvas takes touches, and what it takes the scene's
    // gestures leave alone. It lies nearer than the avatars, whose hair would cover it otherwise.
    tips2d_->viewRef->UICanvas->GetNode()->GetOrAddComponent<engine::GraphicRaycaster>();
    tips2d_->SetUICanvasDistance(kTipsCanvasDistance);
    return tips2d_;
}

// The camera and the avatar manager are looked up with a warning if missing; the third behaviour
// is looked up without one, so its absence leaves no trace in the log.
void ChatIMBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    // The type is checked before the argument is read. With no argument, or one of another type,
    // params stays null and the module data component is given null.
    const bool given = !args.empty() && args[0].Is<Ref<ChatIMModuleParams>>();
    const auto params = given ? args.Get<Ref<ChatIMModuleParams>>(0) : nullptr;

    // The scene's behaviours, as they are.
    cso->AddContext<ChatIMSceneContext>()->SetSceneView(
        FindSceneView<ChatIMCameraSceneView>("the camera"),
        FindSceneView<ChatIMAvatarSceneViewMgr>("placing the avatars"),
        engine::FindComponent<ChatIMWhatsUpMgr>());
    // A weak link back to the owner: the chat object holds this context, and a strong reference
    // would make a cycle that keeps both alive. Tips2d needs it to find the camera.
    cso->AddContext<ChatIMTipContext>()->ChatImCso = cso;

    // The data comes before the abilities and states, several of which use these components
    // without a null check, such as the start record in the Init state and in the service
    // handlers. Removing one here breaks them at run time, not at compile time.
    cso->AddComp<ChatIMEnterChatDataComponent>();
    cso->AddComp<CreateCompleteComponent>()->SetValue(false);
    cso->AddComp<ChatIMEnterAnimatonDataComponent>()->SetValue(ChatIMEnterAnimationState::NONE);
    // Left without a value on purpose of the flow: the Init state treats an empty record as not
    // started and leaves only once the host's record is set.
    cso->AddComp<ChatIMStartInfoDataComponent>();
    cso->AddComp<ChatIMInputDataComponent>()->SetValue(ChatInputState::Free);
    cso->AddComp<ChatIMOfflineDataComponent>();
    cso->AddComp<ChatIMInputMsgInfoDataComponent>();
    cso->AddComp<ChatIMDoubleDataComponent>();
    cso->AddComp<ChatIMModuleDataComponet>()->SetValue(params);
    cso->AddComp<ChatIMCameraCenterDataComponent>();
    cso->AddComp<ChatIMAniTogetherDataComponent>();
    cso->AddComp<ChatIMAniHurryDataComponent>();

    // In this order.
    cso->AddAbility<ChatIMNetMsgAbility>();
    cso->AddAbility<ChatIMNetIMMsgAbility>();
    cso->AddAbility<ChatIMBackgroundAbility>();
    cso->AddAbility<ChatIMAvatarAbility>();
    cso->AddAbility<ChatIMCameraAbility>();
    cso->AddAbility<ChatIMWhatsUpAbility>();
    cso->AddAbility<ChatIMOfflineAbility>();
    cso->AddAbility<ChatIMChatAbility>();
    cso->AddAbility<ChatIMInputAbility>();
    cso->AddAbility<ChatIMPokeAbility>();
    cso->AddAbility<ChatImGestureAbility>();
    cso->AddAbility<ChatIMAvatarUIAbility>();
    cso->AddAbility<ChatIMSendNativeUIAbility>();
    cso->AddAbility<ChatIMReciveNativeUIAbility>();
    cso->AddAbility<ChatIMPlayOnceResumeAbility>();
    cso->AddAbility<ChatIMCancelOldMessageAbility>();
    cso->AddAbility<ChatIMSavePoseAbility>();

    cso->AddView<ChatIMViewComponent>();
    cso->AddView<SpaceAvatarInteractAnimView>();

    cso->AddState<ChatIMInitState>();
    cso->AddState<ChatIMCreateState>();
    cso->AddState<ChatIMEnterAnimState>();
    cso->AddState<ChatIMChatState>();
    cso->AddState<ChatIMDestoryState>(/*isDestroyState=*/true);
    cso->AddState<ChatIMEexceptionState>();
    // Comes last because entering Init already uses the background and camera abilities and
    // connects to the start component.
    cso->SetFirstState<ChatIMInitState>();
}

}  // namespace diorama
