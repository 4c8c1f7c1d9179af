#include "app/ScriptRunner.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/SceneDump.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "platform/services/Clock.h"
#include "platform/services/Services.h"

namespace {
std::map<std::string, ScriptRunner::Extension>& Commands() {
    static std::map<std::string, ScriptRunner::Extension> m;
    return m;
}
std::map<std::string, ScriptRunner::Extension>& Expectations() {
    static std::map<std::string, ScriptRunner::Extension> m;
    return m;
}

std::vector<std::string> Split(const std::string& line, std::string* error) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        if (quoted) {
            if (ch == '"') {
                quoted = false;
            } else if (ch == '\\' && i + 1 < line.size()) {
                cur += line[++i];
            } else {
                cur += ch;
            }
        } else if (ch == '"') {
            quoted = true;
            any = true;
        } else if (ch == '#') {
            break;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += ch;
            any = true;
        }
    }
    if (quoted && error) *error = "unterminated quote";
    if (any) words.push_back(cur);
    return words;
}

bool ParseSeconds(const std::string& s, double& out) {
    try {
        size_t n = 0;
        out = std::stod(s, &n);
        return n == s.size() && std::isfinite(out) && out >= 0;
    } catch (...) {
        return false;
    }
}

// Where a player would touch an object: the middle of a UI element, or of a collider as
// the camera sees it.
std::optional<glm::vec2> ScreenPoint(GameObject* o) {
    if (o->transform().isUI()) return o->transform().canvasRect().center();
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    glm::vec3 world = o->transform().position();
    if (auto* col = o->GetComponent<Collider>())
        world = o->transform().TransformPoint(col->center());
    glm::vec3 s = cam->WorldToScreenPoint(world);
    return glm::vec2(s.x, s.y);
}

std::string TextOf(GameObject* o) {
    if (auto* t = o->GetComponent<Text>()) return t->text();
    if (auto* t = o->GetComponentInChildren<Text>(true)) return t->text();
    return "(no label)";
}

const std::vector<std::string> kVerbs = {"wait", "click", "press",  "slide", "release",
                                         "key",  "clock", "expect", "dump",  "screenshot"};
}  // namespace

std::string ScriptRunner::Command::rest(size_t from) const {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) {
        if (i > from) out += ' ';
        out += words[i];
    }
    return out;
}

void ScriptRunner::AddCommand(const std::string& verb, Extension e) {
    Commands()[verb] = std::move(e);
}
void ScriptRunner::AddExpectation(const std::string& what, Extension e) {
    Expectations()[what] = std::move(e);
}

std::optional<std::vector<ScriptRunner::Command>> ScriptRunner::Parse(const std::string& text,
                                                                      std::string* error) {
    std::vector<Command> out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& m) -> std::optional<std::vector<Command>> {
        if (error) *error = fmt::format("line {}: {}", n, m);
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++n;
        std::string splitError;
        auto words = Split(line, &splitError);
        if (!splitError.empty()) return fail(splitError);
        if (words.empty()) continue;
        const std::string& v = words[0];
        bool known =
            std::find(kVerbs.begin(), kVerbs.end(), v) != kVerbs.end() || Commands().count(v);
        if (!known) return fail("unknown command '" + v + "'");
        size_t argc = words.size() - 1;
        double secs = 0;
        if (v == "wait" && (argc != 1 || !ParseSeconds(words[1], secs)))
            return fail("wait needs a number of seconds");
        if ((v == "click" || v == "press" || v == "slide") && argc != 1)
            return fail(v + " needs one target");
        if (v == "release" && argc != 0) return fail("release takes nothing");
        if (v == "key" && (argc != 1 || KeyFromName(words[1]) == KeyCode::None))
            return fail("key needs a key name (space, escape, return, a letter or a digit)");
        if (v == "clock") {
            if (argc != 1)
                return fail("clock needs +SECONDS or a local time like 2026-12-23T09:00:00");
            if (words[1][0] == '+') {
                if (!ParseSeconds(words[1].substr(1), secs))
                    return fail("clock +SECONDS needs a number");
            } else if (!ParseIsoLocal(words[1])) {
                return fail("clock needs +SECONDS or a local time like 2026-12-23T09:00:00");
            }
        }
        if (v == "screenshot" && argc != 1) return fail("screenshot needs a file name");
        if (v == "dump" && argc > 1) return fail("dump takes at most a file name");
        if (v == "expect") {
            if (argc < 1) return fail("expect needs what to check");
            const std::string& w = words[1];
            if (w == "scene" && argc != 2)
                return fail("expect scene needs a scene name");
            else if (w == "pref" && argc < 3)
                return fail("expect pref needs KEY VALUE");
            else if (w == "text" && argc < 2)
                return fail("expect text needs TARGET TEXT");
            else if (w == "active" && (argc != 3 || (words[3] != "true" && words[3] != "false")))
                return fail("expect active needs TARGET true|false");
            else if (w != "scene" && w != "pref" && w != "text" && w != "active" &&
                     !Expectations().count(w))
                return fail("unknown expectation '" + w + "'");
        }
        out.push_back({n, std::move(words)});
    }
    return out;
}

void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) host_.frame();
}

bool ScriptRunner::PointerTo(const std::string& target, bool held, std::string* failure) {
    GameObject* o = FindTarget(target);
    if (!o || !o->activeInHierarchy()) {
        *failure = fmt::format("no active target '{}'", target);
        return false;
    }
    auto p = ScreenPoint(o);
    if (!p) {
        *failure = fmt::format("target '{}' is not on the screen", target);
        return false;
    }
    Input::SetPointer(*p, held);
    return true;
}

bool ScriptRunner::Execute(const Command& c, std::string* failure) {
    const auto& w = c.words;
    const std::string& v = w[0];
    if (v == "wait") {
        double s = std::stod(w[1]);
        Frames((int)std::llround(s * 60.0));
    } else if (v == "click") {
        if (!PointerTo(w[1], true, failure)) return false;
        Frames(1);
        Input::SetPointer(Input::mousePosition(), false);
        Frames(1);
    } else if (v == "press" || v == "slide") {
        if (!PointerTo(w[1], true, failure)) return false;
        Frames(1);
    } else if (v == "release") {
        Input::SetPointer(Input::mousePosition(), false);
        Frames(1);
    } else if (v == "key") {
        KeyCode k = KeyFromName(w[1]);
        Input::PressKey(k);
        Frames(1);
        Input::ReleaseKey(k);
    } else if (v == "clock") {
        ManualClock* clock = Services::manualClock();
        if (!clock) {
            *failure = "the wall clock cannot be moved in this run";
            return false;
        }
        if (w[1][0] == '+')
            clock->Advance(std::stod(w[1].substr(1)));
        else
            clock->Set(*ParseIsoLocal(w[1]));
    } else if (v == "dump") {
        std::string json = DumpScene().dump(2);
        if (w.size() > 1) {
            std::ofstream f(w[1]);
            f << json << "\n";
            if (!f) {
                *failure = "cannot write " + w[1];
                return false;
            }
        } else {
            out_ << json << std::endl;
        }
    } else if (v == "screenshot") {
        std::string error;
        if (!host_.screenshot || !host_.screenshot(w[1], &error)) {
            *failure =
                "screenshot failed: " + (host_.screenshot ? error : std::string("no renderer"));
            return false;
        }
    } else if (v == "expect") {
        const std::string& what = w[1];
        if (what == "scene") {
            std::string now = SceneManager::GetActiveScene().name;
            if (now != w[2]) {
                *failure = fmt::format("expected scene '{}', found '{}'", w[2], now);
                return false;
            }
        } else if (what == "pref") {
            std::string expected = c.rest(3);
            auto value = Services::prefs().Get(w[2]);
            std::string found = "(unset)";
            bool ok = !value && expected == "(unset)";
            if (value) {
                if (auto* i = std::get_if<int>(&*value)) {
                    found = std::to_string(*i);
                    ok = found == expected;
                } else if (auto* f = std::get_if<float>(&*value)) {
                    found = fmt::format("{}", *f);
                    try {
                        ok = std::abs(std::stod(expected) - *f) < 1e-4;
                    } catch (...) {
                        ok = false;
                    }
                } else {
                    found = std::get<std::string>(*value);
                    ok = found == expected;
                }
            }
            if (!ok) {
                *failure =
                    fmt::format("expected pref {} = '{}', found '{}'", w[2], expected, found);
                return false;
            }
        } else if (what == "text") {
            GameObject* o = FindTarget(w[2]);
            std::string expected = c.rest(3);
            std::string found = o ? TextOf(o) : "(no such object)";
            if (found != expected) {
                *failure = fmt::format("expected text of '{}' to be '{}', found '{}'", w[2],
                                       expected, found);
                return false;
            }
        } else if (what == "active") {
            GameObject* o = FindTarget(w[2]);
            bool active = o && o->activeInHierarchy();
            bool want = w[3] == "true";
            if (active != want) {
                *failure = fmt::format("expected '{}' active {}, found {}", w[2], w[3],
                                       o ? (active ? "true" : "false") : "no such object");
                return false;
            }
        } else {
            return Expectations()[what](c, *this, failure);
        }
    } else {
        return Commands()[v](c, *this, failure);
    }
    return true;
}

int ScriptRunner::Run(const std::vector<Command>& commands) {
    int failures = 0;
    for (const Command& c : commands) {
        std::string failure;
        bool ok = false;
        try {
            ok = Execute(c, &failure);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (!ok) {
            ++failures;
            err_ << fmt::format("line {}: {}: {}", c.line, c.rest(0), failure) << std::endl;
        }
    }
    return failures;
}
