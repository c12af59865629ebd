#include "platform/services/browser/BrowserUrlOpener.h"

#include "platform/Log.h"

#include <emscripten.h>

EM_JS(void, quor_open_in_new_tab, (const char* address), {
    // "noopener": the opened page gets no handle back to the game's page (and window.open then
    // answers null even when the tab opened, so there is nothing to check).
    window.open(UTF8ToString(address), '_blank', 'noopener');
});

namespace engine {

bool BrowserUrlOpener::OpenURL(const std::string& address)
{
    if (!IsOpenable(address)) {
        Log::Warning("[UrlOpener] refused to open " + address);
        return false;
    }
    quor_open_in_new_tab(address.c_str());
    Log::Info("[UrlOpener] opened " + address);
    return true;
}

} // namespace engine
