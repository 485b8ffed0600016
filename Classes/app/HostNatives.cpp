/*
 * Hands each report from the host to the main-thread queue as a small task, so the profile and the
 * screens are touched only there. A task finds the scene through MainScene::instance and tests
 * each screen pointer before using it. Coin grants share one path that changes the profile, saves
 * it, then refreshes the level's display.
 */
#include "app/HostNatives.h"

#include <functional>
#include <utility>

#include "QeLayout/QelHelpers.h"
#include "content/Profile.h"
#include "engine/base/MainThreadQueue.h"
#include "level/LevelLayer.h"
#include "screens/FreeCoinsDialog.h"
#include "screens/MainScene.h"
#include "screens/MoneyDialog.h"
#include "screens/RouleteLayer.h"

namespace {

constexpr double kVideoReward = 2;
constexpr double kSurveyPause = 86400;

void OnMainThread(std::function<void()> task) {
  engine::MainThreadQueue::getInstance()->runOnMainThread(std::move(task));
}

// Written at once: a reward the host has paid for must survive a crash right after it.
void GiveCoins(double coins) {
  Profile* profile = Profile::GetInstance();
  profile->AddCoins(coins);
  profile->Save();
  MainScene* scene = MainScene::instance;
  if (scene && scene->GetLevelLayer()) scene->GetLevelLayer()->UpdateMoney();
}

}  // namespace

extern "C" {

void Java_com_brevala_Plorvantix_Zibbon_AddCoins(JNIEnv*, jclass, jint coins) {
  // Captured by value, because this call may have returned before the task runs; the JNIEnv stays
  // out, being valid only on its own thread.
  OnMainThread([coins] { GiveCoins(static_cast<double>(coins)); });
}

void Java_com_brevala_Plorvantix_Zibbon_VideoAdCompleted(JNIEnv*, jclass, jint) {
  OnMainThread([] {
    // A video asked for by the prize wheel is paid in waiting time, by the wheel.
    MainScene* scene = MainScene::instance;
    if (scene && scene->GetRouleteLayer()) {
      scene->GetRouleteLayer()->VideoAdShown();
    } else {
      // The wheel is looked for when the task runs, not when the video ended: if it has closed by
      // then, the coins are paid.
      GiveCoins(kVideoReward);
    }
  });
}

void Java_com_brevala_Plorvantix_Zibbon_setVideoAdsAvailable(JNIEnv*, jclass, jboolean available) {
  OnMainThread([available] {
    // Set before the scene check, so the value is kept with no scene, and before UpdateButtons
    // runs.
    Profile::GetInstance()->videoAdsAvailable = available == 1;
    MainScene* scene = MainScene::instance;
    if (!scene) return;
    if (scene->GetRouleteLayer()) scene->GetRouleteLayer()->UpdateButtons();
    if (scene->GetFreeCoinsDialog()) scene->GetFreeCoinsDialog()->UpdateButtons();
  });
}

void Java_com_brevala_Plorvantix_Zibbon_SetPFSurveysNum(JNIEnv*, jclass, jint surveys) {
  OnMainThread([surveys] { Profile::GetInstance()->pfSurveysNum = surveys; });
}

void Java_com_brevala_Plorvantix_Zibbon_PollfishOpened(JNIEnv*, jclass, jboolean) {
  OnMainThread([] {
    MainScene* scene = MainScene::instance;
    const Profile* profile = Profile::GetInstance();
    if (!scene || profile->pfDisabled) return;
    // The comparison is strict: a difference of exactly 86400 still waits, 86401 shows the dialog.
    if (QelHelpers::GetTimestamp() - profile->pfLastTime > kSurveyPause) scene->ShowPFDialogAndroid();
  });
}

void Java_com_brevala_Plorvantix_Zibbon_FacebookOk(JNIEnv*, jclass) {
  OnMainThread([] {
    MainScene* scene = MainScene::instance;
    if (scene && scene->GetMoneyDialog()) scene->GetMoneyDialog()->FacebookOk();
  });
}

void Java_com_brevala_Plorvantix_Zibbon_ShowRaterDialogNative(JNIEnv*, jclass) {
  OnMainThread([] {
    if (MainScene::instance) MainScene::instance->ShowRaterDialogFromJNI();
  });
}
}
