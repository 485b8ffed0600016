#include "host/DesktopHost.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/base/Log.h"
#include "host/HostMethods.h"
#include "host/JavaHost.h"

extern char** environ;

namespace host {

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool DesktopHost::IsWebLink(const std::string& url) {
  constexpr size_t kMaxLength = 2048;
  if (url.size() > kMaxLength) return false;
  size_t hostStart;
  if (startsWithNoCase(url, "https://")) {
    hostStart = 8;
  } else if (startsWithNoCase(url, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  if (url.size() == hostStart) return false;
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return false;
  }
  return true;
}

bool DesktopHost::OpenInBrowser(const std::string& url) {
  // The link is one argument of xdg-open: no shell ever sees it.
  std::string program = "xdg-open";
  std::string link = url;
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    engine::log("OpenURL: cannot start xdg-open (error %d)", rc);
    return false;
  }
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

void DesktopHost::Register(LinkOpener opener) {
  JavaHost* javaHost = JavaHost::getInstance();
  javaHost->registerStaticMethod(HostMethods::kClass, "OpenURL", "(Ljava/lang/String;)V",
                                 [opener](const std::vector<Value>& args) -> Value {
                                   const std::string* url =
                                       args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
                                   if (!url || !IsWebLink(*url)) {
                                     engine::log("OpenURL: refused a link that is not http or https");
                                   } else if (opener) {
                                     opener(*url);
                                   }
                                   return {};
                                 });
  // A desktop has no rewarded videos: say so, rather than leave the game waiting for one.
  javaHost->registerStaticMethod(HostMethods::kClass, "ShowVideoAd", "()I",
                                 [](const std::vector<Value>&) -> Value { return 0; });
}

}  // namespace host
