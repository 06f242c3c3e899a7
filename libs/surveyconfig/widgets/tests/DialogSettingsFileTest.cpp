/*
 * Checks that the dialogs save their geometry in the suite's TarvelinGlobal.ini instead of the
 * application's own QSettings, and what becomes of that file on a full disk. Both tests make their
 * dialogs from a table of factory functions, then resize, show and reject them, since closing is
 * what saves. The second test also routes Qt's messages through keepWarning into the static list
 * of loggedWarnings, which has to be cleared before each run.
 */
#include "surveyconfig/widgets/DiaImportItems.h"
#include "surveyconfig/widgets/DiaMounting.h"
#include "surveyconfig/widgets/DiaMoveOffsets.h"
#include "surveyconfig/widgets/DiaSetColor.h"
#include "testing/FullDisk.h"
#include "testing/ScopedHome.h"
#include "testing/ScopedSuiteSettings.h"
#include "util/widgets/AppStartup.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QSettings>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Tvl::SurveyConfigWidgets;

namespace {

// The editor's dialogs share their sizes and choices across the suite, in the suite's file.
TEST(SurveyConfigDialogSettings, TheDialogsKeepTheirSettingsInTheSuitesFile)
{
    // Declared first, so it is destroyed last and stays in force for every dialog made below.
    Tvl::Testing::ScopedHome home;
    struct Case
    {
        const char *group;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Case cases[] = {
        { "DiaImportItems", [] { return std::make_unique<DiaImportItems>(nullptr); } },
        { "DiaMounting", [] { return std::make_unique<DiaMounting>(1.0, 2.0, 3.0); } },
        { "DiaMoveOffsets", [] { return std::make_unique<DiaMoveOffsets>(); } },
    };
    for (const Case &c : cases) {
        const QString key = QStringLiteral("SurveyConfigDialog/%1/geometry").arg(c.group);
        std::unique_ptr<QDialog> dialog = c.make();
        dialog->resize(432, 321);
        dialog->show();
        dialog->reject();
        // The key must be missing from the application's settings and present in the shared file;
        // either check alone would miss a dialog that writes to both.
        EXPECT_FALSE(QSettings().contains(key)) << c.group;
        const auto shared = Tvl::AppUtil::settingsFile(QStringLiteral("TarvelinGlobal.ini"));
        EXPECT_TRUE(shared->contains(key)) << c.group;

        // The first dialog is still alive here, so the size must have been saved by reject() and
        // not by the destructor.
        std::unique_ptr<QDialog> again = c.make();
        EXPECT_EQ(again->size(), QSize(432, 321)) << c.group;
    }
}

// A message handler is a plain function and cannot capture, so the lines go through this static
// list.
QStringList &loggedWarnings()
{
    static QStringList lines;
    return lines;
}

// While installed it replaces the previous handler: warnings are collected and messages of other
// types are dropped.
void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        loggedWarnings().append(message);
}

// The dialogs remember their state at close, with nobody to ask: on a full disk the old file
// stays and the log names it.
TEST(SurveyConfigDialogSettings, StateThatCannotBeSavedKeepsTheOldFileAndIsLogged)
{
    const QByteArray old = QByteArrayLiteral("[General]\nKept=1\n");
    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Case cases[] = {
        { "DiaMounting", [] { return std::make_unique<DiaMounting>(1.0, 2.0, 3.0); } },
        { "DiaSetColor", [] { return std::make_unique<DiaSetColor>(false); } },
    };
    for (const Case &c : cases) {
        // With one page free the save may or may not fit, so the checks at the end accept either
        // outcome as long as file and log agree.
        for (const qint64 free : { qint64(0), Tvl::Testing::DiskPage }) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(free == 0 ? "no page free" : "one page free");
            // A folder of its own each time: Qt keeps a refused save for its path.
            Tvl::Testing::ScopedSuiteSettings suite;
            Tvl::Testing::FullDisk disk(Tvl::AppUtil::appSettingsFolder(false));
            // Checked before anything is written to the folder. The skip leaves the whole test,
            // not just this round.
            if (!disk.mounted())
                GTEST_SKIP() << "no tmpfs can be mounted here";
            const QString path = disk.filePath(QStringLiteral("TarvelinGlobal.ini"));
            const QString told = QStringLiteral("The settings were not saved to '%1': ").arg(path);
            Tvl::Testing::putFileBytes(path, old);
            ASSERT_TRUE(disk.leaveFree(free));
            loggedWarnings().clear();
            // Installed only around the dialog's life. The inner block destroys the dialog before
            // the previous handler returns, so warnings from its destructor are collected too.
            const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
            {
                std::unique_ptr<QDialog> dialog = c.make();
                dialog->resize(432, 321);
                dialog->show();
                dialog->reject();
            }
            qInstallMessageHandler(previous);
            // The line must be longer than the expected start, so a message that gives no reason
            // after the colon does not count.
            const bool said = std::any_of(loggedWarnings().cbegin(), loggedWarnings().cend(),
                [&](const QString &line) { return line.startsWith(told) && line.size() > told.size(); });
            const QByteArray now = Tvl::Testing::fileBytes(path);
            // Unchanged bytes require the warning; changed bytes require the geometry and no
            // warning. A file left empty or cut off before the geometry fails in the second
            // branch.
            if (now == old)
                EXPECT_TRUE(said) << loggedWarnings().join(QLatin1Char('\n')).toStdString();
            else
                EXPECT_TRUE(now.contains("geometry") && !said) << now.toStdString();
        }
    }
}

} // namespace
