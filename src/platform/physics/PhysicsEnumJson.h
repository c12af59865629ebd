#pragma once

// Physics enumerations read and written by name in scene files ("Kinematic"); their numbers are
// accepted too. An unknown name is a load error, never a silent default.

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>
#include <string>

namespace engine::detail {

template <typename E, std::size_t N>
void EnumFromJson(const nlohmann::json& j, E& value, const std::array<const char*, N>& names)
{
    if (j.is_number_integer()) {
        const auto n = j.get<long long>();
        if (n >= 0 && static_cast<std::size_t>(n) < N) {
            value = static_cast<E>(n);
            return;
        }
    } else if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < N; ++i) {
            if (s == names[i]) {
                value = static_cast<E>(i);
                return;
            }
        }
    }
    std::string expected;
    for (const char* name : names)
        expected += (expected.empty() ? "" : ", ") + std::string(name);
    throw std::invalid_argument("expected one of " + expected + ", got " + j.dump());
}

template <typename E, std::size_t N>
void EnumToJson(nlohmann::json& j, E value, const std::array<const char*, N>& names)
{
    j = names.at(static_cast<std::size_t>(value));
}

} // namespace engine::detail
