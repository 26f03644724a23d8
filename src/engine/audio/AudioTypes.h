#pragma once

namespace lf {

// Registers the audio components and the loader of sound files (.wav).
// Idempotent.
void RegisterAudioTypes();

}  // namespace lf
