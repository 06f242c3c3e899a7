#include "util/widgets/AppCursor.h"

#include <QApplication>
#include <QCursor>

namespace Tvl::AppUtil {

void setWaitCursor()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QApplication::processEvents();
}

void restoreCursor()
{
    QApplication::restoreOverrideCursor();
    QApplication::processEvents();
}

} // namespace Tvl::AppUtil
