#include "services/FlurryWrapper.h"

void FlurryWrapper::Init() {}

void FlurryWrapper::SendEvent(std::string) {}

void FlurryWrapper::SendEvent(std::string, std::string) {}
