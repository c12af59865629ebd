#pragma once

#include <cstdint>

// The data-update steps a record has been through, stored by number: the values never change.
enum class ReleaseDate : std::int32_t {
    UNVERSIONED = -1,
    MARCH_2018 = 1,
    MARCH_2018_161 = 2,
    APRIL_2018_MISSIONS = 3,
};

const char* ReleaseDateName(ReleaseDate date);
