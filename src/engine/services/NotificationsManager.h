#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/services/LocalNotification.h"
#include "engine/services/NotificationChannel.h"

namespace lf {

class LocalNotifications;

// The local-notification service as a component of the scene: initialise
// with channels, create, schedule, cancel all. Each frame it writes the
// schedule when it changed and, every few seconds of real time, delivers
// what has come due.
class NotificationsManager : public Component {
public:
    LF_COMPONENT(NotificationsManager)

    void Initialize(std::vector<NotificationChannel> channels);
    std::optional<LocalNotification> CreateNotification() const;
    PendingNotification* ScheduleNotification(const LocalNotification& notification);
    void CancelAllNotifications();
    // The service's clock: milliseconds since the Unix epoch, UTC.
    int64_t Now() const;

    void Update() override;
    void OnDestroy() override;
    void VisitFields(FieldVisitor&) override {}

    static constexpr float kDeliveryCheckSeconds = 5;

private:
    LocalNotifications& Service() const;
    float nextDeliveryCheck_ = 0;
};

}  // namespace lf
