#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Tallowby::Missions {

// Mission index to progress for the current missions, in the order they were drawn: that is
// the order they are shown in and the order events reach them, so it survives a save and a load.
// Three entries at most, so a list searched in order beats any tree.
class MissionProgressMap {
public:
    using key_type = std::int32_t;
    using mapped_type = std::int32_t;
    using value_type = std::pair<key_type, mapped_type>;
    using const_iterator = std::vector<value_type>::const_iterator;

    MissionProgressMap() = default;
    MissionProgressMap(std::initializer_list<value_type> entries)
    {
        for (const auto& [index, progress] : entries)
            insert_or_assign(index, progress);
    }

    // A new index goes after the ones already held.
    mapped_type& operator[](key_type index)
    {
        if (auto it = Find(index); it != entries_.end())
            return it->second;
        return entries_.emplace_back(index, 0).second;
    }
    void insert_or_assign(key_type index, mapped_type progress) { (*this)[index] = progress; }

    mapped_type at(key_type index) const
    {
        const auto it =
            std::find_if(entries_.begin(), entries_.end(), [index](const auto& e) { return e.first == index; });
        if (it == entries_.end())
            throw std::out_of_range("no current mission " + std::to_string(index));
        return it->second;
    }
    bool contains(key_type index) const
    {
        return std::any_of(entries_.begin(), entries_.end(), [index](const auto& e) { return e.first == index; });
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Order counts: the same missions drawn in another order are another state.
    bool operator==(const MissionProgressMap&) const = default;

private:
    std::vector<value_type>::iterator Find(key_type index)
    {
        return std::find_if(entries_.begin(), entries_.end(), [index](const auto& e) { return e.first == index; });
    }

    std::vector<value_type> entries_;
};

} // namespace Tallowby::Missions
