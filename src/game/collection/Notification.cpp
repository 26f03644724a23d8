/*
 * Shows and hides the mission toast, with isShow telling NotificationManager whether it is free.
 * Active raises the flag; Deactive lowers it and then asks the manager for the next queued text,
 * which may bring the toast straight back.
 */
#include "game/collection/Notification.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Text.h"
#include "game/collection/NotificationManager.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"

namespace lf {

void Notification::Active() {
    if (UiManager* ui = UiManager::ins.get()) Sound::Play(ui->menuAs.get(), ui->completeAc);
    Haptics::Light();
    if (panelGo) panelGo->SetActive(true);
    isShow = true;
}

void Notification::Active(const std::string& text) {
    if (nameTextUI) nameTextUI->SetText(text);
    Active();
}

void Notification::Deactive() {
    Haptics::Light();
    if (panelGo) panelGo->SetActive(false);
    isShow = false;
    // Must come after isShow is cleared, because the manager puts the next text only on a toast
    // that is not showing.
    if (NotificationManager::ins) NotificationManager::ins->EndShowMissionNotification();
}

void Notification::VisitFields(FieldVisitor& v) {
    v("panelGo", panelGo);
    v("nameTextUI", nameTextUI);
    v("isShow", isShow);
}

void Notification::VisitOperations(OperationVisitor& v) {
    v("Active", this, static_cast<void (Notification::*)()>(&Notification::Active));
    v("Deactive", this, &Notification::Deactive);
}

}  // namespace lf
