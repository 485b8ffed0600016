// "adv.xml" as the player's device may hold it, edited or damaged. Whatever it holds, the
// load does not stop the program, every company it keeps has a plain name and folder, and the
// state saved from it loads back to the same companies with the same texts.
#include <cstdint>
#include <string>

#include "AdvChecks.h"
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
  AdvWrapper* adv = AdvWrapper::GetInstance();
  adv->companies.clear();
  fuzz::WriteFile(g_data + "adv.xml", std::string(reinterpret_cast<const char*>(data), size));
  adv->Init();
  fuzz::CheckCompanyNames(*adv);
  fuzz::CheckStateLoadsBack(adv);
  int32_t uid = 0;
  adv->GetAdvViewSettingsForScreen(0, &uid, false);
  return 0;
}
