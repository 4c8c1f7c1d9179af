/*
 * Turns the active object tree into window-pixel triangles and draws them over a sky that fills
 * the canvas. DrawSky paints opaque pixels over the whole canvas rectangle, so it has to run
 * before DrawWorld. DrawWorld gathers the components in one walk, lets AddMesh and AddSprite cull,
 * light, project and clip them into one shared triangle list, and hands that list to
 * WorldBatches::Draw, which does the ordering. There is no depth buffer here: what covers what
 * rests on the layer, depth and seq stored with each triangle. Particle bursts go straight to the
 * screen after that, on top of the triangles whatever their depth.
 */
#include "platform/desktop/WorldRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <vector>

#include "platform/desktop/Meshes.h"
#include "platform/desktop/Particles.h"
#include "platform/desktop/SpriteTextures.h"
#include "platform/desktop/UiDraw.h"
#include "platform/desktop/WorldBatches.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace WorldRenderer {

namespace {

struct ClipVertex {
    glm::vec4 clip;
    glm::vec4 color;
    glm::vec2 uv;
};

// Borrowed pointers, good for one DrawWorld call; nothing here owns a component. The vectors keep
// the order of the walk, which later decides ties in depth.
struct Scene {
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleSystem*> particles;
    const Light* light = nullptr;
};

// Walks depth first, a parent before its children. Returning early drops the whole subtree, so
// children of an inactive, destroyed or Canvas object are not looked at. A disabled component is
// passed over alone; its object's other components and its children still count.
void Collect(Transform* t, Scene& s) {
    GameObject* o = t->gameObject();
    if (!o->activeSelf() || o->destroyed()) return;
    if (o->GetComponent<Canvas>()) return;  // UI is drawn afterwards
    for (Component* c : o->GetComponents<Component>()) {
        if (!c->enabled()) continue;
        if (auto* m = dynamic_cast<MeshRenderer*>(c))
            s.meshes.push_back(m);
        else if (auto* sp = dynamic_cast<SpriteRenderer*>(c))
            s.sprites.push_back(sp);
        else if (auto* p = dynamic_cast<ParticleSystem*>(c))
            s.particles.push_back(p);
        else if (auto* l = dynamic_cast<Light*>(c); l && !s.light)
            s.light = l;
    }
    for (Transform* ch : t->children()) Collect(ch, s);
}

SDL_Color ToSdl(glm::vec4 c) {
    return Draw2D::ToSdl(c);
}

// Holds the matrices and the clip rectangle for one frame. It keeps a reference to the context, so
// it must not outlive it.
struct Projector {
    const RenderContext& ctx;
    glm::mat4 viewProj;
    glm::mat4 view;
    SDL_Rect canvas;  // the frame's clip
    // Divides by w, so callers check that w is positive first. The range -1..1 becomes 0..canvas
    // size: x = 0 lands at half the width, x = -1 at 0.
    SDL_FPoint Window(const glm::vec4& clip) const {
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        glm::vec2 canvas{(ndc.x * 0.5f + 0.5f) * Letterbox::kCanvasWidth,
                         (ndc.y * 0.5f + 0.5f) * Letterbox::kCanvasHeight};
        glm::vec2 w = ctx.box.ToWindow(canvas);
        return {w.x, w.y};
    }
};

// Tests the corners before anything is stored, so a triangle off the canvas costs no list entry.
// EvenOut works on the stored copy; the caller's corners, which neighbouring triangles may share,
// keep their colours.
void Emit(const Projector& pr, const std::array<SDL_Vertex, 3>& v, SDL_Texture* tex, float depth,
          int layer, size_t seq, std::vector<WorldTriangle>& out) {
    if (WorldBatches::Outside(v, pr.canvas)) return;
    WorldTriangle& t = out.emplace_back();
    t.v = v;
    WorldBatches::EvenOut(t.v);
    t.texture = tex;
    t.depth = depth;
    t.layer = layer;
    t.seq = seq;
}

// In front of the near plane (z >= -w in clip space).
bool InFront(const ClipVertex& v) {
    // The test on w is needed besides the plane itself, because Window divides by w.
    return v.clip.z + v.clip.w >= 0 && v.clip.w > 1e-5f;
}

// x^28 by squaring (the highlight's sharpness): a fraction of the cost of std::pow.
float Pow28(float x) {
    float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8;
    return x16 * x8 * x4;
}

// Cuts a triangle at the near plane and fans what is left.
void EmitClipped(const Projector& pr, const ClipVertex (&in)[3], SDL_Texture* tex, float depth,
                 int layer, size_t seq, std::vector<WorldTriangle>& out) {
    auto corner = [&](const ClipVertex& c) {
        return SDL_Vertex{pr.Window(c.clip), ToSdl(c.color), {c.uv.x, c.uv.y}};
    };
    if (InFront(in[0]) && InFront(in[1]) && InFront(in[2])) {
        // The usual case: nothing to cut.
        Emit(pr, {corner(in[0]), corner(in[1]), corner(in[2])}, tex, depth, layer, seq, out);
        return;
    }
    // One plane cuts a triangle into four corners at most. With one corner behind, two corners and
    // two cut points remain and the fan gives two triangles; with two behind, one corner and two
    // cut points give one; with all behind, n stays 0 and nothing is emitted.
    ClipVertex poly[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % 3];
        bool ia = InFront(a), ib = InFront(b);
        if (ia) poly[n++] = a;
        if (ia != ib && n < 4) {
            // z + w is the signed distance from the plane in clip space, so the cut lies where it
            // reaches zero: da = 3 and db = -1 give t = 0.75. Mixing before the division by w
            // keeps colour and uv linear along the edge.
            float da = a.clip.z + a.clip.w, db = b.clip.z + b.clip.w;
            float t = da / (da - db);
            ClipVertex m;
            m.clip = glm::mix(a.clip, b.clip, t);
            // Keeps the division in Window finite for a cut point whose w comes out at or near
            // zero.
            m.clip.w = std::max(m.clip.w, 1e-5f);
            m.color = glm::mix(a.color, b.color, t);
            m.uv = glm::mix(a.uv, b.uv, t);
            poly[n++] = m;
        }
    }
    for (int i = 1; i + 1 < n; ++i)
        Emit(pr, {corner(poly[0]), corner(poly[i]), corner(poly[i + 1])}, tex, depth, layer, seq,
             out);
}

// Whether a sphere lies wholly behind the camera or beside its view (a long track keeps
// most of its pieces out of sight; skipping them early saves transforming them).
bool OutsideView(const Projector& pr, const Camera& cam, glm::vec3 centre, float radius) {
    // The side tests below rely on a field of view, so an orthographic camera skips nothing here.
    if (cam.orthographic()) return false;
    const glm::vec4 v = pr.view * glm::vec4(centre, 1.0f);
    if (v.z + radius < cam.nearClipPlane()) return true;
    const float tanY = std::tan(glm::radians(cam.fieldOfView()) * 0.5f);
    const float tanX = tanY * cam.aspect();
    // The left side is the distance past the side plane measured along x; the root converts the
    // radius to the same measure. With tanX = 0.75 the root is 1.25, so a sphere of radius 2 at z
    // = 4 is skipped once |x| exceeds 3 + 2.5 = 5.5.
    if (std::abs(v.x) - v.z * tanX > radius * std::sqrt(1.0f + tanX * tanX)) return true;
    return std::abs(v.y) - v.z * tanY > radius * std::sqrt(1.0f + tanY * tanY);
}

// Works in two passes: first find the triangles that face the camera and mark their corners, then
// light and project just those corners. Vertices are shared between triangles, so this avoids
// lighting hidden or repeated ones.
void AddMesh(const Projector& pr, const RenderContext& ctx, const Camera& cam,
             const MeshRenderer& mr, const Light& light, size_t seq,
             std::vector<WorldTriangle>& out) {
    const Transform& t = mr.transform();
    glm::mat4 model = t.localToWorldMatrix();
    // Small on screen: the coarse mesh looks the same and costs a fraction.
    glm::vec3 centre = glm::vec3(model[3]);
    float radius =
        0.5f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                         glm::length(glm::vec3(model[2]))});
    if (OutsideView(pr, cam, centre, radius * 1.7321f)) return;  // the unit cube's corners
    // The radius as a share of half the view's height, times half the canvas height in window
    // pixels. In perspective half the view's height is distance * tan(fov / 2): radius 1 at
    // distance 10 with a tangent of 0.5 covers a fifth of it.
    float pixels = radius * ctx.box.scale * Letterbox::kCanvasHeight * 0.5f;
    if (cam.orthographic()) {
        pixels /= std::max(cam.orthographicSize(), 1e-4f);
    } else {
        float distance = std::max((pr.view * glm::vec4(centre, 1)).z, 1e-3f);
        pixels /= distance * std::tan(glm::radians(cam.fieldOfView()) * 0.5f);
    }
    const MeshData& mesh = UnitMesh(mr.mesh(), pixels < 48.0f);
    glm::mat3 m3(model);
    float det = glm::determinant(m3);
    // A flattened matrix has no usable inverse for the normals below. An even scale under 0.0001
    // also ends here, since its cube is under 1e-12.
    if (std::abs(det) < 1e-12f) return;
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling, where
    // the model matrix itself would tilt them.
    glm::mat3 normalMat = glm::transpose(glm::inverse(m3));
    glm::vec3 camPos = cam.transform().position();
    glm::vec3 camFwd = cam.transform().forward();
    glm::vec3 toLight = -glm::normalize(light.direction);
    Color base = mr.material().color();
    glm::vec3 lightCol(light.color);
    float ambient = std::clamp(light.ambient, 0.0f, 1.0f);

    // Scratch buffers kept between meshes and frames.
    static std::vector<glm::vec3> world;
    static std::vector<float> ahead;  // distance in front of the camera
    static std::vector<ClipVertex> cv;
    static std::vector<SDL_Vertex> screen;  // for corners in front of the near plane
    static std::vector<uint8_t> seen;       // 1: a corner of a triangle facing the camera
    static std::vector<uint32_t> facing;    // the first index of each such triangle
    const size_t count = mesh.positions.size();
    world.resize(count);
    ahead.resize(count);
    cv.resize(count);
    screen.resize(count);
    // The other buffers may hold the previous mesh's values, because they are written before they
    // are read; the marks are only ever set to 1, so they must be cleared for each mesh.
    seen.assign(count, 0);
    facing.clear();
    const glm::mat4 toClip = pr.viewProj * model;
    // Only the z of the view position is wanted, so one row of the matrix and a dot product
    // replace a full transform.
    const glm::vec4 depthRow = glm::row(pr.view * model, 2);
    for (size_t i = 0; i < count; ++i) {
        const glm::vec4 p(mesh.positions[i], 1.0f);
        world[i] = glm::vec3(model * p);
        ahead[i] = glm::dot(depthRow, p);
        cv[i].clip = toClip * p;
        cv[i].uv = {0, 0};
    }
    for (uint32_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        uint32_t a = mesh.indices[k], b = mesh.indices[k + 1], c = mesh.indices[k + 2];
        // A negative determinant means the model is mirrored, which reverses the winding; the sign
        // turns the face normal back outwards.
        glm::vec3 faceN =
            glm::cross(world[b] - world[a], world[c] - world[a]) * (det < 0 ? -1.0f : 1.0f);
        glm::vec3 toEye = cam.orthographic() ? -camFwd : camPos - world[a];
        if (glm::dot(faceN, toEye) <= 0) continue;  // facing away
        // Wholly behind the eye. A triangle only partly behind stays, to be cut by EmitClipped.
        if (cv[a].clip.w < 0 && cv[b].clip.w < 0 && cv[c].clip.w < 0) continue;
        facing.push_back(k);
        seen[a] = seen[b] = seen[c] = 1;
    }
    // Only the corners of the triangles drawn are lit and placed on screen, each once.
    for (size_t i = 0; i < count; ++i) {
        if (!seen[i]) continue;
        glm::vec3 n = glm::normalize(normalMat * mesh.normals[i]);
        glm::vec3 toEye = cam.orthographic() ? -camFwd : glm::normalize(camPos - world[i]);
        float diffuse = std::max(0.0f, glm::dot(n, toLight));
        // Halfway between light and eye: the highlight peaks where the normal points along it.
        glm::vec3 h = glm::normalize(toLight + toEye);
        float spec = Pow28(std::max(0.0f, glm::dot(n, h))) * 0.3f;
        // A soft rim keeps silhouettes readable against the sky.
        float edge = 1.0f - std::max(0.0f, glm::dot(n, toEye));
        float rim = edge * edge * edge * 0.12f;
        // Ambient and diffuse share a range of 0..1: ambient 0.3 with diffuse 0.5 gives 0.65.
        // Highlight and rim are added without the base colour, so a black surface shows them too,
        // and the sum is capped at 1 below.
        glm::vec3 c = glm::vec3(base) * lightCol * (ambient + (1 - ambient) * diffuse) +
                      lightCol * spec + glm::vec3(rim);
        cv[i].color = glm::vec4(glm::min(c, glm::vec3(1)), base.a);
        // A corner behind the near plane leaves a stale entry in screen. The loop below reads
        // screen only when all three corners are in front.
        if (InFront(cv[i])) screen[i] = {pr.Window(cv[i].clip), ToSdl(cv[i].color), {0, 0}};
    }
    for (uint32_t k : facing) {
        uint32_t a = mesh.indices[k], b = mesh.indices[k + 1], c = mesh.indices[k + 2];
        const float depth = (ahead[a] + ahead[b] + ahead[c]) / 3.0f;  // at the centre
        if (InFront(cv[a]) && InFront(cv[b]) && InFront(cv[c])) {
            Emit(pr, {screen[a], screen[b], screen[c]}, nullptr, depth, mr.sortingOrder(), seq,
                 out);
        } else {
            const ClipVertex tri[3] = {cv[a], cv[b], cv[c]};
            EmitClipped(pr, tri, nullptr, depth, mr.sortingOrder(), seq, out);
        }
    }
}

void AddSprite(const Projector& pr, RenderContext& ctx, const SpriteRenderer& sr, size_t seq,
               std::vector<WorldTriangle>& out) {
    glm::mat4 model = sr.transform().localToWorldMatrix();
    glm::vec2 h = sr.size() * 0.5f;
    // Counter-clockwise from the lower left; the uvs below follow the same order, with v = 1 at
    // the bottom because texture rows run from the top down.
    glm::vec3 corners[4] = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
    ClipVertex v[4];
    glm::vec2 win[4];
    glm::vec3 centre(0);
    for (int i = 0; i < 4; ++i) {
        glm::vec4 w = model * glm::vec4(corners[i], 1);
        centre += glm::vec3(w) * 0.25f;
        v[i].clip = pr.viewProj * w;
        v[i].color = sr.color();
        // These window positions serve only to estimate the size on screen; a corner behind the
        // camera counts as the origin here and is clipped properly in EmitClipped.
        SDL_FPoint p = v[i].clip.w > 1e-5f ? pr.Window(v[i].clip) : SDL_FPoint{0, 0};
        win[i] = {p.x, p.y};
    }
    const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) v[i].uv = {uvs[i][0], uvs[i][1]};
    // The longer side on screen, at least 8 pixels, picks the size of a named picture; the request
    // is capped at 1024, so a sprite 2000 pixels wide is stretched.
    float px = std::max({glm::length(win[1] - win[0]), glm::length(win[3] - win[0]), 8.0f});
    SpritePtr sprite = sr.sprite();
    const SpriteTextures::Entry* e = nullptr;
    if (!sprite || (!sprite->pixels && sprite->name.empty()))
        e = ctx.sprites->White();
    else if (sprite->pixels)
        e = ctx.sprites->Pixels(*sprite);
    else
        e = ctx.sprites->Natural(sprite->name, std::min(px, 1024.0f));
    if (!e) return;
    // Both halves take the depth of the sprite's centre and the same seq, so they sort as one. No
    // facing test is made, so a sprite shows from behind as well.
    float depth = (pr.view * glm::vec4(centre, 1)).z;
    const ClipVertex t1[3] = {v[0], v[1], v[2]}, t2[3] = {v[0], v[2], v[3]};
    EmitClipped(pr, t1, e->texture, depth, sr.sortingOrder(), seq, out);
    EmitClipped(pr, t2, e->texture, depth, sr.sortingOrder(), seq, out);
}

}  // namespace

void DrawSky(RenderContext& ctx, const Camera* camera) {
    // Every pixel of the canvas's rectangle, opaque: the frame clears only the bars.
    const SDL_Rect all = Draw2D::CanvasPixels(ctx.box);
    // Writes without blending so that the colour's alpha has no effect, then leaves blending on
    // for what is drawn next.
    auto fill = [&](Color c) {
        SDL_Color s = ToSdl(c);
        SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(ctx.renderer, s.r, s.g, s.b, 255);
        SDL_RenderFillRect(ctx.renderer, &all);
        SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_BLEND);
    };
    auto gradient = [&](Color top, Color bottom) {
        top.a = bottom.a = 1.0f;
        const SpriteTextures::Entry* e = ctx.sprites->Gradient(top, bottom, all.h);
        if (e) {
            SDL_RenderCopy(ctx.renderer, e->texture, nullptr, &all);
            return;
        }
        // Without a gradient texture, a solid fill goes under the gradient quad, so the canvas is
        // covered in any case.
        fill(bottom);
        Quad q = Quad::FromRect(0, 0, Letterbox::kCanvasWidth, Letterbox::kCanvasHeight);
        Draw2D::Gradient(ctx, q, bottom, top);
    };
    if (!camera) {
        // Screens without a camera get the game's own background.
        gradient(UiDraw::Pal(Palette::kBackgroundTop), UiDraw::Pal(Palette::kBackgroundBottom));
        return;
    }
    if (auto sky = RenderSettings::skybox()) {
        gradient(sky->GetColor("_SkyTint"), sky->GetColor("_GroundColor"));
        return;
    }
    fill(camera->backgroundColor());
}

void DrawWorld(RenderContext& ctx, const Camera& camera) {
    Scene scene;
    for (Transform* r : World::Get().roots()) Collect(r, scene);
    // Stands in with Light's default values when the walk found no enabled light. It has to live
    // as long as the reference taken below.
    Light fallback;
    const Light& light = scene.light ? *scene.light : fallback;
    Projector pr{ctx, camera.projectionMatrix() * camera.viewMatrix(), camera.viewMatrix(),
                 Draw2D::CanvasPixels(ctx.box)};

    static std::vector<WorldTriangle> tris;  // kept between frames
    tris.clear();
    size_t seq = 0;
    // One counter runs through meshes and then sprites, so at equal layer and depth the meshes
    // come first: with three meshes the sprites start at 3.
    for (MeshRenderer* m : scene.meshes) AddMesh(pr, ctx, camera, *m, light, seq++, tris);
    for (SpriteRenderer* s : scene.sprites) AddSprite(pr, ctx, *s, seq++, tris);
    WorldBatches::Draw(ctx, tris);

    for (ParticleSystem* p : scene.particles) {
        glm::vec3 s = camera.WorldToScreenPoint(p->transform().position());
        // A burst behind a perspective camera would still get a screen position, so it is dropped
        // by its depth.
        if (s.z <= 0 && !camera.orthographic()) continue;
        Particles::DrawBurst(ctx, *p, {s.x, s.y});
    }
}

}  // namespace WorldRenderer
