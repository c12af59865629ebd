#pragma once

#include <string>
#include <string_view>

namespace engine {

// The device's language as the platform names it. Chinese comes with its script when the device
// says which.
enum class SystemLanguage {
    Unknown,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Swedish,
    Turkish,
};
const char* ToString(SystemLanguage language);

class Device {
public:
    virtual ~Device() = default;

    virtual void Vibrate() = 0;
    virtual SystemLanguage GetSystemLanguage() const = 0;
    virtual std::string ApplicationVersion() const = 0;
};

} // namespace engine
