/*
 * Builds small SQLite databases from SQL text and reads them into a GeoLocCollection, checking
 * which rows become locators and with what id, position and time. Tests make a database, pass its
 * path through REQUIRE_SQLITE and only then read it, since an empty path means that the sqlite3
 * tool was not found. The failure test compares the collection with a copy taken before the call,
 * because a failed import must not change it.
 */
#include "planning/geolocators/SonarWizContacts.h"

#include "planning/geolocators/GeoLocCollection.h"
#include "testing/ReferenceTool.h"
#include "util/tests/ScopedTimeZone.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::GL::GeoLocator;
using Tvl::GL::GeoLocCollection;
using Tvl::GL::readSonarWizContacts;

namespace {

// The inserts into this table give their values by position, so adding or moving a column here
// means changing them all.
const char *contactTable = "CREATE TABLE ContactData (ContactID INTEGER PRIMARY KEY, Name TEXT, "
                           "deletedYN INTEGER, ClickX REAL, ClickY REAL, CaptureDTUTC TEXT, "
                           "Notes TEXT);\n";

class SonarWizContactsTest : public ::testing::Test
{
protected:
    // The database is written by the sqlite3 command-line tool, not by the reader's driver.
    QString database(const QString &name, const QByteArray &sql)
    {
        // A missing tool is told apart from a failing one: it gives an empty path for
        // REQUIRE_SQLITE, while a bad exit code is reported as a test failure below.
        const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (sqlite.isEmpty())
            return QString();
        const QString path = m_dir.filePath(name);
        QProcess process;
        process.start(sqlite, {path});
        process.write(sql);
        // sqlite3 reads statements until its input ends. With the channel left open it would keep
        // waiting and the ten seconds below would run out.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return path;
    }

    // Supplies the content a collection has before an import, in the order given, so the largest
    // id need not come last.
    static GeoLocCollection collectionWithIds(std::initializer_list<int> ids)
    {
        GeoLocCollection collection;
        for (int id : ids) {
            GeoLocator locator(QStringLiteral("Old%1").arg(id), 0, {1.0, 1.0, 1.0});
            locator.setId(id);
            collection.add(locator);
        }
        return collection;
    }

    QTemporaryDir m_dir;
};

// This is a macro so that the check expands in the test body; a return inside a helper function
// would leave only the helper and the test would run on.
#define REQUIRE_SQLITE(path)                                                                       \
    if ((path).isEmpty())                                                                          \
    TVL_MISSING_TOOL("sqlite3 is not installed")

} // namespace

TEST_F(SonarWizContactsTest, SkipsDeletedAndUnnamedRows)
{
    const QString path = database(QStringLiteral("three.db3"),
        QByteArray(contactTable)
            + "INSERT INTO ContactData VALUES (1, 'Wreck', 0, 500123.25, 6100456.5, "
              "'01/02/24 13:05:09', 'x');\n"
              "INSERT INTO ContactData VALUES (2, 'Gone', 1, 1, 2, '01/02/24 13:05:09', '');\n"
              "INSERT INTO ContactData VALUES (3, '', 0, 3, 4, '01/02/24 13:05:09', '');\n");
    REQUIRE_SQLITE(path);
    GeoLocCollection collection;
    ASSERT_TRUE(readSonarWizContacts(collection, path));
    // The reader leaves no connection behind, the default one included.
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
    // Row 2 has deletedYN set and row 3 has an empty name, which leaves one of the three.
    ASSERT_EQ(collection.count(), 1);
    const GeoLocator &wreck = collection.items().front();
    EXPECT_EQ(wreck.description(), QStringLiteral("Wreck"));
    EXPECT_EQ(wreck.sourceKind(), 3);
    ASSERT_EQ(wreck.shape().count(), 1u);
    EXPECT_EQ(wreck.shape().at(0).x, 500123.25);
    EXPECT_EQ(wreck.shape().at(0).y, 6100456.5);
    // The table has no depth column, so z is 0.
    EXPECT_EQ(wreck.shape().at(0).z, 0.0);
    // Two-digit years are read as 19yy.
    EXPECT_EQ(wreck.time(), QDateTime(QDate(1924, 1, 2), QTime(13, 5, 9), Qt::UTC));
}

// CaptureDTUTC is UTC: a capture in an hour the local clock skipped (Oslo's 02:00-03:00 of
// 1996-03-31, Lord Howe's 02:00-02:30 of 1991-10-27) keeps its time. Seconds from `date -u -d`.
TEST_F(SonarWizContactsTest, CapturesInTheLocalSpringHourKeepTheirUtcTime)
{
    struct Case
    {
        const char *zone;
        const char *text;
        qint64 seconds;
    };
    // The POSIX zone "UTC-3" lies three hours ahead of UTC and has no clock change. Its row has
    // the same text as the Oslo one and so must give the same seconds.
    const Case cases[] = { { "Europe/Oslo", "03/31/96 02:30:00", 828239400 },
        { "Australia/Lord_Howe", "10/27/91 02:15:00", 688529700 },
        { "UTC-3", "03/31/96 02:30:00", 828239400 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        // The zone object lives to the end of the loop body, so both the import and the comparison
        // come before its destruction.
        const Tvl::Util::Testing::ScopedTimeZone zone(c.zone);
        // Only the part after the slash goes into the file name, as a slash would point into a
        // subdirectory: "Europe/Oslo" gives Oslo.db3. "UTC-3" has no such part, so its file is
        // just ".db3".
        const QString path
            = database(QStringLiteral("%1.db3").arg(QString::fromLatin1(c.zone).section('/', 1)),
                QByteArray(contactTable) + "INSERT INTO ContactData VALUES (1, 'Wreck', 0, 5, 6, '"
                    + c.text + "', '');\n");
        REQUIRE_SQLITE(path);
        GeoLocCollection collection;
        ASSERT_TRUE(readSonarWizContacts(collection, path));
        ASSERT_EQ(collection.count(), 1);
        EXPECT_EQ(
            collection.items().front().time(), QDateTime::fromSecsSinceEpoch(c.seconds, Qt::UTC));
    }
}

TEST_F(SonarWizContactsTest, ContactsGetConsecutiveIdsAfterTheLargest)
{
    const QString path = database(QStringLiteral("ids.db3"),
        QByteArray(contactTable)
            + "INSERT INTO ContactData VALUES (1, 'B', 0, 1, 1, 'bad time', '');\n"
              "INSERT INTO ContactData VALUES (2, 'A', 0, 2, 2, '12/31/99 23:59:59', '');\n");
    REQUIRE_SQLITE(path);
    // The largest id, 9, stands in the middle, so numbering on from the last item (2) or from the
    // count (3) would fail. The new ids must be 10 and 11.
    GeoLocCollection collection = collectionWithIds({4, 9, 2});
    ASSERT_TRUE(readSonarWizContacts(collection, path));
    ASSERT_EQ(collection.count(), 5);
    // B comes before A, so contacts keep the order of the rows and are not sorted by name. They
    // follow the three old items, at index 3 and 4.
    EXPECT_EQ(collection.items()[3].description(), QStringLiteral("B"));
    EXPECT_EQ(collection.items()[3].id(), 10);
    EXPECT_EQ(collection.items()[4].description(), QStringLiteral("A"));
    EXPECT_EQ(collection.items()[4].id(), 11);
    // A time that does not read becomes the time of the import.
    EXPECT_TRUE(collection.items()[3].time().isValid());
    EXPECT_EQ(collection.items()[4].time(), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC));
}

// Qt's SQL models load SQLite results 256 rows at a time until asked for more, so 300 rows show
// that reading goes on past a first batch.
TEST_F(SonarWizContactsTest, MoreThan256RowsAllComeIn)
{
    const QString path = database(QStringLiteral("many.db3"),
        QByteArray(contactTable)
            + "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
              "INSERT INTO ContactData SELECT i, 'C' || i, 0, i, -i, '06/15/21 08:00:00', '' "
              "FROM n;\n");
    REQUIRE_SQLITE(path);
    GeoLocCollection collection;
    ASSERT_TRUE(readSonarWizContacts(collection, path));
    ASSERT_EQ(collection.count(), 300);
    // Row i is named C followed by i and has y = -i, so the last item must be C300 at -300; a lost
    // tail or a changed order would show here.
    EXPECT_EQ(collection.items().back().description(), QStringLiteral("C300"));
    EXPECT_EQ(collection.items().back().shape().at(0).y, -300.0);
}

TEST_F(SonarWizContactsTest, FailuresLeaveTheTargetUnchanged)
{
    const QString noTable = database(QStringLiteral("other.db3"), "CREATE TABLE Other (a INTEGER);\n");
    // One check serves both databases, as they depend on the same tool.
    REQUIRE_SQLITE(noTable);
    const QString noRows = database(QStringLiteral("empty.db3"),
        QByteArray(contactTable)
            + "INSERT INTO ContactData VALUES (1, 'Gone', 1, 1, 2, '', '');\n");
    const QString text = m_dir.filePath(QStringLiteral("text.db3"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Name,ClickX\nA,1\n");
    file.close();
    const QString missing = m_dir.filePath(QStringLiteral("missing.db3"));
    // The four paths are a database without the table, one whose only contact is deleted, a text
    // file with a database's name, and a file that does not exist. Finding no contact to import
    // thus counts as a failure too.
    for (const QString &path : {noTable, noRows, text, missing}) {
        GeoLocCollection collection = collectionWithIds({1});
        const GeoLocCollection before = collection;
        EXPECT_FALSE(readSonarWizContacts(collection, path)) << path.toStdString();
        EXPECT_EQ(collection, before);
    }
    // SQLite by default creates a missing database when it opens one, so a mistyped path could
    // leave an empty file behind.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(SonarWizContactsTest, MissingColumnsReadAsNull)
{
    // With no deletedYN column the row counts as not deleted, and with no ClickX its x becomes 0;
    // only the name and y come from the table.
    const QString path = database(QStringLiteral("narrow.db3"),
        "CREATE TABLE ContactData (Name TEXT, ClickY REAL);\n"
        "INSERT INTO ContactData VALUES ('Only', 7.5);\n");
    REQUIRE_SQLITE(path);
    GeoLocCollection collection;
    ASSERT_TRUE(readSonarWizContacts(collection, path));
    ASSERT_EQ(collection.count(), 1);
    EXPECT_EQ(collection.items()[0].shape().at(0).x, 0.0);
    EXPECT_EQ(collection.items()[0].shape().at(0).y, 7.5);
}
