#include "util/VariantStream.h"

#include <QDataStream>
#include <QDate>
#include <QRect>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

using Tvl::Util::readPlainVariant;

namespace {

QByteArray streamed(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value << qint32(77);
    return bytes;
}

} // namespace

TEST(VariantStreamTest, PlainValuesReadBackAndTheStreamGoesOn)
{
    const QVariant values[]
        = { QVariant(true), QVariant(-5), QVariant(7u), QVariant(qint64(1) << 40), QVariant(2.5),
              QVariant(1.25f), QVariant(QChar('x')), QVariant(QStringLiteral("abc")),
              QVariant(QByteArray("\x01\x02", 2)), QVariant(QDate(2026, 4, 10)),
              QVariant(QDateTime(QDate(2026, 4, 10), QTime(10, 20, 30), Qt::UTC)), QVariant() };
    for (const QVariant &value : values) {
        QByteArray bytes = streamed(value);
        QDataStream stream(&bytes, QIODevice::ReadOnly);
        QVariant read(99);
        EXPECT_TRUE(readPlainVariant(stream, read)) << value.typeName();
        EXPECT_EQ(read, value) << value.typeName();
        qint32 after = 0;
        stream >> after;
        EXPECT_EQ(after, 77) << value.typeName();
    }
}

TEST(VariantStreamTest, ContainersOfPlainValuesReadBack)
{
    const QVariant values[] = { QVariant(QVariantList { 1, QStringLiteral("a"), 2.5 }),
        QVariant(QStringList { "a", "b" }),
        QVariant(QVariantMap { { "k", 1 }, { "m", QVariantList { true, QRect(1, 2, 3, 4) } } }),
        QVariant(QVariantList {}) };
    for (const QVariant &value : values) {
        QByteArray bytes = streamed(value);
        QDataStream stream(&bytes, QIODevice::ReadOnly);
        QVariant read;
        EXPECT_TRUE(readPlainVariant(stream, read)) << value.typeName();
        EXPECT_EQ(read, value) << value.typeName();
    }
}

// Other types are refused before their own readers run, also inside a list.
TEST(VariantStreamTest, OtherTypesMarkTheStreamCorrupt)
{
    const QVariant values[] = { QVariant(QUrl(QStringLiteral("http://x"))),
        QVariant(QUuid::createUuid()), QVariant(QVariantList { 1, QUrl(QStringLiteral("y")) }) };
    for (const QVariant &value : values) {
        QByteArray bytes = streamed(value);
        QDataStream stream(&bytes, QIODevice::ReadOnly);
        QVariant read(99);
        EXPECT_FALSE(readPlainVariant(stream, read)) << value.typeName();
        EXPECT_FALSE(read.isValid());
        EXPECT_EQ(stream.status(), QDataStream::ReadCorruptData) << value.typeName();
    }
}

// A list, map or text list whose count the bytes left cannot hold is refused before any
// room is reserved for it.
TEST(VariantStreamTest, CountsLargerThanTheBytesLeftAreRefused)
{
    for (const quint32 type : { quint32(QMetaType::QVariantList), quint32(QMetaType::QVariantMap),
             quint32(QMetaType::QStringList) }) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << type << qint8(0) << quint32(0x10000000) << qint32(1) << qint8(0) << qint32(5);
        }
        QDataStream stream(&bytes, QIODevice::ReadOnly);
        QVariant read;
        EXPECT_FALSE(readPlainVariant(stream, read)) << type;
        EXPECT_EQ(stream.status(), QDataStream::ReadCorruptData) << type;
    }
}

TEST(VariantStreamTest, CutOffValueIsNoValue)
{
    const QByteArray whole = streamed(QVariant(QStringLiteral("abcdef")));
    for (int length : { 0, 3, 5, 9, 12 }) {
        QByteArray bytes = whole.left(length);
        QDataStream stream(&bytes, QIODevice::ReadOnly);
        QVariant read(99);
        EXPECT_FALSE(readPlainVariant(stream, read)) << length;
        EXPECT_FALSE(read.isValid()) << length;
    }
}

// A time in a zone nobody knows would crash the writer that passes it on.
TEST(VariantStreamTest, TimeInAnUnknownZoneIsRefused)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The stream form of a date time: the date's day number, the time's milliseconds,
        // the Qt::TimeSpec value (3, a time zone) and the zone's name.
        out << quint32(QMetaType::QDateTime) << qint8(0) << qint64(2461141) << quint32(1000)
            << qint8(Qt::TimeZone) << QStringLiteral("No/Such_Zone");
    }
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    QVariant read;
    EXPECT_FALSE(readPlainVariant(stream, read));
    EXPECT_FALSE(read.isValid());
}
