/*
 * Clamps the master volume; NaN fails the comparison and gives 0.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace lf {

void AudioListener::SetVolume(float volume) { volume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f; }

}  // namespace lf
