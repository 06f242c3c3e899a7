/*
 * Checks how a processing session drives its raw files: the split into blocks, the progress texts,
 * the log, the warnings and the result files on disk. The small cases fill an MbeFile by hand and
 * call its steps directly. The larger ones write a simulated flat-seabed survey into a temporary
 * folder, as a configuration XML and one or more .tvlraw files, point MbeProcSettings at it and
 * run a Processor. The outcome is then read from the session's files and warnings, from the log
 * file, or from the bytes of the .tvlres files.
 */
#include "processing/MbeFile.h"
#include "processing/Processor.h"

#include "FlatSeabedSurvey.h"
#include "testing/CutAtFirstProgress.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataPos.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "util/ProgressDummy.h"
#include "util/log/LogFileSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using Tvl::MbeProc::MbeFile;
using Tvl::MbeProc::Processor;

TEST(ProcessorTest, SoundingsSplitIntoBlocksOfAtMost4000)
{
    // These counts follow soundings / 4000 + 1 in whole numbers. There is at least one block, and
    // an exact multiple gets one more than it fills: 3999 gives 1, 4000 gives 2 and 8000 gives 3.
    // The surplus block has no soundings, which createPings must accept as a success.
    const std::pair<int, int> cases[] = { { 0, 1 }, { 1, 1 }, { 3999, 1 }, { 4000, 2 },
        { 4001, 2 }, { 8000, 3 } };
    for (const auto &[soundings, blocks] : cases)
        EXPECT_EQ(MbeFile::blockCount(soundings), blocks) << soundings;
}

TEST(ProcessorTest, EmptyFileListRunsThroughAndKeepsTheDefaultExporter)
{
    // The braces matter: with empty parentheses after both types, C++ would read this line as the
    // declaration of a function and no session would exist.
    Processor session(Tvl::MbeProc::MbeProcSettings {}, QStringList {});
    Tvl::Util::ProgressDummy progress;
    EXPECT_EQ(session.execute(progress), Processor::AllFiles);
    // No exporter was added here, so the one counted is the session's own. A run without files
    // must not drop it.
    EXPECT_EQ(session.exporters().size(), 1u);
}

TEST(ProcessorTest, ProgressTextsNameTheFileAndTheBlock)
{
    // A single path is accepted in place of a list. The texts below show its file name only,
    // without the folder.
    Processor session(Tvl::MbeProc::MbeProcSettings(), QStringLiteral("/x/line1.all"));
    Tvl::Util::ProgressDummy progress;
    session.execute(progress);
    // The block index is passed from zero and shown from one, so index 0 of 3 reads [1/3].
    EXPECT_EQ(session.blockText("Creating Pings", 0, 3), "line1.all - Creating Pings[1/3]");
    EXPECT_EQ(session.stepText("Reading File"), "line1.all - Reading File");
}

TEST(MbeFileTest, BlocksConsumeTheSoundingsFromTheFront)
{
    MbeFile file(Tvl::SurveyConfig::SurveyConfiguration(), "/x/line1.all", 0);
    // 4001 soundings are one more than a block holds. Their times run from 100.0 to 4100.0 in
    // steps of one second, so the time alone tells which sounding is left over.
    for (int i = 0; i < 4001; ++i) {
        auto item = std::make_shared<Tvl::Data::RawDataMbe>(1, 2);
        item->setDecodedTime(100.0 + i);
        file.rawItems.push_back(item);
    }
    Tvl::Util::ProgressDummy relay;
    // createPings takes up to BlockSize soundings off the front of rawItems and puts their pings
    // in place of those of the previous block. The first call leaves one sounding, number 4000
    // counted from zero, with time 100 + 4000 = 4100.
    EXPECT_TRUE(file.createPings(MbeFile::BlockSize, relay));
    EXPECT_EQ(file.pings.size(), 4000u);
    ASSERT_EQ(file.rawItems.size(), 1u);
    EXPECT_EQ(file.rawItems.front()->getTime(), 4100.0);
    EXPECT_TRUE(file.createPings(MbeFile::BlockSize, relay));
    // One ping, not 4001: the pings of the first block are gone, so a caller has to use them
    // before asking for the next block.
    EXPECT_EQ(file.pings.size(), 1u);
    EXPECT_TRUE(file.rawItems.empty());
    // With nothing left the call still succeeds, and it clears the ping of the block before. A
    // false here would make a file of exactly 4000 soundings fail in its second block.
    EXPECT_TRUE(file.createPings(MbeFile::BlockSize, relay));
    EXPECT_TRUE(file.pings.empty());
}

TEST(MbeFileTest, PruningKeepsTheSoundingsInOrder)
{
    MbeFile file(Tvl::SurveyConfig::SurveyConfiguration(), "/x/line1.all", 0);
    auto first = std::make_shared<Tvl::Data::RawDataMbe>(1, 2);
    auto second = std::make_shared<Tvl::Data::RawDataMbe>(1, 2);
    // The position record stands between the two soundings, so removing it has to close the gap
    // without swapping them.
    file.rawItems = { first, std::make_shared<Tvl::Data::RawDataPos>(), second };
    // With true and false the position goes and the soundings stay; with true and true, further
    // down, the soundings go as well.
    file.pruneRawData(true, false);
    ASSERT_EQ(file.rawItems.size(), 2u);
    // This compares shared pointers, so the same objects must remain, not equal copies of them.
    EXPECT_EQ(file.rawItems[0], first);
    EXPECT_EQ(file.rawItems[1], second);
    file.pruneRawData(true, true);
    EXPECT_TRUE(file.rawItems.empty());
}

// The computation settings choose the position, motion or heading system of a device that
// recorded nothing in the raw file: once the navigation is built, the log names each kind the
// file lacks.
TEST(ProcessorTest, TheLogNamesTheNavigationKindsTheFileLacks)
{
    using namespace Tvl::SurveyConfig;
    // The three texts serve both as table entries and as search strings, so each must match the
    // log message to the letter.
    const QString heading
        = QStringLiteral("No heading records found, please check selected gyro system");
    const QString motion
        = QStringLiteral("No motion records found, please check selected motion system");
    const QString position
        = QStringLiteral("No position records found, please check selected position system");
    // The simulator's GNSS and motion sensor, and a spare GNSS and gyro on a silent device.
    constexpr int gnss = 2, sensor = 3, spareGnss = 20, gyro = 30, silentDevice = 9;
    // Each row picks the systems for position, pitch and roll, and heading, and lists the messages
    // that choice must cause. System 20 and system 30 sit on the silent device. Row "motion" takes
    // pitch and roll from 30 but heading from 3, so only the motion message is due.
    const struct
    {
        const char *name;
        int positionSystem, pitchRollSystem, headingSystem;
        QStringList missing;
    } cases[] = {
        { "recorded", gnss, sensor, sensor, {} },
        { "gyro", gnss, sensor, gyro, { heading } },
        { "motion", gnss, gyro, sensor, { motion } },
        { "position", spareGnss, sensor, sensor, { position } },
        { "none", spareGnss, gyro, gyro, { heading, motion, position } },
    };
    for (const auto &c : cases) {
        // A new folder for each row keeps the log of one row from answering for the next.
        QTemporaryDir dir;
        SurveyConfiguration config = FlatSeabedSurvey::configuration();
        // The device is known to the configuration but has no records in the raw file. Its systems
        // can therefore be chosen, yet give no data.
        Devices::Device silent;
        silent.setId(silentDevice);
        silent.setName(QStringLiteral("Spare"));
        silent.setState(1);
        config.devices.insertOrReplace(silent);
        config.vehicles[0].getSystems().append(
            FlatSeabedSurvey::gnss(spareGnss, QStringLiteral("GNSS 2"), silentDevice).clone());
        config.vehicles[0].getSystems().append(
            FlatSeabedSurvey::motionSensor(gyro, QStringLiteral("Gyro"), silentDevice).clone());
        // This is a reference into config, so the three assignments change the configuration
        // itself. They have to come before saveToFile, because the session reads the saved XML and
        // not this object.
        PositioningSettings &chosen = config.computationSettings[0].positioning;
        chosen.PositionSystemID = c.positionSystem;
        chosen.PitchRollSystemID = c.pitchRollSystem;
        chosen.HeadingSystemID = c.headingSystem;
        const QString configFile = dir.filePath(QStringLiteral("survey.xml"));
        ASSERT_TRUE(config.saveToFile(configFile)) << c.name;
        const QString raw = dir.filePath(QStringLiteral("line1.tvlraw"));
        ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(raw, 3, 3, 36.0, 18.0)) << c.name;

        Tvl::MbeProc::MbeProcSettings settings;
        settings.configFile = configFile;
        settings.outputFolder = dir.path();
        // The configuration's own profile.
        settings.soundVelocity.source = 0;
        const QString logPath = dir.filePath(QStringLiteral("session.log"));
        {
            // The inner scope ends the session first and the sink after it, before the log is
            // opened for reading. The sink is made before the session so that messages from the
            // session's constructor are caught too.
            Tvl::Util::LogFileSink log(logPath);
            Processor session(settings, QStringList { raw });
            Tvl::Util::ProgressDummy progress;
            session.execute(progress);
        }
        QFile file(logPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        const QString log = QString::fromUtf8(file.readAll());
        // Each text is checked in both directions: it must be logged when the row lists it and
        // must be absent when it does not. The " Error " in front ties the match to the level of
        // the message. In row "recorded" none of the three may appear.
        for (const QString &text : { heading, motion, position })
            EXPECT_EQ(log.contains(QStringLiteral(" Error ") + text), c.missing.contains(text))
                << c.name << ": " << text.toStdString() << "\n" << log.toStdString();
    }
}


// A raw file large enough to be mapped, cut by another program while it is read: the pings
// before the cut are processed, and the session's warnings name the file and where its records
// end.
TEST(ProcessorTest, ARawFileCutWhileReadIsNamedInTheWarnings)
{
    QTemporaryDir dir;
    const QString configFile = dir.filePath(QStringLiteral("survey.xml"));
    ASSERT_TRUE(FlatSeabedSurvey::writeConfiguration(configFile));
    const QString raw = dir.filePath(QStringLiteral("line1.tvlraw"));
    ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(raw, 3, 3, 36.0, 18.0));
    // Then 64 KiB packets of a device the configuration does not have, past the mapping size.
    const qint64 cut = FlatSeabedSurvey::padPastTheMappingSize(
        raw, dir.filePath(QStringLiteral("filler.tvlraw")));
    // The cut position is also the byte number expected in the warning, so without a usable one
    // the rest would prove nothing.
    ASSERT_GT(cut, 0);

    Tvl::MbeProc::MbeProcSettings settings;
    settings.configFile = configFile;
    settings.outputFolder = dir.path();
    settings.soundVelocity.source = 0;
    Tvl::Util::LogFileSink log(dir.filePath(QStringLiteral("session.log")));
    Processor session(settings, QStringList { raw });
    // Cut where the 1001st filler packet starts, as a shorter copy of the file would end.
    Tvl::Testing::CutAtFirstProgress progress(raw, cut);
    // A file that shrinks during the run does not end the session early: execute still reports all
    // files.
    EXPECT_EQ(session.execute(progress), Processor::AllFiles);
    // contains on a string list compares whole entries, so the full sentence must match. arg is
    // applied to the literal alone, before the path is joined in front, so a percent sign in the
    // path cannot be taken for a place marker.
    EXPECT_TRUE(session.warnings().contains(raw
        + QStringLiteral(" changed while it was read (cut shorter, or its disk went away): the "
                         "records from byte %1 on were not read")
              .arg(cut)))
        << session.warnings().join(QLatin1Char('\n')).toStdString();
}

namespace {

// The result files a session writes into its output folder, by name.
std::map<QString, QByteArray> resultFiles(const QString &folder)
{
    // The map is sorted by file name, so comparing two of these maps compares the names and the
    // bytes together. A file that cannot be opened is left out, which the callers notice by
    // counting the entries.
    std::map<QString, QByteArray> files;
    for (const QFileInfo &info : QDir(folder).entryInfoList({ QStringLiteral("*.tvlres") }, QDir::Files)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            files[info.fileName()] = file.readAll();
    }
    return files;
}

} // namespace

// A processed file keeps nothing of its processing while the session goes on with the next ones
// (a season's batch of thousands of files): no navigation, no transformation; and each file's
// result is the one a session of that file alone writes.
TEST(ProcessorTest, AProcessedFileReleasesItsNavigationAndTransformation)
{
    QTemporaryDir dir;
    const QString configFile = dir.filePath(QStringLiteral("survey.xml"));
    ASSERT_TRUE(FlatSeabedSurvey::writeConfiguration(configFile));
    QStringList raws;
    // The files differ on purpose: they get 4, 5 and 6 pings, and 36.0, 42.0 and 48.0 as the
    // fourth argument. State carried over from one file to the next would thus show in the
    // results.
    for (int i = 1; i <= 3; ++i) {
        raws << dir.filePath(QStringLiteral("line%1.tvlraw").arg(i));
        ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(raws.last(), 3 + i, 3, 30.0 + 6.0 * i, 18.0));
    }
    Tvl::MbeProc::MbeProcSettings settings;
    settings.configFile = configFile;
    settings.soundVelocity.source = 0;

    // The batch and the single sessions write to separate folders, so equal result names cannot
    // collide and the two sets can be compared by name.
    settings.outputFolder = dir.filePath(QStringLiteral("batch"));
    ASSERT_TRUE(QDir().mkpath(settings.outputFolder));
    Processor batch(settings, raws);
    Tvl::Util::ProgressDummy progress;
    ASSERT_EQ(batch.execute(progress), Processor::AllFiles);
    ASSERT_EQ(batch.files().size(), 3u);
    // The session is still alive here, so what is missing from its files was released by the run
    // itself and not by a destructor. Status 0 shows that the files were really processed.
    for (const auto &file : batch.files()) {
        EXPECT_EQ(file->status, 0) << file->path.toStdString();
        EXPECT_EQ(file->transformation, nullptr) << file->path.toStdString();
        EXPECT_EQ(file->navigation.size(), 0) << file->path.toStdString();
        EXPECT_TRUE(file->pings.empty());
    }

    settings.outputFolder = dir.filePath(QStringLiteral("alone"));
    ASSERT_TRUE(QDir().mkpath(settings.outputFolder));
    for (const QString &raw : raws) {
        // Each raw file gets a session of its own, with settings that now point to the second
        // folder. Nothing can pass from one file to the next.
        Processor alone(settings, QStringList { raw });
        ASSERT_EQ(alone.execute(progress), Processor::AllFiles);
    }
    const auto batchResults = resultFiles(dir.filePath(QStringLiteral("batch")));
    // Without this count, two empty folders would also compare as equal.
    EXPECT_EQ(batchResults.size(), 3u);
    EXPECT_EQ(batchResults, resultFiles(dir.filePath(QStringLiteral("alone"))));
}

// A session run a second time makes each file's navigation and transformation again from the
// configuration: the results hold the bytes of the first run.
TEST(ProcessorTest, ASessionRunAgainMakesWhatItReleasedAgain)
{
    QTemporaryDir dir;
    const QString configFile = dir.filePath(QStringLiteral("survey.xml"));
    ASSERT_TRUE(FlatSeabedSurvey::writeConfiguration(configFile));
    QStringList raws;
    for (int i = 1; i <= 2; ++i) {
        raws << dir.filePath(QStringLiteral("line%1.tvlraw").arg(i));
        ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(raws.last(), 3 + i, 3, 30.0 + 6.0 * i, 18.0));
    }
    Tvl::MbeProc::MbeProcSettings settings;
    settings.configFile = configFile;
    settings.soundVelocity.source = 0;
    settings.outputFolder = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(settings.outputFolder));
    Processor session(settings, raws);
    Tvl::Util::ProgressDummy progress;
    ASSERT_EQ(session.execute(progress), Processor::AllFiles);
    const auto first = resultFiles(settings.outputFolder);
    ASSERT_EQ(first.size(), 2u);
    // The first results are held in memory and removed from disk, so whatever is found after the
    // second run was written by that run.
    for (const auto &[name, bytes] : first)
        ASSERT_TRUE(QFile::remove(QDir(settings.outputFolder).filePath(name)));

    // The same session object runs again. Its files have already given up their navigation and
    // transformation, so both must be built anew before any ping can be computed.
    ASSERT_EQ(session.execute(progress), Processor::AllFiles);
    for (const auto &file : session.files()) {
        EXPECT_EQ(file->status, 0) << file->path.toStdString();
        EXPECT_EQ(file->transformation, nullptr);
        EXPECT_EQ(file->navigation.size(), 0);
    }
    // The session's exporter keeps the names it gave (line1_2.tvlres ...): compare the contents.
    const auto contents = [](const std::map<QString, QByteArray> &files) {
        std::vector<QByteArray> all;
        for (const auto &[name, bytes] : files)
            all.push_back(bytes);
        return all;
    };
    EXPECT_EQ(contents(resultFiles(settings.outputFolder)), contents(first));
}
