#pragma once

#include <gtest/gtest.h>

#include <filesystem>

// A test run from the game's data folder, as the program runs; the working
// folder it had before is restored afterwards.
class DataFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(QUINTAVEL_DATA_DIR);
    }
    void TearDown() override { std::filesystem::current_path(previousFolder); }

    // Links the game's data folders into the folder, so that the game can
    // run from there and writes its own files ("scores.scr") nowhere else.
    static void linkGameData(const std::filesystem::path& folder)
    {
        for (const char* data : {"font", "images", "music", "sounds", "credits"})
            std::filesystem::create_directory_symlink(std::filesystem::path(QUINTAVEL_DATA_DIR) / data, folder / data);
    }

    std::filesystem::path previousFolder;
};
