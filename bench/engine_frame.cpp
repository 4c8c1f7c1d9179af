// One engine frame of a scene with 1,000 objects, each with a component that updates, runs a
// routine and a tween, against a bare loop over 1,000 virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/services/Log.h"

namespace {
class Spinner : public Component {
public:
    float angle = 0;
    int ticks = 0;
    void Start() override {
        StartCoroutine(Tick());
        Tweens::Scale(transform(), {1.2f, 1.2f, 1.0f}, 0.5f).SetLoops(-1, LoopType::PingPong);
    }
    void Update() override { angle += 1.0f; }
    // The loop has no end of its own: it hands control back at the co_await and is resumed on a
    // later frame, so each object adds the cost of one resume. Without the co_await it would never
    // return.
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await Wait::NextFrame();
        }
    }
};

void BM_EngineFrame1000(benchmark::State& state) {
    Debug::EchoToStderr(false);
    Engine::Reset();
    auto* root = GameObject::Create("Root");
    for (int i = 0; i < 1000; ++i) GameObject::Create("Obj", root)->AddComponent<Spinner>();
    // This frame is outside the timed loop, so the cost of starting the routines and tweens is not
    // counted.
    Engine::Frame(1.0f / 60.0f);  // every Start has run
    for (auto _ : state) Engine::Frame(1.0f / 60.0f);
    // Must match the number of objects made above, or the rate per object is wrong.
    state.SetItemsProcessed(state.iterations() * 1000);
    Engine::Reset();
}
BENCHMARK(BM_EngineFrame1000)->Unit(benchmark::kMicrosecond);

struct Base {
    // The objects are deleted through Base pointers, which needs a virtual destructor.
    virtual ~Base() = default;
    virtual void Update() = 0;
};
struct Derived : Base {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void BM_BareVirtualLoop1000(benchmark::State& state) {
    std::vector<std::unique_ptr<Base>> objs;
    for (int i = 0; i < 1000; ++i) objs.push_back(std::make_unique<Derived>());
    for (auto _ : state) {
        for (auto& o : objs) o->Update();
        // Makes the compiler treat the angles as read after every pass, so it cannot merge or drop
        // the additions.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BareVirtualLoop1000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
