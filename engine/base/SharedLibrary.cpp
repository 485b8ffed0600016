/*
 * Opens a library with dlopen and looks up symbols with dlsym, keeping the reason as text when
 * either gives null.
 */
#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* fileName) {
  handle_ = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) error_ = dlerror();
}

void* SharedLibrary::symbol(const char* name) {
  if (!handle_) return nullptr;
  // Clears any older error, so that the message read after a null result belongs to this look-up.
  dlerror();
  void* found = dlsym(handle_, name);
  if (!found) {
    const char* why = dlerror();
    error_ = why ? why : std::string(name) + " is null";
  }
  return found;
}

}  // namespace engine
