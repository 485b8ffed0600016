#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/DecorDef.h"
#include "content/PackDef.h"
#include "content/ThemeDef.h"

// The content singleton: the puzzle packs by id, the study themes in file order, the decor list.
class InfoManager {
 public:
  static InfoManager* GetInstance();
  InfoManager() = default;

  // Word-list columns: field 0 the id, fields 8 to 22 the texts of the 15 languages.
  static constexpr int kFirstTextField = 8;
  static constexpr int kLanguageCount = 15;
  // Whether a word-list line whose id field is that starts a puzzle or theme (an id above
  // 1000) rather than being one of its words.
  static bool StartsGroup(const std::string& idField);

  // Reads "data/Puzzles_.csv" into pack 1, replacing what pack 1 held.
  void LoadPacks();
  // Appends the themes of "data/LangPacks_.csv".
  void LoadLangPacks();

  // The start-up load: both word lists and the decor list, then the saved progress of every theme and pack.
  void LoadWords();

  // Replace the record's entry in the profile's save document (not written to disk here);
  // the new entry drops whatever the old one held, a "progress" record included.
  void SavePack(const PackDef* pack);
  void SaveTheme(const ThemeDef* theme);
  // Restore a record's progress from its entry, when there is one; members of the wrong type
  // are skipped and word flags are only ever set.
  void ApplySave(ThemeDef* theme);
  void ApplySave(PackDef* pack);

  // Appends one entry per child element of "data/decor.xml"'s root; an element without a
  // "file" attribute is skipped, a missing number reads as 0.
  void LoadDecor();
  // A random entry of the decor list, the last one twice as likely as each other; null when
  // the list is empty.
  DecorDef* GetRandomDecor();

  // Never null: an unknown id first gets an empty pack.
  PackDef* GetPackDef(int id);
  // Null outside the list.
  ThemeDef* GetStudyThemeDef(int index);
  // The theme at the profile's study progress index.
  ThemeDef* GetCurrentStudyThemeDef();
  std::vector<ThemeDef>* GetStudyThemesDef() { return &studyThemes; }
  int GetNextStudyUid() const { return -1; }

  // One-byte XOR scramble of a text file: the source up to its first zero byte, scrambled,
  // then one zero byte. Decoding returns the text with that zero byte at its end.
  void EncodeFile(const std::string& sourcePath, const std::string& destinationPath) const;
  std::string DecodeFile(const std::string& path) const;
  // The key of that scramble.
  static unsigned char fileScrambleKey;

  std::map<int, PackDef> packs;
  std::vector<ThemeDef> studyThemes;
  std::vector<DecorDef> decors;

 private:
  static InfoManager* m_instance;
};
