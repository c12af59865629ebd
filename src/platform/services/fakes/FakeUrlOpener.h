#pragma once

#include "platform/services/UrlOpener.h"

#include <vector>

namespace engine {

// Records the addresses the game opened; refuses what the desktop opener refuses.
class FakeUrlOpener : public UrlOpener {
public:
    bool OpenURL(const std::string& address) override
    {
        if (!IsOpenable(address)) {
            refused.push_back(address);
            return false;
        }
        opened.push_back(address);
        return true;
    }

    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

} // namespace engine
