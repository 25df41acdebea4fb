#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/task.h"
#include "catalog/forward.h"
#include "engine/render/forward.h"
#include "engine/scene/node.h"
#include "entity/ability.h"
#include "entity/builder.h"

// The activity book as an entity of the zone: its builder and the view that loads its model, and
// the pages. The book has four page slots: the two held pages, and the two faces of the page that
// turns. Each slot has its materials, which take the page background, and its stencils, one per
// layout of an activity's pictures, which take the pictures.

namespace diorama {

class HiveActivityBookPreloader;
class HiveZoneActivityBookAbility;
class HiveZoneActivityContentDataComponent;
struct HiveActivityModel;
struct new_content_info;

/// The book: its id, its load flag, its catalogue row, its node and its kind (Book); the page
/// ability and the view that loads it. Argument 0: the book's catalogue asset id.
class HiveActivityBookBuilder final : public ICSOBuilder {
public:
    static constexpr char kObjectId[] = "HiveActivityBookBuilder";

    void OnBuild(const Ref<CObject>& cso, const Args& args) override;
};

/// Loads the book's model with its row, marks it for picking, puts it on "UI3D" hidden, and
/// flags the book complete. The model goes with the view.
class HiveActivityBookLoadView final : public CSOViewComponent {
public:
    std::string BookAssetId;
    Ref<engine::Node> BoolObj;
    const ::Asset::Prop* BookGobjConf = nullptr;
    /// The model could not be had; the book will not complete.
    bool LoadFailed = false;

private:
    void OnStart() override;
    void OnRemove() override;
    Task<> Load();
};

/// One layout of an activity's pictures on a page, named by its layout key ("03_02": three
/// pictures, second variant). Each picture slot is a renderer named "..._N" for content number N.
class BookStencil final : public engine::Component {
public:
    struct ContentData {
        int num = 0;
        /// The renderer's materials that take a picture: those with "_MaskMap".
        std::vector<Ref<engine::Material>> mats;
        Ref<engine::Node> gObj;
        /// The facing page has a slot of the same number, drawn just apart from this one.
        bool isTogether = false;
        Ref<engine::Node> oppositeObj;
    };

    /// Collects the slots of the renderers below it.
    void Init();

    std::vector<ContentData> contentDatas;
};

/// A page that waits for its background and pictures.
struct BookPageData {
    bool isHoldPage = true;
    bool isLeftSide = true;
    Ref<BookStencil> stencil;
    Ref<HiveActivityModel> model;
    int dataIndex = 0;
    bool NeedUpdateBg = true;
    bool NeedUpdateContent = true;

    /// 0 and 1 for the held pages, left and right; 2 and 3 for the turning page's faces.
    int Slot() const { return isHoldPage ? (isLeftSide ? 0 : 1) : (isLeftSide ? 2 : 3); }
};

/// The book's pages: which activity is current, which stencil each slot shows, and the pages
/// still to be filled, which every frame tries again until their textures are final. A turn is
/// `FlipStart`, the zone's turn animation, then `FlipEnd`.
class HiveActivityBookAbility final : public CSOAbilityComponent {
public:
    static constexpr int kSlots = 4;
    using MaterialSet = std::vector<Ref<engine::Material>>;

    /// Once the book is complete: takes its nodes and shows page 0.
    void ShowContent(const Ref<HiveZoneActivityBookAbility>& zoneBook,
                     const Ref<engine::Node>& bookObj,
                     const Ref<HiveZoneActivityContentDataComponent>& content);
    /// The loaded activities have changed: with none current yet, page 0 shows.
    void OnContentDataDirty();

    /// The list is loaded and current + delta lies within it.
    bool CanFlip(int delta) const;
    /// Past the newest, or past the oldest once the server has said there is no more.
    bool IsOverPage(int delta) const;
    /// Fewer than three activities follow the current one, and more may come.
    bool NeedLoadData() const;
    void FlipStart(int delta);
    void FlipEnd(int delta);

    /// The current activity's record at that position, or null.
    Ref<new_content_info> GetCurrHiveActivityModelRecord(int index) const;
    const Ref<HiveActivityModel>& GetCurrHiveActivityModel() const { return currModel_; }
    /// -1 before an activity is shown.
    int CurrIndex() const { return currIndex_; }

    // What the tests look at.
    const std::array<MaterialSet, kSlots>& MaterialSets() const { return materialSets_; }
    /// The stencil of the slot that is active, or null.
    Ref<BookStencil> ShownStencil(int slot) const;
    const std::vector<BookPageData>& PendingPages() const { return pendingPages_; }

private:
    void OnUpdate() override;
    void OnRemove() override;

    Task<> UpdatePage(int index);
    void UpdatePageData(int index);
    void InitPageState();
    /// The per-frame work, also run at once after pages change.
    void Step();
    void AddPage(bool isHoldPage, bool isLeftSide, int dataIndex, Ref<HiveActivityModel> model);
    void DropPages(bool isHoldPage, std::optional<bool> isLeftSide);
    Ref<BookStencil> ActiveStencil(int slot, bool on, std::string_view key);
    bool FillPageBg(const BookPageData& page);
    bool SetPageBg(int slot, int bgIndex, int dataIndex, const HiveActivityModel* model);
    bool FillPageContent(const BookPageData& page);
    void CheckRt();
    void DownloadTextures(const HiveActivityModel& activity, int dataIndex);
    void PreDownloadTextures();

    Weak<HiveZoneActivityBookAbility> zoneBook_;
    Ref<HiveZoneActivityContentDataComponent> content_;
    Ref<engine::Node> bookObj_;
    std::array<MaterialSet, kSlots> materialSets_;
    std::array<Ref<engine::Node>, kSlots> stencilRoots_;
    std::array<std::vector<Ref<BookStencil>>, kSlots> stencils_;
    Ref<HiveActivityBookPreloader> preloader_;
    Ref<HiveActivityModel> currModel_;
    int currIndex_ = -1;
    Ref<HiveActivityModel> prevModel_;
    int prevIndex_ = -1;
    std::vector<BookPageData> pendingPages_;
    bool needPreDownloadImage_ = false;
    Ref<engine::Node> bookShuYe_;
    int showVersion_ = 0;
};

}  // namespace diorama
