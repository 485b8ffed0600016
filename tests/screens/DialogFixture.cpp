#include "DialogFixture.h"

#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutManager.h"
#include "app/GameApplication.h"
#include "content/Profile.h"

void DialogTest::SetUp() {
  ScreenTest::SetUp();
  static bool loaded = false;
  if (!loaded) {
    GameApplication::LoadFonts();
    for (const char* layout : {"Money_Dialog", "free_coins"}) QelLayoutManager::GetInstance()->LoadXml(layout);
    loaded = true;
  }
  Profile* profile = Profile::GetInstance();
  profile->Load(false);
  profile->coins = 100;
  profile->fbClicked = false;
  profile->videoAdsAvailable = true;
  profile->launchesNum = 0;
}

engine::Vec2 DialogTest::Centre(engine::Node* item) {
  const engine::Size size = item->getContentSize();
  return item->convertToWorldSpace({size.width / 2, size.height / 2});
}

void DialogTest::Press(QelLayout* layout, const char* key) {
  engine::Node* item = layout->GetLayoutItem(key);
  ASSERT_NE(item, nullptr) << key;
  engine_->tap(Centre(item));
}
