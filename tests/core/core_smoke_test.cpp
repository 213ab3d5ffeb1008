/*
 * Checks that a visible component builds, links and starts with Left at 1.
 */
#include <gtest/gtest.h>
#include "core/CVVisibleComponent.h"
TEST(Smoke, Builds) { corvane::TCVVisibleComponent c; EXPECT_EQ(c.Left(), 1); }
