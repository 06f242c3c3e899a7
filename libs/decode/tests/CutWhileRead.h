#pragma once

#include "decode/files/IRawDataReader.h"
#include "decode/files/RawReadResult.h"
#include "util/MappedFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

// Raw readers over a mapped file that another program cuts shorter while it is read.
namespace CutWhileRead {

// The head, then the record repeated past the size from which readers map a file, ten times
// more.
inline QByteArray pastTheMappingSize(const QByteArray &head, const QByteArray &record)
{
    const qint64 count = Tvl::Util::MappedFile::defaultThreshold / record.size() + 10;
    QByteArray bytes = head;
    bytes.reserve(int(head.size() + count * record.size()));
    for (qint64 i = 0; i < count; ++i)
        bytes += record;
    return bytes;
}

// On a page boundary, where the 701st record after start begins (inside a page), a few bytes
// after that (its sync or length fields, part of its header: the zeros past the cut then read
// as a record of length 0) and inside the last page of a file of size bytes.
inline std::vector<qint64> cuts(qint64 start, qint64 length, qint64 size)
{
    EXPECT_GT(size % 4096, 100);
    const qint64 record = start + 700 * length;
    return { qint64(4096) * 1000, record, record + 1, record + 3, record + 4, record + 8,
        record + 16, size - 100 };
}

// Opens the file, reads a record, cuts the file to cut and reads on: the records read, each
// of which ends by the cut.
inline qint64 recordsReadAcrossACut(
    Tvl::Decode::IRawDataReader &reader, const QString &path, qint64 cut)
{
    using Tvl::Decode::RawReadResult;
    if (!reader.open(path)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return -1;
    }
    RawReadResult result;
    reader.readNext(result);
    EXPECT_EQ(result.status, RawReadResult::StatusRecord);
    EXPECT_TRUE(QFile::resize(path, cut));
    qint64 read = 1;
    for (reader.readNext(result); result.status == RawReadResult::StatusRecord;
         reader.readNext(result)) {
        EXPECT_LE(result.offset + result.length, cut);
        ++read;
    }
    return read;
}

} // namespace CutWhileRead
