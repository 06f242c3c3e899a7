#include "shell/MainWindow.h"
#include "testing/ExfatDisk.h"
#include "testing/ForgottenFiles.h"
#include "testing/YesNoPrompt.h"

#include "RenameInProperties.h"
#include "SessionEndDuringRun.h"
#include "WriterFixtures.h"

#include "DiaSbeSettings.h"
#include "DrelmWidget.h"
#include "EchotracRawLine.h"
#include "SbePlot.h"

#include "data/raw/RawDataSbp.h"
#include "data/results/PingResult.h"
#include "editing/operations/ISpatialOperation.h"
#include "plugin/PluginCollection.h"
#include "plugin/PluginInterface.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/PluginAppInterface.h"
#include "store/Index.h"
#include "testing/FullDisk.h"
#include "testing/ModalAnswer.h"
#include "view/SelectionTool.h"
#include "view/colormaps/ColorMapCollection.h"
#include "view/colorwidgets/ColorMapComboBox.h"
#include "views/ChartView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>
#include <memory>

namespace {

// How the user lets the editor's unsaved edits go.
enum class Leaving
{
    ToolbarSave,
    CloseWithSave,
    SessionEnd
};

// What the editor asked and told while a test ran; shared, since the editor outlives the test.
struct EditorTalk
{
    QStringList asked;
    QStringList told;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    // The host's open project at each question, when set.
    std::function<QString()> openProject;
    QStringList openAtQuestions;

    static std::shared_ptr<EditorTalk> listenTo(Tvl::Drelm::DrelmWidget &editor)
    {
        auto talk = std::make_shared<EditorTalk>();
        editor.setEditsQuestion([talk](const QString &caption) {
            talk->asked << caption;
            if (talk->openProject)
                talk->openAtQuestions << talk->openProject();
            return talk->answer;
        });
        editor.setNotice([talk](const QString &text) { talk->told << text; });
        return talk;
    }
};

// The index as the version before wrote it: no project id, the two values after the owner 0.
bool withoutProjectId(const QString &indexPath)
{
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    // The archive's header and the two class records, then the CRS definition, its kind, the
    // grid reference source and the owner.
    qint64 at = 50;
    const auto skipWideString = [&] {
        if (at + 8 > bytes.size())
            return false;
        at += 8 + 2 * qint64(qFromLittleEndian<quint64>(bytes.constData() + at));
        return at <= bytes.size();
    };
    if (!skipWideString())
        return false;
    at += 4;
    if (!skipWideString() || !skipWideString() || at + 8 > bytes.size())
        return false;
    bytes.replace(int(at), 8, QByteArray(8, '\0'));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry :
        QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyFolder(entry.filePath(), target)
                          : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// A run of the main window during which the session ends, as the session manager's request
// arrives at one of its progress reports.
class EndsTheSessionWhileRunning : public ISpatialOperation
{
public:
    bool isCancellable() const override { return true; }
    int undoKind() const override { return 0; }
    bool updatesGrid() const override { return false; }
    QString name() const override { return QStringLiteral("Long Run"); }
    bool recordsUndo() const override { return false; }
    OperationResult execute(SpatialAccessor &, Tvl::Util::IProgress &) override
    {
        ended = endTheSession();
        QApplication::closeAllWindows();
        return Cancelled;
    }
    bool ended = false;
};

class MainWindowDrelmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraDrelmTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        // A single-beam line: one beam per ping, a second apart.
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = 0; p < 6; ++p)
            pings.push_back(WriterFixtures::makePing(
                1.7e9 + p, p + 0.5, 1.0, { { { p + 0.5, 1.0 }, -10.0 - p } }));
        const QString source = folder.path() + QStringLiteral("/line.tvlres");
        ASSERT_TRUE(WriterFixtures::writeResultFile(source, pings));
        index = makeProject(QStringLiteral("Harbour"), &pointFile);
        ASSERT_FALSE(index.isEmpty());
        // The editor looks for raw files in a folder of its own, which holds the sounder's
        // recording of the line under the line's name: ping p sounded at its time, the middle
        // beam 11.5 + p m below the transducer.
        const QString rawFolder = folder.filePath(QStringLiteral("raw"));
        ASSERT_TRUE(QDir().mkpath(rawFolder));
        rawFile = QDir(rawFolder).filePath(
            QFileInfo(pointFile).completeBaseName() + QStringLiteral(".tvlraw"));
        ASSERT_TRUE(
            EchotracRawLine::writeRawFile(rawFile, 1.7e9, { 11.5, 12.5, 13.5, 14.5, 15.5, 16.5 }));
        QSettings settings;
        settings.setValue(QStringLiteral("SbeAppSettings/RawUserDefinedFolder"), true);
        settings.setValue(QStringLiteral("SbeAppSettings/RawFolder"), rawFolder);
        settings.setValue(QStringLiteral("SbeAppSettings/AutoSave"), false);
    }

    // A project of the line under the name; its index file, empty when it could not be made.
    QString makeProject(const QString &name, QString *linePointFile = nullptr,
        const QString &line = QString(), const QString &parent = QString()) const
    {
        AddFilesSetup setup;
        setup.parentFolder = parent.isEmpty() ? folder.path() : parent;
        setup.projectName = name;
        setup.gridCellSize = 1.0;
        setup.files = QStringList { line.isEmpty() ? folder.path() + QStringLiteral("/line.tvlres")
                                                   : line };
        setup.newProject = true;
        ProjectManagement maker;
        maker.addFiles(setup, nullptr);
        if (maker.getIndex().fileCount() != 1u)
            return {};
        if (linePointFile)
            *linePointFile = maker.getIndex().getFilePath(maker.getIndex().find(1));
        const QString made = maker.getIndexFilePath();
        return maker.closeProject() ? made : QString();
    }

    QByteArray bytes(MainWindow &window) const
    {
        window.project().fileCache().flushAll();
        QFile file(pointFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void endTheSessionOverAnUnsavedRejection(bool autoSave);

    // Another line of the same name: six pings 2 m north of the first line's, 30 m deep and more.
    QString otherLine() const
    {
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = 0; p < 6; ++p)
            pings.push_back(WriterFixtures::makePing(
                1.8e9 + p, p + 0.5, 3.0, { { { p + 0.5, 3.0 }, -30.0 - p } }));
        const QString line = folder.filePath(QStringLiteral("other/line.tvlres"));
        return QDir().mkpath(folder.filePath(QStringLiteral("other")))
                && WriterFixtures::writeResultFile(line, pings)
            ? line
            : QString();
    }

    // The project's index through a new symbolic link to its folder.
    QString throughLink(const QString &indexPath, const QString &linkName) const
    {
        const QString link = folder.filePath(linkName);
        return QFile::link(QFileInfo(indexPath).absolutePath(), link)
            ? QDir(link).filePath(QFileInfo(indexPath).fileName())
            : QString();
    }

    // The editor's edits let go as the user chooses; the editor answers Save when asked.
    static void leave(
        MainWindow &window, Tvl::Drelm::DrelmWidget &editor, EditorTalk &talk, Leaving leaving)
    {
        talk.answer = QMessageBox::Save;
        switch (leaving) {
        case Leaving::ToolbarSave:
            editor.action(QStringLiteral("actionSaveDrelms"))->trigger();
            break;
        case Leaving::CloseWithSave:
            editor.close();
            EXPECT_FALSE(editor.isVisible());
            break;
        case Leaving::SessionEnd:
            ASSERT_TRUE(endTheSession());
            QApplication::closeAllWindows();
            EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.projectIsOpen(); }, 2000));
            break;
        }
    }

    // The rejected soundings of line 1 of the project, read in a new window.
    static int rejectedSoundingsIn(const QString &indexPath)
    {
        MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
        if (!window.loadProject(indexPath))
            return -1;
        const int rejected = rejectedSoundings(window);
        return window.project().closeProject() ? rejected : -1;
    }

    // The rejected soundings of the line as the host reads them; -1 unless it has its 6 pings.
    static int rejectedSoundings(MainWindow &window)
    {
        std::vector<Tvl::Data::PingResult> pings;
        if (!window.pluginAppInterface()->getPingsOfFile(1, true, pings) || pings.size() != 6u)
            return -1;
        int rejected = 0;
        for (const Tvl::Data::PingResult &ping : pings)
            rejected += (ping.beams[0].flags & 0x01) ? 1 : 0;
        return rejected;
    }

    // The editor open on line 1 with the third ping rejected by a rectangle, not saved yet.
    Tvl::Drelm::DrelmWidget *editWithOneRejected(MainWindow &window)
    {
        Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
        if (plugins->drelmIndex < 0)
            return nullptr;
        window.chartView()->selectLine(1, false, false);
        if (plugins->plugins[size_t(plugins->drelmIndex)]->execute({}, {}, nullptr).status != 1)
            return nullptr;
        Tvl::Drelm::DrelmWidget *editor = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<Tvl::Drelm::DrelmWidget *>(top))
                editor = found;
        return editor != nullptr && rejectAroundTheThirdPing(*editor) ? editor : nullptr;
    }

    // A rectangle around the third ping (time 1.7e9 + 2, height -12), in reject mode; true
    // when the editor holds it as an edit to save.
    static bool rejectAroundTheThirdPing(Tvl::Drelm::DrelmWidget &editor)
    {
        Tvl::Math::PolyLine3D rectangle;
        const double t = 1.7e9 + 2.0;
        for (const auto &[x, z] : { std::pair { t - 0.4, -11.6 }, { t + 0.4, -11.6 },
                 { t + 0.4, -12.4 }, { t - 0.4, -12.4 }, { t - 0.4, -11.6 } })
            rectangle.addPoint(Tvl::Math::Point3D { x, z, 0.0 });
        editor.plot()->SetCursorMode(Tvl::AppWidgets::SliceViewPlot::CursorReject);
        return QMetaObject::invokeMethod(editor.plot(), "OnPointsSelected", Qt::DirectConnection,
                   Q_ARG(Tvl::Math::PolyLine3D, rectangle),
                   Q_ARG(Tvl::View::SelectionTool::eMode, Tvl::View::SelectionTool::eRectangle))
            && editor.plot()->HasUndoActions();
    }

    QTemporaryDir folder;
    QString index;
    QString pointFile;
    QString rawFile;
};

} // namespace

TEST_F(MainWindowDrelmTest, TheEditorRejectsARectangleSavesAndTheHostUndoesIt)
{
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    ASSERT_TRUE(window.loadProject(index));
    Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
    ASSERT_GE(plugins->drelmIndex, 0) << "SW_Drelm beside the tests";
    Tvl::Plugin::PluginInterface *drelm = plugins->plugins[size_t(plugins->drelmIndex)];
    ASSERT_NE(window.chartView(), nullptr);
    window.chartView()->selectLine(1, false, false);

    std::vector<Tvl::Data::PingResult> hostPings;
    ASSERT_TRUE(window.pluginAppInterface()->getPingsOfFile(1, true, hostPings));
    ASSERT_EQ(hostPings.size(), 6u);

    const QByteArray before = bytes(window);
    EXPECT_EQ(drelm->execute({}, {}, nullptr).status, 1);
    ASSERT_TRUE(drelm->isActive());
    Tvl::Drelm::DrelmWidget *editor = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<Tvl::Drelm::DrelmWidget *>(top))
            editor = found;
    }
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->lineId(), 1);
    ASSERT_EQ(editor->channels().soundingCount(), 6);

    // The line came with its raw file: every ping has the sounder's trace of its time, and the
    // colour range tops at the second-largest of the distinct trace maxima 1 ... 5.
    EXPECT_EQ(editor->rawFilePath(), rawFile);
    const Tvl::Drelm::SbeChannel &channel
        = editor->channels().channels.at(EchotracRawLine::systemId);
    EXPECT_EQ(channel.name, QStringLiteral("[1] - Echotrac Mk3"));
    for (const Tvl::Drelm::SbeSounding &sounding : channel.soundings) {
        ASSERT_NE(sounding.trace, nullptr);
        EXPECT_DOUBLE_EQ(sounding.trace->getTime(), sounding.pingTime());
        EXPECT_EQ(sounding.trace->samples().size(), size_t(EchotracRawLine::sampleCount));
    }
    EXPECT_DOUBLE_EQ(editor->plot()->intensityLayer().intensityLow(), 0.0);
    EXPECT_FLOAT_EQ(float(editor->plot()->intensityLayer().intensityHigh()), 4.0f);
    // One tile: 5.5 s from half a second before the first ping to the last at the smallest
    // step of 1 s a pixel, rounded to 6 pixels; as high as the traces have samples.
    editor->grabPlotImage();
    const auto &tiles = editor->plot()->intensityLayer().tiles().levels[0];
    ASSERT_EQ(tiles.count(), 1);
    ASSERT_TRUE(tiles.tile(0, 0));
    EXPECT_EQ(tiles.tile(0, 0)->image.size(), QSize(6, 40));

    ASSERT_TRUE(rejectAroundTheThirdPing(*editor));
    editor->saveEdits(false);
    EXPECT_FALSE(editor->plot()->HasUndoActions());

    const QByteArray after = bytes(window);
    EXPECT_NE(after, before);
    EXPECT_EQ(rejectedSoundings(window), 1);

    ASSERT_TRUE(window.undoAction()->isEnabled());
    window.undoAction()->trigger();
    EXPECT_EQ(bytes(window), before);
    editor->hide();
}

// The editor is a window of its own whose saves need the project: Sweldra stays while it is
// open, and quits as ever once it is closed.
TEST_F(MainWindowDrelmTest, SweldraDoesNotQuitUnderAnOpenSingleBeamEditor)
{
    auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    MainWindow window(prompt);
    window.show();
    ASSERT_TRUE(window.loadProject(index));
    Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
    ASSERT_GE(plugins->drelmIndex, 0) << "SW_Drelm beside the tests";
    Tvl::Plugin::PluginInterface *drelm = plugins->plugins[size_t(plugins->drelmIndex)];
    window.chartView()->selectLine(1, false, false);
    EXPECT_EQ(drelm->execute({}, {}, nullptr).status, 1);
    ASSERT_TRUE(drelm->isActive());

    prompt->messages.clear();
    prompt->questions.clear();
    EXPECT_FALSE(window.close());
    EXPECT_EQ(prompt->messages,
        QStringList {
            QStringLiteral("The Single Beam Editor is still open, please close it first") });
    EXPECT_TRUE(prompt->questions.isEmpty());
    EXPECT_TRUE(window.projectIsOpen());
    EXPECT_TRUE(window.isVisible());

    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *editor = qobject_cast<Tvl::Drelm::DrelmWidget *>(top))
            editor->close();
    ASSERT_FALSE(drelm->isActive());
    EXPECT_TRUE(window.close());
    EXPECT_EQ(prompt->questions, QStringList { QStringLiteral("Do you really want to quit?") });
    EXPECT_FALSE(window.projectIsOpen());
}

// The editor's "Color Map:" box offers the program's colour maps, and the one chosen is the
// channel's gradient again when the editor next starts.
TEST_F(MainWindowDrelmTest, TheEditorOffersTheProgramsColourMapsAndKeepsTheChosenOne)
{
    QStringList programMaps;
    QString chosen;
    int channelIndex = -1;
    {
        MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
        ASSERT_TRUE(window.loadProject(index));
        programMaps = GlobalSettings::instance().getColorMapNames();
        ASSERT_GE(programMaps.size(), 2) << "the program's colour maps are loaded with its window";
        EXPECT_EQ(window.pluginAppInterface()->getColorMaps().names(), programMaps);

        Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
        ASSERT_GE(plugins->drelmIndex, 0) << "SW_Drelm beside the tests";
        Tvl::Plugin::PluginInterface *drelm = plugins->plugins[size_t(plugins->drelmIndex)];
        window.chartView()->selectLine(1, false, false);
        ASSERT_EQ(drelm->execute({}, {}, nullptr).status, 1);
        Tvl::Drelm::DrelmWidget *editor = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<Tvl::Drelm::DrelmWidget *>(top))
                editor = found;
        ASSERT_NE(editor, nullptr);

        QStringList offered;
        editor->setDialogRunner([&](QDialog &dialog) {
            auto *box = dialog.findChild<Tvl::View::ColorMapComboBox *>();
            if (box == nullptr)
                return false;
            for (int i = 0; i < box->count(); ++i)
                offered.append(box->itemText(i));
            for (QWidget *w = box; w != nullptr && channelIndex < 0; w = w->parentWidget())
                if (w->property("ChannelIndex").isValid())
                    channelIndex = w->property("ChannelIndex").toInt();
            // Any map but the one the channel has now.
            box->setCurrentIndex(box->currentIndex() == box->count() - 1 ? 0 : box->count() - 1);
            chosen = box->currentText();
            return true;
        });
        editor->action(QStringLiteral("actionViewProperties"))->trigger();
        EXPECT_EQ(offered, programMaps);
        ASSERT_GE(channelIndex, 0);
        ASSERT_FALSE(chosen.isEmpty());
        EXPECT_EQ(
            editor->plot()->viewProperties().channels[size_t(channelIndex)].mappingGradient.name(),
            chosen);
        editor->close();
        ASSERT_FALSE(drelm->isActive());
    }
    // The next start of the program and its editor.
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    ASSERT_TRUE(window.loadProject(index));
    Tvl::Drelm::DrelmWidget again(window.pluginAppInterface());
    EXPECT_EQ(again.plot()->viewProperties().channels[size_t(channelIndex)].mappingGradient.name(),
        chosen);
}

// The session's end with the editor open on an unsaved rejection: the editor keeps its edits in
// the project before the project is saved and closed, with or without its AutoSave, and nothing
// is asked.
void MainWindowDrelmTest::endTheSessionOverAnUnsavedRejection(bool autoSave)
{
    QSettings().setValue(QStringLiteral("SbeAppSettings/AutoSave"), autoSave);
    {
        auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
        MainWindow window(prompt);
        window.show();
        ASSERT_TRUE(window.loadProject(index));
        ASSERT_NE(editWithOneRejected(window), nullptr);
        prompt->messages.clear();
        prompt->questions.clear();
        int boxes = 0;
        Tvl::Testing::ModalAnswer<QMessageBox> anyBox([&](QMessageBox &box) {
            ++boxes;
            box.reject();
        });
        ASSERT_TRUE(endTheSession());
        QApplication::closeAllWindows();
        EXPECT_FALSE(window.projectIsOpen());
        const Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
        EXPECT_FALSE(plugins->plugins[size_t(plugins->drelmIndex)]->isActive());
        QTest::qWait(20);
        EXPECT_EQ(boxes, 0);
        EXPECT_TRUE(prompt->questions.isEmpty()) << prompt->questions.join('|').toStdString();
        EXPECT_TRUE(prompt->messages.isEmpty()) << prompt->messages.join('|').toStdString();
    }
    // The index and the grid read whole, the project closed properly.
    {
        ProjectManagement reopened;
        EXPECT_EQ(reopened.openProject(index, nullptr) & (1 | 2 | 16), 0);
        EXPECT_EQ(reopened.getIndex().fileCount(), 1u);
        EXPECT_FALSE(reopened.getGrid().isEmpty());
        ASSERT_TRUE(reopened.closeProject());
    }
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    ASSERT_TRUE(window.loadProject(index));
    EXPECT_EQ(rejectedSoundings(window), 1);
}

TEST_F(MainWindowDrelmTest, AtTheSessionsEndTheEditorSavesAsItsAutoSaveDoes)
{
    endTheSessionOverAnUnsavedRejection(true);
}

TEST_F(MainWindowDrelmTest, AtTheSessionsEndTheEditorSavesWithoutAskingWithoutAutoSave)
{
    endTheSessionOverAnUnsavedRejection(false);
}

// The session's end during a run of the main window, with the editor open on an unsaved
// rejection: the editor's edits are kept in the project all the same.
TEST_F(MainWindowDrelmTest, AtTheSessionsEndDuringARunTheEditorsEditsAreKept)
{
    {
        auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
        MainWindow window(prompt);
        window.show();
        ASSERT_TRUE(window.loadProject(index));
        ASSERT_NE(editWithOneRejected(window), nullptr);
        window.operationRunner().setSettleMilliseconds(0);
        EndsTheSessionWhileRunning run;
        window.operationRunner().run(run);
        EXPECT_TRUE(run.ended);
        ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.projectIsOpen(); }, 2000));
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.sessionEnding(); }, 2000));
        const Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
        EXPECT_FALSE(plugins->plugins[size_t(plugins->drelmIndex)]->isActive());
        EXPECT_TRUE(prompt->questions.isEmpty()) << prompt->questions.join('|').toStdString();
    }
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    ASSERT_TRUE(window.loadProject(index));
    EXPECT_EQ(rejectedSoundings(window), 1);
}

// The editor's unsaved rejection of project A, then project B opened in the window (the editor
// is not told): at the session's end nothing of A's edits goes into B, which keeps its line as
// it was, and nothing is asked.
TEST_F(MainWindowDrelmTest, AtTheSessionsEndTheEditsOfAProjectClosedMeanwhileStayOutOfTheOpenOne)
{
    QString otherPointFile;
    const QString other = makeProject(QStringLiteral("Dock"), &otherPointFile);
    ASSERT_FALSE(other.isEmpty());
    // Each project has its own copy of the line.
    ASSERT_NE(
        QFileInfo(otherPointFile).absoluteFilePath(), QFileInfo(pointFile).absoluteFilePath());
    for (const bool autoSave : { false, true }) {
        SCOPED_TRACE(autoSave);
        QSettings().setValue(QStringLiteral("SbeAppSettings/AutoSave"), autoSave);
        {
            auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
            MainWindow window(prompt);
            window.show();
            ASSERT_TRUE(window.loadProject(index));
            ASSERT_NE(editWithOneRejected(window), nullptr);
            ASSERT_TRUE(window.loadProject(other));
            ASSERT_EQ(window.project().getIndexFilePath(), other);
            prompt->questions.clear();
            int boxes = 0;
            Tvl::Testing::ModalAnswer<QMessageBox> anyBox([&](QMessageBox &box) {
                ++boxes;
                box.reject();
            });
            ASSERT_TRUE(endTheSession());
            QApplication::closeAllWindows();
            EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.projectIsOpen(); }, 2000));
            const Tvl::Plugin::PluginCollection *plugins
                = Tvl::Plugin::PluginCollection::instance();
            EXPECT_FALSE(plugins->plugins[size_t(plugins->drelmIndex)]->isActive());
            QTest::qWait(20);
            EXPECT_EQ(boxes, 0);
            EXPECT_TRUE(prompt->questions.isEmpty()) << prompt->questions.join('|').toStdString();
        }
        MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
        ASSERT_TRUE(window.loadProject(other));
        EXPECT_EQ(rejectedSoundings(window), 0);
        ASSERT_TRUE(window.project().closeProject());
    }
}

// Saving the editor's edits of project A while project B is open writes nothing into B and
// says why; the edits stay and go into A once A is open again.
TEST_F(MainWindowDrelmTest, EditsOfAProjectClosedMeanwhileAreSavedOnlyIntoThatProject)
{
    const QString other = makeProject(QStringLiteral("Dock"));
    ASSERT_FALSE(other.isEmpty());
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    window.show();
    ASSERT_TRUE(window.loadProject(index));
    Tvl::Drelm::DrelmWidget *editor = editWithOneRejected(window);
    ASSERT_NE(editor, nullptr);
    QAction *save = editor->findChild<QAction *>(QStringLiteral("actionSaveDrelms"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(window.loadProject(other));
    QStringList told;
    {
        Tvl::Testing::ModalAnswer<QMessageBox> notice([&told](QMessageBox &box) {
            told << box.text();
            box.accept();
        });
        save->setEnabled(true);
        save->trigger();
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("no longer open"))) << told[0].toStdString();
    EXPECT_EQ(rejectedSoundings(window), 0);
    EXPECT_TRUE(editor->plot()->HasUndoActions());
    ASSERT_TRUE(window.loadProject(index));
    save->trigger();
    EXPECT_EQ(rejectedSoundings(window), 1);
    editor->close();
}

// The editor's unsaved rejection, then the project renamed in its properties: the host closes
// it and opens it again in the new folder. The edits go into the renamed project whichever way
// the user lets them go, the Save of the question that comes when the dialog selects the line
// again included; also when the project was opened through a symbolic link to its folder (the
// rename then moves the link), and when the rename fails once the project is closed and the
// project opens again as it was.
TEST_F(MainWindowDrelmTest, TheEditsFollowTheirProjectThroughARename)
{
    struct Case
    {
        bool throughLink;
        bool failing;
        // Save to the question that comes when the properties dialog selects the line again.
        bool saveWhenAsked;
        Leaving leaving;
    };
    int n = 0;
    for (const Case &c : { Case { false, false, false, Leaving::ToolbarSave },
             Case { false, false, false, Leaving::CloseWithSave },
             Case { false, false, false, Leaving::SessionEnd },
             Case { false, false, true, Leaving::ToolbarSave },
             Case { true, false, false, Leaving::ToolbarSave },
             Case { false, true, false, Leaving::ToolbarSave } }) {
        SCOPED_TRACE(n);
        const QString made = makeProject(QStringLiteral("Harbour%1").arg(n));
        ASSERT_FALSE(made.isEmpty());
        const QString opened
            = c.throughLink ? throughLink(made, QStringLiteral("Linked%1").arg(n)) : made;
        ASSERT_TRUE(QFileInfo::exists(opened));
        const QString newName = QStringLiteral("Marina%1").arg(n++);
        const QString renamed = c.failing
            ? made
            : folder.filePath(newName + QLatin1Char('/') + newName + QStringLiteral(".index"));
        {
            auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
            MainWindow window(prompt);
            window.show();
            ASSERT_TRUE(window.loadProject(opened));
            Tvl::Drelm::DrelmWidget *editor = editWithOneRejected(window);
            ASSERT_NE(editor, nullptr);
            const std::shared_ptr<EditorTalk> talk = EditorTalk::listenTo(*editor);
            talk->openProject = [&window] {
                return window.project().isOpen() ? window.project().getIndexFilePath() : QString();
            };
            // Without its grid file the rename fails after the close and puts the index back.
            if (c.failing) {
                ASSERT_TRUE(QFile::remove(window.project().getGridFilePath()));
            }
            talk->answer = c.saveWhenAsked ? QMessageBox::Save : QMessageBox::Cancel;
            ASSERT_TRUE(renameInProperties(window, newName));
            ASSERT_EQ(window.project().getIndexFilePath(), renamed);
            EXPECT_EQ(prompt->messages.contains(QStringLiteral("Renaming the project failed.")),
                c.failing);
            // The dialog selects the line again once it closes: a question then is the guard's
            // own, with the renamed project open.
            QStringList renamedOpen;
            for (int i = 0; i < talk->asked.size(); ++i)
                renamedOpen << renamed;
            EXPECT_EQ(talk->openAtQuestions, renamedOpen);
            talk->openProject = nullptr;
            if (c.saveWhenAsked) {
                EXPECT_EQ(talk->asked.size(), 1);
            }
            EXPECT_NE(editor->plot()->HasUndoActions(), c.saveWhenAsked);
            EXPECT_EQ(rejectedSoundings(window), c.saveWhenAsked ? 1 : 0);

            leave(window, *editor, *talk, c.leaving);
            EXPECT_TRUE(talk->told.isEmpty()) << talk->told.join('|').toStdString();
            EXPECT_FALSE(editor->plot()->HasUndoActions());
        }
        EXPECT_EQ(rejectedSoundingsIn(renamed), 1);
    }
}

// The editor's unsaved rejection, then its project opened again by another path to its folder,
// a symbolic link (the recent list keeps the path as it was opened): it is the same project and
// takes the edits. (Other spellings of a folder: DrelmWidgetTest.)
TEST_F(MainWindowDrelmTest, TheSameProjectOpenedThroughALinkTakesItsEdits)
{
    struct Case
    {
        bool linkFirst;
        Leaving leaving;
    };
    int n = 0;
    for (const Case &c : { Case { false, Leaving::ToolbarSave },
             Case { true, Leaving::ToolbarSave }, Case { false, Leaving::SessionEnd } }) {
        SCOPED_TRACE(n);
        const QString made = makeProject(QStringLiteral("Harbour%1").arg(n));
        ASSERT_FALSE(made.isEmpty());
        const QString linked = throughLink(made, QStringLiteral("Linked%1").arg(n++));
        ASSERT_TRUE(QFileInfo::exists(linked)) << "a disk without symbolic links";
        const QString spelled[] = { c.linkFirst ? linked : made, c.linkFirst ? made : linked };
        {
            auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
            MainWindow window(prompt);
            window.show();
            ASSERT_TRUE(window.loadProject(spelled[0]));
            Tvl::Drelm::DrelmWidget *editor = editWithOneRejected(window);
            ASSERT_NE(editor, nullptr);
            const std::shared_ptr<EditorTalk> talk = EditorTalk::listenTo(*editor);
            // Asked while the project goes, the user keeps the edits for later.
            ASSERT_TRUE(window.loadProject(spelled[1]))
                << (prompt->questions + prompt->messages).join('|').toStdString();
            ASSERT_EQ(window.project().getIndexFilePath(), spelled[1]);
            EXPECT_TRUE(editor->plot()->HasUndoActions());

            leave(window, *editor, *talk, c.leaving);
            EXPECT_TRUE(talk->told.isEmpty()) << talk->told.join('|').toStdString();
            EXPECT_FALSE(editor->plot()->HasUndoActions());
        }
        EXPECT_EQ(rejectedSoundingsIn(made), 1);
    }
}

// The editor's unsaved rejection of a project, then another project opened; what the user does
// next puts another project where the edits' project was, or a copy of it elsewhere. The edits go
// into none of them: Save says why and keeps them, and the session's end writes nothing there.
TEST_F(MainWindowDrelmTest, TheEditsNeverGoIntoAnotherProjectAtTheirProjectsPath)
{
    const QString line = otherLine();
    ASSERT_FALSE(line.isEmpty());
    struct Case
    {
        const char *what;
        bool madeByTheVersionBefore;
        bool copy;
    };
    int n = 0;
    for (const Case &c : { Case { "a new project made in its place", false, false },
             Case { "the same, the first project made by the version before", true, false },
             Case { "a copy of its folder beside it", false, true } }) {
        SCOPED_TRACE(c.what);
        const QString made = makeProject(QStringLiteral("Harbour%1").arg(n));
        ASSERT_FALSE(made.isEmpty());
        if (c.madeByTheVersionBefore) {
            ASSERT_TRUE(withoutProjectId(made));
        }
        const QString dock = makeProject(QStringLiteral("Dock%1").arg(n));
        ASSERT_FALSE(dock.isEmpty());
        QString other;
        {
            MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
            window.show();
            ASSERT_TRUE(window.loadProject(made));
            Tvl::Drelm::DrelmWidget *editor = editWithOneRejected(window);
            ASSERT_NE(editor, nullptr);
            const std::shared_ptr<EditorTalk> talk = EditorTalk::listenTo(*editor);
            ASSERT_TRUE(window.loadProject(dock));
            const QString madeFolder = QFileInfo(made).absolutePath();
            if (c.copy) {
                const QString copyFolderPath = madeFolder + QStringLiteral("Copy");
                ASSERT_TRUE(copyFolder(madeFolder, copyFolderPath));
                other = QDir(copyFolderPath).filePath(QFileInfo(made).fileName());
            } else {
                ASSERT_TRUE(QDir(madeFolder).removeRecursively());
                other = makeProject(QStringLiteral("Harbour%1").arg(n), nullptr, line);
                ASSERT_EQ(other, made);
                if (c.madeByTheVersionBefore) {
                    ASSERT_TRUE(withoutProjectId(other));
                }
            }
            ASSERT_TRUE(window.loadProject(other));
            talk->told.clear();
            editor->action(QStringLiteral("actionSaveDrelms"))->trigger();
            EXPECT_EQ(talk->told.size(), 1);
            EXPECT_TRUE(talk->told.value(0).contains(QStringLiteral("no longer open")))
                << talk->told.join('|').toStdString();
            EXPECT_EQ(rejectedSoundings(window), 0);
            EXPECT_TRUE(editor->plot()->HasUndoActions());

            talk->asked.clear();
            leave(window, *editor, *talk, Leaving::SessionEnd);
            EXPECT_TRUE(talk->asked.isEmpty()) << talk->asked.join('|').toStdString();
        }
        EXPECT_EQ(rejectedSoundingsIn(other), 0);
        if (c.copy) {
            EXPECT_EQ(rejectedSoundingsIn(made), 0);
        }
        ++n;
    }
}

// A project made by the version before (no id yet) opened on a full disk: the open's first write
// of the index fails, so the editor takes the line's edits before the project has an id on
// disk. Once there is room, the project's next save keeps the id, and the editor's save puts the
// edits into the project they were made in.
TEST_F(MainWindowDrelmTest, EditsMadeBeforeTheProjectsFirstIdReachedTheDiskAreSavedIntoIt)
{
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")), 8 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QString made;
    {
        AddFilesSetup setup;
        setup.parentFolder = folder.filePath(QStringLiteral("disk"));
        setup.projectName = QStringLiteral("Harbour");
        setup.gridCellSize = 1.0;
        setup.files = QStringList { folder.path() + QStringLiteral("/line.tvlres") };
        setup.newProject = true;
        ProjectManagement maker;
        maker.addFiles(setup, nullptr);
        ASSERT_EQ(maker.getIndex().fileCount(), 1u);
        made = maker.getIndexFilePath();
        ASSERT_TRUE(maker.closeProject());
    }
    ASSERT_TRUE(withoutProjectId(made));
    ASSERT_TRUE(disk.leaveFree(0));
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    window.show();
    ASSERT_TRUE(window.loadProject(made));
    Tvl::Drelm::DrelmWidget *editor = editWithOneRejected(window);
    ASSERT_NE(editor, nullptr);
    const std::shared_ptr<EditorTalk> talk = EditorTalk::listenTo(*editor);
    disk.makeRoom();
    ASSERT_TRUE(window.project().saveProject()) << window.project().lastError().toStdString();
    ASSERT_NE(window.project().getIndex().projectId(), 0u);
    editor->action(QStringLiteral("actionSaveDrelms"))->trigger();
    EXPECT_EQ(talk->told, QStringList()) << talk->told.join('|').toStdString();
    EXPECT_EQ(rejectedSoundings(window), 1);
    EXPECT_FALSE(editor->plot()->HasUndoActions());
    editor->close();
}

// A project on a USB stick (exFAT through FUSE): the editor's rejection, then every stream closed
// and the files forgotten by the kernel, so that the point file has another inode number; the
// editor's save still finds its project open and writes the rejection into the file.
TEST_F(MainWindowDrelmTest, OnAStickTheEditsReachAPointFileTheKernelForgot)
{
    const Tvl::Testing::ExfatDisk stick(folder.filePath(QStringLiteral("stick")));
    if (!stick.mounted())
        GTEST_SKIP() << "no exFAT disk can be mounted here (root, exfatprogs, exfat-fuse)";
    QString onStick;
    const QString made = makeProject(QStringLiteral("Harbour"), &onStick, QString(), stick.path());
    ASSERT_FALSE(made.isEmpty());
    {
        auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
        MainWindow window(prompt);
        window.show();
        ASSERT_TRUE(window.loadProject(made));
        Tvl::Drelm::DrelmWidget *editor = editWithOneRejected(window);
        ASSERT_NE(editor, nullptr);
        const std::shared_ptr<EditorTalk> talk = EditorTalk::listenTo(*editor);
        window.project().fileCache().closeStreams();
        const quint64 before = Tvl::Testing::inodeOf(onStick);
        ASSERT_TRUE(Tvl::Testing::forgetFiles());
        ASSERT_NE(Tvl::Testing::inodeOf(onStick), before) << "the kernel kept the file's number";

        leave(window, *editor, *talk, Leaving::ToolbarSave);
        EXPECT_TRUE(talk->told.isEmpty()) << talk->told.join('|').toStdString();
        EXPECT_TRUE(prompt->messages.filter(QStringLiteral("replaced")).isEmpty())
            << prompt->messages.join('|').toStdString();
        EXPECT_FALSE(editor->plot()->HasUndoActions());
    }
    EXPECT_EQ(rejectedSoundingsIn(made), 1);
}

// The editor holds a reject of a line whose pings share one time (as the heads or the
// frequencies of one sounder share it), the line is imported again from a source that starts a
// ping later, and the editor's save then finds another sounding at the ping's number and time:
// nothing of the new line is rejected, and the user is told naming the file.
TEST_F(MainWindowDrelmTest, AnEditHeldOverAnImportAgainNeverLandsOnAnotherSounding)
{
    const QString sources = folder.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(sources));
    const QString line = sources + QStringLiteral("/line.tvlres");
    // Ping p at x p + 0.5, 10 + p m deep, all at the time of the rectangle's third ping.
    const auto writeLine = [&line](int first) {
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = first; p < first + 6; ++p)
            pings.push_back(WriterFixtures::makePing(
                1.7e9 + 2.0, p + 0.5, 1.0, { { { p + 0.5, 1.0 }, -10.0 - p } }));
        return WriterFixtures::writeResultFile(line, pings);
    };
    ASSERT_TRUE(writeLine(0));
    QString linePoints;
    const QString quay = makeProject(QStringLiteral("Quay"), &linePoints, line);
    ASSERT_FALSE(quay.isEmpty());
    auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    MainWindow window(prompt);
    window.show();
    ASSERT_TRUE(window.loadProject(quay));
    Tvl::Drelm::DrelmWidget *editor = editWithOneRejected(window);
    ASSERT_NE(editor, nullptr);
    const std::shared_ptr<EditorTalk> talk = EditorTalk::listenTo(*editor);

    ASSERT_TRUE(writeLine(1));
    AddFilesSetup again;
    again.parentFolder = folder.path();
    again.projectName = QStringLiteral("Quay");
    again.files = QStringList { line };
    again.reimportExisting = true;
    ASSERT_EQ(window.project().addFiles(again, nullptr).status, 0);
    window.project().takeNotices();
    prompt->messages.clear();
    editor->action(QStringLiteral("actionSaveDrelms"))->trigger();

    std::vector<Tvl::Data::PingResult> pings;
    ASSERT_TRUE(window.pluginAppInterface()->getPingsOfFile(1, true, pings));
    ASSERT_EQ(pings.size(), 6u);
    for (const Tvl::Data::PingResult &ping : pings)
        EXPECT_EQ(ping.beams.at(0).flags & 0x01, 0) << "sounding at x " << ping.beams[0].easting;
    const QStringList told = prompt->messages + talk->told;
    EXPECT_EQ(told.filter(QDir::toNativeSeparators(linePoints)).size(), 1)
        << told.join('\n').toStdString();
    editor->close();
}
