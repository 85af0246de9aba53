#include "AnalyticsFixture.h"

namespace qm::test {
namespace {

class Analytics : public AnalyticsFixture {
protected:
    // On return the event log already holds its start-up event, Internet_Available, so tests that
    // use this compare the last entries or the growth. A failed ASSERT here leaves only this
    // helper, not the calling test.
    void StartReady() {
        Start();
        ASSERT_TRUE(RunUntil([&] { return controller->IsEventLogReady(); }));
    }
};

// An absent key and a value of another type both give an empty string, so a wrong event fails its
// comparison instead of throwing from std::get.
std::string Text(const AnalyticsEvent& e, const char* key) {
    const AnalyticsValue* v = e.Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "";
}

TEST_F(Analytics, DesignEventsAreSentByLevelOrPass) {
    StartReady();
    struct Case {
        int level;
        bool pass;
        bool sent;
    };
    // An event goes out when the level is above 3 or pass is set: level 3 without pass is held
    // back, level 4 is sent, and level 0 with pass is sent too.
    const Case cases[] = {{2, false, false}, {3, false, false}, {4, false, true}, {0, true, true}, {9, true, true}};
    for (const Case& c : cases) {
        // Records pile up from case to case, so sending is judged by growth and not by the total.
        const auto before = DesignNames().size();
        const auto beforeLog = EventLogNames().size();
        controller->SetLevel(c.level);
        controller->DesignEvent("X", c.pass);
        const bool design = DesignNames().size() > before, eventLog = EventLogNames().size() > beforeLog;
        EXPECT_EQ(design, c.sent) << "level " << c.level << " pass " << c.pass;
        EXPECT_EQ(eventLog, c.sent) << "level " << c.level << " pass " << c.pass;
        // back() is read only after growth, since the list is still empty in the first cases.
        if (design) {
            EXPECT_EQ(DesignNames().back(), "Screen_X");
        }
    }
    EXPECT_FALSE(log.Contains("Event :Screen_X")); // the gated sender logs nothing

    // The form without a pass flag does log its event. The prefixes differ: Tutorial is joined to
    // its name without an underscore, Screen and Video with one.
    controller->DesignEvent("MainMenu");
    controller->TutorialEvent("0_AIM");
    controller->VideoEvent("Completed");
    const std::vector<std::string> sent{"Screen_MainMenu", "Tutorial0_AIM", "Video_Completed"};
    auto names = EventLogNames();
    // Both lists still hold events from the cases above, so only the last three are compared.
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()), sent);
    names = DesignNames();
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()), sent);
    EXPECT_TRUE(log.Contains("Event :Screen_MainMenu"));
    EXPECT_TRUE(log.Contains("Flow :0_AIM"));
    EXPECT_TRUE(log.Contains("Event :Video_Completed"));
}

TEST_F(Analytics, ProgressionEventsNameModeAndLevelForEachService) {
    StartReady();
    controller->SelectedMode = 1;
    controller->SetLevel(7);
    // The argument is the stage of play: 1 for start, 2 for complete, 3 for fail. Mode and level
    // are read at the moment of the call, so they are set before it.
    controller->CustomEvent(1);
    controller->SelectedMode = 0;
    controller->SetLevel(3);
    controller->CustomEvent(2);
    controller->CustomEvent(3);

    const auto design = platform->designEventsStandIn().Events();
    // An exact count, which also shows that start-up sends nothing to the design service; the
    // indexing below needs it.
    ASSERT_EQ(design.size(), 3u);
    EXPECT_EQ(design[0].name, "Mode_1_Level_7");
    EXPECT_EQ(Text(design[0], "kind"), "progression");
    EXPECT_EQ(Text(design[0], "status"), "Start");
    EXPECT_EQ(Text(design[1], "status"), "Complete");
    EXPECT_EQ(Text(design[2], "status"), "Fail");

    const auto progression = platform->progressionStandIn().Events();
    ASSERT_EQ(progression.size(), 3u);
    // Each service has its own wording for the same step: Start, Complete and Fail for design
    // events, Started, Completed and Failed here.
    EXPECT_EQ(Text(progression[0], "type"), "Started");
    EXPECT_EQ(Text(progression[0], "environment"), "Mode_1");
    EXPECT_EQ(Text(progression[0], "stage"), "Level_7");
    EXPECT_EQ(Text(progression[1], "type"), "Completed");
    EXPECT_EQ(Text(progression[2], "type"), "Failed");

    // The event log has the step appended to the name itself, without a separator, and its start
    // says Start while its other two say Completed and Failed.
    const auto names = EventLogNames();
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"Mode_1_Level_7Start", "Mode_0_Level_3Completed", "Mode_0_Level_3Failed"}));
    EXPECT_TRUE(log.Contains("Flow :Mode_1_Level_7"));
}

TEST_F(Analytics, EventsBeforeTheEventLogIsReadyReachOnlyTheOtherServices) {
    // The dependency answer is held back for 0.2 s and no frame runs before the calls below, so
    // the events surely come before readiness.
    settings.dependencies.latencySeconds = 0.2;
    Start();
    controller->DesignEvent("Early");
    controller->CustomEvent(1);
    EXPECT_FALSE(controller->IsEventLogReady());
    // With no mode or level chosen, both count as 0 in the progression name.
    EXPECT_EQ(DesignNames(), (std::vector<std::string>{"Screen_Early", "Mode_0_Level_0"}));
    EXPECT_EQ(platform->progressionStandIn().Events().size(), 1u);
    EXPECT_EQ(platform->eventLogStandIn().RefusedCount(), 0); // never offered, so never refused
    ASSERT_TRUE(RunUntil([&] { return controller->IsEventLogReady(); }));
    EXPECT_EQ(EventLogNames(), std::vector<std::string>{"Internet_Available"}); // not queued either
    EXPECT_FALSE(log.Contains("Event :Screen_Early"));
}

TEST_F(Analytics, StartUpInitialisesTheEventLogAndCopiesTheRemoteValuesOnTheMainThread) {
    Start();
    // The services answer on their own threads; nothing may reach the settings until the
    // frame loop hands the answers over.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The sleep is thirty times the 0.01 s latency, so the dependency answer is long due, yet no
    // frame has run and the defaults still stand.
    EXPECT_TRUE(GlobalConstant::AdsON);
    EXPECT_EQ(GlobalConstant::reviewAfterLevel, 4);
    // This is the last value printed, so once it shows up all the remote values have been copied.
    ASSERT_TRUE(RunUntilLogged("reviewAfterLevel: "));

    EXPECT_EQ(controller->dependencyStatus, DependencyStatus::Available);
    EXPECT_EQ(platform->eventLogStandIn().UserProperty("sign_up_method"), "Google");
    EXPECT_EQ(EventLogNames(), std::vector<std::string>{"Internet_Available"});
    EXPECT_FALSE(GlobalConstant::AdsON);
    EXPECT_FALSE(GlobalConstant::isMediation);
    EXPECT_TRUE(GlobalConstant::isMediationBanner);
    EXPECT_TRUE(GlobalConstant::isAlternateLevelAd);
    EXPECT_EQ(GlobalConstant::adAfterLevel, -1);    // 2^33 - 1: low 32 bits all set
    EXPECT_EQ(GlobalConstant::reviewAfterLevel, 5); // 2^32 + 5

    // The lines of the start-up, in order.
    const std::vector<std::string> expected{"Enabling data collection.",
                                            "Set user properties.",
                                            "Fetching data...",
                                            "Fetch completed successfully!",
                                            "Remote data loaded and ready (last fetch time ",
                                            "Current Data:",
                                            "AdsON: false",
                                            "isMediation: false",
                                            "isMediationBanner: true",
                                            "isAlternateLevelAd: true",
                                            "adAfterLevel: -1",
                                            "reviewAfterLevel: 5"};
    // The expected lines are looked for as a subsequence: other lines may come between them, but a
    // line that appears too early is not counted. Each log line can match one entry at most.
    std::size_t next = 0;
    for (const std::string& line : log.Lines()) {
        if (next < expected.size() && line.find(expected[next]) != std::string::npos) ++next;
    }
    // When the check fails, the entry at next is the first one that was not found in its place.
    EXPECT_EQ(next, expected.size()) << "missing or out of order: " << expected[std::min(next, expected.size() - 1)];
}

TEST_F(Analytics, NothingIsSentOrCollectedUntilThePlayerAccepts) {
    consent = false;
    Start();
    // The remote settings are fetched all the same.
    ASSERT_TRUE(RunUntilLogged("reviewAfterLevel: "));
    // Readiness and consent are separate conditions: the event log is up here and still nothing
    // may be sent.
    EXPECT_TRUE(controller->IsEventLogReady());
    EXPECT_FALSE(controller->HasConsent());
    controller->DesignEvent("MainMenu");
    controller->TutorialEvent("Splash");
    controller->VideoEvent("Completed");
    controller->CustomEvent(1);
    // Even the start-up's own Internet_Available has not been written at this point.
    EXPECT_TRUE(FileLines().empty());
    EXPECT_TRUE(DesignNames().empty());
    EXPECT_TRUE(platform->progressionStandIn().Events().empty());
    EXPECT_FALSE(platform->eventLogStandIn().IsAnalyticsCollectionEnabled());
    EXPECT_EQ(platform->eventLogStandIn().UserProperty("sign_up_method"), "");
    EXPECT_TRUE(log.Contains("Data collection waits for the player's consent."));
    EXPECT_FALSE(log.Contains("Enabling data collection."));

    // The gate's accept.
    controller->SetPPAccepted("Yes");
    // Recording the answer and acting on it are two steps; this call turns collection on, sets the
    // user property and sends Internet_Available.
    controller->EnableDataCollection();
    EXPECT_TRUE(controller->IsDataCollectionEnabled());
    EXPECT_TRUE(platform->eventLogStandIn().IsAnalyticsCollectionEnabled());
    EXPECT_EQ(platform->eventLogStandIn().UserProperty("sign_up_method"), "Google");
    controller->DesignEvent("MainMenu");
    // The four events from before consent are absent: they were dropped, not kept for later.
    EXPECT_EQ(EventLogNames(), (std::vector<std::string>{"Internet_Available", "Screen_MainMenu"}));
    EXPECT_EQ(DesignNames(), std::vector<std::string>{"Screen_MainMenu"});
    // Two event log entries and one design event; a screen event adds nothing to the progression
    // file.
    EXPECT_EQ(FileLines().size(), 3u);
}

TEST_F(Analytics, ConsentGivenBeforeTheEventLogIsReadyTurnsCollectionOnWhenItIs) {
    consent = false;
    settings.dependencies.latencySeconds = 0.2;
    Start();
    controller->SetPPAccepted("Yes");
    controller->EnableDataCollection(); // not ready yet: remembered by the consent on record
    // The call above could not switch collection on without a ready event log. When the dependency
    // answer arrives, the start-up reads the recorded consent and does it then.
    EXPECT_FALSE(controller->IsDataCollectionEnabled());
    ASSERT_TRUE(RunUntil([&] { return controller->IsEventLogReady(); }));
    EXPECT_TRUE(controller->IsDataCollectionEnabled());
    EXPECT_EQ(EventLogNames(), std::vector<std::string>{"Internet_Available"});
}

TEST_F(Analytics, AFetchThatDoesNotSucceedKeepsTheDefaults) {
    struct Case {
        FetchMode mode;
        const char* request;
        const char* status;
    };
    // The request and its result are reported apart. A pending fetch shows why: the request line
    // says it completed, yet the status says pending and no values may be copied. The throttle
    // text stops at 20 because the rest varies with the time of the run.
    const Case cases[] = {
        {FetchMode::Fail, "Fetch encountered an error.", "Fetch failed for unknown reason"},
        {FetchMode::Throttle, "Fetch encountered an error.", "Fetch throttled until 20"},
        {FetchMode::Cancel, "Fetch canceled.", "Fetch failed for unknown reason"},
        {FetchMode::Pending, "Fetch completed successfully!", "Latest Fetch call still pending."},
    };
    for (const Case& c : cases) {
        // Fail and Cancel end with the same status line, so an old log would satisfy the wait of a
        // later case at once.
        log.Clear();
        settings.remoteConfig.mode = c.mode;
        Start();
        EXPECT_TRUE(RunUntilLogged(c.status)) << c.status;
        EXPECT_TRUE(log.Contains(c.request)) << c.request;
        // A few more frames give a wrongly scheduled copy the chance to show itself before the
        // defaults are checked.
        engine.RunFrames(5);
        EXPECT_FALSE(log.Contains("Current Data:"));
        EXPECT_TRUE(GlobalConstant::AdsON);
        EXPECT_TRUE(GlobalConstant::isMediation);
        EXPECT_FALSE(GlobalConstant::isMediationBanner);
        EXPECT_EQ(GlobalConstant::adAfterLevel, 0);
        EXPECT_EQ(GlobalConstant::reviewAfterLevel, 4);
        // Controller and platform are both taken down, so the next Start() builds new ones with
        // the next mode.
        GameObject::Destroy(&controller->gameObject());
        engine.RunFrames(1);
        platform.reset();
    }
}

TEST_F(Analytics, WithoutDependenciesOrNetworkTheEventLogAndSettingsStayAsTheyAre) {
    settings.dependencies.result = DependencyStatus::UnavailableMissing;
    Start();
    ASSERT_TRUE(RunUntilLogged("UnavailableMissing"));
    // The wait ends on the status line, so extra frames run before the checks that nothing further
    // happened.
    engine.RunFrames(10);
    EXPECT_FALSE(controller->IsEventLogReady());
    EXPECT_FALSE(log.Contains("Fetching data..."));
    controller->DesignEvent("MainMenu");
    // The design service does not depend on the dependency check and still gets the event.
    EXPECT_EQ(DesignNames(), std::vector<std::string>{"Screen_MainMenu"});
    EXPECT_TRUE(EventLogNames().empty());
    platform.reset();

    log.Clear();
    GameObject::Destroy(&controller->gameObject());
    engine.RunFrames(1);
    settings.dependencies.result = DependencyStatus::Available;
    // Now the dependencies are fine but the network is not: the event log works and records the
    // missing connection, while the fetch fails and leaves the defaults.
    settings.reachability = NetworkReachability::NotReachable;
    Start();
    ASSERT_TRUE(RunUntilLogged("Fetch failed for unknown reason"));
    EXPECT_EQ(EventLogNames(), std::vector<std::string>{"Internet_Notavailable"});
    EXPECT_EQ(GlobalConstant::reviewAfterLevel, 4);
}

} // namespace
} // namespace qm::test
