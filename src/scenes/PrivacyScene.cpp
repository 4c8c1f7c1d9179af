/*
 * Builds the privacy screen by turning the policy text into a column of labels inside a clipped,
 * scrolling viewport. The text is split into paragraphs, each paragraph's height is estimated
 * before its label is made, and a running offset stacks the labels downward. The content's own
 * height can be set only after the last label. The PrivacyPolicy component on the panel handles
 * the button's click.
 */
#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "ads/AdManagerObject.h"
#include "menus/BackOnEscape.h"
#include "menus/PrivacyPolicy.h"
#include "platform/engine/ScrollRect.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace {

constexpr float kTextWidth = 382;
// The viewport is a little wider than the text, so its clip never shaves a glyph.
constexpr float kViewportWidth = kTextWidth + 16;

struct Paragraph {
    std::string text;
    int fontSize = 22;
    bool bold = false;
};

// Blank lines part paragraphs; a paragraph starting with "# " is a heading (the first one
// the document's title).
std::vector<Paragraph> Paragraphs(const std::string& text) {
    std::vector<Paragraph> out;
    std::istringstream in(text);
    std::string line, current;
    auto flush = [&] {
        if (current.empty()) return;
        Paragraph p{current};
        // The title size needs a heading that is the very first paragraph; when plain text comes
        // first, the headings after it get 25.
        if (current.rfind("# ", 0) == 0) {
            p.text = current.substr(2);
            p.bold = true;
            p.fontSize = out.empty() ? 30 : 25;
        }
        out.push_back(p);
        current.clear();
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) {
            flush();
            continue;
        }
        // Source lines join with a space, so the label does its own wrapping. A heading with no
        // blank line after it swallows the next line.
        current += current.empty() ? line : " " + line;
    }
    flush();
    return out;
}

// The height the paragraph takes when wrapped to the text width, from a generous average
// glyph width, so no line is cut off at the bottom of its label.
float HeightOf(const Paragraph& p) {
    // At size 22 a plain glyph counts as 11, so 382 / 11 gives 34 characters a line.
    const float glyph = p.fontSize * (p.bold ? 0.6f : 0.5f);
    const int perLine = std::max(1, static_cast<int>(kTextWidth / glyph));
    int lines = 1, used = 0;
    std::istringstream words(p.text);
    std::string w;
    while (words >> w) {
        const int len = static_cast<int>(w.size());
        // Checking `used` keeps a word longer than a whole line from adding an empty line before
        // itself.
        if (used > 0 && used + 1 + len > perLine) {
            ++lines;
            used = 0;
        }
        used += (used > 0 ? 1 : 0) + len;
    }
    return std::ceil(lines * p.fontSize * 1.2f) + 4;
}

}  // namespace

void Scenes::BuildPrivacyPolicy() {
    AuthorAdManager();
    auto* canvas = MakeScreen("Canvas", false);
    MakeTitle(canvas, "Title", "Privacy", Anchor::Top, {0, -80}, 56);
    auto* panel = MakePanel(canvas, "Panel", Anchor::Center, {0, -10}, {500, 740})->gameObject();
    auto* policy = panel->AddComponent<PrivacyPolicy>();

    // Sits 12 left of the middle to make room for the track: it spans 39 to 437 of the panel's
    // 500, the track 447 to 457.
    auto* viewport = MakeImage(panel, "Viewport", "", Anchor::Top, {-12, -340},
                               {kViewportWidth, 560}, Colors::clear);
    viewport->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    auto* content = GameObject::Create("Content", viewport->gameObject());
    Transform& ct = content->transform();
    ct.anchorMin({0, 1});
    ct.anchorMax({1, 1});
    ct.pivot({0.5f, 1});
    scroll->content = &ct;

    float y = 0;
    int i = 0;
    for (const Paragraph& p : Paragraphs(PrivacyPolicy::LoadText())) {
        const float h = HeightOf(p);
        y += p.bold && i > 0 ? 14 : 0;  // air above a heading
        // Labels are placed by their centre, hence the half height: one 40 tall at y 0 is centred
        // at -20, and the next starts at 50.
        Text* t = MakeLabel(content, "Paragraph" + std::to_string(i++), p.text, p.fontSize,
                            Anchor::Top, {0, -y - h / 2}, {kTextWidth, h}, C(Palette::kTextDark),
                            TextAnchor::UpperLeft, p.bold);
        t->richText(false);
        y += h + 10;
    }
    // The width of 0 adds nothing to the anchors' span, so the content stays as wide as the
    // viewport.
    ct.sizeDelta({0, y});
    ct.anchoredPosition({0, 0});

    auto* track = MakeImage(panel, "Track", "pill", Anchor::TopRight, {-48, -340}, {10, 560},
                            C(Palette::WithAlpha(Palette::kTextDark, 40)));
    track->type(Image::Type::Sliced);
    track->raycastTarget(false);
    auto* handle = MakeImage(track->gameObject(), "Handle", "pill", Anchor::Top, {0, 0}, {10, 80},
                             C(Palette::kSecondaryButton));
    handle->type(Image::Type::Sliced);
    handle->raycastTarget(false);
    handle->transform().pivot({0.5f, 1});
    scroll->handle = &handle->transform();

    auto* agree = MakeButton(panel, "Agree", "Got it", Anchor::Bottom, {0, 84}, {300, 88},
                             ButtonStyle::Success, 34);
    BIND_CLICK(agree->onClick, policy, PrivacyPolicy, OnAgreeButtonClick);
    BackOnEscape::For(agree);
}
