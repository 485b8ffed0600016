#pragma once

#include <map>
#include <string>
#include <vector>

// The interface language and the interface strings of that language, by three-digit id.
class LangManager {
 public:
  // The current interface language; usable before the singleton exists.
  static std::string currentLang;

  static LangManager* GetInstance();
  LangManager();

  // Adds the current language's column of "Lang/strings.csv" to the strings; never clears them.
  void Load();
  // One of the known codes, else "en". The strings are not reloaded.
  void SetLangByCode(const char* code);
  // Text of the id; "" (and an empty entry from then on) when there is none.
  std::string GetWord(const std::string& id);
  // The code after currentLang in langCodes, wrapping round; "" when currentLang is unknown.
  std::string GetNextLang() const;
  // Display name of a language code in the current language; "" for an unknown code.
  std::string GetLangRepr(const std::string& code);
  bool IsKnownLang(const std::string& code) const;

  std::vector<std::string> langCodes;
  std::map<std::string, std::string> strings;

 private:
  static LangManager* m_instance;
};
