/*
 * Builds the home stage and runs its icon cycle. OnStart reads the settings and starts InitStage,
 * which loads the backdrop, has InitStateActor start the avatar and the three props together,
 * waits for them all, and has InitStageContent place them and announce the stage as loaded. One
 * cancellation token covers a run of loading, and StageAlive is asked again after waits, since the
 * view may be removed meanwhile. PollIconCycle then turns, fades and switches the icon's
 * animations frame by frame. OnRemove stops all this and hands the backdrop back to its loader.
 */
#include "features/home/stage/load_view.h"

#include <fmt/format.h>
#include <boost/describe/enum_to_string.hpp>

#include "avatar/animation/animation_mgr.h"
#include "avatar/animation/animation_player.h"
#include "avatar/model/actor.h"
#include "avatar/model/actor_pool.h"
#include "base/numbers.h"
#include "bridge/stop_watch_helper.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/platform/clock.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene.h"
#include "engine/scene/waits.h"
#include "engine/tween/tween.h"
#include "features/home/components.h"
#include "features/home/home_module.h"
#include "features/home/stage/bg_loader.h"
#include "features/home/stage/match_conf.h"
#include "kit/layer_utility.h"
#include "kit/scene_search.h"
#include "look/effect_loader.h"
#include "services/assets/service_asset_mgr.h"
#include "services/boot/task_load_home_resource.h"
#include "services/data/data_center.h"
#include "services/root/app_globals.h"
#include "space/interaction/space_ui_avatar_view.h"

namespace diorama {
namespace {

using engine::Material;
using engine::Node;
using engine::Tween;

constexpr char kLogTag[] = "HomeMatchLoadView";

/// The local clock as "hh:mm:ss:fff", on twelve hours.
std::string ClockText() {
    const DateTime now = engine::Time::LocalNow();
    // Hours 0 and 12 both show as 12, and 15 shows as 03.
    const int hour = now.hour % 12 == 0 ? 12 : now.hour % 12;
    return fmt::format("{:02}:{:02}:{:02}:{:03}", hour, now.minute, now.second, now.millisecond);
}

/// The local position.
void SetXYZ(const Ref<Node>& node, const Vector3& position) {
    if (node) node->SetLocalPosition(position);
}

/// Adds to the local height.
void SetOffsetY(const Ref<Node>& node, float offset) {
    // Adds to the present height, so a second call moves the node again; SetXYZ is the one that
    // places it absolutely.
    if (node) node->SetLocalPosition(node->LocalPosition() + Vector3(0, offset, 0));
}

/// Whole milliseconds, halves to even, as seconds again.
float WholeMilliseconds(float seconds) {
    // For example 0.0625 s is 62.5 ms, which goes to the even 62 and comes back as 0.062 s.
    return static_cast<float>(RoundHalfToEven<std::int64_t>(seconds * 1000.0)) / 1000.0f;
}

void SetEase(const Ref<Tween>& tween, int ease) {
    // A number that EaseOf does not know leaves the tween with the ease it already has.
    if (const auto chosen = MatchConf::EaseOf(ease)) tween->SetEase(*chosen);
}

/// The apron is opaque at rest; only while it is faded does it blend, since a blended surface
/// writes no depth and would show its own far side through.
void SetApronAlpha(Material& material, float alpha) {
    material.surface =
        alpha < 1 ? engine::SurfaceType::Transparent : engine::SurfaceType::FromShader;
    material.SetMainColor(material.MainColor().WithAlpha(alpha));
}

void SetIconAlpha(Material& material, float alpha) {
    // The alpha property comes first, then the alpha of the colour property; a material with
    // neither is left unchanged.
    if (material.HasProperty(HomeMatchLoadView::alphaPropertyName)) {
        material.SetFloat(HomeMatchLoadView::alphaPropertyName, alpha);
    } else if (material.HasProperty(HomeMatchLoadView::colorPropertyName)) {
        material.SetColor(HomeMatchLoadView::colorPropertyName,
                          material.GetColor(HomeMatchLoadView::colorPropertyName).WithAlpha(alpha));
    }
}

float IconAlpha(const Material& material) {
    // Looks up the properties in the same order as SetIconAlpha, so that a tween reads back the
    // value it writes.
    return material.HasProperty(HomeMatchLoadView::alphaPropertyName)
               ? material.GetFloat(HomeMatchLoadView::alphaPropertyName)
               : material.GetColor(HomeMatchLoadView::colorPropertyName).a;
}

/// The particle renderers' own materials below `branch`, inactive ones too, in tree order.
std::vector<Ref<Material>> GlitterMaterials(const Ref<Node>& branch) {
    std::vector<Ref<Material>> materials;
    // A missing branch gives an empty list, and the icon cycle then has no fades to wait for on
    // that side.
    if (!branch) return materials;
    for (const auto& renderer : branch->GetComponentsInChildren<engine::ParticleSystemRenderer>(
             engine::Inactive::Include)) {
        if (const auto material = renderer->GetMaterial()) materials.push_back(material);
    }
    return materials;
}

}  // namespace

REGISTER_TYPE(HomeMatchLoadView);

float HomeMatchLoadView::RootOffset(float h, float rootOffsetY) {
    // The share h moves the root linearly and is capped at 1. With rootOffsetY at 0, h = 0 gives
    // -3.14, 0.5 gives 0.37, and 1 or more gives 3.88; a negative h counts as 0.
    return h >= 0 ? -3.14f + 7.02f * std::min(h, 1.0f) + rootOffsetY : -3.14f + rootOffsetY;
}

void HomeMatchLoadView::OnStart() {
    // Comes first because it sets the time zone that picks the sky colour. The animation player
    // must also exist before InitStage, which plays the backdrop's animation.
    InitConfig();
    InitAnimPlayer();
    if (const auto camera = engine::Camera::Main()) {
        camera->backgroundColor = SkyColors[static_cast<std::size_t>(curHomeTimeZoneType_)];
    }
    InitStage();
}

void HomeMatchLoadView::InitConfig() {
    matchConf = engine::BuiltInResources().TryLoad<MatchConf>("MatchConf");
    if (!matchConf) {
        Log::Warning("There is no MatchConf: the home stage keeps its defaults");
        matchConf = New<MatchConf>();
    }
    MatchConf& conf = *matchConf;
    // A loop of no length would be a division by zero: the phase is then one loop.
    conf.IconAniLoopCount =
        conf.IconABAniTime > 0 ? RoundHalfToEven(conf.IconAniDuration / conf.IconABAniTime) : 1;
    // The index lives in MatchConf and not in the view, so it is set back here in case the loaded
    // object still holds an earlier one.
    conf.CurrIconAniIndex = 0;
    curHomeTimeZoneType_ = cso->GetComp<HomeTimeZoneComponent>()->Value();

    const auto lightGroup = engine::FindNode("LightGroup");
    const auto lighting = lightGroup ? lightGroup->GetComponent<KipEffectLoader>() : nullptr;
    // Unlike a missing MatchConf this has no default: the exception leaves OnStart before
    // InitStage, and no stage is built.
    if (!lighting) throw Error("The home scene has no LightGroup with its KipEffectLoader");
    // WeatherTime counts one higher than HomeTimeZoneType: Sunrise, 0, becomes 1 and Night, 3,
    // becomes 4. The two enums must keep the same order.
    lighting->PreviewTime = static_cast<WeatherTime>(static_cast<int>(curHomeTimeZoneType_) + 1);
    lighting->StartLoad();
    Log::Info("The home stage is lit for {}",
              boost::describe::enum_to_string(lighting->PreviewTime, "?"));

    // These six times are set to 0.3 seconds whatever the loaded MatchConf says.
    for (float* time :
         {&conf.RootTweenDownTime, &conf.RootTweenUpTime, &conf.ApronTweenDownTime,
          &conf.ApronTweenUpTime, &conf.ActorTweenUpScaleTime, &conf.ChairTweenUpScaleTime}) {
        *time = 0.3f;
    }
}

void HomeMatchLoadView::InitAnimPlayer() {
    // The wrapper is named after this transform's instance id, which keeps it apart from those of
    // other objects.
    propAnimPlayer_ = OrmAnimationMgr::Instance()->CreatePropAnimationWrap(
        std::to_string(Transform()->InstanceId()));
    propAnimPlayer_->OnComplete() += {this, &HomeMatchLoadView::OnPropAnimationComplete};
}

void HomeMatchLoadView::OnPropAnimationComplete(const ::Asset::Animation& animation,
                                                const Ref<Node>& /*instance*/) {
    // The action stays registered after it has run, so it runs again at the next completion of
    // that animation until PlayRowAnimation replaces it.
    const Action<>* action = finishAnimActions_.Find(animation.animation_id());
    if (action && *action) (*action)();
}

// False once the view is removed or the run that owns the token is cancelled. Code that resumes
// after a wait asks this before it touches the stage.
bool HomeMatchLoadView::StageAlive(const CancellationToken& token) const {
    return Added() && !token.IsCancellationRequested();
}

Task<> HomeMatchLoadView::InitStage() {
    StopWatchHelper::AppLaunchLog(kLogTag, "OnStart time: " + ClockText());
    // An earlier run is cancelled before its source is replaced. The token is a local copy, so the
    // checks below concern this run even if another one starts.
    if (cancellationTokenSource_) cancellationTokenSource_->Cancel();
    const CancellationToken token = cancellationTokenSource_.emplace().Token();
    RootGobj = Node::Create("HomeMatch");

    StopWatchHelper::AppLaunchLog(kLogTag, "load bg start time: " + ClockText());
    const int timeZone = static_cast<int>(curHomeTimeZoneType_);
    const auto assetId = std::string(BgAssetIds[timeZone]);
    Log::Info("The home stage shows backdrop {} and apron {}", assetId, ApronAssetIds[timeZone]);
    try {
        BgGobj = co_await HomeMatchBgLoader::Instance()->LoadBg(assetId, token);
    } catch (const std::exception& error) {
        Log::Warning("The home backdrop did not load: {}", error.what());
        BgGobj = nullptr;
    }
    // Nothing else is built without the backdrop, since InitStateActor uses it with no test of its
    // own.
    if (!StageAlive(token) || !BgGobj) co_return DestroyStage();

    InitStateActor(token);
    bool waited = false;
    // InitStateActor catches its own errors, so a failed start shows up here as a member that was
    // never set; waited then stays false and the stage is cleared.
    if (actor_ && chairLoad_ && iconLoad_ && apronLoad_) {
        try {
            co_await WithCancellation(
                WhenAll(*chairLoad_, *iconLoad_, *apronLoad_, actor_->WaitInit()), token);
            waited = true;
        } catch (const std::exception& error) {
            Log::Info("The home stage stopped loading: {}", error.what());
        }
    }
    const auto loaded = [](const std::optional<Task<Ref<ResLoadResult>>>& load) {
        return load && load->IsDone() && load->Result() && load->Result()->IsValid();
    };
    // Testing waited first means that the results are looked at only after the common wait has
    // succeeded. A load may finish and still hold no valid asset, so each one is checked as well.
    if (!waited || !actor_ || actor_->IsDestoryed() || !actor_->IsCompleted() ||
        !loaded(chairLoad_) || !loaded(iconLoad_) || !loaded(apronLoad_) || !StageAlive(token)) {
        co_return DestroyStage();
    }
    InitStageContent();
}

void HomeMatchLoadView::InitStateActor(const CancellationToken& token) {
    try {
        StopWatchHelper::AppLaunchLog(kLogTag, "load bg end time: " + ClockText());
        TaskLoadHomeResource::UpdateHomeBgPath();
        BgGobj->SetActive(true);
        // Under RootGobj the backdrop moves with the whole stage; until now it was inactive under
        // the loader's node.
        BgGobj->SetParent(RootGobj);
        BgCircle = TransformExtension::FindDeepChildTransform(BgGobj, "guangbo");
        BgLightEffect = TransformExtension::FindDeepChildTransform(BgGobj, "bg_02");
        BgStar = TransformExtension::FindDeepChildTransform(BgGobj, "star_01");
        // The halo, its light and the stars frame the stage: they come with it, at its first
        // layout, and the sky stands alone meanwhile, not an empty ring.
        SetVfxActived(false);
        LayoutRoot();

        const auto params = cso->GetComp<HomeModuleParamsComponent>();
        const HomeModuleParams* homeParams = params ? params->Params.get() : nullptr;
        // The launch timers end here, with the backdrop in place and before the props and the
        // avatar load, and only when the home is the first screen and the launch has not been
        // reported yet.
        if (homeParams && homeParams->FirstScreen &&
            !Global<AppGlobals>::Get().HaveReportedInitAppFinish) {
            StopWatchHelper::AppLaunchLogEnd("UnityHomeSceneLoad");
            StopWatchHelper::AppLaunchLogEnd("AppStart");
            ReportHomeFirstScreen(homeParams);
        }

        // The loader may have reused a kept backdrop without loading, so the configuration is
        // taken from the load that it kept with it.
        const auto& kept = HomeMatchBgLoader::Instance()->CachedResLoadResult();
        bgGobjConf_ = kept ? kept->ConfAs<::Asset::ResourceFile>() : nullptr;
        // Played immediately, because isLoaded_ is still false and the backdrop would otherwise
        // stand still until the props and the avatar are there.
        PlayAnimation(ElementType::Bg, 0, nullptr, true);

        ServiceAssetMgr& assets = *ServiceAssetMgr::Instance();
        const int timeZone = static_cast<int>(curHomeTimeZoneType_);
        // The three loads are started without waiting for each other; InitStage awaits them
        // together with the avatar.
        chairLoad_ = assets.GetAssetAndConfAsync(ChairAssetId, -1, token, BusinessType::Global);
        iconLoad_ = assets.GetAssetAndConfAsync(IconAssetId, -1, token, BusinessType::Global);
        apronLoad_ = assets.GetAssetAndConfAsync(std::string(ApronAssetIds[timeZone]), -1, token,
                                                 BusinessType::Global);

        const auto me = DataCenter::Instance()->GetMyAvatarInfo();
        // The prop loads are already running at this point. The exception leaves actor_ unset, and
        // InitStage then clears the stage.
        if (!me || !me->assetInfo) throw Error("There is no signed-in user to show");
        actor_ = ActorPool::Instance()->GetActor(me->Copy()->assetInfo, BusinessType::PersonalRoom);
        AvatarView = New<SpaceUIAvatarView>(actor_, RootGobj);
        actor_->Refresh();
        // The avatar stays on the hidden layer until PlayActorIdleAnimation shows it. It is hidden
        // both when it is ready and after AvatarView's Init, which is given the visible layer.
        actor_->AddOnReady({this, [this] { ShowActor(false); }});
        actor_->Wait()->AddCompleted({this, [this, token] {
                                          // The avatar may complete after the stage was cancelled;
                                          // what was built is then cleared and the view is not
                                          // initialised.
                                          if (!StageAlive(token)) return DestroyStage();
                                          if (AvatarView) AvatarView->Init(UI3DLayer, RootGobj);
                                          ShowActor(false);
                                      }});
    } catch (const std::exception& error) {
        Log::Info("The home stage's avatar and props did not start: {}", error.what());
    }
}

void HomeMatchLoadView::LayoutRoot() const {
    const auto share = cso->GetComp<HomeMatchNaViewHeight>();
    // Without the component the default share is used, so the root still gets a height.
    const float h = share ? share->Value() : HomeMatchNaViewHeight::kDefault;
    SetOffsetY(RootGobj, RootOffset(h, matchConf->RootOffsetY));
}

void HomeMatchLoadView::InitStageContent() {
    try {
        const auto chair = chairLoad_->Result();
        const auto icon = iconLoad_->Result();
        // All three props are made under RootGobj, so their positions are relative to the root
        // that LayoutRoot has already moved.
        ChairGobj = chair->GetDefaultInstance(RootGobj);
        IconGobj = icon->GetDefaultInstance(RootGobj);
        ApronGobj = apronLoad_->Result()->GetDefaultInstance(RootGobj);
        iconGobjConf_ = icon->ConfAs<::Asset::ResourceFile>();
        chairGobjConf_ = chair->ConfAs<::Asset::Prop>();

        SetXYZ(IconGobj, OriginIconXYZ);
        SetOffsetY(AvatarRoot(), matchConf->ActorOffsetY);
        SetXYZ(ChairGobj, OriginChairXYZ);
        SetXYZ(ApronGobj, OriginApronXYZ);
        ApronGobj->SetLocalEulerAngles(matchConf->ApronOffsetRotation);
        // Read after LayoutRoot, so this is the height of the laid-out root and not that of a
        // newly created node.
        OriginRootLocalPos = RootGobj->LocalPosition().y;
        // isLoaded_ is still false here, so the icon's animation waits in PlayAnimationWhenLoaded,
        // while the time of its first round already runs.
        ShowIconAnimation();

        isLoaded_ = true;
        // The props start inactive; SetStageVisible(true) brings them out.
        SetStageVisible(false);
        // Set last, because whoever waits for this value may use the props at once. An exception
        // above skips it, and the stage then never counts as loaded.
        cso->GetComp<HomeMatchViewLoadedComponent>()->SetValue(true);
    } catch (const std::exception& error) {
        Log::Info("The home stage's content was not placed: {}", error.what());
    }
}

Ref<Node> HomeMatchLoadView::AvatarRoot() const {
    return actor_ ? actor_->Root() : nullptr;
}

// Showing

void HomeMatchLoadView::SetStageVisible(bool visible) const {
    for (const auto& part : {ChairGobj, IconGobj, ApronGobj}) {
        if (part) part->SetActive(visible);
    }
}

bool HomeMatchLoadView::IsActorHiden() const {
    const auto root = AvatarRoot();
    // The avatar is hidden by its layer and stays active. With no avatar the answer is false, not
    // hidden.
    return root && root->Layer() == engine::NameToLayer(HiddenPlayerLayer);
}

void HomeMatchLoadView::ShowActor(bool show) const {
    LayerUtility::SetLayer(AvatarRoot(), engine::NameToLayer(show ? UI3DLayer : HiddenPlayerLayer));
}

void HomeMatchLoadView::PlayActorIdleAnimation() {
    ShowActor(true);
    if (AvatarView) AvatarView->PlayAnim(ChairAssetId, ChairGobj, 0, false, true);
    SetOffsetY(AvatarRoot(), matchConf->ActorOffsetY);
}

void HomeMatchLoadView::SetVfxActived(bool active) const {
    for (const auto& effect : {BgCircle, BgLightEffect, BgStar}) {
        if (effect) effect->SetActive(active);
    }
}

void HomeMatchLoadView::SetFoldedVfx() const {
    // Everything goes off first, so "guangbo" stays off at night too, when only the light and the
    // stars return.
    SetVfxActived(false);
    if (curHomeTimeZoneType_ != HomeTimeZoneType::Night) return;
    // At night "bg_02" is the moon.
    for (const auto& sky : {BgLightEffect, BgStar}) {
        if (sky) sky->SetActive(true);
    }
}

// Animations

const ::Asset::CommonAnimation* HomeMatchLoadView::RowOf(ElementType elementType) const {
    // The rows are read from the loaded configurations; null means that the element's
    // configuration is not there, and PlayAnimation then does nothing.
    switch (elementType) {
        case ElementType::Icon: return iconGobjConf_ ? &iconGobjConf_->common_animation() : nullptr;
        case ElementType::Chair:
            return chairGobjConf_ ? &chairGobjConf_->common_animation() : nullptr;
        case ElementType::Bg: return bgGobjConf_ ? &bgGobjConf_->common_animation() : nullptr;
    }
    return nullptr;
}

void HomeMatchLoadView::PlayAnimation(ElementType elementType, int index, Action<> complete,
                                      bool isImmediately) {
    if (isImmediately || isLoaded_) {  // A loaded stage need not be waited for.
        if (!Added()) return;
        const auto* row = RowOf(elementType);
        const Ref<Node> object = elementType == ElementType::Bg     ? BgGobj
                                 : elementType == ElementType::Icon ? IconGobj
                                                                    : ChairGobj;
        if (!row || !object) return;
        // The icon and the backdrop drop all the animations of their row first, so that only the
        // chosen one plays. The chair's running animations are left in place.
        if (elementType != ElementType::Chair) {
            for (const auto& animation : row->animations()) {
                propAnimPlayer_->Stop(animation, true);
                propAnimPlayer_->Remove(animation);
            }
        }
        PlayRowAnimation(*row, index, object, std::move(complete));
        return;
    }
    PlayAnimationWhenLoaded(elementType, index, std::move(complete));
}

Task<> HomeMatchLoadView::PlayAnimationWhenLoaded(ElementType elementType, int index,
                                                  Action<> complete) {
    if (!Added()) co_return;
    if (!isLoaded_) {
        try {
            // The wait also ends when the view's own token is cancelled; the animation is then not
            // played and complete is never called.
            co_await engine::WaitUntil([this] { return isLoaded_; }, CancelTokenResource().Token());
        } catch (const OperationCanceled&) {
            co_return;
        }
    }
    // Passes true so that the call plays now and cannot come back here to wait.
    PlayAnimation(elementType, index, std::move(complete), true);
}

void HomeMatchLoadView::PlayRowAnimation(const ::Asset::CommonAnimation& row, int index,
                                         const Ref<Node>& object, Action<> complete) {
    // For an index outside the row nothing is played and complete is not called.
    if (index < 0 || index >= row.animations_size()) {
        Log::Warning("The home stage has no animation {} on {}", index, object->Name());
        return;
    }
    const ::Asset::Animation& animation = row.animations(index);
    propAnimPlayer_->Add(animation, object, nullptr);
    // One action is kept per animation id, so playing the same animation again replaces the
    // earlier action, even with an empty one.
    finishAnimActions_.insert_or_assign(animation.animation_id(), std::move(complete));
}

// Fades

Ref<Tween> HomeMatchLoadView::SetApronFadeTween(float from, float to, float seconds, int /*ease*/,
                                                Action<> onComplete) {
    const auto renderer =
        ApronGobj
            ? ApronGobj->GetComponentInChildren<engine::MeshRenderer>(engine::Inactive::Include)
            : nullptr;
    const Ref<Material> material = renderer ? renderer->GetMaterial() : nullptr;
    // Without an apron or its material there is no tween: the caller gets null and onComplete is
    // not called.
    if (!material) return nullptr;
    // An earlier fade would go on writing the same alpha, so it is ended before the start value is
    // set.
    Tween::KillTarget(material);
    SetApronAlpha(*material, from);
    Material* target = material.get();
    const auto tween = Tween::To(
        material, [target] { return target->MainColor().a; },
        [target](float alpha) { SetApronAlpha(*target, alpha); }, to, seconds);
    SetEase(tween, matchConf->ApronTweenDownAlphaEase);
    if (onComplete) tween->OnComplete(std::move(onComplete));
    return tween;
}

void HomeMatchLoadView::SetIconFadeTween(float from, float to, float seconds, int ease,
                                         Action<> onComplete, bool useNowFrom) {
    for (const auto* list : {&IconsA, &IconsB}) {
        if (!*list) continue;
        for (const Ref<Material>& material : **list) {
            // With useNowFrom the fade starts from the alpha the material has now, and from is
            // ignored.
            if (!useNowFrom) SetIconAlpha(*material, from);
            Tween::KillTarget(material);
            Material* target = material.get();
            const auto tween = Tween::To(
                material, [target] { return IconAlpha(*target); },
                [target](float alpha) { SetIconAlpha(*target, alpha); }, to, seconds);
            SetEase(tween, ease);
            // The action is attached to each material's tween. With three materials in IconsA and
            // two in IconsB it runs five times, and with none it does not run.
            if (onComplete) tween->OnComplete(onComplete);
        }
    }
}

void HomeMatchLoadView::KillIconTweens() const {
    for (const auto* list : {&IconsA, &IconsB}) {
        if (!*list) continue;
        for (const Ref<Material>& material : **list) Tween::KillTarget(material);
    }
}

void HomeMatchLoadView::SetIconFadeState(bool isPause) {
    // A pause leaves each material at the alpha it had reached. Resuming starts a new round with
    // the animation at CurrIconAniIndex, not from the middle of the old one.
    StopIconAnimation();
    KillIconTweens();
    if (!isPause) PlayIconAnimation();
}

// The icon's cycle

void HomeMatchLoadView::ShowIconAnimation() {
    // The materials are collected once, and later calls reuse the lists.
    if (!IconsA) IconsA = GlitterMaterials(IconGobj->Find("Handles/vfx_match_headshot_A"));
    if (!IconsB) IconsB = GlitterMaterials(IconGobj->Find("Handles/vfx_match_headshot_B"));
    PlayIconAnimation();
}

void HomeMatchLoadView::StopIconAnimation() {
    if (iconGobjConf_ && propAnimPlayer_) {
        for (const auto& animation : iconGobjConf_->common_animation().animations()) {
            propAnimPlayer_->Remove(animation);
        }
    }
    // Idle is what ends the round: PollIconCycle still runs each frame but finds no step to
    // continue.
    const IconStep step = std::exchange(iconRound_.step, IconStep::Idle);
    if (step == IconStep::Turning || step == IconStep::Pausing) {
        Log::Info("PlayIconAnimation canceled.");
    }
}

void HomeMatchLoadView::PlayIconAnimation() {
    if (const IconStep step = std::exchange(iconRound_.step, IconStep::Idle);
        step == IconStep::Turning || step == IconStep::Pausing) {
        Log::Info("PlayIconAnimation canceled.");
    }
    MatchConf& conf = *matchConf;
    PlayAnimation(ElementType::Icon, conf.CurrIconAniIndex, nullptr, false);
    // The phase is the loop time times the loop count, 2 s times 2 being 4 s, or the plain
    // duration when the loop has no length.
    const float phase =
        conf.IconABAniTime > 0 ? conf.IconABAniTime * conf.IconAniLoopCount : conf.IconAniDuration;
    iconRound_ = {.step = IconStep::Turning,
                  .due = engine::Time::Now() + WholeMilliseconds(phase),
                  .startFrame = engine::Time::FrameCount()};
    // Connected on the first round only; later rounds go through the same connection, which
    // OnRemove ends.
    if (!std::exchange(iconCycleListened_, true)) {
        iconCycle_ = engine::OnPhase(engine::Phase::Waits)
                         .Connect({this, &HomeMatchLoadView::PollIconCycle});
    }
}

void HomeMatchLoadView::PollIconCycle() {
    const int frame = engine::Time::FrameCount();
    // The fade-in starts at least two frames after it was asked for: asked in frame 100, it plays
    // in frame 102. The value -1 means that none is pending.
    if (iconFadeInAsked_ >= 0 && frame - iconFadeInAsked_ >= 2) {
        iconFadeInAsked_ = -1;
        PlayIconFade(/*fadesOut=*/false);
    }
    const auto waited = [&] {
        // Needs a later frame as well as the due time, so a wait of zero length still takes one
        // frame.
        return frame > iconRound_.startFrame && engine::Time::Now() >= iconRound_.due;
    };
    const auto count = [](const auto& list) { return list ? list->size() : std::size_t{0}; };
    MatchConf& conf = *matchConf;
    switch (iconRound_.step) {
        case IconStep::Idle: return;
        case IconStep::Turning:
            if (!waited()) return;
            if (!Added()) {
                iconRound_.step = IconStep::Idle;
                return;
            }
            iconRound_.step = IconStep::FadingOut;
            // The fades run on both lists, but only the number of materials on the showing side
            // has to finish: IconsA for index 0, IconsB for any other.
            iconRound_.fadesNeeded = count(conf.CurrIconAniIndex == 0 ? IconsA : IconsB);
            // Set to zero before the fades start, so that completions from the last round are not
            // counted in this one.
            iconFadesOutDone_ = 0;
            PlayIconFade(/*fadesOut=*/true);
            // Goes on in the same frame, so a side without materials needs no fades and passes
            // straight to the pause.
            [[fallthrough]];
        case IconStep::FadingOut:
            if (iconFadesOutDone_ < iconRound_.fadesNeeded) return;
            if (!Added()) {
                iconRound_.step = IconStep::Idle;
                return;
            }
            iconRound_ = {.step = IconStep::Pausing,
                          .due = engine::Time::Now() + WholeMilliseconds(conf.IconABDelay),
                          .startFrame = frame};
            return;
        case IconStep::Pausing: {
            if (!waited()) return;
            iconRound_.step = IconStep::Idle;
            if (!Added()) return;
            iconFadeInAsked_ = frame;
            const int animations =
                iconGobjConf_ ? iconGobjConf_->common_animation().animations_size() : 0;
            // Wraps at the end of the row: with two animations, 0 leads to 1 and 1 back to 0.
            // Without a configuration it stays at 0.
            conf.CurrIconAniIndex = animations > 0 ? (conf.CurrIconAniIndex + 1) % animations : 0;
            PlayIconAnimation();
            return;
        }
    }
}

void HomeMatchLoadView::PlayIconFade(bool fadesOut) {
    const float from = fadesOut ? 1.0f : 0.0f;
    // Each direction has its own list of tweens. The index runs through IconsA and then IconsB, so
    // the same place in both lists belongs to the same material.
    auto& fades = iconFades_[fadesOut ? 0 : 1];
    auto& others = iconFades_[fadesOut ? 1 : 0];
    std::size_t index = 0;
    for (const auto* list : {&IconsA, &IconsB}) {
        if (!*list) continue;
        for (const Ref<Material>& material : **list) {
            SetIconAlpha(*material, from);
            Ref<Tween>& fade = index < fades.size() ? fades[index] : fades.emplace_back();
            // A new fade kills whatever else fades the material: the cycle's own fades stop and
            // play again, unless another fade plays there, which goes with them.
            for (const Ref<Tween>& own : {fade, index < others.size() ? others[index] : nullptr}) {
                if (own && own->IsActive()) own->Pause();
            }
            // The cycle's own tweens are paused by now, so one still running here is from
            // elsewhere. KillTarget ends the paused ones with it, and a new tween is then made
            // below.
            if (Tween::IsTweening(material)) Tween::KillTarget(material);
            if (fade && fade->IsActive()) {
                fade->Restart();
            } else {
                Material* target = material.get();
                fade = Tween::To(
                    material, [target] { return IconAlpha(*target); },
                    [target](float alpha) { SetIconAlpha(*target, alpha); }, 1 - from,
                    matchConf->IconA_Switch_BDuration);
                // Keeps the finished tween for Restart in the next round.
                fade->SetAutoKill(false);
                SetEase(fade, matchConf->IconA_To_BEase);
                // Only fades to zero report their end, because PollIconCycle waits for those and
                // not for the fade-in.
                if (fadesOut) fade->OnComplete({this, &HomeMatchLoadView::OnIconFadedOut});
            }
            ++index;
        }
    }
}

// The end

void HomeMatchLoadView::OnRemove() {
    CSOViewComponent::OnRemove();
    StopIconAnimation();
    iconCycle_.Disconnect();
    // StopIconAnimation leaves a requested fade-in pending, so it is dropped here.
    iconFadeInAsked_ = -1;
    // The backdrop belongs to the loader and goes back under its node, so that it does not go down
    // with the stage.
    if (const auto loader = HomeMatchBgLoader::Peek()) loader->RecycleBg();
    // Ends the waits in InitStage; what still resumes afterwards finds StageAlive false.
    if (cancellationTokenSource_) cancellationTokenSource_->Cancel();
    if (IconsA && IconsB) {
        KillIconTweens();
        if (propAnimPlayer_) propAnimPlayer_->StopAll();
    }
    for (const auto& target : {ApronGobj, RootGobj, ChairGobj, AvatarRoot()}) {
        if (target) Tween::KillTarget(target);
    }
    DestroyStage();
    // Disposed of last, since the steps above still stop animations through it.
    if (const auto player = std::exchange(propAnimPlayer_, nullptr)) player->Dispose();
}

// Called after a failed or cancelled load as well as at the end, so it works on a half-built
// stage. The members it has cleared are tested first, and a second call passes over them.
void HomeMatchLoadView::DestroyStage() {
    try {
        // With a view in place the avatar is cleared through that view; an actor that never got
        // one is disposed of directly.
        if (AvatarView && actor_ && actor_->Root()) {
            AvatarView->Destroy();
            AvatarView = nullptr;
        } else if (actor_ && !AvatarView) {
            actor_->Dispose();
        }
        actor_ = nullptr;
        if (BgGobj) {
            if (const auto loader = HomeMatchBgLoader::Peek()) loader->RecycleBg();
            // The three effects are nodes inside the backdrop, so their references are dropped
            // together with it.
            BgGobj = BgStar = BgLightEffect = BgCircle = nullptr;
        }
    } catch (const std::exception& error) {
        Log::Info("The home stage was not cleared: {}", error.what());
    }
}

}  // namespace diorama
