#pragma once

#include <string>
#include <string_view>

namespace engine {

// Opens an address in the device's browser or store app.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Returns whether the address was handed on; refused addresses are logged.
    virtual bool OpenURL(const std::string& address) = 0;

    // Only web pages and store pages are opened: http, https and market addresses, without
    // control characters. Everything else (file:, javascript:, custom handlers) is refused.
    static bool IsOpenable(std::string_view address);
};

} // namespace engine
