/*
 * Loads the pictures the activity book shows and keeps one rendered page per activity. Picture
 * requests enter readyList_ or preloadList_, OnUpdate moves them into DownloadImage, which holds
 * them in runingList_ while they load, and successes end in allImagesDic_. Page snapshots move
 * between a used and a free list: HasRt renders or reuses, GetExistedRt hands out, CheckRt frees.
 * The coroutines test holderObj_ after their waits, so clearing it in DestroyOnce makes late
 * results drop out.
 */
#include "features/hive/book/book_preloader.h"

#include <algorithm>

#include "base/log.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/scene/waits.h"
#include "features/hive/book/activity_content.h"
#include "look/book_snapshot_bg.h"
#include "services/assets/asset_loading.h"
#include "services/assets/res_load_result.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {

namespace {

constexpr char kBaseMap[] = "_BaseMap";

bool Contains(const std::vector<HiveActivityBookPreloader::ImageData>& list,
              const HiveActivityBookPreloader::ImageData& key) {
    return std::ranges::find(list, key) != list.end();
}

void Erase(std::vector<HiveActivityBookPreloader::ImageData>& list,
           const HiveActivityBookPreloader::ImageData& key) {
    // A missing key is no error: DestroyOnce may have emptied runingList_ while a download was
    // still waiting to remove itself.
    if (const auto found = std::ranges::find(list, key); found != list.end()) list.erase(found);
}

}  // namespace

// Mixes the same two fields that operator== compares. IsDeleteTexture is left out of both; hashing
// it here would let equal keys land in different buckets and be missed.
std::size_t HiveActivityBookPreloader::Hash::operator()(const ImageData& key) const {
    const std::size_t url = std::hash<std::string>()(key.imageUrl);
    return url ^ (std::hash<int>()(key.dataIndex) + 0x9e3779b9 + (url << 6) + (url >> 2));
}

HiveActivityBookPreloader::HiveActivityBookPreloader(Ref<engine::Node> holder)
    : holderObj_(std::move(holder)) {
    InitBg();
}

void HiveActivityBookPreloader::SetBookSnapshotBg(Ref<BookSnapshotBg> renderer) {
    bookSnapshotBg_ = std::move(renderer);
    if (bookSnapshotBg_) bookSnapshotBg_->GetNode()->SetParent(nullptr, engine::Keep::Local);
}

bool HiveActivityBookPreloader::HasBg(int index) const {
    return GetBg(index) != nullptr;
}

Ref<engine::Texture> HiveActivityBookPreloader::GetBg(int index) const {
    if (index < 0 || index >= kBackgroundCount) return nullptr;
    return pageBgList_[static_cast<std::size_t>(index)];
}

// Loading

Task<> HiveActivityBookPreloader::InitBg() {
    // The coroutine keeps its own reference, because holderObj_ can be replaced or cleared during
    // the frame waits.
    const Ref<engine::Node> holder = holderObj_;
    for (int i = 0; i < kBackgroundCount; ++i) {
        // Two a frame, so that opening the preview costs no one frame all six.
        if (i % 2 == 0) co_await engine::NextFrame();
        LoadAndAssignTexture(i, std::string(bgAssetIds[static_cast<std::size_t>(i)]), holder);
    }
    // Backgrounds go out as 0 and 1, 2 and 3, 4 and 5; this fourth wait gives the picture of a
    // gone content a frame of its own.
    co_await engine::NextFrame();
    LoadLocalTexture(std::string(kDeletedTexturePath), holder);
}

Task<> HiveActivityBookPreloader::LoadAndAssignTexture(int index, std::string assetId,
                                                       Ref<engine::Node> holder) {
    const auto result = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(assetId, -1);
    // A result that arrives after holderObj_ was cleared, or that failed, leaves the slot null,
    // which HasBg and GetBg report as not loaded.
    if (!holderObj_ || !result || !result->IsValid() || !holder) co_return;
    pageBgList_[static_cast<std::size_t>(index)] = result->GetTexture2D("Default", holder);
}

Task<> HiveActivityBookPreloader::LoadLocalTexture(std::string path, Ref<engine::Node> holder) {
    const auto handle =
        co_await ServiceAssetMgr::Instance()->LoadHandlerBaseAsync<engine::Texture>(path);
    if (!holderObj_ || !handle || !handle->Succeeded() || !holder) co_return;
    markDeletedTexture2D_ = handle->GetTexture2D(holder);
}

// Queues

bool HiveActivityBookPreloader::IsExist(const ImageData& key) const {
    // A key counts as known in whichever stage it is: loaded, downloading or queued. This keeps
    // one picture from being requested twice.
    return allImagesDic_.contains(key) || Contains(runingList_, key) || Contains(readyList_, key) ||
           Contains(preloadList_, key);
}

void HiveActivityBookPreloader::DownloadTexture(const ImageData& imageData) {
    // A picture first queued for a neighbour is promoted when its activity becomes current. This
    // test has to precede IsExist, which also looks in preloadList_ and would turn the promotion
    // into an early return.
    if (Contains(preloadList_, imageData)) {
        Erase(preloadList_, imageData);
    } else if (IsExist(imageData)) {
        return;
    }
    readyList_.push_back(imageData);
}

void HiveActivityBookPreloader::PreloadTexture(const ImageData& imageData) {
    if (!IsExist(imageData)) preloadList_.push_back(imageData);
}

Ref<engine::Texture> HiveActivityBookPreloader::GetTexture(const ImageData& imageData) const {
    const auto found = allImagesDic_.find(imageData);
    return found == allImagesDic_.end() ? nullptr : found->second.texture;
}

void HiveActivityBookPreloader::OnUpdate() {
    lastStarted_ = 0;
    // The free slots are counted once, before the loop. With none running, 2 ready and 10
    // preloads, one update starts the 2 and then 4 preloads. With 1 running and only preloads
    // queued, 5 slots are free but 4 are used, and the rest wait for the next update.
    const int free = maxCount - RunningCount();
    if (free < 1) return;
    int preloads = 0;
    for (int i = 0; i < free; ++i) {
        ImageData key;
        if (!readyList_.empty()) {
            key = readyList_.front();
            readyList_.erase(readyList_.begin());
        } else if (!preloadList_.empty() && preloads < kPreloadStartsPerUpdate) {
            key = preloadList_.front();
            preloadList_.erase(preloadList_.begin());
            ++preloads;
        } else {
            break;
        }
        ++lastStarted_;
        DownloadImage(std::move(key));
    }
}

Task<> HiveActivityBookPreloader::DownloadImage(ImageData key) {
    runingList_.push_back(key);
    const auto handle = LoadWebAssetImageNativeAsync(key.imageUrl, ImageSizeType::Middle);
    if (handle) {
        // This Retain is balanced by a Release on each early exit below, or by the entry in
        // allImagesDic_, whose handle CheckUnloadTextures or DestroyOnce releases.
        handle->Retain();
        co_await handle->GetTask();
    }
    // The slot is given up before the outcome is looked at, so a null handle or a failed download
    // does not go on counting against maxCount.
    Erase(runingList_, key);
    if (!handle) co_return;
    if (!holderObj_) {
        handle->Release();
        co_return;
    }
    // A failed download is forgotten: the key may be queued again.
    if (!handle->Succeeded()) {
        handle->Release();
        co_return;
    }
    const auto texture = handle->GetTexture2D(holderObj_);
    // An entry that is already there wins, and this handle goes back; emplace would not replace it
    // and the reference would be lost.
    if (allImagesDic_.contains(key) || !texture) {
        handle->Release();
        co_return;
    }
    allImagesDic_.emplace(std::move(key), Loaded{texture, handle});
}

void HiveActivityBookPreloader::CheckUnloadTextures(int currDataIndex) {
    unloadImages_.clear();
    // Keys are collected first and erased in a second pass, since erasing inside this loop would
    // invalidate its iterator. With the current activity at 10, pictures of 6 and below and of 14
    // and above go, while 7 to 13 stay.
    for (const auto& [key, loaded] : allImagesDic_) {
        if (std::abs(key.dataIndex - currDataIndex) >= unloadCount) unloadImages_.push_back(key);
    }
    for (const auto& key : unloadImages_) {
        const auto found = allImagesDic_.find(key);
        if (found->second.handle) found->second.handle->Release();
        allImagesDic_.erase(found);
    }
    unloadImages_.clear();
}

// Page snapshots

bool HiveActivityBookPreloader::IsExistRt(int dataIndex) const {
    const auto of = [dataIndex](const PageSnapshot& entry) { return entry.dataIndex == dataIndex; };
    return std::ranges::any_of(usedRtList_, of) || std::ranges::any_of(unUseRtList_, of);
}

bool HiveActivityBookPreloader::IsFinishedRt(int dataIndex) const {
    const auto of = [dataIndex](const PageSnapshot& entry) {
        return entry.dataIndex == dataIndex && entry.finished;
    };
    return std::ranges::any_of(usedRtList_, of) || std::ranges::any_of(unUseRtList_, of);
}

bool HiveActivityBookPreloader::HasRt(int dataIndex, int bgIndex, const HiveActivityModel& model) {
    // A snapshot found in the free list stays there; GetExistedRt is what moves it back to the
    // used list.
    for (const auto* list : {&usedRtList_, &unUseRtList_}) {
        for (const auto& entry : *list) {
            if (entry.dataIndex == dataIndex) return entry.finished;
        }
    }
    Ref<engine::RenderTexture> texture;
    // CheckRt appends to the free list, so its front has been free the longest. Taking it drops
    // the link to its former activity, which must be rendered anew if shown again.
    if (!unUseRtList_.empty()) {
        texture = unUseRtList_.front().texture;
        unUseRtList_.erase(unUseRtList_.begin());
    } else {
        texture = New<engine::RenderTexture>(engine::RenderTextureDescriptor{
            .width = kPageSnapshotSize, .height = kPageSnapshotSize, .depth = false});
        // The page's edge would otherwise show a sliver of the opposite edge's texts.
        texture->wrapMode = engine::WrapMode::Clamp;
    }
    usedRtList_.push_back({texture, dataIndex, true});
    if (bookSnapshotBg_) {
        const auto [month, day] = HiveActivityPage::GetMouthDayText(model);
        bookSnapshotBg_->SetTextInfo(GetBg(bgIndex), model.actTitle, month, day, model.actDesc,
                                     model.actUserNickName);
        bookSnapshotBg_->SnapshotBookBg(texture);
        ++renderCount_;
    }
    return true;
}

Ref<engine::RenderTexture> HiveActivityBookPreloader::GetExistedRt(int dataIndex) {
    for (const auto& entry : usedRtList_) {
        if (entry.dataIndex == dataIndex) return entry.texture;
    }
    const auto found = std::ranges::find_if(unUseRtList_, [dataIndex](const PageSnapshot& entry) {
        return entry.dataIndex == dataIndex;
    });
    if (found == unUseRtList_.end()) throw Error("异常");
    // Copied before the erase, which invalidates the iterator.
    const PageSnapshot entry = *found;
    unUseRtList_.erase(found);
    usedRtList_.push_back(entry);
    return entry.texture;
}

std::size_t HiveActivityBookPreloader::SnapshotBytes() const {
    std::size_t bytes = 0;
    for (const auto* list : {&usedRtList_, &unUseRtList_}) {
        for (const auto& entry : *list) bytes += entry.texture ? entry.texture->GpuBytes() : 0;
    }
    return bytes;
}

void HiveActivityBookPreloader::CheckRt(
    std::span<const std::vector<Ref<engine::Material>>> usedMats) {
    // Plain pointers suffice, as they are compared and never followed; the list is emptied again
    // at the end so that none outlives its texture.
    tempTexDic_.clear();
    for (const auto& set : usedMats) {
        for (const auto& material : set) {
            if (!material) continue;
            if (const auto texture = material->GetTexture(kBaseMap)) {
                tempTexDic_.push_back(texture.get());
            }
        }
    }
    // Walking backwards keeps the unvisited indices valid after an erase. A snapshot not yet set
    // on a material counts as free here, though GetExistedRt can still fetch it.
    for (auto i = std::ssize(usedRtList_) - 1; i >= 0; --i) {
        const auto entry = usedRtList_[static_cast<std::size_t>(i)];
        if (std::ranges::find(tempTexDic_, entry.texture.get()) != tempTexDic_.end()) continue;
        usedRtList_.erase(usedRtList_.begin() + i);
        unUseRtList_.push_back(entry);
    }
    tempTexDic_.clear();
}

void HiveActivityBookPreloader::DestroyOnce() {
    // SetBookSnapshotBg took this node out of its parent, so no parent's destruction takes it
    // along and it is destroyed here. The exchange empties the member first, so a second call
    // skips this step.
    if (const auto renderer = std::exchange(bookSnapshotBg_, nullptr)) {
        if (const auto node = renderer->GetNode()) node->Destroy();
    }
    for (auto* list : {&usedRtList_, &unUseRtList_}) {
        for (const auto& entry : *list) {
            // Caught per entry, so that one failing release does not keep the remaining snapshots,
            // pictures and queues from being cleared.
            try {
                if (entry.texture) entry.texture->Release();
            } catch (const std::exception& failure) {
                Log::Warning("A page snapshot would not be released: {}", failure.what());
            }
        }
        list->clear();
    }
    for (const auto& [key, loaded] : allImagesDic_) {
        if (loaded.handle) loaded.handle->Release();
    }
    allImagesDic_.clear();
    readyList_.clear();
    preloadList_.clear();
    runingList_.clear();
    // From here on finished downloads are released rather than stored, until SetHolderObj supplies
    // a holder again.
    holderObj_ = nullptr;
}

}  // namespace diorama
