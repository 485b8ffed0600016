// Checks the hand-written content (word lists, letter rules, decor list) as it stands in assets/,
// reading the files on its own so that a loader bug cannot hide a content mistake.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unicode/uchar.h>
#include <utf8.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "QeLayout/QelHelpers.h"
#include "engine/base/Random.h"
#include "puzzle/Crossword.h"
#include "support/ContentCheck.h"

namespace {

constexpr size_t kLangCount = 15;
// Fields 0 to 7 come before the texts, and of these the checker reads only field 0, the id.
// Language k sits in field 8 + k, so "de" (k = 2) is field 10, and a full row has 8 + 15 = 23
// fields.
constexpr size_t kFirstLangField = 8;
constexpr size_t kFieldCount = kFirstLangField + kLangCount;

// This order ties the tables together: kLetters, kTitleExtras, the header check, Word::texts and
// Group::titles all use the same index. A language added or moved here must change in each of
// them.
const char* const kLangs[kLangCount] = {"en", "es", "de", "fr", "nl", "it", "ru", "fi",
                                        "pl", "el", "cs", "lt", "hu", "ro", "bg"};

// The capital letters a word of each language may use, in the order of kLangs. Greek capitals
// carry no tonos, Romanian uses the comma-below letters, German writes SS for ß.
#define LATIN "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
// Polish and Lithuanian are spelled out instead of using LATIN because they leave out some basic
// letters: Q, V and X in Polish, Q, W and X in Lithuanian. Bulgarian differs from Russian by
// lacking Ё, Ы and Э.
const char* const kLetters[kLangCount] = {
    LATIN,
    LATIN "ÑÁÉÍÓÚÜ",
    LATIN "ÄÖÜ",
    LATIN "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ",
    LATIN "ÉËÏÖÜ",
    LATIN "ÀÈÉÌÒÙ",
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
    LATIN "ÄÖÅ",
    "ABCDEFGHIJKLMNOPRSTUWYZĄĆĘŁŃÓŚŹŻ",
    "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΪΫ",
    LATIN "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ",
    "ABCDEFGHIJKLMNOPRSTUVYZĄČĘĖĮŠŲŪŽ",
    LATIN "ÁÉÍÓÖŐÚÜŰ",
    LATIN "ĂÂÎȘȚ",
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ",
};
#undef LATIN

std::u32string CodePoints(const std::string& text);

// Letters titles may use besides those capitals and their small forms.
const char* const kTitleExtras[kLangCount] = {"", "", "ß", "", "", "", "", "", "", "άέήίόύώΐΰςΆΈΉΊΌΎΏ",
                                              "", "", "",  "", ""};

// A title is ordinary text: letters of its language, spaces, apostrophes and hyphens.
bool IsTitleText(const std::u32string& title, size_t lang) {
  std::u32string allowed = U" '-";
  for (char32_t c : CodePoints(kLetters[lang])) {
    allowed += c;
    // Lower-casing maps one code point to one code point, so Σ gives σ but not the word-final ς.
    // That is why ς, like ß, has to be listed in kTitleExtras.
    allowed += static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
  }
  allowed += CodePoints(kTitleExtras[lang]);
  // An empty title passes, because nothing in it is outside the set; CheckWordList reports the
  // missing text on its own.
  return title.find_first_not_of(allowed) == std::u32string::npos;
}

// Decodes UTF-8 so that lengths and searches work on letters, not bytes. Text that is not valid
// UTF-8 gives an empty result instead of an exception from the decoder, so such a word then counts
// as having 0 letters.
std::u32string CodePoints(const std::string& text) {
  std::u32string out;
  if (ContentCheck::IsValidUtf8(text)) utf8::utf8to32(text.begin(), text.end(), std::back_inserter(out));
  return out;
}

// Accepts digits with an optional leading minus: "12" and "-12" pass, while "", "-", "+5" and " 5"
// do not. Callers run it before atoi, which would turn plain text into 0 without complaint.
bool IsNumber(const std::string& field) {
  if (field.empty()) return false;
  size_t i = field[0] == '-' ? 1 : 0;
  if (i == field.size()) return false;
  for (; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return false;
  }
  return true;
}

// The limits that differ between the two word lists, so that one checker serves both. The letter
// limits are inclusive and count code points.
struct WordListRules {
  const char* kind;  // what a group is called in messages: "puzzle", "theme"
  size_t minGroups;
  size_t minWords;
  size_t minLetters;
  size_t maxLetters;
  bool mustCross;  // every language's words of a group are linked by shared letters
};

// The minimum of 8 words equals the largest count MostWordsAtLevel asks for, so a puzzle that
// meets it can fill a level at any index. Raising that count means raising this minimum as well.
const WordListRules kPuzzles = {"puzzle", 40, 8, 3, 8, true};
const WordListRules kThemes = {"theme", 15, 12, 2, 10, false};

// One word row: its texts in the order of kLangs, and its line number for messages.
struct Word {
  size_t line;
  std::vector<std::string> texts;
};

// One title row together with the word rows that follow it, up to the next title row.
struct Group {
  size_t line;
  std::vector<std::string> titles;  // per language, in the order of kLangs
  std::vector<Word> words;
};

// Words of one language linked by shared letters form one connected graph, so the layout
// search can always cross the next word with one already placed.
bool WordsCross(const std::vector<std::u32string>& words) {
  if (words.empty()) return true;
  std::vector<bool> reached(words.size(), false);
  std::vector<size_t> todo = {0};
  reached[0] = true;
  while (!todo.empty()) {
    const std::u32string& from = words[todo.back()];
    todo.pop_back();
    for (size_t j = 0; j < words.size(); ++j) {
      if (!reached[j] && words[j].find_first_of(from) != std::u32string::npos) {
        reached[j] = true;
        todo.push_back(j);
      }
    }
  }
  for (bool r : reached) {
    if (!r) return false;
  }
  return true;
}

// Every fault of one word-list file, one message each ("name:line: what"); the groups read
// from it go to `parsed` when given.
std::vector<std::string> CheckWordList(const std::string& name, const std::string& text,
                                       const WordListRules& rules, std::vector<Group>* parsed = nullptr) {
  std::vector<std::string> problems = ContentCheck::FileProblems(name, text);
  auto report = [&](size_t line, const std::string& what) {
    problems.push_back(name + ":" + std::to_string(line) + ": " + what);
  };
  const auto table = ContentCheck::SplitTable(text);
  // Without a header there is nothing more to check; this is the one return that leaves `parsed`
  // untouched.
  if (table.empty()) {
    report(1, "no header");
    return problems;
  }
  for (size_t k = 0; k < kLangCount; ++k) {
    const size_t f = kFirstLangField + k;
    // The size test comes first so that a short header is reported and not read past its end. The
    // field number in the message counts from 0.
    if (table[0].size() <= f || table[0][f] != kLangs[k]) {
      report(1, std::string("header field ") + std::to_string(f) + " is not \"" + kLangs[k] + "\"");
    }
  }

  std::vector<Group> groups;
  // Group ids and titles must be unique in the whole file, so these sets live through the loop.
  // `wordIds` is emptied at each title row, so every group may number its words from 1 again.
  std::set<int> groupIds;
  std::set<int> wordIds;
  std::set<std::string> titles[kLangCount];
  for (size_t i = 1; i < table.size(); ++i) {
    const auto& fields = table[i];
    const size_t line = i + 1;
    // The code below reads fields up to number 22 without testing, so a row of any other length is
    // reported and skipped.
    if (fields.size() != kFieldCount) {
      report(line, std::to_string(fields.size()) + " fields instead of " + std::to_string(kFieldCount));
      continue;
    }
    if (!IsNumber(fields[0])) {
      report(line, "id \"" + fields[0] + "\" is not a number");
      continue;
    }
    const int id = std::atoi(fields[0].c_str());
    // The id alone tells the two kinds of row apart: 1001 opens a group, while 1000 would still be
    // a word.
    const bool isGroup = id > 1000;
    for (size_t k = 0; k < kLangCount; ++k) {
      const std::string& t = fields[kFirstLangField + k];
      if (t.empty())
        report(line, std::string("no text in ") + kLangs[k]);
      else if (t.front() == ' ' || t.back() == ' ')
        report(line, std::string("blank around the ") + kLangs[k] + " text");
    }
    if (isGroup) {
      if (!groupIds.insert(id).second)
        report(line, "repeated " + std::string(rules.kind) + " id " + fields[0]);
      for (size_t k = 0; k < kLangCount; ++k) {
        const std::string& title = fields[kFirstLangField + k];
        // Empty titles stay out of the set; otherwise two missing titles would also be reported as
        // repeats of each other.
        if (!title.empty() && !titles[k].insert(title).second) {
          report(line, std::string(kLangs[k]) + " title \"" + title + "\" of another " + rules.kind);
        }
        if (!IsTitleText(CodePoints(title), k)) {
          report(line, std::string(kLangs[k]) + " title \"" + title +
                           "\" holds a sign that is no letter of the language");
        }
      }
      wordIds.clear();
      // A group with a repeated id or a wrong title is still opened, so that the words below it
      // are checked as its own and not added to the group before.
      groups.push_back({line, std::vector<std::string>(fields.begin() + kFirstLangField, fields.end()), {}});
      continue;
    }
    // A word needs an open group, as groups.back() below is undefined on an empty list.
    if (groups.empty()) {
      report(line, std::string("word before the first ") + rules.kind);
      continue;
    }
    if (!wordIds.insert(id).second) report(line, "repeated word id " + fields[0]);
    Word word{line, std::vector<std::string>(fields.begin() + kFirstLangField, fields.end())};
    for (size_t k = 0; k < kLangCount; ++k) {
      const std::string& t = word.texts[k];
      const std::u32string letters = CodePoints(t);
      // Counts letters, not bytes: "КОТКА" is 5 letters long but takes 10 bytes in UTF-8. A
      // missing text has 0 letters and is reported here as well as above.
      if (letters.size() < rules.minLetters || letters.size() > rules.maxLetters) {
        report(line, std::string(kLangs[k]) + " word \"" + t + "\" has " + std::to_string(letters.size()) +
                         " letters, not " + std::to_string(rules.minLetters) + " to " +
                         std::to_string(rules.maxLetters));
      }
      // A small letter is outside the capital alphabet too, so "Act" gives this message and the
      // one about signs below.
      if (ContentCheck::HasLowercase(t))
        report(line, std::string(kLangs[k]) + " word \"" + t + "\" is not in capitals");
      const std::u32string alphabet = CodePoints(kLetters[k]);
      if (letters.find_first_not_of(alphabet) != std::u32string::npos) {
        report(line, std::string(kLangs[k]) + " word \"" + t +
                         "\" holds a sign that is no capital letter of the language");
      }
    }
    // The move comes last because the checks above still read the texts of `word`.
    groups.back().words.push_back(std::move(word));
  }

  if (groups.size() < rules.minGroups) {
    report(1, std::to_string(groups.size()) + " " + rules.kind + "s, fewer than " +
                  std::to_string(rules.minGroups));
  }
  for (const Group& group : groups) {
    if (group.words.size() < rules.minWords) {
      report(group.line, std::string(rules.kind) + " has " + std::to_string(group.words.size()) +
                             " words, fewer than " + std::to_string(rules.minWords));
    }
    for (size_t k = 0; k < kLangCount; ++k) {
      std::vector<std::u32string> words;
      std::set<std::string> seen;
      for (const Word& w : group.words) {
        words.push_back(CodePoints(w.texts[k]));
        // Compares the texts of one language at a time: two different English words may have the
        // same translation, and then only that other language is reported.
        if (!seen.insert(w.texts[k]).second) {
          report(w.line, std::string(kLangs[k]) + " word \"" + w.texts[k] + "\" twice in one " + rules.kind);
        }
      }
      if (rules.mustCross && !WordsCross(words)) {
        report(group.line,
               std::string(kLangs[k]) + " words share no letters with the rest of the " + rules.kind);
      }
    }
  }
  // The groups are handed over even when problems were found, so the layout and font tests can
  // still run on a list that has mistakes.
  if (parsed) *parsed = std::move(groups);
  return problems;
}

// Faults of the letter rules: "letters = replacement" per line. The rules rewrite every text
// shown, so a rule must not touch a letter of the languages, and is applied only once.
std::vector<std::string> CheckLetterRules(const std::string& name, const std::string& text) {
  std::vector<std::string> problems = ContentCheck::FileProblems(name, text);
  auto report = [&](size_t line, const std::string& what) {
    problems.push_back(name + ":" + std::to_string(line) + ": " + what);
  };
  auto trim = [](std::string s) {
    // For a side of blanks only, the search returns npos and the first erase empties the string.
    // In the second erase npos + 1 wraps to 0, which is valid on an empty string, so the result is
    // "" and is reported as an empty side.
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  // Maps each replaced letter to the line of its first rule. The right sides are kept aside until
  // every line is read, because a replacement may hold a letter that only a later rule replaces.
  std::map<char32_t, size_t> ruleLine;
  std::vector<std::pair<size_t, std::u32string>> replacements;
  std::vector<std::string> lines;
  QelHelpers::SplitString(text, '\n', &lines);
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t line = i + 1;
    const std::string& whole = lines[i];
    // Blank lines are allowed and still count, so the line numbers in messages match the file.
    if (whole.empty()) continue;
    const size_t eq = whole.find('=');
    if (eq == std::string::npos || whole.find('=', eq + 1) != std::string::npos) {
      report(line, "a rule needs exactly one '='");
      continue;
    }
    const std::u32string left = CodePoints(trim(whole.substr(0, eq)));
    const std::u32string right = CodePoints(trim(whole.substr(eq + 1)));
    if (left.empty() || right.empty()) {
      report(line, "empty side of a rule");
      continue;
    }
    // The left side is a set of letters, not a sequence: “” = " replaces each of the two quotes by
    // a plain one. A space between them would itself be a replaced letter, hence the check.
    for (char32_t c : left) {
      if (c == U' ') {
        report(line, "a space among the letters of a rule");
      } else if (!ruleLine.emplace(c, line).second) {
        report(line, "a letter already replaced on line " + std::to_string(ruleLine[c]));
      }
      for (size_t k = 0; k < kLangCount; ++k) {
        const std::u32string alphabet = CodePoints(kLetters[k]);
        for (char32_t letter : alphabet) {
          // kLetters holds capitals only, so the small form is compared as well: ä is refused
          // because Ä is in the German set.
          if (c == letter || c == static_cast<char32_t>(u_tolower(static_cast<UChar32>(letter)))) {
            report(line, std::string("a rule replaces a letter of ") + kLangs[k]);
          }
        }
      }
    }
    if (right == left) report(line, "a letter replaced by itself");
    replacements.emplace_back(line, right);
  }
  for (const auto& [line, right] : replacements) {
    for (char32_t c : right) {
      if (ruleLine.count(c))
        report(line, "the replacement holds a letter replaced on line " + std::to_string(ruleLine[c]));
    }
  }
  return problems;
}

// Faults of the decor list: every element names a picture, a use limit and a rotation flag.
std::vector<std::string> CheckDecor(const std::string& name, const std::string& text) {
  std::vector<std::string> problems = ContentCheck::FileProblems(name, text);
  TiXmlDocument doc;
  doc.Parse(text.c_str());
  const TiXmlElement* root = doc.RootElement();
  // Both tests are needed: the parser may report an error, or it may leave no root element to
  // walk.
  if (doc.Error() || !root) {
    problems.push_back(name + ": not well-formed XML");
    return problems;
  }
  std::set<std::string> files;
  size_t count = 0;
  // `count` goes up with every child element, sound or not, so "no pictures" below means an empty
  // list and not a list of faulty entries.
  for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement(), ++count) {
    const std::string where = name + ":" + std::to_string(e->Row()) + ": ";
    const char* file = e->Attribute("file");
    const char* rotate = e->Attribute("rotateAllowed");
    const char* limit = e->Attribute("limit");
    // A missing attribute comes back as a null pointer, which std::string must not be built from;
    // as "" it fails the name check like an empty name.
    const std::string fileName = file ? file : "";
    if (fileName.empty() ||
        fileName.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
      problems.push_back(where + "picture name \"" + fileName +
                         "\" is not lower-case letters, digits and '_'");
    } else if (!files.insert(fileName).second) {
      problems.push_back(where + "picture \"" + fileName + "\" listed twice");
    }
    if (!rotate || (std::string(rotate) != "0" && std::string(rotate) != "1")) {
      problems.push_back(where + "rotateAllowed is not 0 or 1");
    }
    // The order matters: the null test guards the other two, and the digit test keeps atoi from
    // reading "2x" as 2. "-3" passes as a number and is stopped by the last test.
    if (!limit || !IsNumber(limit) || std::atoi(limit) < 1)
      problems.push_back(where + "limit is not a whole number above 0");
  }
  if (count == 0) problems.push_back(name + ": no pictures");
  return problems;
}

// Reads from the source assets, where the lists are edited. The font tables below come from the
// built assets in ASSET_DIR instead.
std::string Asset(const std::string& path) {
  return ContentCheck::ReadFile(std::string(ASSET_SOURCE_DIR) + "/" + path);
}

std::string Joined(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& p : problems) out += p + "\n";
  return out;
}

TEST(WordListsCheck, PuzzlesAreSound) {
  const auto problems = CheckWordList("Puzzles_.csv", Asset("data/Puzzles_.csv"), kPuzzles);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The most words a level of the pack lays out at a given level index.
size_t MostWordsAtLevel(size_t level) {
  // Levels count from 0, so the first five (0 to 4) have up to 3 words, levels 5 to 8 have 4, and
  // level 36 onwards has 8. LayOutEveryGroup passes the position of a puzzle in the file as the
  // level.
  if (level < 5) return 3;
  if (level < 9) return 4;
  if (level < 16) return 5;
  if (level < 26) return 6;
  if (level < 36) return 7;
  return 8;
}

// Lays every group out in every language with the real layout search, as its levels will:
// wordsAt(index) words of the group, picked at random. The level generators try again until
// every word is placed, so each group must lay out whole within a few hundred tries (a small
// part of their time budget). Returns, per language, the share of words one try places and
// the share of tries that place them all.
std::string LayOutEveryGroup(const std::vector<Group>& groups, const std::function<size_t(size_t)>& wordsAt,
                             double leastShare) {
  // The first 20 tries of each group feed the two shares. Further tries, up to 500, run only while
  // the group has not yet been laid out whole.
  constexpr int kSampledTries = 20;
  constexpr int kMostTries = 500;
  // The fixed seed makes a run repeatable, so a failure comes back with the same lists and the
  // same build.
  std::mt19937 random(20261231);
  // The generator returns 32 bits; the shift drops one so that the value fits a non-negative int.
  // The lambda refers to the local `random`, so the source has to be reset before this function
  // returns.
  engine::setRandomSource([&random] { return static_cast<int>(random() >> 1); });
  auto crossword = std::make_unique<Crossword>();
  std::string report = "per language: words placed by one try, tries that place every word\n";
  for (size_t k = 0; k < kLangCount; ++k) {
    size_t placed = 0;
    size_t wanted = 0;
    size_t whole = 0;
    for (size_t index = 0; index < groups.size(); ++index) {
      std::vector<CrossedWord> words;
      for (const Word& w : groups[index].words) {
        words.emplace_back(QelHelpers::utf8_to_utf16(w.texts[k]), static_cast<int64_t>(words.size()));
      }
      // A group shorter than the level asks for is tried with the words it has; its shortage is
      // reported by CheckWordList.
      const size_t n = std::min(wordsAt(index), words.size());
      int firstWhole = -1;
      // With the first whole layout at try 3, the loop still runs to 20 for the sample; with the
      // first at try 57, it stops right after that one; with none, it gives up after 500.
      for (int t = 0; t < kMostTries && (t < kSampledTries || firstWhole < 0); ++t) {
        // Shuffling and then taking the first n words picks both a random subset and a random
        // order for each try.
        std::shuffle(words.begin(), words.end(), random);
        crossword->GenerateCrossWords(std::vector<CrossedWord>(words.begin(), words.begin() + n));
        const bool complete = crossword->words.size() == n;
        if (complete && firstWhole < 0) firstWhole = t;
        // Tries past the sample are left out, or a group that needs hundreds of them would weigh
        // more in the shares than the others.
        if (t < kSampledTries) {
          placed += crossword->words.size();
          wanted += n;
          if (complete) ++whole;
        }
      }
      EXPECT_GE(firstWhole, 0) << kLangs[k] << " \"" << groups[index].titles[0] << "\": " << n
                               << " of its words never lay out together in " << kMostTries << " tries";
    }
    // `groups` must not be empty, or both shares would divide by zero; the tests assert this
    // before calling. Only the share of placed words is held to a limit, while the share of whole
    // layouts is just printed.
    const double share = static_cast<double>(placed) / static_cast<double>(wanted);
    const double wholeShare = static_cast<double>(whole) / static_cast<double>(groups.size() * kSampledTries);
    EXPECT_GE(share, leastShare) << kLangs[k] << ": its words cross poorly";
    char line[64];
    std::snprintf(line, sizeof line, "  %s %5.1f %% %5.1f %%\n", kLangs[k], 100.0 * share,
                  100.0 * wholeShare);
    report += line;
  }
  // Takes back the random source, which would otherwise refer to a generator that no longer
  // exists.
  engine::setRandomSource(nullptr);
  return report;
}

TEST(WordListsCheck, PuzzleWordsLayOut) {
  std::vector<Group> puzzles;
  const auto problems = CheckWordList("Puzzles_.csv", Asset("data/Puzzles_.csv"), kPuzzles, &puzzles);
  // Mistakes in the list fail PuzzlesAreSound; here they are shown only when no group could be
  // read at all.
  ASSERT_FALSE(puzzles.empty()) << Joined(problems);
  std::cout << "puzzles, " << LayOutEveryGroup(puzzles, MostWordsAtLevel, 0.8);
}

// A study level lays out up to 4 words of its theme. Its words are the everyday words of the
// theme, not chosen to cross (numbers, greetings), so one try may place fewer of them.
TEST(WordListsCheck, ThemeWordsLayOut) {
  std::vector<Group> themes;
  const auto problems = CheckWordList("LangPacks_.csv", Asset("data/LangPacks_.csv"), kThemes, &themes);
  ASSERT_FALSE(themes.empty()) << Joined(problems);
  // The level index is ignored, since each theme is tried with the same 4 words at most.
  const auto fourWords = [](size_t) { return size_t{4}; };
  std::cout << "study themes, " << LayOutEveryGroup(themes, fourWords, 0.7);
}

// Codes of the glyphs a baked font table holds.
std::set<char32_t> FontCodes(const std::string& path) {
  // An unreadable or malformed table gives an empty set and no message, so the caller must check
  // for that; otherwise every letter would look missing.
  std::set<char32_t> codes;
  TiXmlDocument doc;
  const std::string text = ContentCheck::ReadFile(path);
  doc.Parse(text.c_str());
  if (!doc.RootElement()) return codes;
  for (const TiXmlElement* c = doc.RootElement()->FirstChildElement("char"); c;
       c = c->NextSiblingElement("char")) {
    int code = 0;
    // An entry whose code is absent or not a number is left out, so it does not count as a glyph.
    if (c->QueryIntAttribute("code", &code) == TIXML_SUCCESS) codes.insert(static_cast<char32_t>(code));
  }
  return codes;
}

// Words are drawn on the tiles in the tile font, titles in the text fonts: every letter needs a
// glyph there, or the tile shows nothing.
TEST(WordListsCheck, FontsHaveEveryLetter) {
  const std::set<char32_t> tiles = FontCodes(std::string(ASSET_DIR) + "/Fonts/font_020.fnt");
  const std::set<char32_t> text = FontCodes(std::string(ASSET_DIR) + "/Fonts/font_021.fnt");
  ASSERT_FALSE(tiles.empty());
  ASSERT_FALSE(text.empty());
  std::vector<std::string> problems;
  for (const auto& [name, rules] :
       {std::pair{"Puzzles_.csv", kPuzzles}, std::pair{"LangPacks_.csv", kThemes}}) {
    std::vector<Group> groups;
    // The returned problems are dropped on purpose, as the two soundness tests report them; only
    // the groups are needed here.
    CheckWordList(name, Asset(std::string("data/") + name), rules, &groups);
    for (const Group& group : groups) {
      for (size_t k = 0; k < kLangCount; ++k) {
        for (char32_t c : CodePoints(group.titles[k])) {
          // Spaces, hyphens and apostrophes need a glyph too. The title is listed once for each
          // letter that is missing, so it can appear several times.
          if (!text.count(c)) problems.push_back(std::string(name) + ": title \"" + group.titles[k] + "\"");
        }
        for (const Word& w : group.words) {
          for (char32_t c : CodePoints(w.texts[k])) {
            if (!tiles.count(c)) problems.push_back(std::string(name) + ": word \"" + w.texts[k] + "\"");
          }
        }
      }
    }
  }
  EXPECT_TRUE(problems.empty()) << "letters without a glyph:\n" << Joined(problems);
}

TEST(WordListsCheck, StudyThemesAreSound) {
  const auto problems = CheckWordList("LangPacks_.csv", Asset("data/LangPacks_.csv"), kThemes);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(WordListsCheck, LetterRulesAreSound) {
  const auto problems = CheckLetterRules("LettersRules.txt", Asset("data/LettersRules.txt"));
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(WordListsCheck, DecorListIsSound) {
  const auto problems = CheckDecor("decor.xml", Asset("data/decor.xml"));
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The checker itself must see the mistakes it is there for.
std::string Line(const std::string& id, const std::vector<std::string>& texts) {
  // Makes fields 0 to 7, the last six of them empty, so the first text lands in field 8
  // (kFirstLangField). Header() has the same shape.
  std::string line = id + ";x;;;;;;";
  for (const std::string& t : texts) line += ";" + t;
  return line + "\n";
}

std::string Header() {
  std::string line = "id;kind;;;;;;";
  for (const char* code : kLangs) line += std::string(";") + code;
  return line + "\n";
}

TEST(WordListsCheck, CheckerFindsWordListMistakes) {
  const std::vector<std::string> title = {"Animals", "Animales", "Tiere",   "Animaux",   "Dieren",
                                          "Animali", "Животные", "Eläimet", "Zwierzęta", "Ζώα",
                                          "Zvířata", "Gyvūnai",  "Állatok", "Animale",   "Животни"};
  std::vector<std::string> cat = {"CAT", "GATO", "KATZE", "CHAT", "KAT",    "GATTO",  "КОШКА", "KISSA",
                                  "KOT", "ΓΑΤΑ", "KOČKA", "KATĖ", "MACSKA", "PISICĂ", "КОТКА"};
  // A second word of the same letters, read backwards.
  std::vector<std::string> act;
  for (const std::string& word : cat) {
    // Reversed by code point, because reversing the bytes would break letters that take more than
    // one. КОШКА becomes АКШОК: same letters and length, but a different word, so the pair crosses
    // and is not a repeat.
    std::u32string letters = CodePoints(word);
    std::string reversed;
    utf8::utf32to8(letters.rbegin(), letters.rend(), std::back_inserter(reversed));
    act.push_back(reversed);
  }
  act[0] = "ACT";
  // Limits small enough for one group of two words, so each case below stays a few lines long.
  const WordListRules rules = {"puzzle", 1, 2, 3, 8, true};
  const auto sound =
      CheckWordList("ok", Header() + Line("1001", title) + Line("1", cat) + Line("2", act), rules);
  // The unchanged list has to be free of faults first; only then can a message below be put down
  // to the one change made.
  ASSERT_TRUE(sound.empty()) << Joined(sound);

  // Only the named fault is looked for, since one change may cause several: the empty text also
  // has 0 letters. BOX shares nothing with CAT, and ANTELOPES is one letter over the limit of 8.
  struct Case {
    std::string word;  // replaces the English text of word 2
    const char* fault;
  } cases[] = {
      {"Act", "not in capitals"}, {"BOX", "share no letters"},    {"CAFÉ", "no capital letter"},
      {"AT", "has 2 letters"},    {"ANTELOPES", "has 9 letters"}, {"CAT", "twice in one puzzle"},
      {"", "no text in en"},
  };
  for (const Case& c : cases) {
    act[0] = c.word;
    const auto problems =
        CheckWordList("bad", Header() + Line("1001", title) + Line("1", cat) + Line("2", act), rules);
    EXPECT_NE(Joined(problems).find(c.fault), std::string::npos) << c.word << "\n" << Joined(problems);
  }
  // Puts the sound word back, as the cases below use `act` again.
  act[0] = "ACT";

  std::vector<std::string> romanian = cat;
  // Ş looks like Ș but is another code point. The word has 7 letters and stays within 3 to 8, so
  // the length check does not get in the way.
  romanian[13] = "PISICĂŞ";  // cedilla in place of comma below
  std::vector<std::string> greek = cat;
  // Ά is allowed in a Greek title through kTitleExtras, but not in a word.
  greek[9] = "ΓΆΤΑ";  // tonos on a capital
  for (const auto& word : {romanian, greek}) {
    const auto problems =
        CheckWordList("bad", Header() + Line("1001", title) + Line("1", word) + Line("2", act), rules);
    EXPECT_NE(Joined(problems).find("no capital letter"), std::string::npos) << Joined(problems);
  }

  std::vector<std::string> latinO = title;
  latinO[6] = "Живoтные";  // a Latin o among Cyrillic letters
  std::vector<std::string> cedilla = title;
  cedilla[13] = "Animale sălbatice şi domestice";
  for (const auto& titles : {latinO, cedilla}) {
    const auto problems =
        CheckWordList("bad", Header() + Line("1001", titles) + Line("1", cat) + Line("2", act), rules);
    EXPECT_NE(Joined(problems).find("no letter of the language"), std::string::npos) << Joined(problems);
  }

  const std::string lines[] = {
      Header() + Line("1001", title) + Line("1", cat) + Line("1", act),       // repeated word id
      Header() + Line("1001", title) + Line("1", cat) + Line("1001", title),  // repeated group id
      Header() + Line("1001", title) + Line("1", cat) + Line("1002", title),  // repeated title
      Header() + Line("1", cat) + Line("1001", title),                        // word before a puzzle
      Header() + Line("1001", title) + Line("1", cat) + "2;x;;;;;;;ACT\n",    // short line
  };
  // faults[i] belongs to lines[i], so the two arrays must keep the same order. In the third case
  // all 15 titles repeat, and the German one stands for them.
  const char* faults[] = {"repeated word id", "repeated puzzle id", "title \"Tiere\" of another puzzle",
                          "word before the first puzzle", "fields instead of 23"};
  for (size_t i = 0; i < std::size(lines); ++i) {
    const std::string problems = Joined(CheckWordList("bad", lines[i], rules));
    EXPECT_NE(problems.find(faults[i]), std::string::npos) << lines[i] << problems;
  }

  std::string crlf = Header() + Line("1001", title) + Line("1", cat) + Line("2", act);
  // Goes in just before the final line feed, so a single line ending in CR LF is enough to be
  // noticed.
  crlf.insert(crlf.size() - 1, "\r");
  EXPECT_NE(Joined(CheckWordList("bad", crlf, rules)).find("carriage return"), std::string::npos);
  std::string header = Header();
  // "de" is language 2, so the message names field 8 + 2 = 10. The semicolons in the search keep
  // it from matching inside another field.
  header.replace(header.find(";de;"), 4, ";DE;");
  EXPECT_NE(
      Joined(CheckWordList("bad", header + Line("1001", title) + Line("1", cat) + Line("2", act), rules))
          .find("header field 10"),
      std::string::npos);
}

TEST(WordListsCheck, CheckerFindsRuleAndDecorMistakes) {
  EXPECT_TRUE(CheckLetterRules("ok", "").empty());
  // Shows what must pass: a blank line between rules, two letters on one left side, and ẞ, which
  // is in none of the alphabets.
  EXPECT_TRUE(CheckLetterRules("ok", "ẞ = SS\n\n“” = \"\n").empty());
  // Each text is paired with a part of the message it must cause; other messages may come with it.
  const std::pair<const char*, const char*> rules[] = {
      {"ẞ SS\n", "exactly one '='"},
      {"ẞ = S = S\n", "exactly one '='"},
      {" = SS\n", "empty side"},
      {"ẞ =\n", "empty side"},
      {"ẞ = SS\nẞ = S\n", "already replaced on line 1"},
      {"A = A\n", "replaced by itself"},
      {"ẞ = SS\r\n", "carriage return"},
      {"ä = ae\n", "replaces a letter of de"},
      {"Ş = Ș\nȘ = S\n", "replacement holds a letter replaced on line 2"},
  };
  for (const auto& [text, fault] : rules) {
    EXPECT_NE(Joined(CheckLetterRules("bad", text)).find(fault), std::string::npos) << text;
  }

  EXPECT_TRUE(
      CheckDecor("ok", "<decor>\n<d file=\"leaf_1\" rotateAllowed=\"1\" limit=\"2\"/>\n</decor>\n").empty());
  // The entries differ from a sound list in one point each. The fourth leaves out `limit`, which
  // must be reported like a wrong value, and the last is cut off in the middle of a tag.
  const std::pair<const char*, const char*> decors[] = {
      {"<decor>\n</decor>\n", "no pictures"},
      {"<decor>\n<d file=\"Leaf\" rotateAllowed=\"1\" limit=\"2\"/>\n</decor>\n", "picture name"},
      {"<decor>\n<d file=\"leaf\" rotateAllowed=\"true\" limit=\"2\"/>\n</decor>\n", "rotateAllowed"},
      {"<decor>\n<d file=\"leaf\" rotateAllowed=\"0\"/>\n</decor>\n", "limit"},
      {"<decor>\n<d file=\"leaf\" rotateAllowed=\"0\" limit=\"1\"/>\n<d file=\"leaf\" rotateAllowed=\"0\" "
       "limit=\"1\"/>\n</decor>\n",
       "listed twice"},
      {"<decor>\n<d file=\"leaf\"\n", "not well-formed"},
  };
  for (const auto& [text, fault] : decors) {
    EXPECT_NE(Joined(CheckDecor("bad", text)).find(fault), std::string::npos) << text;
  }
}

}  // namespace
