#pragma once
// An empty folder of the running test's own under the system's temporary folder,
// "vh_PREFIX_PID_Suite_Test": the process id because builds may run the tests side by side,
// parameterised tests' slashes as underscores. Whatever was there is removed first; the caller
// removes the folder when the test ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace test_support {

inline std::filesystem::path freshTestFolder(std::string_view prefix) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = "vh_" + std::string(prefix) + "_" + std::to_string(::getpid());
    if (info) leaf += std::string("_") + info->test_suite_name() + "_" + info->name();
    std::replace(leaf.begin(), leaf.end(), '/', '_');
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / leaf;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace test_support
