#pragma once

namespace lf {

// Descriptive kind of a section; nothing in the game reads it.
enum class TypeSection { Start = 0, Middle = 1, Finish = 2, Jump = 3 };

}  // namespace lf
