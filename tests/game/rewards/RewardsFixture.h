#pragma once
// A world with the game's controller and content, a stand-in platform with consent, and the
// device clock in a fixed zone (UTC unless a test picks another), so every date rule of the
// daily rewards is checked at the moment it matters with Calendar::Set.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <engine/core/Calendar.h>
#include <engine/core/GameObject.h>

#include "game/GameWorld.h"

namespace qm::test {

class RewardsFixture : public GameWorld {
protected:
    RewardsFixture() {
        if (const char* tz = std::getenv("TZ")) savedZone_ = tz;
        SetZone("UTC0");
        MakePlatform();
        MakeController();
        controller->SetPPAccepted("Yes"); // design events need consent on record
    }
    ~RewardsFixture() override {
        if (savedZone_) setenv("TZ", savedZone_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    /// Puts the device in a POSIX zone ("UTC0", "CET-1").
    static void SetZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    /// A local moment of the current zone.
    static Calendar::TimePoint Local(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&tm));
    }
    /// Sets "now" to a local moment.
    static void At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        Calendar::Set(Local(year, month, day, hour, minute, second));
    }

    /// A new object with component T, awake.
    template <typename T> T* Make(const std::string& name) { return GameObject::Create(name)->AddComponent<T>(); }

    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> out;
        for (const auto& e : platform->designEventsStandIn().Events()) out.push_back(e.name);
        return out;
    }

private:
    std::optional<std::string> savedZone_;
};

} // namespace qm::test
