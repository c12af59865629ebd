#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace engine {

// The libcurl functions the web client calls, found in the library when the first request is
// made: most runs make none, and libcurl brings some thirty libraries (TLS, Kerberos, LDAP, SSH)
// that would otherwise be loaded at every start.
struct CurlLibrary {
    // Null, with `error` set, when the library or one of its functions cannot be found. The
    // library's global state is set up once per process, the first time one is opened.
    static std::unique_ptr<const CurlLibrary> Open(const std::string& name, std::string* error);

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
};

} // namespace engine
