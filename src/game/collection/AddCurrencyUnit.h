#pragma once
#include "engine/core/Component.h"

namespace lf {

// Something a button grants, plainly or with a video's multiplier.
class AddCurrencyUnit : public Component {
public:
    virtual void GetCurrency(bool isRv) = 0;

protected:
    AddCurrencyUnit() = default;
};

}  // namespace lf
