// A folder of the running test's own for takorin-lesson's inputs and outputs, removed after
// the test: a file's path in it, and its bytes written and read back.
#pragma once
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class LessonFolder : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = test_temp::fresh_dir(test_temp::running_test_name()); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const { return test_temp::read_file(path(name)); }

    std::filesystem::path dir_;
};
