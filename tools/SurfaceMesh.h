/*
 * Nets samples a Field on a grid, places one vertex in each cell the surface passes through and
 * joins those vertices into coloured faces of a Mesh. Simplifier takes such a mesh, gives its
 * vertices quadrics that measure how far a move strays from the original planes, and keeps
 * candidate collapses in a heap ordered by cost. Reduce drains that heap until the face count is
 * low enough, and Result copies out what is left. Result changes nothing, so one Simplifier can
 * yield several levels of detail by calling Reduce with falling targets and Result after each.
 */
#pragma once

// Turns a signed-distance shape into a closed triangle mesh: surface nets on a fine grid, with
// every vertex pulled onto the surface, then simplified by edge collapses that keep the shape
// (plane quadrics) and the lines where one colour meets another.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

namespace surface {

struct P3 {
    double x = 0, y = 0, z = 0;
};
inline P3 operator+(P3 a, P3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline P3 operator-(P3 a, P3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline P3 operator*(P3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline double Dot(P3 a, P3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline P3 Cross(P3 a, P3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Len(P3 a) {
    return std::sqrt(Dot(a, a));
}

// Distance (negative inside) and the colour index at a point.
using Field = std::function<double(P3)>;
using Material = std::function<int(P3)>;

// Central differences: six calls of f, two per axis, divided by the 2e between them. For f = 2x
// the x part is 4e * 0.5 / e = 2, so the length shows how far f is from a true distance, which has
// length 1.
inline P3 Gradient(const Field& f, P3 p, double e = 1e-4) {
    return P3{f({p.x + e, p.y, p.z}) - f({p.x - e, p.y, p.z}),
              f({p.x, p.y + e, p.z}) - f({p.x, p.y - e, p.z}),
              f({p.x, p.y, p.z + e}) - f({p.x, p.y, p.z - e})} *
           (0.5 / e);
}

// Faces hold indices into points, and materials[i] belongs to faces[i], so the two lists must grow
// together.
struct Mesh {
    std::vector<P3> points;
    std::vector<std::array<int, 3>> faces; // counter-clockwise seen from outside
    std::vector<int> materials;            // one per face
};

// Surface nets over the cube [-extent, extent]^3 with `cells` cells a side.
inline Mesh Nets(const Field& f, const Material& material, double extent, int cells) {
    // One more corner than cells along a side. Both cells and extent must be above zero.
    const int n = cells + 1;
    const double h = 2 * extent / cells;
    auto at = [&](int i, int j, int k) { return P3{-extent + i * h, -extent + j * h, -extent + k * h}; };
    // The size is widened before multiplying, as n * n * n in int overflows on fine grids: at 2000
    // cells a side it is about 8 billion.
    std::vector<double> d(static_cast<size_t>(n) * n * n);
    auto idx = [&](int i, int j, int k) { return (static_cast<size_t>(k) * n + j) * n + i; };
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                d[idx(i, j, k)] = f(at(i, j, k));
    Mesh m;
    // The vertex index of each cell, or -1 where the surface misses it.
    std::vector<int> cellVertex(static_cast<size_t>(cells) * cells * cells, -1);
    auto cidx = [&](int i, int j, int k) { return (static_cast<size_t>(k) * cells + j) * cells + i; };
    for (int k = 0; k < cells; ++k)
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                P3 sum;
                int crossings = 0;
                for (int e = 0; e < 12; ++e) {
                    // The cube's 12 edges: 4 along each axis.
                    int axis = e / 4, a = e % 4 & 1, b = e % 4 >> 1;
                    // The edge's two end corners, as 0 or 1 offsets within the cell. For e = 6,
                    // axis is 1, a is 0 and b is 1, so the edge runs along y from (1, 0, 0) to (1,
                    // 1, 0).
                    int c0[3], c1[3];
                    c0[axis] = 0, c1[axis] = 1;
                    c0[(axis + 1) % 3] = c1[(axis + 1) % 3] = a;
                    c0[(axis + 2) % 3] = c1[(axis + 2) % 3] = b;
                    double d0 = d[idx(i + c0[0], j + c0[1], k + c0[2])];
                    double d1 = d[idx(i + c1[0], j + c1[1], k + c1[2])];
                    // Zero counts as outside. The quad pass below uses the same test, so the cells
                    // round a crossed edge are sure to have a vertex.
                    if ((d0 < 0) == (d1 < 0)) continue;
                    // Where a straight line between the two samples reaches zero: d0 = -1 and d1 =
                    // 3 give t = 0.25. The signs differ here, so the divisor is never zero.
                    double t = d0 / (d0 - d1);
                    P3 p0 = at(i + c0[0], j + c0[1], k + c0[2]), p1 = at(i + c1[0], j + c1[1], k + c1[2]);
                    sum = sum + p0 + (p1 - p0) * t;
                    ++crossings;
                }
                if (!crossings) continue;
                // The mean of the crossings is a first guess inside the cell, but on a curved
                // surface it lies a little off it.
                P3 p = sum * (1.0 / crossings);
                // Onto the surface, but never out of its cell, so thin parts keep their faces apart.
                for (int step = 0; step < 4; ++step) {
                    P3 g = Gradient(f, p);
                    double gg = std::max(Dot(g, g), 1e-12);
                    // A Newton step along the gradient. Dividing by its squared length corrects
                    // fields that are not true distances: with f twice the distance s, f is 2s and
                    // g has length 2, so the move is 2 * 2s / 4 = s. The floor on gg avoids
                    // dividing by zero where the gradient vanishes.
                    p = p - g * (f(p) / gg);
                }
                P3 lo = at(i, j, k), hi = at(i + 1, j + 1, k + 1);
                p = {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
                cellVertex[cidx(i, j, k)] = static_cast<int>(m.points.size());
                m.points.push_back(p);
            }
    // A quad round every grid edge the surface crosses, joining the four cells that share it.
    for (int k = 1; k < cells; ++k)
        for (int j = 1; j < cells; ++j)
            for (int i = 1; i < cells; ++i)
                for (int axis = 0; axis < 3; ++axis) {
                    // The loops start at 1 because the four cells reach back to index - 1. Crossed
                    // edges that start at index 0 get no quad, so the shape must fit in the cube
                    // with at least a cell to spare, or the mesh is left open there.
                    int o[3] = {0, 0, 0};
                    o[axis] = 1;
                    double d0 = d[idx(i, j, k)], d1 = d[idx(i + o[0], j + o[1], k + o[2])];
                    if ((d0 < 0) == (d1 < 0)) continue;
                    int u = (axis + 1) % 3, v = (axis + 2) % 3;
                    auto cell = [&](int du, int dv) {
                        int c[3] = {i, j, k};
                        c[u] -= du;
                        c[v] -= dv;
                        return cellVertex[cidx(c[0], c[1], c[2])];
                    };
                    // These run counter-clockwise about the axis when seen from its positive end,
                    // which is the outside when d0 is negative.
                    int q[4] = {cell(0, 0), cell(1, 0), cell(1, 1), cell(0, 1)};
                    if (d0 >= 0) std::swap(q[1], q[3]); // outward: from inside towards outside
                    // Split along the shorter diagonal.
                    bool alt =
                        Len(m.points[static_cast<size_t>(q[0])] - m.points[static_cast<size_t>(q[2])]) >
                        Len(m.points[static_cast<size_t>(q[1])] - m.points[static_cast<size_t>(q[3])]);
                    // Both splits keep the winding of q. If the diagonal q0 to q2 is 3 long and q1
                    // to q3 is 2, alt is true and the triangles share q1 and q3.
                    std::array<int, 3> t0 = alt ? std::array{q[0], q[1], q[3]} : std::array{q[0], q[1], q[2]};
                    std::array<int, 3> t1 = alt ? std::array{q[1], q[2], q[3]} : std::array{q[0], q[2], q[3]};
                    for (const auto& t : {t0, t1}) {
                        // The colour is read once, at the triangle's centroid, so borders between
                        // colours follow triangle edges.
                        P3 c = (m.points[static_cast<size_t>(t[0])] + m.points[static_cast<size_t>(t[1])] +
                                m.points[static_cast<size_t>(t[2])]) *
                               (1.0 / 3);
                        m.faces.push_back(t);
                        m.materials.push_back(material(c));
                    }
                }
    return m;
}

// Collapses edges, cheapest first, until at most `target` faces remain. A vertex only moves onto
// a neighbour, so every vertex stays on the surface; a collapse that would fold a face over,
// pinch the surface or blur the line between two colours is refused.
class Simplifier {
public:
    // Builds the state in order: vertexFaces_ must be complete before OtherFace can find the face
    // across an edge, and the quadrics must be complete before PushAll, which fixes the costs when
    // it queues them.
    explicit Simplifier(Mesh mesh) : m_(std::move(mesh)) {
        const size_t nv = m_.points.size();
        alive_.assign(m_.faces.size(), true);
        vertexFaces_.resize(nv);
        quadric_.assign(nv, {});
        stamp_.assign(nv, 0);
        for (size_t f = 0; f < m_.faces.size(); ++f) {
            for (int v : m_.faces[f])
                vertexFaces_[static_cast<size_t>(v)].push_back(static_cast<int>(f));
            AddPlane(static_cast<int>(f), 1.0);
        }
        // Where two colours meet, a plane across the line holds the line in place.
        for (size_t f = 0; f < m_.faces.size(); ++f)
            for (int e = 0; e < 3; ++e) {
                int a = m_.faces[f][static_cast<size_t>(e)],
                    b = m_.faces[f][static_cast<size_t>((e + 1) % 3)];
                int other = OtherFace(a, b, static_cast<int>(f));
                // A border edge is met from both of its faces, so each side adds its own plane. An
                // edge with no second face gets none.
                if (other >= 0 && m_.materials[static_cast<size_t>(other)] != m_.materials[f])
                    AddEdgePlane(static_cast<int>(f), a, b);
            }
        faces_ = static_cast<int>(m_.faces.size());
        for (size_t v = 0; v < nv; ++v)
            PushAll(static_cast<int>(v));
    }

    // From now on colours may blur: for a level seen only as a shadow or a few pixels, where
    // the shape matters and the lines between colours do not.
    void LetColoursBlur() {
        keepColours_ = false;
        // Collapses refused for their colours have already left the heap, so it is filled afresh.
        // The stamps stay as they are, and the new candidates record their current values.
        heap_ = {};
        for (size_t v = 0; v < m_.points.size(); ++v)
            if (!vertexFaces_[v].empty()) PushAll(static_cast<int>(v));
    }

    // Each collapse removes two faces, so the count may end one below an odd gap: from 104 with a
    // target of 101 it goes to 102, then 100. It ends above the target if no permitted collapse is
    // left.
    void Reduce(int target) {
        while (faces_ > target && !heap_.empty()) {
            Candidate c = heap_.top();
            heap_.pop();
            // Entries are not removed from the heap when a vertex changes. A stamp that no longer
            // matches marks a cost worked out from old data, and the newer entry replaces it.
            if (c.stampFrom != stamp_[static_cast<size_t>(c.from)] ||
                c.stampTo != stamp_[static_cast<size_t>(c.to)])
                continue;
            // A refused candidate is dropped. The edge is queued again when a later collapse lands
            // on one of its ends, or by LetColoursBlur.
            if (!CanCollapse(c.from, c.to)) continue;
            Collapse(c.from, c.to);
        }
    }

    // The live faces, with the vertices renumbered.
    Mesh Result() const {
        Mesh out;
        std::vector<int> remap(m_.points.size(), -1);
        for (size_t f = 0; f < m_.faces.size(); ++f) {
            if (!alive_[f]) continue;
            std::array<int, 3> t{};
            for (int e = 0; e < 3; ++e) {
                int v = m_.faces[f][static_cast<size_t>(e)];
                // Vertices are numbered by first use, so those no live face needs are left out.
                if (remap[static_cast<size_t>(v)] < 0) {
                    remap[static_cast<size_t>(v)] = static_cast<int>(out.points.size());
                    out.points.push_back(m_.points[static_cast<size_t>(v)]);
                }
                t[static_cast<size_t>(e)] = remap[static_cast<size_t>(v)];
            }
            out.faces.push_back(t);
            out.materials.push_back(m_.materials[f]);
        }
        return out;
    }

private:
    using Quadric = std::array<double, 10>; // symmetric 4 x 4: xx xy xz xw yy yz yw zz zw ww
    struct Candidate {
        double cost;
        int from, to;
        int stampFrom, stampTo;
        // Reversed, because std::priority_queue puts the largest element on top and the cheapest
        // is wanted first.
        bool operator<(const Candidate& o) const { return cost > o.cost; }
    };

    Mesh m_;
    std::vector<bool> alive_;
    // The faces round each vertex. Dead faces stay in the lists of vertices that survive, so
    // readers must check alive_.
    std::vector<std::vector<int>> vertexFaces_;
    std::vector<Quadric> quadric_;
    // Raised when a vertex takes part in a collapse, which outdates its queued candidates.
    std::vector<int> stamp_;
    std::priority_queue<Candidate> heap_;
    int faces_ = 0;
    bool keepColours_ = true;

    P3 Point(int v) const { return m_.points[static_cast<size_t>(v)]; }
    // Not normalised: the length is twice the triangle's area and near zero for a sliver, which
    // callers rely on for weights and checks.
    P3 FaceNormal(const std::array<int, 3>& t) const {
        return Cross(Point(t[1]) - Point(t[0]), Point(t[2]) - Point(t[0]));
    }

    // Adds w times the squared distance to the plane n.p + d = 0, so n must have unit length. Sums
    // of quadrics then stand for sums of squared distances.
    static void AddTo(Quadric& q, P3 n, double d, double w) {
        const double a = n.x, b = n.y, c = n.z;
        const double v[10] = {a * a, a * b, a * c, a * d, b * b, b * c, b * d, c * c, c * d, d * d};
        for (int i = 0; i < 10; ++i)
            q[static_cast<size_t>(i)] += v[i] * w;
    }
    void AddPlane(int f, double weight) {
        const auto& t = m_.faces[static_cast<size_t>(f)];
        P3 n = FaceNormal(t);
        double area = Len(n);
        if (area < 1e-15) return;
        n = n * (1 / area);
        for (int v : t)
            AddTo(quadric_[static_cast<size_t>(v)], n, -Dot(n, Point(t[0])), area * weight);
    }
    // The plane contains the edge and stands upright on the face, so sliding along the edge costs
    // nothing while moving sideways is dear. The weight grows with the squared length, as areas
    // do: an edge 0.1 long gets 0.01 * 50 = 0.5.
    void AddEdgePlane(int f, int a, int b) {
        P3 e = Point(b) - Point(a);
        P3 n = Cross(e, FaceNormal(m_.faces[static_cast<size_t>(f)]));
        double len = Len(n);
        if (len < 1e-15) return;
        n = n * (1 / len);
        double w = Dot(e, e) * 50;
        for (int v : {a, b})
            AddTo(quadric_[static_cast<size_t>(v)], n, -Dot(n, Point(a)), w);
    }
    // Mixed terms are stored once, hence the doubling. For the plane z = 1 with weight 1, q[7],
    // q[8] and q[9] are 1, -1 and 1, and a point at z = 3 gives 9 - 6 + 1 = 4, its distance 2
    // squared.
    static double Error(const Quadric& q, P3 p) {
        return q[0] * p.x * p.x + 2 * q[1] * p.x * p.y + 2 * q[2] * p.x * p.z + 2 * q[3] * p.x +
               q[4] * p.y * p.y + 2 * q[5] * p.y * p.z + 2 * q[6] * p.y + q[7] * p.z * p.z + 2 * q[8] * p.z +
               q[9];
    }

    int OtherFace(int a, int b, int not_) const {
        for (int f : vertexFaces_[static_cast<size_t>(a)]) {
            if (f == not_ || !alive_[static_cast<size_t>(f)]) continue;
            const auto& t = m_.faces[static_cast<size_t>(f)];
            if (t[0] == b || t[1] == b || t[2] == b) return f;
        }
        return -1;
    }
    std::vector<int> Neighbours(int v) const {
        std::vector<int> out;
        for (int f : vertexFaces_[static_cast<size_t>(v)])
            if (alive_[static_cast<size_t>(f)])
                for (int w : m_.faces[static_cast<size_t>(f)])
                    if (w != v && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
        return out;
    }
    // The colours of a vertex's faces.
    std::vector<int> Materials(int v) const {
        std::vector<int> out;
        for (int f : vertexFaces_[static_cast<size_t>(v)])
            if (alive_[static_cast<size_t>(f)] &&
                std::find(out.begin(), out.end(), m_.materials[static_cast<size_t>(f)]) == out.end())
                out.push_back(m_.materials[static_cast<size_t>(f)]);
        // Sorted so that CanCollapse can compare two vertices' colours as sets.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Queues both directions of each edge at v, as the summed quadric is the same but the cost
    // depends on which end stays. Filling the heap from all vertices queues each edge twice; the
    // spare entry turns stale or is refused again.
    void PushAll(int v) {
        for (int w : Neighbours(v)) {
            Quadric q = quadric_[static_cast<size_t>(v)];
            for (size_t i = 0; i < 10; ++i)
                q[i] += quadric_[static_cast<size_t>(w)][i];
            heap_.push(
                {Error(q, Point(w)), v, w, stamp_[static_cast<size_t>(v)], stamp_[static_cast<size_t>(w)]});
            heap_.push(
                {Error(q, Point(v)), w, v, stamp_[static_cast<size_t>(w)], stamp_[static_cast<size_t>(v)]});
        }
    }

    bool CanCollapse(int from, int to) const {
        std::vector<int> shared;
        for (int f : vertexFaces_[static_cast<size_t>(from)]) {
            if (!alive_[static_cast<size_t>(f)]) continue;
            const auto& t = m_.faces[static_cast<size_t>(f)];
            if (t[0] == to || t[1] == to || t[2] == to) shared.push_back(f);
        }
        // An edge inside a closed surface has exactly two faces; anything else is an open rim or a
        // pinch.
        if (shared.size() != 2) return false;
        // The link condition: the edge's ends share exactly the two vertices across its faces.
        std::vector<int> a = Neighbours(from), b = Neighbours(to);
        int common = 0;
        for (int w : a)
            common += std::find(b.begin(), b.end(), w) != b.end() ? 1 : 0;
        if (common != 2) return false;
        // A vertex where colours meet may only slide along that line, onto another such vertex.
        std::vector<int> mf = keepColours_ ? Materials(from) : std::vector<int>{};
        // A vertex where three or more colours meet stays put. The edge itself must also part the
        // two colours, or the move would cut across a region instead of following its border. A
        // vertex of one colour is free to go to any neighbour.
        if (mf.size() > 1) {
            if (Materials(to) != mf || mf.size() > 2) return false;
            if (m_.materials[static_cast<size_t>(shared[0])] == m_.materials[static_cast<size_t>(shared[1])])
                return false;
        }
        for (int f : vertexFaces_[static_cast<size_t>(from)]) {
            if (!alive_[static_cast<size_t>(f)] || std::find(shared.begin(), shared.end(), f) != shared.end())
                continue;
            std::array<int, 3> t = m_.faces[static_cast<size_t>(f)];
            P3 before = FaceNormal(t);
            for (int& v : t)
                if (v == from) v = to;
            P3 after = FaceNormal(t);
            double la = Len(after), lb = Len(before);
            // Refuses a face that shrinks to nothing or turns by more than 60 degrees, whose
            // cosine is 0.5: a turn of 45 degrees gives 0.71 and passes, one of 70 gives 0.34 and
            // fails.
            if (la < 1e-14 || Dot(before, after) < 0.5 * la * lb) return false;
        }
        return true;
    }

    // Expects CanCollapse to have agreed. The two faces on the edge die; the others swap from for
    // to in place, which keeps their winding and colour.
    void Collapse(int from, int to) {
        for (int f : vertexFaces_[static_cast<size_t>(from)]) {
            if (!alive_[static_cast<size_t>(f)]) continue;
            auto& t = m_.faces[static_cast<size_t>(f)];
            if (t[0] == to || t[1] == to || t[2] == to) {
                alive_[static_cast<size_t>(f)] = false;
                --faces_;
                continue;
            }
            for (int& v : t)
                if (v == from) v = to;
            vertexFaces_[static_cast<size_t>(to)].push_back(f);
        }
        vertexFaces_[static_cast<size_t>(from)].clear();
        // The kept vertex inherits the planes of the one removed, so error builds up over a chain
        // of collapses rather than starting again from the simplified shape.
        for (size_t i = 0; i < 10; ++i)
            quadric_[static_cast<size_t>(to)][i] += quadric_[static_cast<size_t>(from)][i];
        // Both stamps must rise before PushAll, or the new candidates would look stale at once.
        ++stamp_[static_cast<size_t>(from)];
        ++stamp_[static_cast<size_t>(to)];
        PushAll(to);
    }
};

} // namespace surface
