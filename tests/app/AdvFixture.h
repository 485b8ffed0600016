#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AdvWrapper.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// The cross-promotion singleton on an empty list, writing into a temp folder; the packages
// it asks for are recorded by uid.
class AdvTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  AdvWrapper* adv() { return AdvWrapper::GetInstance(); }
  static AdvCompanySettings Company(int uid, const std::string& name, const std::string& screen = "1");
  // A fixture of tests/app/fixtures/adv/ copied to the data folder under that name.
  void CopyFixture(const std::string& fixture, const std::string& relative) const;
  // The unpacked good package in "adv_promo/" and its company, loaded, first in the list.
  AdvCompanySettings& UnpackedPromo();
  std::string Fixture(const std::string& name) const;

  TempDir data_;
  LogCapture log_;
  std::vector<int> requested_;

 private:
  std::string savedWritable_;
};
