/*
 * Asks the browser for its online flag anew on every call.
 */
#include "platform/services/browser/BrowserReachability.h"

#include <emscripten.h>

namespace engine {

bool BrowserReachability::IsInternetReachable() const
{
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

} // namespace engine
