#pragma once

#include <iterator>
#include <vector>

#include "base/namespaces.h"

namespace base {

/// A vector borrowed from a pool for one scope, so that steady code allocates nothing. Main thread
/// only.
template <class T>
class ScratchVector : public std::vector<T> {
public:
    ScratchVector() {
        if (Spares().empty()) return;
        this->swap(Spares().back());
        Spares().pop_back();
    }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    ~ScratchVector() {
        this->clear();
        if (this->capacity() > 0) Spares().emplace_back().swap(*this);
    }

private:
    static std::vector<std::vector<T>>& Spares() {
        static auto& spares = *new std::vector<std::vector<T>>;  // Outlives every borrower.
        return spares;
    }
};

/// A copy of a range for a walk during which the range may change:
///
///     for (const auto& child : Snapshot(children_)) child->Destroy();
template <class T>
class Snapshot : public ScratchVector<T> {
public:
    template <class Range>
    explicit Snapshot(const Range& range) {
        this->assign(std::begin(range), std::end(range));
    }
};

template <class Range>
Snapshot(const Range& range) -> Snapshot<std::remove_cvref_t<decltype(*std::begin(range))>>;

}  // namespace base
