#include "project/ProjectData.h"

#include "decode/tests/XtfTestPackets.h"
#include "util/ProgressDummy.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

} // namespace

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
