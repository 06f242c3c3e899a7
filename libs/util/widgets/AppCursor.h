#pragma once

// The application's wait cursor, shown at once. Each setWaitCursor needs one restoreCursor.
namespace Tvl::AppUtil {

void setWaitCursor();
void restoreCursor();

} // namespace Tvl::AppUtil
