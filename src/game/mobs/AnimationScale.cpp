/*
 * Drives one object's scale from a single routine that covers both the loop and the ease back.
 * _isActive holds what callers want, while isActiveAnim tells that Pulse is running; Active and
 * OnEnable both look at it before they start Pulse. Switching off only clears _isActive, and Pulse
 * finds that out on its next pass and moves on to the ease.
 */
#include "game/mobs/AnimationScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace lf {

void AnimationScale::SetIsActive(bool value) {
    if (value) return Active();
    _isActive = false;
}

void AnimationScale::Active() {
    if (_isActive) return;
    _isActive = true;
    objectT = &transform();
    // On an inactive object only the flag is set here; OnEnable starts the routine once the object
    // comes on.
    if (!isActiveAnim && gameObject().activeInHierarchy()) StartRoutine(Pulse());
}

void AnimationScale::OnEnable() {
    if (!_isActive || isActiveAnim) return;
    objectT = &transform();
    StartRoutine(Pulse());
}

void AnimationScale::SetScale(float factor) {
    if (objectT) objectT->SetLocalScale(Vec3(factor));
}

Routine AnimationScale::Pulse() {
    isActiveAnim = true;
    currentTime = 0;
    while (_isActive && isActiveAnim) {
        if (currentTime < 1) {
            currentTime += Time::deltaTime() * speed;
            SetScale(animCurve.Evaluate(currentTime));
        } else {
            // The wrap takes a frame of its own, which keeps the last scale. With steps of 0.4 the
            // time runs 0.4, 0.8, 1.2, then 0, so the curve may be read a little past 1.
            currentTime = 0;
        }
        co_await WaitEndOfFrame{};
    }
    // Both ends are read once, before the ease changes the scale, so each step blends between
    // fixed values.
    const Vec3 from = objectT ? objectT->localScale() : Vec3(1);
    const Vec3 rest = Vec3(animCurve.Evaluate(0));
    while (currentTime <= 1) {
        currentTime += Time::deltaTime() * speed;
        if (objectT) objectT->SetLocalScale(glm::mix(from, rest, std::clamp(currentTime, 0.0f, 1.0f)));
        co_await WaitEndOfFrame{};
    }
    isActiveAnim = false;
}

void AnimationScale::VisitFields(FieldVisitor& v) {
    v("objectT", objectT);
    v("animCurve", animCurve);
    v("speed", speed);
    v("currentTime", currentTime);
    v("isActive", _isActive);
    v("isActiveAnim", isActiveAnim);
}

void AnimationScale::VisitOperations(OperationVisitor& v) {
    v("Active", this, &AnimationScale::Active);
    v("Deactive", this, &AnimationScale::Deactive);
    v("IsActive", this, &AnimationScale::SetIsActive);
}

}  // namespace lf
