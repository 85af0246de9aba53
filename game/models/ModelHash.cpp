/*
 * Folds whole models and grounds into one running 64-bit value. Model and Ground walk their
 * structures in a fixed order and hand the fields to String, Pod, Vec or Piece, which all end in
 * Bytes, the one place that changes h_. Nothing resets h_, so an object holds the digest of
 * everything fed to it so far, and the order of the calls below is part of the result.
 */
#include "game/models/ModelHash.h"

namespace qm {

void ModelHash::Bytes(const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h_ ^= p[i];
        h_ *= 0x100000001B3ull;
    }
}

void ModelHash::String(const std::string& s) {
    Pod(s.size());
    Bytes(s.data(), s.size());
}

void ModelHash::Piece(const MeshPiece& p) {
    String(p.name);
    String(p.slot);
    Vec(p.positions);
    Vec(p.normals);
    Vec(p.colors);
    Vec(p.uvs);
}

void ModelHash::Model(const ModelDesc& m) {
    String(m.name);
    // The count goes in before the elements so that the digest shows where one list ends and the
    // next begins; an empty list still adds its zero.
    Pod(m.parts.size());
    for (const ModelPart& p : m.parts) {
        String(p.name);
        Pod(p.parent);
        Pod(p.position);
        Pod(p.rotation);
        Pod(p.scale);
        Pod(p.partSet);
        Pod(p.pieces.size());
        for (const MeshPiece& piece : p.pieces) Piece(piece);
        Pod(p.zones.size());
        for (const HitZone& z : p.zones) {
            String(z.name);
            Pod(z.kind);
            Pod(z.collider.shape);
            Pod(z.collider.center);
            Pod(z.collider.size);
            Pod(z.collider.axis);
            Pod(z.layer);
        }
        Pod(p.colliders.size());
        for (const ColliderDesc& c : p.colliders) {
            Pod(c.shape);
            Pod(c.center);
            Pod(c.size);
            Pod(c.axis);
        }
        Pod(p.markers.size());
        for (const Marker& mk : p.markers) {
            String(mk.name);
            Pod(mk.position);
            Pod(mk.rotation);
            // A marker with an empty mesh still adds six zero lengths here.
            Piece(mk.mesh);
        }
    }
    Pod(m.clips.size());
    for (const AnimClip& c : m.clips) {
        String(c.name);
        Pod(c.length);
        Pod(c.loop);
        Pod(c.tracks.size());
        for (const KeyTrack& t : c.tracks) {
            String(t.part);
            Pod(t.channel);
            Vec(t.times);
            Vec(t.vectors);
            Vec(t.rotations);
        }
        Pod(c.events.size());
        for (const ClipEvent& e : c.events) {
            Pod(e.time);
            String(e.method);
        }
    }
    Pod(m.partSetNames.size());
    for (const std::string& s : m.partSetNames) String(s);
}

void ModelHash::Ground(const GroundDesc& g) {
    String(g.name);
    Pod(g.kind);
    Pod(g.seed);
    Pod(g.size);
    Pod(g.cells);
    Vec(g.heights);
    Pod(g.clearRadius);
    Vec(g.sightLines);
    Pod(g.sightHalfWidth);
    // Water entries own a string and a path vector, whose raw bytes hold pointers that differ
    // between runs, so they are hashed field by field.
    Pod(g.water.size());
    for (const WaterDesc& w : g.water) {
        String(w.kind);
        Vec(w.path);
        Pod(w.width);
        Pod(w.color);
    }
    Vec(g.props);
    Pod(g.atmosphere);
    Pod(g.grassColor);
    Pod(g.dirtColor);
    Pod(g.rockColor);
    Pod(g.peakColor);
    Pod(g.peakHeight);
    Pod(g.rockSlope);
}

}  // namespace qm
