/*
 * Runs a praise board with two views on one object. The board view loads the title canvas, sets
 * isComplete_ and passes the first records to the marquee view, which fills a row of cards,
 * measures it and scrolls it each frame. Refreshes that come early wait for isComplete_, and each
 * later change of the list goes through Refresh again.
 */
#include "space/elements/kuakua_view.h"

#include <array>
#include <cmath>

#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/platform/clock.h"
#include "engine/scene/waits.h"
#include "kit/color_extension.h"
#include "services/assets/asset_loading.h"
#include "services/assets/service_asset_mgr.h"
#include "services/data/data_center.h"
#include "space/elements/container_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/wall_ornament_abilities.h"

namespace diorama {

// KuaKuaViewComponent

void KuaKuaViewComponent::OnStart() {
    OrnamentViewComponent::OnStart();
    // The object needs its FeedContentInfoComponent before this view starts, since the
    // subscriptions below go straight through the pointer.
    kuaKuaContentComponent_ = cso->GetComp<FeedContentInfoComponent>();
    if (const auto model = ModelView()) {
        model->ViewLoadComplete = {this, [this] { OnViewLoadComplete(); }};
    }
    listSubscriptions_.push_back(kuaKuaContentComponent_->ValueNotify.Connect(
        {this, &KuaKuaViewComponent::OnKuaKuaContentNotify}));
    listSubscriptions_.push_back(kuaKuaContentComponent_->OnDirty.Connect(
        {this, &KuaKuaViewComponent::OnKuaKuaContentDirty}));
}

void KuaKuaViewComponent::OnKuaKuaContentNotify(ValueDirtyType type, const ContentList& /*items*/) {
    // Only additions and removals redraw from here; the dirty signal has its own handler, which
    // goes through OnViewLoadComplete.
    if (type == ValueDirtyType::Add || type == ValueDirtyType::Remove) Refresh();
}

Task<> KuaKuaViewComponent::OnViewLoadComplete() {
    const auto model = ModelView();
    // Both the loaded model and a dirty list lead here, and either may come first. The call that
    // finds both in place does the work.
    if (!kuaKuaContentComponent_->HasList() || !model || !model->IsLoaded()) co_return;
    const auto handle = co_await AttachTaskToComp(
        ServiceAssetMgr::Instance()->LoadHandlerBaseAsync(std::string(TitlePath)));
    // The view may be removed or the object start to go during the load, so this is checked again
    // before anything is touched.
    if (IsCanceled() || !Added() || cso->Destroying()) co_return;
    // Set even when the template failed to load, so waiting refreshes go on and can still switch
    // the placeholder.
    isComplete_ = true;
    // A later run keeps the first canvas, so a dirty list doesn't stack a second one on the board.
    if (!kuakuaCanvas_ && handle) kuakuaCanvas_ = handle->InstantiateSync(Transform());
    // Hidden until Refresh has looked at the list, which may be empty.
    if (kuakuaCanvas_) kuakuaCanvas_->SetActive(false);
    Refresh();
}

Task<> KuaKuaViewComponent::Refresh() {
    // The wait outlives a cancelled task, so it must not hold on to a removed view.
    co_await AttachTaskToComp(engine::WaitUntil([view = Weak<KuaKuaViewComponent>(this)] {
        const auto alive = view.Lock();
        return !alive || alive->isComplete_;
    }));
    if (IsCanceled() || !Added() || cso->Destroying()) co_return;
    try {
        // Nothing below waits, so this reference into the live list is never held across a
        // suspension.
        const ContentList& list = kuaKuaContentComponent_->Value();
        if (const auto placeholder = Transform()->FindDeep(PlaceholderName)) {
            placeholder->SetActive(list.empty());
        }
        if (kuakuaCanvas_) kuakuaCanvas_->SetActive(!list.empty());
        const auto marquee = GetView<KuaKuaTitleViewComponent>();
        if (!marquee) co_return;
        if (list.empty()) {
            marquee->StopPlay();
        } else {
            // Eight praises give five cards, three give three. The marquee gets its own copy of
            // the records, so later edits of the list don't reach it until the next Play.
            const auto count = std::min<std::size_t>(list.size(), MaxShown);
            marquee->Play(kuakuaCanvas_, ContentList(list.begin(), list.begin() + count));
        }
    } catch (const std::exception& error) {
        Log::Warning("Praise board {} failed to refresh: {}", cso->Name(), error.what());
    }
}

void KuaKuaViewComponent::OnActive(bool active) {
    if (active) return;
    // Stopping also hides the cards. Becoming active starts nothing here; the marquee runs again
    // with the next Play.
    if (const auto marquee = GetView<KuaKuaTitleViewComponent>()) marquee->StopPlay();
}

void KuaKuaViewComponent::ZoneOnVisible(const Ref<ZoneOnVisibleMsgComponent>& /*comp*/) {
    if (!Actived() || !isComplete_) return;
    if (const auto ability = FastWallOrnament(cso).WallOrnamentKuaKuaAbility())
        ability->LoadContent();
}

void KuaKuaViewComponent::OnDestroyView() {
    OrnamentViewComponent::OnDestroyView();
    listSubscriptions_.clear();
}

// KuaKuaTitleViewComponent

void KuaKuaTitleViewComponent::Play(const Ref<engine::Node>& canvas, ContentList records) {
    titleCanvas_ = canvas;
    kuakuaContentDatas_ = std::move(records);
    // Without a canvas or its row content_ becomes null, and both StartPlay and OnUpdate then
    // leave the scene alone.
    const auto row = canvas ? canvas->FindDeep("Content") : nullptr;
    content_ = row ? engine::RectTransform::Of(row) : nullptr;
    StartPlay();
}

void KuaKuaTitleViewComponent::StartPlay() {
    isPlaying_ = true;
    if (!content_ || kuakuaContentDatas_.empty()) return;
    content_->SetAnchoredPosition({0, 0});
    const int k = static_cast<int>(kuakuaContentDatas_.size());
    const int loops = GetMinLoopNum();
    // One set more than the minimum, so the row still fills its width while the first set scrolls
    // out. Three records and four loops need (4 + 1) * 3 = 15 cards.
    EnsureCards((loops + 1) * k);
    HideAllCards();

    const auto row = content_->GetNode();
    for (int i = 0; i < k; ++i) {
        FillCard(row->Child(i), kuakuaContentDatas_[i], true);
        row->Child(i)->SetActive(true);
    }
    // Measured while only the first set is active, so it is the width of one set plus 0.5. Showing
    // the copies first would make the marquee run past its jump point.
    maxPlayOffsetX_ = LaidOutWidth() + 0.5f;
    // The copies repeat the records in order: with three records, card 7 shows record 7 % 3 = 1.
    // Cards left from a longer earlier list are hidden.
    for (int i = k; i < row->ChildCount(); ++i) {
        const bool shown = i < (loops + 1) * k;
        row->Child(i)->SetActive(shown);
        if (shown) FillCard(row->Child(i), kuakuaContentDatas_[i % k], true);
    }
    content_->SetAnchoredPosition({0, content_->AnchoredPosition().y});
}

int KuaKuaTitleViewComponent::GetMinLoopNum() {
    // Tried in rising order. If one set is 0.9 wide and the width grows evenly, the rows measure
    // 0.9, 1.8, 3.6 and 6.3, and 7 is the first count to pass 3.75.
    static constexpr std::array kCounts{1, 2, 4, 7, 11};
    HideAllCards();
    const int k = static_cast<int>(kuakuaContentDatas_.size());
    const auto row = content_->GetNode();
    for (const int count : kCounts) {
        try {
            EnsureCards(count * k);
            for (int i = 0; i < row->ChildCount(); ++i) {
                const bool shown = i < count * k;
                row->Child(i)->SetActive(shown);
                // The text has to be in place because it can change a card's width. Icons are left
                // out, so measuring requests no portraits.
                if (shown) FillCard(row->Child(i), kuakuaContentDatas_[i % k], false);
            }
            if (LaidOutWidth() > MinRowWidth) return count;
        } catch (const std::exception& error) {
            Log::Warning("Praise marquee failed to measure: {}", error.what());
            // A row with no card to copy ends up here, and EnsureCards then throws again in
            // StartPlay, where the catch in Refresh takes it.
            return count;
        }
    }
    return kCounts.back();
}

void KuaKuaTitleViewComponent::EnsureCards(int count) const {
    // Cards are added but never destroyed, so a later Play reuses them and the row keeps its
    // largest size.
    const auto row = content_->GetNode();
    if (row->ChildCount() == 0) throw Error("The praise row has no card to copy");
    while (row->ChildCount() < count) row->Child(0)->Instantiate(row);
}

void KuaKuaTitleViewComponent::HideAllCards() const {
    if (!content_) return;
    for (const auto& card : content_->GetNode()->Children()) card->SetActive(false);
}

float KuaKuaTitleViewComponent::LaidOutWidth() const {
    // Cards were just switched or filled, so the layout is rebuilt at once; otherwise the size
    // read below could be that of the previous state.
    engine::RebuildLayout(*content_);
    return content_->Size().x;
}

void KuaKuaTitleViewComponent::FillCard(const Ref<engine::Node>& card,
                                        const Ref<new_content_info>& record, bool withIcon) {
    if (const auto board = card->Find(boardName)) {
        if (const auto image = board->GetComponent<engine::Graphic>()) {
            image->SetColor(ColorExtension::HtmlStringToColor(record->bg_color));
        }
    }
    if (const auto title = card->Find(titleName)) {
        if (const auto text = title->GetComponent<engine::Text>()) text->SetText(record->text);
    }
    const auto icon = card->Find(iconName);
    if (!icon) return;
    // Hidden until a portrait arrives, so a reused card doesn't show the previous sender's.
    if (const auto holder = icon->Parent()) holder->SetActive(false);
    if (withIcon) LoadIcon(icon, record->userid);
}

// Both parameters are taken by value because the coroutine still needs them after its waits, when
// the caller's record may be gone.
Task<> KuaKuaTitleViewComponent::LoadIcon(Ref<engine::Node> icon, std::string userId) {
    struct Answer {
        bool done = false;
        std::string profile;
    };
    // Shared by the callback and the wait, so an answer that comes after this task has ended still
    // has somewhere to write.
    const auto answer = std::make_shared<Answer>();
    DataCenter::Instance()->GetUserInfo(userId, [answer](const Ref<asset_user_info>& user, int) {
        // Set for a missing user too, which ends the wait; the empty profile then leaves the icon
        // hidden.
        answer->done = true;
        if (user && user->userinfos) answer->profile = user->userinfos->profile;
    });
    co_await AttachTaskToComp(engine::WaitUntil([answer] { return answer->done; }));
    if (IsCanceled() || !Added() || answer->profile.empty()) co_return;

    const auto handle = LoadWebAssetImageNativeAsync(answer->profile, ImageSizeType::Small);
    if (!handle) co_return;
    co_await AttachTaskToComp(handle->GetTask());
    if (IsCanceled() || !Added() || !icon || !handle->Succeeded()) co_return;
    const auto texture = handle->GetTexture(icon);
    const auto image = icon->GetComponent<engine::RawImage>();
    if (!texture || !image) co_return;
    if (const auto holder = icon->Parent()) holder->SetActive(true);
    image->SetTexture(texture);
}

void KuaKuaTitleViewComponent::StopPlay() {
    HideAllCards();
    isPlaying_ = false;
}

void KuaKuaTitleViewComponent::OnUpdate() {
    if (!isPlaying_ || !content_) return;
    Vector2 position = content_->AnchoredPosition();
    position.x -= engine::Time::Delta() * speed;
    // The row moves left, so x is negative and its size is compared. With a limit of 1.7 and a
    // speed of 0.25 it jumps back after about 6.8 seconds, when the second set stands where the
    // first began.
    if (std::abs(position.x) >= maxPlayOffsetX_) position.x = 0;
    content_->SetAnchoredPosition(position);
}

}  // namespace diorama
