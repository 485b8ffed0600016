#pragma once

#include <string>

namespace engine {

// A library opened when the game first needs it instead of linked: the launch does not wait
// for the dozens of libraries a sound mixer or an HTTP client pulls in. Never closed: a
// library's own threads (an audio device's, say) may outlive any one owner.
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* fileName);

  bool isLoaded() const { return handle_ != nullptr; }
  // Why the library or its last missing function could not be had.
  const std::string& getError() const { return error_; }

  // Sets function to the library's function of that name; false, with the error, when the
  // library is not loaded or has no such function.
  template <typename Function>
  bool bind(Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(symbol(name));
    return function != nullptr;
  }

  // The table of functions Functions::bindAll binds from the library fileName, opened the
  // first time from whichever thread asks; null when any is missing, with the reason in *error.
  template <typename Functions>
  static const Functions* table(const char* fileName, std::string* error) {
    struct Loaded {
      SharedLibrary library;
      Functions functions{};
      bool complete = false;
    };
    static const Loaded loaded = [fileName] {
      Loaded l{SharedLibrary(fileName)};
      l.complete = l.functions.bindAll(l.library);
      return l;
    }();
    if (!loaded.complete && error) *error = loaded.library.getError();
    return loaded.complete ? &loaded.functions : nullptr;
  }

 private:
  void* symbol(const char* name);

  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
