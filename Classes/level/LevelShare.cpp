/*
 * Shares a picture of the level in three timed steps. FBHint fits the board into the window,
 * FBHint2 draws the layer into a file, and ShowFacebookDialog hands that file's path to the host.
 * Delayed callbacks on the layer join the steps, and a failed write ends the chain before the host
 * is called.
 */
#include <string>

#include "content/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/RenderTexture.h"
#include "host/HostMethods.h"
#include "host/JavaHost.h"
#include "level/LevelLayer.h"
#include "services/FlurryWrapper.h"

namespace {

constexpr float kFitShare = 0.8f;
constexpr float kCentrizeTime = 0.07f;
constexpr float kPictureDelay = 0.1f;
constexpr float kHostDelay = 0.01f;

std::string SharePicturePath() {
  return engine::FileUtils::getInstance()->getWritablePath() + LevelLayer::kSharePicture;
}

}  // namespace

void LevelLayer::FBHint() {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  FlurryWrapper::SendEvent("hint3");
  if (board && cellSize > 0) {
    // x..width are rows, y..height columns; one spare cell on each side.
    const rect2<float> r = GetContentRect();
    const float areaWidth = (r.height - r.y + 2) * static_cast<float>(cellSize);
    const float areaHeight = (r.width - r.x + 2) * static_cast<float>(cellSize);
    const engine::Size window = engine::Director::getInstance()->getWinSizeInPixels();
    const float byWidth = window.width / areaWidth;
    const float byHeight = window.height / areaHeight;
    // The tighter direction decides: with ratios of 2 across and 1 down the scale is 0.8 * 1 =
    // 0.8, so the measured area fills four fifths of the window's height.
    const float scale = kFitShare * (byWidth > byHeight ? byHeight : byWidth);
    board->setScale(scale);
    Centrize(scale, kCentrizeTime);
  }
  // The 0.1 s wait outlasts the 0.07 s given to Centrize, so the picture is drawn after the board
  // has come to rest.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kPictureDelay), engine::CallFunc::create(this, &LevelLayer::FBHint2)}));
}

void LevelLayer::FBHint2() {
  const engine::Size window = engine::Director::getInstance()->getWinSizeInPixels();
  engine::RenderTexture* picture =
      engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
  const std::string path = SharePicturePath();
  engine::log("save to %s", path.c_str());
  bool written = false;
  if (picture) {
    // Between begin() and end() the visit draws this layer and its children into the texture
    // instead of the window.
    picture->begin();
    visit();
    picture->end();
    written = picture->saveToFile(kSharePicture);
  }
  if (!written) {
    // The host would be handed no picture, or an older one.
    engine::log("The share picture %s could not be written; nothing shared", path.c_str());
    return;
  }
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kHostDelay), engine::CallFunc::create(this, &LevelLayer::ShowFacebookDialog)}));
}

void LevelLayer::ShowFacebookDialog() {
  const std::string path = SharePicturePath();
  const engine::Size window = engine::Director::getInstance()->getWinSizeInPixels();
  // A host without this static method is skipped quietly. The signature (text, two ints, text, no
  // result) has to match the arguments passed below.
  if (!host::JavaHost::getInstance()->hasStaticMethod(host::HostMethods::kClass, "FBOpenPostView",
                                                     "(Ljava/lang/String;IILjava/lang/String;)V")) {
    return;
  }
  engine::log("Call share %s", path.c_str());
  host::HostMethods::FBOpenPostView("", static_cast<int>(window.width), static_cast<int>(window.height), path);
}
