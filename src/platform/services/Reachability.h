#pragma once

namespace engine {

// Whether the internet can be reached, as far as the device knows right now.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool IsInternetReachable() const = 0;
};

} // namespace engine
