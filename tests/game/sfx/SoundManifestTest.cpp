// A manifest names files inside its own folder; anything else is refused and the slot stays empty.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include <engine/core/Log.h>
#include <game/sfx/SoundBank.h>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// The chunk sizes are written by hand, so changing the number of frames means changing them too.
// The temporary stream is closed at the end of its statement, so the file is complete on return.
void WriteWav(const fs::path& p) {
    // 16-bit mono, two frames.
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0,
                                 'd', 'a', 't', 'a', 4, 0, 0, 0, 0, 0x40, 0, 0xC0};
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(wav), sizeof wav);
}

TEST(SoundManifest, EntriesOutsideTheSoundsFolderAreRefused) {
    // The process id keeps runs side by side out of each other's folder; remove_all clears what an
    // earlier run with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("qm-manifest-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "sounds" / "ui");
    WriteWav(root / "sounds" / "ui" / "click.wav");
    // The same valid clip is placed outside the sounds folder, so only its location can be the
    // cause of a refusal.
    WriteWav(root / "secret.wav");
    // The link itself lies inside the folder and only its target is outside, so looking at the
    // path's text alone would not catch it.
    fs::create_symlink(root / "secret.wav", root / "sounds" / "link.wav");
    fs::create_directories(root / "sounds" / "folder.wav");
    std::ofstream(root / "sounds" / "manifest.txt") << "click\tui/click.wav\tclick\t0\t0\tok\n"
                                                    << "up\t../secret.wav\tclick\t1\t0\tclimbs out\n"
                                                    << "abs\t" << (root / "secret.wav").string() << "\tclick\t2\t0\tabsolute\n"
                                                    << "link\tlink.wav\tclick\t3\t0\tlinks out\n"
                                                    << "sneak\tui/../../secret.wav\tclick\t4\t0\tclimbs back out\n"
                                                    << "dir\tfolder.wav\tclick\t5\t0\ta folder\n";
    LogCapture log;
    const SoundBank bank = SoundBank::Load((root / "sounds").string());
    EXPECT_EQ(bank.LoadedCount(), 1);
    ASSERT_NE(bank.Find("click"), nullptr);
    EXPECT_EQ(bank.Find("click")->samples(), 2);
    for (const char* name : {"up", "abs", "link", "sneak", "dir"}) EXPECT_EQ(bank.Find(name), nullptr) << name;
    EXPECT_EQ(bank.Group("click").size(), 6u) << "refused entries keep their slots";
    // The four are up, abs, link and sneak. The directory lies inside the folder and is turned
    // down with a message of its own.
    EXPECT_EQ(log.Count("outside the sounds folder; refused"), 4);
    EXPECT_TRUE(log.Contains("folder.wav' (not a regular file)"));
    fs::remove_all(root);
}

} // namespace
} // namespace qm::test
