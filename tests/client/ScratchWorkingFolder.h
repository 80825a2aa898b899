#pragma once

#include "support/TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// The client works relative to the working directory: each test runs in a new empty folder of its own
// and returns to the old working directory afterwards.
class ScratchWorkingFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char* previous = getcwd(nullptr, 0);
        ASSERT_NE(previous, nullptr);
        previousFolder = previous;
        free(previous);
        folder =
            testing_support::MakeScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }

    void TearDown() override { ASSERT_EQ(chdir(previousFolder.c_str()), 0); }

    // The names in a folder of the scratch folder, sorted.
    static std::vector<std::string> NamesIn(const std::string& path)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
        {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;

private:
    std::string previousFolder;
};
