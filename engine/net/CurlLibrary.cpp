/*
 * Fills a table of libcurl function pointers by symbol name through SharedLibrary, so callers
 * reach curl only through the pointer that get returns.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/base/SharedLibrary.h"

namespace engine {

const CurlLibrary* CurlLibrary::get(std::string* error) {
  return SharedLibrary::table<CurlLibrary>(ZIBBON_CURL_LIBRARY, error);
}

bool CurlLibrary::bindAll(SharedLibrary& s) {
  // The chain stops at the first symbol that fails to bind.
  return s.bind(global_init, "curl_global_init") && s.bind(global_cleanup, "curl_global_cleanup") &&
         s.bind(easy_init, "curl_easy_init") && s.bind(easy_setopt, "curl_easy_setopt") &&
         s.bind(easy_perform, "curl_easy_perform") && s.bind(easy_getinfo, "curl_easy_getinfo") &&
         s.bind(easy_cleanup, "curl_easy_cleanup") && s.bind(easy_strerror, "curl_easy_strerror");
}

}  // namespace engine
