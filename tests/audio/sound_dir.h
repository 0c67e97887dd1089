#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// A scratch folder holding an index.json, one per test.
inline std::filesystem::path write_sound_dir(const std::string& index_text) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = std::string("corvex_audio_") + info->test_suite_name() + "_" + info->name();
    for (char& c : leaf)
        if (c == '/') c = '_';
    const auto dir = std::filesystem::temp_directory_path() / leaf;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "index.json") << index_text;
    return dir;
}
