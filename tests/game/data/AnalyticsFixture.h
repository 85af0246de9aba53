#pragma once
// A fresh world with a small catalogue and a platform whose services answer fast; the
// controller is created by Start() so each test can set the platform up first.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Log.h>
#include <game/data/GlobalConstant.h>
#include <platform/StandInPlatform.h>

#include "game/data/DataFixture.h"

namespace qm::test {

/// Remote values that differ from every default, with 64-bit numbers for the two integers.
inline const char* kRemoteValues = R"({"AdsON": false, "isMediation": false, "isMediationBanner": true,
  "isAlternateLevelAd": true, "adAfterLevel": 8589934591, "reviewAfterLevel": 4294967301})";

class AnalyticsFixture : public GameWorld {
protected:
    AnalyticsFixture() {
        Resources::Override("GameFile", SmallCatalogue());
        folder = std::filesystem::temp_directory_path() /
                 ("qm-analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        settings.dependencies.latencySeconds = 0.01;
        settings.remoteConfig.latencySeconds = 0.01;
        settings.remoteConfig.valuesFile = (folder / "remote.json").string();
        std::ofstream(settings.remoteConfig.valuesFile) << kRemoteValues;
    }
    ~AnalyticsFixture() override {
        platform.reset();
        std::filesystem::remove_all(folder);
    }

    /// Creates the platform from settings, then the controller (which starts the services);
    /// the player's consent is on record first unless `consent` was cleared.
    void Start() {
        if (consent) PlayerPrefs::SetString("PPAccepted", "Yes");
        MakePlatform(settings, folder.string());
        MakeController();
    }
    /// Runs frames (in real time, the services answer from their threads) until done() or 3 s.
    bool RunUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine.Frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    /// Runs until the start-up's last line for a fetch that succeeds or not.
    bool RunUntilLogged(const std::string& line) {
        return RunUntil([&] { return log.Contains(line); });
    }
    std::vector<std::string> EventLogNames() const { return platform->eventLogStandIn().EventNames(); }
    std::vector<std::string> DesignNames() const {
        std::vector<std::string> out;
        for (const auto& e : platform->designEventsStandIn().Events()) out.push_back(e.name);
        return out;
    }

    /// Every line of every analytics file written so far.
    std::vector<std::string> FileLines() const {
        std::vector<std::string> lines;
        for (const char* name : {"analytics-eventlog.jsonl", "analytics-design.jsonl", "analytics-progression.jsonl"}) {
            std::ifstream in(folder / name);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
        return lines;
    }

    LogCapture log;
    std::filesystem::path folder;
    PlatformSettings settings;
    bool consent = true;
};

} // namespace qm::test
