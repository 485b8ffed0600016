#pragma once

// Something that can be loaded into the host and dropped from it again.
class engAbstractResource {
 public:
  engAbstractResource() = default;
  virtual ~engAbstractResource() = default;
  engAbstractResource(const engAbstractResource&) = delete;
  engAbstractResource& operator=(const engAbstractResource&) = delete;

  virtual bool Valid() const { return m_valid; }
  virtual bool Precache() { return false; }
  virtual void Uncache() {}
  virtual bool IsCached() const { return m_cached; }

 protected:
  bool m_cached = false;
  bool m_valid = false;
};
