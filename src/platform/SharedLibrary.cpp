/*
 * Wraps dlopen and dlsym, reporting failure as an empty result with optional text that includes
 * the loader's reason.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

std::string LoaderError()
{
    const char* reason = dlerror();
    return reason ? reason : "unknown reason";
}

} // namespace

std::optional<SharedLibrary> SharedLibrary::Open(const std::string& name, std::string* error)
{
    // Local: its symbols must not stand in for anyone else's.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error)
            *error = "cannot load " + name + " (" + LoaderError() + ")";
        return std::nullopt;
    }
    return SharedLibrary(name, handle);
}

void* SharedLibrary::FindSymbol(const char* symbol, std::string* error) const
{
    // Clears any error left by an earlier call, so the reason reported below belongs to this
    // lookup. The text is read only on failure.
    dlerror();
    void* address = dlsym(handle_, symbol);
    if (!address && error)
        *error = name_ + " has no " + symbol + " (" + LoaderError() + ")";
    return address;
}

} // namespace engine
