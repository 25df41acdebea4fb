#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace host {

enum class Fault { Drop, Duplicate, Reorder };

/// Which frames a fault strikes.
struct FaultRule {
    double share = 1;  ///< The chance for each frame, 0 to 1.
    std::string type;  ///< Only frames of this type, unless it is empty.
    int times = -1;    ///< How many frames to strike at most; negative for no limit.
};

/// One direction of the wire between the library and the host. Frames wait here until the moment
/// between two frames of the library, and can be made to suffer on the way.
class Link {
public:
    explicit Link(std::uint64_t seed) : random_(seed) {}

    /// Replaces the rule for that fault. A share of 0 ends it.
    void SetFault(Fault fault, FaultRule rule) { rules_[fault] = std::move(rule); }

    void Send(std::string frame);

    /// The frames that arrive now. A reordered one is passed over for one to three calls.
    std::vector<std::string> TakeArrived();

    void Clear() { travelling_.clear(); }

private:
    struct Travelling {
        std::string frame;
        int delay = 0;
    };

    bool Strikes(Fault fault, std::string_view frame);
    void Enqueue(std::string frame);

    std::mt19937_64 random_;
    std::map<Fault, FaultRule> rules_;
    std::vector<Travelling> travelling_;
};

}  // namespace host
