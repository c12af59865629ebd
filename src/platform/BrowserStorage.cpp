/*
 * Calls the page's quorPersist function when Module has one; outside Emscripten the body is empty.
 */
#include "platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::BrowserStorage {

void Persist()
{
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.quorPersist)
            Module.quorPersist();
    });
#endif
}

} // namespace engine::BrowserStorage
