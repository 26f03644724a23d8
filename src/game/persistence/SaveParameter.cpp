/*
 * Builds saved entries from loose values or from a scene Parameter, copying its three saved fields
 * so later changes to the item do not reach the entry.
 */
#include "game/persistence/SaveParameter.h"

#include "game/persistence/Parameter.h"

namespace lf {

SaveParameter::SaveParameter(std::string name, int progress, bool isSelect)
    : name(std::move(name)), progress(progress), isSelect(isSelect) {}

SaveParameter::SaveParameter(const Parameter& parameter)
    : name(parameter.name), progress(parameter.progress), isSelect(parameter.isSelect) {}

}  // namespace lf
