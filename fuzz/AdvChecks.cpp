/*
 * Both checks stop the process through Fail at the first broken rule, so a plain return means the
 * list passed. The second one replaces the wrapper's list, so the targets run the name check
 * before it.
 */
#include "AdvChecks.h"

#include <cstddef>
#include <vector>

#include "FuzzSupport.h"
#include "QeLayout/QelHelpers.h"
#include "promo/AdvWrapper.h"

namespace fuzz {

void CheckCompanyNames(const AdvWrapper& adv) {
  for (const AdvCompanySettings& company : adv.companies) {
    if (!QelHelpers::IsPlainName(company.name)) Fail("a company kept an unsafe name");
    if (!company.folder.empty() && !QelHelpers::IsPlainName(company.folder)) {
      Fail("a company kept an unsafe folder");
    }
  }
}

void CheckStateLoadsBack(AdvWrapper* adv) {
  std::vector<AdvCompanySettings> kept = adv->companies;
  adv->Save();
  adv->companies.clear();
  // Sizes are compared before the loop, which uses the kept list's positions to index the loaded
  // one.
  if (!adv->Load() || adv->companies.size() != kept.size()) Fail("the saved state does not load back whole");
  for (size_t i = 0; i < kept.size(); ++i) {
    const AdvCompanySettings& a = kept[i];
    const AdvCompanySettings& b = adv->companies[i];
    if (a.uid != b.uid || a.version != b.version || a.viewLoaded != b.viewLoaded || a.name != b.name ||
        a.folder != b.folder || a.link != b.link || a.screen != b.screen ||
        a.checkExistsString != b.checkExistsString) {
      Fail("a company loads back different from what was saved");
    }
  }
}

}  // namespace fuzz
