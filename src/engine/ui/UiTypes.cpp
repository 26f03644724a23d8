/*
 * Makes the UI known to the engine: component types go to TypeRegistry and the sprite loader to
 * Assets. The animation types are registered first, as UiPanel works through an Animator. Sprite
 * assets are then loaded by SpriteLoader::Load.
 */
#include "engine/ui/UiTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/core/Asset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/SwipeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPanel.h"

namespace lf {

void RegisterUiTypes() {
    RegisterAnimTypes();
    TypeRegistry::Add<RectTransform>();
    TypeRegistry::Add<Canvas>();
    TypeRegistry::Add<CanvasGroup>();
    TypeRegistry::Add<Image>();
    TypeRegistry::Add<Text>();
    TypeRegistry::Add<Button>();
    TypeRegistry::Add<UiPanel>();
    TypeRegistry::Add<SwipeArea>();
    Assets::RegisterLoader<Sprite>(&SpriteLoader::Load);
}

}  // namespace lf
