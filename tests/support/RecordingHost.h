#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/JavaHost.h"

// A fake phone host: registers every host method of the game's activity class, records the
// calls in order and answers with the results a test sets. The host is empty again after it.
class RecordingHost {
 public:
  struct Call {
    std::string name;
    std::vector<host::Value> args;
  };

  RecordingHost();
  ~RecordingHost();
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  // The result of a method from now on (0, false or "" until set).
  void setResult(const std::string& name, host::Value result) { results_[name] = std::move(result); }
  // Takes one method away, so that calls to it see a missing method.
  void remove(const std::string& name);

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<std::string> names() const;
  int count(const std::string& name) const;
  void clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
  std::map<std::string, host::Value> results_;
};
