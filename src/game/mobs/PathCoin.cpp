#include "game/mobs/PathCoin.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/mobs/Coin.h"
#include "game/player/Player.h"

namespace lf {

namespace {

bool isBurstRunning() { return Coin::ins && Coin::ins->isLockAdd; }

// Keeps the burst's start a coin's width inside the screen, so every icon
// is seen leaving it.
constexpr float kScreenMargin = 60;

}  // namespace

void PathCoin::Update() {
    if (isTaken || !spinT) return;
    if (!isRestKept_) {
        spinRest_ = spinT->localPosition();
        isRestKept_ = true;
    }
    time_ += Time::deltaTime();
    spinT->SetLocalEulerAngles({0, std::fmod(time_ * speedSpin, 360.0f), 0});
    spinT->SetLocalPosition(spinRest_ + Vec3(0, std::sin(time_ * bobSpeed) * bobHeight, 0));
}

void PathCoin::PickUp() {
    if (isTaken) return;
    isTaken = true;
    Sound::Play(coinAs.get(), pickupAc);
    Haptics::Light();
    Vanish();
    StartRoutine(FlyToCounter());
}

// The model and its zone go at once, so a later strike's ray passes through;
// the sparkle plays where it hung.
void PathCoin::Vanish() {
    if (glintPs) glintPs->Stop();
    if (sparklePs && spinT) sparklePs->transform().SetPosition(spinT->position());
    if (sparklePs) sparklePs->Play();
    if (coinGo) coinGo->SetActive(false);
    if (coinCol) coinCol->SetEnabled(false);
}

Vec3 PathCoin::BurstPoint() const {
    const Vec3 world = spinT ? spinT->position() : transform().position();
    const Camera* camera = Player::PlayingCamera();
    const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (!camera) return Vec3(screen * 0.5f, 0);
    const Vec3 s = camera->WorldToScreenPoint(world);
    if (s.z <= 0) return Vec3(screen * 0.5f, 0);
    const Vec2 margin = glm::min(Vec2(kScreenMargin), screen * 0.5f);
    return Vec3(glm::clamp(Vec2(s), margin, screen - margin), 0);
}

void PathCoin::PlaceStart(RectTransform& start) const { start.SetPosition(BurstPoint()); }

// One burst at a time: the HUD's coins are shared, so a coin taken while
// another's money is still flying waits for it to land. The money counter,
// hidden during play, shows while the coins fly to it.
Routine PathCoin::FlyToCounter() {
    while (isBurstRunning()) co_await WaitFrame{};
    Coin* hud = Coin::ins.get();
    UiManager* ui = UiManager::ins.get();
    if (!hud || !hud->pos0) {
        // A scene without the HUD burst still pays the coin.
        if (ui) ui->AddMoney(value);
        co_return;
    }
    if (ui) ui->SetActiveMoney(true);
    PlaceStart(*hud->pos0);
    hud->AddCoinAnim(value);
    hud->StartAnim(*hud->pos0);
    while (isBurstRunning()) co_await WaitFrame{};
    co_await WaitSeconds{kCounterLingerSeconds};
    ui = UiManager::ins.get();
    const bool isPlaying = GameLogic::ins && GameLogic::ins->isGame;
    if (ui && isPlaying && !isBurstRunning()) ui->SetActiveMoney(false);
}

void PathCoin::VisitFields(FieldVisitor& v) {
    v("value", value);
    if (value < 1) v.Reject("value", "must be a whole number of 1 or more");
    v("coinGo", coinGo);
    v("spinT", spinT);
    v("coinCol", coinCol);
    v("glintPs", glintPs);
    v("sparklePs", sparklePs);
    v("coinAs", coinAs);
    v("pickupAc", pickupAc);
    v("speedSpin", speedSpin);
    v("bobHeight", bobHeight);
    v("bobSpeed", bobSpeed);
    v("isTaken", isTaken);
}

}  // namespace lf
