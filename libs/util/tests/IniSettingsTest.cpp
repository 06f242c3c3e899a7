#include "util/IniSettings.h"

#include "testing/FullDisk.h"

#include <QDateTime>
#include <QDir>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Testing::fileBytes;
using Tvl::Testing::putFileBytes;
using namespace Tvl::Util;

namespace {

// Values of every kind the settings writer treats on its own.
QSettings::SettingsMap sampleSettings()
{
    QSettings::SettingsMap map;
    map.insert(QStringLiteral("top"), QStringLiteral("x"));
    map.insert(QStringLiteral("General/g"), 1);
    map.insert(QStringLiteral("general/h"), 2);
    map.insert(QStringLiteral("grp/sub/key with space"),
        QString::fromUtf8("\xc3\xa9\xe6\xb8\xaf ;,= \"q\\ \t\n"));
    map.insert(QStringLiteral("grp/@at"), QStringLiteral("@at"));
    map.insert(QStringLiteral("grp/list"), QStringList { "a", "b c", " d", "e,f" });
    map.insert(QStringLiteral("grp/empty"), QStringList());
    map.insert(QStringLiteral("grp/one"), QStringList { "one" });
    map.insert(QStringLiteral("grp/bytes"),
        QByteArray("\x01\xff"
                   "abc)",
            6));
    map.insert(QStringLiteral("grp/rect"), QRect(1, -2, 3, 4));
    map.insert(QStringLiteral("grp/size"), QSize(5, 6));
    map.insert(QStringLiteral("grp/point"), QPoint(-7, 8));
    map.insert(QStringLiteral("grp/time"), QDateTime::fromMSecsSinceEpoch(1766000000123, Qt::UTC));
    map.insert(QStringLiteral("grp/double"), 0.1);
    map.insert(QStringLiteral("grp/big"), qint64(1) << 40);
    map.insert(QStringLiteral("grp/bool"), true);
    map.insert(QStringLiteral("grp/invalid"), QVariant());
    map.insert(QString::fromUtf8("grp/k\xc3\xa9\xe6\xb8\xaf"), 3);
    map.insert(QStringLiteral("grp/nul"),
        QString::fromLatin1("a\0"
                            "1b",
            4));
    map.insert(QStringLiteral("grp/values"), QVariantList { 1, QStringLiteral("s") });
    map.insert(
        QStringLiteral("grp/typed"), QVariantList { QRect(0, 0, 1, 1), QStringLiteral("t") });
    map.insert(QStringLiteral("grp/float"), 1.5f);
    map.insert(QStringLiteral("grp/spaced"), QStringLiteral(" both "));
    map.insert(QStringLiteral("grp/quote"), QStringLiteral("say \"hi\""));
    return map;
}

// Qt keeps what a settings object of this process wrote: a copy under a new name is read from
// its bytes.
QSettings::SettingsMap readByQt(const QString &path)
{
    static int copies = 0;
    const QString copy = path + QStringLiteral(".read%1.ini").arg(++copies);
    QFile::copy(path, copy);
    QSettings qt(copy, QSettings::IniFormat);
    QSettings::SettingsMap map;
    for (const QString &key : qt.allKeys())
        map.insert(key, qt.value(key));
    return map;
}

void expectSameSettings(const QSettings::SettingsMap &ours, const QSettings::SettingsMap &qt)
{
    EXPECT_EQ(QStringList(ours.keys()).join(QLatin1Char('|')).toStdString(),
        QStringList(qt.keys()).join(QLatin1Char('|')).toStdString());
    for (auto it = qt.constBegin(); it != qt.constEnd(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(ours.value(it.key()).userType(), it.value().userType());
        EXPECT_EQ(ours.value(it.key()), it.value()) << ours.value(it.key()).toString().toStdString()
                                                    << " / " << it.value().toString().toStdString();
    }
}

} // namespace

// Qt's own INI writer and reader are the reference: the same bytes for the same settings, and
// the same values from the same text.
TEST(IniSettingsTest, WritesAndReadsTheTextOfQtsIniFormat)
{
    QTemporaryDir folder;
    const QString byQt = folder.filePath(QStringLiteral("qt.ini"));
    const QSettings::SettingsMap map = sampleSettings();
    {
        QSettings qt(byQt, QSettings::IniFormat);
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            qt.setValue(it.key(), it.value());
    }
    const QByteArray qtText = fileBytes(byQt);
    EXPECT_EQ(renderIniSettings(map), qtText);

    QSettings::SettingsMap ours;
    parseIniSettings(qtText, ours);
    expectSameSettings(ours, readByQt(byQt));
}

TEST(IniSettingsTest, ReadsHandWrittenTextAsQtDoes)
{
    const char *const texts[] = {
        "; a comment\n[s]\nk\xc3\xa9=\xc3\xa9 x ; c\nq = \"a,b\" , c\nm=a\\\nb\n",
        "\xEF\xBB\xBF[General]\r\nA = 1 \r\n[ Sec%20tion ]\r\nx\\y=\"\"\r\n\r\nz=\\x41\\101\\q\r\n",
        "[%General]\nk=\"two\nlines\"\nl=a,,b\nn= , \n[broken\nw=1\nnoequals\n",
        "[a]\nk=@@x, y\nt=@Size(1 2), y\nu=@Rect(1 2)\nv=@Point(3 4)\nw=@String(x)\n",
        // Saved by an editor that marks UTF-8: Qt then reads the values (not the keys) as UTF-8.
        "\xEF\xBB\xBF[s]\nk=Troms\xc3\xb8, \"\xe6\xb8\xaf\"\nf\xc3\xa9=\xc3\xa9\n",
        "a=x\\\r\ny\r\nb=1\r\n",
    };
    QTemporaryDir folder;
    int n = 0;
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const QString path = folder.filePath(QStringLiteral("hand%1.ini").arg(n++));
        putFileBytes(path, text);
        QSettings::SettingsMap ours;
        parseIniSettings(text, ours);
        expectSameSettings(ours, readByQt(path));
    }
}

// The settings of a program as a QSettings user writes them: on a full disk the old file stays
// and the sync says it failed; with room the new file is whole.
TEST(IniSettingsTest, ASyncOnAFullDiskKeepsTheOldFileAndSaysSo)
{
    const QSettings::SettingsMap map = sampleSettings();
    const auto save = [&](const QString &path, QString *reason) {
        QSettings settings(path, iniSettingsFormat());
        settings.clear();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            settings.setValue(it.key(), it.value());
        return syncSettings(settings, reason);
    };
    const QByteArray written = Tvl::Testing::saveOverOnFullDisks(
        save, QStringLiteral("Program.ini"), "[General]\nold=1\n");
    EXPECT_EQ(written, renderIniSettings(map));
}

// A settings object that is only destroyed (as most are) also keeps the old file; the next one
// to sync with room writes what the first could not.
TEST(IniSettingsTest, SettingsLeftUnsavedOnAFullDiskAreWrittenOnceThereIsRoom)
{
    QTemporaryDir folder;
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.filePath(QStringLiteral("Program.ini"));
    const QByteArray old = "[General]\nold=1\n";
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        putFileBytes(path, old);
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        {
            QSettings settings(path, iniSettingsFormat());
            settings.setValue(QStringLiteral("new"), QString(5000, QLatin1Char('n')));
        }
        EXPECT_EQ(fileBytes(path), old);
        disk.makeRoom();
        QSettings settings(path, iniSettingsFormat());
        settings.setValue(QStringLiteral("new"), QString(5000, QLatin1Char('n')));
        QString reason;
        EXPECT_TRUE(syncSettings(settings, &reason)) << reason.toStdString();
        EXPECT_EQ(fileBytes(path), "[General]\nnew=" + QByteArray(5000, 'n') + "\nold=1\n");
    }
}

// A file holding a line the reader cannot take is copied aside before a save writes over it;
// a save the full disk then refuses leaves the file at its path as it was, line and all.
TEST(IniSettingsTest, ASaveRefusedOverAFileWithAnUnreadLineLeavesItAsItWas)
{
    QTemporaryDir folder;
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.filePath(QStringLiteral("Program.ini"));
    const QByteArray old = "typed by hand\n";
    putFileBytes(path, old);
    ASSERT_TRUE(disk.leaveFree(Tvl::Testing::DiskPage));
    QSettings settings(path, iniSettingsFormat());
    settings.setValue(QStringLiteral("new"), QString(5000, QLatin1Char('n')));
    QString reason;
    EXPECT_FALSE(syncSettings(settings, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(fileBytes(path), old);
    const QStringList copies = QDir(disk.filePath(QString()))
                                   .entryList({ QStringLiteral("Program.ini.unreadable-*") }, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(fileBytes(disk.filePath(copies.first())), old);
    disk.makeRoom();
}

// The lines the reader leaves out are named with their number; the numbered names and the
// bounded count are what a count read from a file is checked against.
TEST(IniSettingsTest, UnreadLinesNumberedNamesAndBoundedCounts)
{
    QSettings::SettingsMap map;
    QStringList unread;
    EXPECT_FALSE(Tvl::Util::parseIniSettings(
        "[Overall]\nVersion=2\nRawFileLocation 2\n; a comment\n[Broken\nKey=1\n", map, &unread));
    EXPECT_EQ(unread,
        (QStringList {
            QStringLiteral("line 3: RawFileLocation 2"), QStringLiteral("line 5: [Broken") }));
    EXPECT_EQ(map.value(QStringLiteral("Overall/Version")).toString(), QStringLiteral("2"));

    const QStringList names { QStringLiteral("XTFFile-3"), QStringLiteral("XTFFile-1"),
        QStringLiteral("XTFFileEnabled-2"), QStringLiteral("XTFFile-"), QStringLiteral("XTFFile-x"),
        QStringLiteral("XTFFile--4"), QStringLiteral("XTFFile-1"), QStringLiteral("XTFFile-07") };
    EXPECT_EQ(Tvl::Util::numberedNames(names, QStringLiteral("XTFFile-")),
        (std::vector<int> { 1, 3, 7 }));
    EXPECT_EQ(Tvl::Util::numberedNames({ QStringLiteral("Transducer2-TransducerID"),
                                           QStringLiteral("Transducer2-SystemID") },
                  QStringLiteral("Transducer"), QStringLiteral("-TransducerID")),
        std::vector<int> { 2 });

    // The numbers present that a count reaches, from the first counted one.
    const QStringList ids { QStringLiteral("ID1"), QStringLiteral("ID2"), QStringLiteral("ID6"),
        QStringLiteral("ID0"), QStringLiteral("ID2000000000"), QStringLiteral("Count") };
    struct Counted
    {
        int count;
        int first;
        std::vector<int> numbers;
    };
    for (const Counted &c : { Counted { 6, 1, { 1, 2, 6 } }, Counted { 5, 1, { 1, 2 } },
             Counted { 2147483647, 1, { 1, 2, 6, 2000000000 } }, Counted { -3, 1, {} },
             Counted { 3, 0, { 0, 1, 2 } }, Counted { 0, 1, {} } })
        EXPECT_EQ(Tvl::Util::countedNumbers(c.count, ids, QStringLiteral("ID"), QString(), c.first),
            c.numbers)
            << c.count << " from " << c.first;
}

// Zeros written over a section's name leave its keys under a section of their own, not under
// the section before, whose values they would replace.
TEST(IniSettingsTest, KeysAfterAZeroedSectionNameStayOutOfTheSectionBefore)
{
    const QByteArray text("[A]\nx=1\ny=kept\n[B\0\0\0]\nx=2\n[C]\nz=3\n", 34);
    QSettings::SettingsMap map;
    QStringList unread;
    EXPECT_FALSE(parseIniSettings(text, map, &unread));
    EXPECT_EQ(unread, QStringList { QStringLiteral("line 4: bytes of zero") });
    EXPECT_EQ(map.value(QStringLiteral("A/x")).toString(), QStringLiteral("1"));
    EXPECT_EQ(map.value(QStringLiteral("A/y")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(map.value(QStringLiteral("C/z")).toString(), QStringLiteral("3"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("zeroed.ini"));
    putFileBytes(path, text);
    QSettings settings(path, iniSettingsFormat());
    EXPECT_EQ(settings.value(QStringLiteral("A/x")).toString(), QStringLiteral("1"));
}

// A zeroed block that ends just before or inside a section name leaves the keys after it in no
// section that can be told (the rest of a value may hold brackets too): they are told, never put
// in the section before; one that ends inside a key leaves the keys after it where they were.
TEST(IniSettingsTest, AZeroedBlockEndingAtOrInsideASectionNameKeepsItsKeysOutOfTheOneBefore)
{
    const struct
    {
        const char *what;
        QByteArray text;
        QSettings::SettingsMap read;
        QStringList unread;
    } cases[] = {
        { "ending just before the name", QByteArray("[A]\nx=1\n\0\0\0\0[B]\nx=2\n[C]\nz=3\n", 28),
            { { "A/x", "1" }, { "C/z", "3" } }, { "line 3: bytes of zero", "line 4: x=2" } },
        { "ending inside a value with brackets",
            QByteArray("[A]\nx=1\nv=\0\0\0\0[2]\nw=2\n[C]\nz=3\n", 30),
            { { "A/x", "1" }, { "C/z", "3" } }, { "line 3: bytes of zero", "line 4: w=2" } },
        { "ending inside the name", QByteArray("[A]\nx=1\n\0\0\0\0ta]\nx=2\ny=3\n[C]\nz=3\n", 32),
            { { "A/x", "1" }, { "C/z", "3" } },
            { "line 3: bytes of zero", "line 4: x=2", "line 5: y=3" } },
        { "ending inside a key", QByteArray("[A]\nx=1\n\0\0\0\0ey=7\nw=2\n[C]\nz=3\n", 29),
            { { "A/x", "1" }, { "A/w", "2" }, { "C/z", "3" } }, { "line 3: bytes of zero" } },
        // No writer puts a key twice in one section: one that comes again after the block is
        // another section's, whose name the block took whole.
        { "taking the name whole, a key of it named as one before",
            QByteArray("[A]\nx=1\ny=1\n\0\0\0\ny=2\nx=2\n[C]\nz=3\n", 31),
            { { "A/x", "1" }, { "A/y", "1" }, { "C/z", "3" } },
            { "line 4: bytes of zero", "line 5: y=2", "line 6: x=2" } },
        { "taking the name whole, a key of it new to the one before",
            QByteArray("[A]\nx=1\n\0\0\0\0\0\0\0\nw=2\nx=2\nv=3\n[C]\nz=3\n", 35),
            { { "A/x", "1" }, { "C/z", "3" } },
            { "line 3: bytes of zero", "line 4: w=2", "line 5: x=2", "line 6: v=3" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QSettings::SettingsMap map;
        QStringList unread;
        EXPECT_FALSE(parseIniSettings(c.text, map, &unread));
        EXPECT_EQ(map, c.read);
        EXPECT_EQ(unread, c.unread);
    }
}

// A side file replaced by another program's text (a log, an export) is all broken lines: each
// is named with its number, and the file is read in one pass, not once per line.
TEST(IniSettingsTest, AFileOfBrokenLinesIsNamedLineByLineInOnePass)
{
    const int lines = 200000;
    QByteArray text;
    for (int n = 1; n <= lines; ++n)
        text += "12:00:00 logged line " + QByteArray::number(n) + "\n";
    QSettings::SettingsMap map;
    QStringList unread;
    EXPECT_FALSE(Tvl::Util::parseIniSettings(text, map, &unread));
    ASSERT_EQ(unread.size(), lines);
    EXPECT_EQ(unread.front(), QStringLiteral("line 1: 12:00:00 logged line 1"));
    EXPECT_EQ(unread.back(), QStringLiteral("line 200000: 12:00:00 logged line 200000"));
    EXPECT_TRUE(map.isEmpty());
}
