/*
 * Breaks styled text into lines and places its runs in a box, shrinking the font until everything
 * fits when asked to. LayoutText chooses the font size and runs LayoutAt from scratch for each
 * size it tries. LayoutAt splits the runs into words, spaces and newlines, fills lines from left
 * to right, and aligns them only at the end, once the width of each line and the total height are
 * known. Nothing is kept between calls, and measurements come from the FontMetrics passed in.
 */
#include "platform/desktop/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// `run` is an index into the request's runs, where a piece finds its style. A word that changes
// style midway becomes several Word pieces in a row.
struct Piece {
    std::string text;
    size_t run = 0;
    enum Kind { Word, Space, Newline } kind = Word;
};

// Word, space and newline pieces of the runs, in order.
std::vector<Piece> Split(const std::vector<TextRun>& runs) {
    std::vector<Piece> out;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == '\n') {
                out.push_back({"\n", r, Piece::Newline});
                ++i;
            } else if (c == ' ' || c == '\t') {
                size_t j = i;
                while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
                // A tab counts as one space.
                out.push_back({std::string(j - i, ' '), r, Piece::Space});
                i = j;
            } else if (c == '\r') {
                // A carriage return makes no piece, so "\r\n" is a single line break.
                ++i;
            } else {
                size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n' && s[j] != '\r')
                    ++j;
                out.push_back({s.substr(i, j - i), r, Piece::Word});
                i = j;
            }
        }
    }
    return out;
}

// UTF-8 code points of a word.
std::vector<std::string> Letters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        // The lead byte tells the length: 0xC3 starts 2 bytes, 0xE2 starts 3, 0xF0 starts 4. Other
        // bytes, stray continuation bytes among them, stand alone.
        size_t n = 1;
        unsigned char c = (unsigned char)s[i];
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        // A sequence cut off by the end of the string takes what is left.
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Run positions count from the line's own left edge until alignment shifts them, and `width` is
// where the next run goes.
struct Line {
    std::vector<PlacedRun> runs;
    float width = 0;
    float height = 0;
    float ascent = 0;
};

TextLayout LayoutAt(const TextLayoutRequest& q, const FontMetrics& m, int px, bool breakWords) {
    // Runs with their own size shrink along with the label: when 14 is tried for a label of 28, a
    // size of 20 at one pixel per unit becomes 10.
    const float scale = q.px > 0 ? (float)px / q.px : 1.0f;
    auto runPx = [&](size_t r) {
        int size = q.runs[r].size;
        int p = size > 0 ? (int)std::lround(size * q.pxPerUnit * scale) : px;
        return std::max(1, p);
    };
    std::vector<Piece> pieces = Split(q.runs);

    std::vector<Line> lines(1);
    // A space is held back until a word follows it on the same line, so spaces at either end of a
    // line are neither drawn nor counted in its width.
    float pendingSpace = 0;
    size_t pendingSpaceRun = 0;
    std::string pendingSpaceText;
    const float maxW = q.box.x;

    auto measure = [&](const std::string& t, size_t r) {
        return m.width(t, q.runs[r].bold, runPx(r));
    };
    auto place = [&](Line& line, const std::string& t, size_t r, float w) {
        PlacedRun pr;
        pr.text = t;
        pr.bold = q.runs[r].bold;
        pr.color = q.runs[r].color;
        pr.px = runPx(r);
        pr.x = line.width;
        pr.width = w;
        // Merge with the previous run of the same style. The merged run is drawn whole, which
        // can come out wider than its pieces measured one by one (kerning, hinting), so it is
        // measured whole: the painted picture is cut at the width laid out here.
        if (!line.runs.empty()) {
            PlacedRun& last = line.runs.back();
            if (last.bold == pr.bold && last.color == pr.color && last.px == pr.px &&
                std::abs(last.x + last.width - pr.x) < 0.01f) {
                last.text += t;
                // Taking the larger width means merging never narrows the run. Its end may move
                // right, so line.width is set from it afterwards.
                last.width = std::max(last.width + w, m.width(last.text, last.bold, last.px));
                line.width = last.x + last.width;
                return;
            }
        }
        line.runs.push_back(pr);
        line.width += w;
    };
    auto newLine = [&] {
        lines.emplace_back();
        pendingSpace = 0;
        pendingSpaceText.clear();
    };

    size_t i = 0;
    while (i < pieces.size()) {
        const Piece& p = pieces[i];
        if (p.kind == Piece::Newline) {
            newLine();
            ++i;
            continue;
        }
        if (p.kind == Piece::Space) {
            if (!lines.back().runs.empty()) {
                pendingSpace = measure(p.text, p.run);
                pendingSpaceRun = p.run;
                pendingSpaceText = p.text;
            }
            ++i;
            continue;
        }
        // A word: the pieces up to the next space or newline (it may span runs).
        size_t j = i;
        float wordW = 0;
        std::vector<float> widths;
        // Pieces with no space between them wrap as one word, so a style change inside a word is
        // not a place to break.
        while (j < pieces.size() && pieces[j].kind == Piece::Word) {
            widths.push_back(measure(pieces[j].text, pieces[j].run));
            wordW += widths.back();
            ++j;
        }
        Line* line = &lines.back();
        bool empty = line->runs.empty();
        // Tried on a copy of the line, because merging can make the result wider than the sum of
        // the widths.
        auto widthWithWord = [&] {
            Line trial = *line;
            if (!pendingSpaceText.empty())
                place(trial, pendingSpaceText, pendingSpaceRun, pendingSpace);
            for (size_t k = i; k < j; ++k)
                place(trial, pieces[k].text, pieces[k].run, widths[k - i]);
            return trial.width;
        };
        // A line that is still empty takes even a word that is too wide; wrapping there would only
        // leave a blank line above it.
        if (q.wrap && !empty && widthWithWord() > maxW) {
            newLine();
            line = &lines.back();
            empty = true;
        }
        if (!empty && !pendingSpaceText.empty())
            place(*line, pendingSpaceText, pendingSpaceRun, pendingSpace);
        pendingSpace = 0;
        pendingSpaceText.clear();
        if (q.wrap && breakWords && wordW > maxW) {
            // Break between letters, filling each line.
            for (size_t k = i; k < j; ++k) {
                // lines.back() is looked up each time because newLine can move the vector's
                // storage, which would leave `line` dangling.
                for (const std::string& letter : Letters(pieces[k].text)) {
                    float w = measure(letter, pieces[k].run);
                    // Each line takes at least one letter, so a box narrower than a letter still
                    // gets one per line.
                    if (!lines.back().runs.empty() && lines.back().width + w > maxW) newLine();
                    place(lines.back(), letter, pieces[k].run, w);
                }
            }
        } else {
            for (size_t k = i; k < j; ++k)
                place(*line, pieces[k].text, pieces[k].run, widths[k - i]);
        }
        i = j;
    }

    TextLayout out;
    out.px = px;
    float total = 0;
    for (Line& line : lines) {
        // Starting from the label's own size gives a line without runs its height, so blank lines
        // take up room.
        line.height = m.lineHeight(px);
        line.ascent = m.ascent(px);
        for (auto& r : line.runs) {
            line.height = std::max(line.height, m.lineHeight(r.px));
            line.ascent = std::max(line.ascent, m.ascent(r.px));
        }
        total += line.height;
    }
    out.height = total;
    // The anchor's number is read as row * 3 + column: 5 gives column 2 and row 1, which is
    // right-aligned in the middle.
    int col = (int)q.alignment % 3, row = (int)q.alignment / 3;
    // Text taller than the box gets a negative start when centred: 120 in a box of 100 begins at
    // -10 and sticks out evenly.
    float y = row == 0 ? 0 : (row == 1 ? (q.box.y - total) * 0.5f : q.box.y - total);
    for (Line& line : lines) {
        float x = col == 0 ? 0 : (col == 1 ? (q.box.x - line.width) * 0.5f : q.box.x - line.width);
        for (auto& r : line.runs) {
            r.x += x;
            // Smaller runs sit on the line's baseline.
            r.top = y + line.ascent - m.ascent(r.px);
            out.runs.push_back(r);
        }
        out.lineWidths.push_back(line.width);
        // Half a pixel of slack keeps rounding noise from failing a line that just fits.
        if (line.width > q.box.x + 0.5f) out.fits = false;
        y += line.height;
    }
    if (total > q.box.y + 0.5f) out.fits = false;
    return out;
}

}  // namespace

TextLayout LayoutText(const TextLayoutRequest& q, const FontMetrics& m) {
    int px = std::max(1, q.px);
    TextLayout layout = LayoutAt(q, m, px, false);
    if (!q.bestFit || layout.fits) return layout;
    // The floor is a quarter of the size but no less than 6: 28 stops at 7 and 20 at 6. A label of
    // 6 or less is not shrunk.
    const int minPx = std::max(6, px / 4);
    while (!layout.fits && px > minPx) {
        // Each step takes off a sixteenth, at least 1: 64 goes to 60, 57, 54.
        px = std::max(minPx, px - std::max(1, px / 16));
        layout = LayoutAt(q, m, px, false);
    }
    // Words are broken only once shrinking has run out. This layout is returned even if it still
    // does not fit.
    if (!layout.fits) layout = LayoutAt(q, m, px, true);
    return layout;
}
