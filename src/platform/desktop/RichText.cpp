/*
 * Turns text with b, color and size tags into runs of evenly styled text. ParseRichText walks the
 * string once, collecting plain characters in pending and flushing them as a run when a tag comes
 * up, while Style holds the tags still open. Colour and size nest as stacks, so a closing tag
 * brings back the value outside it. StripRichText uses the same parser and joins the runs' text.
 */
#include "platform/desktop/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace {

struct Style {
    int bold = 0;  // depth of <b>
    std::vector<glm::vec4> colors;
    std::vector<int> sizes;
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = (char)std::tolower((unsigned char)c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool LooksLikeTag(const std::string& body) {
    // A tag is a name of letters, optionally closed with '/', optionally "=value".
    size_t i = 0;
    if (i < body.size() && body[i] == '/') ++i;
    size_t start = i;
    while (i < body.size() && std::isalpha((unsigned char)body[i])) ++i;
    if (i == start) return false;
    if (i == body.size()) return true;
    if (body[i] != '=') return false;
    // Needs at least one character after '='. A '<' inside the value means this bracket was plain
    // text: in "<size=<b>" the first '<' stays literal and "<b>" is then read as a tag.
    return body.size() - i > 1 && body.find('<') == std::string::npos;
}

}  // namespace

std::optional<glm::vec4> ParseTagColor(const std::string& raw) {
    std::string v = raw;
    // Strips one pair of matching quotes, so "red" in single or double quotes reads like the bare
    // word.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string h = v.substr(1);
        std::vector<int> d;
        for (char c : h) {
            int x = HexDigit(c);
            if (x < 0) return std::nullopt;
            d.push_back(x);
        }
        auto byte = [&](int i) { return (d[i] * 16 + d[i + 1]) / 255.0f; };
        // A single digit d stands for dd, which is d * 17: "#f80" gives 255, 136 and 0, the same
        // as "#ff8800".
        auto nib = [&](int i) { return d[i] * 17 / 255.0f; };
        // Three or six digits mean an opaque colour, four or eight carry alpha; other lengths are
        // rejected.
        switch (d.size()) {
            case 3:
                return glm::vec4(nib(0), nib(1), nib(2), 1.0f);
            case 4:
                return glm::vec4(nib(0), nib(1), nib(2), nib(3));
            case 6:
                return glm::vec4(byte(0), byte(2), byte(4), 1.0f);
            case 8:
                return glm::vec4(byte(0), byte(2), byte(4), byte(6));
            default:
                return std::nullopt;
        }
    }
    static const std::map<std::string, glm::vec4> names{
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},       {"purple", {0.5f, 0, 0.5f, 1}},
    };
    auto it = names.find(Lower(v));
    if (it == names.end()) return std::nullopt;
    return it->second;
}

std::vector<TextRun> ParseRichText(const std::string& text, bool bold) {
    std::vector<TextRun> runs;
    Style style;
    std::string pending;
    auto current = [&] {
        TextRun r;
        r.bold = bold || style.bold > 0;
        // Colour and size stay unset when no tag is open, which leaves the label's own values in
        // force.
        if (!style.colors.empty()) r.color = style.colors.back();
        if (!style.sizes.empty()) r.size = style.sizes.back();
        return r;
    };
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun r = current();
        r.text = std::move(pending);
        // A moved-from string has unspecified content, so it is emptied explicitly before more
        // text is added.
        pending.clear();
        // Joins neighbours of equal style, so a tag without effect does not split the text:
        // "a<i>b</i>c" comes out as one run "abc".
        if (!runs.empty() && runs.back().bold == r.bold && runs.back().color == r.color &&
            runs.back().size == r.size)
            runs.back().text += r.text;
        else
            runs.push_back(std::move(r));
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                std::string body = text.substr(i + 1, close - i - 1);
                if (LooksLikeTag(body)) {
                    // Must come before the style changes, because the pending text still belongs
                    // to the old style.
                    flush();
                    bool closing = body[0] == '/';
                    std::string rest = closing ? body.substr(1) : body;
                    size_t eq = rest.find('=');
                    std::string name = Lower(rest.substr(0, eq));
                    std::string value = eq == std::string::npos ? "" : rest.substr(eq + 1);
                    if (name == "b") {
                        // The depth stops at 0, so a stray closing tag does not cancel a later
                        // opening one.
                        style.bold += closing ? (style.bold > 0 ? -1 : 0) : 1;
                    } else if (name == "color") {
                        if (closing) {
                            if (!style.colors.empty()) style.colors.pop_back();
                        } else if (auto c = ParseTagColor(value)) {
                            style.colors.push_back(*c);
                        } else if (!style.colors.empty()) {
                            // An unreadable colour still pushes an entry, here a copy of the
                            // enclosing one, so that its closing tag pops this entry and not the
                            // outer colour. In "<color=red>a<color=zzz>b</color>c</color>" all
                            // three letters are red.
                            style.colors.push_back(style.colors.back());
                        } else {
                            style.colors.push_back(glm::vec4(-1));  // marker: label colour
                        }
                    } else if (name == "size") {
                        if (closing) {
                            if (!style.sizes.empty()) style.sizes.pop_back();
                        } else {
                            // atoi gives 0 for text that is not a number, and the lower limit
                            // turns that and negative values into 1.
                            style.sizes.push_back(std::max(1, std::atoi(value.c_str())));
                        }
                    }
                    // Tags with an unknown name get here too: they vanish from the text and change
                    // no style.
                    i = close + 1;
                    continue;
                }
            }
        }
        // Also takes a '<' that opens no tag, so "a < b" keeps its text unchanged.
        pending += text[i++];
    }
    flush();
    // An unknown colour value keeps the label's colour.
    for (auto& r : runs)
        if (r.color && r.color->x < 0) r.color.reset();
    return runs;
}

std::string StripRichText(const std::string& text) {
    std::string out;
    // Sharing the parser means the result holds the same characters as the runs do, including
    // brackets that are not tags.
    for (auto& r : ParseRichText(text, false)) out += r.text;
    return out;
}
