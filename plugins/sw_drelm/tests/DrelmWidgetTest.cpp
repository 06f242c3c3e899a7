#include "ChildByText.h"
#include "DrelmWidget.h"
#include "EchotracRawLine.h"
#include "SbeRenderingWidget.h"
#include "StatusBar.h"

#include "data/raw/RawDataSbp.h"
#include "math/StationedLine.h"
#include "view/TvlProfilePlot.h"
#include "FakeApplication.h"
#include "SbePlot.h"

#include "util/FilePaths.h"
#include "util/widgets/AboutboxToSystemMenu.h"
#include "view/SelectionTool.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>

#include <qcustomplot.h>

#include <cfloat>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace Tvl;
using namespace Tvl::Drelm;

namespace {

class DrelmWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.settingsPath = m_dir.filePath("host.ini");
        m_host.rawFolder = m_dir.path();
        QSettings settings(m_host.settingsPath, QSettings::IniFormat);
        settings.setValue("SbeAppSettings/RawUserDefinedFolder", false);
        settings.setValue("SbeAppSettings/AutoSave", false);
        for (int i = 0; i < 5; ++i)
            m_host.pings.push_back(linePing(3, 100.0 + i, 1000.0 + i, -10.0 - i));
    }

    // A rectangle drawn around the first sounding (time 100, height -10) in reject mode.
    void rejectFirst(DrelmWidget &window)
    {
        Math::PolyLine3D rectangle;
        for (const auto &[x, z] : { std::pair { 99.5, -9.5 }, { 100.5, -9.5 }, { 100.5, -10.5 },
                 { 99.5, -10.5 }, { 99.5, -9.5 } })
            rectangle.addPoint(Math::Point3D { x, z, 0.0 });
        window.plot()->SetCursorMode(AppWidgets::SliceViewPlot::CursorReject);
        ASSERT_TRUE(QMetaObject::invokeMethod(window.plot(), "OnPointsSelected", Qt::DirectConnection,
            Q_ARG(Tvl::Math::PolyLine3D, rectangle),
            Q_ARG(Tvl::View::SelectionTool::eMode, Tvl::View::SelectionTool::eRectangle)));
    }

    QTemporaryDir m_dir;
    FakeApplication m_host;
};

} // namespace

TEST_F(DrelmWidgetTest, WithoutRawFolderTheNoticeAndTheSettingsDialogCome)
{
    m_host.rawFolder = m_dir.filePath("missing");
    DrelmWidget window(&m_host);
    QString notice;
    int dialogs = 0;
    window.setNotice([&notice](const QString &text) { notice = text; });
    window.setSettingsDialogRunner([&dialogs] { ++dialogs; });
    window.openLine(4, m_dir.filePath("L4.tvlres"), 0, true);
    EXPECT_EQ(notice, QStringLiteral("The Raw Folder does not exist. Please select a folder with tvlraw files first."));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(m_host.pingRequests, 0);
    EXPECT_EQ(window.lineId(), -1);
}

TEST_F(DrelmWidgetTest, OpeningALineShowsItsChannelsTitleAndSteps)
{
    DrelmWidget window(&m_host);
    window.openLine(-1, QString(), 0, true);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Single Beam Editor"));
    EXPECT_TRUE(window.action("actionFirstLine")->isEnabled());
    EXPECT_TRUE(window.action("actionLastLine")->isEnabled());
    EXPECT_FALSE(window.action("actionNextLine")->isEnabled());

    window.openLine(7, m_dir.filePath("Line 12.tvlres"), 16, true);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Single Beam Editor - Line 12 [ID:7]"));
    EXPECT_FALSE(window.action("actionFirstLine")->isEnabled());
    EXPECT_TRUE(window.action("actionNextLine")->isEnabled());
    ASSERT_EQ(window.channels().channels.size(), 1u);
    EXPECT_EQ(window.channels().channels.at(3).name, QStringLiteral("Channel 1"));
    EXPECT_EQ(window.plot()->viewProperties().channels[0].systemId, 3);
    EXPECT_EQ(window.plot()->viewProperties().channels[1].systemId, sSbeViewProperties::noChannel);
    ASSERT_EQ(window.gridReferenceLine().count(), 5u);
    EXPECT_DOUBLE_EQ(window.gridReferenceLine().points()[0].z, -9.0);
    EXPECT_EQ(window.plot()->curves().accepted().size(), 1u);
}

TEST_F(DrelmWidgetTest, SavingHandsEveryPingBackAsOneEdit)
{
    DrelmWidget window(&m_host);
    window.openLine(7, m_dir.filePath("L7.tvlres"), 0, true);
    rejectFirst(window);
    ASSERT_TRUE(window.plot()->HasUndoActions());
    EXPECT_TRUE(window.action("actionSaveDrelms")->isEnabled());
    window.saveEdits(false);
    ASSERT_EQ(m_host.applied.size(), 1u);
    EXPECT_EQ(m_host.editTitle, QStringLiteral("Single Beam Editor"));
    ASSERT_EQ(m_host.applied[0].size(), 5u);
    EXPECT_TRUE(m_host.applied[0][0].beams[0].flags & 0x01);
    EXPECT_FALSE(m_host.applied[0][1].beams[0].flags & 0x01);
    EXPECT_EQ(m_host.applied[0][0].beams[0].fileId, 21);
    EXPECT_FALSE(window.plot()->HasUndoActions());
    EXPECT_FALSE(window.action("actionSaveDrelms")->isEnabled());
}

TEST_F(DrelmWidgetTest, DiscardReadsTheLineAgainAndCancelKeepsTheEdits)
{
    DrelmWidget window(&m_host);
    window.openLine(7, m_dir.filePath("L7.tvlres"), 0, true);
    rejectFirst(window);
    window.setEditsQuestion([](const QString &) { return QMessageBox::Cancel; });
    window.openLine(8, m_dir.filePath("L8.tvlres"), 0, false);
    EXPECT_EQ(window.lineId(), 7);
    EXPECT_TRUE(window.plot()->HasUndoActions());

    // Discard on the open line: the changed beams must not reach the next save.
    window.setEditsQuestion([](const QString &) { return QMessageBox::Discard; });
    const int requests = m_host.pingRequests;
    window.openLine(7, m_dir.filePath("L7.tvlres"), 0, false);
    EXPECT_EQ(m_host.pingRequests, requests + 1);
    EXPECT_FALSE(window.channels().channels.at(3).soundings[0].ping->beams[0].flags & 0x01);
    EXPECT_TRUE(m_host.applied.empty());
}

TEST_F(DrelmWidgetTest, StepsGoToTheHostAfterTheGuardAndAutoSaveSavesWithoutAsking)
{
    {
        QSettings settings(m_host.settingsPath, QSettings::IniFormat);
        settings.setValue("SbeAppSettings/AutoSave", true);
    }
    DrelmWidget window(&m_host);
    window.setEditsQuestion([](const QString &) {
        ADD_FAILURE() << "asked";
        return QMessageBox::Cancel;
    });
    window.openLine(7, m_dir.filePath("L7.tvlres"), 16 + 8, true);
    rejectFirst(window);
    window.action("actionNextLine")->trigger();
    ASSERT_EQ(m_host.steps.size(), 1u);
    EXPECT_EQ(m_host.steps[0], std::make_pair(16, 7));
    EXPECT_EQ(m_host.applied.size(), 1u);
    window.action("actionPreviousLine")->trigger();
    EXPECT_EQ(m_host.steps[1], std::make_pair(8, 7));
}

namespace {

void addChannels(FakeApplication &host, int count)
{
    host.pings.clear();
    for (int c = 1; c <= count; ++c) {
        for (int i = 0; i < 5; ++i)
            host.pings.push_back(linePing(c, 100.0 + i, 1000.0 + i, i == 2 ? -5.0 : -10.0));
    }
}

} // namespace

TEST_F(DrelmWidgetTest, DigitizingAChannelTheLineLacksGivesNoChannel)
{
    addChannels(m_host, 2);
    DrelmWidget window(&m_host);
    window.openLine(7, m_dir.filePath("L7.tvlres"), 0, true);
    window.action("actionDigitizeCh3")->trigger();
    EXPECT_EQ(window.plot()->GetCursorMode(), AppWidgets::SliceViewPlot::CursorDigitize);
    EXPECT_EQ(window.plot()->digitizeChannel(), -1);
    EXPECT_FALSE(window.action("actionDigitizeCh3")->isVisible());
    window.action("actionDigitizeCh2")->trigger();
    EXPECT_EQ(window.plot()->digitizeChannel(), 2);
    EXPECT_EQ(window.action("actionDigitizeCh2")->text(), QStringLiteral("Digitize Channel 2"));
    // No traces on this line: the show actions stand, the trace actions do not.
    EXPECT_TRUE(window.action("actionShowChan2")->isVisible());
    EXPECT_FALSE(window.action("actionShowChan2Trace")->isVisible());
    EXPECT_FALSE(window.action("actionShowChan3")->isVisible());
}

// A line drawn in channel 2's digitize mode from (99.5, -8) to (104.5, -8) through (102, -8)
// sets that channel's soundings under it to -8 and leaves channel 1 alone.
TEST_F(DrelmWidgetTest, ADigitizedLineSetsTheChosenChannelsHeights)
{
    addChannels(m_host, 2);
    DrelmWidget window(&m_host);
    window.openLine(7, m_dir.filePath("L7.tvlres"), 0, true);
    window.action("actionDigitizeCh2")->trigger();
    ASSERT_EQ(window.plot()->digitizeChannel(), 2);
    Math::PolyLine3D line;
    for (const auto &[x, z] : { std::pair { 99.5, -8.0 }, { 102.0, -8.0 }, { 104.5, -8.0 } })
        line.addPoint(Math::Point3D { x, z, 0.0 });
    ASSERT_TRUE(QMetaObject::invokeMethod(window.plot(), "OnPointsSelected", Qt::DirectConnection,
        Q_ARG(Tvl::Math::PolyLine3D, line),
        Q_ARG(Tvl::View::SelectionTool::eMode, Tvl::View::SelectionTool::eFreehandLine)));
    EXPECT_TRUE(window.plot()->HasUndoActions());
    for (const AppWidgets::SliceCurve &curve : window.plot()->curves().accepted()) {
        for (double height : curve.values)
            EXPECT_DOUBLE_EQ(height, curve.fileId == 2 ? -8.0 : (height == -5.0 ? -5.0 : -10.0))
                << "channel " << curve.fileId;
    }
    // Channel 1 keeps its heights: -10 but -5 at 102 s.
    int changed = 0;
    for (const auto &[id, channel] : window.channels().channels)
        for (const SbeSounding &sounding : channel.soundings)
            if (id == 2 && Data::getBeamZ(*sounding.middleBeam()) == -8.0)
                ++changed;
    EXPECT_EQ(changed, 5);
}

TEST_F(DrelmWidgetTest, FilterAllChannelsFiltersTheFirstFour)
{
    addChannels(m_host, 6);
    {
        QSettings settings(m_host.settingsPath, QSettings::IniFormat);
        settings.setValue("SbeAppSettings/ChannelCount", 6);
        for (int n = 1; n <= 6; ++n) {
            settings.setValue(QStringLiteral("SbeAppSettings/FilterClipShallow%1").arg(n), true);
            settings.setValue(QStringLiteral("SbeAppSettings/FilterClipShallowMaxHeight%1").arg(n), -6.0);
            settings.setValue(QStringLiteral("SbeAppSettings/FilterDespikingEnabled%1").arg(n), false);
            settings.setValue(QStringLiteral("SbeAppSettings/FilterSmoothingEnabled%1").arg(n), false);
        }
    }
    DrelmWidget window(&m_host);
    window.openLine(7, m_dir.filePath("L7.tvlres"), 0, true);
    window.action("actionFilterAllChannels")->trigger();
    ASSERT_TRUE(window.plot()->HasUndoActions());
    for (int c = 1; c <= 6; ++c) {
        const Data::PingBeam &spike = window.channels().channels.at(c).soundings[2].ping->beams[0];
        EXPECT_DOUBLE_EQ(Data::getBeamZ(spike), c <= 4 ? -10.0 : -5.0) << c;
    }
}

TEST_F(DrelmWidgetTest, AnAxisChangeAsksAboutUnsavedEditsFirst)
{
    DrelmWidget window(&m_host);
    window.openLine(7, m_dir.filePath("L7.tvlres"), 0, true);
    rejectFirst(window);
    auto chooseFootprintAxis = [](QDialog &dialog) {
        childByText<QRadioButton>(dialog, "Footprint Distance along virtual line")->setChecked(true);
        return true;
    };
    window.setDialogRunner(chooseFootprintAxis);
    window.setEditsQuestion([](const QString &) { return QMessageBox::Cancel; });
    window.showSettingsDialog();
    EXPECT_EQ(window.plot()->viewProperties().dolMethod, 2);
    EXPECT_TRUE(window.plot()->HasUndoActions());

    window.setEditsQuestion([](const QString &) { return QMessageBox::Save; });
    window.showSettingsDialog();
    EXPECT_EQ(window.plot()->viewProperties().dolMethod, 0);
    ASSERT_EQ(m_host.applied.size(), 1u);
    EXPECT_TRUE(m_host.applied[0][0].beams[0].flags & 0x01);
}

TEST_F(DrelmWidgetTest, CancellingTheDialogUndoesThePreview)
{
    DrelmWidget window(&m_host);
    window.openLine(7, m_dir.filePath("L7.tvlres"), 0, true);
    const QColor before = window.plot()->viewProperties().channels[0].bathyColor;
    window.setDialogRunner([](QDialog &dialog) {
        auto *page = dialog.findChild<SbeRenderingWidget *>();
        Sbe::sChannelVP changed = page->channelProperties();
        changed.bathyColor = Qt::magenta;
        emit page->settingsChanged(changed);
        return false;
    });
    window.showSettingsDialog();
    EXPECT_EQ(window.plot()->viewProperties().channels[0].bathyColor, before);
}

TEST(DrelmCursorTest, TimeAxisReadsLocalTimeOtherAxesTwoDecimals)
{
    const QByteArray kept = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    EXPECT_EQ(DrelmWidget::cursorText(0.5, -3.0, 2), QStringLiteral("Cursor X:09:00:00.500, Z:-3.00"));
    EXPECT_EQ(DrelmWidget::cursorText(12.5, -3.004, 0), QStringLiteral("Cursor X:12.50, Z:-3.00"));
    if (kept.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", kept);
    tzset();
}

TEST(DrelmStatusBarTest, AlongAcrossWithAMilepostOnlyOffZeroStart)
{
    Math::PolyLine3D vertices;
    vertices.addPoint(Math::Point3D { 0.0, 0.0, 0.0 });
    vertices.addPoint(Math::Point3D { 10.0, 0.0, 0.0 });
    Math::StationedLine line;
    line.setLine(vertices, 0.0);
    line.setName(L"L12");
    StatusBar bar;
    bar.setPosition(Math::Point3D { 5.0, 0.0, 0.0 }); // no line yet: nothing
    EXPECT_EQ(bar.lineText(), QStringLiteral("<No Line>"));
    bar.setLine(line);
    bar.setPosition(Math::Point3D { 5.0, 0.0, -1.0 });
    EXPECT_EQ(bar.lineText(), QStringLiteral("Across:0.00 Along:5.00  L12"));
    line.setLine(vertices, 100.0);
    bar.setLine(line);
    bar.setPosition(Math::Point3D { 5.0, 0.0, -1.0 });
    EXPECT_EQ(bar.lineText(), QStringLiteral("Across:0.00 Along:5.00 MP:105.00 L12"));
    bar.setPosition(Math::Point3D { 0.0, 0.0, 0.0 });
    EXPECT_EQ(bar.lineText(), QStringLiteral("L12"));
}

TEST_F(DrelmWidgetTest, ACursorFarFromEverySoundingShowsNoHeight)
{
    DrelmWidget window(&m_host);
    window.openLine(7, m_dir.filePath("L7.tvlres"), 0, true);
    // Soundings at 100 ... 104 s: 102.1 is 2.5 % of the span from 102, 102.5 is 12.5 %.
    window.onCursorMoved(nullptr, 102.1, -11.0);
    EXPECT_TRUE(window.sbeStatusBar()->currentMessage().contains(QStringLiteral(", Z(1): -12.00")))
        << window.sbeStatusBar()->currentMessage().toStdString();
    EXPECT_DOUBLE_EQ(window.lastCursorPosition().z, DBL_MAX); // taken, not given
    window.onCursorMoved(nullptr, 102.5, -11.0);
    EXPECT_FALSE(window.sbeStatusBar()->currentMessage().contains(QStringLiteral("Z(1)")));
    window.onCursorMoved(nullptr, DBL_MAX, DBL_MAX);
    EXPECT_TRUE(window.sbeStatusBar()->currentMessage().isEmpty());

    const Data::PingBeam *beam = &window.channels().channels.at(3).soundings[4].ping->beams[0];
    window.onCursorMoved(beam, 104.0, -14.0);
    EXPECT_DOUBLE_EQ(window.lastCursorPosition().x, 1004.0);
}

TEST_F(DrelmWidgetTest, ATraceIsDrawnAsAFilledCurveWithItsBottomMark)
{
    DrelmWidget window(&m_host);
    window.openLine(7, m_dir.filePath("L7.tvlres"), 0, true);
    SbeSounding sounding = window.channels().channels.at(3).soundings[0];
    EXPECT_FALSE(window.drawTrace(sounding, Qt::red));
    auto trace = std::make_shared<Data::RawDataSbp>(1, 0);
    trace->samples() = { -2.0f, 1.0f, 3.0f };
    trace->setSampleFrequency(1000.0);
    sounding.trace = trace;
    window.tracePlot()->xAxis->setRange(-5.0, 5.0);
    EXPECT_TRUE(window.drawTrace(sounding, Qt::red));
    EXPECT_EQ(window.tracePlot()->plottableCount(), 2);
}

TEST_F(DrelmWidgetTest, TheContextMenuOffersStepsModesFiltersAndSettings)
{
    DrelmWidget window(&m_host);
    EXPECT_EQ(window.contextMenu(), nullptr);
    window.buildContextMenu();
    ASSERT_NE(window.contextMenu(), nullptr);
    const QList<QAction *> actions = window.contextMenu()->actions();
    auto has = [&actions](const QString &name) {
        return std::any_of(actions.begin(), actions.end(), [&name](QAction *a) { return a->objectName() == name; });
    };
    for (const char *name : { "actionFirstLine", "actionNextLine", "actionAddGeoLocator", "actionReject",
             "actionDigitizeCh6", "actionFilterAllChannels", "actionViewProperties" })
        EXPECT_TRUE(has(QLatin1String(name))) << name;
    EXPECT_EQ(actions.first()->text(), QStringLiteral("Toolbars"));
}

TEST_F(DrelmWidgetTest, TheWindowOffersAboutAndTheFilterAllButtonHasItsIcon)
{
    DrelmWidget window(&m_host);
    EXPECT_EQ(window.findChildren<AppUtil::AboutboxToSystemMenu *>().size(), 1);
    EXPECT_NE(window.findChild<QAction *>(QStringLiteral("actionAbout")), nullptr);
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/Resources/FilterAll.png")));
    QAction *all = window.action("actionFilterAllChannels");
    ASSERT_NE(all, nullptr);
    EXPECT_FALSE(all->icon().isNull());
    window.show();
    EXPECT_TRUE(window.grab().save(QDir::temp().filePath(QStringLiteral("drelm-window.png"))));
}

TEST_F(DrelmWidgetTest, ZoomHandlersKeepTheWidthOrCentreAndWarnWithoutData)
{
    DrelmWidget window(&m_host);
    QString warning;
    window.setZoomWarning([&warning](const QString &text) { warning = text; });
    window.zoomAll();
    EXPECT_EQ(warning, QStringLiteral("Zooming not possible, no channel data visible."));
    window.openLine(7, m_dir.filePath("L7.tvlres"), 0, true);
    warning.clear();
    window.zoomAllVertically();
    EXPECT_TRUE(warning.isEmpty());

    window.plot()->yAxis->setRange(-20.0, -10.0);
    window.setVerticalRange(4.0);
    EXPECT_DOUBLE_EQ(window.plot()->yAxis->range().lower, -17.0);
    EXPECT_DOUBLE_EQ(window.plot()->yAxis->range().upper, -13.0);
    window.plot()->xAxis->setRange(100.0, 102.0);
    window.panHorizontally(1, 101.0);
    EXPECT_DOUBLE_EQ(window.plot()->xAxis->range().lower, 101.0);
    EXPECT_DOUBLE_EQ(window.plot()->xAxis->range().upper, 103.0);
    window.panHorizontally(3, 104.0);
    EXPECT_DOUBLE_EQ(window.plot()->xAxis->range().lower, 102.0);
    window.panHorizontally(7, 0.0);
    EXPECT_DOUBLE_EQ(window.plot()->xAxis->range().lower, 102.0);
}

// A line whose raw file has a recording lock that cannot be judged shows without traces and
// says so, naming the lock.
TEST_F(DrelmWidgetTest, ARawFileLeftForItsLockIsToldNamingTheLock)
{
    const QString raw = m_dir.filePath("L4.tvlraw");
    ASSERT_TRUE(EchotracRawLine::writeRawFile(raw, 100.0, std::vector<double>(5, 12.0)));
    const QString lock = raw + QStringLiteral(".lock");
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x\n");
    }
    DrelmWidget window(&m_host);
    QString notice;
    window.setNotice([&notice](const QString &text) { notice = text; });
    window.openLine(4, m_dir.filePath("L4.tvlres"), 0, true);
    EXPECT_EQ(notice,
        QStringLiteral("The recording lock %1 cannot be judged: it names no program. Whether %2 "
                       "is still being recorded is not known; it is not read until the lock is "
                       "gone.")
            .arg(lock, raw));
    EXPECT_TRUE(window.rawFilePath().isEmpty());
}

// The edits of a line go into the project they were made in: its folder by any spelling, also
// after the host renamed it, and its id; never into another folder or another project made at
// the same path. The disk of the temporary folder offers the spellings it has.
TEST_F(DrelmWidgetTest, TheEditsGoOnlyIntoTheProjectTheyWereMadeIn)
{
    struct Case
    {
        const char *what;
        QString folder; // the host's project folder at the save, relative to the temporary one
        quint64 id;
        bool renamed; // the host renamed the project to Marina first
        bool saved;
    };
    const quint64 id = 0x1234567890abcdefu;
    const QString harbour = m_dir.filePath(QStringLiteral("Harbour"));
    ASSERT_TRUE(QDir().mkpath(harbour));
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("Dock"))));
    QFile::link(harbour, m_dir.filePath(QStringLiteral("Linked")));
    for (const Case &c : { Case { "as it was", "Harbour", id, false, true },
             Case { "with a trailing slash", "Harbour/", id, false, true },
             Case { "through its parent", "Dock/../Harbour", id, false, true },
             Case { "through a symbolic link", "Linked", id, false, true },
             Case { "in capitals, where the disk ignores case", "HARBOUR", id, false, true },
             Case { "renamed", "Marina", id, true, true },
             Case { "another folder, a copy of the project", "Dock", id, false, false },
             Case { "another project made in the folder", "Harbour", id + 1, false, false },
             Case { "one made by the version before in the folder", "Harbour", 0, false, false },
             Case { "the folder of another project's rename", "Marina", id, false, false } }) {
        SCOPED_TRACE(c.what);
        const QString atSave = m_dir.filePath(c.folder);
        const QString marina = m_dir.filePath(QStringLiteral("Marina"));
        if (atSave != marina && !QFileInfo::exists(atSave)) {
            std::printf(
                "The temporary folder's disk has no such spelling: \"%s\" left out\n", c.what);
            continue;
        }
        m_host.applied.clear();
        m_host.projectFolder = harbour;
        m_host.projectId = id;
        DrelmWidget window(&m_host);
        QStringList told;
        window.setNotice([&told](const QString &text) { told << text; });
        window.openLine(4, m_dir.filePath("L4.tvlres"), 0, true);
        rejectFirst(window);
        if (c.renamed) {
            const QString before = Util::onDiskSpelling(harbour);
            ASSERT_TRUE(QDir().rename(harbour, marina));
            window.followProjectRename(before, marina);
        } else if (atSave == marina) {
            ASSERT_TRUE(QDir().mkpath(marina));
            window.followProjectRename(
                Util::onDiskSpelling(m_dir.filePath(QStringLiteral("Dock"))), marina);
        }
        m_host.projectFolder = atSave;
        m_host.projectId = c.id;
        EXPECT_EQ(window.saveEdits(false), c.saved);
        EXPECT_EQ(m_host.applied.size(), c.saved ? 1u : 0u);
        EXPECT_EQ(told.size(), c.saved ? 0 : 1) << told.join('|').toStdString();
        EXPECT_NE(window.plot()->HasUndoActions(), c.saved);
        if (QFileInfo::exists(marina)) {
            if (c.renamed)
                ASSERT_TRUE(QDir().rename(marina, harbour));
            else
                ASSERT_TRUE(QDir(marina).removeRecursively());
        }
    }
}
