#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "base/error.h"

namespace base {

/// A growable ring buffer that serves at once as an indexed list, a stack (push and pop at the end)
/// and a queue (enqueue at the end, dequeue at the head). Position `i` is slot (head + i), wrapped
/// at the capacity. Removed slots keep their old content until overwritten. Not synchronised.
///
/// Errors: an index outside [0, Count) throws OutOfRangeError, and taking or peeking from an empty
/// list InvalidOperationError "The SequenceList is empty.".
template <class T>
class SequenceList {
public:
    /// Capacity 4, doubling.
    SequenceList() : SequenceList(4) {}
    /// `addLength` slots more at each growth, or twice the capacity for 0. A capacity below 1 grows
    /// to at least 1.
    explicit SequenceList(int capacity, int addLength = 0)
        : addLength(addLength), array_(std::max(capacity, 0)), capacity_(std::max(capacity, 0)) {}

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    bool IsReadOnly() const { return false; }

    const T& operator[](int index) const { return array_[Slot(index)]; }
    T& operator[](int index) { return array_[Slot(index)]; }

    void Add(T item) { Append(std::move(item)); }
    void Push(T item) { Append(std::move(item)); }
    void Enqueue(T item) { Append(std::move(item)); }

    T Pop() {
        ThrowIfEmpty();
        eIndex_ = GetLastIndex(eIndex_);
        T item = array_[eIndex_];
        isForward_ = GetIsForward();
        --count_;
        return item;
    }

    T Dequeue() {
        ThrowIfEmpty();
        T item = array_[hIndex_];
        hIndex_ = GetNextIndex(hIndex_);
        isForward_ = GetIsForward();
        --count_;
        return item;
    }

    const T& PeekStack() const {
        ThrowIfEmpty();
        return array_[GetLastIndex(eIndex_)];
    }

    const T& PeekQueue() const {
        ThrowIfEmpty();
        return array_[hIndex_];
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    int IndexOf(const T& item) const {
        for (int i = 0; i < count_; ++i) {
            if (array_[Wrap(hIndex_ + i)] == item) return i;
        }
        return -1;
    }

    /// Moves the later elements one place toward the head.
    T RemoveAt(int index) {
        const int slot = Slot(index);
        T item = array_[slot];
        for (int i = index; i + 1 < count_; ++i) {
            array_[Wrap(hIndex_ + i)] = array_[Wrap(hIndex_ + i + 1)];
        }
        eIndex_ = GetLastIndex(eIndex_);
        --count_;
        isForward_ = GetIsForward();
        return item;
    }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }

    /// Copies the elements, from position 0 on, into `array` from `arrayIndex`.
    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0) throw OutOfRangeError("ArrayIndex is less than 0.");
        if (static_cast<long long>(array.size()) - arrayIndex < count_) {
            throw ArgumentError(
                "The number of elements in the source is greater than the available space from "
                "arrayIndex to the end of the destinationarray.");
        }
        for (int i = 0; i < count_; ++i) array[arrayIndex + i] = array_[Wrap(hIndex_ + i)];
    }

    std::vector<T> ToArray() const {
        std::vector<T> copy(count_);
        CopyTo(copy, 0);
        return copy;
    }

    /// Empties the list and keeps the slots.
    void Clear() {
        count_ = 0;
        hIndex_ = 0;
        eIndex_ = 0;
        isForward_ = true;
    }

    /// Empties the list, on a fresh array of `capacity` slots when that is above 0.
    void Clear(int capacity) {
        if (capacity > 0) {
            array_ = std::vector<T>(capacity);
            capacity_ = capacity;
        }
        Clear();
    }

    /// Visits the live elements from position 0.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        Iterator(const SequenceList* list, int position) : list_(list), position_(position) {}
        const T& operator*() const { return (*list_)[position_]; }
        const T* operator->() const { return &**this; }
        Iterator& operator++() {
            ++position_;
            return *this;
        }
        Iterator operator++(int) { return std::exchange(*this, Iterator(list_, position_ + 1)); }
        bool operator==(const Iterator& other) const { return position_ == other.position_; }

    private:
        const SequenceList* list_ = nullptr;
        int position_ = 0;
    };

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

    /// How many slots the next growth adds; 0 doubles the capacity.
    int addLength;

private:
    int Slot(int index) const {
        if (index < 0) throw OutOfRangeError("Index is less than 0.");
        if (index >= count_) throw OutOfRangeError("Index is equal to or greater than Count.");
        return Wrap(hIndex_ + index);
    }

    int Wrap(int slot) const { return slot >= capacity_ ? slot - capacity_ : slot; }
    int GetNextIndex(int i) const { return i + 1 >= capacity_ ? 0 : i + 1; }
    int GetLastIndex(int i) const { return i - 1 < 0 ? capacity_ - 1 : i - 1; }
    bool GetIsForward() const { return hIndex_ < eIndex_; }

    void ThrowIfEmpty() const {
        if (count_ < 1) throw InvalidOperationError("The SequenceList is empty.");
    }

    void Append(T item) {
        if (count_ == capacity_) Grow();
        array_[eIndex_] = std::move(item);
        eIndex_ = GetNextIndex(eIndex_);
        isForward_ = GetIsForward();
        ++count_;
    }

    void Grow() {
        // A capacity of 0 that doubles would stay 0, and a step below 1 would make no room.
        const int grown =
            std::max(addLength == 0 ? capacity_ * 2 : capacity_ + addLength, capacity_ + 1);
        std::vector<T> array(grown);
        for (int i = 0; i < count_; ++i) array[i] = std::move(array_[Wrap(hIndex_ + i)]);
        array_ = std::move(array);
        capacity_ = grown;
        hIndex_ = 0;
        eIndex_ = count_;
        isForward_ = count_ > 0;
    }

    std::vector<T> array_;
    int capacity_;
    int eIndex_ = 0;
    int hIndex_ = 0;
    bool isForward_ = true;
    int count_ = 0;
};

}  // namespace base
