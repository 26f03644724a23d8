#pragma once
// FileError moved to the core, where the bounded file reader throws it; this
// name stays so platform code keeps including it from here.
#include "engine/core/FileError.h"
