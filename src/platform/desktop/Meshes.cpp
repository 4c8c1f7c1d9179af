/*
 * Builds the unit meshes in code and hands out shared, read-only copies. Each Make function lays
 * out rings or faces, feeds them to a Builder as bands, caps or single triangles, and ends with
 * Finish, which settles the winding. Because of that last step the shape code can emit triangles
 * in either order, but it must keep to convex shapes around the origin. UnitMesh builds the whole
 * set on its first call and afterwards only picks from it.
 */
#include "platform/desktop/Meshes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace {

constexpr float kTau = glm::two_pi<float>();

struct Builder {
    MeshData m;

    // Normals may come in at any length except zero, since they are normalized here; the disc and
    // the sphere rely on this. The returned index is what Triangle expects.
    uint32_t Vertex(glm::vec3 p, glm::vec3 n) {
        m.positions.push_back(p);
        m.normals.push_back(glm::normalize(n));
        return (uint32_t)m.positions.size() - 1;
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    // A closed band of quads between two rings of equal length.
    void Band(const std::vector<glm::vec3>& ringA, const std::vector<glm::vec3>& normalsA,
              const std::vector<glm::vec3>& ringB, const std::vector<glm::vec3>& normalsB) {
        // Both rings and their normals need at least n entries, as only ringA's length is read.
        // Vertices are added afresh for each band, so two bands meeting at the same ring can carry
        // different normals there and show a crisp edge.
        size_t n = ringA.size();
        uint32_t baseA = (uint32_t)m.positions.size();
        for (size_t i = 0; i < n; ++i) Vertex(ringA[i], normalsA[i]);
        uint32_t baseB = (uint32_t)m.positions.size();
        for (size_t i = 0; i < n; ++i) Vertex(ringB[i], normalsB[i]);
        for (uint32_t i = 0; i < n; ++i) {
            // Wraps round to close the band: with 16 points, point 15 joins point 0, so rings must
            // not repeat their first point at the end.
            uint32_t j = (i + 1) % n;
            Triangle(baseA + i, baseA + j, baseB + j);
            Triangle(baseA + i, baseB + j, baseB + i);
        }
    }
    // A flat fan from the ring's centre.
    void Cap(const std::vector<glm::vec3>& ring, glm::vec3 centre, glm::vec3 normal) {
        // The cap has its own copy of the ring with the flat normal; sharing the band's vertices
        // would shade the rim as if it were round.
        uint32_t c = Vertex(centre, normal);
        uint32_t base = (uint32_t)m.positions.size();
        for (auto& p : ring) Vertex(p, normal);
        for (uint32_t i = 0; i < ring.size(); ++i)
            Triangle(c, base + i, base + (uint32_t)((i + 1) % ring.size()));
    }
    // Every shape here is convex around the origin: turn each triangle to face outwards.
    MeshData Finish() {
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c = m.positions[m.indices[t + 2]];
            // The cross product is the side the triangle faces and the average of its corners
            // points away from the origin. A negative dot product means it faces inwards, and
            // swapping two corners reverses it.
            glm::vec3 n = glm::cross(b - a, c - a);
            if (glm::dot(n, (a + b + c) / 3.0f) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
        }
        // The mesh is moved out, so a Builder is spent after Finish.
        return std::move(m);
    }
};

MeshData MakeBox() {
    Builder b;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 n = axes[a] * s;
            // u and v are the next two axes in cyclic order, so u x v is axes[a]. The faces with s
            // = 1 already wind outwards, and those with s = -1 are turned by Finish. Four vertices
            // per face, 24 in all, keep the normals flat.
            glm::vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            glm::vec3 c = n * 0.5f;
            uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n);
            uint32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n);
            uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n);
            uint32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n);
            b.Triangle(i0, i1, i2);
            b.Triangle(i0, i2, i3);
        }
    }
    return b.Finish();
}

std::vector<glm::vec3> Circle(float radius, float y, int segments) {
    std::vector<glm::vec3> ring;
    for (int i = 0; i < segments; ++i) {
        float a = kTau * i / segments;
        ring.push_back({std::cos(a) * radius, y, std::sin(a) * radius});
    }
    return ring;
}

// Uses the same angles as Circle, so entry i is the outward direction at ring point i. A non-zero
// `up` tilts it, and the result is then longer than 1.
std::vector<glm::vec3> Radial(int segments, float up) {
    std::vector<glm::vec3> n;
    for (int i = 0; i < segments; ++i) {
        float a = kTau * i / segments;
        n.push_back({std::cos(a), up, std::sin(a)});
    }
    return n;
}

MeshData MakeCylinder(int seg) {
    Builder b;
    auto top = Circle(0.5f, 0.5f, seg), bottom = Circle(0.5f, -0.5f, seg);
    auto side = Radial(seg, 0.0f);
    b.Band(top, side, bottom, side);
    b.Cap(top, {0, 0.5f, 0}, {0, 1, 0});
    b.Cap(bottom, {0, -0.5f, 0}, {0, -1, 0});
    return b.Finish();
}

MeshData MakeDisc(int seg, int steps) {
    Builder b;
    const float inner = 0.42f, bulge = 0.08f, half = 0.1f;
    std::vector<std::vector<glm::vec3>> rings, normals;
    for (int k = 0; k <= steps; ++k) {
        // The rim is half an ellipse from top to bottom: radius 0.42 at y 0.1, then 0.5 at y 0,
        // then 0.42 at y -0.1.
        float t = glm::half_pi<float>() - glm::pi<float>() * k / steps;  // +90 to -90 degrees
        float r = inner + bulge * std::cos(t), y = half * std::sin(t);
        rings.push_back(Circle(r, y, seg));
        std::vector<glm::vec3> n;
        // An ellipse's normal is each component divided by its own radius: at 45 degrees that is
        // about 8.84 outwards and 7.07 up before normalizing. At the first and last ring it points
        // straight up or down, so the rim blends into the caps without an edge.
        for (auto& d : Radial(seg, 0.0f))
            n.push_back(d * (std::cos(t) / bulge) + glm::vec3(0, std::sin(t) / half, 0));
        normals.push_back(n);
    }
    for (int k = 0; k < steps; ++k) b.Band(rings[k], normals[k], rings[k + 1], normals[k + 1]);
    b.Cap(rings.front(), {0, half, 0}, {0, 1, 0});
    b.Cap(rings.back(), {0, -half, 0}, {0, -1, 0});
    return b.Finish();
}

MeshData MakeSphere(int lon, int lat) {
    Builder b;
    std::vector<std::vector<glm::vec3>> rings;
    // The poles are skipped, as their rings would shrink to a point and give triangles without
    // area; lat = 8 makes 7 rings. At least one ring is needed, so lat must be 2 or more.
    for (int k = 1; k < lat; ++k) {
        float phi = glm::pi<float>() * k / lat;
        rings.push_back(Circle(0.5f * std::sin(phi), 0.5f * std::cos(phi), lon));
    }
    auto normalsOf = [](const std::vector<glm::vec3>& ring) {
        std::vector<glm::vec3> n;
        // On a sphere around the origin the position itself points along the normal.
        for (auto& p : ring) n.push_back(p);
        return n;
    };
    for (size_t k = 0; k + 1 < rings.size(); ++k)
        b.Band(rings[k], normalsOf(rings[k]), rings[k + 1], normalsOf(rings[k + 1]));
    // Pole fans with smooth normals.
    for (int pole = 0; pole < 2; ++pole) {
        const auto& ring = pole == 0 ? rings.front() : rings.back();
        glm::vec3 tip{0, pole == 0 ? 0.5f : -0.5f, 0};
        uint32_t t = b.Vertex(tip, tip);
        uint32_t base = (uint32_t)b.m.positions.size();
        for (auto& p : ring) b.Vertex(p, p);
        for (uint32_t i = 0; i < ring.size(); ++i)
            b.Triangle(t, base + i, base + (uint32_t)((i + 1) % ring.size()));
    }
    return b.Finish();
}

MeshData MakeRoundedPad(int steps) {
    Builder b;
    const float half = 0.5f, radius = 0.15f, bevel = 0.05f, h = 0.1f;
    // The outline as corner centres and outward directions.
    std::vector<glm::vec2> centres, dirs;
    const glm::vec2 corner[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int c = 0; c < 4; ++c) {
        // Corner centres lie at 0.35 on both axes, so adding the radius of 0.15 reaches the
        // plate's edge at 0.5.
        glm::vec2 centre = corner[c] * (half - radius);
        float start = glm::half_pi<float>() * c;
        // Both ends of each quarter turn are included, giving 4 * (steps + 1) outline points, 28
        // for 6 steps. The straight sides come from joining one corner's last point to the next
        // corner's first, so the corners must stay in angular order.
        for (int k = 0; k <= steps; ++k) {
            float a = start + glm::half_pi<float>() * k / steps;
            centres.push_back(centre);
            dirs.push_back({std::cos(a), std::sin(a)});
        }
    }
    auto ring = [&](float rad, float y) {
        std::vector<glm::vec3> r;
        for (size_t i = 0; i < centres.size(); ++i) {
            glm::vec2 p = centres[i] + dirs[i] * rad;
            r.push_back({p.x, y, p.y});
        }
        return r;
    };
    auto norms = [&](float up) {
        std::vector<glm::vec3> n;
        for (auto& d : dirs) n.push_back({d.x, up, d.y});
        return n;
    };
    // Going down, the rings have corner radii 0.10, 0.15, 0.15, 0.10 at y 0.1, 0.05, -0.05, -0.1.
    // Each bevel moves 0.05 out and 0.05 in height, a 45 degree slope, which is why its normals
    // use an `up` of 1 or -1.
    auto top = ring(radius - bevel, h), upper = ring(radius, h - bevel),
         lower = ring(radius, -h + bevel), bottom = ring(radius - bevel, -h);
    b.Band(top, norms(1.0f), upper, norms(1.0f));
    b.Band(upper, norms(0.0f), lower, norms(0.0f));
    b.Band(lower, norms(-1.0f), bottom, norms(-1.0f));
    b.Cap(top, {0, h, 0}, {0, 1, 0});
    b.Cap(bottom, {0, -h, 0}, {0, -1, 0});
    return b.Finish();
}

}  // namespace

const MeshData& UnitMesh(MeshKind kind, bool coarse) {
    // Function statics are built once, on the first call, and live until the program ends, so
    // callers may hold on to the returned reference.
    static const MeshData box = MakeBox();
    static const MeshData cylinder[2] = {MakeCylinder(32), MakeCylinder(16)};
    static const MeshData disc[2] = {MakeDisc(40, 6), MakeDisc(20, 4)};
    static const MeshData sphere[2] = {MakeSphere(24, 14), MakeSphere(12, 8)};
    static const MeshData pad[2] = {MakeRoundedPad(6), MakeRoundedPad(2)};
    // Index 0 is the fine mesh and 1 the coarse one; the box has a single version because it has
    // no curves to simplify.
    const int l = coarse ? 1 : 0;
    switch (kind) {
        case MeshKind::Box:
            return box;
        case MeshKind::Cylinder:
            return cylinder[l];
        case MeshKind::Disc:
            return disc[l];
        case MeshKind::Sphere:
            return sphere[l];
        case MeshKind::RoundedPad:
            return pad[l];
    }
    return box;
}
