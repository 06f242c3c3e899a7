// The session's end (the session manager's commitDataRequest, then Qt's fallback close of every
// window) over a dialog whose Cancel asks, refuses or only hides, and over a command whose
// question it answered: the dialog ends without a question, nothing stays pending, the project
// is saved and closed, and no run begins after it.

#include "SessionEndDuringRun.h"
#include "SessionEndWindow.h"

#include "editing/operations/SopSaveEdits.h"
#include "filter/FilterGroup.h"
#include "filter/filters/FilterRejectAll.h"
#include "geodesy/widgets/CRSWidget.h"
#include "grid/Grid.h"
#include "grid/tools/ToolCellFinder.h"
#include "plotting/DiaEditPlotDefinition.h"
#include "plotting/DiaExportPlot.h"
#include "project/widgets/DiaAutoImport.h"
#include "project/widgets/DiaProjectProperties.h"
#include "project/widgets/DiaRecentProjects.h"
#include "shell/MainWindow.h"
#include "testing/ApplicationRun.h"
#include "testing/GtxFile.h"
#include "testing/ModalAnswer.h"
#include "testing/ScriptedFileChooser.h"
#include "testing/YesNoPrompt.h"
#include "util/widgets/AppProgress.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Asks in a box of its own, as the window's prompt does; the session ends while it is open.
class EndingPrompt : public Tvl::Testing::YesNoPrompt
{
public:
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &title,
        const QString &text, QMessageBox::StandardButtons buttons) override
    {
        if (!text.contains(QStringLiteral("disabled file(s)"))
            && !text.contains(QStringLiteral("import the Gtx only")))
            return YesNoPrompt::ask(icon, title, text, buttons);
        questions << text;
        QMessageBox box(icon, title, text, buttons);
        QTimer::singleShot(0, [] {
            EXPECT_TRUE(endTheSession());
            QApplication::closeAllWindows();
        });
        return QMessageBox::StandardButton(box.exec());
    }
};

// The text of every message box shown while it lives.
class ShownBoxes : public QObject
{
public:
    ShownBoxes() { qApp->installEventFilter(this); }
    ~ShownBoxes() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *box = qobject_cast<QMessageBox *>(watched))
                texts << box->text();
        return false;
    }
    QStringList texts;
};

// A window of the program's that refuses its close, as one holding work it cannot give up.
class RefusesItsClose : public QWidget
{
protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

class SessionEndDialogsTest : public SessionEndWindow<EndingPrompt>
{
protected:
    void SetUp() override
    {
        SessionEndWindow::SetUp();
        ASSERT_TRUE(dir.isValid());
        ProjectManagement maker;
        indexPath = twoSystemProject(dir, maker);
        ASSERT_FALSE(indexPath.isEmpty());
        // One file disabled: the edit commands ask about it.
        Tvl::Sp::Index &index = maker.getIndex();
        index.setFileEnabled(index.findFileByName(QStringLiteral("s2.tvlres"))->first, false);
        ASSERT_TRUE(maker.closeProject());
    }

    // Nothing is left of the session's end: a project opened later stays open, and closing
    // the window asks as before.
    void expectNothingPending()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->sessionEnding(); }, 2000));
        window->show();
        ASSERT_TRUE(window->loadProject(indexPath));
        // A close left waiting would run at the loop's next turn, before a timer started now.
        bool turned = false;
        QTimer::singleShot(0, window.get(), [&turned] { turned = true; });
        EXPECT_TRUE(QTest::qWaitFor([&turned] { return turned; }, 2000));
        EXPECT_TRUE(window->projectIsOpen());
        prompt->questions.clear();
        prompt->yes = false;
        EXPECT_FALSE(window->close());
        EXPECT_EQ(prompt->questions, QStringList { QStringLiteral("Do you really want to quit?") });
        EXPECT_TRUE(window->projectIsOpen());
        prompt->yes = true;
    }

    // The index as saved reads whole, and the project was closed properly.
    void expectSavedWhole()
    {
        ProjectManagement reopened;
        EXPECT_EQ(reopened.openProject(indexPath, nullptr) & (1 | 2 | 16), 0);
        EXPECT_EQ(reopened.getIndex().fileCount(), 2u);
        EXPECT_EQ(reopened.getDisabledFileCount(), 1);
        ASSERT_TRUE(reopened.closeProject());
    }

    QTemporaryDir dir;
    QString indexPath;
};

} // namespace

// The start-up "Load Project" dialog, whose Cancel asks "Do you really want to quit?": it ends
// without asking and the program quits as by that Cancel.
TEST_F(SessionEndDialogsTest, TheRecentProjectsAtStartEndAndTheProgramQuits)
{
    int shown = 0;
    Tvl::Testing::ModalAnswer<DiaRecentProjects> atTheEnd([&](DiaRecentProjects &dialog) {
        if (++shown == 1) {
            EXPECT_TRUE(endTheSession());
            QApplication::closeAllWindows();
        } else if (shown > 100) {
            // It stayed: ended here so that the test goes on.
            dialog.QDialog::done(QDialog::Rejected);
        }
    });
    QTimer::singleShot(0, window.get(), [this] { window->OnOpenRecentFileDialogOnStartup(); });
    EXPECT_EQ(Tvl::Testing::runApplicationUntilQuit(*window), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompt->questions.isEmpty()) << prompt->questions.join('|').toStdString();
    EXPECT_TRUE(QSettings().childGroups().contains(QStringLiteral("recentfiles")));
    expectNothingPending();
}

// File > Auto Import while it monitors, whose Cancel only minimises the window: it ends, the
// monitoring with it, and the project is saved and closed.
TEST_F(SessionEndDialogsTest, AutoImportWhileItMonitorsEndsAndTheProjectCloses)
{
    ASSERT_TRUE(window->loadProject(indexPath));
    QTemporaryDir watched;
    ASSERT_TRUE(watched.isValid());
    int shown = 0;
    bool monitoring = false;
    Tvl::Testing::ModalAnswer<DiaAutoImport> atTheEnd([&](DiaAutoImport &dialog) {
        if (++shown == 1) {
            dialog.setMonitorFolder(watched.path());
            dialog.OnStartStopMonitoring();
            monitoring = dialog.isMonitoring();
            EXPECT_TRUE(endTheSession());
            QApplication::closeAllWindows();
        } else if (shown > 100) {
            dialog.QDialog::done(QDialog::Rejected);
        }
    });
    trigger("actionAuto_Import");
    EXPECT_TRUE(monitoring);
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->projectIsOpen(); }, 2000));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompt->questions.isEmpty()) << prompt->questions.join('|').toStdString();
    expectSavedWhole();
    expectNothingPending();
}

// Edit > Save Project Edits and Load Project Edits ask about the disabled file; the session
// ends while they ask: the box takes its way out and the command starts no run.
TEST_F(SessionEndDialogsTest, AnEditsCommandWhoseQuestionTheSessionsEndAnsweredStartsNoRun)
{
    for (const char *action : { "actionSaveProjectEdits", "actionRestoreProjectEdits" }) {
        SCOPED_TRACE(action);
        window->show();
        ASSERT_TRUE(window->loadProject(indexPath));
        const QString editStates = window->project().getEditStatesFolder();
        SopSaveEdits save(editStates, true, QStringLiteral("Kept"));
        window->operationRunner().setSettleMilliseconds(0);
        ASSERT_EQ(window->operationRunner().run(save).result, ISpatialOperation::Done);
        files->answers = QStringList { save.writtenPath() };
        const QStringList before = QDir(editStates).entryList({ QStringLiteral("*.tvledt") });
        int runs = 0;
        const QMetaObject::Connection counting = QObject::connect(&window->operationRunner(),
            &SpatialOperationRunner::runningChanged, [&runs](bool running) { runs += running; });
        prompt->questions.clear();
        trigger(action);
        QObject::disconnect(counting);
        EXPECT_EQ(prompt->questions.size(), 1);
        EXPECT_EQ(runs, 0);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->projectIsOpen(); }, 2000));
        EXPECT_EQ(QDir(editStates).entryList({ QStringLiteral("*.tvledt") }), before);
        expectSavedWhole();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->sessionEnding(); }, 2000));
    }
}

// File > Export to Plot with a definition added, whose Cancel asks in a box of its own whether
// to save them and stays on Cancel: the box takes its way out once, the dialog ends with the
// definitions unsaved, and the project is saved and closed.
TEST_F(SessionEndDialogsTest, ExportToPlotWithChangedDefinitionsEndsAskingOnceAtMost)
{
    ASSERT_TRUE(window->loadProject(indexPath));
    Tvl::Testing::ModalAnswer<Tvl::Plotting::DiaEditPlotDefinition> added(
        [](Tvl::Plotting::DiaEditPlotDefinition &editor) { editor.QDialog::done(QDialog::Accepted); });
    ShownBoxes boxes;
    int shown = 0;
    Tvl::Testing::ModalAnswer<Tvl::Plotting::DiaExportPlot> atTheEnd(
        [&](Tvl::Plotting::DiaExportPlot &dialog) {
            if (++shown == 1) {
                dialog.OnNew();
                EXPECT_TRUE(endTheSession());
                QApplication::closeAllWindows();
            } else if (shown > 100) {
                dialog.QDialog::done(QDialog::Rejected);
            }
        });
    trigger("actionExportToPlot");
    EXPECT_EQ(added.answered(), 1);
    EXPECT_EQ(shown, 1);
    RecordProperty("boxesShown", int(boxes.texts.size()));
    EXPECT_LE(boxes.texts.size(), 1) << boxes.texts.join('|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->projectIsOpen(); }, 2000));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompt->questions.isEmpty()) << prompt->questions.join('|').toStdString();
    expectSavedWhole();
    expectNothingPending();
}

// Qt's close after the session manager's request refused by another window, over a dialog and
// without: the logout does not go on, the project was saved and closed, and nothing stays
// pending.
TEST_F(SessionEndDialogsTest, AFallbackCloseRefusedByAnotherWindowLeavesNothingPending)
{
    for (const bool overADialog : { false, true }) {
        SCOPED_TRACE(overADialog);
        window->show();
        ASSERT_TRUE(window->loadProject(indexPath));
        RefusesItsClose other;
        other.show();
        prompt->questions.clear();
        const auto endAndClose = [] {
            EXPECT_TRUE(endTheSession());
            QApplication::closeAllWindows();
        };
        if (overADialog) {
            QDialog dialog(window.get());
            QTimer::singleShot(0, &dialog, endAndClose);
            EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        } else {
            endAndClose();
        }
        // Qt's close stopped at it.
        EXPECT_TRUE(other.isVisible());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->projectIsOpen(); }, 2000));
        EXPECT_TRUE(prompt->questions.isEmpty()) << prompt->questions.join('|').toStdString();
        expectSavedWhole();
        expectNothingPending();
    }
}

// The session ends while Export to Plot's definition editor is open over it, a definition
// added before: both end, the outer one's question taken its way out once at most, and the
// project is saved and closed.
TEST_F(SessionEndDialogsTest, ADefinitionEditorOpenOverExportToPlotEndsWithIt)
{
    ASSERT_TRUE(window->loadProject(indexPath));
    int edited = 0;
    Tvl::Testing::ModalAnswer<Tvl::Plotting::DiaEditPlotDefinition> editor(
        [&edited](Tvl::Plotting::DiaEditPlotDefinition &dialog) {
            if (++edited == 1) {
                dialog.QDialog::done(QDialog::Accepted);
            } else if (edited == 2) {
                EXPECT_TRUE(endTheSession());
                QApplication::closeAllWindows();
            } else if (edited > 100) {
                dialog.QDialog::done(QDialog::Rejected);
            }
        });
    ShownBoxes boxes;
    int shown = 0;
    Tvl::Testing::ModalAnswer<Tvl::Plotting::DiaExportPlot> atTheEnd(
        [&shown](Tvl::Plotting::DiaExportPlot &dialog) {
            if (++shown == 1) {
                dialog.OnNew();
                dialog.OnNew();
            } else if (shown > 100) {
                dialog.QDialog::done(QDialog::Rejected);
            }
        });
    trigger("actionExportToPlot");
    EXPECT_EQ(edited, 2);
    EXPECT_EQ(shown, 1);
    EXPECT_LE(boxes.texts.size(), 1) << boxes.texts.join('|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->projectIsOpen(); }, 2000));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompt->questions.isEmpty()) << prompt->questions.join('|').toStdString();
    expectSavedWhole();
    expectNothingPending();
}

// Grid > Reference > Import from File(s) with a geoid file asks whether to take the visible
// area only; the session ends while it asks: the box takes its way out, the import does not
// begin, and the reference layer the project had is saved as it was.
TEST_F(SessionEndDialogsTest, AReferenceImportWhoseQuestionTheSessionsEndAnsweredKeepsTheLayer)
{
    ASSERT_TRUE(window->loadProject(indexPath));
    window->project().getIndex().setProjectCrs(Tvl::Math::CRSDef(32631));
    trigger("actionLoad_Ref_from_Mean");
    // The first sounding of system 1, at (10.5, 0.5).
    const auto reference = [](Tvl::Grid::Grid &grid) {
        return grid.layerCount() > 1
            && Tvl::Grid::ToolCellFinder(grid, 1).valueAt(10.5, 0.5) != nullptr;
    };
    ASSERT_TRUE(reference(window->project().getGrid()));
    // Three rows of four nodes from 52 N 3 E, 0.1 degrees apart.
    const QString geoid = dir.filePath(QStringLiteral("geoid.gtx"));
    ASSERT_TRUE(Tvl::Testing::writeGtxFile(
        geoid, 52.0, 3.0, 0.1, 3, 4, { 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51 }));
    files->answers = QStringList { geoid };
    prompt->questions.clear();
    trigger("actionImport_Grid_Reference");
    EXPECT_EQ(prompt->questions.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->projectIsOpen(); }, 2000));
    ProjectManagement reopened;
    EXPECT_EQ(reopened.openProject(indexPath, nullptr) & (1 | 2 | 16), 0);
    EXPECT_TRUE(reference(reopened.getGrid()));
    ASSERT_TRUE(reopened.closeProject());
    expectNothingPending();
}

// Project Properties with another CRS picked but not confirmed: the question it asks is taken
// its way out and the project keeps its own CRS, saved and opened again.
TEST_F(SessionEndDialogsTest, ProjectPropertiesEndedKeepTheCrsTheUserDidNotConfirm)
{
    ASSERT_TRUE(window->loadProject(indexPath));
    const Tvl::Math::CRSDef own = window->project().getIndex().getProjectCrs();
    ASSERT_NE(own, Tvl::Math::CRSDef(32631));
    int shown = 0;
    Tvl::Testing::ModalAnswer<DiaProjectProperties> atTheEnd([&](DiaProjectProperties &dialog) {
        if (++shown == 1) {
            auto *crs = dialog.findChild<Tvl::GeoWidgets::CRSWidget *>(QStringLiteral("crsWidget"));
            ASSERT_NE(crs, nullptr);
            crs->setCRS(Tvl::Math::CRSDef(32631), 36);
            EXPECT_TRUE(endTheSession());
            QApplication::closeAllWindows();
        } else if (shown > 100) {
            dialog.QDialog::done(QDialog::Rejected);
        }
    });
    trigger("actionProject_Properties");
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->projectIsOpen(); }, 2000));
    ProjectManagement reopened;
    EXPECT_EQ(reopened.openProject(indexPath, nullptr) & (1 | 2 | 16), 0);
    EXPECT_EQ(reopened.getIndex().getProjectCrs(), own);
    ASSERT_TRUE(reopened.closeProject());
    expectNothingPending();
}

namespace {

// A run during which the auto import reports a batch, as its timer does while a run's progress
// lets events through.
class BatchDuringARun : public ISpatialOperation
{
public:
    explicit BatchDuringARun(std::function<void()> batch)
        : m_batch(std::move(batch))
    { }
    bool isCancellable() const override { return false; }
    int undoKind() const override { return 0; }
    bool updatesGrid() const override { return false; }
    QString name() const override { return QStringLiteral("Long Run"); }
    bool recordsUndo() const override { return false; }
    OperationResult execute(SpatialAccessor &, Tvl::Util::IProgress &) override
    {
        m_batch();
        return Done;
    }

private:
    std::function<void()> m_batch;
};

// A result file of system 1 ("Head 1"): four pings of two soundings east of the project's.
bool writeBatchFile(const QString &path)
{
    Tvl::Decode::FileWriterTvl writer;
    if (!writer.open(false, path, Tvl::Decode::TvlFileKind::Result))
        return false;
    Tvl::Decode::TvlFileHeader header;
    header.systems.addSystemInfo(1, QStringLiteral("Head 1"), 1);
    writer.writeHeader(header);
    for (int p = 0; p < 4; ++p)
        if (writer.writePingResult(WriterFixtures::makePing(1.7e9 + 100 + p, 40.5 + p, 0.5,
                { { { 40.5 + p, 0.5 }, -6.0 }, { { 40.5 + p, 1.5 }, -6.5 } }, 1))
            <= 0)
            return false;
    writer.close();
    return true;
}

// The rejected soundings of the project's point file of that name; -1 when it has none.
int rejectedIn(const ProjectManagement &project, const QString &name)
{
    const Tvl::Sp::Index &index = project.getIndex();
    const auto entry = index.findFileByName(name);
    if (entry == index.end())
        return -1;
    int rejected = 0;
    for (const Tvl::Data::PingResult &ping :
        WriterFixtures::readResultFile(index.getFilePath(entry)))
        for (const Tvl::Data::PingBeam &beam : ping.beams)
            rejected += (beam.flags & 0x01) ? 1 : 0;
    return rejected;
}

} // namespace

// Auto Import with "Filter after import": the session ends while a batch is added. The batch's
// filter still runs, so its 8 soundings are rejected by the group that rejects everything, in
// the project as saved and opened again.
TEST_F(SessionEndDialogsTest, AutoImportsFilterOfABatchAddedAsTheSessionEndsStillRuns)
{
    ASSERT_TRUE(window->loadProject(indexPath));
    Tvl::Filter::FilterGroup *group = window->filterSetup()->currentGroup();
    ASSERT_NE(group, nullptr);
    Tvl::Math::PolyLine3D everywhere;
    for (const auto &[x, y] :
        { std::pair { -1e3, -1e3 }, { 1e3, -1e3 }, { 1e3, 1e3 }, { -1e3, 1e3 } })
        everywhere.addPoint(Tvl::Math::Point3D(x, y));
    Tvl::Filter::FilterRejectAll reject;
    reject.area.setPolygon(everywhere, true);
    group->filters.clear();
    group->addFilter(&reject);
    QTemporaryDir watched;
    ASSERT_TRUE(watched.isValid());
    const QString batch = watched.filePath(QStringLiteral("n1.tvlres"));
    ASSERT_TRUE(writeBatchFile(batch));
    int shown = 0;
    Tvl::Testing::ModalAnswer<DiaAutoImport> atTheEnd([&](DiaAutoImport &dialog) {
        if (++shown == 1) {
            // The session's end arrives during the batch's progress; the batch goes on.
            EXPECT_TRUE(endTheSession());
            QApplication::closeAllWindows();
            emit dialog.OnNewFiles(QStringList { batch }, true);
        } else if (shown > 100) {
            dialog.QDialog::done(QDialog::Rejected);
        }
    });
    trigger("actionAuto_Import");
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->projectIsOpen(); }, 2000));
    ProjectManagement reopened;
    EXPECT_EQ(reopened.openProject(indexPath, nullptr) & (1 | 2 | 16), 0);
    EXPECT_EQ(reopened.getIndex().fileCount(), 3u);
    EXPECT_EQ(rejectedIn(reopened, QStringLiteral("n1.tvlres")), 8);
    EXPECT_EQ(rejectedIn(reopened, QStringLiteral("s1.tvlres")), 0);
    ASSERT_TRUE(reopened.closeProject());
    expectNothingPending();
}

// A batch reported while another run goes on, whose filter cannot run then: it is not added,
// so the next Auto Import finds it new instead of taking it as filtered.
TEST_F(SessionEndDialogsTest, AutoImportsBatchWhoseFilterCannotRunIsNotAdded)
{
    ASSERT_TRUE(window->loadProject(indexPath));
    ASSERT_NE(window->filterSetup()->currentGroup(), nullptr);
    QTemporaryDir watched;
    ASSERT_TRUE(watched.isValid());
    const QString batch = watched.filePath(QStringLiteral("n1.tvlres"));
    ASSERT_TRUE(writeBatchFile(batch));
    window->operationRunner().setSettleMilliseconds(0);
    int shown = 0;
    Tvl::Testing::ModalAnswer<DiaAutoImport> during([&](DiaAutoImport &dialog) {
        if (++shown == 1) {
            BatchDuringARun run(
                [&dialog, &batch] { emit dialog.OnNewFiles(QStringList { batch }, true); });
            EXPECT_EQ(window->operationRunner().run(run).result, ISpatialOperation::Done);
        }
        dialog.QDialog::done(QDialog::Rejected);
    });
    trigger("actionAuto_Import");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window->project().getIndex().fileCount(), 2u);
    EXPECT_TRUE(window->project().getIndex().findFileByName(QStringLiteral("n1.tvlres"))
        == window->project().getIndex().end());
}

// The same batch found by the dialog's own watch: the files the filter could not be run for are
// found again at the dialog's next check after the run, added and filtered then.
TEST_F(SessionEndDialogsTest, AutoImportFindsABatchNotAddedAgainInTheSameDialog)
{
    ASSERT_TRUE(window->loadProject(indexPath));
    Tvl::Filter::FilterGroup *group = window->filterSetup()->currentGroup();
    ASSERT_NE(group, nullptr);
    Tvl::Math::PolyLine3D everywhere;
    for (const auto &[x, y] :
        { std::pair { -1e3, -1e3 }, { 1e3, -1e3 }, { 1e3, 1e3 }, { -1e3, 1e3 } })
        everywhere.addPoint(Tvl::Math::Point3D(x, y));
    Tvl::Filter::FilterRejectAll reject;
    reject.area.setPolygon(everywhere, true);
    group->filters.clear();
    group->addFilter(&reject);
    QTemporaryDir watched;
    ASSERT_TRUE(watched.isValid());
    window->operationRunner().setSettleMilliseconds(0);
    int shown = 0;
    Tvl::Testing::ModalAnswer<DiaAutoImport> during([&](DiaAutoImport &dialog) {
        if (++shown > 1) {
            dialog.QDialog::done(QDialog::Rejected);
            return;
        }
        dialog.setMonitorFolder(watched.path());
        auto *filter = dialog.findChild<QCheckBox *>(QStringLiteral("cbFilter"));
        ASSERT_NE(filter, nullptr);
        filter->setChecked(true);
        dialog.OnFilter();
        dialog.OnStartStopMonitoring();
        ASSERT_TRUE(writeBatchFile(watched.filePath(QStringLiteral("n1.tvlres"))));
        // Two checks: where leases are not offered a file must stay the same over one period.
        BatchDuringARun run([&dialog] {
            dialog.OnCheckFiles();
            dialog.OnCheckFiles();
        });
        EXPECT_EQ(window->operationRunner().run(run).result, ISpatialOperation::Done);
        EXPECT_EQ(window->project().getIndex().fileCount(), 2u);
        dialog.OnCheckFiles();
        dialog.OnCheckFiles();
        dialog.OnStartStopMonitoring();
        dialog.QDialog::done(QDialog::Rejected);
    });
    trigger("actionAuto_Import");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window->project().getIndex().fileCount(), 3u);
    window->project().fileCache().flushAll();
    EXPECT_EQ(rejectedIn(window->project(), QStringLiteral("n1.tvlres")), 8);
    EXPECT_EQ(rejectedIn(window->project(), QStringLiteral("s1.tvlres")), 0);
}
