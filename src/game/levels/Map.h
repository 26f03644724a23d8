#pragma once
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/levels/Step.h"

namespace lf {

class Animator;
class AudioSource;
class Image;
class ProgressEvent;
class Text;

// The world map: ten level icons of the current group of ten, the dotted
// paths between them, the current and next world's icons and the bonus
// icon with its own path. Shown after every won level, it marks the level
// done, grows the path to the next icon dot by dot and lights it; after the
// fifth level of a group it offers a bonus level for a video instead. The
// menu opens it too.
//
// It owns the bonus-level flag: the level being built or played is a bonus
// level. The flag is not saved; a bonus level left by quitting is gone.
//
// The panel's show clip calls SetMap as it begins and Done as it ends.
class Map : public Component {
public:
    LF_COMPONENT(Map)

    Ref<GameObject> mapGo;
    Ref<Animator> mapAnim;  // bool "isActive"
    Ref<Image> currentWorldIconIm;
    Ref<Image> nextWorldIconIm;
    Asset<Sprite> prevS;
    Asset<Sprite> currentS;
    Asset<Sprite> nextS;
    std::vector<Ref<Image>> iconsIm;  // ten level icons, then the bonus icon
    std::vector<Ref<GameObject>> iconGo;
    std::vector<Ref<GameObject>> doneGo;       // per level icon: the collected mark
    std::vector<Ref<Animator>> iconsAnim;      // bool "isActive", trigger "Done"; the last is the bonus icon's
    std::vector<Step> steps;                   // path i leads to icon i; 10 runs on; the last leads to the bonus
    Vec4 activeStepCol{1, 1, 1, 1};
    Vec4 unactiveStepCol{1, 1, 1, 0.4f};
    Ref<AudioSource> mapAs;
    Asset<AudioClip> activeAc;
    Asset<AudioClip> stepAc;
    Ref<GameObject> buttonNextGo;
    Ref<GameObject> buttonCloseGo;
    Ref<GameObject> bgPanelGo;
    Ref<GameObject> exclusivePanelGo;
    Ref<Animator> exclusivePanelAnim;  // bool "isActive": the bonus offer
    const ProgressEvent* findEvent = nullptr;  // the current level's, as IsShow last found it
    int typeActive = 0;                        // 0 after a won level, 1 from the menu
    int levelRound = 0;
    int currentLevelId = 0;
    const ProgressEvent* progressEvent = nullptr;  // of the icon being set
    bool isProgress = false;
    float stepTime = 0.08f;
    float timeDoneAnim = 0.4f;
    float currentDoneTime = 0;
    AnimationCurve doneCurve;
    bool isExclusiveLevel = false;
    float timeActiveButtonNext = 0.4f;
    bool prevStateProgressBarActive = false;
    std::vector<Ref<Text>> iconsTextUi;  // the level numbers on the ten icons

    static constexpr int kLevelIcons = 10;

    bool IsActive() const;
    void SetIsActive(bool isActive);
    // Always true: the map follows every won level. Refreshes findEvent.
    bool IsShow();
    void Active(int type, bool isActive);
    void SetMap();
    void Done();
    void ClickPlayExclusiveLevel(bool isRv);
    void PlayExclusiveLevel();
    void ClickButtonNext();
    void ClosePanemAction();
    void ClickButtonActivePAnel();
    void ActiveButtonNext();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    Routine DoneAnim();
    Routine BonusPathAnim();
    Routine GrowPath(Step* path, int dots);
    void LightNextIcon(int level);
    void SetIcon(int i, int level);
    const Asset<Sprite>& BigIcon(int level, const Asset<Sprite>& otherwise);
    void ReadEvent(int level);
    void ClickFeedback() const;
    void PlayActive() const;
    void SetOffer(bool isShown);
    Image* Icon(int i) const;
    Animator* IconAnim(int i) const;
    GameObject* DoneMark(int i) const;
    Step* Path(int i);
    Step* BonusPath();
    int IconCount() const { return static_cast<int>(iconsIm.size()); }
};

}  // namespace lf
