/*
 * Checks an address before starting the opener command with it; a refused one starts nothing and
 * returns false, while an empty command counts as success.
 */
#include "platform/services/DesktopUrlOpener.h"

#include "platform/Log.h"

namespace engine {

bool DesktopUrlOpener::OpenURL(const std::string& address)
{
    if (!IsOpenable(address)) {
        Log::Warning("[UrlOpener] Refused to open \"" + address +
                     "\": only http, https and market addresses are opened");
        return false;
    }
    Log::Info("[UrlOpener] OpenURL(" + address + ")");
    return command_.empty() || launcher_.Launch({command_, address});
}

} // namespace engine
