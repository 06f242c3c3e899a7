#pragma once

// Every page of a wizard, each as the wizard starts at it, checked on the framed screen as
// framedOnScreen checks a window. Links suite_x11 and tvl_util_widgets.

#include "FramedScreenTests.h"

#include <QWizard>

namespace Tvl::Testing {

inline ::testing::AssertionResult everyPageFramedOnScreen(QWizard &wizard, const QString &shot)
{
    const QList<int> pages = wizard.pageIds();
    if (pages.isEmpty())
        return ::testing::AssertionFailure() << "the wizard has no pages";
    for (const int id : pages) {
        wizard.setStartId(id);
        wizard.restart();
        ::testing::AssertionResult fits = framedOnScreen(wizard, framedShot(shot + QStringLiteral("_%1").arg(id)));
        if (!fits)
            return fits << " on the page \"" << wizard.page(id)->title().toStdString() << "\"";
    }
    return ::testing::AssertionSuccess();
}

} // namespace Tvl::Testing
