/*
 * Looks up libcurl's functions at run time and initialises the library. Open fills the table of
 * function pointers and reports failure through its error text; Get runs it through OpenOnce and
 * passes the caller's string along for the reason.
 */
#include "engine/net/detail/CurlLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace eng::detail {
namespace {

CurlLibrary Open(std::string& error) {
    CurlLibrary a;
    // The 4 is libcurl's ABI number, which the function types taken from curl.h have to match.
    SharedLibrary library("libcurl.so.4");
    library.Bind(a.global_init, "curl_global_init");
    library.Bind(a.global_cleanup, "curl_global_cleanup");
    library.Bind(a.easy_init, "curl_easy_init");
    library.Bind(a.easy_cleanup, "curl_easy_cleanup");
    library.Bind(a.easy_setopt, "curl_easy_setopt");
    library.Bind(a.easy_perform, "curl_easy_perform");
    library.Bind(a.easy_getinfo, "curl_easy_getinfo");
    library.Bind(a.easy_strerror, "curl_easy_strerror");
    library.Bind(a.slist_append, "curl_slist_append");
    library.Bind(a.slist_free_all, "curl_slist_free_all");
    library.Bind(a.url, "curl_url");
    library.Bind(a.url_set, "curl_url_set");
    library.Bind(a.url_get, "curl_url_get");
    library.Bind(a.url_cleanup, "curl_url_cleanup");
    library.Bind(a.free, "curl_free");
    if (!library.ok()) {
        error = "the transfer library is unusable: " + library.error();
    } else if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "the transfer library failed to initialise";
    }
    return a;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& why) {
    // The transfer threads' pool cleans the library up at exit after joining them.
    return OpenOnce<CurlLibrary, &Open>(why);
}

}  // namespace eng::detail
