#include "project/ProjectFile.h"
#include "project/SweldraHandOff.h"

#include "plugin/BatchScriptLine.h"
#include "testing/FullDisk.h"
#include "util/TextFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// What Python's own INI reader makes of the file: "section/key=value" lines, keys as Python
// gives them (lower case).
QStringList readWithPython(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import configparser,sys\n"
                           "c=configparser.RawConfigParser()\n"
                           "c.read(sys.argv[1])\n"
                           "for s in c.sections():\n"
                           "  for k,v in c.items(s): print(s+'/'+k+'='+v)\n"),
            path });
    python.waitForFinished(30000);
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

void writeText(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    file.write(text.toUtf8());
}

// Sets or clears the immutable flag; false where the file system or the user cannot.
bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

class ProjectFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

    ProjectFile threeFiles() const
    {
        ProjectFile p;
        p.setRawFiles({ "D:/survey/line1.xtf", "D:/survey/line2.xtf", "D:/survey/line3.xtf" });
        p.setRawFileEnabled(1, false);
        p.setupFile = "D:/survey/vessel.xml";
        p.svpFile = "D:/survey/cast.svp";
        p.trajectoryFile = "D:/nav/track.tvltrj";
        return p;
    }
};

TEST_F(ProjectFileTest, ThreeRawFilesGiveNumberedKeysThatPythonReads)
{
    ASSERT_TRUE(threeFiles().save(path("a.prj")));
    const QStringList lines = readWithPython(path("a.prj"));
    EXPECT_TRUE(lines.contains("XTFFiles/count=3"));
    EXPECT_TRUE(lines.contains("XTFFiles/xtffile-1=D:/survey/line1.xtf"));
    EXPECT_TRUE(lines.contains("XTFFiles/xtffile-3=D:/survey/line3.xtf"));
    EXPECT_TRUE(lines.contains("XTFFiles/xtffileenabled-2=false"));
    EXPECT_TRUE(lines.contains("SVPFiles/count=1"));
    // Qt keeps its own group "General" apart from the INI default section.
    EXPECT_TRUE(lines.contains("%General/setupfile=D:/survey/vessel.xml"));
    EXPECT_FALSE(lines.contains("XTFFiles/xtffile-4"));
}

TEST_F(ProjectFileTest, EditedCountReadsOnlyThatMany)
{
    ASSERT_TRUE(threeFiles().save(path("a.prj")));
    {
        QSettings s(path("a.prj"), QSettings::IniFormat);
        s.setValue("XTFFiles/Count", 2);
    }
    ProjectFile p;
    ASSERT_TRUE(p.load(path("a.prj"), false));
    ASSERT_EQ(p.rawFileCount(), 2);
    EXPECT_EQ(p.rawFiles[1].path, "D:/survey/line2.xtf");
    EXPECT_FALSE(p.rawFileEnabled(1));
}

TEST_F(ProjectFileTest, HugeCountsFromTheFileStopAtTheKeysPresent)
{
    ProjectFile written = threeFiles();
    written.setTransducerResult(4, { 1.0, 0.5, 1.5, 0 });
    written.calibrationHistoryOf(4).resize(2);
    ASSERT_TRUE(written.save(path("a.prj")));
    {
        QSettings s(path("a.prj"), QSettings::IniFormat);
        s.setValue("XTFFiles/Count", 2000000000);
        s.setValue("Results/TDCount", 2000000000);
        s.setValue("Adjust/TransducerCount", 2000000000);
        s.setValue("CalibrationResults/Transducer-4/CombiCount", 2000000000);
    }
    ProjectFile p;
    ASSERT_TRUE(p.load(path("a.prj"), false));
    EXPECT_EQ(p.rawFileCount(), 3);
    EXPECT_EQ(p.transducerResults.size(), 1u);
    EXPECT_EQ(p.calibrationHistory[4].size(), 2u);
}

TEST_F(ProjectFileTest, IniWithoutSetupFileIsLegacyTextAndGivesNoRawFile)
{
    writeText(path("old.prj"), "[XTFFiles]\nCount=1\nXTFFile-1=D:/a.xtf\n");
    ProjectFile p;
    EXPECT_FALSE(p.load(path("old.prj"), false));
    EXPECT_EQ(p.rawFileCount(), 0);
}

TEST_F(ProjectFileTest, RebaseTakesTheProjectFolderButKeepsTheTrajectory)
{
    ASSERT_TRUE(threeFiles().save(path("a.prj")));
    ProjectFile p;
    ASSERT_TRUE(p.load(path("a.prj"), true));
    const QString folder = QDir(dir.path()).absolutePath();
    EXPECT_EQ(p.projectFolder, folder);
    EXPECT_EQ(p.rawFiles[0].path, folder + "/line1.xtf");
    EXPECT_EQ(p.setupFile, folder + "/vessel.xml");
    EXPECT_EQ(p.svpFile, folder + "/cast.svp");
    EXPECT_EQ(p.trajectoryFile, "D:/nav/track.tvltrj");
}

TEST_F(ProjectFileTest, RebaseOfAWindowsPathToAnotherFolder)
{
    ProjectFile p;
    p.addRawFile("D:/survey/line1.xtf");
    p.rebaseToFolder("E:/proj");
    EXPECT_EQ(p.rawFiles[0].path, "E:/proj/line1.xtf");
}

TEST_F(ProjectFileTest, LegacyLines)
{
    struct Case
    {
        const char *text;
        int count;
        const char *firstPath;
        bool firstEnabled;
        bool lastEnabled;
        const char *svp;
    };
    const Case cases[] = {
        { "[XTF Files]\nXTF File Enabled 2=0\n", 2, "", true, false, "" },
        { "[XTF Files]\nXTF File 1=C:\\data\\a.xtf\nXTF File 2=C:/data/b.xtf\n[SVP Files]\n"
          "SVP File 1=C:/data/c.svp\n[2040C]\n",
            2, "C:/data/a.xtf", true, true, "C:/data/c.svp" },
        { "XTF File 0=C:/x.xtf\nXTF File x=C:/y.xtf\n", 0, "", true, true, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        writeText(path("legacy.prj"), c.text);
        ProjectFile p;
        EXPECT_EQ(p.load(path("legacy.prj"), false), c.count > 0);
        ASSERT_EQ(p.rawFileCount(), c.count);
        EXPECT_EQ(p.svpFile, c.svp);
        if (c.count == 0)
            continue;
        EXPECT_EQ(p.rawFiles.front().path, c.firstPath);
        EXPECT_EQ(p.rawFiles.front().enabled, c.firstEnabled);
        EXPECT_EQ(p.rawFiles.back().enabled, c.lastEnabled);
    }
}

TEST_F(ProjectFileTest, MissingFileDoesNotLoad)
{
    ProjectFile p;
    EXPECT_FALSE(p.load(path("none.prj"), true));
}

TEST_F(ProjectFileTest, CounterAndResultsRoundTrip)
{
    ProjectFile written = threeFiles();
    written.projectOpenedCounter = 0;
    written.setTransducerResult(7, { 1.25, -0.5, 2.0, 0 });
    written.lastCalibrationTime = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 890));
    sCalibrationResult r;
    r.nTransducerID = 7;
    r.nIndex = 1;
    r.bIsValid = true;
    r.dRoll = 0.123;
    r.time = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 891));
    written.calibrationHistoryOf(7).push_back(r);
    written.adjust.dPositionLatency = 12.5;
    written.combiCreatorSettings.SpeedMargin = 2.0;
    ASSERT_TRUE(written.save(path("a.prj")));

    ProjectFile p;
    ASSERT_TRUE(p.load(path("a.prj"), false));
    EXPECT_EQ(p.projectOpenedCounter, 1);
    ASSERT_EQ(p.transducerResults.count(7), 1u);
    EXPECT_EQ(p.transducerResults[7], (Tvl::Math::sRotationDef { 1.25, -0.5, 2.0, 0 }));
    EXPECT_EQ(p.lastCalibrationTime, written.lastCalibrationTime);
    ASSERT_EQ(p.calibrationHistory[7].size(), 1u);
    EXPECT_EQ(p.calibrationHistory[7][0].time, r.time);
    EXPECT_DOUBLE_EQ(p.calibrationHistory[7][0].dRoll, 0.123);
    EXPECT_DOUBLE_EQ(p.adjust.dPositionLatency, 12.5);
    EXPECT_EQ(p.combiCreatorSettings, written.combiCreatorSettings);
    EXPECT_EQ(p.baseName(), "a");
}

TEST_F(ProjectFileTest, MissingCounterReadsAsHundred)
{
    ASSERT_TRUE(threeFiles().save(path("a.prj")));
    {
        QSettings s(path("a.prj"), QSettings::IniFormat);
        s.remove("General/ProjectOpenedCounter");
    }
    ProjectFile p;
    p.load(path("a.prj"), false);
    EXPECT_EQ(p.projectOpenedCounter, 100);
}

TEST_F(ProjectFileTest, SameTransducerTwiceKeepsTheLaterAngles)
{
    ASSERT_TRUE(threeFiles().save(path("a.prj")));
    {
        QSettings s(path("a.prj"), QSettings::IniFormat);
        s.setValue("Results/TDCount", 2);
        for (int n : { 1, 2 }) {
            s.setValue(QString("Results/TransducerID%1").arg(n), 3);
            s.setValue(QString("Results/Roll%1").arg(n), n * 1.0);
        }
    }
    ProjectFile p;
    p.load(path("a.prj"), false);
    ASSERT_EQ(p.transducerResults.size(), 1u);
    EXPECT_DOUBLE_EQ(p.transducerResults[3].roll, 2.0);
}

TEST_F(ProjectFileTest, FailedOverwriteOfAnOlderFileIsNoSuccess)
{
    ProjectFile older = threeFiles();
    ASSERT_TRUE(older.save(path("a.prj")));
    if (!setImmutable(path("a.prj"), true))
        GTEST_SKIP() << "the file system cannot lock a file here";
    ProjectFile newer = threeFiles();
    newer.addRawFile("D:/survey/line4.xtf");
    const bool saved = newer.save(path("a.prj"));
    setImmutable(path("a.prj"), false);
    EXPECT_FALSE(saved);
    // Read past Qt's own cache of the file.
    EXPECT_TRUE(readWithPython(path("a.prj")).contains("XTFFiles/count=3"));
}

TEST_F(ProjectFileTest, ResetResultsEnablesFilesAndClearsResults)
{
    ProjectFile p = threeFiles();
    p.setTransducerResult(1, {});
    p.calibrationHistoryOf(1).resize(1);
    p.projectOpenedCounter = 5;
    p.lastCalibrationTime = QDateTime::currentDateTime();
    p.resetResults();
    EXPECT_TRUE(p.rawFileEnabled(1));
    EXPECT_TRUE(p.transducerResults.empty());
    EXPECT_TRUE(p.calibrationHistory.empty());
    EXPECT_EQ(p.projectOpenedCounter, 0);
    EXPECT_FALSE(p.lastCalibrationTime.isValid());
    EXPECT_DOUBLE_EQ(p.displaySettings.CellSize, 1.0);
}

TEST_F(ProjectFileTest, InputFilesAndCopyIntoTheProjectFolder)
{
    QDir(dir.path()).mkpath("src");
    QDir(dir.path()).mkpath("proj");
    writeText(path("src/l1.xtf"), "1");
    writeText(path("src/l2.xtf"), "2");
    writeText(path("proj/l2.xtf"), "kept");
    ProjectFile p;
    p.setRawFiles({ path("src/l1.xtf"), path("src/l2.xtf") });
    p.setupFile = path("src/missing.xml");
    EXPECT_EQ(p.inputFiles(), QStringList({ path("src/missing.xml"), path("src/l1.xtf"),
                                  path("src/l2.xtf") }));
    ASSERT_TRUE(p.save(path("proj/p.prj")));
    ASSERT_TRUE(copyProjectInputFiles(path("proj/p.prj"), nullptr));
    EXPECT_TRUE(QFile::exists(path("proj/l1.xtf")));
    QFile kept(path("proj/l2.xtf"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");
    EXPECT_FALSE(copyProjectInputFiles(path("proj/none.prj"), nullptr));
}

// A project folder on a full disk: each input that could not be copied is named with the reason
// and leaves nothing there, so that the project never finds a part of a raw file beside it.
TEST_F(ProjectFileTest, InputsThatCannotBeCopiedAreNamedAndLeaveNothing)
{
    Tvl::Testing::FullDisk disk(path("disk"));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QDir(dir.path()).mkpath("src");
    const QByteArray bytes(3 * int(Tvl::Testing::DiskPage), 'r');
    QStringList sources;
    for (const char *name : { "l1.xtf", "l2.xtf" }) {
        sources << path(QStringLiteral("src/") + QLatin1String(name));
        Tvl::Testing::putFileBytes(sources.last(), bytes);
    }
    ProjectFile p;
    p.setRawFiles(sources);
    const QString project = disk.filePath(QStringLiteral("p.prj"));
    ASSERT_TRUE(p.save(project));
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        QStringList failures;
        EXPECT_TRUE(copyProjectInputFiles(project, nullptr, &failures));
        disk.makeRoom();
        EXPECT_EQ(failures.size(), 2) << failures.join('\n').toStdString();
        for (const QString &failure : failures)
            EXPECT_TRUE(failure.startsWith(disk.filePath(QStringLiteral("l1.xtf: ")))
                || failure.startsWith(disk.filePath(QStringLiteral("l2.xtf: "))))
                << failure.toStdString();
        EXPECT_EQ(QDir(path("disk")).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("p.prj") });
    }
    QStringList failures;
    EXPECT_TRUE(copyProjectInputFiles(project, nullptr, &failures));
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(Tvl::Testing::fileBytes(disk.filePath(QStringLiteral("l2.xtf"))), bytes);
}

// The multibeam model is saved into the project file at once; on a full disk the file stays as
// it was and the reason is given with the file's name.
TEST_F(ProjectFileTest, AMultibeamModelThatCannotBeSavedKeepsTheFileAndSaysWhy)
{
    Tvl::Testing::FullDisk disk(path("disk"));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ProjectFile p;
    p.setRawFiles({ QStringLiteral("line1.xtf") });
    // More than a page: it cannot fit.
    p.svpFile = QString(5000, QLatin1Char('s'));
    const QString project = disk.filePath(QStringLiteral("p.prj"));
    ASSERT_TRUE(p.save(project));
    ASSERT_TRUE(p.load(project, false));
    const QByteArray old = Tvl::Testing::fileBytes(project);
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        QString error;
        EXPECT_FALSE(p.setMultibeamModel(2000, 2010, true, &error));
        disk.makeRoom();
        EXPECT_TRUE(error.startsWith(project + QStringLiteral(": "))) << error.toStdString();
        EXPECT_EQ(Tvl::Testing::fileBytes(project), old);
    }
    QString error;
    EXPECT_TRUE(p.setMultibeamModel(2000, 2010, true, &error)) << error.toStdString();
    ProjectFile reread;
    ASSERT_TRUE(reread.load(project, false));
    EXPECT_EQ(reread.mbeModel, 2010);
}

TEST_F(ProjectFileTest, CalibrationResultKeysAndRoundTrip)
{
    ProjectFile written = threeFiles();
    written.setTransducerResult(3, { 0.5, 1.0, 1.5, 0 });
    written.setTransducerResult(4, { 0.0, 0.0, 0.0, 0 });
    written.calibrationHistoryOf(4);
    std::vector<sCalibrationResult> &list = written.calibrationHistoryOf(3);
    for (int k = 0; k < 3; ++k) {
        sCalibrationResult r;
        r.nTransducerID = 3;
        r.nIndex = k;
        r.bIsValid = k != 1;
        r.dRoll = 0.1 + k;
        r.dPitch = -0.2 * k;
        r.dHeading = 359.5 + k * 0.25;
        r.dRollQuality = 1.5 + k;
        r.dPitchQuality = 2.5 + k;
        r.dHeadingQuality = 3.5 + k;
        r.dRollStDev = 0.01 * k;
        r.dPitchStDev = 0.02 * k;
        r.dHeadingStDev = 0.03 * k;
        r.time = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 100 + k));
        list.push_back(r);
    }
    ASSERT_TRUE(written.save(path("a.prj")));

    const QStringList python = readWithPython(path("a.prj"));
    EXPECT_TRUE(python.contains("CalibrationResults/transducer-3\\combi2\\roll=1.1"));
    EXPECT_TRUE(python.contains("CalibrationResults/transducer-4\\combicount=0"));
    for (const QString &line : python)
        EXPECT_FALSE(line.startsWith("CalibrationResults/transducer-4\\combi1")) << line.toStdString();

    ProjectFile p;
    ASSERT_TRUE(p.load(path("a.prj"), false));
    EXPECT_TRUE(p.calibrationHistory[4].empty());
    const std::vector<sCalibrationResult> &read = p.calibrationHistory[3];
    ASSERT_EQ(read.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const sCalibrationResult &a = list[static_cast<std::size_t>(k)];
        const sCalibrationResult &b = read[static_cast<std::size_t>(k)];
        EXPECT_EQ(b.bIsValid, a.bIsValid);
        EXPECT_EQ(b.nIndex, a.nIndex);
        EXPECT_EQ(b.dRoll, a.dRoll);
        EXPECT_EQ(b.dPitch, a.dPitch);
        EXPECT_EQ(b.dHeading, a.dHeading);
        EXPECT_EQ(b.dRollQuality, a.dRollQuality);
        EXPECT_EQ(b.dPitchQuality, a.dPitchQuality);
        EXPECT_EQ(b.dHeadingQuality, a.dHeadingQuality);
        EXPECT_EQ(b.dRollStDev, a.dRollStDev);
        EXPECT_EQ(b.dPitchStDev, a.dPitchStDev);
        EXPECT_EQ(b.dHeadingStDev, a.dHeadingStDev);
        EXPECT_EQ(b.time, a.time);
        EXPECT_EQ(b.time.time().msec(), 100 + k);
    }
}

} // namespace

// A project kept in a folder named with any letters: saved, opened again from a copy of the
// folder, its input files copied into it and its folder handed to the processing program.
TEST_F(ProjectFileTest, AProjectInAFolderOfAnyNameKeepsEveryLetterOfItsPaths)
{
    for (const char *name : { "Vermessung Müller 2026", "Ålesund havn", "Relevé été", "香港 港口" }) {
        const QString folder = QDir(dir.path()).absoluteFilePath(QString::fromUtf8(name));
        SCOPED_TRACE(folder.toStdString());
        ASSERT_TRUE(QDir().mkpath(folder + "/Daten"));
        const QString raw = folder + "/Daten/Linie " + QString::fromUtf8(name) + ".xtf";
        writeText(raw, "raw");
        ProjectFile p;
        p.setRawFiles({ raw });
        p.setupFile = folder + "/Daten/Schiff.xml";
        writeText(p.setupFile, "setup");
        ASSERT_TRUE(p.save(folder + "/Kalibrierung.prj"));

        ProjectFile again;
        ASSERT_TRUE(again.load(folder + "/Kalibrierung.prj", false));
        EXPECT_EQ(again.rawFiles[0].path, raw);
        EXPECT_EQ(again.setupFile, folder + "/Daten/Schiff.xml");
        EXPECT_EQ(again.inputFiles(), QStringList({ folder + "/Daten/Schiff.xml", raw }));

        // Moved: the copied input files are found beside the project file.
        const QString moved = folder + "/Kopie " + QString::fromUtf8(name);
        ASSERT_TRUE(QDir().mkpath(moved));
        ASSERT_TRUE(QFile::copy(folder + "/Kalibrierung.prj", moved + "/Kalibrierung.prj"));
        ASSERT_TRUE(copyProjectInputFiles(moved + "/Kalibrierung.prj", nullptr));
        ProjectFile copy;
        ASSERT_TRUE(copy.load(moved + "/Kalibrierung.prj", true));
        EXPECT_EQ(copy.projectFolder, moved);
        EXPECT_EQ(copy.rawFiles[0].path, moved + "/Linie " + QString::fromUtf8(name) + ".xtf");
        EXPECT_TRUE(QFileInfo::exists(copy.rawFiles[0].path));
        EXPECT_TRUE(QFileInfo::exists(copy.setupFile));

        const QString script = folder + "/ToSWScript.txt";
        ASSERT_TRUE(SweldraHandOff::writeScript(script, SweldraHandOff::scriptLine(copy)));
        QStringList lines;
        ASSERT_TRUE(Tvl::Util::readTextLines(lines, script));
        ASSERT_EQ(lines.size(), 1);
        const BatchScriptLine line = BatchScriptLine::parse(lines.at(0));
        EXPECT_EQ(line.value("ParentFolder"), moved);
        EXPECT_EQ(line.value("ImportFolder"), moved + "/Export");
    }
}
