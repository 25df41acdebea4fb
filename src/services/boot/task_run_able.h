#pragma once

#include <optional>

#include "base/delegate.h"
#include "base/task.h"

namespace diorama {

/// A piece of the cold start. Whoever asks first starts it, and all get the same outcome.
class ITaskRunAble : public Object {
public:
    virtual Task<> RunAsync() = 0;
    virtual std::string_view Key() const = 0;

    /// Has the next RunAsync run it again.
    virtual void Reset() = 0;
};

/// Runs a function once. A call from inside the function gets the run that is under way.
class TaskRunDecorate {
public:
    explicit TaskRunDecorate(std::function<Task<>()> initializeFunc)
        : initializeFunc_(std::move(initializeFunc)) {}

    Task<> RunAsync();
    void Reset() { initializeTask_.reset(); }

private:
    std::function<Task<>()> initializeFunc_;
    std::optional<Task<>> initializeTask_;
};

class AbsTaskRunAble : public ITaskRunAble {
public:
    explicit AbsTaskRunAble(std::string_view key) : key_(key) {}

    Task<> RunAsync() final { return decorate_.RunAsync(); }
    std::string_view Key() const final { return key_; }
    void Reset() final { decorate_.Reset(); }

private:
    virtual Task<> InnerRunAsync() = 0;

    std::string key_;
    TaskRunDecorate decorate_{[this] { return InnerRunAsync(); }};
};

}  // namespace diorama
