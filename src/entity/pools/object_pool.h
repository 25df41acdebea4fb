#pragma once

#include <unordered_map>
#include <vector>

#include "base/delegate.h"
#include "base/global.h"

namespace diorama {

/// A stack of spare values, and a factory for when it is empty.
template <class T>
class Pool {
public:
    using Factory = Delegate<T()>;

    virtual ~Pool() = default;

    int CurCount() const { return static_cast<int>(cacheStack_.size()); }
    void SetFactoryMethod(Factory factory) { factory_ = std::move(factory); }

    /// The value recycled last, or a new one.
    virtual T Allocate() {
        if (cacheStack_.empty()) return factory_();
        T spare = std::move(cacheStack_.back());
        cacheStack_.pop_back();
        return spare;
    }

    /// Tells whether the pool took it.
    virtual bool Recycle(T obj) = 0;

    /// Drops the spares, showing each to `onClearItem` first, newest first.
    void Clear(const Action<T&>& onClearItem = {}) {
        for (auto spares = std::exchange(cacheStack_, {}); !spares.empty(); spares.pop_back()) {
            if (onClearItem) onClearItem(spares.back());
        }
    }

protected:
    Factory factory_;
    std::vector<T> cacheStack_;
};

/// A pool without a bound, which resets what it takes back.
template <class T>
class SimpleObjectPool : public Pool<T> {
public:
    explicit SimpleObjectPool(Pool<T>::Factory factoryMethod, Action<T&> resetMethod = {},
                              int initCount = 0)
        : resetMethod_(std::move(resetMethod)) {
        this->SetFactoryMethod(std::move(factoryMethod));
        while (this->CurCount() < initCount) this->cacheStack_.push_back(this->factory_());
    }

    bool Recycle(T obj) override {
        if (resetMethod_) resetMethod_(obj);
        this->cacheStack_.push_back(std::move(obj));
        return true;
    }

private:
    Action<T&> resetMethod_;
};

/// The base of a class `T` whose instances go back to a pool of their own.
template <class T>
class PoolableObject : public Object {
public:
    static Ref<T> Allocate() {
        const Ref<T> object = Global<Spares>::Get().Allocate();
        object->inPool_ = false;
        return object;
    }

    /// Does nothing if it is in the pool already.
    void Recycle2Cache() {
        if (inPool_) return;
        OnRecycle();
        inPool_ = true;
        Global<Spares>::Get().Recycle(static_cast<T*>(this));
    }

protected:
    virtual void OnRecycle() = 0;

private:
    struct Spares : SimpleObjectPool<Ref<T>> {
        Spares() : SimpleObjectPool<Ref<T>>([] { return New<T>(); }) {}
    };

    bool inPool_ = false;
};

/// Empty containers that keep their storage. One that is needed only for a scope is better a
/// ScratchVector or a Snapshot, which give themselves back.
template <class Container>
class ContainerPool {
public:
    static Container Get() { return Global<Spares>::Get().Allocate(); }

    static void Release(Container&& toRelease) {
        toRelease.clear();
        Global<Spares>::Get().Recycle(std::move(toRelease));
    }

private:
    struct Spares : SimpleObjectPool<Container> {
        Spares() : SimpleObjectPool<Container>(&Make) {}
    };

    static Container Make() {
        Container fresh;
        fresh.reserve(8);
        return fresh;
    }
};

template <class T>
using ListPool = ContainerPool<std::vector<T>>;

template <class Key, class Value>
using DictionaryPool = ContainerPool<std::unordered_map<Key, Value>>;

}  // namespace diorama
