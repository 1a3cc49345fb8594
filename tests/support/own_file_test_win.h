// A test of one of the wizard's own files: a fresh application data folder of the test's own, the
// file's path in its "zrvxipg" folder (not made: the code under test makes it when needed), and the
// file's bytes written and read as they lie on disk.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class OwnFileTest : public ::testing::Test {
protected:
    explicit OwnFileTest(const wchar_t* fileName) : fileName_(fileName) {}

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("zrv-own-file-" + std::to_string(::GetCurrentProcessId()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / L"zrvxipg" / fileName_).wstring();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Write(const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
        std::ofstream(std::filesystem::path(path_), std::ios::binary) << bytes;
    }
    std::string Read() const {
        std::ifstream in(std::filesystem::path(path_), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path dir_;
    std::wstring path_;

private:
    const wchar_t* fileName_;
};
