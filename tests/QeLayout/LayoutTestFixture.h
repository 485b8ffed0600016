#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QeLayout/QelLayout.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// Layouts from XML text or from the fixtures folder, with the engine put back afterwards.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores the text as a layout file of a fresh name and loads it into the cache.
  std::string Load(const std::string& xml);
  // A layout parsed from the named document; not yet rendered. Released at tear-down.
  QelLayout* Make(const std::string& layoutName);
  // Load, Make, exclusions, Render.
  QelLayout* Build(const std::string& xml, const std::vector<std::string>& exclude = {});

  // A w x h PNG of one colour at the relative path (with its extension) under dir.
  void WritePicture(const std::string& relative, int w, int h,
                    uint32_t rgba = 0xFFFFFFFF) const;

  TempDir dir;

 private:
  LogCapture quiet_;
  std::vector<std::string> savedPaths_;
  std::vector<QelLayout*> layouts_;
};
