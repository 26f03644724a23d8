#pragma once

namespace lf {

// Makes model files content: "models/enemy.gltf" loads as a Model, and its
// parts by name after a '#': "models/enemy.gltf#Body" as a Mesh,
// "models/enemy.gltf#walk" as an AnimationClip, "models/enemy.gltf#Meat" as a
// Material (its colour and image, with the game's flash and grey-out at 0).
// Call after RegisterRenderTypes and RegisterAnimTypes.
void RegisterModelTypes();

}  // namespace lf
