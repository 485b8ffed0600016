#pragma once

#include <cstdint>

// What the phone's host hands to an exported native before its own arguments: its
// environment and the calling class. The natives never look inside them, so they stay opaque
// here and nothing of a phone toolkit is needed.
extern "C" {
typedef struct HostEnvironment JNIEnv;
typedef struct HostObject* jclass;
typedef int32_t jint;
typedef uint8_t jboolean;
}
