#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/delegate.h"
#include "base/math.h"
#include "base/ordered_map.h"
#include "base/task.h"
#include "catalog/forward.h"
#include "entity/ability.h"
#include "features/home/forward.h"
#include "features/home/records.h"

namespace engine {
class Material;
class Tween;
}  // namespace engine

namespace diorama {

class Actor;
class IAnimationPlayer;
class ResLoadResult;
class SpaceUIAvatarView;

/// Builds and runs the home object's 3D stage: under the root "HomeMatch", the backdrop of the time
/// of day (kept between visits by HomeMatchBgLoader), the chair, the icon, the apron and the user's
/// own avatar. It lights the scene for the time of day, runs the icon's endless cycle of
/// animations and fades, and reports the first screen. Once all is placed it sets
/// HomeMatchViewLoadedComponent, hidden until the main view lays it out.
///
/// The layout views call its operations; those that play wait for the stage to load. The root and
/// the chair, icon and apron under it stay for the scene's unload; the avatar goes back to the pool
/// and the backdrop to its loader when the view is removed.
class HomeMatchLoadView final : public CSOViewComponent {
public:
    static constexpr char IconAssetId[] = "302897825300295681";
    /// The chair, and the animation asset of the avatar's idle pose on it.
    static constexpr char ChairAssetId[] = "303252071463989249";
    /// By HomeTimeZoneType. The cold start preloads the one of the time of day from this list.
    static constexpr std::array<std::string_view, 4> BgAssetIds{
        "309437065316216833", "309437784559661057", "309438321665454081", "309438931911520257"};
    /// By HomeTimeZoneType: the sky of each backdrop halfway up the screen, which the camera
    /// clears to, so that the frames before the backdrop has come show its sky, not another.
    static constexpr std::array<Color, 4> SkyColors{
        Color::FromBytes(253, 220, 203), Color::FromBytes(197, 229, 247),
        Color::FromBytes(230, 188, 185), Color::FromBytes(86, 92, 147)};
    static constexpr std::array<std::string_view, 4> ApronAssetIds{
        "311895295434895361", "311947795655503873", "311947981047934977", "311948195951489025"};
    static constexpr char UI3DLayer[] = "UI3D";
    static constexpr char HiddenPlayerLayer[] = "Hidden_Player";
    static constexpr Vector3 OriginChairXYZ{0.387f, -0.4f, -1.284f};
    static constexpr Vector3 OriginIconXYZ{0.387f, -0.413f, -1.284f};
    static constexpr Vector3 OriginApronXYZ{0.387f, -0.56f, -1.284f};
    static constexpr char alphaPropertyName[] = "_Alpha";
    /// Whose alpha is faded when a material has no "_Alpha".
    static constexpr char colorPropertyName[] = "_TintColor";

    /// The stage parts that carry catalogue animations.
    enum class ElementType { Icon = 0, Chair = 1, Bg = 2 };

    /// The offset that lays the root out below the host's view, which covers the share `h` of the
    /// screen's height; a share above 1 counts as 1, and a negative one as none.
    static float RootOffset(float h, float rootOffsetY);

    bool IsLoaded() const { return isLoaded_; }

    Ref<engine::Node> RootGobj;
    Ref<engine::Node> BgGobj;
    Ref<engine::Node> ChairGobj;
    Ref<engine::Node> IconGobj;
    Ref<engine::Node> ApronGobj;
    Ref<SpaceUIAvatarView> AvatarView;
    /// The materials of the glitter under each of the icon's two branches, once collected.
    std::optional<std::vector<Ref<engine::Material>>> IconsA;
    std::optional<std::vector<Ref<engine::Material>>> IconsB;
    Ref<engine::Node> BgCircle;       ///< "guangbo"
    Ref<engine::Node> BgLightEffect;  ///< "bg_02"
    Ref<engine::Node> BgStar;         ///< "star_01", which a backdrop may lack.
    /// The root's local height once laid out, from which the layouts move it.
    float OriginRootLocalPos = 0;
    /// The built-in "MatchConf", shared with the layout views, which read it.
    Ref<MatchConf> matchConf;

    /// The chair, the icon and the apron.
    void SetStageVisible(bool visible) const;
    bool IsActorHiden() const;
    /// Moves the avatar's whole tree to "UI3D", or to "Hidden_Player".
    void ShowActor(bool show) const;
    /// Shows the avatar seated on the chair in its idle pose, looping.
    void PlayActorIdleAnimation();
    /// The backdrop's halo, light and stars.
    void SetVfxActived(bool active) const;
    /// The backdrop folded: the halo, its light and the stars go out, except that the night's
    /// sky keeps its moon and stars.
    void SetFoldedVfx() const;

    /// Plays that animation of the part's catalogue row; a part's other animations stop first,
    /// except the chair's. Unless `isImmediately`, it waits for the stage to load. `complete` runs
    /// when the animation completes.
    void PlayAnimation(ElementType elementType, int index, Action<> complete, bool isImmediately);

    /// The apron's alpha from `from` to `to`; its ease is always MatchConf's apron fade ease.
    Ref<engine::Tween> SetApronFadeTween(float from, float to, float seconds, int ease,
                                         Action<> onComplete);

    /// Stops the icon's cycle and every fade of its materials; and starts a new cycle, unless
    /// `isPause`.
    void SetIconFadeState(bool isPause);

    /// Every icon material's opacity to `to`, from `from` or, if `useNowFrom`, from where it is.
    /// `onComplete` runs once for each material.
    void SetIconFadeTween(float from, float to, float seconds, int ease, Action<> onComplete,
                          bool useNowFrom);

private:
    void OnStart() override;
    void OnRemove() override;

    void InitConfig();
    void InitAnimPlayer();
    Task<> InitStage();
    void InitStateActor(const CancellationToken& token);
    void InitStageContent();
    void LayoutRoot() const;

    /// Where a round of the icon's cycle is: the turn, the fade out, the pause before the fade in,
    /// which plays on beside the next round's turn. The frame's waits poll it: the rounds make no
    /// task, and play the fades that the first made again.
    enum class IconStep { Idle, Turning, FadingOut, Pausing };
    struct IconRound {
        IconStep step = IconStep::Idle;
        float due = 0;       ///< When the turn or the pause ends, on the scaled clock.
        int startFrame = 0;  ///< Of the turn or the pause: each lasts at least to the next frame.
        std::size_t fadesNeeded = 0;  ///< The completions that end the fade out.
    };

    void ShowIconAnimation();
    void PlayIconAnimation();
    void PollIconCycle();
    /// Fades every icon material out from 1 or in from 0, as SetIconFadeTween does.
    void PlayIconFade(bool fadesOut);
    void OnIconFadedOut() { ++iconFadesOutDone_; }
    void StopIconAnimation();
    void KillIconTweens() const;

    Task<> PlayAnimationWhenLoaded(ElementType elementType, int index, Action<> complete);
    void PlayRowAnimation(const ::Asset::CommonAnimation& row, int index,
                          const Ref<engine::Node>& object, Action<> complete);
    void OnPropAnimationComplete(const ::Asset::Animation& animation,
                                 const Ref<engine::Node>& instance);
    void DestroyStage();
    bool StageAlive(const CancellationToken& token) const;
    const ::Asset::CommonAnimation* RowOf(ElementType elementType) const;
    Ref<engine::Node> AvatarRoot() const;

    bool isLoaded_ = false;
    HomeTimeZoneType curHomeTimeZoneType_ = HomeTimeZoneType::Daytime;
    OrderedMap<std::string, Action<>> finishAnimActions_;  ///< By the animation's id.
    Ref<IAnimationPlayer> propAnimPlayer_;
    const ::Asset::ResourceFile* iconGobjConf_ = nullptr;
    const ::Asset::Prop* chairGobjConf_ = nullptr;
    const ::Asset::ResourceFile* bgGobjConf_ = nullptr;
    std::optional<CancellationSource> cancellationTokenSource_;
    IconRound iconRound_;
    int iconFadeInAsked_ = -1;  ///< The frame of the last fade in that waits its two frames.
    std::size_t iconFadesOutDone_ = 0;
    /// Of the icon materials, A's then B's: the fades out, and the fades in.
    std::array<std::vector<Ref<engine::Tween>>, 2> iconFades_;
    Connection iconCycle_;
    bool iconCycleListened_ = false;
    std::optional<Task<Ref<ResLoadResult>>> chairLoad_;
    std::optional<Task<Ref<ResLoadResult>>> iconLoad_;
    std::optional<Task<Ref<ResLoadResult>>> apronLoad_;
    Ref<Actor> actor_;
};

}  // namespace diorama
