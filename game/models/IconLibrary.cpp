/*
 * Draws icons of animal and weapon models in software and keeps them in memory and, when a cache
 * folder is set, as PNG files. Get looks among the held textures first, then has ModelFor build
 * the model, whose hash names the cache file; only if no usable file exists does it call Render
 * and queue the pixels for the writer thread. Set the folder before the first Get or Prepare, or
 * those icons will not reach the disk. The held textures and the folder have no lock, so the
 * library's calls belong on one thread; the writer works only on data handed to it.
 */
#include "game/models/IconLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <engine/core/Log.h>
#include <engine/core/MainThread.h>
#include <engine/render/Color.h>
#include <engine/render/Texture.h>

#include "game/models/AnimalModels.h"
#include "game/models/ModelHash.h"
#include "game/models/RifleModels.h"

namespace qm {
namespace {

// An empty folder turns the disk cache off.
std::string& Folder() {
    static std::string folder;
    return folder;
}

// Dropping an entry releases only the library's own share; a caller that still has the texture
// keeps it.
std::map<std::string, std::shared_ptr<Texture>>& Held() {
    static std::map<std::string, std::shared_ptr<Texture>> held;
    return held;
}

// Parts drawn: in the set asked for (or every set) and not below a part left out.
std::vector<bool> DrawnParts(const ModelDesc& m, int partSet) {
    // One pass is enough only because a parent comes before its children in the list; a child
    // listed first would miss that its parent is left out. A negative set, asked for or on a part,
    // matches everything.
    std::vector<bool> drawn(m.parts.size(), true);
    for (size_t i = 0; i < m.parts.size(); ++i) {
        const ModelPart& p = m.parts[i];
        if (partSet >= 0 && p.partSet >= 0 && p.partSet != partSet) drawn[i] = false;
        if (p.parent >= 0 && !drawn[static_cast<size_t>(p.parent)]) drawn[i] = false;
    }
    return drawn;
}

// Drops parts (and everything under them) by name.
void Without(ModelDesc& m, const std::set<std::string>& names) {
    // Relies on parents coming before children, as DrawnParts does.
    std::vector<bool> gone(m.parts.size(), false);
    for (size_t i = 0; i < m.parts.size(); ++i)
        gone[i] = names.count(m.parts[i].name) > 0 || (m.parts[i].parent >= 0 && gone[static_cast<size_t>(m.parts[i].parent)]);
    // The parts stay in the list without their pieces, so the parent indices of the others still
    // hold.
    for (size_t i = 0; i < m.parts.size(); ++i)
        if (gone[i]) m.parts[i].pieces.clear();
}

// The icon's weapon: every sniper is the rifle in its own skin and part set; the hunting
// rifle is the first set without its bipod; the pistol keeps only the action and a short barrel.
bool WeaponModel(int id, ModelDesc& out, int& partSet) {
    // Ids 2 to 7 use variants 0 to 5, so id 5 takes skin and part set 3. Ids 0 and 1 share variant
    // 0 and differ in what is removed. Skins must therefore have at least six entries.
    if (id < 0 || id > 7) return false;
    out = RifleModels::Sniper();
    const int variant = id >= 2 ? id - 2 : 0;
    RifleModels::ApplySkin(out, RifleModels::Skins()[static_cast<size_t>(variant)]);
    partSet = variant;
    if (id == 1) Without(out, {"Bipod"});
    if (id == 0) Without(out, {"Bipod", "Stock", "Scope", "Barrel", "Muzzle"});
    return true;
}

// Cache files are written by one thread of their own: encoding every icon as a PNG on a first
// run would hold up the start. A file is written under a temporary name and renamed, so a run
// stopped halfway never leaves a torn file; failures are logged on the main thread.
class CacheWriter {
public:
    static CacheWriter& Get() {
        static CacheWriter writer;
        return writer;
    }
    // Takes its arguments by value so the job owns its pixels, whatever happens to the texture
    // later. The thread starts with the first job, so a run that writes nothing has no thread.
    void Add(std::string file, std::string name, int size, std::vector<uint32_t> pixels) {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(file), std::move(name), size, std::move(pixels)});
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        wake_.notify_one();
    }
    void Finish() {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: the job being written has already left it, and busy_
        // stands for that one.
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }
    ~CacheWriter() {
        {
            // The flag is set under the lock so the writer cannot miss it between testing its
            // condition and going to sleep.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join(); // what is queued is still written
    }

private:
    struct Job {
        std::string file, name;
        int size;
        std::vector<uint32_t> pixels;
    };
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // Stopping ends the loop only when the queue is empty, so a stop with three jobs
            // waiting writes all three first.
            if (jobs_.empty()) return; // stopping, nothing left
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            // The lock is released during the slow file work, so Add does not wait for the disk.
            // busy_ is set before that and cleared after it, both under the lock.
            lock.unlock();
            Write(job);
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }
    // Runs on the writer thread without the lock and must not touch the members.
    static void Write(const Job& job) {
        const std::filesystem::path file(job.file);
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::string error = ec ? ec.message() : "";
        const std::string part = job.file + ".part";
        if (!ec && Texture::WritePNG(part, job.size, job.size, job.pixels, error)) {
            // Both names are in the same folder, so the rename needs no copy between disks.
            std::filesystem::rename(part, file, ec);
            if (!ec) return;
            error = ec.message();
        }
        // Clears away a partial file. The error text has been copied by now, so reusing ec loses
        // nothing.
        std::filesystem::remove(part, ec);
        // The message captures its own strings because the job is gone by the time the main thread
        // runs it.
        MainThread::Post([name = job.name, folder = file.parent_path().string(), error] {
            Log::Warning("icon " + name + " not cached in " + folder + ": " + error);
        });
    }

    // Guards jobs_, busy_ and stop_. wake_ signals new work or a stop to the writer; idle_ tells
    // Finish that a job is done.
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::thread thread_;
    bool busy_ = false, stop_ = false;
};

std::string Hex(uint64_t v) {
    // Sixteen digits and the closing zero. Padding keeps the length fixed: 255 gives
    // 00000000000000ff.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace

const std::vector<std::string>& IconLibrary::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int k = 0; k < AnimalModels::kCount; ++k) n.push_back("CardIcons/" + AnimalModels::Name(static_cast<AnimalKind>(k)));
        for (int id = 0; id < 8; ++id) n.push_back("Weapons/" + std::to_string(id));
        return n;
    }();
    return names;
}

const std::string& IconLibrary::CacheFolder() { return Folder(); }

void IconLibrary::SetCacheFolder(std::string folder) { Folder() = std::move(folder); }

void IconLibrary::Clear() { Held().clear(); }

void IconLibrary::FinishWrites() { CacheWriter::Get().Finish(); }

// Fills out and returns true for a known name. A weapon comes back with its other part sets
// already emptied, so Render can draw it without being told a set.
bool IconLibrary::ModelFor(const std::string& name, ModelDesc& out) {
    int partSet = -1;
    if (name.rfind("CardIcons/", 0) == 0) {
        const std::string species = name.substr(10);
        for (int k = 0; k < AnimalModels::kCount; ++k) {
            if (AnimalModels::Name(static_cast<AnimalKind>(k)) == species) {
                out = AnimalModels::Build(static_cast<AnimalKind>(k));
                return true;
            }
        }
        return false;
    }
    if (name.rfind("Weapons/", 0) == 0) {
        const std::string digits = name.substr(8);
        // The empty test is needed because all_of accepts an empty string, and the two-digit limit
        // keeps stoi from overflowing. A number such as 42 passes here and is refused by
        // WeaponModel.
        if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return false;
        if (!WeaponModel(std::stoi(digits), out, partSet)) return false;
        // Only the icon's own part set keeps its pieces.
        const std::vector<bool> drawn = DrawnParts(out, partSet);
        for (size_t i = 0; i < out.parts.size(); ++i)
            if (!drawn[i]) out.parts[i].pieces.clear();
        return true;
    }
    return false;
}

std::shared_ptr<Texture> IconLibrary::Get(const std::string& name) {
    auto& held = Held();
    if (auto it = held.find(name); it != held.end()) return it->second;
    ModelDesc model;
    if (!ModelFor(name, model)) {
        // Remembers the names already reported, so an icon asked for every frame logs one warning.
        static std::set<std::string> warned;
        if (warned.insert(name).second) Log::Warning("no icon named " + name);
        return nullptr;
    }
    const bool weapon = name.rfind("Weapons/", 0) == 0;
    // The hash covers the model and the icon size, so a change to either gives a new file name and
    // the icon is drawn again instead of an old picture being loaded.
    ModelHash h;
    h.Model(model);
    const uint32_t size = kSize;
    h.Bytes(&size, sizeof size);
    std::string file;
    if (!Folder().empty()) {
        std::string flat = name;
        // Keeps the file directly in the cache folder: Weapons/3 becomes Weapons_3, followed by
        // the hash.
        std::replace(flat.begin(), flat.end(), '/', '_');
        file = Folder() + "/" + flat + "-" + Hex(h.Value()) + ".png";
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            auto t = Texture::LoadPNG(file);
            // A file that does not load or has the wrong size falls through to Render, and the new
            // picture then replaces it.
            if (t && t->width() == kSize && t->height() == kSize) {
                t->SetName(name);
                held[name] = t;
                return t;
            }
        }
    }
    // Weapons from their right side, muzzle to the right; animals three-quarter from the front left.
    auto t = weapon ? Render(model, kSize, 180.f, 8.f) : Render(model, kSize, -35.f, 15.f);
    t->SetName(name);
    if (!file.empty()) CacheWriter::Get().Add(file, name, kSize, t->pixels32());
    held[name] = t;
    return t;
}

void IconLibrary::Prepare() {
    for (const std::string& n : Names()) {
        // Noted before Get adds the entry, so an icon that was already held before this call stays
        // held.
        const bool held = Held().count(n) > 0;
        Get(n);
        // With a cache folder an icon is a quick file read away: no need to hold nineteen
        // pictures through a mission that shows none of them.
        if (!held && !Folder().empty()) Held().erase(n);
    }
}

// Rasterises the model into a buffer of twice the icon size with a depth test, then averages it
// down. The projection has no perspective, so a part's distance does not change its size.
std::shared_ptr<Texture> IconLibrary::Render(const ModelDesc& model, int size, float yaw, float pitch, int partSet) {
    // The limits also keep w * w, at most 4096 * 4096, within an int.
    size = std::clamp(size, 8, 2048);
    const int ss = 2;  // supersampling per axis
    const int w = size * ss;
    const std::vector<bool> drawn = DrawnParts(model, partSet);
    // View: turn the model by yaw, tilt by pitch; x right, y up, z away from the viewer.
    const glm::mat4 view = glm::rotate(glm::mat4(1.f), glm::radians(pitch), glm::vec3(1, 0, 0)) *
                           glm::rotate(glm::mat4(1.f), glm::radians(yaw - 90.f), glm::vec3(0, 1, 0));
    // A face ready to draw: corners and normal in view space, with one colour for the whole face.
    struct Tri {
        glm::vec3 p[3];
        glm::vec4 c;
        glm::vec3 n;
    };
    std::vector<Tri> tris;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < model.parts.size(); ++i) {
        if (!drawn[i]) continue;
        const glm::mat4 m = view * model.PartMatrix(static_cast<int>(i));
        // The inverse transpose keeps normals at right angles to their faces when a part is scaled
        // unevenly.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
        for (const MeshPiece& piece : model.parts[i].pieces) {
            // Every three positions form a triangle; one or two left over at the end are ignored.
            for (size_t v = 0; v + 2 < piece.positions.size(); v += 3) {
                Tri t;
                for (int k = 0; k < 3; ++k) {
                    t.p[k] = glm::vec3(m * glm::vec4(piece.positions[v + static_cast<size_t>(k)], 1.f));
                    lo = glm::min(lo, t.p[k]);
                    hi = glm::max(hi, t.p[k]);
                }
                // The first corner's normal stands for the whole face, which gives flat shading. A
                // missing normal counts as up and a missing colour as white.
                const glm::vec3 n = v < piece.normals.size() ? piece.normals[v] : glm::vec3(0, 1, 0);
                t.n = glm::normalize(nm * n);
                glm::vec4 c(0.f);
                for (int k = 0; k < 3; ++k) c += v + static_cast<size_t>(k) < piece.colors.size() ? piece.colors[v + static_cast<size_t>(k)] : glm::vec4(1.f);
                t.c = c / 3.f;
                tris.push_back(t);
            }
        }
    }
    auto tex = Texture::Create(size, size);
    if (tris.empty()) return tex;
    // Fit the model with a margin, centred.
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y) * 1.12f;
    // A model 2 units wide at size 128 has an extent of 2.24 and a scale of 256 / 2.24 = 114, so
    // it fills about 229 of the 256 samples. The floor avoids a division by zero for a model with
    // no extent.
    const float scale = static_cast<float>(w) / std::max(extent, 1e-4f);
    const glm::vec2 mid((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
    auto toPixel = [&](const glm::vec3& p) {
        // y is flipped because rows count downward; z is kept for the depth test.
        return glm::vec3((p.x - mid.x) * scale + 0.5f * static_cast<float>(w), (mid.y - p.y) * scale + 0.5f * static_cast<float>(w), p.z);
    };
    const glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 0.8f, -0.6f));  // from the upper left, toward the viewer
    std::vector<float> depth(static_cast<size_t>(w * w), 1e30f);
    std::vector<glm::vec4> color(static_cast<size_t>(w * w), glm::vec4(0.f));
    for (const Tri& t : tris) {
        if (t.n.z > 0.f) continue;  // faces turned away from the viewer
        const glm::vec3 a = toPixel(t.p[0]), b = toPixel(t.p[1]), c = toPixel(t.p[2]);
        // Twice the signed area. The sign stays because the weights are divided by it, so corners
        // in either order give positive weights inside. Faces seen edge-on are skipped before that
        // division.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-8f) continue;
        // Ranges from 0.45 in shadow to 1.1 facing the light; the next line caps each channel at
        // 1.
        const float shade = 0.45f + 0.65f * std::max(0.f, glm::dot(t.n, light));
        const glm::vec4 col(glm::min(glm::vec3(t.c) * shade, glm::vec3(1.f)), 1.f);
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Weights of the three corners at the sample's centre, adding up to 1. A negative
                // one means the centre lies outside the triangle.
                const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                const float w2 = 1.f - w0 - w1;
                if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
                const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                const size_t at = static_cast<size_t>(y * w + x);
                // The smaller z is nearer the viewer. On a tie the face drawn first stays.
                if (z >= depth[at]) continue;
                depth[at] = z;
                color[at] = col;
            }
        }
    }
    // Down to the icon size, averaging colour by coverage so edges are smooth over the clear background.
    std::vector<uint32_t> out(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.f);
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) {
                    const glm::vec4& c = color[static_cast<size_t>((y * ss + j) * w + x * ss + i)];
                    // Colour is weighted by coverage so that empty samples do not darken an edge:
                    // with two of four samples red, the pixel is full red at alpha 0.5, not dark
                    // red.
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            const float cover = sum.a / static_cast<float>(ss * ss);
            const glm::vec3 rgb = sum.a > 0.f ? glm::vec3(sum) / sum.a : glm::vec3(0.f);
            out[static_cast<size_t>(y * size + x)] = Color(rgb.r, rgb.g, rgb.b, cover).ToRGBA8();
        }
    }
    tex->SetPixels32(out);
    tex->Apply();
    return tex;
}

}  // namespace qm
