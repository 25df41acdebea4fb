#pragma once

#include <array>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/object.h"
#include "base/task.h"
#include "engine/packages/asset_handle.h"
#include "engine/render/forward.h"

namespace diorama {

class BookSnapshotBg;
struct HiveActivityModel;

/// What the activity book draws that must be loaded or rendered: the six page backgrounds, the
/// picture of a content that is gone, the pictures around the current activity and one rendered
/// page (a snapshot with the activity's texts) per activity shown.
///
/// Pictures of the current activity download first, those of its two neighbours in the
/// background, at most `maxCount` at once; those `unloadCount` or more activities away are given
/// back when the current one changes. Snapshots that no page shows are kept for reuse, and an
/// activity shown again gets its own back unless another took it in between.
///
/// Made by the zone's book ability on every entry into the preview state, with the zone's node as
/// holder: every texture taken from a handle is owned by the holder. `DestroyOnce` ends the state
/// of one opening; the backgrounds and the picture of a gone content stay for the next.
class HiveActivityBookPreloader final : public Object {
public:
    /// One picture of one activity: the same picture in two activities is two entries.
    struct ImageData {
        std::string imageUrl;
        int dataIndex = 0;
        bool IsDeleteTexture = false;

        bool operator==(const ImageData& other) const {
            return imageUrl == other.imageUrl && dataIndex == other.dataIndex;
        }
    };

    static constexpr int maxCount = 6;     ///< Downloads under way at most.
    static constexpr int unloadCount = 4;  ///< Activities away from which pictures are unloaded.
    /// Neighbours' downloads started by one update at most.
    static constexpr int kPreloadStartsPerUpdate = 4;
    /// Page snapshots are square, in pixels, colour without depth.
    static constexpr int kPageSnapshotSize = 1280;
    static constexpr int kBackgroundCount = 6;
    /// The background of the empty book.
    static constexpr int kEmptyBackground = 5;
    static constexpr std::array<std::string_view, kBackgroundCount> bgAssetIds = {
        "337609660301520897", "337609795425218561", "337609885355290625",
        "337610068914810881", "337610136338247681", "338025788790222849"};
    static constexpr std::string_view kDeletedTexturePath =
        "Assets/LocalShare/ExportBundle/ui/ui_sprites/ab_hive/book/book_page_content_none.png";

    /// Starts loading the backgrounds, over three frames.
    explicit HiveActivityBookPreloader(Ref<engine::Node> holder);

    const Ref<engine::Node>& HolderObj() const { return holderObj_; }
    void SetHolderObj(Ref<engine::Node> holder) { holderObj_ = std::move(holder); }
    /// Takes the renderer's node out of the book, leaving it where it is in its parent's space.
    void SetBookSnapshotBg(Ref<BookSnapshotBg> renderer);
    const Ref<BookSnapshotBg>& GetBookSnapshotBg() const { return bookSnapshotBg_; }

    bool HasBg(int index) const;
    /// Null until it is loaded, and for an index outside 0 to 5.
    Ref<engine::Texture> GetBg(int index) const;
    bool HasDeletedTexture() const { return markDeletedTexture2D_ != nullptr; }
    const Ref<engine::Texture>& GetDeletedTexture() const { return markDeletedTexture2D_; }

    /// Queues a picture of the current activity, before all others.
    void DownloadTexture(const ImageData& imageData);
    /// Queues a picture of a neighbour, unless it is known already.
    void PreloadTexture(const ImageData& imageData);
    bool HasTexture(const ImageData& imageData) const { return allImagesDic_.contains(imageData); }
    /// Null unless it is loaded.
    Ref<engine::Texture> GetTexture(const ImageData& imageData) const;

    /// Starts queued downloads.
    void OnUpdate();
    /// Gives back the pictures of activities `unloadCount` or more away from `currDataIndex`.
    void CheckUnloadTextures(int currDataIndex);

    /// Whether the snapshot of that activity is rendered; renders it first if it has none.
    bool HasRt(int dataIndex, int bgIndex, const HiveActivityModel& model);
    /// The snapshot of that activity, taken back from the free ones if need be. Throws Error
    /// unless HasRt has made one.
    Ref<engine::RenderTexture> GetExistedRt(int dataIndex);
    Ref<engine::RenderTexture> GetRt(int dataIndex) { return GetExistedRt(dataIndex); }
    bool IsExistRt(int dataIndex) const;
    bool IsFinishedRt(int dataIndex) const;
    /// Frees the snapshots that no "_BaseMap" of those materials shows.
    void CheckRt(std::span<const std::vector<Ref<engine::Material>>> usedMats);

    /// Ends one opening: the renderer, the snapshots, the pictures and the queues go, and late
    /// downloads give their handles back. The backgrounds stay.
    void DestroyOnce();

    // What the book's figures and tests look at.
    int RunningCount() const { return static_cast<int>(runingList_.size()); }
    /// How many downloads the last update started.
    int LastStarted() const { return lastStarted_; }
    const std::vector<ImageData>& ReadyList() const { return readyList_; }
    const std::vector<ImageData>& PreloadList() const { return preloadList_; }
    int LoadedCount() const { return static_cast<int>(allImagesDic_.size()); }
    /// Snapshots shown and free.
    int UsedRtCount() const { return static_cast<int>(usedRtList_.size()); }
    int FreeRtCount() const { return static_cast<int>(unUseRtList_.size()); }
    /// How many snapshots have been rendered.
    int RenderCount() const { return renderCount_; }
    /// What the snapshots, shown and free, take of the GPU's memory.
    std::size_t SnapshotBytes() const;

private:
    struct Hash {
        std::size_t operator()(const ImageData& key) const;
    };
    struct Loaded {
        Ref<engine::Texture> texture;
        Ref<engine::AssetHandle> handle;
    };
    struct PageSnapshot {
        Ref<engine::RenderTexture> texture;
        int dataIndex = 0;
        bool finished = false;
    };

    Task<> InitBg();
    Task<> LoadAndAssignTexture(int index, std::string assetId, Ref<engine::Node> holder);
    Task<> LoadLocalTexture(std::string path, Ref<engine::Node> holder);
    Task<> DownloadImage(ImageData key);
    bool IsExist(const ImageData& key) const;
    bool IsQueued(const std::vector<ImageData>& list, const ImageData& key) const;

    std::unordered_map<ImageData, Loaded, Hash> allImagesDic_;
    std::vector<ImageData> readyList_;
    std::vector<ImageData> preloadList_;
    std::vector<ImageData> runingList_;
    std::array<Ref<engine::Texture>, kBackgroundCount> pageBgList_;
    Ref<engine::Node> holderObj_;
    std::vector<ImageData> unloadImages_;
    Ref<engine::Texture> markDeletedTexture2D_;
    std::vector<PageSnapshot> usedRtList_;
    std::vector<PageSnapshot> unUseRtList_;
    Ref<BookSnapshotBg> bookSnapshotBg_;
    std::vector<const engine::Texture*> tempTexDic_;
    int renderCount_ = 0;
    int lastStarted_ = 0;
};

}  // namespace diorama
