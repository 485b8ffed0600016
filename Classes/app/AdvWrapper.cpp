/*
 * Creates the single instance at the first request and keeps it from then on.
 */
#include "app/AdvWrapper.h"

AdvWrapper* AdvWrapper::m_instance = nullptr;

AdvWrapper* AdvWrapper::GetInstance() {
  if (!m_instance) m_instance = new AdvWrapper();
  return m_instance;
}

void AdvWrapper::Init() {}
