#pragma once

#include <string>

namespace diorama {

/// The identifier of the build that last wrote the sandbox. Package versions that were chosen for
/// another build, or from another server, must not be used.
class AppBootFootPrint {
public:
    /// Reads it; if there is none, the running build's is written.
    void Load();

    /// Whether the build has changed, or a developer's server is in use.
    bool IsDirty() const;

    /// Writes the running build's. If that fails, the next start finds it dirty again.
    void Coverage();

private:
    std::string footPrint_;
};

}  // namespace diorama
