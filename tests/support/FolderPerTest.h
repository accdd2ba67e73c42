#pragma once
// A test with a fresh folder of its own: made empty before the test, removed
// after it, named after the process, the suite and the test, so that builds
// running the same tests at the same time never share one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace halfplane::test_support {

class FolderPerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() / ("halfplane_" + std::string(test->test_suite_name()) + "_" +
                                                         std::to_string(::getpid()) + "_" + test->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The path of a file in the folder.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

} // namespace halfplane::test_support
