/*
 * Checks the generated sounds as data: repeatability, loudness, length, loop seams and the
 * catalogue's manifest, then Clip mixing and WAV encoding on small hand-made clips. The fixture
 * makes each catalogue entry once for the suite, and its tests pair clip i with entry i. They must
 * therefore leave the shared clips unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <soundgen/Clip.h>
#include <soundgen/SoundCatalogue.h>
#include <soundgen/WavWriter.h>
#include <sstream>

namespace qm::soundgen {
namespace {

// Generating everything takes a moment, so the suite does it once and shares the result.
class SoundGeneration : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        clips_ = new std::vector<Clip>();
        // Pushed in catalogue order, which the tests rely on when they index both lists with the
        // same i.
        for (const auto& e : SoundCatalogue::All()) clips_->push_back(e.make());
    }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }
    static std::vector<Clip>* clips_;
};
std::vector<Clip>* SoundGeneration::clips_ = nullptr;

TEST_F(SoundGeneration, EveryClipComesOutByteForByteTheSameTwice) {
    const auto& all = SoundCatalogue::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Makes the clip afresh and compares encoded bytes, so any state carried over from the
        // first run, or an unseeded random source, would show here.
        EXPECT_EQ(WavWriter::Encode(all[i].make()), WavWriter::Encode((*clips_)[i])) << all[i].name;
    }
}

TEST_F(SoundGeneration, EveryClipIsAudibleUnclippedAndOfSensibleLength) {
    const auto& all = SoundCatalogue::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Clip& c = (*clips_)[i];
        const auto& e = all[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(c.Rate(), kRate);
        EXPECT_EQ(c.Loop(), e.loop);
        EXPECT_GT(c.Peak(), 0.3f);
        EXPECT_GT(c.Rms(), 0.01f);
        const auto atFullScale = std::count_if(c.Data().begin(), c.Data().end(), [](float s) { return std::fabs(s) >= 0.999f; });
        EXPECT_EQ(atFullScale, 0);
        if (e.group == "music") {
            EXPECT_GE(c.Seconds(), 30.0f);
            EXPECT_LE(c.Seconds(), 40.5f);
        } else if (e.group == "tension") {
            EXPECT_GE(c.Seconds(), 4.0f);
            EXPECT_LE(c.Seconds(), 20.0f);
        } else {
            EXPECT_GE(c.Seconds(), 0.1f);
            EXPECT_LE(c.Seconds(), 4.0f);
        }
    }
}

TEST_F(SoundGeneration, LoopsJoinWithoutAClick) {
    const auto& all = SoundCatalogue::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].loop) continue;
        SCOPED_TRACE(all[i].name);
        const auto& d = (*clips_)[i].Data();
        // The step across the seam should look like any other step between neighbouring samples.
        double meanStep = 0.0;
        for (std::size_t k = 1; k < d.size(); ++k) meanStep += std::fabs(d[k] - d[k - 1]);
        meanStep /= static_cast<double>(d.size() - 1);
        // The allowed gap is the larger of 0.02 and four mean steps. A mean step of 0.001 allows
        // 0.02, one of 0.01 allows 0.04, so noisy loops get more room and quiet ones are not
        // failed over tiny gaps.
        EXPECT_LE(std::fabs(d.back() - d.front()), std::max(0.02, 4.0 * meanStep));
        // Longer loops must also keep their loudness across the seam. The first and last half
        // seconds are compared: levels of 0.3 and 0.12 give 2.5 and pass, while one silent end
        // fails.
        if ((*clips_)[i].Seconds() >= 5.0f) {
            const auto window = static_cast<std::size_t>(0.5f * kRate);
            auto rms = [&](std::size_t from) {
                double s = 0.0;
                for (std::size_t k = from; k < from + window; ++k) s += d[k] * d[k];
                return std::sqrt(s / static_cast<double>(window));
            };
            const double head = rms(0), tail = rms(d.size() - window);
            EXPECT_LT(std::max(head, tail) / std::min(head, tail), 3.0);
        }
    }
}

TEST(SoundCatalogue, ManifestMatchesTheCheckedInCopyAndCoversEveryList) {
    // Opened in binary so that line endings are not translated and the comparison is exact.
    // QM_SOURCE_DIR must be a string literal, as it is joined to the path at compile time.
    std::ifstream in(QM_SOURCE_DIR "/content/sounds/manifest.txt", std::ios::binary);
    ASSERT_TRUE(in) << "content/sounds/manifest.txt missing";
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), SoundCatalogue::Manifest()) << "regenerate content/sounds/manifest.txt with soundgen";

    std::set<std::string> names;
    std::map<std::string, std::set<int>> indices;
    for (const auto& e : SoundCatalogue::All()) {
        EXPECT_TRUE(names.insert(e.name).second) << "duplicate " << e.name;
        EXPECT_TRUE(indices[e.group].insert(e.index).second) << e.group << " " << e.index;
    }
    // Lists the player fills by index must have no gaps.
    const std::map<std::string, int> sizes = {{"click", 6}, {"scope", 4}, {"music", 5}, {"animal_call", 11}, {"animal_death", 11}};
    for (const auto& [group, size] : sizes) {
        // A missing group gets an empty set from operator[]; the assertion stops here before
        // rbegin() would be dereferenced on it.
        ASSERT_EQ(static_cast<int>(indices[group].size()), size) << group;
        // Distinct indices counted from zero have no gap when the largest is one less than their
        // number: six clicks must end at 5.
        EXPECT_EQ(*indices[group].rbegin(), size - 1) << group;
    }
}

TEST(SoundClip, LoopingClipWrapsWritesPastItsEnd) {
    Clip loop(1.0f, 1000, true);
    Clip once(1.0f, 1000, false);
    const std::vector<float> burst(200, 0.5f);
    // At 1000 frames a second, 0.9 s is frame 900, so 200 samples run to 1099. The loop puts the
    // last hundred in frames 0 to 99, which is why frame 50 is checked; the one-shot clip drops
    // them.
    loop.Mix(burst, 0.9f, 1.0f);
    once.Mix(burst, 0.9f, 1.0f);
    EXPECT_FLOAT_EQ(loop.Data()[50], 0.5f);
    EXPECT_FLOAT_EQ(once.Data()[50], 0.0f);
    EXPECT_FLOAT_EQ(once.Data()[950], 0.5f);
    once.Normalise(0.8f);
    EXPECT_FLOAT_EQ(once.Peak(), 0.8f);
}

TEST(WavWriter, WritesMonoSixteenBitPcmAndClampsOverload) {
    Clip c(0.01f, kRate);
    c.Data()[0] = 2.0f;
    c.Data()[1] = -0.5f;
    const auto bytes = WavWriter::Encode(c);
    // A 44-byte header and two bytes per frame, so the first two samples sit at bytes 44 and 46.
    ASSERT_EQ(bytes.size(), 44 + c.Frames() * 2);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
    // WAV numbers are little-endian, low byte first. The 32-bit rate is put together from two such
    // halves.
    auto u16 = [&](std::size_t at) { return static_cast<int>(bytes[at] | (bytes[at + 1] << 8)); };
    EXPECT_EQ(u16(22), 1);   // channels
    EXPECT_EQ(u16(24) | (u16(26) << 16), kRate);
    EXPECT_EQ(u16(34), 16);  // bits
    EXPECT_EQ(static_cast<std::int16_t>(u16(44)), 32767);
    // Also pins the rounding: with a scale of 32767 the product is -16383.5, and cutting it toward
    // zero would give -16383.
    EXPECT_EQ(static_cast<std::int16_t>(u16(46)), -16384);
}

}  // namespace
}  // namespace qm::soundgen
