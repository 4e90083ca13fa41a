/*
 * Turns the bytes of a binary mesh file into a ModelMesh and keeps one shared copy per file. Load
 * looks in its cache, reads the file whole and hands the bytes to Parse, which walks them once
 * through a Reader: a four-byte tag, the number of detail levels, then for each level its two
 * counts, its vertices and its indices. Numbers are copied as they lie, so the file must use the
 * machine's own byte order. The first failed check drops the whole mesh and leaves its reason in
 * `error`.
 */
#include "engine/resources/ModelMesh.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace engine {

namespace {

// Size of a vertex in the file: six floats and four colour bytes, 28 in all.
constexpr size_t kVertexBytes = 6 * sizeof(float) + 4;
constexpr uint32_t kMaxDetails = 8;

// Reads the file front to back; every read checks that the bytes are there.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool Take(void* out, size_t n) {
        // `at_` never passes the end, so the subtraction cannot wrap; a refused read moves
        // nothing.
        if (bytes_.size() - at_ < n) return false;
        std::memcpy(out, bytes_.data() + at_, n);
        at_ += n;
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }
    size_t left() const { return bytes_.size() - at_; }

private:
    // Held by reference: the string must outlive the reader.
    const std::string& bytes_;
    size_t at_ = 0;
};

} // namespace

std::shared_ptr<ModelMesh> ModelMesh::Parse(const std::string& bytes, std::string& error) {
    Reader in(bytes);
    char magic[4];
    uint32_t details = 0;
    if (!in.Take(magic, 4) || std::memcmp(magic, "HHM1", 4) != 0) {
        error = "not a model mesh";
        return nullptr;
    }
    if (!in.Take(&details, 4) || details == 0 || details > kMaxDetails) {
        error = "bad number of detail levels";
        return nullptr;
    }
    auto mesh = std::make_shared<ModelMesh>();
    // Inside out at first, so the first vertex sets both corners; the box then grows over every
    // detail level.
    mesh->boundsMin = {FLT_MAX, FLT_MAX, FLT_MAX};
    mesh->boundsMax = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (uint32_t d = 0; d < details; ++d) {
        uint32_t vertices = 0, indices = 0;
        // 65536 vertices is the most a 16-bit index can reach. Dividing the bytes left bounds the
        // count before the resize: 56 bytes hold 2 vertices, so a count of 3 fails.
        if (!in.Take(&vertices, 4) || !in.Take(&indices, 4) || vertices == 0 || vertices > 65536 ||
            indices == 0 || indices % 3 != 0 || in.left() / kVertexBytes < vertices) {
            error = "detail " + std::to_string(d) + " has bad counts";
            return nullptr;
        }
        Detail detail;
        detail.vertices.resize(vertices);
        for (Vertex& v : detail.vertices) {
            float f[6];
            // These two reads need no check, since the count test above proved the bytes are
            // there.
            in.Take(f, sizeof f);
            in.Take(v.color.data(), 4);
            v.position = {f[0], f[1], f[2]};
            v.normal = {f[3], f[4], f[5]};
            // One NaN or infinity spoils the whole sum, so a single test covers all six.
            if (!std::isfinite(f[0] + f[1] + f[2] + f[3] + f[4] + f[5])) {
                error = "detail " + std::to_string(d) + " has a vertex that is not a number";
                return nullptr;
            }
            mesh->boundsMin = {std::min(mesh->boundsMin.x, f[0]), std::min(mesh->boundsMin.y, f[1]),
                               std::min(mesh->boundsMin.z, f[2])};
            mesh->boundsMax = {std::max(mesh->boundsMax.x, f[0]), std::max(mesh->boundsMax.y, f[1]),
                               std::max(mesh->boundsMax.z, f[2])};
        }
        detail.indices.resize(indices);
        if (!in.Take(detail.indices.data(), indices * sizeof(uint16_t))) {
            error = "detail " + std::to_string(d) + " is cut short";
            return nullptr;
        }
        if (std::any_of(detail.indices.begin(), detail.indices.end(),
                        [&](uint16_t i) { return i >= vertices; })) {
            error = "detail " + std::to_string(d) + " names a vertex it does not have";
            return nullptr;
        }
        mesh->details.push_back(std::move(detail));
    }
    if (!in.AtEnd()) {
        error = "bytes left after the last detail level";
        return nullptr;
    }
    return mesh;
}

std::shared_ptr<const ModelMesh> ModelMesh::Load(const std::string& path) {
    // Keyed by file, so a changed resources root never hands back another root's mesh.
    static std::unordered_map<std::string, std::shared_ptr<const ModelMesh>> cache;
    std::string file = Resources::FilePath(path, ".mesh");
    // Only successes are cached: a missing or malformed file is tried again on each call.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    if (!Resources::Exists(path, ".mesh")) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto mesh = Parse(bytes.str(), error);
    if (!mesh) {
        Log::Error(file + ": " + error);
        return nullptr;
    }
    mesh->path = path;
    cache.emplace(file, mesh);
    return mesh;
}

} // namespace engine
