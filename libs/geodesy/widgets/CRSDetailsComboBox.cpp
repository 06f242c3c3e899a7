#include "geodesy/widgets/CRSDetailsComboBox.h"

namespace Tvl::GeoWidgets {

void CRSDetailsComboBox::focusOutEvent(QFocusEvent *) { }

} // namespace Tvl::GeoWidgets
