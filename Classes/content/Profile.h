#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/StudyThemeProgress.h"

// The player's persistent state and the save document holding all progress.
class Profile {
 public:
  static Profile* GetInstance();
  // Whether JSON text nests arrays and objects deeper than a save document may (brackets in
  // strings aside); the game's other JSON readers hold to the same limit.
  static bool NestedTooDeep(const std::string& text);
  Profile();

  // Reads the save file (or the backup) into the document and the fields. A main file that
  // loads is copied to the backup; one that fails (empty, not a JSON object, not UTF-8, nested
  // too deep) falls back to the backup, then to a new profile, and is moved aside to
  // "com.brevala.zibbon_damaged_1.txt" before the new profile's first save; the copies moved
  // aside before move up a number, the last five are kept. Always true.
  bool Load(bool fromBackup);
  // Writes the fields into the document and the document to the save file; nothing before Load.
  // A write that fails leaves the file before it whole, and is counted.
  void Save();
  // How many writes of the save file or its backup failed, and why the latest one did.
  int GetFailedWrites() const { return failedWrites_; }
  const std::string& GetWriteFailure() const { return writeFailure_; }

  rapidjson::Document* GetSaveDocument() { return &saveDocument; }
  std::string GetProfilePath() const;
  std::string GetBackupPath() const;
  // The save file as it is on disk, not the document in memory.
  std::string GetSaveString() const;
  // More than ten hours since the first launch.
  bool IsApplySettings() const;
  void AddOrRefreshCurrentLevelProgress() {}
  // Asks the host to start its advertising set-up.
  void InitAdvSDK();

  double GetCoins() const { return coins; }
  void AddCoins(double n) { coins += n; }
  int GetIterator() const { return iterator; }
  void SetIterator(int value) { iterator = value; }
  double GetPrevRouletteTime() const { return prevRouleteTime; }
  void SetPrevRouletteTime(double value) { prevRouleteTime = value; }
  std::string GetStudyLang() const { return studyLang; }
  void SetStudyLang(const std::string& value) { studyLang = value; }
  bool GetMuted() const { return muted; }
  void SetMuted(bool value) { muted = value; }
  bool GetFBClicked() const { return fbClicked; }
  void SetFBClicked() { fbClicked = true; }
  bool GetPuzzleTutorialCompleted() const { return puzzleTutorial; }
  void SetPuzzleTutorialCompleted(bool value) { puzzleTutorial = value; }

  double coins = 0;
  int32_t iterator = 0;  // index of the newest unlocked study theme
  bool loaded = false;
  double prevRouleteTime = 0;
  double firstLaunchTime;  // set to now by the constructor
  bool muted = false;
  bool fbClicked = false;
  std::string studyLang;
  bool puzzleTutorial = false;
  bool studyTutorial = false;
  std::vector<StudyThemeProgress> studyThemesProgress;  // never filled, never saved
  rapidjson::Document saveDocument;
  double incomeVideo = 0;
  double launchesNum = 0;
  int64_t interstNum = 0;
  bool videoAdsAvailable = false;
  double advCounter = 0;
  int32_t pfSurveysNum = 0;
  int32_t pfCompleted = 0;
  double pfLastTime = 0;
  bool pfDisabled = false;
  bool ssAvailable = true;
  int32_t appodealDialogResult = 0;

 private:
  // The parsed text replaces the document; false when it is damaged (see ParseSave).
  bool ParseDocument(const std::string& text);
  // Moves a main file that cannot be read aside, so it can still be recovered by hand.
  void KeepDamagedSave() const;
  void ReadFields();
  void WriteFields();
  void WriteFile(const std::string& text, const std::string& path);

  static Profile* mInstance;
  int failedWrites_ = 0;
  std::string writeFailure_;
};
