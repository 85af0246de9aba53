/*
 * Turns a recorded run into one flat byte string and back, and moves that string to and from disk.
 * Writer appends fields low byte first; Reader takes them back through bounds-checked calls that
 * keep the first failure as text. Serialize and Parse must agree field by field, so a change of
 * layout touches both and needs a new kVersion. Save writes what Serialize returns, and Load tests
 * the file's size before Parse sees its bytes. Failures reach the caller as a false or empty
 * result plus a message in the error string.
 */
#include "InputTape.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace qm {
namespace {

// A copy that converts line ends alters the last two bytes, so such a file already fails the first
// test in Parse.
constexpr char kMagic[8] = {'Q', 'M', 'T', 'A', 'P', 'E', '\r', '\n'};
constexpr std::size_t kMaxName = 256;      // button, axis and info key names
constexpr std::size_t kMaxInfoValue = 4096;
constexpr std::size_t kMaxInfo = 256;
constexpr float kMaxStep = 10.f;           // seconds; the engine clamps far lower
constexpr float kMaxCoordinate = 1e6f;     // pixels or axis units

// 64-bit FNV-1a; the multiplication wraps modulo 2^64 by design. Without the cast to unsigned
// char, bytes above 127 would be sign-extended on platforms with signed char and give another sum.
std::uint64_t Fnv1a(const char* data, std::size_t n) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 0x100000001b3ull;
    }
    return h;
}

class Writer {
public:
    void U8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
    void U32(std::uint32_t v) {
        // Shifting instead of copying memory makes the file independent of the host's byte order:
        // 0x01020304 is stored as 04 03 02 01.
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    // Stores the exact bit pattern, so a step or position comes back without rounding, which an
    // exact replay depends on.
    void F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    // The length goes first, so the text may hold any byte, zero included.
    void Str(const std::string& s) {
        U32(static_cast<std::uint32_t>(s.size()));
        out += s;
    }
    std::string out;
};

// Holds a reference to the bytes, so the string must outlive the reader. pos never passes end_;
// the unsigned subtractions end_ - pos rely on that.
class Reader {
public:
    Reader(const std::string& b, std::size_t end) : bytes(b), end_(end) {}
    bool U8(std::uint8_t& v) {
        if (!Need(1)) return false;
        v = static_cast<std::uint8_t>(bytes[pos++]);
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (!Need(4)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[pos++])) << (8 * i);
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u;
        if (!U32(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool F32(float& v, float limit, const char* what) {
        std::uint32_t bits;
        if (!U32(bits)) return false;
        std::memcpy(&v, &bits, 4);
        // NaN compares false with any limit, so it needs the isfinite test. The limit works on the
        // magnitude, so negative values pass here.
        if (!std::isfinite(v) || std::fabs(v) > limit) return Fail(std::string(what) + " out of range");
        return true;
    }
    bool Str(std::string& s, std::size_t limit, const char* what) {
        std::uint32_t n;
        if (!U32(n)) return false;
        if (n > limit) return Fail(std::string(what) + " longer than " + std::to_string(limit) + " bytes");
        // Must come before assign, which knows nothing of end_ and would take trailer bytes or
        // quietly return a shorter string.
        if (!Need(n)) return false;
        s.assign(bytes, pos, n);
        pos += n;
        return true;
    }
    /// A count of items of at least minSize bytes each, checked against what is left.
    bool Count(std::uint32_t& n, std::size_t minSize, const char* what) {
        if (!U32(n)) return false;
        // Bounds later allocations by the file's real size: with 100 bytes left and 25 per item, a
        // count of 4 passes and 5 is refused. The product is taken in 64 bits so a huge count
        // cannot wrap to a small one.
        if (static_cast<std::uint64_t>(n) * minSize > end_ - pos) return Fail(std::string("more ") + what + " than the file holds");
        return true;
    }
    bool Fail(const std::string& why) {
        // Later failures do not overwrite the first reason, which is nearest to the cause.
        if (error.empty()) error = why + " at byte " + std::to_string(pos);
        return false;
    }
    bool Need(std::size_t n) {
        // Written as a subtraction because pos + n could wrap around.
        if (end_ - pos < n) return Fail("cut short");
        return true;
    }
    const std::string& bytes;
    std::size_t pos = 0;
    std::string error;

private:
    std::size_t end_;
};

bool ReadEvent(Reader& r, InputEvent& e) {
    std::uint8_t kind;
    if (!r.U8(kind)) return false;
    // Tested before the cast, with Scroll as the last enumerator; a kind added after it must move
    // this bound.
    if (kind > static_cast<std::uint8_t>(InputEvent::Kind::Scroll)) return r.Fail("unknown input kind " + std::to_string(kind));
    e.kind = static_cast<InputEvent::Kind>(kind);
    std::int32_t pointer;
    if (!r.I32(pointer) || !r.Str(e.name, kMaxName, "an input name")) return false;
    e.pointer = pointer;
    return r.F32(e.position.x, kMaxCoordinate, "a position") && r.F32(e.position.y, kMaxCoordinate, "a position") &&
           r.F32(e.amount.x, kMaxCoordinate, "an amount") && r.F32(e.amount.y, kMaxCoordinate, "an amount");
}

} // namespace

std::string InputTape::Serialize() const {
    Writer w;
    w.out.append(kMagic, sizeof kMagic);
    w.U32(kVersion);
    w.U32(static_cast<std::uint32_t>(info.size()));
    // The map walks its keys in sorted order, so the info block does not depend on the order of
    // insertion.
    for (const auto& [k, v] : info) {
        w.Str(k);
        w.Str(v);
    }
    w.U32(static_cast<std::uint32_t>(frames.size()));
    for (const InputFrame& f : frames) {
        w.F32(f.step);
        w.U32(static_cast<std::uint32_t>(f.events.size()));
        for (const InputEvent& e : f.events) {
            w.U8(static_cast<std::uint8_t>(e.kind));
            w.I32(e.pointer);
            w.Str(e.name);
            w.F32(e.position.x);
            w.F32(e.position.y);
            w.F32(e.amount.x);
            w.F32(e.amount.y);
        }
    }
    // The sum covers everything before it, magic and version included; it is computed before U64
    // appends its own bytes.
    w.U64(Fnv1a(w.out.data(), w.out.size()));
    // out is a member, not a local variable, so without the move the whole string would be copied.
    return std::move(w.out);
}

std::optional<InputTape> InputTape::Parse(const std::string& bytes, std::string& error) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a replay file";
        return std::nullopt;
    }
    if (bytes.size() > kMaxBytes) {
        error = "larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
        return std::nullopt;
    }
    constexpr std::size_t kTrailer = 8;
    // Magic, version and checksum need 8 + 4 + 8 = 20 bytes. Past this test, subtracting kTrailer
    // cannot wrap and the version read below cannot fail.
    if (bytes.size() < sizeof kMagic + 4 + kTrailer) {
        error = "damaged: cut short";
        return std::nullopt;
    }
    // The version first, so a newer game's file says so rather than "damaged".
    Reader r(bytes, bytes.size() - kTrailer);
    r.pos = sizeof kMagic;
    std::uint32_t version = 0;
    r.U32(version);
    if (version != kVersion) {
        error = "replay format version " + std::to_string(version) + " is not one this game reads (it reads version " +
                std::to_string(kVersion) + ")";
        return std::nullopt;
    }
    std::uint64_t stored = 0;
    // Put together by hand because the reader's range stops before the trailer.
    for (int i = 0; i < 8; ++i) stored |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[bytes.size() - kTrailer + i])) << (8 * i);
    if (stored != Fnv1a(bytes.data(), bytes.size() - kTrailer)) {
        error = "damaged: the checksum does not match the contents";
        return std::nullopt;
    }
    InputTape tape;
    std::uint32_t n = 0;
    // An info entry takes at least 8 bytes: two empty strings, each with a 4-byte length.
    bool ok = r.Count(n, 8, "info entries");
    if (ok && n > kMaxInfo) ok = r.Fail("more than " + std::to_string(kMaxInfo) + " info entries");
    for (std::uint32_t i = 0; ok && i < n; ++i) {
        std::string k, v;
        ok = r.Str(k, kMaxName, "an info name") && r.Str(v, kMaxInfoValue, "an info value");
        // If a name occurs twice, the later value wins.
        if (ok) tape.info[k] = std::move(v);
    }
    // A frame takes at least 8 bytes, its step and its event count, which also bounds the reserve
    // below.
    if (ok) ok = r.Count(n, 8, "frames");
    if (ok) tape.frames.reserve(n);
    for (std::uint32_t i = 0; ok && i < n; ++i) {
        InputFrame f;
        std::uint32_t events = 0;
        // An event with an empty name takes 25 bytes: kind 1, pointer 4, name length 4 and four
        // floats 16.
        ok = r.F32(f.step, kMaxStep, "a frame step") && r.Count(events, 25, "inputs");
        if (ok && f.step < 0.f) ok = r.Fail("a negative frame step");
        // After a failure the list stays empty, so the loop below does not run and ok keeps its
        // value.
        f.events.resize(ok ? events : 0);
        for (auto& e : f.events) {
            if (!(ok = ReadEvent(r, e))) break;
        }
        if (ok) tape.frames.push_back(std::move(f));
    }
    if (ok && r.pos != bytes.size() - kTrailer) ok = r.Fail("extra bytes after the frames");
    if (!ok) {
        error = "damaged: " + r.error;
        return std::nullopt;
    }
    return tape;
}

bool InputTape::Save(const std::string& path, std::string& error) const {
    const std::string bytes = Serialize();
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Flushing inside the condition brings out errors that buffering would hide; the block
        // then closes the file before the rename.
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    // The temporary file sits beside the target, so the rename stays within one directory, and an
    // older tape at path remains until it succeeds.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<InputTape> InputTape::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path + ": " + ec.message();
        return std::nullopt;
    }
    if (size > kMaxBytes) {
        error = path + " is larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto tape = Parse(bytes, error);
    if (!tape) error = path + ": " + error;
    return tape;
}

std::string InputTape::Info(const std::string& key, const std::string& fallback) const {
    auto it = info.find(key);
    return it == info.end() ? fallback : it->second;
}

} // namespace qm
