/*
 * Turns a sorting layer's name into its index from back to front by a linear search, logging each
 * unknown name once.
 */
#include "platform/render/SortingLayers.h"

#include "platform/Log.h"

#include <algorithm>

namespace engine {

SortingLayers::SortingLayers() : SortingLayers({"Background", "Default", "Foreground", "Effects"}) {}

SortingLayers::SortingLayers(std::vector<std::string> backToFront) : names_(std::move(backToFront))
{
    // Order falls back to this name, so a list without it gets it at index 0; otherwise that
    // fallback would recurse without end.
    if (std::find(names_.begin(), names_.end(), "Default") == names_.end())
        names_.insert(names_.begin(), "Default");
}

int SortingLayers::Order(std::string_view name) const
{
    if (name.empty())
        name = "Default";
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return int(i);
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::Warning("[SortingLayers] unknown sorting layer \"" + std::string(name) + "\", drawn as Default");
    }
    return Order("Default");
}

} // namespace engine
