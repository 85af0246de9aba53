// The replay file form: what is written reads back the same, and a file that is damaged, cut
// short, of another version or out of range is refused with a reason, never half read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include <engine/input/InputTape.h>

using namespace qm;

namespace {

InputTape Sample() {
    InputTape t;
    t.info["mission"] = "0:3";
    t.info["seed"] = "18446744073709551615";
    t.frames.push_back({1.f / 60.f, {}});
    t.frames.push_back({0.0166f,
                        {{InputEvent::Kind::Press, "Aim"},
                         {InputEvent::Kind::Axis, "Look X", 0, {}, {-0.75f, 0.f}},
                         {InputEvent::Kind::PointerDown, {}, -1, {640.5f, 12.f}},
                         {InputEvent::Kind::Scroll, {}, 0, {10.f, 10.f}, {0.f, -2.f}}}});
    t.frames.push_back({0.02f, {{InputEvent::Kind::PointerUp, {}, 3, {1.f, 2.f}}, {InputEvent::Kind::Release, "Aim"}}});
    return t;
}

// Rewrites the trailing checksum so a crafted body gets past it and reaches the field checks.
std::string Resealed(std::string bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 0x100000001b3ull;
    }
    for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<char>(h >> (8 * i));
    return bytes;
}

} // namespace

TEST(InputTapeTest, ATapeReadsBackAsItWasWrittenThroughAFile) {
    const InputTape t = Sample();
    std::string error;
    auto back = InputTape::Parse(t.Serialize(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, t);

    const std::string path = QM_BINARY_DIR "/test-profiles/tape/sample.qmreplay";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(t.Save(path, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    auto loaded = InputTape::Load(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->Info("mission"), "0:3");
    EXPECT_EQ(loaded->Info("absent", "none"), "none");
    EXPECT_EQ(*loaded, t);
}

TEST(InputTapeTest, DamagedOrForeignFilesAreRefusedWithAReason) {
    const std::string good = Sample().Serialize();
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x20;
    std::string newer = good;
    newer[8] = 2; // the version field follows the 8-byte header
    std::string hugeCount = good;
    // the info count is right after the version: claim four billion entries
    std::memset(hugeCount.data() + 12, 0xff, 4);
    std::string badKind = good;
    // the first event of the second frame: after the header, version, info and first frame
    const std::size_t infoEnd = good.find("18446744073709551615") + 20;
    const std::size_t firstEvent = infoEnd + 4 /*frames*/ + 8 /*frame 1*/ + 8 /*frame 2 head*/;
    badKind[firstEvent] = 9;
    std::string nanStep = good;
    const float nan = std::nanf("");
    std::memcpy(nanStep.data() + infoEnd + 4, &nan, 4);
    const Case cases[] = {
        {"empty", "", "not a replay file"},
        {"text", "mission=0:3\n", "not a replay file"},
        {"a flipped bit", flipped, "checksum"},
        {"cut short", good.substr(0, good.size() - 3), "checksum"},
        {"only the header", good.substr(0, 10), "cut short"},
        {"a newer version", newer, "version 2"},
        {"a count past the end", Resealed(hugeCount), "more info entries than the file holds"},
        {"an unknown input kind", Resealed(badKind), "unknown input kind 9"},
        {"a step that is not a number", Resealed(nanStep), "frame step out of range"},
        {"bytes after the frames", Resealed(good.substr(0, good.size() - 8) + "xx" + good.substr(good.size() - 8)), "extra bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputTape::Parse(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(InputTape::Load(QM_BINARY_DIR "/test-profiles/tape/missing.qmreplay", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}
