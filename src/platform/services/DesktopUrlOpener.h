#pragma once

#include "platform/services/ProcessLauncher.h"
#include "platform/services/UrlOpener.h"

namespace engine {

// Hands the address to the desktop's opener program ("xdg-open" unless told otherwise) as its
// one argument. Without a command (headless runs) the address is only logged.
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string command = "xdg-open") : command_(std::move(command)) {}

    bool OpenURL(const std::string& address) override;

    // Waits for the openers started so far (tests, and tools that exit right after opening).
    int WaitForOpeners() { return launcher_.WaitAll(); }
    // Collects openers that have ended (a few times a second), so none lingers as a zombie.
    void ReapFinished() { launcher_.ReapFinished(); }

private:
    std::string command_;
    ProcessLauncher launcher_;
};

} // namespace engine
