#pragma once

#include <string>

#include "engine/scene/Node.h"

class QelFont;

// A translation on the study strip: the word in the interface language. It lights up once
// when the word is solved on the board and stays dimmed afterwards.
class TransFont : public engine::Node {
 public:
  // Null when it cannot be made.
  static TransFont* create();

  void Init(const std::string& text, int wordId);
  // The text's width at the label's present scale.
  float GetWidth() const;
  // Dimmed at once, or with the sound, wobble, tint and sparkle first.
  void SetSolved(bool withEffect);
  void SetSolvedWithEffect();

  QelFont* label = nullptr;
  int wordId = 0;
};
