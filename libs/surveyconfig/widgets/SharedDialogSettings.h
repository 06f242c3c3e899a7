#pragma once

#include "util/widgets/AppStartup.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace Tvl::SurveyConfigWidgets {

// The settings file that the editor's dialogs share with every program of the suite.
inline std::shared_ptr<QSettings> sharedDialogSettings()
{
    return AppUtil::settingsFile(QStringLiteral("TarvelinGlobal.ini"));
}

} // namespace Tvl::SurveyConfigWidgets
