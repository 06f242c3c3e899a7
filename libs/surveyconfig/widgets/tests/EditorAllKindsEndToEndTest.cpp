#include "MessageBoxCatcher.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/widgetSurveyConfig.h"
#include "testing/ReferenceTool.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

// One system of each kind on a vessel (time, USBL, laser and targets beside positioning,
// motion, multibeam, single-beam and auxiliary), a dredge tool and an ROV; echo processing per
// sounding system, dredge, object detection, clock, TPU and anchor set-ups.
const char *const kFixture = TVL_TEST_DATA_DIR "/editor_all_kinds.xml";

QByteArray canonical(const QString &path)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), { QStringLiteral("--c14n"), path });
    EXPECT_TRUE(xmllint.waitForFinished(30000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    return xmllint.readAllStandardOutput();
}

// The fixture with the USBL transceiver's driver replaced.
QString fixtureWithUsblDriver(const QTemporaryDir &folder, const QString &driver)
{
    QFile in(QString::fromLatin1(kFixture));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray text = in.readAll();
    const QByteArray missing = "<DllName>OrvixDrv_Usbl.dll</DllName>";
    EXPECT_EQ(text.count(missing), 1);
    text.replace(missing, "<DllName>" + driver.toUtf8() + "</DllName>");
    const QString path = folder.filePath(QStringLiteral("input.xml"));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    return path;
}

// Opens the file as Orvix's main window does, visits every page the tree shows, takes OK
// (the configuration check) and saves the result; the page names visited come back.
QStringList editVisitingEveryPage(const QString &input, const QString &output)
{
    SurveyConfiguration config;
    EXPECT_TRUE(config.loadFromFile(input));
    widgetSurveyConfig editor(0xD8);
    editor.setSurveyConfig(config);
    editor.resize(1000, 800);
    editor.show();
    QApplication::setActiveWindow(&editor);
    auto *tree = editor.findChild<QTreeWidget *>(QStringLiteral("navBar"));
    auto *pages = editor.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QStringList visited;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        tree->setCurrentItem(*it);
        QApplication::processEvents();
        const QString page = pages->currentWidget()->objectName();
        if (!visited.contains(page))
            visited << page;
    }
    {
        MessageBoxCatcher catcher(QMessageBox::Yes);
        EXPECT_TRUE(editor.checkValidity(true)) << catcher.texts.join(QStringLiteral("|")).toStdString();
    }
    SurveyConfiguration result = editor.getSurveyConfig();
    EXPECT_TRUE(result.saveToFile(output));
    return visited;
}

class EditorAllKinds : public ::testing::TestWithParam<const char *>
{ };

} // namespace

TEST_P(EditorAllKinds, EveryPageVisitedUneditedSavesTheSameDocument)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        TVL_MISSING_TOOL("xmllint (libxml2-utils) is not installed");
    QTemporaryDir folder;
    const QString input = fixtureWithUsblDriver(folder, QLatin1String(GetParam()));
    const QString output = folder.filePath(QStringLiteral("output.xml"));
    const QStringList visited = editVisitingEveryPage(input, output);
    for (const char *page : { "widgetEsProcessing", "widgetClock", "widgetObjectDetection",
             "widgetDredgeSettings", "widgetAnchorSetup", "widgetTargets", "widgetTpuSetup",
             "widgetUsbl" })
        EXPECT_TRUE(visited.contains(QLatin1String(page))) << page;
    const QByteArray before = canonical(input);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(canonical(output), before);
}

// A driver that is not installed, and one that offers no USBL channel.
INSTANTIATE_TEST_SUITE_P(UsblDrivers, EditorAllKinds,
    ::testing::Values("OrvixDrv_Usbl.dll", "OrvixDrv_NMEA.dll"));
