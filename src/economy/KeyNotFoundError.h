#pragma once

#include <stdexcept>
#include <string>

// A lookup of a key that is not there. The message is the key alone, so a catcher can quote it.
class KeyNotFoundError : public std::out_of_range {
public:
    explicit KeyNotFoundError(const std::string& key) : std::out_of_range(key) {}
};
