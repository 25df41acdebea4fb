/*
 * Holds a function that undoes a subscription and runs it at most once, on Disconnect, on
 * destruction or when another connection is assigned over it.
 */
#pragma once

#include <functional>
#include <utility>

#include "base/namespaces.h"

namespace base {

/// A subscription that ends with its scope.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
    ~Connection() { Disconnect(); }

    Connection& operator=(Connection other) noexcept {
        disconnect_.swap(other.disconnect_);
        return *this;
    }

    void Disconnect() {
        // Emptied before the call, so a nested Disconnect finds nothing to run.
        if (const auto disconnect = std::exchange(disconnect_, {})) disconnect();
    }

private:
    std::function<void()> disconnect_;
};

}  // namespace base
