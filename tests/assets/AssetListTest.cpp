/*
 * Checks the assets under ASSET_DIR against the names that refer to them. Picture names come from
 * two places: AllPictures joins the fixed tables, while the decor, particle and layout tests take
 * names out of XML through Elements. Both ways end in ExpectPictureLoads, which decodes the file
 * and bounds its size. Nine-slice side files are parsed and compared with the size of their
 * picture, and sounds are decoded through a mixer opened on the dummy driver. The tests share
 * constant tables but no changing state of their own.
 */
#include "support/ContentCheck.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <tinyxml.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every picture the game's code asks for by name. The pictures named by data/decor.xml,
// gfx/particles/*.xml and Layouts/*.xml are checked from those files below.
const char* const kPictures[] = {
    "gfx/BG/bg_1.png",
    "gfx/BG/bg_2.png",
    "gfx/BG/bg_3.png",
    "gfx/BG/bg_4.png",
    "gfx/BG/bg_shadow.png",
    "gfx/BG/Bg1.png",
    "gfx/boxes/box.png",
    "gfx/boxes/box_gray.png",
    "gfx/boxes/boxShadow.png",
    "gfx/Icons/coins.png",
    "gfx/connector/connector_c.png",
    "gfx/connector/connector_s.png",
    "gfx/tutorialHand.png",
    "gfx/ui/logo_bg.png",
    "gfx/ui/logo.png",
    "gfx/SplashLogo.png",
    "gfx/SplashLogo2.png",
    "gfx/Buttons/lang_button.png",
    "gfx/Buttons/lang_button_s.png",
};

// The interface kit the layouts draw from.
const char* const kKit[] = {
    "gfx/Buttons/btn_round.png",
    "gfx/Buttons/btn_round_pressed.png",
    "gfx/Buttons/btn_round_green.png",
    "gfx/Buttons/btn_round_green_pressed.png",
    "gfx/ui/dim.png",
    "gfx/ui/bar_marker.png",
    "gfx/ui/stamp_ok.png",
    "gfx/ui/shadow_bottom.png",
    "gfx/wheel/wheel.png",
    "gfx/wheel/pointer.png",
    "gfx/Icons/back.png",
    "gfx/Icons/book.png",
    "gfx/Icons/check.png",
    "gfx/Icons/close.png",
    "gfx/Icons/coins_pile.png",
    "gfx/Icons/friends.png",
    "gfx/Icons/heart.png",
    "gfx/Icons/hint.png",
    "gfx/Icons/hint_seam.png",
    "gfx/Icons/hint_word.png",
    "gfx/Icons/language.png",
    "gfx/Icons/lock.png",
    "gfx/Icons/mail.png",
    "gfx/Icons/play.png",
    "gfx/Icons/puzzles.png",
    "gfx/Icons/restart.png",
    "gfx/Icons/settings.png",
    "gfx/Icons/share.png",
    "gfx/Icons/shield.png",
    "gfx/Icons/sound_off.png",
    "gfx/Icons/sound_on.png",
    "gfx/Icons/star.png",
    "gfx/Icons/thumb_up.png",
    "gfx/Icons/video.png",
    "gfx/Icons/wheel.png",
};

// The interface languages; each has its flag "gfx/flags/<code>.png".
const char* const kLanguages[] = {"en", "es", "de", "fr", "nl", "it", "ru", "fi",
                                  "pl", "el", "cs", "lt", "hu", "ro", "bg"};

// Nine-slice pictures: each needs its side file with the centre rectangle.
const char* const kNineSlice[] = {
    "gfx/Buttons/btn_green",  "gfx/Buttons/btn_green_pressed",  "gfx/Buttons/btn_orange",
    "gfx/Buttons/btn_orange_pressed", "gfx/Buttons/btn_blue", "gfx/Buttons/btn_blue_pressed",
    "gfx/Buttons/btn_red",    "gfx/Buttons/btn_red_pressed",    "gfx/Buttons/btn_disabled",
    "gfx/ui/panel",           "gfx/ui/panel_header",            "gfx/ui/topbar",
    "gfx/ui/footer",          "gfx/ui/counter",                 "gfx/ui/bar_back",
    "gfx/ui/bar_fill",        "gfx/ui/row_normal",              "gfx/ui/row_current",
    "gfx/ui/row_completed",   "gfx/ui/row_locked",
};

// Every sound effect the game plays, "sfxAndroid/<name>.ogg".
const char* const kSounds[] = {
    "button_click",     "get_hint",       "finish_level", "word_solved",
    "select_segment",   "deselect_segment", "word_solved2", "theme_completed",
    "translation_solved", "wrong_place",  "respawn_stones", "lc_1",
    "lc_2",             "lc_3",           "get_coin",     "crystals_change",
};

std::string AssetPath(const std::string& name) { return std::string(ASSET_DIR) + "/" + name; }

// The tables store names in different forms: kPictures and kKit hold whole file names, kLanguages
// holds bare codes ("en" becomes "gfx/flags/en.png"), and kNineSlice holds names without an
// extension, because the same stem also names the ".txt" side file.
std::vector<std::string> AllPictures() {
  std::vector<std::string> all(std::begin(kPictures), std::end(kPictures));
  all.insert(all.end(), std::begin(kKit), std::end(kKit));
  for (const char* code : kLanguages) all.push_back(std::string("gfx/flags/") + code + ".png");
  for (const char* name : kNineSlice) all.push_back(std::string(name) + ".png");
  return all;
}

// Every element of an XML asset, parents before children; the document stays alive with the result.
std::vector<const TiXmlElement*> Elements(const std::string& file, TiXmlDocument& doc) {
  std::vector<const TiXmlElement*> all;
  doc.Parse(ContentCheck::ReadFile(AssetPath(file)).c_str());
  // An EXPECT is used because ASSERT macros return without a value and so don't compile in a
  // function that returns a vector. After a parse error the walk still covers whatever root the
  // document has.
  EXPECT_FALSE(doc.Error()) << file << ": " << doc.ErrorDesc();
  // An explicit stack replaces recursion. The last child pushed is popped first, so siblings come
  // out in reverse: a root with children a and b yields root, b, a. Callers may rely on parents
  // coming first, but not on file order.
  std::vector<const TiXmlElement*> stack;
  if (doc.RootElement() != nullptr) stack.push_back(doc.RootElement());
  while (!stack.empty()) {
    const TiXmlElement* e = stack.back();
    stack.pop_back();
    all.push_back(e);
    for (const TiXmlElement* c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement())
      stack.push_back(c);
  }
  // The pointers refer to nodes owned by doc, so they die with it; that is why the caller passes
  // the document in.
  return all;
}

// The asset files of one folder of ASSET_DIR with the given extension, as asset names.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension) {
  std::vector<std::string> files;
  // The iterator throws when the folder doesn't exist, so callers test is_directory first. It
  // doesn't enter subfolders and gives no fixed order. The extension is compared with its dot, as
  // in ".xml".
  for (const fs::directory_entry& entry : fs::directory_iterator(AssetPath(folder)))
    if (entry.path().extension() == extension) files.push_back(folder + "/" + entry.path().filename().string());
  return files;
}

// A texture name as the particle systems store it: cut at the last ".png".
std::string WithoutPng(std::string name) {
  // "spark.png" and "spark" both give "spark", so the caller can add ".png" back without doubling
  // it. Anything after the last ".png" is dropped too.
  const size_t png = name.rfind(".png");
  if (png != std::string::npos) name.erase(png);
  return name;
}

// The ASSERTs here leave only this function, not the calling test, so a loop over many names
// reports each bad picture instead of stopping at the first.
void ExpectPictureLoads(const std::string& name) {
  const std::string path = AssetPath(name);
  ASSERT_TRUE(fs::is_regular_file(path)) << name << " is missing";
  SDL_Surface* surface = IMG_Load(path.c_str());
  ASSERT_NE(surface, nullptr) << name << ": " << IMG_GetError();
  EXPECT_GE(surface->w, 8) << name;
  EXPECT_GE(surface->h, 8) << name;
  EXPECT_LE(surface->w, 2048) << name;
  EXPECT_LE(surface->h, 2048) << name;
  // Reached even when a size check fails, since EXPECT doesn't return; the ASSERTs above return
  // only while no surface is held.
  SDL_FreeSurface(surface);
}

TEST(AssetList, EveryNamedPictureLoads) {
  for (const std::string& name : AllPictures()) ExpectPictureLoads(name);
}

TEST(AssetList, DecorPicturesLoad) {
  if (!fs::exists(AssetPath("data/decor.xml"))) GTEST_SKIP() << "no data/decor.xml";
  TiXmlDocument doc;
  int count = 0;
  for (const TiXmlElement* e : Elements("data/decor.xml", doc)) {
    // Elements also returns the root and deeper descendants. Only direct children of the root name
    // a decor; the root's own parent is the document, so it is skipped here as well.
    if (e->Parent() != doc.RootElement()) continue;
    const char* file = e->Attribute("file");
    ASSERT_NE(file, nullptr) << "decor without a file";
    ExpectPictureLoads(std::string("gfx/decors/") + file + ".png");
    ++count;
  }
  // Without this a decor file with no entries would pass, as the loop would check nothing.
  EXPECT_GT(count, 0);
}

TEST(AssetList, ParticleTexturesLoad) {
  if (!fs::is_directory(AssetPath("gfx/particles"))) GTEST_SKIP() << "no particle effects";
  for (const std::string& file : FilesIn("gfx/particles", ".xml")) {
    // One document per file, declared inside the loop, so it outlives the element pointers used
    // below and starts empty for the next file.
    TiXmlDocument doc;
    for (const TiXmlElement* e : Elements(file, doc)) {
      if (e->ValueStr() != "ParticleSystem") continue;
      const char* texture = e->Attribute("Texture");
      ASSERT_NE(texture, nullptr) << file << ": a particle system without a texture";
      // Adds the XML file to any failure message from ExpectPictureLoads, which itself knows only
      // the picture's name.
      SCOPED_TRACE(file);
      ExpectPictureLoads("gfx/particles/" + WithoutPng(texture) + ".png");
    }
  }
}

// Pictures of layout items: "image0" of pictures; the state pictures of buttons; the background,
// fill and marker of bars. Every one is a PNG beside the other assets.
TEST(AssetList, LayoutPicturesLoad) {
  if (!fs::is_directory(AssetPath("Layouts"))) GTEST_SKIP() << "no layouts";
  const std::vector<std::pair<std::string, std::vector<const char*>>> pictureAttributes = {
      {"image", {"image0"}},
      {"slider", {"image0"}},
      {"button", {"image0", "image2", "image3"}},
      {"bar", {"image0", "image1", "anim"}},
  };
  for (const std::string& file : FilesIn("Layouts", ".xml")) {
    SCOPED_TRACE(file);
    TiXmlDocument doc;
    for (const TiXmlElement* e : Elements(file, doc)) {
      const char* cls = e->Attribute("class");
      // A null class must be ruled out before the comparison below, which builds on a valid C
      // string.
      if (e->ValueStr() != "obj" || cls == nullptr) continue;
      for (const auto& [itemClass, attributes] : pictureAttributes) {
        if (itemClass != cls) continue;
        for (const char* attribute : attributes) {
          const char* name = e->Attribute(attribute);
          // An absent or empty attribute means the item has no such picture and is allowed; only a
          // given name must load. Layouts write names without the extension.
          if (name != nullptr && *name != '\0') ExpectPictureLoads(std::string(name) + ".png");
        }
      }
    }
  }
}

// The side file holds "x width \n y height": tokens 0, 1, 3 and 4 between single spaces.
TEST(AssetList, NineSliceSideFilesFitTheirPictures) {
  for (const char* name : kNineSlice) {
    const std::string text = ContentCheck::ReadFile(AssetPath(std::string(name) + ".txt"));
    // Unlike in ExpectPictureLoads, an ASSERT here ends the whole test, so the names after a bad
    // one are not checked in that run.
    ASSERT_FALSE(text.empty()) << name << ".txt is missing";
    std::vector<std::string> tokens;
    size_t start = 0;
    for (size_t space; (space = text.find(' ', start)) != std::string::npos; start = space + 1)
      tokens.push_back(text.substr(start, space - start));
    // The last token has no space after it, so the loop leaves it over. For "12 16 \n 9 20" the
    // tokens are "12", "16", the line break, "9" and "20", which is why index 2 is passed over.
    // Without spaces around the break, "16\n9" would be one token and the count below would fail.
    tokens.push_back(text.substr(start));
    ASSERT_GE(tokens.size(), 5u) << name;
    // atoi stops at the first character that isn't a digit, so a line end after the last number
    // does no harm. Text without a number gives 0, which the checks for positive values catch.
    const int x = std::atoi(tokens[0].c_str()), w = std::atoi(tokens[1].c_str());
    const int y = std::atoi(tokens[3].c_str()), h = std::atoi(tokens[4].c_str());
    SDL_Surface* surface = IMG_Load(AssetPath(std::string(name) + ".png").c_str());
    ASSERT_NE(surface, nullptr) << name;
    EXPECT_GT(x, 0) << name;
    EXPECT_GT(y, 0) << name;
    EXPECT_GT(w, 0) << name;
    EXPECT_GT(h, 0) << name;
    // With x above 0 and x + w strictly below the width, at least one column of pixels is left on
    // both sides of the centre; the rows follow the same rule. A 40-pixel picture with x = 12 and
    // w = 16 passes, as 28 < 40.
    EXPECT_LT(x + w, surface->w) << name;
    EXPECT_LT(y + h, surface->h) << name;
    SDL_FreeSurface(surface);
  }
}

TEST(AssetList, EverySoundDecodes) {
  // Decoding needs an open mixer, not a sound card.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  // SDL chooses its audio driver during this call, so the hint has to be set before it.
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  for (const char* sound : kSounds) {
    const std::string name = std::string("sfxAndroid/") + sound + ".ogg";
    const std::string bytes = ContentCheck::ReadFile(AssetPath(name));
    ASSERT_GT(bytes.size(), 100u) << name << " is missing or empty";
    // The size check above guarantees the four bytes exist. These byte checks tell a renamed file
    // of another format from a real Ogg Vorbis one, which the decoder alone might accept.
    EXPECT_EQ(bytes.compare(0, 4, "OggS"), 0) << name << " is not an Ogg file";
    EXPECT_NE(bytes.find("vorbis"), std::string::npos) << name << " is not Ogg Vorbis";
    // The mixer converts the samples to the format it was opened with, so the chunk's length can
    // be measured in that format whatever the file's own rate or channel count.
    Mix_Chunk* chunk = Mix_LoadWAV(AssetPath(name).c_str());
    ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
    // Between a twenty-fifth of a second and three seconds of sound.
    const Uint32 bytesPerSecond = 44100 * 2 * 2;
    // 44100 samples of 2 channels with 2 bytes each make 176400 bytes a second, so the length must
    // lie between 7056 and 529200 bytes.
    EXPECT_GE(chunk->alen, bytesPerSecond / 25) << name;
    EXPECT_LE(chunk->alen, bytesPerSecond * 3) << name;
    Mix_FreeChunk(chunk);
  }
  // Chunks are freed before the mixer closes, and the mixer closes before SDL shuts down the audio
  // it runs on.
  Mix_CloseAudio();
  SDL_Quit();
}

}  // namespace
