#include "SweldraProjectMaker.h"

#include "export/DiaExportProfiles.h"
#include "export/DiaExportTracks.h"
#include "planning/lines/PlannedLine.h"
#include "shell/MainWindow.h"
#include "testing/FullDisk.h"
#include "testing/MessageBoxNotes.h"
#include "testing/ModalAnswer.h"
#include "testing/YesNoPrompt.h"
#include "widgets/paths/PathWidget.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ExportTracksAndProfilesCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TvlTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraTrackExportTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings().clear();
    }

    // The command run with from no room to room for all its files (each of units, named by
    // unit + "."): the export is told with success only with every file in the folder; a file
    // the disk refused is named and the export told with partial (none where nothing was
    // written), also where another was written.
    void sweep(QAction &command, Tvl::Testing::YesNoPrompt &prompt, int maxPages, const QString &files,
        const QStringList &units, const QString &success, const QString &partial, const QString &none)
    {
        Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")), 1024 * 1024);
        out = disk.filePath(QStringLiteral("out"));
        command.setEnabled(true);
        bool made = false;
        bool oneMade = false;
        for (int pages = 0; pages <= maxPages; ++pages) {
            SCOPED_TRACE(std::to_string(pages) + " pages free");
            messages.clear();
            prompt.messages.clear();
            Tvl::Testing::runWithPagesFree(disk, out, pages, [&] { command.trigger(); });
            // A failure is told in a box of the window's prompt.
            messages << prompt.messages;
            ASSERT_EQ(messages.size(), 1);
            const QString told = messages[0];
            const QString left = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' ');
            if (told.startsWith(success)) {
                made = true;
                EXPECT_EQ(left.toLower().toStdString(), files.toStdString());
                EXPECT_FALSE(told.contains(QStringLiteral("Could not"))) << told.toStdString();
                continue;
            }
            EXPECT_TRUE(told.startsWith(left.isEmpty() ? none : partial)) << told.toStdString();
            int written = 0;
            for (const QString &unit : units) {
                const bool there = left.contains(unit + QLatin1Char('.'), Qt::CaseInsensitive);
                written += there ? 1 : 0;
                EXPECT_NE(there, told.contains(out + QLatin1Char('/') + unit + QLatin1Char('.')))
                    << left.toStdString() << " | " << told.toStdString();
            }
            oneMade = oneMade || written == 1;
        }
        EXPECT_TRUE(made);
        EXPECT_TRUE(oneMade) << "no export wrote one file alone";
    }

    QTemporaryDir folder;
    QStringList messages;
    const Tvl::Testing::MessageBoxNotes boxes { messages };
    // The folder the dialog is given.
    QString out;
    const Tvl::Testing::ModalAnswer<DiaExportTracks> tracksAnswer { [this](DiaExportTracks &dialog) {
        dialog.findChild<Tvl::Widgets::PathWidget *>(QStringLiteral("pathWidget"))->setPath(out);
        dialog.accept();
    } };
    const Tvl::Testing::ModalAnswer<DiaExportProfiles> profilesAnswer { [this](DiaExportProfiles &dialog) {
        dialog.findChild<QRadioButton *>(QStringLiteral("rbPlannedLines"))->click();
        dialog.findChild<QComboBox *>(QStringLiteral("cmbPointInterval"))->setEditText(QStringLiteral("0.1"));
        dialog.findChild<Tvl::Widgets::PathWidget *>(QStringLiteral("pathWidget"))->setPath(out);
        dialog.accept();
    } };
};

} // namespace

// A shapefile per point file, two point files.
TEST_F(ExportTracksAndProfilesCommandTest, ATrackTheDiskRefusedIsNamedAndTheExportIsNotToldSuccessful)
{
    if (!Tvl::Testing::FullDisk(folder.filePath(QStringLiteral("probe"))).mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    MainWindow window(prompt);
    const QString index = makeQuayProject(folder.path(),
        { surface(folder.filePath("a.tvlres"), 0, 60), surface(folder.filePath("b.tvlres"), 60, 60) });
    ASSERT_FALSE(index.isEmpty());
    ASSERT_TRUE(window.loadProject(index));
    TrackExportOptions &kept = window.trackExportOptions();
    kept.format = QStringLiteral("ESRI Shapefile");
    kept.outputFileMode = 2;
    QAction *command = window.findChild<QAction *>(QStringLiteral("actionExport_Tracks"));
    ASSERT_NE(command, nullptr);
    sweep(*command, *prompt, 10, QStringLiteral("a.dbf a.shp a.shx b.dbf b.shp b.shx"), { "a", "b" },
        QStringLiteral("Export of Tracks was successful."), QStringLiteral("Not every track was exported."),
        QStringLiteral("An unknown error occurred. No tracks were exported."));
}

// A profile file per planned line, two lines.
TEST_F(ExportTracksAndProfilesCommandTest, AProfileTheDiskRefusedIsNamedAndTheExportIsNotToldSuccessful)
{
    if (!Tvl::Testing::FullDisk(folder.filePath(QStringLiteral("probe"))).mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    MainWindow window(prompt);
    const QString index = makeQuayProject(folder.path(), { surface(folder.filePath("a.tvlres"), 0, 60) });
    ASSERT_FALSE(index.isEmpty());
    ASSERT_TRUE(window.loadProject(index));
    ProjectManagement &project = window.project();
    project.projectSettings().plannedLineMode = 1;
    for (const int id : { 7, 8 }) {
        Tvl::Math::PolyLine3D vertices;
        vertices.addPoint(Tvl::Math::Point3D(0.5, id + 0.5));
        vertices.addPoint(Tvl::Math::Point3D(59.5, id + 0.5));
        project.plannedLines().fileLines().addLine(
            Tvl::Planning::PlannedLine(id, QStringLiteral("Cross %1").arg(id), Tvl::Math::StationedLine(vertices)), false);
    }
    window.profileExportOptions().selectionIds = { 7, 8 };
    QAction *command = window.findChild<QAction *>(QStringLiteral("actionExport_Profiles"));
    ASSERT_NE(command, nullptr);
    sweep(*command, *prompt, 12, QStringLiteral("cross 7.txt cross 8.txt"), { "Cross 7", "Cross 8" },
        QStringLiteral("Export of Profile(s) was successful."), QStringLiteral("Not every profile was exported."),
        QStringLiteral("An unknown error occurred. No profiles were exported."));
}
