/*
 * Loads libcurl at run time and fills a table of function pointers, handing it out only when every
 * lookup has succeeded. Global set-up comes last, through the table's own pointer, so a library
 * lacking a function is never initialised.
 */
#include "platform/services/CurlLibrary.h"

#include "platform/SharedLibrary.h"

#include <mutex>

namespace engine {

std::unique_ptr<const CurlLibrary> CurlLibrary::Open(const std::string& name, std::string* error)
{
    const std::optional<SharedLibrary> library = SharedLibrary::Open(name, error);
    if (!library)
        return nullptr;
    auto curl = std::make_unique<CurlLibrary>();
    // The chain stops at the first function that is missing, so the later pointers stay null and
    // the half-filled table is discarded below.
    const bool found = library->Find("curl_global_init", curl->global_init, error) &&
                       library->Find("curl_multi_init", curl->multi_init, error) &&
                       library->Find("curl_multi_cleanup", curl->multi_cleanup, error) &&
                       library->Find("curl_multi_wakeup", curl->multi_wakeup, error) &&
                       library->Find("curl_multi_perform", curl->multi_perform, error) &&
                       library->Find("curl_multi_poll", curl->multi_poll, error) &&
                       library->Find("curl_multi_info_read", curl->multi_info_read, error) &&
                       library->Find("curl_multi_add_handle", curl->multi_add_handle, error) &&
                       library->Find("curl_multi_remove_handle", curl->multi_remove_handle, error) &&
                       library->Find("curl_easy_init", curl->easy_init, error) &&
                       library->Find("curl_easy_setopt", curl->easy_setopt, error) &&
                       library->Find("curl_easy_getinfo", curl->easy_getinfo, error) &&
                       library->Find("curl_easy_cleanup", curl->easy_cleanup, error) &&
                       library->Find("curl_easy_strerror", curl->easy_strerror, error);
    if (!found)
        return nullptr;
    // The flag is shared by the whole process: a second Open skips the set-up, and one running at
    // the same moment on another thread waits until it is done.
    static std::once_flag initialised;
    std::call_once(initialised, [&] { curl->global_init(CURL_GLOBAL_DEFAULT); });
    return curl;
}

} // namespace engine
