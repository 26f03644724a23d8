/*
 * Passes the skin's references to a field visitor; the includes complete types the header only
 * forward-declares.
 */
#include "game/collection/Arms.h"

#include "game/persistence/Parameter.h"
#include "game/player/CharacterIkAnim.h"

namespace lf {

void Arms::VisitFields(FieldVisitor& v) {
    v("parameter", parameter);
    v("armsGo", armsGo);
    v("armsT", armsT);
    v("ikAnim", ikAnim);
}

}  // namespace lf
