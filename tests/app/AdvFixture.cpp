/*
 * Gives each test the shared AdvWrapper with an empty company list, a temporary writable folder
 * and a recorder for package requests, and puts the shared state back afterwards. The helpers
 * build companies and copy fixture files into that folder.
 */
#include "AdvFixture.h"

#include <fstream>
#include <sstream>

#include "engine/base/FileUtils.h"

void AdvTest::SetUp() {
  savedWritable_ = engine::FileUtils::getInstance()->getWritablePath();
  engine::FileUtils::getInstance()->setWritablePath(data_.path());
  adv()->companies.clear();
  adv()->currentCompany = 0;
  adv()->SetPackageRequest([this](const std::string&, const std::string&, const std::string&, int32_t uid) {
    requested_.push_back(uid);
  });
}

void AdvTest::TearDown() {
  adv()->companies.clear();
  adv()->currentCompany = 0;
  // The callback set in SetUp holds this fixture's pointer, and the singleton outlives the
  // fixture.
  adv()->SetPackageRequest(nullptr);
  engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
}

AdvCompanySettings AdvTest::Company(int uid, const std::string& name, const std::string& screen) {
  AdvCompanySettings company;
  company.uid = uid;
  company.version = 1;
  company.name = name;
  company.folder = name;
  company.link = "https://example.org/" + name;
  company.screen = screen;
  return company;
}

std::string AdvTest::Fixture(const std::string& name) const {
  std::ifstream in(std::string(TEST_SOURCE_DIR) + "/fixtures/adv/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void AdvTest::CopyFixture(const std::string& fixture, const std::string& relative) const {
  data_.write(relative, Fixture(fixture));
}

AdvCompanySettings& AdvTest::UnpackedPromo() {
  for (const char* file : {"promo.xml", "item.json", "item.atlas", "item.png"}) {
    CopyFixture(std::string("package/") + file, std::string("adv_promo/") + file);
  }
  // The files must be in place before ParseXml runs, and parsing comes before the insert because
  // the list receives a copy. The returned reference is to that copy and lasts only while the
  // entry stays in the list.
  AdvCompanySettings company = Company(5, "promo");
  company.viewLoaded = true;
  EXPECT_TRUE(company.ParseXml());
  adv()->companies.insert(adv()->companies.begin(), company);
  return adv()->companies.front();
}
