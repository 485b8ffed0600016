#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "promo/AdvCompanySettings.h"

// The cross-promotion state: the promoted companies with their counters and views, kept in
// "adv.xml" in the writable directory. Lives until the process ends.
class AdvWrapper {
 public:
  // What fetching a company's package would start with: folder, name, link, uid.
  using PackageRequest = std::function<void(const std::string&, const std::string&, const std::string&, int32_t)>;

  static AdvWrapper* GetInstance();

  void Init();
  // False when the state file is missing, empty or damaged (logged); the list is then as it was.
  bool Load();
  void Save();

  AdvCompanySettings* GetAdvCompanySettings(int32_t uid);
  AdvViewSettings* GetAdvViewSettings(int32_t uid, int screen);
  // The next company to show on that screen, in turn; a company with no view for the screen
  // is passed over. Null when none qualifies.
  AdvViewSettings* GetAdvViewSettingsForScreen(int screen, int32_t* uid, bool keepCurrent);
  void IncrementCompany();
  void AddShow(int32_t uid);
  void AddClick(int32_t uid);
  void ResetStat();

  // Nothing fetches a list or a package in this game; the handlers below are what a fetch
  // would hand its result to, on the main thread.
  void RequestAdv() {}
  void LoadAdv(const std::string& folder, const std::string& name, const std::string& link, int32_t uid);
  bool IsAppInstalled(const std::string&) const { return false; }

  // Merges a JSON company list; a status other than 1 or 2, or a list that is not an object
  // with a "comp" array, changes nothing. Entries of the wrong shape are skipped.
  void AdvRequestCompleted(int32_t status, const std::string& text);
  // Unpacks the company's package zip into its folder and reads its views; a missing or
  // broken package, or one larger than the limits below, changes nothing.
  void AdvLoaded(int32_t uid, const std::string& packageName, const std::string& unused);
  void LoadResources();

  std::string StatePath() const;
  void SetPackageRequest(PackageRequest request) { packageRequest = std::move(request); }

  // A package is read whole into memory before any of it is written: the most one of its files
  // and all of them together may hold, unpacked (far above any promoted app's files).
  static constexpr size_t kMaxPackageFileBytes = 4 << 20;
  static constexpr size_t kMaxPackageBytes = 8 << 20;

  std::vector<AdvCompanySettings> companies;
  int32_t currentCompany = 0;

 private:
  AdvWrapper() = default;
  static AdvWrapper* m_instance;
  PackageRequest packageRequest;
};
