/*
 * Gives a test its own folder path and the store file's path inside it, clearing leftovers before
 * the test and deleting the folder after it.
 */
#pragma once
// A fresh profile folder per test, removed afterwards.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include <engine/prefs/SqlitePrefStore.h>

namespace qm::test {

struct PrefsTest : ::testing::Test {
    std::filesystem::path dir;
    std::string file;
    void SetUp() override {
        // The process id keeps test programs running side by side apart; the test name separates
        // tests within one process.
        dir = std::filesystem::temp_directory_path() /
              ("qm-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        file = SqlitePrefStore::FileIn(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

} // namespace qm::test
