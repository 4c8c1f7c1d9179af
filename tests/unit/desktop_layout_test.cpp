// Letterbox mapping, rich text, label layout, unit meshes, paint-size steps and particle
// bursts: the parts of the desktop renderer that need no renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/desktop/Letterbox.h"
#include "platform/desktop/Meshes.h"
#include "platform/desktop/Particles.h"
#include "platform/desktop/RichText.h"
#include "platform/desktop/SpriteTextures.h"
#include "platform/desktop/TextLayout.h"

TEST(DesktopLetterboxTest, FitsTheCanvasWithItsAspectAndMapsPointsBothWays) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    } cases[] = {
        {540, 960, 1.0f, 0, 0},            // the reference size
        {1080, 1920, 2.0f, 0, 0},          // twice as large
        {1920, 1080, 1.125f, 656.25f, 0},  // landscape: bars left and right
        {540, 1200, 1.0f, 0, 120},         // taller: bars above and below
        {270, 480, 0.5f, 0, 0},           {800, 800, 800 / 960.0f, (800 - 450) / 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Letterbox b = Letterbox::Fit(c.w, c.h);
        EXPECT_NEAR(b.scale, c.scale, 1e-4f);
        EXPECT_NEAR(b.offsetX, c.offsetX, 1e-3f);
        EXPECT_NEAR(b.offsetY, c.offsetY, 1e-3f);
        // The window's centre is the canvas centre; the canvas corners sit at the offsets.
        auto centre = b.ToCanvas({c.w * 0.5f, c.h * 0.5f});
        ASSERT_TRUE(centre.has_value());
        EXPECT_NEAR(centre->x, 270.0f, 1e-3f);
        EXPECT_NEAR(centre->y, 480.0f, 1e-3f);
        glm::vec2 topLeft = b.ToWindow({0, 960});
        EXPECT_NEAR(topLeft.x, c.offsetX, 1e-3f);
        EXPECT_NEAR(topLeft.y, c.offsetY, 1e-3f);
        glm::vec2 bottomRight = b.ToWindow({540, 0});
        EXPECT_NEAR(bottomRight.x, c.w - c.offsetX, 1e-3f);
        EXPECT_NEAR(bottomRight.y, c.h - c.offsetY, 1e-3f);
        // A point near the top-left of the canvas maps to canvas units with y up.
        auto p = b.ToCanvas({c.offsetX + 10 * b.scale, c.offsetY + 20 * b.scale});
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(p->x, 10.0f, 1e-3f);
        EXPECT_NEAR(p->y, 940.0f, 1e-3f);
        // On a bar the pointer is not over the canvas.
        if (c.offsetX > 1) {
            EXPECT_FALSE(b.ToCanvas({c.offsetX * 0.5f, c.h * 0.5f}).has_value());
        }
        if (c.offsetY > 1) {
            EXPECT_FALSE(b.ToCanvas({c.w * 0.5f, c.offsetY * 0.5f}).has_value());
        }
        EXPECT_FALSE(b.ToCanvas({-1.0f, c.h * 0.5f}).has_value());
    }
}

TEST(DesktopRichTextTest, SplitsStyledRunsAndDropsTags) {
    auto runs =
        ParseRichText("Get <b>100</b> <color=#ff8000>coins</color> <size=40>now</size>!", false);
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0], (TextRun{"Get ", false, {}, 0}));
    EXPECT_EQ(runs[1], (TextRun{"100", true, {}, 0}));
    EXPECT_EQ(runs[2].text, " ");
    EXPECT_EQ(runs[3].text, "coins");
    ASSERT_TRUE(runs[3].color.has_value());
    EXPECT_NEAR(runs[3].color->g, 128 / 255.0f, 1e-4f);
    EXPECT_EQ(runs[5], (TextRun{"now", false, {}, 40}));
    EXPECT_EQ(runs[6].text, "!");

    struct Case {
        const char* in;
        const char* stripped;
    } cases[] = {
        {"plain", "plain"},
        {"a < b and c > d", "a < b and c > d"},  // not tags
        {"<i>tilted</i> <u>x</u>", "tilted x"},  // unknown tags are dropped
        {"<color=nonsense>kept</color>", "kept"},
        {"<b><b>deep</b></b></b>", "deep"},  // unbalanced closing tags are harmless
        {"<size=>odd", "<size=>odd"},
        {"x<", "x<"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichText(c.in), c.stripped) << c.in;
    EXPECT_TRUE(ParseRichText("<b>x</b>", true)[0].bold);
    EXPECT_FALSE(ParseRichText("<color=nonsense>kept</color>", false)[0].color.has_value());
}

TEST(DesktopRichTextTest, ReadsColourValues) {
    struct Case {
        const char* value;
        bool ok;
        glm::vec4 colour;
    } cases[] = {
        {"#ffffff", true, {1, 1, 1, 1}},
        {"#FF000080", true, {1, 0, 0, 128 / 255.0f}},
        {"#0f0", true, {0, 1, 0, 1}},
        {"#00f8", true, {0, 0, 1, 136 / 255.0f}},
        {"\"#000000\"", true, {0, 0, 0, 1}},
        {"red", true, {1, 0, 0, 1}},
        {"White", true, {1, 1, 1, 1}},
        {"#12345", false, {}},
        {"#ggg", false, {}},
        {"mauve", false, {}},
    };
    for (const Case& c : cases) {
        auto got = ParseTagColor(c.value);
        ASSERT_EQ(got.has_value(), c.ok) << c.value;
        if (c.ok) {
            for (int i = 0; i < 4; ++i) EXPECT_NEAR((*got)[i], c.colour[i], 1e-4f) << c.value;
        }
    }
}

namespace {
// Every character 0.5 em wide (bold 0.6 em), lines 1.2 em apart.
FontMetrics FakeMetrics() {
    FontMetrics m;
    m.width = [](const std::string& t, bool bold, int px) {
        return (float)t.size() * px * (bold ? 0.6f : 0.5f);
    };
    m.lineHeight = [](int px) { return px * 1.2f; };
    m.ascent = [](int px) { return px * 0.9f; };
    return m;
}

std::vector<std::string> Lines(const TextLayout& l) {
    std::map<float, std::string> byTop;
    for (auto& r : l.runs) byTop[r.top] += r.text;
    std::vector<std::string> out;
    for (auto& [top, text] : byTop) out.push_back(text);
    return out;
}

TextLayoutRequest Request(const std::string& text, int px, glm::vec2 box, bool bestFit = true) {
    TextLayoutRequest q;
    q.runs = ParseRichText(text, false);
    q.px = px;
    q.box = box;
    q.bestFit = bestFit;
    return q;
}
}  // namespace

TEST(DesktopTextLayoutTest, WrapsWordsAndAlignsLines) {
    FontMetrics m = FakeMetrics();
    // 10 px characters (5 px wide): 12 characters to a 60 px line.
    TextLayout l = LayoutText(Request("one two three four", 10, {60, 100}), m);
    EXPECT_TRUE(l.fits);
    EXPECT_EQ(l.px, 10);
    EXPECT_EQ(Lines(l), (std::vector<std::string>{"one two", "three four"}));
    EXPECT_NEAR(l.height, 24.0f, 1e-4f);
    // Middle-centre: the block sits in the middle, each line centred.
    ASSERT_EQ(l.lineWidths.size(), 2u);
    EXPECT_NEAR(l.lineWidths[0], 35.0f, 1e-4f);
    EXPECT_NEAR(l.runs.front().x, (60 - 35) / 2.0f, 1e-4f);
    EXPECT_NEAR(l.runs.front().top, (100 - 24) / 2.0f, 1e-4f);

    struct Case {
        TextAnchor align;
        float x, top;  // of the first line, width 35 in a 60 x 100 box
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},    {TextAnchor::UpperRight, 25, 0},
        {TextAnchor::MiddleLeft, 0, 38},  {TextAnchor::LowerCenter, 12.5f, 76},
        {TextAnchor::LowerRight, 25, 76},
    };
    for (const Case& c : cases) {
        TextLayoutRequest q = Request("one two three four", 10, {60, 100});
        q.alignment = c.align;
        TextLayout a = LayoutText(q, m);
        EXPECT_NEAR(a.runs.front().x, c.x, 1e-4f) << (int)c.align;
        EXPECT_NEAR(a.runs.front().top, c.top, 1e-4f) << (int)c.align;
    }

    // Explicit newlines break; leading spaces of a wrapped line are dropped.
    EXPECT_EQ(Lines(LayoutText(Request("a\nb   c", 10, {200, 100}), m)),
              (std::vector<std::string>{"a", "b   c"}));
    EXPECT_EQ(Lines(LayoutText(Request("aaaa     bbbb", 10, {40, 100}), m)),
              (std::vector<std::string>{"aaaa", "bbbb"}));
}

TEST(DesktopTextLayoutTest, BestFitShrinksUntilTheTextFitsItsBox) {
    FontMetrics m = FakeMetrics();
    struct Case {
        const char* text;
        int px;
        glm::vec2 box;
    } cases[] = {
        {"A rather long sentence that needs several lines", 30, {200, 60}},
        {"Tall", 80, {300, 40}},
        {"Wide", 80, {60, 300}},
        {"Supercalifragilistic", 40, {100, 200}},  // one word: shrinks, then breaks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout l = LayoutText(Request(c.text, c.px, c.box), m);
        EXPECT_LT(l.px, c.px);
        EXPECT_TRUE(l.fits);
        EXPECT_LE(l.height, c.box.y + 0.5f);
        for (float w : l.lineWidths) EXPECT_LE(w, c.box.x + 0.5f);
        for (auto& r : l.runs) {
            EXPECT_GE(r.x, -0.5f);
            EXPECT_LE(r.x + r.width, c.box.x + 0.5f);
        }
    }
    // Without best fit the size stays and the text may overflow.
    TextLayout big = LayoutText(Request("Tall", 80, {300, 40}, false), m);
    EXPECT_EQ(big.px, 80);
    EXPECT_FALSE(big.fits);
    // Text that fits keeps its size.
    EXPECT_EQ(LayoutText(Request("Hi", 20, {100, 40}), m).px, 20);
}

TEST(DesktopTextLayoutTest, RunsKeepTheirStyleAndSizeTagsScale) {
    FontMetrics m = FakeMetrics();
    TextLayoutRequest q = Request("x <b>bold</b> <size=20>big</size>", 10, {400, 100});
    q.pxPerUnit = 2.0f;  // <size=20> is 40 px
    TextLayout l = LayoutText(q, m);
    ASSERT_FALSE(l.runs.empty());
    const PlacedRun* bold = nullptr;
    const PlacedRun* big = nullptr;
    for (auto& r : l.runs) {
        if (r.text == "bold") bold = &r;
        if (r.text == "big") big = &r;
    }
    ASSERT_NE(bold, nullptr);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(bold->bold);
    EXPECT_NEAR(bold->width, 4 * 10 * 0.6f, 1e-4f);
    EXPECT_EQ(big->px, 40);
    // The line is as tall as its largest run; smaller runs sit on the same baseline.
    EXPECT_NEAR(l.height, 48.0f, 1e-4f);
    EXPECT_NEAR(bold->top + 9.0f, big->top + 36.0f, 1e-4f);
}

TEST(DesktopMeshTest, UnitMeshesAreClosedOutwardFacingAndFitTheUnitCube) {
    struct Case {
        MeshKind kind;
        glm::vec3 extent;  // half sizes
    } cases[] = {
        {MeshKind::Box, {0.5f, 0.5f, 0.5f}},        {MeshKind::Cylinder, {0.5f, 0.5f, 0.5f}},
        {MeshKind::Disc, {0.5f, 0.1f, 0.5f}},       {MeshKind::Sphere, {0.5f, 0.5f, 0.5f}},
        {MeshKind::RoundedPad, {0.5f, 0.1f, 0.5f}},
    };
    for (const Case& c : cases)
        for (bool coarse : {false, true}) {
            SCOPED_TRACE(testing::Message() << (int)c.kind << (coarse ? " coarse" : ""));
            const MeshData& m = UnitMesh(c.kind, coarse);
            ASSERT_GT(m.triangleCount(), 10u);
            ASSERT_EQ(m.positions.size(), m.normals.size());
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (auto& p : m.positions) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            for (int a = 0; a < 3; ++a) {
                EXPECT_NEAR(hi[a], c.extent[a], 1e-3f);
                EXPECT_NEAR(lo[a], -c.extent[a], 1e-3f);
            }
            double area = 0;
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                uint32_t a = m.indices[t], b = m.indices[t + 1], d = m.indices[t + 2];
                ASSERT_LT(std::max({a, b, d}), m.positions.size());
                glm::vec3 n =
                    glm::cross(m.positions[b] - m.positions[a], m.positions[d] - m.positions[a]);
                glm::vec3 centre = (m.positions[a] + m.positions[b] + m.positions[d]) / 3.0f;
                EXPECT_GT(glm::dot(n, centre), 0.0f) << "triangle " << t / 3 << " faces inwards";
                // Vertex normals lean the same way as their face.
                for (uint32_t v : {a, b, d}) EXPECT_GT(glm::dot(m.normals[v], n), 0.0f);
                area += glm::length(n) * 0.5;
            }
            // A closed surface: the outward area vector sums to zero.
            glm::dvec3 sum(0);
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                          d = m.positions[m.indices[t + 2]];
                sum += glm::dvec3(glm::cross(b - a, d - a));
            }
            EXPECT_LT(glm::length(sum), 1e-3 * area);
        }
}

TEST(DesktopSpriteStepTest, PaintSizesRoundUpToHalfPowerOfTwoSteps) {
    struct Case {
        float pixels;
        int step;
    } cases[] = {{0, 8},     {1, 8},     {8, 8},     {8.5f, 12},   {12, 12},
                 {13, 16},   {20, 24},   {33, 48},   {64, 64},     {65, 96},
                 {100, 128}, {200, 256}, {700, 768}, {1000, 1024}, {5000, 1024}};
    for (const Case& c : cases) EXPECT_EQ(SpriteTextures::Step(c.pixels), c.step) << c.pixels;
    EXPECT_EQ(SpriteTextures::Step(5000, 512), 512);
}

TEST(DesktopParticlesTest, BurstsFlyOutFadeAndRepeatForTheSamePlay) {
    const int n = 24;
    float nearAlpha = 0, lateAlpha = 0, nearDist = 0, lateDist = 0;
    for (int i = 0; i < n; ++i) {
        auto early = Particles::At(i, n, 3, 0.1f, 1.0f);
        auto late = Particles::At(i, n, 3, 0.9f, 1.0f);
        auto again = Particles::At(i, n, 3, 0.9f, 1.0f);
        EXPECT_EQ(late.offset, again.offset);
        nearAlpha += early.alpha;
        lateAlpha += late.alpha;
        nearDist += glm::length(early.offset);
        lateDist += glm::length(late.offset);
        EXPECT_GT(early.radius, 0.0f);
    }
    EXPECT_GT(nearAlpha, lateAlpha);
    EXPECT_GT(lateDist, nearDist);
    // Before the start and after the duration nothing is alive.
    EXPECT_EQ(Particles::At(0, n, 3, 1.0f, 1.0f).alpha, 0.0f);
    EXPECT_EQ(Particles::At(0, n, 3, -0.1f, 1.0f).alpha, 0.0f);
    EXPECT_EQ(Particles::At(0, n, 3, 0.5f, 0.0f).alpha, 0.0f);
    // Another play flies another pattern.
    EXPECT_NE(Particles::At(0, n, 3, 0.5f, 1.0f).offset, Particles::At(0, n, 4, 0.5f, 1.0f).offset);
}

// A line is drawn whole, and a font can draw a string wider than its pieces measured one by
// one (here 1 px between any two letters, the joins included). The run is laid out at the
// whole width, so the painted picture holds it, and a word that fits only by the pieces'
// widths goes to the next line.
TEST(DesktopTextLayoutTest, ALineIsMeasuredAsItIsDrawnWhole) {
    FontMetrics m = FakeMetrics();
    m.width = [](const std::string& t, bool, int px) {
        return t.empty() ? 0.0f : (float)t.size() * px * 0.5f + (float)(t.size() - 1);
    };
    // "ab cd": 11 + 5 + 11 = 27 px by pieces, 29 px drawn whole.
    TextLayout one = LayoutText(Request("ab cd", 10, {60, 100}, false), m);
    ASSERT_EQ(Lines(one), (std::vector<std::string>{"ab cd"}));
    ASSERT_EQ(one.runs.size(), 1u);
    EXPECT_FLOAT_EQ(one.runs[0].width, 29.0f);
    // "abcde fghijk": 29 + 5 + 35 = 69 px by pieces, 71 px whole: a 70 px box wraps it.
    TextLayout wrapped = LayoutText(Request("abcde fghijk", 10, {70, 100}, false), m);
    EXPECT_EQ(Lines(wrapped), (std::vector<std::string>{"abcde", "fghijk"}));
    for (const PlacedRun& r : wrapped.runs) EXPECT_GE(r.width, m.width(r.text, r.bold, r.px));
}
