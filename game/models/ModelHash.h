#pragma once
// A 64-bit FNV-1a digest of built content, to check that building is deterministic and to key
// caches (the navigation mesh cache can use a ground's digest).

#include <cstdint>
#include <string>

#include "game/models/GroundDesc.h"
#include "game/models/ModelDesc.h"

namespace qm {

class ModelHash {
public:
    /// Adds raw bytes.
    void Bytes(const void* data, size_t size);
    /// Adds a string (its length first, so "ab"+"c" differs from "a"+"bc").
    void String(const std::string& s);
    /// Adds every field of a model.
    void Model(const ModelDesc& model);
    /// Adds every field of a ground, including its terrain heights.
    void Ground(const GroundDesc& ground);
    /// The digest so far.
    uint64_t Value() const { return h_; }

private:
    void Piece(const MeshPiece& p);
    template <typename T>
    void Pod(const T& v) { Bytes(&v, sizeof(T)); }
    template <typename T>
    void Vec(const std::vector<T>& v) {
        Pod(v.size());
        if (!v.empty()) Bytes(v.data(), v.size() * sizeof(T));
    }
    uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace qm
