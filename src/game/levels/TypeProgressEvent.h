#pragma once

namespace lf {

enum class TypeProgressEvent { Info = 0, Action = 1 };

}  // namespace lf
