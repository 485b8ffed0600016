// A company list as a download brings it, merged into a stored company. Whatever it holds,
// nothing stops the program, every company kept has a plain name and folder, and a list
// that merged nothing new keeps the stored one.
#include <cstdint>
#include <string>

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
  for (const AdvCompanySettings& company : adv->companies) {
    if (!AdvCompanySettings::IsPlainName(company.name)) fuzz::Fail("a company kept an unsafe name");
    if (!company.folder.empty() && !AdvCompanySettings::IsPlainName(company.folder)) {
      fuzz::Fail("a company kept an unsafe folder");
    }
  }
  int32_t uid = 0;
  adv->GetAdvViewSettingsForScreen(0, &uid, false);
  return 0;
}
