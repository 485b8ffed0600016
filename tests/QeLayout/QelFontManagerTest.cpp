#include "QeLayout/QelFontManager.h"

#include <gtest/gtest.h>

#include "FontFixture.h"
#include "QeLayout/particles/engXml.h"
#include "engine/render/Texture2D.h"
#include "support/LogCapture.h"

namespace {

using QelFontManagerTest = FontFixture;

QelFontManager* Manager() { return QelFontManager::GetInstance(); }

}  // namespace

TEST_F(QelFontManagerTest, TwoKeysOfOneFileShareOnePicture) {
  Manager()->Load("fonts/tiny.fnt", "gold-test");
  engine::Texture2D* texture = Manager()->GetTexture("gold-test");
  ASSERT_NE(texture, nullptr);
  const unsigned before = texture->getReferenceCount();
  Manager()->Load("fonts/tiny.fnt", "big-test");
  EXPECT_EQ(Manager()->GetTexture("big-test"), texture);
  EXPECT_EQ(texture->getReferenceCount(), before + 1);
  ASSERT_NE(Manager()->GetFont("big-test"), nullptr);
  EXPECT_NE(Manager()->GetFont("big-test"), Manager()->GetFont("gold-test"));
}

TEST_F(QelFontManagerTest, LoadingAKeyAgainReplacesItsFontAndReleasesThePicture) {
  Manager()->Load("fonts/tiny.fnt", "again");
  engine::Texture2D* tiny = Manager()->GetTexture("again");
  tiny->retain();
  const unsigned before = tiny->getReferenceCount();
  Manager()->Load("fonts/empty.fnt", "again");
  EXPECT_EQ(tiny->getReferenceCount(), before - 1);
  EXPECT_NE(Manager()->GetTexture("again"), tiny);
  EXPECT_FALSE(Manager()->GetFont("again")->Root().Child("char").Valid());
  tiny->release();
}

TEST_F(QelFontManagerTest, UnknownKeyHasNoFont) {
  EXPECT_EQ(Manager()->GetFont("never-loaded"), nullptr);
  EXPECT_EQ(Manager()->GetTexture("never-loaded"), nullptr);
}

TEST_F(QelFontManagerTest, FontWithoutPictureIsRefusedAndDropsTheKey) {
  Manager()->Load("fonts/tiny.fnt", "refused");
  LogCapture log;
  Manager()->Load("fonts/nopicture.fnt", "refused");
  EXPECT_EQ(Manager()->GetFont("refused"), nullptr);
  EXPECT_EQ(Manager()->GetTexture("refused"), nullptr);
  EXPECT_TRUE(log.contains("fonts/nopicture.png"));
  QelFont* font = QelFont::create();
  EXPECT_FALSE(font->Load("refused"));
}

TEST_F(QelFontManagerTest, MissingOrBrokenTableIsKeptEmptyAndNodesRefuseIt) {
  Manager()->Load("fonts/broken.fnt", "broken");
  ASSERT_NE(Manager()->GetFont("broken"), nullptr);
  EXPECT_FALSE(Manager()->GetFont("broken")->Root().Valid());
  EXPECT_FALSE(QelFont::create()->Load("broken"));
}
