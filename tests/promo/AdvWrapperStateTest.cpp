/*
 * Promotion companies are pushed through the wrapper's memory and its adv.xml file, and the tests
 * check what survives the trip. A test fills adv()->companies or writes XML into the data_
 * directory, calls Save, Load or Init, then reads the list or the file text. Both the wrapper and
 * the directory come from the fixture, so tests empty the company list before a load to prove that
 * the values came from disk. The remaining cases cover view parsing, the choice of company for a
 * screen, and the counters.
 */
#include <string>
#include <vector>

#include "AdvFixture.h"

namespace {

using AdvStateTest = AdvTest;

// Reduces companies to their ids in list order, so one comparison checks both which companies are
// present and their sequence.
std::vector<int> Uids(const std::vector<AdvCompanySettings>& companies) {
  std::vector<int> uids;
  for (const AdvCompanySettings& company : companies) uids.push_back(company.uid);
  return uids;
}

}  // namespace

TEST_F(AdvStateTest, SavesCompactXmlAndLoadsTheCompaniesBackWithTheirTotals) {
  AdvCompanySettings first = Company(5, "promo", "01");
  first.version = 3;
  first.viewLoaded = false;
  first.checkExistsString = "org.example.promo";
  first.shows = 12;
  // Clicks can be fractional in memory but are written as a whole number. 2.6 is saved as 3, while
  // plain truncation would give 2.
  first.clicks = 2.6;
  // The per-run count has no attribute in the expected text below, so it comes back as 0 after the
  // load.
  first.runShows = 4;
  adv()->companies = {first, Company(6, "other")};
  adv()->currentCompany = 1;
  adv()->Save();

  std::string text = data_.read("adv.xml");
  // Searching backwards from position 0 can match only at the very start, so the result is 0 when
  // the text begins with the declaration and npos otherwise.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?>", 0), 0u) << text;
  EXPECT_NE(text.find("<root><adv currentCompany=\"1\"><company uid=\"5\" version=\"3\" viewLoaded=\"0\" name=\"promo\" "
                      "folder=\"promo\" link=\"https://example.org/promo\" screen=\"01\" "
                      "checkExistsString=\"org.example.promo\" shows=\"12\" clicks=\"3\" />"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find('\n'), std::string::npos);

  // The list and the index are both wiped, otherwise the checks below could pass on values left
  // over from before the save.
  adv()->companies.clear();
  adv()->currentCompany = 0;
  ASSERT_TRUE(adv()->Load());
  ASSERT_EQ(Uids(adv()->companies), (std::vector<int>{5, 6}));
  const AdvCompanySettings& loaded = adv()->companies[0];
  EXPECT_EQ(adv()->currentCompany, 1);
  EXPECT_EQ(loaded.version, 3);
  EXPECT_EQ(loaded.screen, "01");
  EXPECT_EQ(loaded.checkExistsString, "org.example.promo");
  EXPECT_EQ(loaded.link, "https://example.org/promo");
  EXPECT_EQ(loaded.shows, 12);
  EXPECT_EQ(loaded.clicks, 3);
  EXPECT_EQ(loaded.runShows, 0);
}

TEST_F(AdvStateTest, AnUnpackedCompanyReadsItsViewsAtLoad) {
  UnpackedPromo();
  adv()->Save();
  adv()->companies.clear();
  // No ParseXml call appears here: Load itself has to fill the views of a company whose package is
  // already on disk.
  ASSERT_TRUE(adv()->Load());
  ASSERT_EQ(adv()->companies.size(), 1u);
  const AdvCompanySettings& company = adv()->companies[0];
  ASSERT_EQ(company.views.size(), 2u);
  EXPECT_EQ(company.views[0].hitSize.width, 100);
  EXPECT_EQ(company.views[1].scale, 0.5f);
  EXPECT_EQ(company.GetJsonPath(1), data_.path() + "adv_promo/item.json");
  EXPECT_EQ(company.GetAtlasPath(0), data_.path() + "adv_promo/item.atlas");
  // Past the views: the first one stands in.
  EXPECT_EQ(company.GetSettingsForScreen(5).scale, 1.0f);
}

TEST_F(AdvStateTest, ADamagedStateFileAtLaunchIsLoggedAndLeavesNoPromotions) {
  // 400 opening tags with no closing ones give the parser nesting far beyond that of a real state
  // file.
  std::string deep;
  for (int i = 0; i < 400; ++i) deep += "<a>";
  // The cut text already names a complete uid and name before it breaks off, so an empty list also
  // shows that no half-read company is kept.
  const std::pair<const char*, std::string> cases[] = {
      {"cut short", "<root><adv currentCompany=\"0\"><company uid=\"5\" name=\"promo\""},
      {"not XML", "\x01\x02 garbage"},
      {"nested too deep", "<root><adv>" + deep},
  };
  for (const auto& [what, text] : cases) {
    adv()->companies.clear();
    data_.write("adv.xml", text);
    // The capture has to exist before Init runs, since the message is logged during that call.
    LogCapture log;
    adv()->Init();
    EXPECT_TRUE(adv()->companies.empty()) << what;
    EXPECT_EQ(adv()->currentCompany, 0) << what;
    EXPECT_TRUE(log.contains("adv.xml is damaged")) << what;
  }
}

TEST_F(AdvStateTest, CompaniesWithUnsafeNamesBrokenNumbersOrTextNotInUtf8AreSkippedAtLoad) {
  // Each row is the attribute text of one company. 99999999999 is a valid number but exceeds the
  // 32-bit maximum of 2147483647. The "\xE6" "1" literal is split because a hex escape would
  // otherwise take the 1 as another digit.
  const std::pair<const char*, const char*> bad[] = {
      {"a name with a parent step", R"(uid="7" name="../promo")"},
      {"an absolute name", R"(uid="7" name="/etc")"},
      {"a name with a folder", R"(uid="7" name="a/b")"},
      {"a hidden name", R"(uid="7" name=".promo")"},
      {"no name", R"(uid="7")"},
      {"a folder with a parent step", R"(uid="7" name="promo" folder="..")"},
      {"a uid out of range", R"(uid="99999999999" name="promo")"},
      {"a uid that is no number", R"(uid="five" name="promo")"},
      // Read byte by byte from a file without a declaration; written back as UTF-8 they would
      // swallow the closing quote.
      {"a screen not in UTF-8", "uid=\"7\" name=\"promo\" screen=\"\xE6" "1\""},
      {"a link not in UTF-8", "uid=\"7\" name=\"promo\" link=\"\x80\""},
      {"a package check not in UTF-8", "uid=\"7\" name=\"promo\" checkExistsString=\"\xFF\""},
  };
  for (const auto& [what, attributes] : bad) {
    adv()->companies.clear();
    // A good company follows the bad one, so the expected {8} shows that the bad entry is dropped
    // without ending the read.
    data_.write("adv.xml", std::string("<root><adv><company ") + attributes +
                               " /><company uid=\"8\" name=\"fine\" folder=\"fine\" /></adv></root>");
    EXPECT_TRUE(adv()->Load()) << what;
    EXPECT_EQ(Uids(adv()->companies), (std::vector<int>{8})) << what;
    // The second round trip checks that what Save writes after a skip is still readable and brings
    // nothing back.
    adv()->Save();
    adv()->companies.clear();
    EXPECT_TRUE(adv()->Load()) << what;
    EXPECT_EQ(Uids(adv()->companies), (std::vector<int>{8})) << what;
  }
}

TEST_F(AdvStateTest, ScreensAreChosenByTheScreenText) {
  // The text holds one character per screen, and '1' at the index means shown. "01" is hidden at 0
  // and shown at 1, while an index past the end or below zero is hidden.
  const std::tuple<const char*, int, bool> cases[] = {
      {"01", 0, false}, {"01", 1, true}, {"1", 0, true}, {"1", 1, false}, {"", 0, false}, {"1", -1, false},
  };
  for (const auto& [text, index, shown] : cases) {
    EXPECT_EQ(Company(1, "a", text).ShowAtScreen(index), shown) << '"' << text << "\" " << index;
  }
}

TEST_F(AdvStateTest, QualifyingCompaniesAreHandedOutInTurn) {
  for (int uid : {1, 2, 3}) {
    AdvCompanySettings company = Company(uid, "c" + std::to_string(uid));
    // One default view makes index 0 valid and index 1 out of range, which the checks at the end
    // rely on.
    company.views.resize(1);
    adv()->companies.push_back(company);
  }
  adv()->companies[1].screen = "0";  // not on the menu
  std::vector<int> shown;
  for (int i = 0; i < 3; ++i) {
    int32_t uid = -1;
    ASSERT_NE(adv()->GetAdvViewSettingsForScreen(0, &uid, false), nullptr);
    shown.push_back(uid);
  }
  // Company 2 is passed over, and after 3 the search wraps round to 1.
  EXPECT_EQ(shown, (std::vector<int>{1, 3, 1}));
  int32_t uid = -1;
  // With true the turn does not advance. The last handout was 1, so 3 is next, and two calls in a
  // row both give 3. With false the second would give 1.
  adv()->GetAdvViewSettingsForScreen(0, &uid, true);
  adv()->GetAdvViewSettingsForScreen(0, &uid, true);
  EXPECT_EQ(uid, 3);

  // A view index past a company's views returns none.
  EXPECT_EQ(adv()->GetAdvViewSettingsForScreen(1, &uid, false), nullptr);
  EXPECT_EQ(adv()->GetAdvViewSettings(1, 1), nullptr);
  EXPECT_EQ(adv()->GetAdvViewSettings(1, -1), nullptr);
  EXPECT_NE(adv()->GetAdvViewSettings(1, 0), nullptr);
}

TEST_F(AdvStateTest, AStoredIndexPastTheListResetsOnTheFirstSearch) {
  for (int uid : {1, 2}) {
    AdvCompanySettings company = Company(uid, "c" + std::to_string(uid));
    company.views.resize(1);
    adv()->companies.push_back(company);
  }
  adv()->currentCompany = 7;
  int32_t uid = -1;
  // Index 7 is outside a list of two, so this search returns null even though companies qualify.
  // It only puts the index back to 0, and the next call finds uid 1. Callers must therefore cope
  // with a null result.
  EXPECT_EQ(adv()->GetAdvViewSettingsForScreen(0, &uid, false), nullptr);
  EXPECT_EQ(adv()->currentCompany, 0);
  ASSERT_NE(adv()->GetAdvViewSettingsForScreen(0, &uid, false), nullptr);
  EXPECT_EQ(uid, 1);
}

TEST_F(AdvStateTest, ShowsAndClicksCountAndSaveOnlyForAKnownCompany) {
  adv()->AddShow(5);
  adv()->AddClick(5);
  // Counting for an unknown uid must not even create the state file.
  EXPECT_FALSE(data_.exists("adv.xml"));

  adv()->companies = {Company(5, "promo")};
  adv()->AddShow(5);
  adv()->AddClick(5);
  adv()->AddClick(5);
  const AdvCompanySettings& company = adv()->companies[0];
  EXPECT_EQ(company.shows, 1);
  EXPECT_EQ(company.runClicks, 2);
  // Save is not called in this test, so the totals reached the file through AddShow and AddClick
  // themselves.
  EXPECT_NE(data_.read("adv.xml").find("shows=\"1\" clicks=\"2\""), std::string::npos);
  adv()->ResetStat();
  // Resetting clears the count of this run and leaves the saved total of 2 clicks alone.
  EXPECT_EQ(company.runClicks, 0);
  EXPECT_EQ(company.clicks, 2);
}

TEST_F(AdvStateTest, ViewsReadTheirAttributesWithDefaultsAndRefuseUnsafeFileNames) {
  AdvCompanySettings company = Company(5, "promo");
  data_.write("adv_promo/promo.xml",
              "<p><settings/>"
              "<settings filesName=\"item\" w=\"10\" hitW=\"4\" hitH=\"3\" scale=\"2\" appearAnim=\"in\" "
              "particlesName=\"stars\" particlesOffX=\"5\" particlesOffY=\"6\" particlesScale=\"0.5\"/>"
              "<settings filesName=\"../../save\" particlesName=\"/etc/fx\" particlesOffX=\"5\" particlesOffY=\"6\" "
              "scale=\"1e99\"/>"
              "<other/></p>");
  ASSERT_TRUE(company.ParseXml());
  // The three settings elements become views in document order, including the empty one, and the
  // element with another name is ignored.
  ASSERT_EQ(company.views.size(), 3u);
  const AdvViewSettings& plain = company.views[0];
  EXPECT_EQ(plain.idleAnim, "default");
  EXPECT_EQ(plain.scale, 1.0f);
  EXPECT_TRUE(plain.filesName.empty());
  const AdvViewSettings& full = company.views[1];
  // A size needs both attributes: w="10" alone leaves the width at 0 too.
  EXPECT_EQ(full.size.width, 0);  // "h" is missing
  EXPECT_EQ(full.hitSize.height, 3);
  EXPECT_EQ(full.scale, 2);
  EXPECT_EQ(full.appearAnim, "in");
  EXPECT_EQ(full.particlesOffset.y, 6);
  EXPECT_EQ(full.particlesScale, 0.5f);
  const AdvViewSettings& unsafe = company.views[2];
  EXPECT_TRUE(unsafe.filesName.empty());
  EXPECT_TRUE(unsafe.particlesName.empty());
  EXPECT_EQ(unsafe.particlesOffset.x, 0);  // no effect, no offset
  // 1e99 does not fit a float, whose maximum is about 3.4e38, so the default scale is used.
  EXPECT_EQ(unsafe.scale, 1.0f);
  // A refused file name is stored empty, and an empty name gives an empty path instead of one
  // outside the package folder.
  EXPECT_EQ(company.GetJsonPath(2), "");

  AdvCompanySettings none = Company(6, "none");
  EXPECT_FALSE(none.ParseXml());
  // With no views at all there is no first view to fall back on, so the caller gets settings
  // marked notFound.
  EXPECT_TRUE(none.GetSettingsForScreen(0).notFound);
  EXPECT_EQ(none.GetAtlasPath(0), "");
}
