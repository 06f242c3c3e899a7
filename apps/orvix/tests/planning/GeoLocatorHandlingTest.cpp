/*
 * Tests the service that ties a geo locator collection to a file: opening, saving, naming new
 * marks and storing the display setup. Edits go through the collection wrapper's lock and unlock
 * pair or through addGeoLocator(), and the tests compare the signals sent with the bytes on disk.
 * Opening another file first saves the one held, so the order of openFile() calls decides which
 * file receives which marks. Refused files must survive under another name, also on a full disk.
 */
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"

#include "testing/FullDisk.h"
#include "testing/TestLines.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::GL::GeoLocator;
using Tvl::GL::GeoLocCollection;
using Tvl::Math::Point3D;
using Tvl::Planning::PlannedLine;

namespace {

// An empty result stands for an empty file as well as for one that cannot be opened, so a test
// that expects no bytes has to prove by other means that the file exists.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The marks differ only in their names, so tests tell them apart by description.
void writeCollection(const QString &path, std::initializer_list<const char *> names)
{
    GeoLocCollection collection;
    for (const char *name : names)
        collection.add(GeoLocator(name, 2, Point3D(1, 2, 3)));
    ASSERT_TRUE(collection.writeFile(path));
}

class GeoLocatorHandlingTest : public testing::Test
{
protected:
    QString path(const char *name) const { return dir.filePath(name); }
    // Returns a copy, which does not follow later changes; call it again after each step.
    GeoLocCollection held() { return service.collectionWrapper()->copy(); }

    // The service is given the planning object's address and works in the directory, so both are
    // declared ahead of it and outlive it.
    QTemporaryDir dir;
    LinePlanningHandling planning;
    GeoLocatorHandling service { &planning };
};

} // namespace

TEST_F(GeoLocatorHandlingTest, OpeningAnnouncesWithoutWritingBack)
{
    writeCollection(path("a.csv"), { "A1", "A2" });
    const QByteArray original = bytesOf(path("a.csv"));
    QSignalSpy changed(service.collectionWrapper(), &Tvl::GL::GLCollectionWrapper::changed);
    QSignalSpy hasChanged(&service, &GeoLocatorHandling::hasChanged);
    ASSERT_TRUE(service.openFile(path("a.csv")));
    ASSERT_EQ(held().count(), 2);
    EXPECT_TRUE(held().selectedIndices().isEmpty());
    EXPECT_EQ(changed.count(), 1);
    // Opening reports 1, the value for changed data; a mere change of selection reports 2, as the
    // next test shows.
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(hasChanged.count(), 1);
    EXPECT_EQ(bytesOf(path("a.csv")), original);

    // The path is already open, so the call returns false and nothing is announced a second time.
    // Here false does not mean an unreadable file.
    EXPECT_FALSE(service.openFile(path("a.csv")));
    EXPECT_EQ(changed.count(), 1);

    // A second file: the first is saved (now unselected), the second read.
    writeCollection(path("b.csv"), { "B1" });
    ASSERT_TRUE(service.openFile(path("b.csv")));
    EXPECT_EQ(held().items().front().description(), QString("B1"));
    GeoLocCollection first;
    ASSERT_TRUE(first.readFile(path("a.csv")));
    EXPECT_FALSE(first.items().front().isSelected());
}

TEST_F(GeoLocatorHandlingTest, OnlyDataChangesAreWrittenAtOnce)
{
    writeCollection(path("a.csv"), { "A1" });
    ASSERT_TRUE(service.openFile(path("a.csv")));
    const QByteArray opened = bytesOf(path("a.csv"));
    QSignalSpy changed(service.collectionWrapper(), &Tvl::GL::GLCollectionWrapper::changed);

    // The lock stays held after this statement and is released by unlockAndNotify(), so the two
    // calls must come as a pair. The signal is sent on release, not while the edit is made.
    service.collectionWrapper()->lockCollection(true)->selectAll();
    service.collectionWrapper()->unlockAndNotify();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    // A selection on its own does not reach the disk; it is stored along with the next change of
    // data.
    EXPECT_EQ(bytesOf(path("a.csv")), opened);

    // Locking and unlocking without an edit sends no signal, so the count stays at 1.
    service.collectionWrapper()->lockCollection(true);
    service.collectionWrapper()->unlockAndNotify();
    EXPECT_EQ(changed.count(), 1);

    // The name is left empty so that the service picks one: after A1 it gives A2, and A3 is next.
    service.addGeoLocator(GeoLocator("", 2, Point3D(5, 5, 0)));
    EXPECT_EQ(changed.count(), 2);
    GeoLocCollection saved;
    ASSERT_TRUE(saved.readFile(path("a.csv")));
    ASSERT_EQ(saved.count(), 2);
    EXPECT_EQ(saved.items()[1].description(), QString("A2"));
    // No line is active here, so there is no chainage to store and the value stays 0.
    EXPECT_EQ(saved.items()[1].meanMp(), 0.0);
    EXPECT_TRUE(saved.items()[0].isSelected()); // the selection went with the data change
    EXPECT_EQ(service.nextFreeName(), QString("A3"));
    EXPECT_EQ(service.lastGeoLocator().description(), QString("A2"));
}

TEST_F(GeoLocatorHandlingTest, NewGeoLocatorsGetTheirLineOffsets)
{
    Tvl::Planning::PlannedLineList lines;
    PlannedLine line;
    line.setId(7);
    line.setVertices(Tvl::Testing::lineOf({ { 100, 200 }, { 300, 200 } }), 1000.0);
    lines.addLine(line, false);
    lines.setActiveLine(7);
    planning.setPlannedLines(lines, false);
    // The line is made active first so that it is there when the mark is added. The mark lies 10
    // to the right of the eastbound line and 50 past its start, which gives 10 and 1000 + 50 =
    // 1050.
    service.addGeoLocator(GeoLocator("P", 2, Point3D(150, 190, 0)));
    const GeoLocator added = held().items().front();
    EXPECT_NEAR(added.meanDeltaX(), 10.0, 1e-9);
    EXPECT_NEAR(added.meanMp(), 1050.0, 1e-9);
    EXPECT_EQ(added.id(), 1);
}

// The files beside the path that an unreadable file was moved to.
QStringList keptAside(const QTemporaryDir &dir, const QString &name)
{
    // The wildcard covers the varying end of the name, so tests need not know how it is formed.
    return QDir(dir.path()).entryList({ name + QStringLiteral(".unreadable-*") }, QDir::Files);
}

TEST_F(GeoLocatorHandlingTest, UnreadableFilesAreKeptAsideAndNewMarksSaved)
{
    // This file is open when the first refused one arrives. It is read again at the end to show
    // that neither the refused opens nor the marks added after them touched it.
    writeCollection(path("a.csv"), { "A1" });
    ASSERT_TRUE(service.openFile(path("a.csv")));

    // A file left empty by a crash while saving, and one of a later version.
    QFile(path("empty.csv")).open(QIODevice::WriteOnly);
    const QByteArray later
        = "# Tarvelin GeoLocator File;Version=3\r\n1;0;X;true;true;;0;;;;;;;;0;0;1;1;2;3\r\n";
    {
        QFile file(path("later.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(later);
    }
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // Both cases use the same service, so the second starts with the mark "New" still held. The
    // empty collection expected after opening shows that marks are not carried over from one file
    // to the next.
    for (const Case &c : { Case { "empty.csv", QByteArray() }, Case { "later.csv", later } }) {
        QString error;
        EXPECT_FALSE(service.openFile(path(c.name), &error)) << c.name;
        EXPECT_TRUE(held().isEmpty()) << c.name;
        // The service takes the path even though reading failed; the following additions are saved
        // there.
        EXPECT_EQ(service.fileName(), path(c.name));
        const QStringList aside = keptAside(dir, c.name);
        ASSERT_EQ(aside.size(), 1) << c.name;
        EXPECT_EQ(bytesOf(dir.filePath(aside.front())), c.bytes) << c.name;
        // The operator learns where the old file went.
        EXPECT_TRUE(error.contains(dir.filePath(aside.front()))) << error.toStdString();

        // The old file has been moved away, so this save writes a fresh one holding just the new
        // mark.
        service.addGeoLocator(GeoLocator("New", 2, Point3D(1, 1, 1)));
        GeoLocCollection saved;
        ASSERT_TRUE(saved.readFile(path(c.name))) << c.name;
        ASSERT_EQ(saved.count(), 1);
        EXPECT_EQ(saved.items().front().description(), QString("New"));
    }
    GeoLocCollection first;
    ASSERT_TRUE(first.readFile(path("a.csv")));
    EXPECT_EQ(first.count(), 1);

    // A file that is not there yet: an empty collection that the next save creates.
    QString error;
    // A missing file also returns false, so the return value alone does not tell it from a refused
    // one. The difference is that nothing is put aside.
    EXPECT_FALSE(service.openFile(path("new.csv"), &error));
    EXPECT_TRUE(held().isEmpty());
    EXPECT_EQ(service.fileName(), path("new.csv"));
    EXPECT_TRUE(keptAside(dir, "new.csv").isEmpty());
    EXPECT_TRUE(service.saveFile());
    EXPECT_TRUE(QFile::exists(path("new.csv")));
}

// A refused file copied aside on a disk left without room for what was read: the operator is
// told that it could not be written, never that a new file holds the marks.
TEST_F(GeoLocatorHandlingTest, ANewFileIsToldOnlyWhereWhatWasReadIsWritten)
{
    // Sixty marks make the file longer than two disk pages, so that a small amount of free space
    // can hold part of it but not all.
    GeoLocCollection marks;
    for (int k = 0; k < 60; ++k)
        marks.add(GeoLocator(QStringLiteral("Wreck %1").arg(k), 2, Point3D(k, 2, 3)));
    // Counts the runs that reached the case in question; without the final check the loop could
    // pass without having tested it.
    int unwritten = 0;
    // How much room lets the copy succeed and the rewrite fail is not known beforehand, so the
    // free space is stepped from 0 to 8 pages. With too little the copy fails too, with enough
    // both succeed.
    for (int free = 0; free <= 8; ++free) {
        Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk%1").arg(free)), 1024 * 1024);
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        const QString file = disk.filePath(QStringLiteral("marks.csv"));
        ASSERT_TRUE(marks.writeFile(file));
        {
            QFile broken(file);
            ASSERT_TRUE(broken.open(QIODevice::Append));
            // The length of 4 is given because the text contains null bytes; without it the array
            // would end after the "7".
            broken.write(QByteArray("7\0;\0", 4));
        }
        const QByteArray bytes = bytesOf(file);
        ASSERT_GT(bytes.size(), 2 * Tvl::Testing::DiskPage);
        ASSERT_TRUE(disk.leaveFree(free * Tvl::Testing::DiskPage));
        QString error;
        EXPECT_FALSE(service.openFile(file, &error));
        const bool copied = !QDir(disk.filePath(QString()))
                                 .entryList({ QStringLiteral("marks.csv.unreadable-*") }, QDir::Files)
                                 .isEmpty();
        // A copy exists and the original still has its old bytes: the copy went through but the
        // rewrite did not.
        if (copied && bytesOf(file) == bytes) {
            ++unwritten;
            EXPECT_FALSE(error.contains(QStringLiteral("a new ") + file)) << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral("What was read could not be written to ") + file
                + QStringLiteral(": No space left on device")))
                << error.toStdString();
        }
        // The service is shared by all rounds and saves its file when another is opened. Making
        // room and opening a file elsewhere lets it leave this disk before the disk goes out of
        // scope.
        disk.makeRoom();
        service.openFile(path(QStringLiteral("after%1.csv").arg(free).toLatin1().constData()));
    }
    EXPECT_GT(unwritten, 0);
}

TEST(GeoLocatorHandlingSetupTest, TheSetupComesFromAndGoesToTheSettings)
{
    // The settings outlive the test process, so the group is removed before the test and again at
    // its end.
    QSettings().remove("GLSetup");
    Tvl::GL::GLSetup stored;
    stored.setShowPosInWgs84(true);
    stored.setMetaFieldMode(Tvl::GL::GLSetup::MetaRelatedToType);
    {
        QSettings settings;
        stored.save(settings);
    }
    LinePlanningHandling planning;
    {
        GeoLocatorHandling service(&planning);
        // The stored setup is there right after construction, without a file being opened.
        EXPECT_EQ(service.collectionWrapper()->getSetup(), stored);
        Tvl::GL::GLSetup changed = stored;
        changed.setShowPosInWgs84(false);
        service.collectionWrapper()->setSetup(changed, false);
    }
    QSettings settings;
    Tvl::GL::GLSetup saved;
    ASSERT_TRUE(saved.load(settings));
    EXPECT_FALSE(saved.showPosInWgs84());
    // Only the WGS84 switch was altered, so the other value must come through the round trip as it
    // was.
    EXPECT_EQ(saved.metaFieldMode(), Tvl::GL::GLSetup::MetaRelatedToType);
    QSettings().remove("GLSetup");
}
