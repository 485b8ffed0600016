#pragma once

#include <string>
#include <vector>

namespace engine {

// What came back for a request. Succeeded means the transfer completed with a 2xx status.
struct HttpResponse {
  bool succeeded = false;
  long responseCode = 0;            // 0 when no answer arrived
  std::vector<char> responseData;   // the body, also for an error status
  std::string errorBuffer;          // why it failed, for the log
};

}  // namespace engine
