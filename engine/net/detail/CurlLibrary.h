#pragma once

#include <curl/curl.h>

#include <string>

namespace eng::detail {

// The transfer library's entry points, opened on first use rather than linked: a run that never
// goes online (the services ship off) does not pay, at every start, for loading it and the
// dozens of libraries it brings along.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;

    // The library, opened and initialised once (curl_global_init) by the first caller and kept
    // for the life of the process; null when it cannot be opened, with `why` set to a sentence
    // that names the library. Any thread.
    static const CurlLibrary* Get(std::string& why);
};

}  // namespace eng::detail
