#pragma once
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/SingleInstance.h"

namespace lf {

class Notification;

// The queue of mission toasts: shown one at a time, in the order the
// missions were completed.
class NotificationManager : public Component, public SingleInstance<NotificationManager> {
public:
    LF_COMPONENT(NotificationManager)

    std::deque<std::string> missionNotifications;
    Ref<Notification> mission;

    NotificationManager() { SkipFrameHooks(); }
    void Awake() override { ins = this; }
    void ActiveMissionNotification(const std::string& notifi);
    void EndShowMissionNotification();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
