/*
 * Builds the book entity, loads its model and fills its pages with backgrounds and pictures. The
 * load view publishes the model through the entity's components and raises the complete flag last;
 * the zone then calls ShowContent, which collects materials and stencils and shows the first
 * activity. Page changes only queue entries in pendingPages_, and Step retries these each frame
 * until the shared preloader can give their final textures. A turn is split in two: FlipStart
 * moves the current index and dresses the turning page, and FlipEnd gives the landed side its new
 * content, so the two must be called in pairs with the same delta.
 */
#include "features/hive/book/activity_book.h"

#include <algorithm>

#include "base/numbers.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/waits.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/hive/book/activity_book_ability.h"
#include "features/hive/book/activity_content.h"
#include "features/hive/book/book_preloader.h"
#include "features/hive/preview/preview_panel.h"
#include "kit/layer_utility.h"
#include "services/assets/res_load_result.h"
#include "services/assets/service_asset_mgr.h"
#include "services/root/my_app.h"
#include "services/users/content_info.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/pick_tags.h"
#include "space/document/scene_object_component.h"
#include "space/elements/prop_conf_component.h"
#include "space/gestures/layer_helper.h"

namespace diorama {

REGISTER_TYPE(BookStencil);

namespace {

using engine::Material;
using engine::Node;

constexpr char kBaseMap[] = "_BaseMap";
constexpr char kMaskMap[] = "_MaskMap";
constexpr char kLeftPage[] = "book_shu01";
constexpr char kRightPage[] = "book_shu02";
constexpr char kTurningPage[] = "book_shuye";
constexpr char kTurningLeftMaterial[] = "book_05";
constexpr char kTurningRightMaterial[] = "book_04";
/// Twin slots of the facing held pages are moved this far apart along x, so that neither hides the
/// other where the pages meet.
constexpr float kTwinOffset = 0.001f;

/// Anchor of each slot's stencils: the bone, then the point below it.
constexpr std::array<std::pair<const char*, const char*>, HiveActivityBookAbility::kSlots>
    kStencilAnchors = {{{"QX_gr_books_08_jnt02", "moban_left_point"},
                        {"QX_gr_books_08_jnt03", "moban_right_point"},
                        {"QX_gr_books_08_jnt04", "moban_right_point"},
                        {"QX_gr_books_08_jnt04", "moban_left_point"}}};

/// The number after the last "_" of a name, or 0.
int NumberAfterLastUnderscore(std::string_view name) {
    // For example "book_ye_12" gives 12, while a name without an underscore, or with something
    // other than a number after it, gives 0. Slot numbers start at 1, so 0 stands for no picture.
    const auto cut = name.rfind('_');
    if (cut == std::string_view::npos) return 0;
    return ParseNumber<int>(name.substr(cut + 1)).value_or(0);
}

// Looks at the node's own renderers only, not at those of its children. A missing node gives an
// empty list, which SetMaps takes as nothing to do.
std::vector<Ref<Material>> BaseMapMaterials(const Ref<Node>& node) {
    std::vector<Ref<Material>> found;
    if (!node) return found;
    for (const auto& renderer : node->GetComponents<engine::Renderer>()) {
        for (const auto& material : renderer->Materials()) {
            if (material && material->HasProperty(kBaseMap)) found.push_back(material);
        }
    }
    return found;
}

// The name is matched by part, and the first hit wins. Both faces of the turning page are
// materials of one node, so they can be told apart only by name.
Ref<Material> FirstMaterialNamed(const Ref<Node>& node, std::string_view part) {
    if (!node) return nullptr;
    for (const auto& renderer : node->GetComponents<engine::Renderer>()) {
        for (const auto& material : renderer->Materials()) {
            if (material && material->Name().find(part) != std::string::npos) return material;
        }
    }
    return nullptr;
}

// A null texture is allowed and clears the map, which is how a page lets go of a picture or
// snapshot.
void SetMaps(const std::vector<Ref<Material>>& materials, const Ref<engine::Texture>& texture) {
    for (const auto& material : materials) material->SetTexture(kBaseMap, texture);
}

}  // namespace

// The entity

void HiveActivityBookBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    cso->AddComp<ObjectIdComponent>(std::string(kObjectId));
    // Starts false because the zone waits on this flag before it touches the model; the load view
    // sets it to true.
    cso->AddComp<CreateCompleteComponent>()->SetValue(false);
    cso->AddComp<PropConfComponent>();
    cso->AddComp<SceneObjectComponent>();
    cso->AddComp<SpaceCSOTypeComponent>()->SetCSOType(CSOType::Book);
    cso->AddAbility<HiveActivityBookAbility>();
    // The view comes after the components because its load writes into them through GetComp
    // without a null check.
    cso->AddView<HiveActivityBookLoadView>()->BookAssetId = args.GetOr<std::string>(0);
}

void HiveActivityBookLoadView::OnStart() {
    Load();
}

Task<> HiveActivityBookLoadView::Load() {
    const auto result = co_await AttachTaskToComp(
        ServiceAssetMgr::Instance()->GetAssetAndConfAsync(BookAssetId, -1));
    // The view may have been removed during the wait; nothing of it may be touched then.
    if (IsCanceled()) co_return;
    BoolObj = result ? result->GetDefaultInstance(Transform()) : nullptr;
    if (!BoolObj) {
        // Ends the zone's wait, which would otherwise go on for a complete flag that is not
        // coming.
        LoadFailed = true;
        co_return;
    }
    BoolObj->AddComponent<BoxGetFurniture>()->Init(HiveActivityBookBuilder::kObjectId);
    // Stays hidden until the zone's entrance has placed it and scaled it to zero; otherwise it
    // would flash up at full size.
    BoolObj->SetActive(false);
    LayerUtility::SetObjLayer(BoolObj, engine::NameToLayer(LayerHelper::SpaceUI3DLayer), true);
    BookGobjConf = result->ConfAs<::Asset::Prop>();
    cso->GetComp<PropConfComponent>()->SetValue(BookGobjConf);
    cso->GetComp<SceneObjectComponent>()->SetSceneObj(BoolObj);
    // Must stay the last step: once the flag is true, the zone reads the scene object and the
    // catalogue row set just above.
    cso->GetComp<CreateCompleteComponent>()->SetValue(true);
}

void HiveActivityBookLoadView::OnRemove() {
    // The field is emptied before the node is destroyed, so a second call finds nothing to do.
    if (const auto node = std::exchange(BoolObj, nullptr)) node->Destroy();
}

// Stencils

void BookStencil::Init() {
    // ShowContent gets the component or adds it, so Init can run again on the same stencil;
    // without the clear its slots would be listed twice.
    contentDatas.clear();
    for (const auto& renderer :
         GetNode()->GetComponentsInChildren<engine::MeshRenderer>(engine::Inactive::Include)) {
        ContentData slot;
        slot.gObj = renderer->GetNode();
        slot.num = NumberAfterLastUnderscore(slot.gObj->Name());
        for (const auto& material : renderer->Materials()) {
            if (material && material->HasProperty(kMaskMap)) slot.mats.push_back(material);
        }
        // A renderer without a fitting material is still kept: its node and number are needed for
        // pairing twins, and filling it simply sets no map.
        contentDatas.push_back(std::move(slot));
    }
}

// Setting up

void HiveActivityBookAbility::ShowContent(
    const Ref<HiveZoneActivityBookAbility>& zoneBook, const Ref<Node>& bookObj,
    const Ref<HiveZoneActivityContentDataComponent>& content) {
    zoneBook_ = zoneBook;
    bookObj_ = bookObj;
    content_ = content;
    if (const auto ui = MyApp::UI()) {
        if (const auto panel = ui->GetFirst<HiveZonePreviewStatePanel>()) {
            // Held for as long as the book entity lives; OnRemove gives it back.
            panel->IsFreezeEscape = true;
        }
    }
    bookShuYe_ = bookObj->FindDeep(kTurningPage);
    materialSets_[0] = BaseMapMaterials(bookObj->FindDeep(kLeftPage));
    materialSets_[1] = BaseMapMaterials(bookObj->FindDeep(kRightPage));
    // These two sets are filled by push_back, unlike the two above, so they are emptied first in
    // case the book is set up again.
    materialSets_[2].clear();
    materialSets_[3].clear();
    if (const auto face = FirstMaterialNamed(bookShuYe_, kTurningLeftMaterial)) {
        materialSets_[2].push_back(face);
    }
    if (const auto face = FirstMaterialNamed(bookShuYe_, kTurningRightMaterial)) {
        materialSets_[3].push_back(face);
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto& [bone, point] = kStencilAnchors[static_cast<std::size_t>(slot)];
        const auto boneNode = bookObj->FindDeep(bone);
        const auto anchor = boneNode ? boneNode->Find(point) : nullptr;
        stencilRoots_[static_cast<std::size_t>(slot)] = anchor;
        auto& set = stencils_[static_cast<std::size_t>(slot)];
        set.clear();
        // A model that lacks the bone or the point leaves this slot without stencils. Its
        // background still works, since that goes through the materials.
        if (!anchor) continue;
        for (const auto& child : anchor->Children()) {
            const auto stencil = child->GetOrAddComponent<BookStencil>();
            stencil->Init();
            set.push_back(stencil);
        }
    }
    // Must be set before UpdatePage below, because without a preloader no download is started and
    // no background can be set.
    if (zoneBook) preloader_ = zoneBook->Preloader();
    // Twins: a picture slot with the same number on the facing page.
    for (const auto [first, second] : {std::pair(0, 1), std::pair(2, 3)}) {
        // Stencils pair up when their nodes have the same name, that is, the same layout on both
        // pages. Within such a pair, slots with equal numbers become twins and each learns the
        // other's node. Slots 2 and 3 are paired in the same way as 0 and 1.
        for (const auto& stencil : stencils_[static_cast<std::size_t>(first)]) {
            for (const auto& partner : stencils_[static_cast<std::size_t>(second)]) {
                if (partner->GetNode()->Name() != stencil->GetNode()->Name()) continue;
                for (auto& slot : stencil->contentDatas) {
                    for (auto& twin : partner->contentDatas) {
                        if (twin.num != slot.num) continue;
                        slot.isTogether = twin.isTogether = true;
                        slot.oppositeObj = twin.gObj;
                        twin.oppositeObj = slot.gObj;
                    }
                }
            }
        }
    }
    for (const auto [set, offset] : {std::pair(0, -kTwinOffset), std::pair(1, kTwinOffset)}) {
        // Only the held pages are moved apart. A twin laid out at x 0.5 ends at 0.499 on the left
        // page and at 0.501 on the right; twins on the turning page are marked but stay where they
        // are.
        for (const auto& stencil : stencils_[static_cast<std::size_t>(set)]) {
            for (const auto& slot : stencil->contentDatas) {
                if (!slot.isTogether) continue;
                // The slot's node is where it is laid out, so the twin moves by the offset.
                const Vector3 at = slot.gObj->LocalPosition();
                slot.gObj->SetLocalPosition({at.x + offset, at.y, at.z});
            }
        }
    }
    // The loose page shows only while it turns.
    if (bookShuYe_) bookShuYe_->SetActive(false);
    // If the list has not arrived yet, this only hides the stencils and leaves currIndex_ at -1,
    // so OnContentDataDirty starts page 0 later.
    UpdatePage(0);
}

void HiveActivityBookAbility::OnContentDataDirty() {
    // Once an activity is shown, further loads only lengthen the list, and the reader's page must
    // not jump back to 0.
    if (currIndex_ < 0) UpdatePage(0);
}

// Questions

bool HiveActivityBookAbility::CanFlip(int delta) const {
    if (!content_ || !content_->Value()) return false;
    // With 5 activities and index 4 current, +1 gives 5 and fails, while -1 gives 3 and passes.
    const int target = currIndex_ + delta;
    return target >= 0 && target <= content_->Count() - 1;
}

bool HiveActivityBookAbility::IsOverPage(int delta) const {
    if (!content_ || !content_->Value()) return false;
    // Going back is over as soon as the index drops below 0. Going forward also needs IsLast: at
    // the end of the loaded part with more to come, both this and CanFlip are false, so the zone
    // neither turns nor shows a toast.
    if (delta < 1) return currIndex_ + delta < 0;
    return content_->IsLast() && currIndex_ + delta > content_->Count() - 1;
}

bool HiveActivityBookAbility::NeedLoadData() const {
    // With 10 loaded, index 7 leaves 2 after it and asks for more; index 6 leaves 3 and does not.
    // This gives the next load a few turns of time.
    return content_ && content_->Value() && !content_->IsLast() &&
           content_->Count() - 1 - currIndex_ < 3;
}

Ref<new_content_info> HiveActivityBookAbility::GetCurrHiveActivityModelRecord(int index) const {
    return currModel_ ? currModel_->Record(index) : nullptr;
}

Ref<BookStencil> HiveActivityBookAbility::ShownStencil(int slot) const {
    for (const auto& stencil : stencils_.at(static_cast<std::size_t>(slot))) {
        // Reads the node's own active flag, so a stencil counts as shown even while the book above
        // it is hidden.
        if (stencil->GetNode()->ActiveSelf()) return stencil;
    }
    return nullptr;
}

// Pages

Task<> HiveActivityBookAbility::UpdatePage(int index) {
    // Each call takes a new number, so that the wait for the empty background can tell whether a
    // later call has replaced it.
    const int version = ++showVersion_;
    const auto* list = content_ ? content_->Value() : nullptr;
    // A null list means that nothing has loaded; an empty list means that the load found no
    // activity. Only the latter shows the empty book.
    if (!list) {
        for (int slot = 0; slot < kSlots; ++slot) ActiveStencil(slot, false, {});
        co_return;
    }
    if (index < std::ssize(*list)) {
        UpdatePageData(index);
        InitPageState();
        co_return;
    }
    // An index past the end of a list with activities leaves the pages as they are.
    if (!list->empty()) co_return;
    // The empty book: its own background on both held pages.
    ActiveStencil(0, false, {});
    ActiveStencil(1, false, {});
    // The wait holds its own reference, because OnRemove clears the member.
    const Ref<HiveActivityBookPreloader> preloader = preloader_;
    if (!preloader) co_return;
    co_await AttachTaskToComp(engine::WaitUntil(
        [preloader] { return preloader->HasBg(HiveActivityBookPreloader::kEmptyBackground); },
        CancelTokenResource().Token(), engine::Phase::LateUpdate));
    // Activities may have arrived during the wait and filled the pages through a newer call; the
    // empty background must not cover them.
    if (IsCanceled() || version != showVersion_) co_return;
    SetPageBg(0, HiveActivityBookPreloader::kEmptyBackground, -1, nullptr);
    SetPageBg(1, HiveActivityBookPreloader::kEmptyBackground, -1, nullptr);
}

void HiveActivityBookAbility::UpdatePageData(int index) {
    const auto* list = content_ ? content_->Value() : nullptr;
    // Out of range changes nothing, the current index and model included. FlipStart would then
    // dress the pages with the old activity, so callers ask CanFlip first.
    if (!list || index < 0 || index > std::ssize(*list) - 1) return;
    currIndex_ = index;
    currModel_ = (*list)[static_cast<std::size_t>(index)];
    DownloadTextures(*currModel_, currIndex_);
    // Only a flag: Step fetches the neighbours' pictures after it has tried the pending pages, so
    // the current page's requests go out first.
    needPreDownloadImage_ = true;
}

void HiveActivityBookAbility::InitPageState() {
    // Both held pages are queued afresh here, and entries left from an earlier activity would
    // write their textures over the new ones.
    pendingPages_.clear();
    AddPage(true, true, currIndex_, currModel_);
    AddPage(true, false, currIndex_, currModel_);
    ActiveStencil(2, false, {});
    ActiveStencil(3, false, {});
    // Run at once so that textures already at hand show in this frame, not the next.
    Step();
    CheckRt();
}

void HiveActivityBookAbility::AddPage(bool isHoldPage, bool isLeftSide, int dataIndex,
                                      Ref<HiveActivityModel> model) {
    BookPageData page{.isHoldPage = isHoldPage, .isLeftSide = isLeftSide, .dataIndex = dataIndex};
    page.model = std::move(model);
    // Without a model no stencil is chosen; FillPageContent then has nothing to do, and the
    // background falls back to the empty book's.
    if (page.model) {
        page.stencil =
            ActiveStencil(page.Slot(), true, HiveActivityPage::CalActiveStencilName(*page.model));
    }
    pendingPages_.push_back(std::move(page));
}

void HiveActivityBookAbility::DropPages(bool isHoldPage, std::optional<bool> isLeftSide) {
    std::erase_if(pendingPages_, [&](const BookPageData& page) {
        // Without a side, both sides of the held or turning page are dropped.
        return page.isHoldPage == isHoldPage && (!isLeftSide || page.isLeftSide == *isLeftSide);
    });
}

Ref<BookStencil> HiveActivityBookAbility::ActiveStencil(int slot, bool on, std::string_view key) {
    Ref<BookStencil> shown;
    for (const auto& stencil : stencils_.at(static_cast<std::size_t>(slot))) {
        // Names are matched by part, and stencils that don't match are hidden in the same pass.
        // With on false the key is not looked at, so callers may pass an empty one to hide the
        // whole slot.
        const bool match = on && stencil->GetNode()->Name().find(key) != std::string::npos;
        stencil->GetNode()->SetActive(match);
        if (match) shown = stencil;
    }
    return shown;
}

void HiveActivityBookAbility::FlipStart(int delta) {
    // Saved before UpdatePageData overwrites them: during the turn one face still shows the old
    // activity.
    prevModel_ = currModel_;
    prevIndex_ = currIndex_;
    UpdatePageData(currIndex_ + delta);
    if (bookShuYe_) bookShuYe_->SetActive(true);
    if (delta > 0) {
        // Turning from activity 2 to 3: the held left page and the turning left face take 3, the
        // turning right face takes 2, and the held right page keeps 2 until FlipEnd. The entry
        // dropped here could still be waiting with the old activity for the same slot.
        DropPages(true, true);
        AddPage(true, true, currIndex_, currModel_);
        AddPage(false, true, currIndex_, currModel_);
        AddPage(false, false, prevIndex_, prevModel_);
    } else {
        // The mirror case, from 3 back to 2: the held right page and the turning right face take
        // 2, the turning left face takes 3, and the held left page keeps 3.
        DropPages(true, false);
        AddPage(true, false, currIndex_, currModel_);
        AddPage(false, true, prevIndex_, prevModel_);
        AddPage(false, false, currIndex_, currModel_);
    }
    Step();
    CheckRt();
}

void HiveActivityBookAbility::FlipEnd(int delta) {
    const bool older = delta > 0;
    ActiveStencil(2, false, {});
    ActiveStencil(3, false, {});
    DropPages(false, std::nullopt);
    // The side that kept the old activity during the turn is the one refilled now: the right page
    // after a turn to an older activity, the left after a turn to a newer one.
    DropPages(true, older ? false : true);
    AddPage(true, !older, currIndex_, currModel_);
    if (const auto& anchor = stencilRoots_[older ? 1 : 0]) anchor->SetActive(true);
    if (bookShuYe_) bookShuYe_->SetActive(false);
    // The hidden page lets go of its snapshots, which the held pages may then recycle.
    SetMaps(materialSets_[2], nullptr);
    SetMaps(materialSets_[3], nullptr);
    Step();
    // Runs after the maps were cleared and Step has set the new ones, so the preloader sees which
    // snapshots the four sets use now.
    CheckRt();
}

bool HiveActivityBookAbility::FillPageBg(const BookPageData& page) {
    const int bg = page.model ? HiveActivityPage::CalPageBgIndex(*page.model)
                              : HiveActivityBookPreloader::kEmptyBackground;
    return SetPageBg(page.Slot(), bg, page.dataIndex, page.model.get());
}

// Returns whether the background is final. A missing background clears the maps and is tried
// again; without a model the plain background is final. With a model, the snapshot for this index
// is final, and until it exists the plain background stands in and the page stays pending.
bool HiveActivityBookAbility::SetPageBg(int slot, int bgIndex, int dataIndex,
                                        const HiveActivityModel* model) {
    const auto& materials = materialSets_.at(static_cast<std::size_t>(slot));
    if (!preloader_ || !preloader_->HasBg(bgIndex)) {
        SetMaps(materials, nullptr);
        return false;
    }
    if (!model) {
        SetMaps(materials, preloader_->GetBg(bgIndex));
        return true;
    }
    if (preloader_->HasRt(dataIndex, bgIndex, *model)) {
        SetMaps(materials, preloader_->GetExistedRt(dataIndex));
        return true;
    }
    SetMaps(materials, preloader_->GetBg(bgIndex));
    return false;
}

bool HiveActivityBookAbility::FillPageContent(const BookPageData& page) {
    if (!page.stencil || !page.model) return true;
    // One missing picture keeps the page pending, yet the loop goes on, so the pictures that are
    // ready show at once.
    bool final = true;
    for (const auto& slot : page.stencil->contentDatas) {
        // Slot numbers count from 1 and records from 0: slot 3 shows Record(2).
        const auto record = page.model->Record(slot.num - 1);
        Ref<engine::Texture> texture;
        if (!record) {
            final = false;
        } else if (!IsShowRecord(*record) || record->images.empty()) {
            // A showable record without a picture shows as one that is gone.
            texture = preloader_ ? preloader_->GetDeletedTexture() : nullptr;
            final = final && texture;
        } else {
            // The key must equal the one used by DownloadTextures, first image and data index
            // alike, or the lookup would miss. The index is the page's own, since during a turn
            // the pages show two activities.
            const HiveActivityBookPreloader::ImageData key{record->images.front().image_url,
                                                           page.dataIndex};
            texture = preloader_ ? preloader_->GetTexture(key) : nullptr;
            final = final && texture;
        }
        SetMaps(slot.mats, texture);
    }
    return final;
}

void HiveActivityBookAbility::CheckRt() {
    // The preloader gets all four sets, because a snapshot may be in use on the turning page as
    // well as on a held one.
    if (preloader_) preloader_->CheckRt(materialSets_);
}

void HiveActivityBookAbility::DownloadTextures(const HiveActivityModel& activity, int dataIndex) {
    if (!preloader_) return;
    for (const auto& record : activity.Records()) {
        // The same test as in FillPageContent, so that each picture looked up there has been asked
        // for here.
        if (record && IsShowRecord(*record) && !record->images.empty()) {
            preloader_->DownloadTexture({record->images.front().image_url, dataIndex});
        }
    }
}

void HiveActivityBookAbility::PreDownloadTextures() {
    if (!preloader_ || !content_) return;
    preloader_->CheckUnloadTextures(currIndex_);
    // The next older activity goes first, then the newer one. At page 0 the second index is -1; an
    // index without an activity is skipped.
    for (const int index : {currIndex_ + 1, currIndex_ - 1}) {
        const auto activity = content_->At(index);
        if (!activity) continue;
        for (const auto& record : activity->Records()) {
            if (record && IsShowRecord(*record) && !record->images.empty()) {
                preloader_->PreloadTexture({record->images.front().image_url, index});
            }
        }
    }
}

void HiveActivityBookAbility::Step() {
    if (preloader_) preloader_->OnUpdate();
    // Walks backwards so that erasing an entry doesn't shift those still to be visited. The size
    // is signed: an empty list starts at -1 and the loop does not run.
    for (auto i = std::ssize(pendingPages_) - 1; i >= 0; --i) {
        auto& page = pendingPages_[static_cast<std::size_t>(i)];
        // The two flags clear on their own, so a finished background is not set again while
        // pictures are still awaited.
        if (page.NeedUpdateBg && FillPageBg(page)) page.NeedUpdateBg = false;
        if (page.NeedUpdateContent && FillPageContent(page)) page.NeedUpdateContent = false;
        if (!page.NeedUpdateBg && !page.NeedUpdateContent) {
            pendingPages_.erase(pendingPages_.begin() + i);
        }
    }
    if (std::exchange(needPreDownloadImage_, false)) PreDownloadTextures();
}

void HiveActivityBookAbility::OnUpdate() {
    // The node is set by ShowContent, so frames before that do no work.
    if (bookObj_) Step();
}

void HiveActivityBookAbility::OnRemove() {
    // The preloader object is shared with the zone's ability, which keeps its reference for the
    // next opening; here only this book's use of it ends.
    if (preloader_) preloader_->DestroyOnce();
    preloader_ = nullptr;
    if (const auto ui = MyApp::UI()) {
        if (const auto panel = ui->GetFirst<HiveZonePreviewStatePanel>()) {
            panel->IsFreezeEscape = false;
        }
    }
    pendingPages_.clear();
}

}  // namespace diorama
