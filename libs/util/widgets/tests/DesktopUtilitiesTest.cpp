#include "math/GeoTransformDummy.h"
#include "surveyconfig/settings/GeodeticSettings.h"
#include "util/widgets/AppCursor.h"
#include "util/widgets/MainWindows.h"
#include "util/widgets/SharedGeoTransform.h"
#include "util/widgets/SystemResources.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace AppUtil = Tvl::AppUtil;

namespace {

QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace

TEST(DesktopUtilitiesTest, MainWindowPrefersTheVisibleOne)
{
    EXPECT_EQ(AppUtil::mainWindow(), nullptr);
    QMainWindow hidden;
    QMainWindow shown;
    QWidget plain;
    plain.show();
    auto *inner = new QMainWindow(&shown);
    inner->show();
    // None of them visible: the first in Qt's order; the inner one is no top-level window.
    const std::vector<QWidget *> all = AppUtil::topLevelMainWindows(false);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(AppUtil::mainWindow(), all.front());
    shown.show();
    EXPECT_EQ(AppUtil::mainWindow(), &shown);
    EXPECT_EQ(AppUtil::topLevelMainWindows(true), std::vector<QWidget *> { &shown });
}

TEST(DesktopUtilitiesTest, WaitCursorComesAndGoes)
{
    AppUtil::setWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    AppUtil::restoreCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// df of coreutils gives the same "available to the user" figure of the volume.
TEST(DesktopUtilitiesTest, AvailableDiskSpaceAsDfHasIt)
{
    QTemporaryDir folder;
    const QStringList lines
        = toolOutput("df", { "--output=avail", "-B1", folder.path() }).split('\n');
    ASSERT_GE(lines.size(), 2);
    const double expected = lines.at(1).trimmed().toDouble();
    const double got = double(AppUtil::availableDiskSpace(folder.path()));
    // Other programs write to the volume meanwhile.
    EXPECT_NEAR(got, expected, 64.0 * 1024 * 1024);
    EXPECT_EQ(AppUtil::availableDiskSpace(QString()), 0u);
    EXPECT_EQ(AppUtil::availableDiskSpace("/nonexistent/volume/of/test"), 0u);
}

// free of procps gives the same "available" memory.
TEST(DesktopUtilitiesTest, AvailablePhysicalMemoryAsFreeHasIt)
{
    const QStringList lines = toolOutput("free", { "-b" }).split('\n');
    ASSERT_GE(lines.size(), 2);
    const QStringList fields = lines.at(1).simplified().split(' ');
    ASSERT_GE(fields.size(), 7);
    const double expected = fields.at(6).toDouble();
    EXPECT_NEAR(double(AppUtil::availablePhysicalMemory()), expected, 0.05 * expected);
}

TEST(DesktopUtilitiesTest, SharedGeoTransformOwnsTheSettingsTransform)
{
    const Tvl::SurveyConfig::GeodeticSettings settings;
    const std::shared_ptr<Tvl::Math::IGeoTransform> transform
        = AppUtil::sharedGeoTransform(settings);
    ASSERT_NE(transform, nullptr);
    EXPECT_NE(dynamic_cast<Tvl::Math::GeoTransformDummy *>(transform.get()), nullptr);
    EXPECT_EQ(transform.use_count(), 1);
}
