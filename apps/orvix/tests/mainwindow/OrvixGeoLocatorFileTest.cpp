#include "ScratchWindowSetup.h"

#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"
#include "mainwindow/Orvix.h"
#include "mainwindow/preferences/DiaSettings.h"
#include "modules/ModuleContainer.h"
#include "modules/RemotingHandling.h"
#include "onlinegrid/GridHandling.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "planning/lines/PlannedLineList.h"
#include "testing/FullDisk.h"
#include "testing/PreloadedChild.h"
#include "testing/ReadOnlyFolder.h"
#include "testing/ReadOnlyMount.h"
#include "testing/RecordingPrompt.h"
#include "testing/TestLines.h"
#include "util/StandardFolders.h"
#include "util/widgets/IUserPrompt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using Tvl::GL::GeoLocator;
using Tvl::GL::GeoLocCollection;
using Tvl::Math::Point3D;

namespace {

QStringList namesIn(const QString &path)
{
    GeoLocCollection collection;
    collection.readFile(path);
    QStringList names;
    for (const GeoLocator &item : collection.items())
        names << item.description();
    return names;
}

void writeMarks(const QString &path, std::initializer_list<const char *> names)
{
    GeoLocCollection collection;
    for (const char *name : names)
        collection.add(GeoLocator(name, 2, Point3D(10, 20, 0)));
    ASSERT_TRUE(collection.writeFile(path));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A version-2 geo-locator record: 17 fields and three per vertex.
QByteArray markRecord(const char *name, int id)
{
    return QByteArray::number(id) + ";2;" + name
        + ";false;true;;3;;;;;;;2024-05-01 "
          "12:00:00;-12.5000;350.0000;1;512.100;812.200;-17.300";
}

const QByteArray markHeader = "# Tarvelin GeoLocator File;Version=2\r\n# ID;Type;Description\r\n";

// Lines "Kept" and "Short", the second a coordinate short, in UTF-16 with its byte-order mark.
QByteArray linesWithOneCutShort()
{
    const QString text = QStringLiteral(
        "# Tarvelin Planned Lines File;Version=2;Units=Meters\r\n# Active Line=0\r\n"
        "3;Kept;;True;0.000;0.000;2;;;;;0.000;0.000;0.000;100.000;0.000;0.000\r\n"
        "4;Short;;True;0.000;0.000;2;;;;;0.000;0.000;0.000;100.000;0.000\r\n");
    QByteArray bytes = QByteArray::fromHex("fffe");
    for (const QChar ch : text)
        bytes.append(char(ch.unicode() & 0xff)).append(char(ch.unicode() >> 8));
    return bytes;
}

QStringList lineNames(const Tvl::Planning::PlannedLineList &lines)
{
    QStringList names;
    for (int32_t k = 0; k < lines.count(); ++k)
        names << lines.lineAt(k)->name();
    return names;
}

struct SetAsideCase
{
    QString path;
    QByteArray bytes;
    QStringList kept;
};

// A geo-locator file and a planned-lines file, each with one record cut short, and what is read
// of each.
std::vector<SetAsideCase> filesWithACutRecord(const QString &marks, const QString &lines)
{
    const QByteArray buoy = markRecord("Buoy", 8);
    return {
        { marks,
            markHeader + markRecord("Wreck A", 7) + "\r\n" + buoy.left(buoy.size() - 8) + "\r\n",
            { "Wreck A" } },
        // The short record's line is kept without its vertices, as the reader keeps it.
        { lines, linesWithOneCutShort(), { "Kept", "Short" } },
    };
}

QStringList shownMarkNames()
{
    QStringList names;
    const GeoLocCollection shown = GeoLocatorHandling::instance().collectionWrapper()->copy();
    for (const GeoLocator &item : shown.items())
        names << item.description();
    return names;
}

// Orvix on a scratch HOME, whose documents folder is the default project folder.
class OrvixGeoLocatorFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        oldHome = qgetenv("HOME");
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_CONFIG_HOME");
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(
            QSettings::IniFormat, QSettings::UserScope, home.filePath(QStringLiteral("settings")));
        documents = Tvl::Util::documentsFolder();
        ASSERT_TRUE(documents.startsWith(home.path())) << documents.toStdString();
        project = home.filePath(QStringLiteral("project"));
        ASSERT_TRUE(QDir().mkpath(project));
        ASSERT_TRUE(QDir().mkpath(documents));
    }
    void TearDown() override
    {
        // Lets go of this test's file, as a process would at its end.
        GeoLocatorHandling::instance().openFile(home.filePath(QStringLiteral("detached.csv")));
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    // The planned lines in the scratch HOME unless another file is given.
    std::unique_ptr<Orvix> start(const QString &plannedLines = QString())
    {
        // A restart: the process-wide service has let go of the last run's file.
        GeoLocatorHandling::instance().openFile(home.filePath(QStringLiteral("between-runs.csv")));
        OrvixSetup setup = scratchWindowSetup(home.path(), prompt);
        if (!plannedLines.isEmpty())
            setup.plannedLinesFile = plannedLines;
        auto window = std::make_unique<Orvix>(std::move(setup));
        window->show();
        return window;
    }

    // Preferences with OK, the storage folder set as its Browse button sets it.
    void choosePreferencesFolder(Orvix &window, const QString &folder)
    {
        QAction *preferences = window.findChild<QAction *>(QStringLiteral("actionGlobal_Settings"));
        ASSERT_NE(preferences, nullptr);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<DiaSettings *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            dialog->findChild<QLineEdit *>(QStringLiteral("edtFolder"))->setText(folder);
            dialog->accept();
        });
        poll.start(10);
        preferences->trigger();
    }

    QString heldFile() const { return GeoLocatorHandling::instance().fileName(); }

    // The last run let go of its file, as a process does at its end; of the files only the
    // one is there, with these bytes.
    void onlyFile(const QString &path, const QByteArray &bytes, const QStringList &files)
    {
        GeoLocatorHandling::instance().openFile(home.filePath(QStringLiteral("detached.csv")));
        for (const QString &file : files)
            QFile::remove(file);
        writeBytes(path, bytes);
    }

    QTemporaryDir home;
    QByteArray oldHome;
    QByteArray oldConfig;
    QString documents;
    QString project;
    std::shared_ptr<Tvl::Testing::RecordingPrompt> prompt
        = std::make_shared<Tvl::Testing::RecordingPrompt>(QMessageBox::No);
};

} // namespace

TEST_F(OrvixGeoLocatorFileTest, TheFileIsInTheProjectFolderAndFollowsThePreferences)
{
    const QString inDocuments = QDir(documents).filePath(QStringLiteral("GeoLocators.csv"));
    const QString inProject = QDir(project).filePath(QStringLiteral("GeoLocators.csv"));
    {
        std::unique_ptr<Orvix> window = start();
        EXPECT_EQ(heldFile(), inDocuments);
        EXPECT_EQ(window->globalSettings().GeoLocators, inDocuments);
        GeoLocatorHandling::instance().addGeoLocator(GeoLocator("Before", 2, Point3D(1, 2, 0)));
        EXPECT_EQ(namesIn(inDocuments), QStringList { "Before" });

        choosePreferencesFolder(*window, project);
        EXPECT_EQ(window->globalSettings().ProjectFolder, project);
        EXPECT_EQ(window->globalSettings().GeoLocators, inProject);
        EXPECT_EQ(heldFile(), inProject);
        GeoLocatorHandling::instance().addGeoLocator(GeoLocator("After", 2, Point3D(3, 4, 0)));
        EXPECT_EQ(namesIn(inProject), QStringList { "After" });
        window->close();
    }
    EXPECT_EQ(namesIn(inDocuments), QStringList { "Before" });
    EXPECT_FALSE(QFile::exists(documents + QStringLiteral("GeoLocators.csv")));
    EXPECT_FALSE(QFile::exists(project + QStringLiteral("GeoLocators.csv")));

    std::unique_ptr<Orvix> restarted = start();
    EXPECT_EQ(heldFile(), inProject);
    EXPECT_EQ(GeoLocatorHandling::instance().collectionWrapper()->copy().count(), 1);
    EXPECT_TRUE(prompt->shown.isEmpty()) << prompt->shown.join('\n').toStdString();
}

// Earlier versions ran the folder's path and the file name together.
TEST_F(OrvixGeoLocatorFileTest, AFileAtTheOldPlaceIsTakenOverOnce)
{
    struct Case
    {
        bool chosenFolder;
    };
    for (const Case c : { Case { false }, Case { true } }) {
        const QString folder = c.chosenFolder ? project : documents;
        const QString oldPlace = folder + QStringLiteral("GeoLocators.csv");
        const QString file = QDir(folder).filePath(QStringLiteral("GeoLocators.csv"));
        QFile::remove(file);
        writeMarks(oldPlace, { "Old1", "Old2" });
        {
            QSettings settings;
            settings.clear();
            if (c.chosenFolder) {
                settings.setValue(QStringLiteral("ProjectFolder"), project);
                settings.setValue(QStringLiteral("GeoLocators"), oldPlace);
            }
        }
        {
            std::unique_ptr<Orvix> window = start();
            EXPECT_EQ(heldFile(), file) << c.chosenFolder;
            EXPECT_EQ(GeoLocatorHandling::instance().collectionWrapper()->copy().count(), 2);
            window->close();
        }
        EXPECT_FALSE(QFile::exists(oldPlace)) << c.chosenFolder;
        EXPECT_EQ(namesIn(file), (QStringList { "Old1", "Old2" }));
        EXPECT_EQ(QSettings().value(QStringLiteral("GeoLocators")).toString(), file);

        // Once: a file that turns up there later is left alone.
        writeMarks(oldPlace, { "Stray" });
        {
            std::unique_ptr<Orvix> window = start();
            EXPECT_EQ(heldFile(), file);
            EXPECT_EQ(namesIn(file), (QStringList { "Old1", "Old2" }));
            window->close();
        }
        EXPECT_EQ(namesIn(oldPlace), QStringList { "Stray" });
    }
    EXPECT_TRUE(prompt->shown.isEmpty()) << prompt->shown.join('\n').toStdString();
}

// A crash while saving leaves a file of 0 bytes.
TEST_F(OrvixGeoLocatorFileTest, MarksAndLinesAfterEmptyFilesAreKept)
{
    const QString marks = QDir(documents).filePath(QStringLiteral("GeoLocators.csv"));
    const QString lines = home.filePath(QStringLiteral("LinePlanning.csv"));
    for (const QString &path : { marks, lines }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        std::unique_ptr<Orvix> window = start();
        ASSERT_EQ(prompt->shown.size(), 2) << prompt->shown.join('\n').toStdString();
        GeoLocatorHandling::instance().addGeoLocator(GeoLocator("Mark", 2, Point3D(5, 6, 0)));
        ASSERT_TRUE(LinePlanningHandling::instance().addPlannedLine(
            Tvl::Testing::lineOf({ { 0, 0 }, { 100, 0 } }), QStringLiteral("Kept"), false, false));
        window->close();
    }
    EXPECT_EQ(namesIn(marks), QStringList { "Mark" });
    Tvl::Planning::PlannedLineList saved;
    ASSERT_TRUE(saved.readFile(lines));
    bool found = false;
    for (int32_t i = 0; i < saved.count(); ++i)
        found = found || saved.lineAt(i)->name() == QStringLiteral("Kept");
    EXPECT_TRUE(found);

    // Each unreadable file kept as it was, and the operator told of each once, where it went.
    for (const QString &path : { marks, lines }) {
        const QFileInfo info(path);
        const QStringList aside = info.dir().entryList(
            { info.fileName() + QStringLiteral(".unreadable-*") }, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << path.toStdString();
        const QString asidePath = info.dir().filePath(aside.front());
        EXPECT_EQ(QFileInfo(asidePath).size(), 0);
        int told = 0;
        for (const QString &text : prompt->shown)
            told += text.contains(asidePath) ? 1 : 0;
        EXPECT_EQ(told, 1) << path.toStdString();
    }
    EXPECT_EQ(prompt->shown.size(), 2) << prompt->shown.join('\n').toStdString();
}

// A mark or line file some of whose records the reader refuses would lose them at the next
// save: it is set aside unchanged, the operator told how many lines were not read and where the
// file went, and the new file holds what could be read and what was added.
TEST_F(OrvixGeoLocatorFileTest, AFileWithRefusedRecordsIsSetAsideAndWhatWasReadCarriesOn)
{
    const QString marks = QDir(documents).filePath(QStringLiteral("GeoLocators.csv"));
    const QString lines = home.filePath(QStringLiteral("LinePlanning.csv"));
    const QByteArray header = markHeader;
    const QByteArray wreck = markRecord("Wreck A", 7);
    const QByteArray buoy = markRecord("Buoy", 8);
    const QByteArray lineBytes = linesWithOneCutShort();
    struct Case
    {
        const char *name;
        QString path;
        QByteArray bytes;
        QStringList kept;
        const char *told; // %1 the file's path
    };
    const Case cases[] = {
        // An empty version is version 0, whose records have 15 + 3n fields: none is read.
        { "empty version", marks,
            "# Tarvelin GeoLocator File;Version=\r\n" + wreck + "\r\n" + buoy + "\r\n", {},
            "None of the 2 data lines of %1 could be read." },
        { "column added", marks, header + wreck + ";x\r\n" + buoy + ";x\r\n", {},
            "None of the 2 data lines of %1 could be read." },
        { "cut short", marks, header + wreck + "\r\n" + buoy.left(buoy.size() - 8) + "\r\n",
            { "Wreck A" }, "1 of the 2 data lines of %1 could not be read." },
        // The short record's line is kept without its vertices, as the reader keeps it.
        { "lines cut short", lines, lineBytes, { "Kept", "Short" },
            "1 of the 2 data lines of %1 could not be read." },
    };
    for (const Case &c : cases) {
        ASSERT_NO_FATAL_FAILURE(onlyFile(c.path, c.bytes, { marks, lines }));
        const QFileInfo info(c.path);
        const QStringList before = info.dir().entryList(
            { info.fileName() + QStringLiteral(".unreadable-*") }, QDir::Files);
        prompt->shown.clear();
        {
            std::unique_ptr<Orvix> window = start();
            GeoLocatorHandling::instance().addGeoLocator(GeoLocator("New", 2, Point3D(5, 6, 0)));
            ASSERT_TRUE(LinePlanningHandling::instance().addPlannedLine(
                Tvl::Testing::lineOf({ { 0, 0 }, { 100, 0 } }), QStringLiteral("Added"), false,
                false));
            window->close();
        }
        QStringList aside = info.dir().entryList(
            { info.fileName() + QStringLiteral(".unreadable-*") }, QDir::Files);
        for (const QString &name : before)
            aside.removeAll(name);
        ASSERT_EQ(aside.size(), 1) << c.name;
        const QString asidePath = info.dir().filePath(aside.front());
        QFile kept(asidePath);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes) << c.name;
        ASSERT_EQ(prompt->shown.size(), 1) << prompt->shown.join('\n').toStdString();
        EXPECT_TRUE(prompt->shown.front().contains(QString(c.told).arg(c.path)))
            << prompt->shown.front().toStdString();
        EXPECT_TRUE(prompt->shown.front().contains(asidePath))
            << prompt->shown.front().toStdString();
        if (c.path == marks) {
            EXPECT_EQ(namesIn(marks), c.kept + QStringList { "New" }) << c.name;
        } else {
            Tvl::Planning::PlannedLineList saved;
            ASSERT_TRUE(saved.readFile(lines));
            EXPECT_EQ(lineNames(saved), c.kept + QStringList { "Added" }) << c.name;
        }
    }
}

// Without a storage folder the online grid, recordings and heave files would land at the
// file-system root: nothing is written there, and the operator is told once, with the
// geo-locators where they too have no file.
TEST_F(OrvixGeoLocatorFileTest, WithoutAProjectFolderNothingIsWrittenAtTheRootAndTheUserIsTold)
{
    const QString rootGrid = QStringLiteral("/OrvixGrid.grid");
    const bool gridWasThere = QFile::exists(rootGrid);
    const QString ownMarks = home.filePath(QStringLiteral("marks.csv"));
    const struct
    {
        QString storedMarks;
        const char *told;
    } cases[] = {
        { QString(),
            "No project folder is set in the preferences, so recordings, delayed heave files and "
            "the online grid get no new file and the geo-locators have no file there." },
        { ownMarks,
            "No project folder is set in the preferences, so recordings, delayed heave files and "
            "the online grid get no new file." },
    };
    for (const auto &c : cases) {
        {
            QSettings settings;
            settings.clear();
            settings.setValue(QStringLiteral("ProjectFolder"), QString());
            if (!c.storedMarks.isEmpty())
                settings.setValue(QStringLiteral("GeoLocators"), c.storedMarks);
        }
        prompt->shown.clear();
        std::unique_ptr<Orvix> window = start();
        QTest::qWait(500);
        // The welcome of a start without a configuration aside.
        const auto told = [&] {
            return prompt->shown.filter(QStringLiteral("No project folder is set"));
        };
        ASSERT_EQ(told().size(), 1) << prompt->shown.join('\n').toStdString();
        EXPECT_TRUE(told().front().startsWith(QString::fromLatin1(c.told)))
            << told().front().toStdString();
        EXPECT_NE(GridHandling::instance().gridFile(), rootGrid);
        EXPECT_EQ(QFile::exists(rootGrid), gridWasThere);
        // Applied again, as each later change applies them: nothing told again.
        window->applyGlobalSettings(window->globalSettings());
        EXPECT_EQ(told().size(), 1);
        window->close();
        if (!gridWasThere && GridHandling::instance().gridFile() == rootGrid) {
            GridHandling::instance().clearGrid();
            QFile::remove(rootGrid);
        }
    }
}

// A remote display reads its own planned lines at start, before the settings lock its planning
// to the server's; it tells of no lock, and its file keeps them.
TEST_F(OrvixGeoLocatorFileTest, ARemoteDisplayStartsWithItsPlannedLinesAndNoBox)
{
    const QString lines = home.filePath(QStringLiteral("LinePlanning.csv"));
    {
        LinePlanningHandling own;
        ASSERT_TRUE(own.addPlannedLine(
            Tvl::Testing::lineOf({ { 0, 0 }, { 100, 0 } }), QStringLiteral("Own"), false, false));
        ASSERT_TRUE(own.savePlannedLines(lines));
    }
    {
        QSettings settings;
        settings.clear();
        settings.setValue(QStringLiteral("Remoting/Role"), 2);
        settings.setValue(QStringLiteral("Remoting/IP"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("Remoting/PortNumber"), 1);
    }
    // A second start finds the planning still locked by the first.
    for (int run = 0; run < 2; ++run) {
        prompt->shown.clear();
        std::unique_ptr<Orvix> window = start();
        QTest::qWait(200);
        ASSERT_EQ(window->globalSettings().Remoting.role, 2);
        EXPECT_TRUE(LinePlanningHandling::instance().isLocked());
        for (const QString &text : prompt->shown)
            EXPECT_FALSE(text.contains(QStringLiteral("planned lines"))) << text.toStdString();
        EXPECT_EQ(lineNames(LinePlanningHandling::instance().getPlannedLines()),
            QStringList { "Own" });
        window->close();
    }
    Tvl::Planning::PlannedLineList saved;
    ASSERT_TRUE(saved.readFile(lines));
    EXPECT_EQ(lineNames(saved), QStringList { "Own" });
    LinePlanningHandling::instance().setLocked(false);
}

// What a set-aside keeps is in its file before any change or close: a kill at that moment
// loses nothing, and the next start shows it and tells nothing.
TEST_F(OrvixGeoLocatorFileTest, WhatASetAsideKeepsIsOnDiskBeforeAnyCloseAndAfterAKill)
{
    const QString marks = QDir(documents).filePath(QStringLiteral("GeoLocators.csv"));
    const QString lines = home.filePath(QStringLiteral("LinePlanning.csv"));
    const auto readBytes = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const SetAsideCase &c : filesWithACutRecord(marks, lines)) {
        ASSERT_NO_FATAL_FAILURE(onlyFile(c.path, c.bytes, { marks, lines }));
        QByteArray killed;
        prompt->shown.clear();
        {
            std::unique_ptr<Orvix> window = start();
            ASSERT_EQ(prompt->shown.size(), 1) << prompt->shown.join('\n').toStdString();
            // Nothing added, nothing closed: the file as a kill now would leave it.
            killed = readBytes(c.path);
            if (c.path == marks) {
                EXPECT_EQ(namesIn(marks), c.kept);
            } else {
                Tvl::Planning::PlannedLineList written;
                ASSERT_TRUE(written.readFile(lines));
                EXPECT_EQ(lineNames(written), c.kept);
            }
        }
        ASSERT_FALSE(killed.isEmpty());
        ASSERT_NO_FATAL_FAILURE(writeBytes(c.path, killed));
        const QFileInfo info(c.path);
        const QStringList aside = info.dir().entryList(
            { info.fileName() + QStringLiteral(".unreadable-*") }, QDir::Files);

        prompt->shown.clear();
        std::unique_ptr<Orvix> restarted = start();
        EXPECT_TRUE(prompt->shown.isEmpty()) << prompt->shown.join('\n').toStdString();
        if (c.path == marks) {
            EXPECT_EQ(shownMarkNames(), c.kept);
        } else {
            EXPECT_EQ(lineNames(LinePlanningHandling::instance().getPlannedLines()), c.kept);
        }
        restarted->close();
        restarted.reset();
        EXPECT_EQ(info.dir().entryList(
                      { info.fileName() + QStringLiteral(".unreadable-*") }, QDir::Files),
            aside);
        EXPECT_EQ(readBytes(c.path), killed);
    }
}

// Where such a file cannot be moved aside, what could be read of it is shown all the same, the
// operator is told that it stays, and it is never written over: not as marks or lines are added,
// not at close, not when the program lets go of it, even once its folder would take the write.
TEST_F(OrvixGeoLocatorFileTest, AFileWithRefusedRecordsThatCannotBeMovedShowsWhatWasReadAndStays)
{
    const QString marks = QDir(project).filePath(QStringLiteral("GeoLocators.csv"));
    const QString lines = QDir(project).filePath(QStringLiteral("LinePlanning.csv"));
    const QByteArray buoy = markRecord("Buoy", 8);
    const QByteArray markBytes
        = markHeader + markRecord("Wreck A", 7) + "\r\n" + buoy.left(buoy.size() - 8) + "\r\n";
    const QByteArray lineBytes = linesWithOneCutShort();
    const std::pair<QString, QByteArray> files[] = { { marks, markBytes }, { lines, lineBytes } };
    for (const auto &[path, bytes] : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    {
        QSettings settings;
        settings.clear();
        settings.setValue(QStringLiteral("ProjectFolder"), project);
    }
    const auto bytesAt = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    std::unique_ptr<Orvix> window;
    {
        const Tvl::Testing::ReadOnlyFolder readOnly(project);
        if (readOnly.error() == 0)
            GTEST_SKIP() << "no folder here stops a file being moved";
        window = start(lines);
    }
    EXPECT_EQ(heldFile(), marks);
    const GeoLocCollection shown = GeoLocatorHandling::instance().collectionWrapper()->copy();
    QStringList shownMarks;
    for (const GeoLocator &item : shown.items())
        shownMarks << item.description();
    EXPECT_EQ(shownMarks, QStringList { "Wreck A" });
    EXPECT_EQ(lineNames(LinePlanningHandling::instance().getPlannedLines()),
        (QStringList { "Kept", "Short" }));
    const QString stays
        = QStringLiteral("%1 is left as it is; what is added to it now is not saved there.");
    ASSERT_EQ(prompt->shown.size(), 2) << prompt->shown.join('\n').toStdString();
    for (const QString &path : { marks, lines }) {
        const QString told
            = QStringLiteral("1 of the 2 data lines of %1 could not be read. ").arg(path)
            + stays.arg(path);
        EXPECT_EQ(prompt->shown.filter(told).size(), 1) << path.toStdString();
    }

    GeoLocatorHandling::instance().addGeoLocator(GeoLocator("New", 2, Point3D(5, 6, 0)));
    ASSERT_TRUE(LinePlanningHandling::instance().addPlannedLine(
        Tvl::Testing::lineOf({ { 0, 0 }, { 100, 0 } }), QStringLiteral("Added"), false, false));
    prompt->shown.clear();
    window->close();
    window.reset();
    EXPECT_EQ(prompt->shown,
        (QStringList {
            QStringLiteral(
                "The geo-locators were not saved: %1 could not be read and is left as it is.")
                .arg(marks),
            QStringLiteral(
                "The planned lines were not saved: %1 could not be read and is left as it is.")
                .arg(lines) }));
    GeoLocatorHandling::instance().openFile(home.filePath(QStringLiteral("detached.csv")));
    EXPECT_EQ(bytesAt(marks), markBytes);
    EXPECT_EQ(bytesAt(lines), lineBytes);
    EXPECT_EQ(QDir(project).entryList(QDir::Files),
        (QStringList { "GeoLocators.csv", "LinePlanning.csv" }));
}

// On a disk with no page free such a file cannot be copied aside: the operator is told that it
// stays, and why, in the disk's own words.
TEST_F(OrvixGeoLocatorFileTest, AFileThatCannotBeCopiedAsideOnAFullDiskSaysWhy)
{
    Tvl::Testing::FullDisk disk(home.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString marks = disk.filePath(QStringLiteral("GeoLocators.csv"));
    const QString lines = disk.filePath(QStringLiteral("LinePlanning.csv"));
    const QByteArray buoy = markRecord("Buoy", 8);
    const std::pair<QString, QByteArray> files[] = {
        { marks, markHeader + markRecord("Wreck A", 7) + "\r\n" + buoy.left(buoy.size() - 8) + "\r\n" },
        { lines, linesWithOneCutShort() },
    };
    for (const auto &[path, bytes] : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    {
        QSettings settings;
        settings.clear();
        settings.setValue(QStringLiteral("ProjectFolder"), home.filePath(QStringLiteral("disk")));
    }
    ASSERT_TRUE(disk.leaveFree(0));
    std::unique_ptr<Orvix> window = start(lines);
    for (const QString &path : { marks, lines }) {
        const QString told = QStringLiteral("1 of the 2 data lines of %1 could not be read. %1 is "
                                            "left as it is; what is added to it now is not saved "
                                            "there. It could not be copied aside: No space left "
                                            "on device")
                                 .arg(path);
        EXPECT_EQ(prompt->shown.filter(told).size(), 1)
            << path.toStdString() << "\n" << prompt->shown.join('\n').toStdString();
    }
    window->close();
    window.reset();
    disk.makeRoom();
}

// A project folder left empty in the settings joins "GeoLocators.csv" to nothing: no file at the
// root of the file system is opened, and the user is told once, not at every settings change.
// The version before stored that root name as the setting; it opens nothing either.
TEST_F(OrvixGeoLocatorFileTest, WithoutAProjectFolderNoFileIsOpenedAndTheUserIsToldOnce)
{
    const QString root = QStringLiteral("/GeoLocators.csv");
    const bool rootWasThere = QFile::exists(root);
    // What the fault would leave at the root is not left behind by this test, however it ends.
    struct RootFile
    {
        ~RootFile()
        {
            // The service lets go of it first: it writes its marks to the file it holds.
            GeoLocatorHandling::instance().openFile(detached);
            if (!wasThere)
                QFile::remove(path);
        }
        QString path;
        bool wasThere;
        QString detached;
    } rootFile { root, rootWasThere, home.filePath(QStringLiteral("detached.csv")) };
    const auto bytesAt = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray rootBytes = bytesAt(root);
    const QString inProject = QDir(project).filePath(QStringLiteral("GeoLocators.csv"));
    for (const QString &storedName : { QString(), root }) {
        SCOPED_TRACE(storedName.toStdString());
        {
            QSettings settings;
            settings.clear();
            settings.setValue(QStringLiteral("ProjectFolder"), QString());
            if (!storedName.isEmpty())
                settings.setValue(QStringLiteral("GeoLocators"), storedName);
        }
        // Each start begins without marks; the service lets go of the last run's file first.
        GeoLocatorHandling::instance().openFile(home.filePath(QStringLiteral("detached.csv")));
        QFile::remove(inProject);
        writeMarks(home.filePath(QStringLiteral("between-runs.csv")), {});
        prompt->shown.clear();
        {
            std::unique_ptr<Orvix> window = start();
            const QString before = heldFile();
            EXPECT_EQ(window->globalSettings().ProjectFolder, QString());
            EXPECT_EQ(window->globalSettings().GeoLocators, QString());
            EXPECT_EQ(before, home.filePath(QStringLiteral("between-runs.csv")));
            ASSERT_EQ(prompt->shown.size(), 1) << prompt->shown.join('\n').toStdString();
            EXPECT_TRUE(
                prompt->shown.front().startsWith(QStringLiteral("No project folder is set")))
                << prompt->shown.front().toStdString();
            GeoLocatorHandling::instance().addGeoLocator(GeoLocator("Loose", 2, Point3D(1, 2, 0)));

            // Settings applied again, as each later change applies them: nothing told again.
            window->applyGlobalSettings(window->globalSettings());
            window->applyGlobalSettings(window->globalSettings());
            EXPECT_EQ(window->globalSettings().GeoLocators, QString());
            EXPECT_EQ(heldFile(), before);
            EXPECT_EQ(prompt->shown.size(), 1) << prompt->shown.join('\n').toStdString();

            // A folder chosen: its file from then on.
            choosePreferencesFolder(*window, project);
            EXPECT_EQ(heldFile(), inProject);
            GeoLocatorHandling::instance().addGeoLocator(GeoLocator("Kept", 2, Point3D(3, 4, 0)));
            window->close();
        }
        EXPECT_EQ(namesIn(inProject), QStringList { "Kept" });
        EXPECT_EQ(prompt->shown.size(), 1) << prompt->shown.join('\n').toStdString();
        EXPECT_EQ(QFile::exists(root), rootWasThere);
        EXPECT_EQ(bytesAt(root), rootBytes);
    }
}

// The program's own data folder on a medium that became read-only: closing says for the planned
// lines and the display sets that their folder cannot be made there, and why.
TEST_F(OrvixGeoLocatorFileTest, OnAReadOnlyDataMediumTheSavesAtCloseGiveTheMediumsReason)
{
    const QString medium = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_TRUE(medium.startsWith(home.path())) << medium.toStdString();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString lines = data + QStringLiteral("/LinePlanning.csv");
    std::unique_ptr<Orvix> window = start(lines);
    ASSERT_TRUE(QDir(data).removeRecursively());
    const Tvl::Testing::ReadOnlyMount readOnly(medium);
    if (!readOnly.active())
        GTEST_SKIP() << "no read-only mount here (not root)";
    prompt->shown.clear();
    window->close();
    window.reset();
    const QString cannot = QStringLiteral("The folder %1 cannot be made: Read-only file system");
    EXPECT_TRUE(prompt->shown.contains(
        QStringLiteral("The planned lines were not saved: ") + cannot.arg(data)))
        << prompt->shown.join('\n').toStdString();
    EXPECT_TRUE(prompt->shown.contains(QStringLiteral("The display sets could not be saved:\n")
        + cannot.arg(data + QStringLiteral("/DisplaySets"))))
        << prompt->shown.join('\n').toStdString();
}

namespace {

const char *const setAsideChildFile = "TVL_SET_ASIDE_CHILD_FILE";

// Runs the child below on the file, killed at the given write, sync, rename or link of the
// file's folder that belongs to the file; true when the kill came before the child's end.
bool runKilledAt(const QString &path, int step)
{
    const QFileInfo info(path);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(setAsideChildFile), path);
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TVL_KILL_AT_CALL_PATH));
    environment.insert(QStringLiteral("TVL_KILL_FOLDER"), info.absolutePath());
    environment.insert(QStringLiteral("TVL_KILL_NAME"), info.fileName());
    environment.insert(QStringLiteral("TVL_KILL_AT"), QString::number(step));
    Tvl::Testing::letPreloadComeFirst(environment);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
        { QStringLiteral("--gtest_filter=OrvixSetAsideChild.ReadsTheFileAndEnds") });
    EXPECT_TRUE(child.waitForFinished(60000)) << step;
    return child.exitStatus() == QProcess::CrashExit;
}

} // namespace

// Reads the file as the program's start does, then ends at once, as a kill after the set-aside
// would, before any change or close.
TEST(OrvixSetAsideChild, ReadsTheFileAndEnds)
{
    const QString path = qEnvironmentVariable(setAsideChildFile);
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as the child of the set-aside kill test";
    if (path.endsWith(QStringLiteral("GeoLocators.csv")))
        GeoLocatorHandling::instance().openFile(path);
    else
        LinePlanningHandling::instance().loadPlannedLines(path);
    std::_Exit(0);
}

// A file with a refused record is copied aside whole before what was read of it replaces it: a
// kill at every write, sync, rename and link of that copy and that save leaves the readable
// records at the file's path, each copy aside whole, and the next start shows the records, and
// tells where the file itself still holds the refused one.
TEST_F(OrvixGeoLocatorFileTest, ASetAsideKilledAtEveryStepLeavesTheRecordsAtTheirPath)
{
    const QString marks = QDir(documents).filePath(QStringLiteral("GeoLocators.csv"));
    const QString lines = home.filePath(QStringLiteral("LinePlanning.csv"));
    const auto readBytes = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto shownRecords = [&](const QString &path) {
        return path == marks ? shownMarkNames()
                             : lineNames(LinePlanningHandling::instance().getPlannedLines());
    };
    const auto storedRecords = [&](const QString &path) {
        if (path == marks)
            return namesIn(path);
        Tvl::Planning::PlannedLineList stored;
        stored.readFile(path);
        return lineNames(stored);
    };
    for (const SetAsideCase &c : filesWithACutRecord(marks, lines)) {
        const QFileInfo info(c.path);
        const QStringList asideFilter { info.fileName() + QStringLiteral(".unreadable-*") };
        int killedSteps = 0;
        for (int step = 1; step <= 40; ++step) {
            ASSERT_NO_FATAL_FAILURE(onlyFile(c.path, c.bytes, { marks, lines }));
            for (const QString &name : info.dir().entryList(asideFilter, QDir::Files))
                QFile::remove(info.dir().filePath(name));
            const bool killed = runKilledAt(c.path, step);
            const std::string at = info.fileName().toStdString() + " step " + std::to_string(step);

            // At every moment the path holds the file as it was or what was read of it.
            const QByteArray left = readBytes(c.path);
            const bool untouched = left == c.bytes;
            EXPECT_TRUE(untouched || storedRecords(c.path) == c.kept) << at;
            for (const QString &name : info.dir().entryList(asideFilter, QDir::Files))
                EXPECT_EQ(readBytes(info.dir().filePath(name)), c.bytes) << at;
            if (killed) {
                ++killedSteps;
            } else {
                // The child's end: the set-aside done, the records in their file.
                EXPECT_FALSE(untouched) << at;
                EXPECT_EQ(info.dir().entryList(asideFilter, QDir::Files).size(), 1) << at;
            }

            prompt->shown.clear();
            {
                std::unique_ptr<Orvix> window = start();
                EXPECT_EQ(shownRecords(c.path), c.kept) << at;
                // The file as it was is read again and set aside again, and the user told.
                EXPECT_EQ(prompt->shown.size(), untouched ? 1 : 0)
                    << at << ": " << prompt->shown.join('\n').toStdString();
                window->close();
            }
            EXPECT_EQ(storedRecords(c.path), c.kept) << at;
            if (!killed)
                break;
        }
        // The copy written, synced and put in place; the save written, synced and put in place.
        EXPECT_GE(killedSteps, 6) << info.fileName().toStdString();
    }
}

namespace {

// Runs the preferences on the real window: each step is done on the dialog once the one before
// has ended; message boxes are noted and closed, a folder chooser answers the folder given, any
// other dialog is noted by its class and cancelled.
QStringList runPreferences(Orvix &window, const QString &folderAnswer,
    const std::vector<std::function<void(DiaSettings &)>> &steps)
{
    QAction *preferences = window.findChild<QAction *>(QStringLiteral("actionGlobal_Settings"));
    EXPECT_NE(preferences, nullptr);
    if (!preferences)
        return {};
    QStringList told;
    size_t next = 0;
    bool busy = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            told << box->text();
            box->done(QMessageBox::Ok);
        } else if (auto *chooser = qobject_cast<QFileDialog *>(modal)) {
            if (auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(folderAnswer);
            QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
        } else if (modal && !qobject_cast<DiaSettings *>(modal)) {
            // Any other dialog is noted and closed.
            told << QString::fromLatin1(modal->metaObject()->className());
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
        } else if (auto *dialog = qobject_cast<DiaSettings *>(modal); dialog && !busy) {
            // Run from the event loop: a step's own box is then answered by this poll.
            busy = true;
            QMetaObject::invokeMethod(
                dialog,
                [&, dialog] {
                    if (next < steps.size())
                        steps[next++](*dialog);
                    else
                        dialog->reject();
                    busy = false;
                },
                Qt::QueuedConnection);
        }
    });
    poll.start(20);
    preferences->trigger();
    return told;
}

QStringList gridFilesAtTheRoot()
{
    return QDir(QStringLiteral("/")).entryList({ QStringLiteral("*.grid") }, QDir::Files);
}

} // namespace

// Without a storage folder "New..." and "Edit Grid..." make, move and open no grid file, at the
// root or anywhere, and the operator hears why; Cancel leaves the online grid as it was.
TEST_F(OrvixGeoLocatorFileTest, WithoutAProjectFolderTheGridPageWritesNothingAndSaysSo)
{
    {
        QSettings settings;
        settings.clear();
        settings.setValue(QStringLiteral("ProjectFolder"), QString());
    }
    const QStringList rootBefore = gridFilesAtTheRoot();
    std::unique_ptr<Orvix> window = start();
    const QString gridBefore = GridHandling::instance().gridFile();
    const QStringList told = runPreferences(*window, QString(),
        { [](DiaSettings &dialog) {
             dialog.findChild<QPushButton *>(QStringLiteral("btnCreateGrid"))->click();
         },
            [](DiaSettings &dialog) {
                dialog.findChild<QAction *>(QStringLiteral("actionEditGrid"))->trigger();
            } });
    const QString why = QStringLiteral(
        "No project folder is set in the preferences, so the online grid gets no new file.");
    EXPECT_EQ(told, (QStringList { why, why }));
    EXPECT_EQ(GridHandling::instance().gridFile(), gridBefore);
    EXPECT_EQ(gridFilesAtTheRoot(), rootBefore);
    window->close();
}

// Cancel gives back the online grid that was there before the dialog, also when the dialog's
// folder change opened a grid of the same name, and also where there was no grid file at all.
TEST_F(OrvixGeoLocatorFileTest, PreferencesCancelGivesBackTheGridOfBefore)
{
    const QString other = home.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    for (const QString &folder : { project, other }) {
        ASSERT_TRUE(GridHandling::instance().openGridFile(
            QDir(folder).filePath(QStringLiteral("OrvixGrid.grid")), false));
        GridHandling::instance().closeGrid();
    }
    for (const QString &storage : { project, QString() }) {
        {
            QSettings settings;
            settings.clear();
            settings.setValue(QStringLiteral("ProjectFolder"), storage);
        }
        // A new process: no grid of the run before.
        GridHandling::instance().closeGrid();
        std::unique_ptr<Orvix> window = start();
        const QString gridBefore = GridHandling::instance().gridFile();
        EXPECT_EQ(gridBefore,
            storage.isEmpty() ? QString()
                              : QDir(project).filePath(QStringLiteral("OrvixGrid.grid")));
        QString opened;
        runPreferences(*window, other,
            { [](DiaSettings &dialog) {
                 dialog.findChild<QPushButton *>(QStringLiteral("btnBrowse"))->click();
             },
                [&](DiaSettings &) { opened = GridHandling::instance().gridFile(); } });
        EXPECT_EQ(opened, QDir(other).filePath(QStringLiteral("OrvixGrid.grid")))
            << storage.toStdString();
        EXPECT_EQ(GridHandling::instance().gridFile(), gridBefore) << storage.toStdString();
        window->close();
    }
}

// The settings' grid file moved away while Orvix runs: the dialog's Grid page finds no grid and
// switches to a new one; Cancel gives back the grid the settings name, not the new, empty one.
// Damaged instead, the page keeps the grid open, and so does Cancel.
TEST_F(OrvixGeoLocatorFileTest, PreferencesCancelGivesBackTheGridWhoseFileWasMovedMeanwhile)
{
    const QString survey = QDir(project).filePath(QStringLiteral("Survey.grid"));
    const struct
    {
        const char *what;
        QString opened;
        std::function<bool()> change;
    } cases[] = {
        { "moved", QDir(project).filePath(QStringLiteral("OrvixGrid.grid")),
            [&] { return QFile::rename(survey, home.filePath(QStringLiteral("Survey.grid"))); } },
        { "damaged", survey,
            [&] {
                QFile damaged(survey);
                return damaged.open(QIODevice::WriteOnly | QIODevice::Truncate)
                    && damaged.write("not a grid") > 0;
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(survey);
        QFile::remove(home.filePath(QStringLiteral("Survey.grid")));
        ASSERT_TRUE(GridHandling::instance().openGridFile(survey, false));
        GridHandling::instance().closeGrid();
        {
            QSettings settings;
            settings.clear();
            settings.setValue(QStringLiteral("ProjectFolder"), project);
            settings.setValue(QStringLiteral("GridFileName"), QStringLiteral("Survey.grid"));
        }
        std::unique_ptr<Orvix> window = start();
        ASSERT_EQ(GridHandling::instance().gridFile(), survey);
        ASSERT_TRUE(c.change());
        QString opened;
        runPreferences(*window, QString(),
            { [&](DiaSettings &) { opened = GridHandling::instance().gridFile(); } });
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(GridHandling::instance().gridFile(), survey);
        window->close();
    }
}

// A display whose copy of the server's configuration could not be saved tells the operator
// where and why.
TEST_F(OrvixGeoLocatorFileTest, ADisplayTellsThatTheServersConfigurationWasNotSaved)
{
    std::unique_ptr<Orvix> window = start();
    RemotingHandling *remoting = nullptr;
    for (ModuleBase *module : window->moduleContainer()->modules())
        if (auto *link = qobject_cast<RemotingHandling *>(module))
            remoting = link;
    ASSERT_NE(remoting, nullptr);
    prompt->shown.clear();
    const QString path = QDir(project).filePath(QStringLiteral("Survey"));
    emit remoting->configurationNotSaved(path, QStringLiteral("No space left on device"));
    EXPECT_EQ(prompt->shown,
        QStringList { QStringLiteral("The Survey Configuration from the server could not be saved "
                                     "to '%1': No space left on device.")
                          .arg(path) });
    window->close();
}
