// soundgen <folder>: synthesises every sound of the game into <folder> plus manifest.txt.
#include <cstdio>
#include <filesystem>
#include <soundgen/SoundCatalogue.h>
#include <soundgen/WavWriter.h>

// Creates the folder before anything is rendered, then writes the clips one by one and the
// manifest last. Returns 2 for a wrong argument count, 1 if the folder or a file fails, otherwise
// 0.
int main(int argc, char** argv) {
    using namespace qm::soundgen;
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = true;
    for (const auto& e : SoundCatalogue::All()) {
        // Write is on the left of && so one failed clip does not stop the rest from being written.
        ok = WavWriter::Write(e.make(), (dir / (e.name + ".wav")).string()) && ok;
    }
    const std::string manifest = SoundCatalogue::Manifest();
    std::FILE* f = std::fopen((dir / "manifest.txt").c_str(), "wb");
    if (!f || std::fwrite(manifest.data(), 1, manifest.size(), f) != manifest.size()) ok = false;
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "soundgen: some files were not written\n");
    return ok ? 0 : 1;
}
