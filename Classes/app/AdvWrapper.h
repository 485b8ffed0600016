#pragma once

// The cross-promotion state of other apps. For now it holds none.
class AdvWrapper {
 public:
  static AdvWrapper* GetInstance();

  void Init();

 private:
  static AdvWrapper* m_instance;
};
