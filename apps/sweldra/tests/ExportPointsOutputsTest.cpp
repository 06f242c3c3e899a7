#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "export/DiaExportPoints.h"
#include "export/PointExportOptions.h"
#include "math/CRSDef.h"
#include "shell/MainWindow.h"
#include "shell/commands/ExportPointsCommand.h"
#include "testing/MessageBoxNotes.h"
#include "testing/ModalAnswer.h"
#include "testing/YesNoPrompt.h"
#include "util/ProgressDummy.h"
#include "widgets/paths/PathWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Export Points from the File menu, one file per point file with the side file of rejected
// points, on a project whose points are all accepted: the side file receives no point. GSF
// writes header records into it all the same; it is removed and not counted, as the empty one
// of XYZ is.
TEST(ExportPointsOutputsTest, ASideFileThatReceivedNoPointIsNeitherKeptNorCounted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", folder.path().toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraExportPointsOutputsTest"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings().clear();

    // GSF needs the project's coordinate system.
    const QString index = makeQuayProject(folder.path(),
        { surface(folder.filePath("a.tvlres"), 500000, 5) }, Tvl::Math::CRSDef(32631));
    ASSERT_FALSE(index.isEmpty());
    auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    QAction *exportPoints = window.findChild<QAction *>(QStringLiteral("actionExport_Points"));
    ASSERT_NE(exportPoints, nullptr);

    const struct
    {
        int format;
        const char *file;
    } cases[] = { { 4, "a.gsf" }, { 3, "a.pts" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const QString out = folder.filePath(QStringLiteral("out%1").arg(c.format));
        ASSERT_TRUE(QDir().mkpath(out));
        QStringList messages;
        {
            const Tvl::Testing::MessageBoxNotes boxes(messages);
            const Tvl::Testing::ModalAnswer<DiaExportPoints> answer([&](DiaExportPoints &dialog) {
                auto *format = dialog.findChild<QComboBox *>("comboFormat");
                format->setCurrentIndex(format->findData(c.format));
                dialog.findChild<QRadioButton *>("rbExportFiles")->setChecked(true);
                dialog.findChild<QCheckBox *>("cbOnlyAcceptedPoints")->setChecked(true);
                dialog.findChild<QCheckBox *>("cbExportRejected")->setChecked(true);
                dialog.UpdateControls();
                dialog.findChild<Tvl::Widgets::PathWidget *>("pathWidget")->setPath(out);
                dialog.accept();
            });
            exportPoints->setEnabled(true);
            exportPoints->trigger();
        }
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("The export created 1 file(s).\n"))
            << messages[0].toStdString();
        EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList { QString::fromLatin1(c.file) });
    }
    qputenv("HOME", home);
}

namespace {

// Stops the run at its first report after the start: the main output has been given the
// first ping.
class StopAtFirstPing : public Tvl::Util::ProgressDummy
{
public:
    bool setProgress(int percent) override { return percent > 0 || ++m_calls > 1; }

private:
    int m_calls = 0;
};

} // namespace

// Export Points as RWS Raai ASCII (BBH), one file per planned line with the side file of
// rejected points, stopped by the user at the first ping. The exporter writes a line's files
// only at a normal end: "Pier 7" and "Pier 7.rejected", left by an earlier export, stay as
// they were and the run counts no file.
TEST(ExportPointsOutputsTest, ACancelledExportByPlannedLineLeavesTheFilesOfAnEarlierExport)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings().clear();
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 0; p < 3; ++p)
        pings.push_back(WriterFixtures::makePing(
            1.7e9 + p, 1000.5 + p, 0.5, { { { 1000.5 + p, 0.5 }, -4.0 } }));
    pings[1].beams[0].flags |= Tvl::Data::PingResult::BeamFlagRejected;
    const QString index = makeQuayProject(folder.path(),
        { WriterFixtures::writeLineFile(
            folder.filePath("0001.tvlres"), WriterFixtures::pierLine(), pings) });
    ASSERT_FALSE(index.isEmpty());
    WindowlessCommandContext context;
    ASSERT_EQ(context.project().openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);

    const QString out = folder.filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    const QByteArray earlier("1000.50,0.50,-3.00,earlier export\r\n");
    for (const QString name : { "Pier 7", "Pier 7.rejected" }) {
        QFile file(out + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(earlier), earlier.size());
    }
    context.answer = [&out](QDialog &d) {
        auto *dialog = dynamic_cast<DiaExportPoints *>(&d);
        ASSERT_NE(dialog, nullptr);
        auto *format = dialog->findChild<QComboBox *>("comboFormat");
        format->setCurrentIndex(format->findData(21));
        dialog->findChild<QRadioButton *>("rbExportFiles")->setChecked(true);
        dialog->findChild<QCheckBox *>("cbOnlyAcceptedPoints")->setChecked(true);
        dialog->findChild<QCheckBox *>("cbExportRejected")->setChecked(true);
        dialog->UpdateControls();
        dialog->findChild<Tvl::Widgets::PathWidget *>("pathWidget")->setPath(out);
        dialog->accept();
    };
    StopAtFirstPing stop;
    context.progress = &stop;
    PointExportOptions stored;
    EXPECT_EQ(ExportPointsCommand(context, stored).open(), 0);
    EXPECT_EQ(context.told, QStringList { "The export was cancelled; 0 file(s) were kept." });
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList { "Pier 7", "Pier 7.rejected" }));
    for (const QString name : { "Pier 7", "Pier 7.rejected" }) {
        QFile file(out + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), earlier) << name.toStdString();
    }
}

// Export Points again over the files of an earlier export, one file per point file with the
// side file of rejected points, every point accepted, the overwrite agreed to, run to its end:
// the side file the new run gave no point holds the earlier run's rejected points, and goes
// whether or not the writer touched it (LAS makes its file with the first point only).
TEST(ExportPointsOutputsTest, ACompletedExportRemovesTheEarlierSideFileItGaveNoPoint)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings().clear();
    const QString index = makeQuayProject(folder.path(),
        { surface(folder.filePath("a.tvlres"), 500000, 5) }, Tvl::Math::CRSDef(32631));
    ASSERT_FALSE(index.isEmpty());
    WindowlessCommandContext context;
    ASSERT_EQ(context.project().openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);

    const struct
    {
        int format;
        const char *main;
        const char *side;
    } cases[] = { { 6, "a.las", "a.rejected.las" }, { 4, "a.gsf", "a.rejected.gsf" },
        { 3, "a.pts", "a.rejected.pts" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const QString out = folder.filePath(QStringLiteral("out%1").arg(c.format));
        ASSERT_TRUE(QDir().mkpath(out));
        const QByteArray earlier("an earlier export\r\n");
        for (const char *name : { c.main, c.side }) {
            QFile file(out + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(earlier), earlier.size());
        }
        context.told.clear();
        context.answer = [&](QDialog &d) {
            auto *dialog = dynamic_cast<DiaExportPoints *>(&d);
            ASSERT_NE(dialog, nullptr);
            auto *format = dialog->findChild<QComboBox *>("comboFormat");
            format->setCurrentIndex(format->findData(c.format));
            dialog->findChild<QRadioButton *>("rbExportFiles")->setChecked(true);
            dialog->findChild<QCheckBox *>("cbOnlyAcceptedPoints")->setChecked(true);
            dialog->findChild<QCheckBox *>("cbExportRejected")->setChecked(true);
            dialog->UpdateControls();
            dialog->findChild<Tvl::Widgets::PathWidget *>("pathWidget")->setPath(out);
            dialog->accept();
        };
        PointExportOptions stored;
        EXPECT_EQ(ExportPointsCommand(context, stored).open(), 1);
        ASSERT_EQ(context.told.size(), 2) << context.told.join('|').toStdString();
        EXPECT_TRUE(context.told[0].startsWith("Found existing output files:\n"))
            << context.told[0].toStdString();
        EXPECT_TRUE(context.told[1].startsWith("The export created 1 file(s).\n"))
            << context.told[1].toStdString();
        EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList { QString::fromLatin1(c.main) });
        QFile main(out + "/" + c.main);
        ASSERT_TRUE(main.open(QIODevice::ReadOnly));
        EXPECT_NE(main.readAll(), earlier);
    }
}
