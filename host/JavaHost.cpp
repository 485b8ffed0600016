/*
 * Keeps callbacks in a map keyed by class, name and signature, and runs them for native code. Each
 * call goes through find, and when that gives null the caller gets false or its own fallback. The
 * typed calls also give the fallback when the callback answers with another type, so a wrong type
 * looks the same as a missing method.
 */
#include "host/JavaHost.h"

namespace host {

JavaHost* JavaHost::getInstance() {
  static JavaHost instance;
  return &instance;
}

void JavaHost::registerStaticMethod(const std::string& cls, const std::string& name, const std::string& signature,
                                    StaticMethod method) {
  // Registering the same triple again replaces the earlier callback.
  methods_[{cls, name, signature}] = std::move(method);
}

void JavaHost::clear() { methods_.clear(); }

const StaticMethod* JavaHost::find(const std::string& cls, const std::string& name,
                                   const std::string& signature) const {
  auto it = methods_.find({cls, name, signature});
  // An empty std::function counts as missing, because calling one would throw. The pointer leads
  // into the map, so it must not be kept past clear().
  return it == methods_.end() || !it->second ? nullptr : &it->second;
}

bool JavaHost::hasStaticMethod(const std::string& cls, const std::string& name, const std::string& signature) const {
  return find(cls, name, signature) != nullptr;
}

bool JavaHost::callStaticVoid(const std::string& cls, const std::string& name, const std::string& signature,
                              const std::vector<Value>& args) {
  const StaticMethod* method = find(cls, name, signature);
  if (!method) return false;
  (*method)(args);
  // True says only that the callback ran; the Value it returned is dropped.
  return true;
}

int JavaHost::callStaticInt(const std::string& cls, const std::string& name, const std::string& signature,
                            int fallback, const std::vector<Value>& args) {
  const StaticMethod* method = find(cls, name, signature);
  if (!method) return fallback;
  Value v = (*method)(args);
  // Nothing is converted: a callback returning true or an int64_t 5 gives the fallback here, not 1
  // or 5.
  const int* i = std::get_if<int>(&v);
  return i ? *i : fallback;
}

bool JavaHost::callStaticBoolean(const std::string& cls, const std::string& name, const std::string& signature,
                                 bool fallback, const std::vector<Value>& args) {
  const StaticMethod* method = find(cls, name, signature);
  if (!method) return fallback;
  Value v = (*method)(args);
  const bool* b = std::get_if<bool>(&v);
  return b ? *b : fallback;
}

std::string JavaHost::callStaticString(const std::string& cls, const std::string& name,
                                       const std::string& signature, const std::string& fallback,
                                       const std::vector<Value>& args) {
  const StaticMethod* method = find(cls, name, signature);
  if (!method) return fallback;
  Value v = (*method)(args);
  const std::string* s = std::get_if<std::string>(&v);
  return s ? *s : fallback;
}

}  // namespace host
