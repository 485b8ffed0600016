/*
 * Builds the companies and files the promo tests start from and isolates the shared AdvWrapper
 * singleton. SetUp redirects the writable path to the temp folder, empties the singleton and
 * records package requests; TearDown undoes this, since the singleton outlives each test.
 */
#include "AdvFixture.h"

#include <fstream>
#include <sstream>

#include "engine/base/FileUtils.h"

std::string AdvFixtureFile(const std::string& name) {
  // Binary mode keeps zip and png bytes intact. A file that can't be opened yields an empty
  // string.
  std::ifstream in(std::string(TEST_SOURCE_DIR) + "/fixtures/adv/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

AdvCompanySettings AdvFixtureCompany(int uid, const std::string& name, const std::string& screen) {
  AdvCompanySettings company;
  company.uid = uid;
  company.version = 1;
  company.name = name;
  company.folder = name;
  company.link = "https://example.org/" + name;
  company.screen = screen;
  return company;
}

AdvCompanySettings& UnpackPromoFixture(const TempDir& data) {
  for (const char* file : {"promo.xml", "item.json", "item.atlas", "item.png"}) {
    data.write(std::string("adv_promo/") + file, AdvFixtureFile(std::string("package/") + file));
  }
  AdvCompanySettings company = AdvFixtureCompany(5, "promo");
  company.viewLoaded = true;
  EXPECT_TRUE(company.ParseXml());
  auto& companies = AdvWrapper::GetInstance()->companies;
  companies.insert(companies.begin(), company);
  // The reference points into the vector, so it dangles once the list is cleared, reassigned or
  // grown.
  return companies.front();
}

void ResetAdv() {
  AdvWrapper::GetInstance()->companies.clear();
  AdvWrapper::GetInstance()->currentCompany = 0;
  AdvWrapper::GetInstance()->SetPackageRequest(nullptr);
}

void AdvTest::SetUp() {
  savedWritable_ = engine::FileUtils::getInstance()->getWritablePath();
  engine::FileUtils::getInstance()->setWritablePath(data_.path());
  // Has to precede SetPackageRequest, because it drops the current callback.
  ResetAdv();
  adv()->SetPackageRequest([this](const std::string&, const std::string&, const std::string&, int32_t uid) {
    requested_.push_back(uid);
  });
}

void AdvTest::TearDown() {
  // The callback captures this, so it must be gone before the fixture is destroyed.
  ResetAdv();
  engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
}

void AdvTest::CopyFixture(const std::string& fixture, const std::string& relative) const {
  data_.write(relative, Fixture(fixture));
}
