#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

class SharedLibrary;

// The libcurl functions the game calls, from the library opened on first use.
struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_global_cleanup) global_cleanup;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_strerror) easy_strerror;

  // Opens the library the first time, from any thread; null when it cannot be had, with the
  // reason in *error.
  static const CurlLibrary* get(std::string* error);
  bool bindAll(SharedLibrary& library);
};

}  // namespace engine
