#pragma once
#include "engine/core/EventHook.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

// Calls an operation with the one argument an animation event carries,
// converted to the operation's shape; an operation that wants an argument
// the event lacks gets zero, false or an empty string.
class OperationCall {
public:
    static void Invoke(const Operation& op, const StaticArg& arg);

private:
    static int IntOf(const StaticArg& arg);
    static float FloatOf(const StaticArg& arg);
};

}  // namespace lf
