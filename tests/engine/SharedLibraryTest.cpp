/*
 * Binds a real function from the system maths library, then checks that a missing symbol and a
 * missing library are both reported by name.
 */
#include "engine/base/SharedLibrary.h"

#include <gtest/gtest.h>

using engine::SharedLibrary;

TEST(SharedLibraryTest, BindsWhatTheLibraryHasAndSaysWhatItLacks) {
  SharedLibrary maths("libm.so.6");
  ASSERT_TRUE(maths.isLoaded()) << maths.getError();
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(maths.bind(cosine, "cos"));
  EXPECT_EQ(cosine(0.0), 1.0);
  void (*missing)() = nullptr;
  EXPECT_FALSE(maths.bind(missing, "no_such_function"));
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(maths.getError().find("no_such_function"), std::string::npos) << maths.getError();

  SharedLibrary absent("libno-such-library.so.9");
  EXPECT_FALSE(absent.isLoaded());
  // cosine still holds the address bound earlier; a failed bind must reset it to null.
  EXPECT_FALSE(absent.bind(cosine, "cos"));
  EXPECT_EQ(cosine, nullptr);
  EXPECT_NE(absent.getError().find("libno-such-library.so.9"), std::string::npos) << absent.getError();
}
