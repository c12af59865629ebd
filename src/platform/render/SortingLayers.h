#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers, back to front. Sprites, particles and lines on a later layer draw over
// those on an earlier one whatever their order in layer.
class SortingLayers {
public:
    SortingLayers();
    explicit SortingLayers(std::vector<std::string> backToFront);

    // The layer's place back to front; an unknown name counts as "Default" (logged once).
    int Order(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    mutable std::vector<std::string> warned_;
};

} // namespace engine
