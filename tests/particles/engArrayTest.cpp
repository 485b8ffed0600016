/*
 * Exercises the engArray container from the outside: adding, removing, resizing, copying. The
 * helpers build a three-element array and flatten an array into a std::vector, so one assertion
 * compares both order and length.
 */
#include "QeLayout/particles/engArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> items(const engArray<std::string>& a) {
  std::vector<std::string> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i]);
  return out;
}

engArray<std::string> abc() {
  engArray<std::string> a;
  a << "a" << "b" << "c";
  return a;
}

using List = std::vector<std::string>;

}  // namespace

TEST(engArray, AddReturnsTheNewIndexAndChains) {
  engArray<std::string> a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.Add("x"), 0);
  EXPECT_EQ(a.Add("y"), 1);
  a << "z" << "w";
  EXPECT_EQ(a.Count(), 4);
  EXPECT_EQ(a.Last(), "w");
}

TEST(engArray, RemoveTakeInsertSwap) {
  auto a = abc();
  a.RemoveAt(0);
  EXPECT_EQ(items(a), (List{"b", "c"}));

  a = abc();
  EXPECT_EQ(a.TakeAt(1), "b");
  EXPECT_EQ(items(a), (List{"a", "c"}));

  // An insert index equal to the size is valid and appends: a, c becomes a, c, end.
  a.InsertAt(a.GetSize(), "end");
  a.InsertAt(0, "front");
  EXPECT_EQ(items(a), (List{"front", "a", "c", "end"}));

  a.Swap(0, 3);
  EXPECT_EQ(items(a), (List{"end", "a", "c", "front"}));
}

TEST(engArray, SizeReserveAppendClear) {
  engArray<int*> pointers;
  pointers.SetSize(3);
  ASSERT_EQ(pointers.GetSize(), 3);
  // Growing must null the new pointer slots, not leave them uninitialised.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pointers[i], nullptr);

  auto a = abc();
  a.SetSize(1);
  EXPECT_EQ(items(a), (List{"a"}));

  engArray<std::string> tail;
  tail << "x" << "y";
  a.Append(tail);
  EXPECT_EQ(items(a), (List{"a", "x", "y"}));

  engArray<std::string> two;
  two << "p" << "q";
  two.SetReserve(5);
  // Reserving room for 5 leaves the element count at 2.
  EXPECT_EQ(two.GetSize(), 2);

  a.Clear();
  EXPECT_EQ(a.GetSize(), 0);
  EXPECT_TRUE(a.IsEmpty());
}

TEST(engArray, CopiesAreIndependent) {
  auto a = abc();
  engArray<std::string> b(a);
  // Writing through the copy would show up in a if the two shared storage.
  b[0] = "changed";
  EXPECT_EQ(a[0], "a");
}
