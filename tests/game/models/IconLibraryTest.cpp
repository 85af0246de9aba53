#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <engine/render/Texture.h>
#include <engine/core/Log.h>
#include <engine/core/MainThread.h>
#include <game/models/IconLibrary.h>

namespace qm {
namespace {

// Share of pixels the model covers.
float Coverage(const Texture& t) {
    int covered = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) covered += t.GetPixel(x, y).a > 0.5f;
    return static_cast<float>(covered) / static_cast<float>(t.width() * t.height());
}

TEST(Icons, EverySpeciesAndWeaponIsDrawnOnAClearBackground) {
    IconLibrary::SetCacheFolder({});
    IconLibrary::Clear();
    ASSERT_EQ(IconLibrary::Names().size(), 19u);
    for (const std::string& name : IconLibrary::Names()) {
        auto t = IconLibrary::Get(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->width(), IconLibrary::kSize);
        EXPECT_EQ(t->height(), IconLibrary::kSize);
        EXPECT_EQ(t->GetPixel(0, 0).a, 0.f) << name;
        EXPECT_GT(Coverage(*t), 0.04f) << name;
        EXPECT_EQ(IconLibrary::Get(name), t) << "held after the first draw";
    }
    EXPECT_NE(IconLibrary::Get("CardIcons/Deer")->pixels32(), IconLibrary::Get("CardIcons/Bear")->pixels32());
    EXPECT_NE(IconLibrary::Get("Weapons/2")->pixels32(), IconLibrary::Get("Weapons/3")->pixels32());
    for (const char* bad : {"CardIcons/Unicorn", "Weapons/8", "Weapons/", "Weapons/x1", "Deer"}) EXPECT_EQ(IconLibrary::Get(bad), nullptr) << bad;
}

// A folder of this process's own: test runs of other checkouts share the temporary folder,
// and their writes in flight must not be counted here.
std::filesystem::path OwnFolder(const std::string& name) {
    return std::filesystem::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
}

TEST(Icons, CacheFilesGiveTheSamePictures) {
    IconLibrary::FinishWrites(); // nothing an earlier test queued is still being written
    const auto dir = OwnFolder("qm-icons");
    std::filesystem::remove_all(dir);
    IconLibrary::SetCacheFolder(dir.string());
    IconLibrary::Clear();
    const std::vector<uint32_t> drawn = IconLibrary::Get("CardIcons/Zebra")->pixels32();
    IconLibrary::FinishWrites(); // written off the main thread
    ASSERT_FALSE(std::filesystem::is_empty(dir));
    for (const auto& entry : std::filesystem::directory_iterator(dir)) EXPECT_EQ(entry.path().extension(), ".png");
    IconLibrary::Clear();
    EXPECT_EQ(IconLibrary::Get("CardIcons/Zebra")->pixels32(), drawn);
    // Start-up with a cache folder: every icon ends up a file, and is read back as drawn.
    IconLibrary::Clear();
    IconLibrary::Prepare();
    IconLibrary::FinishWrites();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(IconLibrary::Names().size()));
    EXPECT_EQ(IconLibrary::Get("CardIcons/Zebra")->pixels32(), drawn);
    // Drawing is deterministic: a fresh draw matches the cached file byte for byte.
    IconLibrary::SetCacheFolder({});
    IconLibrary::Clear();
    EXPECT_EQ(IconLibrary::Get("CardIcons/Zebra")->pixels32(), drawn);
    std::filesystem::remove_all(dir);
}

// A folder that cannot be made (under a plain file): the icon is still drawn and held, and the
// failed write is logged on the main thread, never from the writer's own.
TEST(Icons, AnUnwritableCacheFolderIsLoggedAndTheIconStillDrawn) {
    const auto dir = OwnFolder("qm-icons-blocked");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "file") << "not a folder";
    std::vector<std::string> warnings;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    IconLibrary::SetCacheFolder((dir / "file" / "icons").string());
    IconLibrary::Clear();
    auto t = IconLibrary::Get("CardIcons/Deer");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), IconLibrary::kSize);
    IconLibrary::FinishWrites();
    EXPECT_TRUE(warnings.empty()) << "reported only on the main thread";
    MainThread::Drain();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("icon CardIcons/Deer not cached"), std::string::npos) << warnings[0];
    Log::RemoveSink(sink);
    IconLibrary::SetCacheFolder({});
    IconLibrary::Clear();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qm
