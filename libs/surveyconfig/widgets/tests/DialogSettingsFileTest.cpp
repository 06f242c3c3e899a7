#include "surveyconfig/widgets/DiaImportItems.h"
#include "surveyconfig/widgets/DiaMounting.h"
#include "surveyconfig/widgets/DiaMoveOffsets.h"
#include "testing/ScopedHome.h"
#include "util/widgets/AppStartup.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Tvl::SurveyConfigWidgets;

namespace {

// The editor's dialogs share their sizes and choices across the suite, in the suite's file.
TEST(SurveyConfigDialogSettings, TheDialogsKeepTheirSettingsInTheSuitesFile)
{
    Tvl::Testing::ScopedHome home;
    struct Case
    {
        const char *group;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Case cases[] = {
        { "DiaImportItems", [] { return std::make_unique<DiaImportItems>(nullptr); } },
        { "DiaMounting", [] { return std::make_unique<DiaMounting>(1.0, 2.0, 3.0); } },
        { "DiaMoveOffsets", [] { return std::make_unique<DiaMoveOffsets>(); } },
    };
    for (const Case &c : cases) {
        const QString key = QStringLiteral("SurveyConfigDialog/%1/geometry").arg(c.group);
        std::unique_ptr<QDialog> dialog = c.make();
        dialog->resize(432, 321);
        dialog->show();
        dialog->reject();
        EXPECT_FALSE(QSettings().contains(key)) << c.group;
        const auto shared = Tvl::AppUtil::settingsFile(QStringLiteral("TarvelinGlobal.ini"));
        EXPECT_TRUE(shared->contains(key)) << c.group;

        std::unique_ptr<QDialog> again = c.make();
        EXPECT_EQ(again->size(), QSize(432, 321)) << c.group;
    }
}

} // namespace
