// One frame of the host with 10,000 running tweens (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include "platform/GameHost.h"
#include "platform/Tweens.h"

using namespace vd;

static void BM_FrameWith10000Tweens(benchmark::State& state) {
    GameHost host;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::Create("t");
        // A mix of the kinds the game runs: moves, scales, fades of a sprite.
        switch (i % 3) {
            case 0: Tweens::DOLocalMove(o->transform(), {5, 3, 0}, 2)->SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tweens::DOScale(o->transform(), 1.2f, 1)->SetEase(Ease::OutBack)->SetLoops(-1); break;
            default: Tweens::DOFade(*o->AddComponent<SpriteRenderer>(), 0, 1.5f)->SetLoops(-1, LoopType::Yoyo); break;
        }
    }
    host.Step(1.0 / 60);
    for (auto _ : state) host.Step(1.0 / 60);
    state.counters["tweens"] = host.tweens().ActiveCount();
}
BENCHMARK(BM_FrameWith10000Tweens)->Arg(10000)->Unit(benchmark::kMicrosecond);
