#pragma once

#include <memory>
#include <vector>

#include "base/ref.h"

namespace diorama {

/// Where the framework's objects come from, and the capacities of the bounded pools. Objects are
/// counted references, which stay valid as long as anybody holds them, so none is ever reused.
class CSOPool {
public:
    struct Capacity {
        const TypeInfo* type = nullptr;
        int InitLength = 5;
        int MaxLength = 20;
    };

    template <class T>
    static Ref<T> Get() {
        return New<T>();
    }

    template <class T>
    static void SetCapacity(int initLength, int maxLength) {
        AddCapacity({&TypeOf<T>(), initLength, maxLength});
    }

    /// The first capacity that was set for `T` or one of its bases, or else the default.
    template <class T>
    static Capacity GetCapacity() {
        return FindCapacity(TypeOf<T>());
    }

private:
    static void AddCapacity(const Capacity& capacity);
    static Capacity FindCapacity(const TypeInfo& type);
};

/// An object that wants to know when it leaves and enters a BoundedObjectPool.
class ICSOPoolObject {
public:
    virtual ~ICSOPoolObject() = default;

    virtual void OnPOActivate() {}
    virtual void OnPODeactivate() {}
    /// Whether the pool makes it as new each time it hands it out.
    virtual bool UseDefaultReset() const { return true; }

    bool InPool = false;
};

/// Keeps plain objects for reuse, up to the capacity that CSOPool has for them.
template <class T>
class BoundedObjectPool {
public:
    BoundedObjectPool() {
        const CSOPool::Capacity capacity = CSOPool::GetCapacity<T>();
        pool_.reserve(capacity.InitLength);
        maxSize_ = capacity.MaxLength;
    }

    std::unique_ptr<T> Get() {
        if (pool_.empty()) pool_.push_back(std::make_unique<T>());
        std::unique_ptr<T> object = std::move(pool_.back());
        pool_.pop_back();
        if constexpr (kHasHooks) {
            if (object->UseDefaultReset()) *object = T();
            object->OnPOActivate();
            object->InPool = false;
        } else {
            *object = T();
        }
        return object;
    }

    void Release(std::unique_ptr<T> object) {
        if (!object) return;
        if constexpr (kHasHooks) object->OnPODeactivate();
        if (Count() >= maxSize_) return;
        if constexpr (kHasHooks) object->InPool = true;
        pool_.push_back(std::move(object));
    }

    void Clear() { pool_.clear(); }
    int Count() const { return static_cast<int>(pool_.size()); }

private:
    static constexpr bool kHasHooks = std::is_base_of_v<ICSOPoolObject, T>;

    std::vector<std::unique_ptr<T>> pool_;
    int maxSize_ = 0;
};

}  // namespace diorama
