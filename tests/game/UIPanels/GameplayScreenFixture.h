#pragma once
// The gameplay screen harness as a test fixture.
#include <gtest/gtest.h>

#include "GameplayScreenHarness.h"

class GameplayScreenTest : public ::testing::Test, public GameplayScreenHarness {};
