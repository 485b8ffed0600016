#pragma once

#include "host/JniTypes.h"

// The functions the phone's host calls to report its adverts, surveys, social page and rating
// requests. Each may be called from any thread: away from the main thread it is handed to the
// main-thread queue and runs at the start of the next frame. What it needs of the scene is
// looked up when it runs, so a screen closed in between is simply not touched.
extern "C" {

// Adds coins (negative takes them away), saved at once.
void Java_com_brevala_Plorvantix_Zibbon_AddCoins(JNIEnv* env, jclass cls, jint coins);
// A rewarded video has been watched: 2 coins, saved at once; while the prize wheel is open
// the wheel takes its reward instead.
void Java_com_brevala_Plorvantix_Zibbon_VideoAdCompleted(JNIEnv* env, jclass cls, jint unused);
// Only exactly 1 means a video is available.
void Java_com_brevala_Plorvantix_Zibbon_setVideoAdsAvailable(JNIEnv* env, jclass cls, jboolean available);
void Java_com_brevala_Plorvantix_Zibbon_SetPFSurveysNum(JNIEnv* env, jclass cls, jint surveys);
// A survey is ready: offered at most once a day, never after the player refused for good.
void Java_com_brevala_Plorvantix_Zibbon_PollfishOpened(JNIEnv* env, jclass cls, jboolean unused);
// The social page was visited: the open coin shop pays its reward, on every report.
void Java_com_brevala_Plorvantix_Zibbon_FacebookOk(JNIEnv* env, jclass cls);
void Java_com_brevala_Plorvantix_Zibbon_ShowRaterDialogNative(JNIEnv* env, jclass cls);
}
