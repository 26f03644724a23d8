#pragma once

namespace lf {

// The enemy's expressions; they index the face textures.
enum class TypeFace { Angry = 0, Fear = 1, Dead = 2 };

}  // namespace lf
