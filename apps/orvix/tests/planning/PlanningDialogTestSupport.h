#pragma once

#include "testing/WidgetScreenshot.h"

#include <QSettings>
#include <QString>

namespace PlanningDialogTestSupport {

using Tvl::Testing::screenshot;

// A dialog's settings group as on first use.
inline void forgetSettings(const QString &group)
{
    QSettings().remove(group);
}

} // namespace PlanningDialogTestSupport
