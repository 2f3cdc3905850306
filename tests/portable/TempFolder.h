#pragma once
// A fresh folder per test, in the system's temporary folder, as a UTF-16 path.
#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace skytest {

inline std::u16string TempFolder() {
    static std::atomic<int> counter{0};
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("sky-") + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                       std::to_string(++counter);
    std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path);
    return path.u16string();
}

}  // namespace skytest
