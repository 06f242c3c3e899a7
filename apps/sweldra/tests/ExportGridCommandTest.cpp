#include "SweldraProjectMaker.h"

#include "appwidgets/gridexport/DiaExportGrid.h"
#include "shell/commands/ExportGridCommand.h"
#include "shell/MainWindow.h"
#include "testing/FullDisk.h"
#include "testing/MessageBoxNotes.h"
#include "testing/ModalAnswer.h"
#include "testing/YesNoPrompt.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

class ExportGridCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TvlTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraGridExportTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings().clear();
    }

    QTemporaryDir folder;
    QStringList messages;
    int dialogs = 0;
    // A success is told in a message box with an Open button.
    const Tvl::Testing::MessageBoxNotes boxes { messages };
    // What a test changes in the dialog before it is accepted.
    std::function<void(Tvl::AppWidgets::DiaExportGrid &)> choose;
    const Tvl::Testing::ModalAnswer<Tvl::AppWidgets::DiaExportGrid> answer {
        [this](Tvl::AppWidgets::DiaExportGrid &dialog) {
            ++dialogs;
            if (choose)
                choose(dialog);
            dialog.accept();
        }
    };
};

} // namespace

TEST_F(ExportGridCommandTest, TheKeptSettingsExportTheProjectGridAndTheOutcomeIsTold)
{
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    // No project, no point files: nothing at all.
    EXPECT_FALSE(ExportGridCommand(window, window.gridExportSettings(), window).open());
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(messages.isEmpty());

    const QString index = makeQuayProject(folder.path(), { surface(folder.filePath("a.tvlres"), 0, 20) });
    ASSERT_FALSE(index.isEmpty());
    ASSERT_TRUE(window.loadProject(index));
    const QString output = folder.filePath(QStringLiteral("quay.pts"));
    Tvl::Grid::Export::GridExportSettings &kept = window.gridExportSettings();
    kept.Format = QStringLiteral("TARVELIN - XYZ");
    kept.OutputFile = output;
    kept.ExportKML = false;
    kept.InputSelection = 1;
    QAction *command = window.findChild<QAction *>(QStringLiteral("actionExport_Gridded"));
    ASSERT_NE(command, nullptr);
    command->setEnabled(true);
    command->trigger();
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The exporting process completed in ")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(" seconds.\nPress Open to load the Export folder in the Explorer."));
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The cell of centre (10.5, 15.5) holds the soundings of column 10: -8 - 0.125 x 10.
    EXPECT_TRUE(written.readAll().contains("10.50 15.50 -9.25\r\n"));
    EXPECT_EQ(window.gridExportSettings().OutputCRS, window.project().getIndex().getProjectCrs());
}

// Export Grid's GeoTIFF with its KML overlay, in the project's EPSG:32631, onto a disk with from
// none to a few pages more free than the set takes: completion is told only with the raster, its
// world file and its overlay in the folder; else the message names the file the disk refused and
// nothing is left there.
TEST_F(ExportGridCommandTest, AGridWhoseOverlayTheDiskRefusesIsToldAsFailed)
{
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    MainWindow window(prompt);
    const QString index = makeQuayProject(
        folder.path(), { surface(folder.filePath("a.tvlres"), 0, 100) }, Tvl::Math::CRSDef(32631));
    ASSERT_FALSE(index.isEmpty());
    ASSERT_TRUE(window.loadProject(index));
    const QString out = disk.filePath(QStringLiteral("out"));
    Tvl::Grid::Export::GridExportSettings &kept = window.gridExportSettings();
    kept.Format = QStringLiteral("GTiff");
    kept.OutputFile = out + QStringLiteral("/quay.tif");
    kept.ExportRGB = false;
    kept.ExportKML = true;
    kept.InputSelection = 1;
    QAction *command = window.findChild<QAction *>(QStringLiteral("actionExport_Gridded"));
    ASSERT_NE(command, nullptr);
    command->setEnabled(true);
    bool made = false;
    bool overlayTold = false;
    for (int pages = 0; pages <= 8; ++pages) {
        SCOPED_TRACE(std::to_string(pages) + " pages free");
        messages.clear();
        prompt->messages.clear();
        Tvl::Testing::runWithPagesFree(disk, out, pages, [&] { command->trigger(); });
        // A failure is told in a box of the window's prompt.
        messages << prompt->messages;
        ASSERT_EQ(messages.size(), 1);
        const QString left = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' ');
        if (messages[0].startsWith(QStringLiteral("The exporting process completed in "))) {
            made = true;
            EXPECT_EQ(left, QStringLiteral("quay.kml quay.tfw quay.tif"));
            continue;
        }
        EXPECT_EQ(left, QString());
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The exporting process was cancelled or failed.\n[Error: ")))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].endsWith(QStringLiteral("No space left on device]"))) << messages[0].toStdString();
        overlayTold = overlayTold
            || messages[0].contains(QStringLiteral("The KML file ") + out + QStringLiteral("/quay.kml could not be written"));
    }
    EXPECT_TRUE(made);
    EXPECT_TRUE(overlayTold) << "no export met a refused overlay";
}

// An Export Grid per area in a format that writes no raster without a value (HFA): an area that
// holds no cells gets no file, and the completion names it.
TEST_F(ExportGridCommandTest, AnAreaHoldingNoCellsIsNamedBesideTheCompletion)
{
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    const QString index = makeQuayProject(folder.path(), { surface(folder.filePath("a.tvlres"), 0, 10) });
    ASSERT_FALSE(index.isEmpty());
    ASSERT_TRUE(window.loadProject(index));
    std::set<int> ids;
    for (const auto &[name, x0] : { std::pair { "West", 0.0 }, { "Gap", 20.0 } }) {
        Tvl::Util::GeometryEntry area;
        area.name = QString::fromLatin1(name);
        for (const auto &[x, y] : { std::pair { x0, 0.0 }, { x0 + 5.0, 0.0 }, { x0 + 5.0, 5.0 }, { x0, 5.0 } })
            area.line.addPoint(Tvl::Math::Point3D(x, y, 0.0));
        ids.insert(window.project().selectedAreas().addNew(area));
    }
    Tvl::Grid::Export::GridExportSettings &kept = window.gridExportSettings();
    kept.Format = QStringLiteral("HFA");
    kept.OutputFile = folder.filePath(QStringLiteral("quay.img"));
    kept.ExportRGB = false;
    choose = [&](Tvl::AppWidgets::DiaExportGrid &dialog) {
        dialog.findChild<QRadioButton *>(QStringLiteral("rbSelectedArea"))->setChecked(true);
        dialog.findChild<Tvl::Widgets::QCheckComboBox *>(QStringLiteral("cmbSelectedAreas"))->setCheckedItemIdSet(ids);
        dialog.findChild<QCheckBox *>(QStringLiteral("cbSepFiles"))->setChecked(true);
    };
    QAction *command = window.findChild<QAction *>(QStringLiteral("actionExport_Gridded"));
    ASSERT_NE(command, nullptr);
    command->setEnabled(true);
    command->trigger();
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The exporting process completed in "))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral(" seconds.\nNot written, since their areas hold no cells: quay_Gap")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("\nPress Open to load the Export folder in the Explorer.")));
    const QStringList made = QDir(folder.path()).entryList({ QStringLiteral("quay_*") }, QDir::Files);
    EXPECT_TRUE(made.contains(QStringLiteral("quay_West.img"))) << made.join(' ').toStdString();
    EXPECT_FALSE(made.join(' ').contains(QStringLiteral("Gap"))) << made.join(' ').toStdString();
}
