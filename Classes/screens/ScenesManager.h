#pragma once

enum eScenes {
  eSceneMain = 4,
};

// Starts the game's scene. Only the main scene (4) does anything.
class ScenesManager {
 public:
  static ScenesManager* GetInstance();

  // For the main scene: creates it, opens the splash on it and hands it to the director.
  void RunWithScene(int scene);
  void ShowScene(int scene);

  int currentScene = 0;

 private:
  static ScenesManager* m_instance;
};
