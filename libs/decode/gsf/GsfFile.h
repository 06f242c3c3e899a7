#pragma once

#include "decode/gsf/GsfRecords.h"
#include "util/MappedFile.h"

#include <QString>

#include <array>

namespace Tvl::Decode::Gsf {

// Reads a Generic Sensor Format file record by record: big-endian records framed by their
// data size and id, swath pings decoded with the scale factors last stored in the file and
// the ping header of the file's version. Other record kinds are stepped over.
class GsfFile
{
public:
    GsfFile();
    ~GsfFile();
    GsfFile(const GsfFile &) = delete;
    GsfFile &operator=(const GsfFile &) = delete;

    // False unless the file starts with a header record whose version begins "GSF-v".
    bool open(const QString &path);
    void close();
    bool isOpen() const;

    // Reads the next record, or with wanted not RecordNext the next record of that id.
    // Returns the bytes the record took with its id, 0 at the end, -1 for a record that
    // does not fit the file or does not decode (reading then stops there).
    qint64 read(quint32 wanted, quint32 &recordId, Records &records);
    // As read(RecordNext), but a swath ping's arrays are only checked, not decoded: its scale
    // factors are followed and records.ping holds its header alone.
    qint64 step(quint32 &recordId, Records &records);
    // Back to the first record after the header, with no scale factors yet.
    void rewind();
    int percent() const;
    // Where the next record starts.
    qint64 position() const { return m_cursor; }
    // Where the record read last lies: its data after the frame (and the checksum word it
    // carries when it does) as the frame gives it.
    struct RecordPlace
    {
        qint64 dataOffset = 0;
        qint64 dataSize = 0;
        bool hasChecksum = false;
    };
    const RecordPlace &lastRecord() const { return m_lastRecord; }
    // Of the mapped file, the first byte no longer the file's; -1 while all are.
    qint64 lostAt() const { return m_file.lostAt(); }
    qint64 cutAt() const { return m_file.cutAt(); }
    // Bytes of the ping header in the open file, from its version.
    qint64 pingHeaderSize() const { return m_pingHeaderSize; }
    // Bytes of the ping header for a header-record version "GSF-vNN.NN": 42 before 03.01,
    // 56 from it on (height, separation and GPS tide corrector came then). A version that
    // cannot be read counts as the current layout.
    static qint64 pingHeaderSizeFor(const QByteArray &version);
    // The factor in force for an array (1..ArrayCount) after the record read last.
    ScaleFactor scaleFactor(int arrayId) const;
    // Bytes per value of an array: from the compression flag when it names a field size,
    // else from the subrecord size; 0 when neither gives 1, 2 or 4.
    static int fieldWidth(quint8 compression, qint64 subrecordSize, int beams);

    // One ping record's data (after the frame) into ping; false when it does not decode.
    // Without arrays only the header is filled, each array checked as a decode would.
    bool decodePing(const char *data, qint64 size, SwathPing &ping, bool arrays = true);
    static bool decodeProcessingParameters(
        const char *data, qint64 size, ProcessingParameters &parameters);

private:
    qint64 readRecord(quint32 wanted, quint32 &recordId, Records &records, bool arrays);
    bool reachesPastEnd(qint64 end) const;

    Util::MappedFile m_file;
    qint64 m_cursor = 0;
    qint64 m_dataStart = 0;
    qint64 m_pingHeaderSize = 0;
    RecordPlace m_lastRecord;
    std::array<ScaleFactor, ArrayCount> m_scales {};
};

} // namespace Tvl::Decode::Gsf
