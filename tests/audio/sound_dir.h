#pragma once
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

// A scratch folder holding an index.json, one per call; this process's own, removed at exit.
inline std::filesystem::path write_sound_dir(const std::string& index_text) {
    static std::deque<test::TempFolder> folders;  // a deque never moves what it holds
    const auto& dir = folders.emplace_back().path();
    std::ofstream(dir / "index.json") << index_text;
    return dir;
}
