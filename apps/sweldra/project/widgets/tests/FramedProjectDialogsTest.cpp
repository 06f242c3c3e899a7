// The Add Files wizard, every page of it on both of its ways (raw data and point files), on the
// screens of laptops framed by a window manager: the frame and every button on the screen.

#include "BoxAnswerer.h"
#include "FlatSeabedSurvey.h"
#include "FramedScreenTests.h"
#include "WriterFixtures.h"

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/widgets/wizard/AddFilesWizard.h"
#include "project/widgets/wizard/PageAddFiles.h"
#include "project/widgets/wizard/PageRawConfig.h"
#include "project/widgets/wizard/PageSelectFolder.h"
#include "mbeproc/widgets/MbeProcSettingsWidget.h"
#include "testing/FileDialogPicker.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using WriterFixtures::makePing;

namespace {

class SweldraProjectOnFramedScreen : public Tvl::Testing::OnFramedScreen
{
protected:
    void SetUp() override
    {
        Tvl::Testing::OnFramedScreen::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("src"))));
        pointFile = dir.filePath(QStringLiteral("src/line1.tvlres"));
        ASSERT_TRUE(WriterFixtures::writeResultFile(pointFile,
            { makePing(0.0, 0.0, 0.0, { { { 0.5, 0.5 }, -4.0 } }),
                makePing(60.0, 1.0, 0.0, { { { 1.5, 0.5 }, -4.0 } }) }));
        rawFile = dir.filePath(QStringLiteral("src/line1.tvlraw"));
        ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(rawFile, 5, 3, 36.0, 18.0));
        configFile = dir.filePath(QStringLiteral("survey.xml"));
        ASSERT_TRUE(FlatSeabedSurvey::writeConfiguration(configFile));
    }

    QTemporaryDir dir;
    QString pointFile;
    QString rawFile;
    QString configFile;
};

} // namespace

TVL_FRAMED_SCREENS_RUN(SweldraProjectOnFramedScreen)

// Raw data goes through Processing Settings to the raw options, point files to the options.
TEST_F(SweldraProjectOnFramedScreen, EveryPageOfTheAddFilesWizard)
{
    for (const bool raw : { true, false }) {
        SCOPED_TRACE(raw ? "raw data" : "point files");
        AddFilesSetup caller;
        caller.newProject = true;
        caller.parentFolder = dir.path();
        caller.projectName = raw ? QStringLiteral("Raw") : QStringLiteral("Points");
        caller.lastFolder = dir.filePath(QStringLiteral("src"));
        AddFilesWizard wizard(caller, {}, {});
        BoxAnswerer messages(QMessageBox::Ok);
        // The wizard starts at its first page as it is shown.
        wizard.show();
        QStringList seen;
        for (int step = 0; step < 4 && wizard.currentPage(); ++step) {
            const QString title = wizard.currentPage()->title();
            seen << title;
            SCOPED_TRACE(title.toStdString());
            if (auto *files = qobject_cast<PageAddFiles *>(wizard.currentPage())) {
                if (raw)
                    files->rawButton()->click();
                files->AddFilesToList({ raw ? rawFile : pointFile });
            }
            EXPECT_TRUE(Tvl::Testing::framedOnScreen(
                wizard, shot(QStringLiteral("add_files_%1_%2").arg(raw ? "raw" : "points").arg(wizard.currentId()))));
            if (auto *settings = qobject_cast<PageRawConfig *>(wizard.currentPage())) {
                // A configuration, so that Next leads on.
                const Tvl::Testing::FileDialogPicker picker(configFile);
                settings->settingsWidget()->findChild<QPushButton *>(QStringLiteral("btnBrowseConfig"))->click();
            }
            const int id = wizard.currentId();
            if (wizard.nextId() == -1)
                break;
            wizard.next();
            if (wizard.currentId() == id)
                break;
        }
        EXPECT_EQ(seen.size(), raw ? 4 : 3) << seen.join(", ").toStdString();
        if (raw) {
            EXPECT_TRUE(seen.contains(QStringLiteral("Processing Settings"))) << seen.join(", ").toStdString();
        }
        wizard.reject();
    }
}
