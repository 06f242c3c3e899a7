/*
 * Checks which reader a file name leads to and how the wrapper joins files into one stream. The
 * first test needs names only; the second leaves one file of three missing and follows packets,
 * signals and the reading position through a restart, refused indexes and closing.
 */
#include "tessik/readers/LogFileWrapper.h"
#include "tessik/readers/LFRBinaryFile.h"
#include "tessik/readers/LFRKongsbergAll.h"
#include "tessik/readers/LFRKongsbergKmAll.h"
#include "tessik/readers/LFRPCap.h"
#include "tessik/readers/LFRReson7K.h"
#include "tessik/readers/LFRTextFile.h"
#include "tessik/readers/LFRTvlRaw.h"
#include "tessik/readers/ReaderChoice.h"

#include "ReaderFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <typeinfo>

TEST(ReaderChoiceTest, SuffixDecides)
{
    struct Case
    {
        const char *name;
        const std::type_info &type;
    };
    const Case cases[] = {
        { "data.S7K", typeid(LFRReson7K) },
        { "data.txt", typeid(LFRTextFile) },
        { "data.csv", typeid(LFRTextFile) },
        { "data", typeid(LFRTextFile) },
        { "x.pcapng", typeid(LFRPCap) },
        { "x.install", typeid(LFRKongsbergAll) },
        { "x.KMALL", typeid(LFRKongsbergKmAll) },
        { "x.s7k.bin", typeid(LFRReson7K) },
        { "x.bin", typeid(LFRBinaryFile) },
        { "x.TvlRaw", typeid(LFRTvlRaw) },
    };
    for (const Case &c : cases) {
        const std::unique_ptr<ILogFileReader> reader
            = createReaderForFile(QString::fromLatin1(c.name));
        ASSERT_NE(nullptr, reader);
        // typeid gives the type of the object itself only through a reference to the polymorphic
        // base; applied to the pointer it would name the pointer's type.
        const ILogFileReader &chosen = *reader;
        EXPECT_EQ(c.type, typeid(chosen)) << c.name;
    }
}

TEST(LogFileWrapperTest, UnopenableFilesAreReportedAndSkipped)
{
    ScratchFiles files;
    LogFileWrapper wrapper;
    // The spies have to be in place before openFirst(), which already emits fileChanged() for the
    // first file.
    QSignalSpy changed(&wrapper, &LogFileWrapper::fileChanged);
    QSignalSpy warnings(&wrapper, &LogFileWrapper::warning);
    const QString first = files.write("a.txt", "one\ntwo\n");
    const QString missing = files.dir.filePath("gone.txt");
    const QString third = files.write("c.bin", QByteArray(150, 'b'));
    wrapper.setFiles({ first, missing, third });
    EXPECT_EQ(first, wrapper.firstFile());
    ASSERT_TRUE(wrapper.openFirst().opened);

    QList<QByteArray> packets;
    LogPacket packet;
    while (wrapper.readNext(packet))
        packets << packet.bytes;
    EXPECT_EQ(
        (QList<QByteArray> { "one\r\n", "two\r\n", QByteArray(100, 'b'), QByteArray(50, 'b') }),
        packets);
    ASSERT_EQ(1, warnings.count());
    EXPECT_EQ(QStringLiteral("Opening file failed, File: ") + missing,
        warnings.first().first().toString());
    // A file that fails gives a warning but no fileChanged(), so the indexes are 0 and 2; the
    // count sent along is the whole list, 3.
    ASSERT_EQ(2, changed.count());
    EXPECT_EQ(0, changed[0][1].toInt());
    EXPECT_EQ(2, changed[1][1].toInt());
    EXPECT_EQ(3, changed[1][2].toInt());
    EXPECT_FALSE(wrapper.readNext(packet));

    // Beyond the list: not opened, the reader untouched.
    EXPECT_FALSE(wrapper.openFile(3).opened);
    ASSERT_TRUE(wrapper.restart().opened);
    ASSERT_TRUE(wrapper.readNext(packet));
    EXPECT_EQ(QByteArray("one\r\n"), packet.bytes);
    // A refused index between two reads must not move the position: the next packet is still the
    // second line.
    EXPECT_FALSE(wrapper.openFile(7).opened);
    ASSERT_TRUE(wrapper.readNext(packet));
    EXPECT_EQ(QByteArray("two\r\n"), packet.bytes);
    wrapper.closeReader();
    EXPECT_FALSE(wrapper.readNext(packet));
}
