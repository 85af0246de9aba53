// The tutorial data: the shipped file, and what a faulty file is refused for.
#include <string>

#include <gtest/gtest.h>

#include <game/scenes/TutorialFile.h>

#include "game/GameWorld.h"

namespace qm::test {
namespace {

// Reads tutorial data two ways: Read takes the shipped file, and ReadText takes XML given as a
// string. Both return something that tests false on failure and put the reason in the error
// string. The first test checks the content the game relies on, the second the wording of each
// refusal.
class TutorialData : public GameWorld {};

TEST_F(TutorialData, TheShippedFileTeachesTheFirstTwoMissionsAndThreeMenuVisits) {
    std::string error;
    const auto file = TutorialFile::Read(&error);
    ASSERT_TRUE(file) << error;
    // The arguments are mode and level, both from 0. The result is the lesson's part, 1 or 2, and
    // 0 means the mission has no lesson, as for level 2 of mode 0.
    EXPECT_EQ(file->LessonPart(0, 0), 1);
    EXPECT_EQ(file->LessonPart(0, 1), 2);
    EXPECT_EQ(file->LessonPart(0, 2), 0);
    EXPECT_EQ(file->LessonPart(1, 0), 0);
    ASSERT_EQ(file->menus.size(), 3u);
    // The order in the file matters: entry 0 belongs to level 0, entry 1 to level 1 and entry 2 to
    // level 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(file->menus[static_cast<std::size_t>(i)].level, i);
    // Controls are looked up by field name, so their order in the file is free and further ones
    // would not fail the test.
    for (const char* field : {"Aim", "fireButton", "InfraredButton", "ZoomSlider", "touch", "pauseButton", "LeftButton", "RightButton"}) {
        bool found = false;
        for (const auto& c : file->controls) found = found || c.field == field;
        EXPECT_TRUE(found) << field;
    }
}

TEST_F(TutorialData, AFaultyFileIsRefusedWithWhereAndWhy) {
    struct Case {
        const char* xml;
        const char* says;
    };
    // Positions in the messages count from 1: the second case repeats mode 0, level 0 in its
    // second lesson, and so is reported as "lesson 2". The last input ends before its tags close,
    // so it is reported by offset and not by record.
    const Case cases[] = {
        {"<tutorials><gameplay><lesson part='3' mode='0' level='0'/></gameplay></tutorials>", "lesson 1: 'part' wants a whole number in 1..2"},
        {"<tutorials><gameplay><lesson part='1' mode='0' level='0'/><lesson part='2' mode='0' level='0'/></gameplay></tutorials>",
         "lesson 2: a second lesson for that mission"},
        {"<tutorials><gameplay><control field='Reload' element='HUD/Reload'/></gameplay></tutorials>", "no lesson lights a control 'Reload'"},
        {"<tutorials><gameplay><control field='Aim'/></gameplay></tutorials>", "control 1: lacks 'element'"},
        {"<tutorials><menu><tutorial name='A' level='0' price='-5'/></menu></tutorials>", "'price' wants a whole number in 0..1000000"},
        {"<tutorials><menu><tutorial name='A' level='0' price='0'><step name='S' panel='P' button='B' side='up'/></tutorial></menu></tutorials>",
         "tutorial 1, step 1: 'side' wants left, right, above or below"},
        {"<tutorials><menu><tutorial name='A' level='0' price='0'><step name='S' panel='P' button='B' next='60'/></tutorial></menu></tutorials>",
         "'next' wants seconds in 0..10"},
        {"<tutorials><menu><tutorial name='A' level='0' price='0'><step name='S' panel='P' button='B' scroller='yes'/></tutorial></menu></tutorials>",
         "'scroller' wants 0 or 1"},
        {"<lessons/>", "is not <tutorials>"},
        {"<tutorials><menu>", "tutorials.xml: offset"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TutorialFile::ReadText(c.xml, &error)) << c.xml;
        // Only a part of the message is compared, so text around it may change without breaking
        // the case.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
} // namespace qm::test
