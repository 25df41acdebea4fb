#pragma once

#include <initializer_list>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/error.h"

namespace base {

/// Lets a table keyed by std::string be searched by view or literal, without allocating.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};

/// For tables whose order nobody sees.
template <class Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

namespace detail {

/// What OrderedMap and OrderedSet share: entries in a list, and a hash index into it.
template <class Key, class Entry, class Hash>
class OrderedTable {
    static constexpr bool kTextKeys = std::is_same_v<Key, std::string>;

public:
    using key_type = Key;
    using value_type = Entry;
    using iterator = std::list<Entry>::iterator;
    using const_iterator = std::list<Entry>::const_iterator;
    using KeyView = std::conditional_t<kTextKeys, std::string_view, const Key&>;

    OrderedTable() = default;
    OrderedTable(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) insert(entry);
    }
    OrderedTable(const OrderedTable& other) {
        for (const Entry& entry : other) insert(entry);
    }
    OrderedTable(OrderedTable&&) noexcept = default;
    OrderedTable& operator=(OrderedTable other) noexcept {
        entries_.swap(other.entries_);
        index_.swap(other.index_);
        return *this;
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator find(KeyView key) {
        const auto found = index_.find(key);
        return found == index_.end() ? end() : found->second;
    }
    const_iterator find(KeyView key) const { return const_cast<OrderedTable*>(this)->find(key); }
    bool contains(KeyView key) const { return index_.contains(key); }

    /// Appends the entry, unless its key is there already.
    std::pair<iterator, bool> insert(Entry entry) {
        if (const auto found = find(KeyOf(entry)); found != end()) return {found, false};
        return {Append(std::move(entry)), true};
    }

    // An entry dies once the table is whole again, since its destructor may come back here.
    iterator erase(const_iterator position) {
        const auto next = entries_.erase(std::next(position), std::next(position));
        std::list<Entry> dying;
        index_.erase(KeyOf(*position));
        dying.splice(dying.end(), entries_, position);
        return next;
    }
    std::size_t erase(KeyView key) {
        const auto found = find(key);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }
    void clear() {
        index_.clear();
        std::list<Entry>().swap(entries_);
    }

    template <class Predicate>
    std::size_t EraseIf(Predicate doomed) {
        const std::size_t before = size();
        for (auto entry = begin(); entry != end();) {
            entry = doomed(*entry) ? erase(entry) : std::next(entry);
        }
        return before - size();
    }

    /// Equal entries in the same order.
    bool operator==(const OrderedTable& other) const
        requires std::equality_comparable<Entry>
    {
        return entries_ == other.entries_;
    }

protected:
    template <class... Args>
    iterator Append(Args&&... args) {
        const auto entry = entries_.emplace(entries_.end(), std::forward<Args>(args)...);
        index_.emplace(KeyOf(*entry), entry);
        return entry;
    }

private:
    static const Key& KeyOf(const Entry& entry) {
        if constexpr (std::is_same_v<Key, Entry>) {
            return entry;
        } else {
            return entry.first;
        }
    }

    std::list<Entry> entries_;
    // Text keys are indexed by views of the entries, which never move.
    std::conditional_t<kTextKeys, std::unordered_map<std::string_view, iterator>,
                       std::unordered_map<Key, iterator, Hash>>
        index_;
};

}  // namespace detail

/// A hash map that keeps insertion order. Adding or removing one entry disturbs no other, nor any
/// iterator to one. Its operations are named as the standard containers' are.
template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap : public detail::OrderedTable<Key, std::pair<const Key, Value>, Hash> {
    using Table = detail::OrderedTable<Key, std::pair<const Key, Value>, Hash>;

public:
    using mapped_type = Value;
    using Table::Table;
    using typename Table::iterator;
    using typename Table::KeyView;

    template <class... Args>
    std::pair<iterator, bool> try_emplace(KeyView key, Args&&... args) {
        if (const auto found = this->find(key); found != this->end()) return {found, false};
        return {this->Append(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(std::forward<Args>(args)...)),
                true};
    }

    /// A key that is there already keeps its place.
    void insert_or_assign(KeyView key, Value value) {
        const auto [entry, added] = try_emplace(key, std::move(value));
        if (!added) entry->second = std::move(value);
    }

    Value& operator[](KeyView key) { return try_emplace(key).first->second; }

    /// The value, or null if the key is absent.
    Value* Find(KeyView key) {
        const auto found = this->find(key);
        return found == this->end() ? nullptr : &found->second;
    }
    const Value* Find(KeyView key) const { return const_cast<OrderedMap*>(this)->Find(key); }

    /// A copy of the value, or `fallback` if the key is absent.
    Value Get(KeyView key, Value fallback = Value()) const {
        const Value* value = Find(key);
        return value ? *value : std::move(fallback);
    }

    /// Throws OutOfRangeError if the key is absent.
    Value& at(KeyView key) {
        if (Value* value = Find(key)) return *value;
        throw OutOfRangeError("the key is not in the map");
    }
    const Value& at(KeyView key) const { return const_cast<OrderedMap*>(this)->at(key); }
};

/// A hash set that keeps insertion order.
template <class Key, class Hash = std::hash<Key>>
class OrderedSet : public detail::OrderedTable<Key, Key, Hash> {
public:
    using detail::OrderedTable<Key, Key, Hash>::OrderedTable;
};

}  // namespace base
