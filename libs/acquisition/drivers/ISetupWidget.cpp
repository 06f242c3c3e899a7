#include "acquisition/drivers/ISetupWidget.h"

namespace Tvl::OrvixShared {

ISetupWidget::~ISetupWidget() = default;

void ISetupWidget::validate(bool &bContinue)
{
    bContinue = true;
}

} // namespace Tvl::OrvixShared
