#pragma once
// Reads a fuzzer's bytes as a stream of small values; past the end everything reads as 0.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace qm::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    template <typename T> T Take() {
        T v{};
        const std::size_t n = std::min(sizeof v, size_ - std::min(at_, size_));
        if (n) std::memcpy(&v, data_ + at_, n);
        at_ += sizeof v;
        return v;
    }
    std::string Text(std::size_t most) {
        const std::size_t n = std::min<std::size_t>(Take<std::uint8_t>() % (most + 1), size_ - std::min(at_, size_));
        std::string s(reinterpret_cast<const char*>(data_ + std::min(at_, size_)), n);
        at_ += n;
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace qm::fuzz
