#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/QelSharedSettings.h"
#include "app/GameApplication.h"
#include "content/LangManager.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/HeadlessView.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

// One layout of the level screen on a fresh headless window, without the screen around it.
class LayoutFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    savedPaths_ = files->getSearchPaths();
    files->setSearchPaths({std::string(ASSET_DIR) + "/"});
    savedPosScale_ = QelSharedSettings::posScale;
  }
  void TearDown() override {
    engine_.reset();
    LangManager::currentLang = "en";
    LangManager::GetInstance()->Load();
    QelSharedSettings::posScale = savedPosScale_;
    engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
  }

  // The layout `name` parsed, not yet rendered, on a window of `frame` pixels fitted as a
  // launch fits it, with the strings and fonts of `lang`.
  QelLayout* Parse(engine::Size frame, const std::string& lang, const char* name) {
    engine_.reset();
    engine_ = std::make_unique<HeadlessEngine>(frame, engine::Size(768, 1024));
    GameApplication::SetUpResolution(engine_->view());
    LangManager::currentLang = lang;
    LangManager::GetInstance()->Load();
    GameApplication::LoadFonts();
    QelLayoutManager::GetInstance()->LoadXml(name);
    QelLayout* layout = QelLayout::create();
    layout->Parse(name);
    return layout;
  }

  std::unique_ptr<HeadlessEngine> engine_;

 private:
  LogCapture quiet_;
  std::vector<std::string> savedPaths_;
  engine::Vec2 savedPosScale_;
};
