/*
 * Pins down the conventions of the 2D matrices and of the vertices and quads they move: element
 * order, operand order, sense of rotation, corner order and texture coordinates. Expected values
 * are small enough to work out by hand, and the ExpectNear overloads absorb float rounding. Exact
 * comparison is kept for the predicates and for values that must pass through unchanged, such as
 * an image id or a texture coordinate.
 */
#include "QeLayout/particles/engQuad.h"
#include "QeLayout/particles/engVertex.h"
#include "QeLayout/particles/matrix3.h"
#include "QeLayout/particles/vec3f.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const vec2<float>& actual, float x, float y) {
  EXPECT_NEAR(actual.x, x, 1e-5f);
  EXPECT_NEAR(actual.y, y, 1e-5f);
}

void ExpectNear(const matrix3& a, const matrix3& b) {
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-5f) << "element " << i;
}

}  // namespace

TEST(matrix3, ConstructionAndPredicates) {
  EXPECT_TRUE(matrix3(matrix3::IDENTITY).IsIdentity());
  EXPECT_TRUE(matrix3(matrix3::ZERO).IsZero());
  matrix3 almost = matrix3::Identity();
  // One float step above 1, about 1.00000012, already fails: IsIdentity has no tolerance, so a
  // computed matrix needs ExpectNear instead.
  almost.m[0] = std::nextafter(1.0f, 2.0f);
  EXPECT_FALSE(almost.IsIdentity());
  matrix3 rows(1, 2, 3, 4, 5, 6, 7, 8, 9);
  // The nine arguments fill m row by row, so m[2] ends the first row.
  EXPECT_EQ(rows.m[2], 3);
  EXPECT_TRUE(matrix3::Transpose(rows).IsEqual(matrix3(1, 4, 7, 2, 5, 8, 3, 6, 9)));
}

TEST(matrix3, ProductAppliesTheLeftOperandFirst) {
  const vec2<float> origin(0, 0);
  // The origin moves to (3, 4), then the quarter turn maps (x, y) to (y, -x), giving (4, -3). In
  // the other order the turn leaves the origin in place and only the move shows.
  ExpectNear((matrix3::Translate(3, 4) * matrix3::RotateDeg(90)) * origin, 4, -3);
  ExpectNear((matrix3::RotateDeg(90) * matrix3::Translate(3, 4)) * origin, 3, 4);
  // In place, Multiply puts its argument on the left: the argument applies last.
  matrix3 m = matrix3::Translate(3, 4);
  m.Multiply(matrix3::RotateDeg(90));
  ExpectNear(m * origin, 4, -3);
  // A positive angle turns clockwise (y up).
  ExpectNear(matrix3::RotateDeg(90) * vec2<float>(1, 0), 0, -1);
}

TEST(matrix3, TransformScalesRotatesThenMoves) {
  ExpectNear(matrix3::Transform(vec2<float>(10, 20), 0, vec2<float>(2, 3)) * vec2<float>(1, 1), 12, 23);
  // (1, 0) turns to (0, -1), and the move then gives (10, 19).
  ExpectNear(matrix3::Transform(vec2<float>(10, 20), 90, vec2<float>(1, 1)) * vec2<float>(1, 0), 10, 19);
  const vec2<float> p(5, -2), s(2, 0.5f);
  matrix3 composed = matrix3::Scale(s) * matrix3::RotateDeg(30) * matrix3::Translate(p);
  ExpectNear(matrix3::Transform(p, 30, s), composed);
}

TEST(matrix3, InverseAdjointDeterminant) {
  matrix3 a(2, 1, 3, 0, 1, 4, 0, 0, 1);
  EXPECT_FLOAT_EQ(a.Det(), 2);
  matrix3 inverse = matrix3::Inverse(a);
  ExpectNear(inverse * a, matrix3::Identity());
  matrix3 copy(a);
  copy.Inverse();
  EXPECT_TRUE(copy.IsEqual(inverse));
  matrix3 adj(a);
  adj.Adjoint();
  // Adjoint overwrites adj, so the determinant has to come from a, which is still unchanged.
  ExpectNear(adj.Multiply(1.0f / a.Det()), inverse);
  matrix3 singular(matrix3::ZERO);
  // A zero determinant shows up only as non-finite elements, so a caller who may hold a singular
  // matrix has to test for it.
  EXPECT_FALSE(std::isfinite(matrix3::Inverse(singular).m[0]));
}

TEST(matrix3, ElementWiseAndDivision) {
  matrix3 a(1, 2, 3, 4, 5, 6, 7, 8, 9);
  matrix3 b(a);
  b.Add(a).Sub(a);
  EXPECT_TRUE(b.IsEqual(a));
  b.Multiply(2.0f).Divide(2.0f);
  EXPECT_TRUE(b.IsEqual(a));
  matrix3 ones(1, 1, 1, 1, 1, 1, 1, 1, 1);
  matrix3 quotient(a);
  quotient.Divide(ones);
  // Dividing by 1 changes no element, so the sums show: each row of the result holds the column
  // sums of a, 1+4+7=12, 2+5+8=15 and 3+6+9=18.
  EXPECT_TRUE(quotient.IsEqual(matrix3(12, 15, 18, 12, 15, 18, 12, 15, 18)));
  vec2<float> d = matrix3(1, 1, 1, 2, 2, 2, 0, 0, 1).Divide(vec2<float>(2, 4));
  // 1/2 + 1/4 + 1 = 1.75 and 2/2 + 2/4 + 2 = 3.5: the third column is added undivided.
  ExpectNear(d, 1.75f, 3.5f);
}

TEST(matrix3, Orthonormalize) {
  ExpectNear(matrix3::Orthonormalize(matrix3::Identity()), matrix3::Identity());
  // By rows: (2, 0, 0) shrinks to unit length, (1, 3, 0) loses its part along the first row and
  // becomes (0, 1, 0), and the third row ends as (0, 0, 1).
  ExpectNear(matrix3::Orthonormalize(matrix3(2, 0, 0, 1, 3, 0, 9, 9, 9)), matrix3::Identity());
  vec3f cross = vec3f(1, 0, 0) ^ vec3f(0, 1, 0);
  EXPECT_EQ(cross.z, 1);
  EXPECT_FLOAT_EQ(vec3f(3, 0, 4).Length(), 5);
}

TEST(engQuad, CornersTextureCoordinatesAndTransform) {
  engQuad q(rect2<float>(1, 2, 3, 4), 7, vec2<float>(0.25f, 0.5f), vec2<float>(0.75f, 1));
  EXPECT_EQ(q.image, 7u);
  // The rectangle is x, y, width, height. Corners run from (x, y) along x, to the opposite corner,
  // then back along x; vertex 0 takes the first texture pair and vertex 2 the second.
  ExpectNear(q.vertex[0].ToVec(), 1, 2);
  ExpectNear(q.vertex[1].ToVec(), 4, 2);
  ExpectNear(q.vertex[2].ToVec(), 4, 6);
  ExpectNear(q.vertex[3].ToVec(), 1, 6);
  EXPECT_EQ(q.vertex[1].u, 0.75f);
  EXPECT_EQ(q.vertex[1].v, 0.5f);
  EXPECT_EQ(q.vertex[3].u, 0.25f);
  EXPECT_EQ(q.vertex[3].v, 1.0f);
  ExpectNear(q.GetCenter(), 2.5f, 4);

  engQuad unit(rect2<float>(0, 0, 1, 1), 3);
  EXPECT_EQ(unit.vertex[2].u, 1.0f);
  EXPECT_EQ(unit.vertex[2].v, 1.0f);

  engQuad moved = matrix3::Translate(10, 0) * q;
  EXPECT_EQ(moved.image, 7u);
  ExpectNear(moved.vertex[0].ToVec(), 11, 2);
  EXPECT_EQ(moved.vertex[0].u, 0.25f);
  ExpectNear((q + vec2<float>(1, 1)).vertex[2].ToVec(), 5, 7);
  engVertex v(1, 1, 0.5f, 0.5f);
  v *= matrix3::Scale(2);
  ExpectNear(v.ToVec(), 2, 2);
  EXPECT_EQ(v.u, 0.5f);
}
