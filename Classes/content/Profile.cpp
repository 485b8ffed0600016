#include "content/Profile.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "QeLayout/QelHelpers.h"
#include "content/LangManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "host/JavaHost.h"

Profile* Profile::mInstance = nullptr;

namespace {

constexpr const char* kSaveFileName = "com.brevala.zibbon.txt";
constexpr const char* kBackupFileName = "com.brevala.zibbon_bak.txt";
// Damaged files are kept as "..._damaged_1.txt" (the latest) to "..._damaged_5.txt".
constexpr const char* kDamagedFilePrefix = "com.brevala.zibbon_damaged_";
constexpr int kDamagedFilesKept = 5;
constexpr double kApplySettingsDelay = 36000;
// The game nests its records five deep. Reading, copying and writing a document all recurse
// once a level, so a far deeper file would crash every launch: it counts as damaged.
constexpr int kMaxNesting = 256;
// The document's pool may hold this many times its text, plus the slack, before a save
// compacts it.
constexpr size_t kPoolPerTextByte = 8;
constexpr size_t kPoolSlack = 64 * 1024;

// Truncates toward zero; NaN reads as 0 and values beyond the range are clamped, since the
// plain conversion of those is undefined.
int64_t TruncatedInt64(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9223372036854775807.0;  // 2^63
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// Debian's RapidJSON reads numbers exactly (its full precision) only within the range of a
// double: a zero with a far exponent ("0e308", "0.000...") passes zero to clz, which is
// undefined, and a number beyond DBL_MAX or under 1e-323 (the smallest denormals) indexes past
// its table of powers of ten, reading garbage (NaN, a wrong sign) or crashing. A text holding
// such a number is read the fast way, where those are inf, 0 or the denormal, and only long
// fractions elsewhere may land one step off. The game only writes finite doubles, which stay
// read exactly.
bool HasNumberBeyondExactReading(const std::string& text) {
  constexpr int kMaxExponent = 100000;  // far past any order that matters; keeps the sum in range
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) continue;
    // The number's first significant digits, the place of its first one and its exponent.
    std::string digits;
    int integerDigits = 0, leadingFractionZeros = 0, fraction = 0, exponent = 0;
    bool inFraction = false, inExponent = false, exponentMinus = false;
    for (const size_t start = i; i < text.size(); ++i) {
      const char d = text[i];
      // A sign belongs to the number only at its start or right after its 'e': "0.0-1" is two.
      const bool signPlace = i == start || text[i - 1] == 'e' || text[i - 1] == 'E';
      if ((d == '-' || d == '+') && signPlace) {
        exponentMinus = exponentMinus || (d == '-' && inExponent);
      } else if (d == 'e' || d == 'E') {
        inExponent = true;
      } else if (d == '.') {
        inFraction = true;
      } else if (d >= '0' && d <= '9') {
        if (inExponent) {
          exponent = std::min(exponent * 10 + (d - '0'), kMaxExponent);
          continue;
        }
        if (inFraction) ++fraction;
        if (digits.empty() && d == '0') {
          if (inFraction) ++leadingFractionZeros;
          continue;
        }
        if (!inFraction) ++integerDigits;
        if (digits.size() < 18) digits += d;
      } else {
        break;
      }
    }
    --i;
    if (digits.empty()) {
      if (inExponent || fraction > 20) return true;
      continue;
    }
    // The decimal exponent of the first significant digit: 1234.5 has 3, 0.0012 has -3.
    const int order = (integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1)) +
                      (exponentMinus ? -exponent : exponent);
    if (order > 308 || order < -323) return true;
    digits.erase(digits.find_last_not_of('0') + 1);
    if (order == 308 && digits > "17976931348623157") return true;  // above DBL_MAX
  }
  return false;
}

// Whether arrays and objects nest deeper than the limit, brackets inside strings aside.
bool NestedDeeperThan(const std::string& text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

// Valid UTF-8 bytes can still spell a lone surrogate through an escape ("\udc00"), which would
// be written back as bytes no later launch accepts.
bool WritesValidText(const rapidjson::Document& document) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                    rapidjson::kWriteValidateEncodingFlag>
      writer(buffer);
  return document.Accept(writer);
}

// A number JSON cannot hold (NaN, infinity) would stop every save: it becomes 0. Returns how
// many were replaced. A loop with its own stack, as the document may be deep.
int ReplaceNonFinite(rapidjson::Value& root) {
  int replaced = 0;
  std::vector<rapidjson::Value*> pending{&root};
  while (!pending.empty()) {
    rapidjson::Value* value = pending.back();
    pending.pop_back();
    if (value->IsObject()) {
      for (auto& member : value->GetObject()) pending.push_back(&member.value);
    } else if (value->IsArray()) {
      for (auto& item : value->GetArray()) pending.push_back(&item);
    } else if (value->IsDouble() && !std::isfinite(value->GetDouble())) {
      value->SetDouble(0);
      ++replaced;
    }
  }
  return replaced;
}

}  // namespace

bool Profile::NestedTooDeep(const std::string& text) { return NestedDeeperThan(text, kMaxNesting); }

namespace {

// The save document read from a file's text: false for an empty text, one nested too deep,
// one that is not valid UTF-8 or not a JSON object.
bool ParseSave(const std::string& text, rapidjson::Document& parsed) {
  if (text.empty() || Profile::NestedTooDeep(text)) return false;
  constexpr unsigned kFlags = rapidjson::kParseValidateEncodingFlag;
  // Full precision: a number must read back as the same double it was written from.
  if (HasNumberBeyondExactReading(text)) {
    parsed.Parse<kFlags>(text.data(), text.size());
  } else {
    parsed.Parse<kFlags | rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
  }
  return !parsed.HasParseError() && parsed.IsObject() && WritesValidText(parsed);
}

const rapidjson::Value* Member(const rapidjson::Value& root, const char* key) {
  auto found = root.FindMember(key);
  return found == root.MemberEnd() ? nullptr : &found->value;
}

// Each reader leaves the field alone when the key is absent or of another type.
void ReadInt64(const rapidjson::Value& root, const char* key, double& field) {
  const rapidjson::Value* v = Member(root, key);
  if (v && v->IsInt64()) field = static_cast<double>(v->GetInt64());
}

void ReadInt64(const rapidjson::Value& root, const char* key, int64_t& field) {
  const rapidjson::Value* v = Member(root, key);
  if (v && v->IsInt64()) field = v->GetInt64();
}

void ReadInt(const rapidjson::Value& root, const char* key, int32_t& field) {
  const rapidjson::Value* v = Member(root, key);
  if (v && v->IsInt()) field = v->GetInt();
}

void ReadBool(const rapidjson::Value& root, const char* key, bool& field) {
  const rapidjson::Value* v = Member(root, key);
  if (v && v->IsBool()) field = v->GetBool();
}

void ReadString(const rapidjson::Value& root, const char* key, std::string& field) {
  const rapidjson::Value* v = Member(root, key);
  if (v && v->IsString()) field.assign(v->GetString(), v->GetStringLength());
}

}  // namespace

Profile* Profile::GetInstance() {
  if (!mInstance) mInstance = new Profile();
  return mInstance;
}

Profile::Profile() : firstLaunchTime(QelHelpers::GetTimestamp()) {}

std::string Profile::GetProfilePath() const {
  return engine::FileUtils::getInstance()->getWritablePath() + kSaveFileName;
}

std::string Profile::GetBackupPath() const {
  return engine::FileUtils::getInstance()->getWritablePath() + kBackupFileName;
}

std::string Profile::GetSaveString() const { return engine::FileUtils::getInstance()->getStringFromFile(GetProfilePath()); }

bool Profile::ParseDocument(const std::string& text) {
  rapidjson::Document parsed;
  if (!ParseSave(text, parsed)) return false;
  saveDocument.Swap(parsed);
  return true;
}

void Profile::KeepDamagedSave() const {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string path = GetProfilePath();
  const std::string text = files->getStringFromFile(path);
  rapidjson::Document parsed;
  if (text.empty() || ParseSave(text, parsed)) return;
  // Each older copy moves one number up, so none is ever written over; the oldest goes.
  auto copy = [files](int number) {
    return files->getWritablePath() + kDamagedFilePrefix + std::to_string(number) + ".txt";
  };
  std::remove(copy(kDamagedFilesKept).c_str());
  for (int number = kDamagedFilesKept - 1; number >= 1; --number) {
    if (files->isFileExist(copy(number))) files->renameFile(copy(number), copy(number + 1));
  }
  if (files->isFileExist(copy(1))) return;  // it could not be moved up: it stays as it is
  if (files->renameFile(path, copy(1))) {
    engine::log("Profile: %s cannot be read and has no usable backup; moved to %s", path.c_str(), copy(1).c_str());
  }
}

bool Profile::Load(bool fromBackup) {
  const std::string path = fromBackup ? GetBackupPath() : GetProfilePath();
  const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
  if (ParseDocument(text)) {
    ReadFields();
    if (!fromBackup) WriteFile(text, GetBackupPath());
    loaded = true;
    return true;
  }
  if (!fromBackup) return Load(true);

  // Neither file is usable: a new player, whose first save would overwrite what is left of the
  // old one.
  KeepDamagedSave();
  saveDocument.SetObject();
  coins = 100;
  muted = false;
  loaded = true;
  return true;
}

void Profile::ReadFields() {
  const rapidjson::Value& root = saveDocument;
  ReadInt64(root, "coins", coins);
  std::string lang;
  ReadString(root, "lang", lang);
  // An unknown code would blank every interface string.
  if (LangManager::GetInstance()->IsKnownLang(lang)) LangManager::currentLang = lang;
  ReadInt(root, "iterator", iterator);
  ReadBool(root, "muted", muted);
  ReadInt64(root, "prevRouleteTime", prevRouleteTime);
  const rapidjson::Value* income = Member(root, "incomeVideo");
  if (income && income->IsNumber()) incomeVideo = income->GetDouble();
  ReadBool(root, "fbClicked", fbClicked);
  ReadInt64(root, "launchesNum", launchesNum);
  ReadInt64(root, "advCounter", advCounter);
  ReadString(root, "studyLang", studyLang);
  ReadInt64(root, "pfLastTime", pfLastTime);
  ReadInt(root, "pfCompleted", pfCompleted);
  ReadBool(root, "pfDisabled", pfDisabled);
  ReadBool(root, "puzzleTutorial", puzzleTutorial);
  ReadBool(root, "studyTutorial", studyTutorial);
  ReadBool(root, "ssAvailable", ssAvailable);
  ReadInt64(root, "interstNum", interstNum);
  const rapidjson::Value* first = Member(root, "firstLaunchTime");
  firstLaunchTime = first && first->IsInt64() ? static_cast<double>(first->GetInt64()) : QelHelpers::GetTimestamp();
  ReadInt(root, "appodealDialogResult", appodealDialogResult);
}

void Profile::WriteFields() {
  auto& alloc = saveDocument.GetAllocator();
  auto put = [&](const char* key, rapidjson::Value value) {
    // Erase, not Remove: Remove moves the last member into the gap, which can change which of
    // two equal keys is read first at the next launch.
    while (saveDocument.EraseMember(key)) {
    }
    saveDocument.AddMember(rapidjson::StringRef(key), value, alloc);
  };
  using rapidjson::Value;
  put("coins", Value(TruncatedInt64(coins)));
  put("lang", Value(LangManager::currentLang.c_str(), static_cast<rapidjson::SizeType>(LangManager::currentLang.size()), alloc));
  put("iterator", Value(iterator));
  put("muted", Value(muted));
  put("prevRouleteTime", Value(TruncatedInt64(prevRouleteTime)));
  put("incomeVideo", Value(incomeVideo));
  put("fbClicked", Value(fbClicked));
  put("launchesNum", Value(TruncatedInt64(launchesNum)));
  put("advCounter", Value(TruncatedInt64(advCounter)));
  put("studyLang", Value(studyLang.c_str(), static_cast<rapidjson::SizeType>(studyLang.size()), alloc));
  put("pfLastTime", Value(TruncatedInt64(pfLastTime)));
  put("pfCompleted", Value(pfCompleted));
  put("pfDisabled", Value(pfDisabled));
  put("puzzleTutorial", Value(puzzleTutorial));
  put("studyTutorial", Value(studyTutorial));
  put("ssAvailable", Value(ssAvailable));
  put("interstNum", Value(interstNum));
  put("firstLaunchTime", Value(TruncatedInt64(firstLaunchTime)));
  put("appodealDialogResult", Value(appodealDialogResult));
}

void Profile::Save() {
  if (!loaded) return;
  if (!saveDocument.IsObject()) saveDocument.SetObject();
  WriteFields();
  if (const int replaced = ReplaceNonFinite(saveDocument)) {
    engine::log("Profile: %d number(s) JSON cannot store saved as 0", replaced);
  }
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  saveDocument.Accept(writer);
  WriteFile(std::string(buffer.GetString(), buffer.GetSize()), GetProfilePath());
  // The pool allocator never takes back what a replaced value held, and the level record is
  // rewritten after every solving drop: over a long game the document would keep each old
  // copy. A copy into a fresh pool keeps only what the document holds now.
  if (saveDocument.GetAllocator().Size() > kPoolPerTextByte * buffer.GetSize() + kPoolSlack) {
    rapidjson::Document compact;
    compact.CopyFrom(saveDocument, compact.GetAllocator());
    saveDocument.Swap(compact);
  }
}

// A failed write keeps the file before it; the program says so at the end of the run.
void Profile::WriteFile(const std::string& text, const std::string& path) {
  if (engine::FileUtils::getInstance()->writeStringToFile(text, path)) return;
  ++failedWrites_;
  writeFailure_ = path + ": " + std::strerror(errno);
}

bool Profile::IsApplySettings() const { return QelHelpers::GetTimestamp() - firstLaunchTime > kApplySettingsDelay; }

void Profile::InitAdvSDK() {
  host::JavaHost::getInstance()->callStaticVoid("com/brevala/Plorvantix/Zibbon", "InitAdvSDK", "()V");
}
