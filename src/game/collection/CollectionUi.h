#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace lf {

class GameObject;
class UiManager;

// The feedback every collection screen gives through the HUD: its sounds on
// the menu source, a refusal's alert and failure haptic, the money it reads
// and the money widget's call for more.
class CollectionUi {
public:
    // Plays one of the HUD's clips (clickAc, selectAc, alertAc) on its menu source.
    static void Play(Asset<AudioClip> UiManager::*clip);
    // A refused action: alert sound and failure haptic.
    static void Refuse();
    static int Money();
    // Tells the money widget that a price was not met ("AddMoney").
    static void AskForMoney();
    static void Show(const Ref<GameObject>& go, bool isShown);
};

}  // namespace lf
