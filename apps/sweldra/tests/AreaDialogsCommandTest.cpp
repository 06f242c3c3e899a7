#include "SweldraProjectMaker.h"
#include "WriterFixtures.h"

#include "areas/DiaValidationRules.h"
#include "areaselection/DiaSelectArea.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "testing/ModalAnswer.h"
#include "testing/YesNoPrompt.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString surface(const QString &path)
{
    std::vector<Tvl::Data::PingResult> pings;
    for (int i = 0; i < 5; ++i)
        pings.push_back(WriterFixtures::makePing(1.7e9 + i, i + 0.5, 0.5, { { { i + 0.5, 0.5 }, -5.0 } }));
    EXPECT_TRUE(WriterFixtures::writeResultFile(path, pings));
    return path;
}

Tvl::Util::GeometryEntry square(const QString &name)
{
    Tvl::Util::GeometryEntry e;
    e.name = name;
    e.line.setRectXY(0, 0, 4, 4);
    return e;
}

// The window's action of that name, enabled and triggered.
void trigger(MainWindow &window, const char *name)
{
    QAction *action = window.findChild<QAction *>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    action->setEnabled(true);
    action->trigger();
}

} // namespace

TEST(AreaDialogsCommandTest, RecentAreasAndQualitySettingsReachTheProject)
{
    QTemporaryDir folder;
    QCoreApplication::setOrganizationName(QStringLiteral("TvlTest"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraAreaDialogsTest"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings().clear();
    const QString index = makeQuayProject(folder.path(), QStringList { surface(folder.filePath("a.tvlres")) });
    ASSERT_FALSE(index.isEmpty());
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    ASSERT_TRUE(window.loadProject(index));
    ProjectManagement &project = window.project();
    const int32_t first = project.selectedAreas().addNew(square("Berth"));
    const int32_t second = project.selectedAreas().addNew(square("Quay"));

    // Recent...: the dialog's choice becomes the current area and the list is written.
    {
        Tvl::Testing::ModalAnswer<DiaSelectArea> answer([second](DiaSelectArea &areas) {
            areas.selectByIds({ second });
            areas.accept();
        });
        trigger(window, "actionLoad_Recent_Area");
        EXPECT_EQ(answer.answered(), 1);
    }
    EXPECT_EQ(project.currentSelectedAreaId(), second);
    EXPECT_TRUE(QFile::exists(project.getSelectedAreasFilePath()));

    // Quality Settings...: the boundary chosen in the dialog becomes the rules' boundary.
    {
        Tvl::Testing::ModalAnswer<DiaValidationRules> answer([first](DiaValidationRules &rules) {
            auto *boundary = rules.findChild<QComboBox *>("cmbSurveyBoundary");
            boundary->setCurrentIndex(boundary->findData(first));
            rules.accept();
        });
        trigger(window, "actionValdation_Rules");
        EXPECT_EQ(answer.answered(), 1);
    }
    EXPECT_EQ(project.surveyBoundaryId(), first);
}
