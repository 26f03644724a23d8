#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "game/collection/AddCurrencyUnit.h"

namespace lf {

// A money grant on its own: `addMoney`, or `addMoney` × `XRv` for a video,
// flown into the counter; the fly-in's end carries the won level on.
class AddMoney : public AddCurrencyUnit {
public:
    LF_COMPONENT(AddMoney)

    int addMoney = 0;
    int XRv = 1;

    void GetCurrency(bool isRv) override;

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
