#include "util/widgets/AppCursor.h"

#include "util/widgets/WidgetUtils.h"

namespace Tvl::AppUtil {

// The start-up helpers offer the same wait cursor as the widget helpers; one implementation.
void setWaitCursor()
{
    Util::setWaitCursor();
}

void restoreCursor()
{
    Util::restoreCursor();
}

} // namespace Tvl::AppUtil
