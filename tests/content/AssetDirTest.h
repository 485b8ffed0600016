#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "support/TempDir.h"

// A test whose assets come from a fresh folder, the only search path while it runs.
class AssetDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({assets_.path()});
  }
  void TearDown() override { engine::FileUtils::getInstance()->setSearchPaths(saved_); }

  TempDir assets_;

 private:
  std::vector<std::string> saved_;
};
