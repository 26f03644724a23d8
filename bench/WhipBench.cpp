// Cost of the whip's animator on the real content: at rest (one looping
// clip) against the hold pose, whose direction tree of nine poses each
// blends two reach lengths, eighteen clips over twenty bones.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/flow/GameTypes.h"
#include "game/weapons/Whip.h"

namespace {

using namespace lf;

void Animate(benchmark::State& state, bool isHold) {
    Log::SetQuiet(true);
    RegisterGameTypes();
    Assets::SetContentRoot(LASHFALL_SOURCE_CONTENT_DIR);
    PhysicsSettings::LoadFromContent();
    for (const char* name : {"whoosh", "crack"}) {
        Assets::Add<AudioClip>(std::string("sounds/") + name + ".wav", AudioClip::Create(name, 441, 1, 44100));
    }
    Scene scene;
    MainLoop loop(scene);
    GameObject& copy = Instantiate(*Assets::Load<Template>("weapons/whip/whip_base.json"));
    Animator& anim = *copy.GetComponent<Whip>()->whipAnim;
    anim.SetFloat("Length", 0.4f);
    anim.SetFloat("DirectionX", 0.15f);
    anim.SetFloat("DirectionY", -0.1f);
    anim.SetBool("isAtack1", isHold);
    if (isHold) anim.Play("Hold");
    anim.Evaluate(1.0f / 60);
    for (auto _ : state) anim.Evaluate(1.0f / 60);
    state.SetItemsProcessed(state.iterations());
}

void BM_WhipAnimatorAtRest(benchmark::State& state) { Animate(state, false); }
void BM_WhipAnimatorHolding(benchmark::State& state) { Animate(state, true); }
BENCHMARK(BM_WhipAnimatorAtRest);
BENCHMARK(BM_WhipAnimatorHolding);

}  // namespace

BENCHMARK_MAIN();
