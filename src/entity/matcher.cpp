#include "entity/matcher.h"

#include "entity/cobject.h"

namespace diorama {

CSOMatcher& CSOMatcher::Filter(bool (*filter)(const Ref<CObject>&)) {
    filter_ = filter;
    return *this;
}

CSOMatcher& CSOMatcher::OnlySon(bool onlySon) {
    onlySon_ = onlySon;
    return *this;
}

bool CSOMatcher::Check(const Ref<CObject>& cso, bool isSon) const {
    const auto present = [&](const TypeInfo* type) { return cso->HasComp(*type); };
    return std::ranges::all_of(allof_, present) &&
           (anyof_.empty() || std::ranges::any_of(anyof_, present)) &&
           std::ranges::none_of(noneof_, present) && (!filter_ || filter_(cso)) &&
           (!onlySon_ || isSon);
}

}  // namespace diorama
