#pragma once

#include "physics/painting/Sign.h"

#include <gtest/gtest.h>

#include <vector>

// Expects the two lists to hold the same signs in the same order.
inline void ExpectSameSigns(const std::vector<Sign>& expected, const std::vector<Sign>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); i++)
    {
        EXPECT_EQ(expected[i].text, actual[i].text) << "sign " << i;
        EXPECT_EQ(expected[i].x, actual[i].x) << "sign " << i;
        EXPECT_EQ(expected[i].y, actual[i].y) << "sign " << i;
        EXPECT_EQ(expected[i].justification, actual[i].justification) << "sign " << i;
    }
}
