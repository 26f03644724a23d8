/*
 * Forwards each call to the LocalNotifications in the current scene's registry, looked up anew
 * each time, so the component keeps no pointer to the service. Update drives that service: it
 * delivers on a timer, then flushes every frame.
 */
#include "engine/services/NotificationsManager.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/ServiceRegistry.h"

namespace lf {

LocalNotifications& NotificationsManager::Service() const {
    return ServiceRegistry::Of(Scene::Current()).localNotifications();
}

void NotificationsManager::Initialize(std::vector<NotificationChannel> channels) {
    Service().Initialize(std::move(channels));
}

std::optional<LocalNotification> NotificationsManager::CreateNotification() const {
    return Service().CreateNotification();
}

PendingNotification* NotificationsManager::ScheduleNotification(const LocalNotification& notification) {
    return Service().ScheduleNotification(notification);
}

void NotificationsManager::CancelAllNotifications() { Service().CancelAllNotifications(); }

int64_t NotificationsManager::Now() const { return Service().Now(); }

void NotificationsManager::Update() {
    LocalNotifications& service = Service();
    // The next check counts from this frame, so a long stall gives one check and no backlog: after
    // one at 12.0 the next comes on the first frame at or past 17.0.
    if (Time::unscaledTime() >= nextDeliveryCheck_) {
        nextDeliveryCheck_ = Time::unscaledTime() + kDeliveryCheckSeconds;
        service.DeliverDue(ServiceRegistry::Of(Scene::Current()).desktopNotifier());
    }
    // Comes after delivery, so a schedule that delivery changed is written in the same frame.
    service.Flush();
}

void NotificationsManager::OnDestroy() {
    // Service() needs a current scene to find the registry; without one the last flush is skipped.
    if (Scene::HasCurrent()) Service().Flush();
}

}  // namespace lf
