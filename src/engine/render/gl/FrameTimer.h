#pragma once
#include <array>
#include <cstddef>

namespace lf {

// The last frames' times, for the overlay's average and worst figures.
class FrameTimer {
public:
    static constexpr size_t kFrames = 120;

    void Add(float seconds);
    float averageMs() const;
    float worstMs() const;
    size_t count() const { return count_; }

private:
    std::array<float, kFrames> seconds_{};
    size_t next_ = 0;
    size_t count_ = 0;
};

}  // namespace lf
