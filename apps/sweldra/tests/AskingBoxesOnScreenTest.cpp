// The boxes that ask after a list of files, shown by the window's own prompt through the screen
// filter every program installs, on the screens of a small laptop, a common laptop and an office
// monitor: the question the buttons answer is always in what the box shows first, the box and its
// buttons lie on the screen, and a box that fits whole shows its text whole.

#include "SweldraProjectMaker.h"

#include "export/DiaExportPoints.h"
#include "export/DiaExportProfiles.h"
#include "export/DiaExportTracks.h"
#include "planning/lines/PlannedLine.h"
#include "shell/MainWindow.h"
#include "shell/commands/HeldEditsClose.h"
#include "testing/ModalAnswer.h"
#include "testing/ScreenSize.h"
#include "testing/ShownOnScreen.h"
#include "util/InspectionArea.h"
#include "util/widgets/ScreenFitFilter.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "store/Index.h"
#include "views/InspectionAreaAddIn.h"
#include "widgets/paths/PathWidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>
#include <vector>

namespace {

const QSize screens[] = { QSize(800, 600), QSize(1366, 768), QSize(1920, 1080) };

// What a box showed, judged as the user sees it.
struct Seen
{
    QString question;
    QString whole;
    QString shownFirst;
    bool shortened = false;
    bool onScreen = false;
    bool buttonsOnScreen = false;
    // The height of the same box shown without the screen filter, as Qt lays it out.
    int wholeHeight = 0;
};

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Records every box that asks and answers it No (Yes to the question whether to quit); a box
// that only tells is closed with its Ok.
class BoxWatch
{
public:
    explicit BoxWatch(QObject *filter)
        : m_answer([this, filter](QMessageBox &box) { see(box, filter); })
    {
    }

    std::vector<Seen> asked;
    QStringList told;

private:
    void see(QMessageBox &box, QObject *filter)
    {
        if (box.text().contains(QStringLiteral("Do you really want to quit?"))) {
            box.button(QMessageBox::Yes)->click();
            return;
        }
        told << box.text();
        if (!box.button(QMessageBox::No)) {
            if (QAbstractButton *ok = box.button(QMessageBox::Ok))
                ok->click();
            else
                box.reject();
            return;
        }
        Seen seen;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        seen.shownFirst = box.text();
        seen.shortened = !box.detailedText().isEmpty();
        seen.whole = seen.shortened ? box.detailedText() : box.text();
        seen.onScreen = area.contains(box.frameGeometry());
        seen.buttonsOnScreen = true;
        for (QAbstractButton *button : box.buttons())
            seen.buttonsOnScreen = seen.buttonsOnScreen && area.contains(globalRect(button));
        {
            const Tvl::Testing::WithoutScreenFit unfiltered(filter);
            QMessageBox plain(box.icon(), box.windowTitle(), seen.whole, box.standardButtons());
            plain.show();
            QCoreApplication::processEvents();
            seen.wholeHeight = plain.height();
            plain.close();
        }
        asked.push_back(seen);
        box.button(QMessageBox::No)->click();
    }

    Tvl::Testing::ModalAnswer<QMessageBox> m_answer;
};

// The box's question shown first, the box and its buttons on the screen, the whole text kept
// (shown or under Show Details), and a box that fitted whole without the filter shown whole.
void expectAskedOnScreen(const Seen &seen, const QString &question, const QSize &screen, const char *box)
{
    const int titleBar = qApp->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const bool fittedWhole = seen.wholeHeight + 2 * titleBar <= screen.height();
    const bool neverFitted = seen.wholeHeight > screen.height();
    std::cout << box << " | " << screen.width() << "x" << screen.height() << " | " << seen.whole.count('\n') + 1
              << " lines, " << seen.wholeHeight << " px whole | "
              << (seen.shortened ? "shortened, question first" : "whole") << '\n';
    EXPECT_TRUE(seen.whole.contains(question)) << seen.whole.toStdString();
    EXPECT_TRUE(seen.shownFirst.contains(question)) << seen.shownFirst.toStdString();
    EXPECT_TRUE(seen.onScreen);
    EXPECT_TRUE(seen.buttonsOnScreen);
    if (fittedWhole) {
        EXPECT_FALSE(seen.shortened) << seen.wholeHeight << " px";
    }
    if (neverFitted) {
        EXPECT_TRUE(seen.shortened) << seen.wholeHeight << " px";
    }
    if (seen.shortened) {
        EXPECT_TRUE(seen.shownFirst.startsWith(question)) << seen.shownFirst.left(200).toStdString();
    }
}

bool setImmutable(const QString &path, bool on)
{
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), { on ? QStringLiteral("+i") : QStringLiteral("-i"), path });
    return chattr.waitForFinished() && chattr.exitStatus() == QProcess::NormalExit
        && chattr.exitCode() == 0;
}

class AskingBoxesOnScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraAskingBoxesOnScreenTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings().clear();
        qApp->installEventFilter(&filter);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&filter);
        for (const QString &file : immutable)
            setImmutable(file, false);
    }

    // A project of the given number of point files, each a strip of its own, in a folder with
    // the long names a user's season gives it; the exports go below it.
    QString makeProject(int files)
    {
        const QString sub = folder.filePath(QStringLiteral("Harbour extension survey season 2026/"
                                                           "Processed multibeam data for the client/Week %1")
                                                .arg(files));
        EXPECT_TRUE(QDir().mkpath(sub));
        QStringList paths;
        for (int i = 0; i < files; ++i)
            paths << surface(sub + QStringLiteral("/quay_wall_line_%1_port_side.tvlres").arg(i, 3, 10, QLatin1Char('0')), 10 * i, 4);
        pointFiles = paths;
        exports = sub + QStringLiteral("/Exports delivered to the harbour authority");
        EXPECT_TRUE(QDir().mkpath(exports));
        return makeQuayProject(sub, paths);
    }

    QTemporaryDir folder;
    Tvl::Util::ScreenFitFilter filter { nullptr };
    QStringList pointFiles;
    QStringList immutable;
    QString exports;
};

const QString overwrite = QStringLiteral("Do you want to overwrite them?");

// Runs the window's command, its dialog filled as given.
template <class Dialog>
void runCommand(MainWindow &window, const char *action, const std::function<void(Dialog &)> &fill)
{
    const Tvl::Testing::ModalAnswer<Dialog> answer([&fill](Dialog &dialog) { fill(dialog); });
    QAction *command = window.findChild<QAction *>(QString::fromLatin1(action));
    ASSERT_NE(command, nullptr);
    command->setEnabled(true);
    command->trigger();
    EXPECT_EQ(answer.answered(), 1);
}


} // namespace

// Export Points, Tracks and Profiles of every file, twice: the second run asks whether to
// overwrite what the first left, with a list of 3 files and one of 14 (ten named, the rest
// counted).
TEST_F(AskingBoxesOnScreenTest, TheOverwriteBoxesOfTheExportsAskWhereTheUserSeesIt)
{
    for (const int files : { 3, 14 }) {
        const QString index = makeProject(files);
        ASSERT_FALSE(index.isEmpty());
        MainWindow window(nullptr);
        ASSERT_TRUE(window.loadProject(index));
        ProjectManagement &project = window.project();
        project.projectSettings().plannedLineMode = 1;
        for (int i = 0; i < files; ++i) {
            Tvl::Math::PolyLine3D vertices;
            vertices.addPoint(Tvl::Math::Point3D(10 * i + 0.5, 0.5));
            vertices.addPoint(Tvl::Math::Point3D(10 * i + 0.5, 29.5));
            project.plannedLines().fileLines().addLine(Tvl::Planning::PlannedLine(101 + i,
                                                           QStringLiteral("Cross section %1 of the quay wall").arg(i + 1),
                                                           Tvl::Math::StationedLine(vertices)),
                false);
        }
        struct Command
        {
            const char *name;
            std::function<void()> run;
        };
        const Command commands[] = {
            { "Export Points",
                [&] {
                    runCommand<DiaExportPoints>(window, "actionExport_Points", [&](DiaExportPoints &dialog) {
                        auto *format = dialog.findChild<QComboBox *>("comboFormat");
                        format->setCurrentIndex(format->findData(3));
                        dialog.findChild<QRadioButton *>("rbExportFiles")->setChecked(true);
                        dialog.UpdateControls();
                        dialog.findChild<Tvl::Widgets::PathWidget *>("pathWidget")->setPath(exports + "/points");
                        dialog.accept();
                    });
                } },
            { "Export Tracks",
                [&] {
                    runCommand<DiaExportTracks>(window, "actionExport_Tracks", [&](DiaExportTracks &dialog) {
                        dialog.findChild<QRadioButton *>("rbExportFiles")->click();
                        dialog.findChild<Tvl::Widgets::PathWidget *>("pathWidget")->setPath(exports + "/tracks");
                        dialog.accept();
                    });
                } },
            { "Export Profiles",
                [&] {
                    runCommand<DiaExportProfiles>(window, "actionExport_Profiles", [&](DiaExportProfiles &dialog) {
                        dialog.findChild<QRadioButton *>("rbPlannedLines")->click();
                        dialog.findChild<QComboBox *>("cmbPointInterval")->setEditText("1");
                        dialog.findChild<Tvl::Widgets::PathWidget *>("pathWidget")->setPath(exports + "/profiles");
                        dialog.accept();
                    });
                } },
        };
        for (const Command &command : commands) {
            SCOPED_TRACE(command.name);
            ASSERT_TRUE(QDir().mkpath(exports + "/points") && QDir().mkpath(exports + "/tracks")
                && QDir().mkpath(exports + "/profiles"));
            {
                BoxWatch first(&filter);
                command.run();
                ASSERT_TRUE(first.asked.empty());
                ASSERT_EQ(first.told.size(), 1);
                EXPECT_TRUE(first.told.front().contains(QStringLiteral("successful"))
                    || first.told.front().contains(QStringLiteral("created")))
                    << first.told.front().toStdString();
            }
            for (const QSize &size : screens) {
                SCOPED_TRACE(size.width());
                const Tvl::Testing::ScreenSize screen(size);
                BoxWatch boxes(&filter);
                command.run();
                ASSERT_EQ(boxes.asked.size(), 1u);
                expectAskedOnScreen(boxes.asked.front(), overwrite, size,
                    (std::string(command.name) + ", " + std::to_string(files) + " files").c_str());
            }
        }
        ASSERT_TRUE(project.closeProject());
    }
}

// Quit with point edits held for 5 and for 40 files that refused them (made immutable): the box
// asking whether to close the project anyway lists every file.
TEST_F(AskingBoxesOnScreenTest, TheHeldEditsCloseBoxAsksWhereTheUserSeesIt)
{
    const QString question = QStringLiteral("Closing the project drops them. Close it anyway?");
    for (const int files : { 5, 40 }) {
        const QString index = makeProject(files);
        ASSERT_FALSE(index.isEmpty());
        for (const QSize &size : screens) {
            SCOPED_TRACE(size.width());
            MainWindow window(nullptr);
            ASSERT_TRUE(window.loadProject(index));
            // Over the first two rows of every strip.
            Tvl::Util::InspectionArea area;
            area.setArea(5.0 * files, 1.0, 10.0 * files + 2.0, 2.0, false, false);
            area.setSliceIndex(0);
            emit window.chartView()->drawing().inspectionAreaAddIn()->OnInspectionAreaUpdated(area);
            std::vector<int> onePerFile;
            std::set<qint32> taken;
            const auto &inside = window.project().inspection().insideBeams();
            for (size_t i = 0; i < inside.size(); ++i) {
                if (taken.insert(inside[i]->ping->fileId).second)
                    onePerFile.push_back(int(i));
            }
            ASSERT_EQ(int(onePerFile.size()), files);
            const Tvl::Sp::Index &index_ = window.project().getIndex();
            pointFiles.clear();
            for (auto entry = index_.entries().begin(); entry != index_.end(); ++entry)
                pointFiles << index_.getFilePath(entry);
            ASSERT_EQ(pointFiles.size(), files);
            for (const QString &file : pointFiles) {
                if (!setImmutable(file, true))
                    GTEST_SKIP() << "chattr +i does not work here";
                immutable << file;
            }
            {
                BoxWatch told(&filter);
                window.On3DViewPointsSelected(1, onePerFile);
            }
            ASSERT_TRUE(window.project().holdsRefusedEdits());
            {
                const Tvl::Testing::ScreenSize screen(size);
                BoxWatch boxes(&filter);
                window.close();
                ASSERT_EQ(boxes.asked.size(), 1u);
                EXPECT_EQ(boxes.asked.front().whole.count(QStringLiteral(".tvlres")), files);
                expectAskedOnScreen(boxes.asked.front(), question, size,
                    ("Close with held edits, " + std::to_string(files) + " files").c_str());
            }
            EXPECT_TRUE(window.projectIsOpen());
            for (const QString &file : pointFiles)
                setImmutable(file, false);
            immutable.clear();
            window.project().closeProject(ProjectManagement::Closing::WriteNothing);
        }
    }
}

// The question whether to save both together, after another instance saved the project while
// its disk was away: with 5, 40 and 120 line names a side (the lists on one line each) on the
// screens of laptops, the question is what the box shows first.
TEST_F(AskingBoxesOnScreenTest, TheSaveTogetherBoxAsksWhereTheUserSeesIt)
{
    const QString question = QStringLiteral("Save both together?");
    const auto lines = [](const QString &side, int count) {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("quay_wall_line_%1_%2_side").arg(i, 3, 10, QLatin1Char('0')).arg(side);
        return names;
    };
    MainWindow window(nullptr);
    for (const int count : { 5, 40, 120 }) {
        ProjectManagement::SaveMerge offer;
        offer.fromThere = lines(QStringLiteral("port"), count);
        offer.fromHere = lines(QStringLiteral("starboard"), count);
        offer.conflicts = lines(QStringLiteral("centre"), count / 5);
        const QString text = saveTogetherQuestion(
            offer, folder.filePath(QStringLiteral("Harbour extension survey season 2026/Quay.tvlprj")));
        for (const QSize &size : { QSize(1280, 720), QSize(1366, 768) }) {
            SCOPED_TRACE(std::to_string(size.width()) + " " + std::to_string(count));
            const Tvl::Testing::ScreenSize screen(size);
            BoxWatch boxes(&filter);
            EXPECT_FALSE(window.askQuestion(QStringLiteral("Save Project"), text));
            ASSERT_EQ(boxes.asked.size(), 1u);
            const Seen &seen = boxes.asked.front();
            EXPECT_TRUE(seen.whole == text);
            expectAskedOnScreen(seen, question, size, ("Save both together, " + std::to_string(count) + " lines a side").c_str());
            // What No does goes with the question.
            EXPECT_TRUE(seen.shownFirst.contains(QStringLiteral("No saves nothing."))) << seen.shownFirst.left(300).toStdString();
        }
    }
}
