#pragma once

class AdvWrapper;

// What the promotion targets hold of any company list, however it was read.
namespace fuzz {

// Every company kept has a plain name and a plain or empty folder.
void CheckCompanyNames(const AdvWrapper& adv);

// The state saved now loads back to the same companies with the same texts (the list is the
// loaded one afterwards).
void CheckStateLoadsBack(AdvWrapper* adv);

}  // namespace fuzz
