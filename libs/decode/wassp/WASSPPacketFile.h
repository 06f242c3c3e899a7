#pragma once

#include "util/MappedFile.h"

#include <QString>
#include <QtGlobal>

namespace Tvl::Decode {

// A mapped WASSP recording with a read position on a packet. Stepping moves past the packet
// and, when the bytes there are not a sync word, searches forward for the next one.
class WASSPPacketFile
{
public:
    static constexpr quint32 syncWord = 0xD4C3B2A1u;

    // Closes first; false, closed, when the file does not map.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_file.isOpen(); }

    void rewind() { m_position = m_stepped = 0; }
    qint64 position() const { return m_position; }
    void setPosition(qint64 position);
    const char *current() const;
    qint64 remaining() const { return m_file.size() - m_position; }
    int progressPercent() const;

    // Past a packet of that length to the next sync word. False, with the position at the end,
    // when no sync word is left. A length shorter than a frame steps one byte, so a damaged
    // length field is searched past rather than read again.
    bool step(quint32 packetLength);
    // Whether the packet of that length at the position, read before, is still the file's: the
    // zeros after a cut read without a fault. When not, error (while empty) names the file and
    // the position goes to the end.
    bool intact(quint32 packetLength, QString &error);
    // Once no packet is left: whether the file still ends where it did; error as intact, naming
    // where the last packet ended rather than where a search over the zeros past a cut ended.
    bool endsWhole(QString &error) const;

private:
    bool syncAtPosition() const;

    Util::MappedFile m_file;
    QString m_path;
    qint64 m_position = 0;
    // Where the last step left the packet: a search for the next sync word starts there.
    qint64 m_stepped = 0;
};

} // namespace Tvl::Decode
