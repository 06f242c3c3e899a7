#include "ranvel/app/SourceTableManager.h"

#include "FakeCaster.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace {

// 19 fields: the misc field last.
const char *delft = "STR;DELFT0;Delft;RTCM 3.2;1004(1),1012(1);2;GPS+GLO;NLD;NLD;52.00;4.37;0;0;"
                    "sNTRIP;none;B;N;5600;misc";

QByteArray table(const QStringList &header, const QStringList &lines)
{
    QStringList all { QStringLiteral("SOURCETABLE 200 OK") };
    all << header << QString() << lines << QStringLiteral("ENDSOURCETABLE") << QString();
    return all.join(QStringLiteral("\r\n")).toLatin1();
}

} // namespace

TEST(SourceTableTest, HeaderLinesAreSkippedUpToTheEmptyLine)
{
    const QStringList four { "Server: caster", "Date: today", "Content-Type: text/plain",
        "Content-Length: 100" };
    for (int headerLines : { 0, 3, 4, 6 }) {
        SourceTableManager manager;
        ASSERT_TRUE(manager.parseSourceTable(
            table((four + four).mid(0, headerLines), { QString::fromLatin1(delft) })))
            << headerLines;
        ASSERT_EQ(1, manager.entries().size()) << headerLines;
        EXPECT_EQ(QStringLiteral("DELFT0"), manager.entries().front().mountpoint);
    }
}

TEST(SourceTableTest, FieldCountsAndKinds)
{
    const QString line19 = QString::fromLatin1(delft);
    const QString line18 = line19.section(QLatin1Char(';'), 0, 17);
    const QString line17 = line19.section(QLatin1Char(';'), 0, 16);
    struct Case
    {
        QString line;
        int type;
    };
    const Case cases[] = { { line19, 1 }, { line18, 1 }, { line17, 0 },
        { QString(line18).replace(0, 3, QStringLiteral("CAS")), 2 },
        { QString(line18).replace(0, 3, QStringLiteral("NET")), 3 },
        { QString(line18).replace(0, 3, QStringLiteral("XYZ")), 0 }, { QStringLiteral(""), 0 } };
    for (const Case &c : cases)
        EXPECT_EQ(c.type, SourceTableEntry::fromLine(c.line).recordType) << c.line.toStdString();

    const SourceTableEntry entry = SourceTableEntry::fromLine(line18);
    EXPECT_EQ(QStringLiteral("Delft"), entry.identifier);
    EXPECT_EQ(2, entry.carrier);
    EXPECT_DOUBLE_EQ(52.0, entry.latitude);
    EXPECT_DOUBLE_EQ(4.37, entry.longitude);
    EXPECT_EQ(QStringLiteral("B"), entry.authentication);
    EXPECT_EQ(5600, entry.bitrate);
    EXPECT_EQ(QStringLiteral(" "), SourceTableEntry().authentication);
}

// A comma is no thousands separator: "52,500" is no latitude (0), not 52500 degrees.
TEST(SourceTableTest, ACommaInAPositionIsNoNumber)
{
    const struct
    {
        const char *latitude;
        const char *longitude;
        double lat, lon;
    } cases[] = { { "52,500", "4,370", 0.0, 0.0 }, { "52.500", "4.370", 52.5, 4.37 } };
    for (const auto &c : cases) {
        QStringList parts = QString::fromLatin1(delft).split(QLatin1Char(';'));
        parts[9] = QLatin1String(c.latitude);
        parts[10] = QLatin1String(c.longitude);
        const SourceTableEntry entry = SourceTableEntry::fromLine(parts.join(QLatin1Char(';')));
        EXPECT_EQ(entry.recordType, 1) << c.latitude;
        EXPECT_DOUBLE_EQ(entry.latitude, c.lat) << c.latitude;
        EXPECT_DOUBLE_EQ(entry.longitude, c.lon) << c.longitude;
    }
}

TEST(SourceTableTest, FeesAndDisplayTexts)
{
    const QString base = QString::fromLatin1(delft);
    const auto withField = [&](int index, const QString &value) {
        QStringList parts = base.split(QLatin1Char(';'));
        parts[index] = value;
        return SourceTableEntry::fromLine(parts.join(QLatin1Char(';')));
    };
    EXPECT_FALSE(withField(16, QStringLiteral("Y")).freeOfCharge);
    EXPECT_TRUE(withField(16, QStringLiteral("N")).freeOfCharge);
    EXPECT_TRUE(withField(16, QStringLiteral("NO")).freeOfCharge);
    EXPECT_FALSE(withField(16, QStringLiteral("no")).freeOfCharge);

    EXPECT_EQ(
        QStringLiteral("[RTK] Delft/GPS+GLO"), SourceTableEntry::fromLine(base).displayText());
    EXPECT_EQ(
        QStringLiteral("[VRS]  Delft/GPS+GLO"), withField(12, QStringLiteral("1")).displayText());
    EXPECT_EQ(
        QStringLiteral("[DGPS] Delft/GPS+GLO"), withField(5, QStringLiteral("0")).displayText());
    EXPECT_EQ(QStringLiteral("[] Delft/GPS+GLO"), withField(5, QStringLiteral("3")).displayText());
}

TEST(SourceTableTest, WithoutStatusOrEndNothingParses)
{
    SourceTableManager manager;
    EXPECT_FALSE(manager.parseSourceTable(QByteArray(delft) + "\r\nENDSOURCETABLE\r\n"));
    EXPECT_FALSE(
        manager.parseSourceTable(table({}, { QString::fromLatin1(delft) }).replace("END", "")));
    EXPECT_TRUE(manager.entries().isEmpty());
}

TEST(SourceTableTest, FetchedFromACasterInPieces)
{
    FakeCaster caster;
    const QByteArray answer = table({ "Server: fake" },
        { QString::fromLatin1(delft),
            QStringLiteral("STR;ROT0;Rotterdam;RTCM 3;;2;GPS;NLD;NLD;51.9;4.5;1;1;x;none;B;N;0") });
    caster.answer = { answer.left(30), answer.mid(30, 70), answer.mid(100) };
    SourceTableManager manager;
    QSignalSpy received(&manager, &SourceTableManager::sourceManagerTableReceived);
    manager.requestSourceTable(QStringLiteral("127.0.0.1"), caster.port());
    ASSERT_TRUE(waitUntil([&] { return received.count() > 0; }));
    spin(50);
    EXPECT_EQ(1, received.count());
    EXPECT_EQ(
        QByteArray("GET / HTTP/1.1\r\nUser-Agent: NTRIP Client/1.0\r\nConnection: close\r\n\r\n"),
        caster.request);
    ASSERT_EQ(2, manager.entries().size());
    EXPECT_EQ(QStringLiteral("[VRS]  Rotterdam/GPS"), manager.entries()[1].displayText());
}

// The end line cut anywhere, or the table sent a few bytes at a time: the table is taken once,
// whole, when its end has come.
TEST(SourceTableTest, AnEndLineInPiecesIsFound)
{
    const QByteArray answer = table({ "Server: fake" }, { QString::fromLatin1(delft) });
    const int end = answer.indexOf("ENDSOURCETABLE");
    const std::vector<std::vector<int>> cuts { { end + 1 }, { end + 7 }, { end + 13 },
        { end - 3, end + 2, end + 9 } };
    for (const std::vector<int> &at : cuts) {
        FakeCaster caster;
        int from = 0;
        for (const int cut : at) {
            caster.answer.push_back(answer.mid(from, cut - from));
            from = cut;
        }
        caster.answer.push_back(answer.mid(from));
        SourceTableManager manager;
        QSignalSpy received(&manager, &SourceTableManager::sourceManagerTableReceived);
        manager.requestSourceTable(QStringLiteral("127.0.0.1"), caster.port());
        ASSERT_TRUE(waitUntil([&] { return received.count() > 0; })) << at.front();
        spin(50);
        EXPECT_EQ(1, received.count());
        ASSERT_EQ(1, manager.entries().size());
        EXPECT_EQ(QStringLiteral("DELFT0"), manager.entries().front().mountpoint);
    }
}

// A caster that drops in the middle of its table: the next request's table is read alone,
// not joined to what the dropped one left.
TEST(SourceTableTest, ATableCutOffIsNotJoinedToTheNext)
{
    const QString rotterdam
        = QStringLiteral("STR;ROT0;Rotterdam;RTCM 3;;2;GPS;NLD;NLD;51.9;4.5;1;1;x;none;B;N;0");
    FakeCaster caster;
    // Cut right after the last field, before its line end.
    const QByteArray whole = table({ "Server: fake" }, { rotterdam });
    caster.answer = { whole.left(whole.indexOf(rotterdam.toLatin1()) + rotterdam.size()) };
    caster.closeAfterAnswer = true;
    SourceTableManager manager;
    QSignalSpy received(&manager, &SourceTableManager::sourceManagerTableReceived);
    manager.requestSourceTable(QStringLiteral("127.0.0.1"), caster.port());
    ASSERT_TRUE(waitUntil([&] { return caster.connections == 1 && !caster.request.isEmpty(); }));
    spin(200);
    EXPECT_EQ(0, received.count());

    caster.answer = { table({ "Server: fake" }, { QString::fromLatin1(delft) }) };
    caster.closeAfterAnswer = false;
    manager.requestSourceTable(QStringLiteral("127.0.0.1"), caster.port());
    ASSERT_TRUE(waitUntil([&] { return received.count() > 0; }));
    ASSERT_EQ(1, manager.entries().size());
    EXPECT_EQ(QStringLiteral("DELFT0"), manager.entries().front().mountpoint);
}
