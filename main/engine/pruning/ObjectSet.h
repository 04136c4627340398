#pragma once

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <unordered_set>

namespace engine::pruning {

struct ObjGenHash {
    size_t operator()(const QPDFObjGen& og) const noexcept {
        // Unsigned: a damaged file can refer to a negative object number, and
        // shifting one left is undefined before C++20 (the fuzz target is C++17).
        const auto obj = static_cast<unsigned long long>(static_cast<unsigned>(og.getObj()));
        return std::hash<unsigned long long>()((obj << 32) | static_cast<unsigned>(og.getGen()));
    }
};

// A set of indirect objects, by object number and generation.
using ObjectSet = std::unordered_set<QPDFObjGen, ObjGenHash>;

// Whether `object` is an indirect object of `set` (a direct object is in none).
inline bool contains(const ObjectSet& set, QPDFObjectHandle object) {
    return object.isIndirect() && set.count(object.getObjGen()) != 0;
}

}  // namespace engine::pruning
