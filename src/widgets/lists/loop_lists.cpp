/*
 * Supplies cells to loop scroll views and takes them back: GetObject hands out a parked cell or
 * instantiates a template, and ReturnObject parks the cell under the list's own node for reuse.
 * The variants differ in how they pick the template: one path, a name looked up per index, or a
 * fixed head with one template for the rest.
 */
#include "widgets/lists/loop_lists.h"

namespace diorama {

using engine::Node;
using engine::PointerEvent;

REGISTER_TYPE(CustomLoopVerticalScrollRect);
REGISTER_TYPE(CustomLoopHorizontalScrollRect);
REGISTER_TYPE(CustomLoopHorizontalScrollRect_Drag);
REGISTER_TYPE(CustomLoopGalleryScrollRect);
REGISTER_TYPE(MultiTypeVerticalScrollRect);
REGISTER_TYPE(MutiLoopVerticalScrollRect);

void CustomLoopScrollRect::Resize(int count, bool isRefresh) {
    totalCount = count;
    isRefresh ? RefreshCells() : RefillCells();
}

void CustomLoopScrollRect::Park(const Ref<Node>& cell) const {
    // Deactivated before the move, so the cell is never active under its new parent.
    cell->SetActive(false);
    cell->SetParent(GetNode());
}

Ref<Node> CustomLoopScrollRect::TakeFrom(Pool& pool) {
    // Entries can be null by now; dropping them first means back() yields a real cell and a pool
    // of nulls counts as empty.
    std::erase(pool, nullptr);
    if (pool.empty()) return nullptr;
    const Ref<Node> cell = pool.back();
    pool.pop_back();
    return cell;
}

void CustomLoopScrollRect::ProvideData(const Ref<Node>& cell, int index) {
    if (provideData) provideData(cell, index);
}

void CustomLoopScrollRect::OnDestroy() {
    LoopScrollRect::OnDestroy();
    provideData = nullptr;
}

void SingleTemplateScrollRect::EnsureSize(int count, bool isRefresh, UIType uIType) {
    // Resolved until a path is found, then kept: a later call with another uIType still uses the
    // first template. While it is empty, GetObject returns null.
    if (path_.empty()) path_ = UITypeConst::GetPrefabUrl(uIType).value_or("");
    Resize(count, isRefresh);
}

Ref<Node> SingleTemplateScrollRect::GetObject(int) {
    if (path_.empty()) return nullptr;
    const Ref<Node> parked = TakeFrom(pool_);
    return parked ? parked : UITypeConst::Instantiate(path_);
}

void SingleTemplateScrollRect::ReturnObject(const Ref<Node>& cell) {
    Park(cell);
    pool_.push_back(cell);
}

std::vector<Ref<Node>> CustomLoopVerticalScrollRect::GetChildrenItem() const {
    if (!Content()) return {};
    const auto cells = Content()->GetNode()->Children();
    return {cells.begin(), cells.end()};
}

void CustomLoopVerticalScrollRect::OnBeginDrag(PointerEvent& event) {
    ScrollRect::OnBeginDrag(event);
    if (onScrollStartDrag) onScrollStartDrag(event);
}

void CustomLoopVerticalScrollRect::OnEndDrag(PointerEvent& event) {
    ScrollRect::OnEndDrag(event);
    if (onScrollEndDrag) onScrollEndDrag(NormalizedPosition(), event);
}

void CustomLoopHorizontalScrollRect_Drag::OnBeginDrag(PointerEvent& event) {
    ScrollRect::OnBeginDrag(event);
    if (dragStart) dragStart();
}

void CustomLoopHorizontalScrollRect_Drag::OnEndDrag(PointerEvent& event) {
    ScrollRect::OnEndDrag(event);
    // Stops before dragEnd runs, so a movement the callback starts isn't cancelled here.
    StopMovement();
    if (dragEnd) dragEnd();
}

void MultiTypeVerticalScrollRect::RegisterPrefab(const Ref<Node>& prefab,
                                                 const std::string& prefabName) {
    // Registering a name again replaces its template; cells already parked under that name stay in
    // use.
    if (prefab && !prefabName.empty()) prefabDict_[prefabName] = prefab;
}

void MultiTypeVerticalScrollRect::OnEndDrag(PointerEvent& event) {
    ScrollRect::OnEndDrag(event);
    if (onEndDragDelegate) onEndDragDelegate(event);
}

Ref<Node> MultiTypeVerticalScrollRect::GetObject(int index) {
    const std::string name = PrefabTypeSource->GetPrefabName(index);
    // Indexing creates an empty pool for a name not met before.
    if (const Ref<Node> parked = TakeFrom(prefabReuseDict_[name])) return parked;
    const auto prefab = prefabDict_.find(name);
    if (prefab == prefabDict_.end()) throw Error("the list {} has no template {}", Name(), name);
    return prefab->second->Instantiate();
}

void MultiTypeVerticalScrollRect::ReturnObject(const Ref<Node>& cell) {
    Park(cell);
    const std::string& name = cell->Name();
    // "Row(Clone)" is pooled under "Row"; a name without the suffix is kept whole. Reuse needs
    // this key to equal what GetPrefabName returns.
    prefabReuseDict_[name.substr(0, name.find("(Clone)"))].push_back(cell);
}

Ref<Node> MutiLoopVerticalScrollRect::GetObject(int index) {
    if (index == 0) return specialHeadGo_;
    const Ref<Node> parked = TakeFrom(pool_);
    return parked ? parked : loopPrefabTemplate_->Instantiate();
}

void MutiLoopVerticalScrollRect::ReturnObject(const Ref<Node>& cell) {
    Park(cell);
    // The head stays out of the pool, or GetObject could hand it out for an index other than 0.
    if (cell != specialHeadGo_) pool_.push_back(cell);
}

}  // namespace diorama
