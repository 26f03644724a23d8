#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/SingleInstance.h"

namespace lf {

class RectTransform;
class Text;

// Coin icons that burst out of a point of the screen and fly one by one
// into the money counter, each bringing its whole-number share of
// `addCoin`. The scene sets the amount (AddCoinAnim) and then starts the
// flight from a rectangle (StartAnim). Shares whose coin has not arrived
// when the flight time is up are not added.
class Coin : public Component, public SingleInstance<Coin> {
public:
    LF_COMPONENT(Coin)

    Ref<Text> coinTextUi;
    int addCoin = 0;
    std::vector<Ref<RectTransform>> coinUnit;  // the flight times allow at most 8
    Ref<RectTransform> coinPosParent;
    std::vector<Ref<RectTransform>> pos1;  // one burst position per coin
    Ref<RectTransform> pos0;
    Ref<RectTransform> pos2;  // the counter; its size is the coins' last size
    Vec2 size1{0, 0};
    bool isLockAdd = false;
    EventHook<> onEndAddCoin;

    static constexpr float kBurstSeconds = 0.2f;
    static constexpr float kBurstPauseSeconds = 0.5f;
    static constexpr float kFlightSeconds = 0.75f;
    static constexpr float kFlightStepSeconds = 0.1f;
    static constexpr float kCollectDistance = 0.5f;

    void Awake() override;
    void AddCoinAnim(int value) { addCoin = value; }
    void StartAnim(RectTransform& pos);
    void AddCoin(int value);

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    Routine Fly();
    void ShowCoins(bool isShown);
    Vec3 StartPoint() const;
    Vec3 Burst(size_t coin) const;
    void BurstStep(float t);
    void FlightStep(float t);
};

}  // namespace lf
