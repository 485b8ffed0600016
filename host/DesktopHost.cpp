/*
 * Puts two handlers on the shared JavaHost under the class name, method names and signatures that
 * HostMethods calls with, so that a link or video request from the game ends in these lambdas.
 */
#include "host/DesktopHost.h"

#include "engine/platform/Application.h"
#include "host/HostMethods.h"
#include "host/JavaHost.h"

namespace host {

void DesktopHost::Register(LinkOpener opener) {
  if (!opener) opener = engine::Application::openURL;
  JavaHost* javaHost = JavaHost::getInstance();
  javaHost->registerStaticMethod(HostMethods::kClass, "OpenURL", "(Ljava/lang/String;)V",
                                 [opener](const std::vector<Value>& args) -> Value {
                                   // Null when the argument is missing or holds another type than
                                   // a string; the call then does nothing.
                                   const std::string* url =
                                       args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
                                   if (url) opener(*url);
                                   return {};
                                 });
  // A desktop has no rewarded videos: say so, rather than leave the game waiting for one.
  javaHost->registerStaticMethod(HostMethods::kClass, "ShowVideoAd", "()I",
                                 [](const std::vector<Value>&) -> Value { return 0; });
}

}  // namespace host
