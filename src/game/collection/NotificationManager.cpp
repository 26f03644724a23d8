/*
 * Queues toast texts and keeps the one being shown at the front until it ends. A new text is shown
 * at once only if the toast is free.
 */
#include "game/collection/NotificationManager.h"

#include "game/collection/Notification.h"

namespace lf {

void NotificationManager::ActiveMissionNotification(const std::string& notifi) {
    missionNotifications.push_back(notifi);
    if (mission && !mission->isShow) mission->Active(missionNotifications.front());
}

void NotificationManager::EndShowMissionNotification() {
    // The front is the text just seen; dropping it first keeps it from being shown again.
    if (!missionNotifications.empty()) missionNotifications.pop_front();
    if (mission && !mission->isShow && !missionNotifications.empty()) mission->Active(missionNotifications.front());
}

void NotificationManager::VisitFields(FieldVisitor& v) { v("mission", mission); }

void NotificationManager::VisitOperations(OperationVisitor& v) {
    v("EndShowMissionNotification", this, &NotificationManager::EndShowMissionNotification);
}

}  // namespace lf
