#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace lf {

class AudioSource;
class Scene;

// The sound of one scene: the mixer its sources play on and the per-frame
// hand-over of their settings. Before the frame's updates it pushes each
// enabled source's volume, pitch and loop flag to its voices, then lets the
// mixer run the frame's unscaled time (sound is not slowed by slow motion).
class AudioSystem final : public Subsystem {
public:
    AudioSystem();
    // The scene's audio system, made with a null backend when it has none.
    static AudioSystem& For(Scene& scene);

    AudioMixer& mixer() const { return *mixer_; }
    // Sources forget the voices of the mixer they leave; null keeps the current one.
    void SetMixer(std::shared_ptr<AudioMixer> mixer);

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    size_t sourceCount() const { return sources_.size(); }

    void BeforeUpdate() override;

private:
    std::shared_ptr<AudioMixer> mixer_;
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace lf
