#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "promo/AdvWrapper.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// A file of tests/promo/fixtures/adv/.
std::string AdvFixtureFile(const std::string& name);
AdvCompanySettings AdvFixtureCompany(int uid, const std::string& name, const std::string& screen = "1");
// The good package unpacked in the folder's "adv_promo/" and its company (uid 5), loaded,
// put first in the list.
AdvCompanySettings& UnpackPromoFixture(const TempDir& data);
// The singleton's list emptied and its package requests dropped.
void ResetAdv();

// The cross-promotion singleton on an empty list, writing into a temp folder; the packages
// it asks for are recorded by uid.
class AdvTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  AdvWrapper* adv() { return AdvWrapper::GetInstance(); }
  static AdvCompanySettings Company(int uid, const std::string& name, const std::string& screen = "1") {
    return AdvFixtureCompany(uid, name, screen);
  }
  // A fixture of tests/promo/fixtures/adv/ copied to the data folder under that name.
  void CopyFixture(const std::string& fixture, const std::string& relative) const;
  AdvCompanySettings& UnpackedPromo() { return UnpackPromoFixture(data_); }
  std::string Fixture(const std::string& name) const { return AdvFixtureFile(name); }

  TempDir data_;
  LogCapture log_;
  std::vector<int> requested_;

 private:
  std::string savedWritable_;
};
