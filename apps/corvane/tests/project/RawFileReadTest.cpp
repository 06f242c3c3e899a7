#include "FlatSeabedSurvey.h"
#include "TestFiles.h"

#include "project/ProjectData.h"

#include "decode/tests/XtfTestPackets.h"
#include "testing/ChangedWhileReadText.h"
#include "testing/CutAtFirstProgress.h"
#include "util/ProgressDummy.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using CorvaneTest::writeFile;

// Reading a project's raw files names each one whose ping packets could not be decoded, with
// the kinds it skipped; a QINSy R2Sonic recording gives its pings and is not named.
TEST(RawFileReadTest, FilesWhosePingsCannotBeDecodedAreNamed)
{
    using namespace XtfTestPackets;
    QTemporaryDir dir;
    const Stamp t;
    QByteArray odd = qinsyHeader() + navigation(t, 52.0, 3.5) + attitudeAt(t, 0.0f);
    for (int i = 0; i < 2; ++i)
        odd += embeddedPing(t.plus(10 * i), quint32(i), QByteArray(600, '\x05'), 66);

    ProjectData project;
    project.projectFile.rawFiles
        = { { writeFile(dir, QStringLiteral("good.xtf"), qinsyFile(3, 16)) },
              { writeFile(dir, QStringLiteral("odd.xtf"), odd) } };
    Tvl::Util::ProgressDummy progress;
    ASSERT_TRUE(project.readRawFiles(progress));
    // The good file's pings reach the calibration: three of 16 beams each.
    ASSERT_EQ(project.files.size(), 2u);
    EXPECT_EQ(project.files[0]->multibeamRecordCount, 3);
    ASSERT_EQ(project.files[0]->pings.size(), 3u);
    EXPECT_EQ(project.files[0]->pings[0].beamCount(), 16);
    EXPECT_EQ(project.files[1]->multibeamRecordCount, 0);
    EXPECT_EQ(project.readWarnings,
        QStringList { QStringLiteral("odd.xtf gave no ping: 2 records that could hold pings were "
                                     "not decoded (66: 2)") });
}

// A raw file past the size from which it is mapped, cut by another program where a packet
// starts while the project reads it: the read's warnings name the file and the byte from which
// it was not read.
TEST(RawFileReadTest, AFileCutWhileReadIsNamed)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("line1.tvlraw"));
    ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(raw, 5, 3, 36.0, 18.0));
    const qint64 cut
        = FlatSeabedSurvey::padPastTheMappingSize(raw, dir.filePath(QStringLiteral("pad.tvlraw")));
    ASSERT_GT(cut, 0);
    ProjectData project;
    project.projectFile.rawFiles = { { raw } };
    Tvl::Testing::CutAtFirstProgress progress(raw, cut);
    ASSERT_TRUE(project.readRawFiles(progress));
    ASSERT_EQ(QFileInfo(raw).size(), cut);
    EXPECT_TRUE(project.readWarnings.contains(
        Tvl::Testing::changedWhileReadText(raw, QStringLiteral("records"), cut)))
        << project.readWarnings.join('\n').toStdString();
}

// An SVP file of several Caris Sections gives the project its first cast and a note of how many
// more the file held; a file of one cast gives no note.
TEST(RawFileReadTest, SoundVelocityFileOfSeveralSectionsSaysHowManyWereLeft)
{
    QTemporaryDir dir;
    const auto casts = [](int count) {
        QByteArray text = "[SVP_VERSION_2]\ncasts.svp\n";
        for (int k = 0; k < count; ++k) {
            text += QStringLiteral("Section 2012-%1 10:00:00 52.00 4.25\n")
                        .arg(81 + k, 3, 10, QLatin1Char('0'))
                        .toLatin1();
            text += QStringLiteral("%1 1481.0\n%2 1482.0\n").arg(1.5 + k).arg(3.0 + k).toLatin1();
        }
        return text;
    };
    struct Case
    {
        int sections;
        QString note;
    };
    const Case cases[] = {
        { 1, QString() },
        { 3, QStringLiteral("The SVP file holds 2 more profiles; only the first was used.") },
    };
    for (const Case &c : cases) {
        ProjectData project;
        project.projectFile.svpSource = 0;
        project.projectFile.svpFile
            = writeFile(dir, QStringLiteral("casts%1.svp").arg(c.sections), casts(c.sections));
        ASSERT_TRUE(project.loadSoundVelocity()) << c.sections;
        EXPECT_EQ(project.profile.entryCount(), 2) << c.sections;
        EXPECT_EQ(project.soundVelocityNote, c.note) << c.sections;
    }
}
