/*
 * Keeps the list of promoted companies in memory and in adv.xml, and picks the one whose turn it
 * is on a screen. Init loads the saved list, and AdvRequestCompleted merges a JSON list into it.
 * LoadResources then passes the first company without a loaded view to packageRequest. AdvLoaded
 * unpacks that company's zip, marks it loaded and calls LoadResources again, so packages are
 * worked through one at a time. Changes to the list and to the lasting counters are saved at once.
 */
#include "promo/AdvWrapper.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utf8.h>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/particles/engXml.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/zip/ZipFile.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"

namespace {

// A counter read back from the state file; a value a float cannot hold starts again at 0.
double Counter(const char* text) {
  if (!text) return 0;
  double value = std::strtod(text, nullptr);
  // A text such as "1e999" reads as infinity and "nan" is accepted by strtod, so both have to be
  // caught here; a text with no number in it already reads as 0.
  return std::isfinite(value) ? value : 0;
}

// An absent attribute comes as a null pointer, which std::string must not be built from; it
// becomes an empty text.
std::string Text(const char* text) { return text ? text : ""; }

bool IsUtf8(const std::string& text) { return utf8::find_invalid(text.begin(), text.end()) == text.end(); }

// "folder" is only stored and handed on, but it may name a folder: empty or plain. adv.xml is
// written as UTF-8, so a text that is not would be read back as something else (or break the file).
bool Storable(const AdvCompanySettings& company) {
  return QelHelpers::IsPlainName(company.name) &&
         (company.folder.empty() || QelHelpers::IsPlainName(company.folder)) && IsUtf8(company.link) &&
         IsUtf8(company.screen) && IsUtf8(company.checkExistsString);
}

// All seven members must be JSON strings, the numbers too: "uid": "12" is read, "uid": 12 is
// refused. On false the company may be half filled, so the caller has to discard it.
bool ReadListEntry(const rapidjson::Value& entry, AdvCompanySettings* company) {
  if (!entry.IsObject()) return false;
  const char* members[] = {"uid", "name", "folder", "link", "screen", "checkStr", "version"};
  std::string values[7];
  for (int i = 0; i < 7; ++i) {
    auto found = entry.FindMember(members[i]);
    if (found == entry.MemberEnd() || !found->value.IsString()) return false;
    // Copying by length keeps a NUL inside the text, which the loop at the end looks for; a plain
    // C string copy would cut the text there and hide it.
    values[i].assign(found->value.GetString(), found->value.GetStringLength());
  }
  if (!AdvCompanySettings::ReadInteger(values[0].c_str(), &company->uid) ||
      !AdvCompanySettings::ReadInteger(values[6].c_str(), &company->version)) {
    return false;
  }
  company->name = values[1];
  company->folder = values[2];
  company->link = values[3];
  company->screen = values[4];
  company->checkExistsString = values[5];
  // A text with a NUL in it would name one thing here and another in a path.
  for (const std::string& value : values) {
    if (value.find('\0') != std::string::npos) return false;
  }
  return Storable(*company);
}

// A leading underscore gets a prefix, so "_bg.png" is written as "unds_bg.png"; other names stay
// as they are.
std::string OutputName(const std::string& name) { return name[0] == '_' ? "unds" + name : name; }

}  // namespace

AdvWrapper* AdvWrapper::m_instance = nullptr;

// Creating the object reads nothing: the saved companies are there only after Init or Load.
AdvWrapper* AdvWrapper::GetInstance() {
  if (!m_instance) m_instance = new AdvWrapper();
  return m_instance;
}

// Load appends to the list without clearing it, so this belongs at a point where the list is still
// empty. The index is zeroed first because Load sets it only when the file holds a readable
// number.
void AdvWrapper::Init() {
  currentCompany = 0;
  Load();
  RequestAdv();
}

std::string AdvWrapper::StatePath() const { return engine::FileUtils::getInstance()->getWritablePath() + "adv.xml"; }

bool AdvWrapper::Load() {
  std::string text = engine::FileUtils::getInstance()->getStringFromFile(StatePath());
  if (text.empty()) return false;
  engXml xml;
  if (!xml.Parse(text.c_str())) {
    engine::log("Crosspromo: adv.xml is damaged, starting without promotions");
    return false;
  }
  // Save nests the data as root, then adv, then one company element per record; the same three
  // levels are walked here.
  engXmlNode adv = xml.Root().Child();
  int32_t current = 0;
  // Only the number's form is checked here. Whether it still lies inside the list is checked in
  // GetAdvViewSettingsForScreen.
  if (AdvCompanySettings::ReadInteger(adv.Get("currentCompany"), &current)) currentCompany = current;
  for (engXmlNode element = adv.Child(); element.Valid(); element = element.Next()) {
    AdvCompanySettings company;
    company.uid = 0;
    company.version = 0;
    int32_t loaded = 0;
    bool numbers = true;
    // Missing numbers read as 0; malformed ones make the record unusable.
    if (element.Get("uid")) numbers &= AdvCompanySettings::ReadInteger(element.Get("uid"), &company.uid);
    if (element.Get("version")) numbers &= AdvCompanySettings::ReadInteger(element.Get("version"), &company.version);
    if (element.Get("viewLoaded")) numbers &= AdvCompanySettings::ReadInteger(element.Get("viewLoaded"), &loaded);
    company.viewLoaded = loaded == 1;
    company.name = Text(element.Get("name"));
    company.folder = Text(element.Get("folder"));
    company.link = Text(element.Get("link"));
    company.screen = Text(element.Get("screen"));
    company.checkExistsString = Text(element.Get("checkExistsString"));
    company.shows = Counter(element.Get("shows"));
    company.clicks = Counter(element.Get("clicks"));
    if (!numbers || !Storable(company)) {
      engine::log("Crosspromo: skipping a damaged company in adv.xml");
      // The record is left out of memory only; it goes from the file with the next Save, which
      // writes the list as it stands.
      continue;
    }
    // Save does not write the views, so they have to be obtained again for a company whose package
    // was unpacked in an earlier run.
    if (company.uid > 0 && company.viewLoaded) company.ParseXml();
    companies.push_back(std::move(company));
  }
  return true;
}

void AdvWrapper::Save() {
  engXml xml;
  engXmlNode adv = xml.SetRoot("root").AddChild("adv");
  adv.Set("currentCompany", static_cast<int>(currentCompany));
  // The largest double takes 309 digits with "%.0f", so 400 characters hold any counter with its
  // sign and terminator.
  char number[400];
  for (const AdvCompanySettings& company : companies) {
    engXmlNode element = adv.AddChild("company");
    element.Set("uid", static_cast<int>(company.uid));
    element.Set("version", static_cast<int>(company.version));
    element.Set("viewLoaded", company.viewLoaded ? "1" : "0");
    element.Set("name", company.name.c_str());
    element.Set("folder", company.folder.c_str());
    element.Set("link", company.link.c_str());
    element.Set("screen", company.screen.c_str());
    element.Set("checkExistsString", company.checkExistsString.c_str());
    // Written without an exponent: 1500000 gives "1500000", which Counter reads back. runShows and
    // runClicks are not written, so they do not outlive the process.
    std::snprintf(number, sizeof number, "%.0f", company.shows);
    element.Set("shows", number);
    std::snprintf(number, sizeof number, "%.0f", company.clicks);
    element.Set("clicks", number);
  }
  // Compact text, through a temporary file renamed over the old one.
  if (!engine::FileUtils::getInstance()->writeStringToFile(xml.Print(), StatePath())) {
    engine::log("Crosspromo: cannot write adv.xml");
  }
}

// The pointer leads into the companies vector, so it must not be kept across anything that adds to
// or replaces the list, such as AdvRequestCompleted.
AdvCompanySettings* AdvWrapper::GetAdvCompanySettings(int32_t uid) {
  for (AdvCompanySettings& company : companies) {
    if (company.uid == uid) return &company;
  }
  return nullptr;
}

AdvViewSettings* AdvWrapper::GetAdvViewSettings(int32_t uid, int screen) {
  if (screen < 0) return nullptr;
  for (AdvCompanySettings& company : companies) {
    if (company.uid == uid && static_cast<size_t>(screen) < company.views.size()) return &company.views[screen];
  }
  return nullptr;
}

AdvViewSettings* AdvWrapper::GetAdvViewSettingsForScreen(int screen, int32_t* uid, bool keepCurrent) {
  if (companies.empty()) return nullptr;
  // The index can be out of range after reading the file or after a merge shortened the list. This
  // call then yields nothing, and the next one starts from the first company.
  if (currentCompany < 0 || static_cast<size_t>(currentCompany) >= companies.size()) {
    currentCompany = 0;
    return nullptr;
  }
  // One full round at most. With three companies and index 1 it tries 1, 2 and 0; if none
  // qualifies, the index is back at 1.
  for (size_t tries = 0; tries < companies.size(); ++tries) {
    AdvCompanySettings& company = companies[currentCompany];
    bool hasView = screen >= 0 && static_cast<size_t>(screen) < company.views.size();
    if (hasView && company.ShowAtScreen(screen) && !IsAppInstalled(company.checkExistsString)) {
      // The turn passes on before returning, but company still refers to the one found, so the uid
      // and the view belong together.
      if (!keepCurrent) IncrementCompany();
      if (uid) *uid = company.uid;
      return &company.views[screen];
    }
    IncrementCompany();
  }
  return nullptr;
}

void AdvWrapper::IncrementCompany() {
  ++currentCompany;
  if (static_cast<size_t>(currentCompany) >= companies.size()) currentCompany = 0;
}

// An unknown uid changes nothing and writes nothing; otherwise the whole state file is rewritten
// for each show.
void AdvWrapper::AddShow(int32_t uid) {
  AdvCompanySettings* company = GetAdvCompanySettings(uid);
  if (!company) return;
  company->shows += 1;
  company->runShows += 1;
  Save();
}

void AdvWrapper::AddClick(int32_t uid) {
  AdvCompanySettings* company = GetAdvCompanySettings(uid);
  if (!company) return;
  company->clicks += 1;
  company->runClicks += 1;
  Save();
}

// The lasting counters stay, and since the run counters are not part of the file no Save is
// needed.
void AdvWrapper::ResetStat() {
  for (AdvCompanySettings& company : companies) {
    company.runShows = 0;
    company.runClicks = 0;
  }
}

void AdvWrapper::LoadAdv(const std::string& folder, const std::string& name, const std::string& link, int32_t uid) {
  // Calling an empty std::function throws, so without a callback the request is simply dropped.
  if (packageRequest) packageRequest(folder, name, link, uid);
}

void AdvWrapper::AdvRequestCompleted(int32_t status, const std::string& text) {
  if (status != 1 && status != 2) return;
  // Downloaded text: the iterative parser keeps deep nesting off the call stack.
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
  if (doc.HasParseError() || !doc.IsObject()) return;
  auto list = doc.FindMember("comp");
  if (list == doc.MemberEnd() || !list->value.IsArray()) {
    engine::log("Crosspromo: the company list has no \"comp\" array");
    return;
  }
  // Collects the uids of the well-formed entries; companies not in it are removed below. With 1, 2
  // and 3 stored and a list of 2 and 4, the result is 2 and 4, and an empty "comp" array empties
  // the list.
  std::set<int32_t> received;
  for (const rapidjson::Value& entry : list->value.GetArray()) {
    AdvCompanySettings incoming;
    if (!ReadListEntry(entry, &incoming)) {
      engine::log("Crosspromo: skipping a malformed company entry");
      continue;
    }
    bool stored = false;
    for (AdvCompanySettings& company : companies) {
      if (company.uid != incoming.uid) continue;
      stored = true;
      // Must come before the new version is stored. Any difference, lower or higher, makes
      // LoadResources ask for the package again; the old views and counters stay until AdvLoaded
      // replaces them.
      if (company.version != incoming.version) company.viewLoaded = false;
      company.version = incoming.version;
      company.name = incoming.name;
      company.folder = incoming.folder;
      company.link = incoming.link;
      company.screen = incoming.screen;
      company.checkExistsString = incoming.checkExistsString;
    }
    // A uid that appears twice in the JSON is added once: the second entry finds the first already
    // stored and overwrites its fields.
    if (!stored) companies.push_back(incoming);
    received.insert(incoming.uid);
  }
  std::vector<AdvCompanySettings> kept;
  for (AdvCompanySettings& company : companies) {
    if (received.count(company.uid)) kept.push_back(std::move(company));
  }
  // Pointers handed out earlier are invalid from here on.
  companies = std::move(kept);
  Save();
  LoadResources();
}

void AdvWrapper::AdvLoaded(int32_t uid, const std::string& packageName, const std::string&) {
  engine::log("Crosspromo loaded");
  AdvCompanySettings* company = GetAdvCompanySettings(uid);
  if (!company) return;
  if (!QelHelpers::IsPlainName(packageName)) {
    engine::log("Crosspromo: refusing the package name %s", packageName.c_str());
    return;
  }
  // Everything is read and checked before anything changes: a missing or broken package
  // leaves the company, its files and its counters as they were.
  std::string folder = engine::FileUtils::getInstance()->getWritablePath() + "adv_" + packageName;
  // For the package "demo" this opens adv_demo/demo.zip in the writable directory, and the
  // description inside is demo.xml.
  std::unique_ptr<engine::ZipFile> zip = engine::ZipFile::open(folder + "/" + packageName + ".zip");
  if (!zip) return;
  std::string description = packageName + ".xml";
  size_t left = kMaxPackageBytes;
  // The entry's bytes, counted against what the package may hold; none (logged) when it is
  // too large or broken.
  auto read = [&](const std::string& name) {
    // Whichever limit is tighter applies: after 6 MiB have been read, the next file may hold 2
    // MiB, not 4.
    auto data = zip->getFileData(name, std::min(kMaxPackageFileBytes, left));
    if (data) left -= data->size();
    return data;
  };
  if (!zip->hasFile(description)) {
    engine::log("Crosspromo: the package has no %s", description.c_str());
    return;
  }
  auto descriptionData = read(description);
  if (!descriptionData) {
    engine::log("Crosspromo: refusing the package: %s is too large or broken", description.c_str());
    return;
  }
  std::string text(descriptionData->begin(), descriptionData->end());
  engXml xml;
  // Parse takes a C string and would see only the part before a NUL, so such a text is refused as
  // a whole.
  if (text.find('\0') != std::string::npos || !xml.Parse(text.c_str())) {
    engine::log("Crosspromo: the package description is broken");
    return;
  }
  std::vector<AdvViewSettings> views;
  std::vector<std::string> names;
  for (engXmlNode child = xml.Root().Child(); child.Valid(); child = child.Next()) {
    std::string element = Text(child.Value());
    if (element == "filename") {
      std::string name = Text(child.Get("name"));
      if (QelHelpers::IsPlainName(name)) {
        names.push_back(name);
      } else {
        engine::log("Crosspromo: refusing to unpack %s", name.c_str());
      }
    } else if (element == "settings") {
      // The order of the "settings" elements gives the screen number: the first one becomes
      // views[0], used for screen 0.
      views.push_back(AdvViewSettings::FromXml(child));
    }
  }
  std::vector<std::pair<std::string, std::vector<unsigned char>>> files;
  files.emplace_back(description, std::move(*descriptionData));
  for (const std::string& name : names) {
    // A listed file that is absent is only passed over, while one that cannot be read refuses the
    // whole package. Nothing has been written yet, so returning leaves the disk unchanged.
    if (!zip->hasFile(name)) {
      engine::log("Crosspromo: the package lacks %s", name.c_str());
      continue;
    }
    auto data = read(name);
    if (!data) {
      engine::log("Crosspromo: refusing the package: %s is too large or broken", name.c_str());
      return;
    }
    files.emplace_back(name, std::move(*data));
  }
  for (const auto& [name, data] : files) {
    std::string output = OutputName(name);
    std::string path = folder + "/" + output;
    engine::log("Extract full path %s %s", path.c_str(), output.c_str());
    if (!engine::FileUtils::getInstance()->writeStringToFile(std::string(data.begin(), data.end()), path)) {
      engine::log("Crosspromo: cannot write %s", path.c_str());
    }
  }
  company->views = std::move(views);
  // Has to be set before LoadResources, which would otherwise request this same package again.
  company->viewLoaded = true;
  company->shows = 0;
  company->clicks = 0;
  company->runShows = 0;
  company->runClicks = 0;
  Save();
  LoadResources();
}

void AdvWrapper::LoadResources() {
  for (const AdvCompanySettings& company : companies) {
    // Only the first company still waiting is requested; its AdvLoaded brings control back here
    // for the next. The menu item is thus reached only when no company is waiting, which includes
    // an empty list.
    if (!company.viewLoaded) {
      LoadAdv(company.folder, company.name, company.link, company.uid);
      return;
    }
  }
  MainScene* scene = MainScene::instance;
  if (scene && scene->GetMainMenu()) scene->GetMainMenu()->ShowCrossPromoItem();
}
