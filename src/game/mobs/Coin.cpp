/*
 * Plays the coin reward: coins burst out from a start point, pause, then fly to the counter, and
 * money is added as each one lands. StartAnim sets the start and runs Fly, which calls BurstStep
 * and then FlightStep with the elapsed time. Both steps work out positions afresh from that time,
 * so they follow a start or a counter that moves meanwhile. isLockAdd is true for the whole run.
 */
#include "game/mobs/Coin.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"

namespace lf {

void Coin::Awake() {
    ins = this;
    // The first coin's size is kept as the size of all, because the flight changes sizes and the
    // next run must restore them.
    if (!coinUnit.empty() && coinUnit[0]) size1 = coinUnit[0]->sizeDelta;
    isLockAdd = false;
}

void Coin::StartAnim(RectTransform& pos) {
    if (coinPosParent) coinPosParent->SetPosition(pos.position());
    pos0 = &pos;
    StartRoutine(Fly());
}

void Coin::AddCoin(int value) {
    Haptics::Light();
    if (UiManager::ins) UiManager::ins->AddMoney(value);
}

Vec3 Coin::StartPoint() const { return pos0 ? pos0->position() : Vec3(0); }

Vec3 Coin::Burst(size_t coin) const {
    // A coin without a burst position stays at the start point during the burst.
    if (coin < pos1.size() && pos1[coin]) return pos1[coin]->position();
    return StartPoint();
}

void Coin::ShowCoins(bool isShown) {
    for (const auto& coin : coinUnit) {
        if (!coin) continue;
        coin->gameObject().SetActive(isShown);
        if (isShown) coin->SetSizeDelta(size1);
    }
}

void Coin::BurstStep(float t) {
    // Clamped because the last frame may carry t past the end, which would throw the coins beyond
    // their burst positions.
    const float fraction = std::clamp(t / kBurstSeconds, 0.0f, 1.0f);
    for (size_t i = 0; i < coinUnit.size(); ++i) {
        if (coinUnit[i]) coinUnit[i]->SetPosition(glm::mix(StartPoint(), Burst(i), fraction));
    }
}

void Coin::FlightStep(float t) {
    const Vec3 to = pos2 ? pos2->position() : Vec3(0);
    const Vec2 sizeTo = pos2 ? pos2->sizeDelta : size1;
    for (size_t i = 0; i < coinUnit.size(); ++i) {
        if (!coinUnit[i]) continue;
        // Higher indexes get shorter flights and land first. If the full flight were 1 s and the
        // step 0.1 s, coin 3 would take 0.7 s.
        const float duration = kFlightSeconds - kFlightStepSeconds * static_cast<float>(i);
        // A coin with no flight time left stays where the burst put it.
        const float fraction = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 0.0f;
        coinUnit[i]->SetPosition(glm::mix(Burst(i), to, fraction));
        coinUnit[i]->SetSizeDelta(glm::mix(size1, sizeTo, fraction));
    }
}

Routine Coin::Fly() {
    Haptics::Heavy();
    isLockAdd = true;
    const int coins = static_cast<int>(coinUnit.size());
    // Collection counts down from the last coin, the first to land.
    int next = coins - 1;
    ShowCoins(true);
    UiManager* ui = UiManager::ins.get();
    if (ui) Sound::Play(ui->moneyAs.get(), ui->moneyInAc);
    for (float t = 0; t < kBurstSeconds;) {
        t += Time::deltaTime();
        BurstStep(t);
        co_await WaitFrame{};
    }
    co_await WaitSeconds{kBurstPauseSeconds};
    // Fetched again because the manager may have changed during the waits.
    ui = UiManager::ins.get();
    if (ui) Sound::Play(ui->moneyAs.get(), ui->moneyOutAc);
    // Ends when every coin is handled or the flight time is over; with no coins, next starts at -1
    // and the loop is skipped, so the division by coins below never meets 0.
    for (float t = 0; t <= kFlightSeconds && next >= 0;) {
        t += Time::deltaTime();
        FlightStep(t);
        const Ref<RectTransform>& coin = coinUnit[static_cast<size_t>(next)];
        const Vec3 counter = pos2 ? pos2->position() : Vec3(0);
        // At most one coin is taken per frame, and an empty slot is passed over without adding
        // money.
        if (!coin || glm::distance(coin->position(), counter) < kCollectDistance) {
            if (coin) {
                AddCoin(addCoin / coins);
                coin->gameObject().SetActive(false);
            }
            --next;
        }
        co_await WaitFrame{};
    }
    ShowCoins(false);
    // Listeners run while isLockAdd is still true; it is cleared only after they return.
    onEndAddCoin.Invoke();
    isLockAdd = false;
}

void Coin::VisitFields(FieldVisitor& v) {
    v("coinTextUi", coinTextUi);
    v("addCoin", addCoin);
    v("coinUnit", coinUnit);
    v("coinPosParent", coinPosParent);
    v("pos1", pos1);
    // Checked once both lists have been visited, so their sizes are the ones compared.
    if (pos1.size() < coinUnit.size()) v.Reject("pos1", "needs one burst position per coin of 'coinUnit'");
    v("pos0", pos0);
    v("pos2", pos2);
    v("size1", size1);
    v("isLockAdd", isLockAdd);
    v("onEndAddCoin", onEndAddCoin);
}

void Coin::VisitOperations(OperationVisitor& v) {
    v("AddCoinAnim", this, &Coin::AddCoinAnim);
    v("StartAnim", this, &Coin::StartAnim);
    v("AddCoin", this, &Coin::AddCoin);
}

}  // namespace lf
