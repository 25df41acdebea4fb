#pragma once

#include <optional>
#include <string>

#include "base/connection.h"
#include "base/task.h"

namespace diorama {

/// Where table files come from. The asset service reads the tables, so the tables cannot depend on
/// it: it is given to SchemaTool as one of these.
class TableSource : public Object {
public:
    /// An open load of a text asset.
    struct Handle {
        std::optional<std::string> bytes;  ///< None if the load failed.
        Connection hold;                   ///< Releases the load when it ends.
    };

    /// None if no package has the address or the load fails.
    virtual std::optional<std::string> LoadBytesSync(const std::string& address) = 0;

    /// None if no package has the address.
    virtual Task<std::optional<Handle>> LoadHandleAsync(std::string address) = 0;
};

}  // namespace diorama
