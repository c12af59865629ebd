#pragma once

#include "platform/services/Reachability.h"

namespace engine {

// What the browser itself knows of the network (navigator.onLine): a probe GET to another origin
// would be refused by the page's origin rules and read as offline.
class BrowserReachability : public Reachability {
public:
    bool IsInternetReachable() const override;
};

} // namespace engine
