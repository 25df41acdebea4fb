#pragma once

#include <memory>
#include <vector>

#include "base/record.h"

namespace diorama {

/// The most records that one list of a document may hold: a room's pieces, blocks or avatars.
/// A document from outside with a longer list is refused as it is read, naming the list.
inline constexpr std::size_t kMaxListedModels = 2000;

/// A document's list of records. Copies share one list. It may be null, which JSON tells from
/// empty but a walk does not; null entries are dropped as it is read.
template <class T>
class ModelList {
public:
    using Items = std::vector<Ref<T>>;

    ModelList() = default;
    ModelList(Items items) : items_(std::make_shared<Items>(std::move(items))) {}

    bool IsNull() const { return items_ == nullptr; }

    /// For changes. A null list becomes an empty one.
    Items& Edit() {
        if (!items_) items_ = std::make_shared<Items>();
        return *items_;
    }
    void push_back(Ref<T> item) { Edit().push_back(std::move(item)); }

    std::size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const Ref<T>* begin() const { return items_ ? items_->data() : nullptr; }
    const Ref<T>* end() const { return begin() + size(); }

    /// Throws OutOfRangeError if there is none.
    const Ref<T>& operator[](std::size_t index) const {
        if (index >= size()) ThrowIndexOutOfRange(static_cast<long long>(index), size());
        return begin()[index];
    }

private:
    std::shared_ptr<Items> items_;
};

}  // namespace diorama

template <class T>
struct base::Codec<diorama::ModelList<T>> {
    using List = diorama::ModelList<T>;
    static constexpr bool kNullable = true;

    static void Read(const Json& json, List& list, ReadContext& context) {
        list = List();
        if (json.is_null()) return;
        if (json.is_array() && json.size() > diorama::kMaxListedModels) {
            throw JsonError(
                fmt::format("a list of {} records, more than the {} that a document's "
                            "list may hold",
                            json.size(), diorama::kMaxListedModels));
        }
        Codec<typename List::Items>::Read(json, list.Edit(), context);
        std::erase_if(list.Edit(), [](const Ref<T>& item) { return !item; });
    }
    static Json Write(const List& list, JsonMode mode) {
        if (list.IsNull()) return nullptr;
        return Codec<typename List::Items>::Write({list.begin(), list.end()}, mode);
    }
};
