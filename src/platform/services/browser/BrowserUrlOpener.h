#pragma once

#include "platform/services/UrlOpener.h"

namespace engine {

// Opens web and store addresses in a new browser tab, after the same checks as the desktop's.
class BrowserUrlOpener : public UrlOpener {
public:
    bool OpenURL(const std::string& address) override;
};

} // namespace engine
