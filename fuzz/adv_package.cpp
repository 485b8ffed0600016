// A company's package zip as a download brings it. Whatever it holds, unpacking does not stop
// the program and writes nothing outside the company folder but "adv.xml".
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "promo/AdvWrapper.h"

namespace {
std::string g_data;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::UseScratchAssets();
  g_data = fuzz::UseScratchData();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code error;
  std::filesystem::remove_all(g_data, error);
  fuzz::WriteFile(g_data + "adv_promo/promo.zip", std::string(reinterpret_cast<const char*>(data), size));
  AdvWrapper* adv = AdvWrapper::GetInstance();
  AdvCompanySettings company;
  company.uid = 5;
  company.name = "promo";
  adv->companies = {company};
  adv->AdvLoaded(5, "promo", "");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(g_data, error)) {
    std::string relative = std::filesystem::relative(entry.path(), g_data, error).string();
    if (relative == "adv.xml" || relative == "adv_promo") continue;
    if (relative.rfind("adv_promo/", 0) != 0 || relative.find('/', 10) != std::string::npos || entry.is_symlink()) {
      fuzz::Fail("unpacked outside the company folder: " + relative);
    }
  }
  return 0;
}
