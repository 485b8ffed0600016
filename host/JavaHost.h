#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace host {

// A value crossing the host boundary: void, int (I), boolean (Z), a UTF-8 string or long (J).
using Value = std::variant<std::monostate, int, bool, std::string, int64_t>;
using StaticMethod = std::function<Value(const std::vector<Value>& args)>;

// Stands in for the phone's activity class: static methods are looked up by class, name
// and JNI signature on every call, and a missing one yields the caller's default.
class JavaHost {
 public:
  static JavaHost* getInstance();

  void registerStaticMethod(const std::string& cls, const std::string& name, const std::string& signature,
                            StaticMethod method);
  void clear();
  bool hasStaticMethod(const std::string& cls, const std::string& name, const std::string& signature) const;

  // False when the method is missing.
  bool callStaticVoid(const std::string& cls, const std::string& name, const std::string& signature,
                      const std::vector<Value>& args = {});
  int callStaticInt(const std::string& cls, const std::string& name, const std::string& signature, int fallback,
                    const std::vector<Value>& args = {});
  bool callStaticBoolean(const std::string& cls, const std::string& name, const std::string& signature,
                         bool fallback, const std::vector<Value>& args = {});
  std::string callStaticString(const std::string& cls, const std::string& name, const std::string& signature,
                               const std::string& fallback, const std::vector<Value>& args = {});

 private:
  JavaHost() = default;
  const StaticMethod* find(const std::string& cls, const std::string& name, const std::string& signature) const;

  std::map<std::tuple<std::string, std::string, std::string>, StaticMethod> methods_;
};

}  // namespace host
