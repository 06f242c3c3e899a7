#include "decode/las/LasWriter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using Tvl::Decode::LasWriter;

namespace {

// Fields read at the offsets of the public LAS 1.2 header and point format 3 description.
template<typename T> T at(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

double doubleAt(const QByteArray &bytes, int offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(LasWriterTest, OffsetsAreTheFirstPointRoundedToMillions)
{
    EXPECT_EQ(LasWriter::offsetFor(512345.6), 1000000.0);
    EXPECT_EQ(LasWriter::offsetFor(1499999.0), 1000000.0);
    EXPECT_EQ(LasWriter::offsetFor(1600000.0), 2000000.0);
    EXPECT_EQ(LasWriter::offsetFor(0.0), 0.0);
    EXPECT_EQ(LasWriter::gpsTimeOf(1600000000.0), 284035218.0);
    EXPECT_EQ(LasWriter::gpsTimeOf(0.0), -1315964782.0);
}

TEST(LasWriterTest, HeaderAndPointRecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("points.las"));
    LasWriter writer;
    ASSERT_TRUE(writer.open(path, 512345.6, 5762100.5, -12.0));
    LasWriter::Point p;
    p.x = 512345.6;
    p.y = 5762100.5;
    p.z = -12.345;
    p.intensity = 65535;
    p.classification = 0x27; // 7 in the low 5 bits
    p.withheld = true;
    p.pointSourceId = 12;
    p.gpsTime = LasWriter::gpsTimeOf(1600000000.0);
    p.red = 255 * 256;
    ASSERT_TRUE(writer.write(p));
    p.x = 512346.6;
    p.z = -10.0;
    p.withheld = false;
    ASSERT_TRUE(writer.write(p));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(writer.close());

    const QByteArray b = readAll(path);
    ASSERT_EQ(b.size(), 227 + 2 * 34);
    EXPECT_EQ(b.left(4), QByteArray("LASF"));
    EXPECT_EQ(at<quint16>(b, 6), 1);
    EXPECT_EQ(int(b.at(24)), 1);
    EXPECT_EQ(int(b.at(25)), 2);
    EXPECT_EQ(b.mid(26, 32), QByteArray("Tarvelin Sweldra") + QByteArray(16, '\0'));
    EXPECT_EQ(at<quint16>(b, 90), QDate::currentDate().dayOfYear());
    EXPECT_EQ(at<quint16>(b, 92), QDate::currentDate().year());
    EXPECT_EQ(at<quint16>(b, 94), 227);
    EXPECT_EQ(at<quint32>(b, 96), 227u);
    EXPECT_EQ(at<quint32>(b, 100), 0u);
    EXPECT_EQ(int(b.at(104)), 3);
    EXPECT_EQ(at<quint16>(b, 105), 34);
    EXPECT_EQ(at<quint32>(b, 107), 2u);
    EXPECT_EQ(at<quint32>(b, 111), 2u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doubleAt(b, 131 + 8 * i), 0.001);
    }
    EXPECT_EQ(doubleAt(b, 155), 1000000.0);
    EXPECT_EQ(doubleAt(b, 163), 6000000.0);
    EXPECT_EQ(doubleAt(b, 171), 0.0);
    EXPECT_NEAR(doubleAt(b, 179), 512346.6, 1e-9); // max X
    EXPECT_NEAR(doubleAt(b, 187), 512345.6, 1e-9); // min X
    EXPECT_NEAR(doubleAt(b, 211), -10.0, 1e-9); // max Z
    EXPECT_NEAR(doubleAt(b, 219), -12.345, 1e-9); // min Z

    const int r = 227;
    EXPECT_EQ(at<qint32>(b, r + 0), -487654400); // (512345.6 - 1e6) / 0.001
    EXPECT_EQ(at<qint32>(b, r + 4), -237899500);
    EXPECT_EQ(at<qint32>(b, r + 8), -12345);
    EXPECT_EQ(at<quint16>(b, r + 12), 65535);
    EXPECT_EQ(quint8(b.at(r + 14)), 0x09); // return 1 of 1
    EXPECT_EQ(quint8(b.at(r + 15)), 0x87); // class 7, withheld
    EXPECT_EQ(at<quint16>(b, r + 18), 12);
    EXPECT_EQ(doubleAt(b, r + 20), 284035218.0);
    EXPECT_EQ(at<quint16>(b, r + 28), 65280);
    EXPECT_EQ(quint8(b.at(r + 34 + 15)), 0x07);
}

TEST(LasWriterTest, FailuresLeaveNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("points.las"));
    LasWriter writer;
    EXPECT_FALSE(writer.open(dir.filePath(QStringLiteral("missing/points.las")), 0, 0, 0));
    EXPECT_FALSE(writer.errorText().isEmpty());
    EXPECT_FALSE(writer.open(path, std::nan(""), 0, 0));

    ASSERT_TRUE(writer.open(path, 0, 0, 0));
    LasWriter::Point far;
    far.x = 3.0e6; // beyond 2^31 millimetres from the offset
    EXPECT_FALSE(writer.write(far));
    writer.cancel();
    EXPECT_FALSE(QFile::exists(path));
    {
        LasWriter dropped;
        ASSERT_TRUE(dropped.open(path, 0, 0, 0));
        ASSERT_TRUE(dropped.write(LasWriter::Point()));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
