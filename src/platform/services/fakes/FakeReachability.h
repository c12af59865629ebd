/*
 * Reports whatever reachability the test has set, starting as reachable.
 */
#pragma once

#include "platform/services/Reachability.h"

namespace engine {

class FakeReachability : public Reachability {
public:
    bool IsInternetReachable() const override { return reachable; }
    bool reachable = true;
};

} // namespace engine
