/*
 * Fills the shared Java host with handlers built from one table of names, signatures and default
 * results. Each handler logs its call and then looks up the answer by name, so the table, the
 * result map and the call list are tied together by the method name alone.
 */
#include "support/RecordingHost.h"

#include <utility>

#include "host/HostMethods.h"

namespace {

struct Method {
  const char* name;
  const char* signature;
  host::Value empty;
};

const Method kMethods[] = {
    {"CancelAllNotifications", "()V", {}},
    {"RegisterLocalNotification", "(JLjava/lang/String;I)V", {}},
    {"ShowInterstitial", "()I", 0},
    {"ShowVideoAd", "()I", 0},
    {"ShowTapjoy", "()V", {}},
    {"ShowSupersonic", "()V", {}},
    {"ShowPollfish", "()V", {}},
    {"IsFBAppInstalled", "()Z", false},
    {"FBOpenPostView", "(Ljava/lang/String;IILjava/lang/String;)V", {}},
    {"AppiraterSignificantEvent", "()V", {}},
    {"AppiraterLaterClicked", "()V", {}},
    {"AppiraterNeverClicked", "()V", {}},
    {"AppiraterRateClicked", "()V", {}},
    {"OpenURL", "(Ljava/lang/String;)V", {}},
    {"OpenFBURL", "()V", {}},
    {"OpenPrivacyURL", "()V", {}},
    {"InitAdvSDK", "()V", {}},
    {"GetHeaderForFeedbackDump", "()Ljava/lang/String;", std::string()},
    {"SendFeedback", "(Ljava/lang/String;)V", {}},
};

}  // namespace

RecordingHost::RecordingHost() {
  host::JavaHost* javaHost = host::JavaHost::getInstance();
  // Drops whatever was registered earlier, so only the methods in the table can answer.
  javaHost->clear();
  for (const Method& method : kMethods) {
    // An owned copy for the handler to capture, which uses it as the key on every call.
    std::string name = method.name;
    results_[name] = method.empty;
    javaHost->registerStaticMethod(host::HostMethods::kClass, method.name, method.signature,
                                   [this, name](const std::vector<host::Value>& args) {
                                     calls_.push_back({name, args});
                                     // Looked up at call time, so a result set after construction
                                     // takes effect from the next call.
                                     return results_[name];
                                   });
  }
}

// The handlers hold a pointer to this object, so they must be gone before it is.
RecordingHost::~RecordingHost() { host::JavaHost::getInstance()->clear(); }

void RecordingHost::remove(const std::string& name) {
  for (const Method& method : kMethods) {
    if (name == method.name) {
      // Registers an empty handler under the same class, name and signature; a name outside the
      // table changes nothing.
      host::JavaHost::getInstance()->registerStaticMethod(host::HostMethods::kClass, method.name, method.signature,
                                                          nullptr);
    }
  }
}

std::vector<std::string> RecordingHost::names() const {
  std::vector<std::string> out;
  for (const Call& call : calls_) out.push_back(call.name);
  return out;
}

int RecordingHost::count(const std::string& name) const {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const Call& call : calls_) n += call.name == name;
  return n;
}
