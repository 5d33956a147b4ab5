// A private temporary folder for the whole test process (a unique name made by mkdtemp),
// removed when the process ends, so that runs of several users or at once never collide
// and nothing is left behind; and reading back what a test wrote there.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace test_temp {

inline const std::filesystem::path& root() {
    struct Root {
        std::filesystem::path path;
        Root() {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "takorin-test-XXXXXX").string();
            if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
            path = pattern;
        }
        ~Root() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Root root;
    return root.path;
}

// A fresh, empty folder NAME inside the process's private folder.
inline std::filesystem::path fresh_dir(const std::string& name) {
    const std::filesystem::path dir = root() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// "Suite-Test" of the running test, each character but letters and digits made '-': a
// name for its folders.
inline std::string running_test_name() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    return name;
}

// The bytes of a file, "" when it cannot be read.
inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace test_temp
