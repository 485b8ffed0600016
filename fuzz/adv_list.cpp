// A company list as a download brings it, merged into a stored company. Whatever it holds,
// nothing stops the program, every company kept has a plain name and folder, and the state
// saved from the merge loads back to the same companies with the same texts.
#include <cstdint>
#include <string>

#include "AdvChecks.h"
#include "FuzzSupport.h"
#include "promo/AdvWrapper.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::UseScratchAssets();
  fuzz::UseScratchData();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AdvWrapper* adv = AdvWrapper::GetInstance();
  AdvCompanySettings stored;
  stored.uid = 5;
  stored.name = "promo";
  stored.viewLoaded = true;
  adv->companies = {stored};
  adv->currentCompany = 0;
  adv->AdvRequestCompleted(1, std::string(reinterpret_cast<const char*>(data), size));
  fuzz::CheckCompanyNames(*adv);
  fuzz::CheckStateLoadsBack(adv);
  int32_t uid = 0;
  adv->GetAdvViewSettingsForScreen(0, &uid, false);
  return 0;
}
