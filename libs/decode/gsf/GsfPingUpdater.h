#pragma once

#include "decode/gsf/GsfRecords.h"

#include <QFile>
#ifndef Q_OS_UNIX
#include <QMutex>
#endif
#include <QString>

#include <vector>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Decode::Gsf {

// Writes point states and heights back into the swath pings of a GSF file, in place: the beam
// flags and depths are rewritten in their own fields with the scale factors in force, so no
// record changes its length and every other byte stays.
class GsfPingUpdater
{
public:
    GsfPingUpdater();
    ~GsfPingUpdater();
    GsfPingUpdater(const GsfPingUpdater &) = delete;
    GsfPingUpdater &operator=(const GsfPingUpdater &) = delete;

    // Indexes the file's pings; false when it is no GSF file or cannot be written.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    int pingCount() const { return int(m_pings.size()); }

    // The ping numbered by its record position (1 for the file's first ping); a record that
    // carries a checksum gets the checksum of its new data. False, the record unchanged, when
    // there is no such ping, it holds fewer beams than the ping has points, or a depth does
    // not fit its field at the factors in force.
    bool update(const Data::PingResult &ping);
    // A record's checksum: the sum of its data bytes (after the checksum word) modulo 2^32.
    static quint32 checksumOf(const QByteArray &data);

    // recordOf, both updatedRecordOf and depthUnitsPerMetre share no file position and change
    // nothing: while no write is made, they may be called from several threads at once.
    //
    // The bytes of the ping's record as the file now holds them; empty when there is none.
    QByteArray recordOf(const Data::PingResult &ping) const;
    // The record's data as update would leave it, unwritten; empty where update fails.
    QByteArray updatedRecordOf(const Data::PingResult &ping) const;
    // The same for the record's data as the file holds it now (from recordOf), not read again.
    QByteArray updatedRecordOf(const Data::PingResult &ping, QByteArray record) const;
    // Steps a metre of the ping's stored depths; 0 when they are no whole number of steps.
    int depthUnitsPerMetre(const Data::PingResult &ping) const;
    // The record's data written at its place, with its checksum where it carries one; false
    // when the file did not take all of it.
    bool writeRecord(const Data::PingResult &ping, const QByteArray &record);

    // Beam flags of a point: bit 0 from its rejected state; rejected points also set 0x04
    // and 0x08 when they carry them. Other bits stay.
    static quint8 updatedBeamFlags(quint8 stored, quint8 pointFlags);

private:
    struct PingEntry
    {
        qint64 dataOffset = 0;
        qint64 dataSize = 0;
        bool hasChecksum = false;
        ScaleFactor depth;
    };

    const PingEntry *entryOf(const Data::PingResult &ping) const;

#ifdef Q_OS_UNIX
    QFile m_file; // read and written at each call's own position, through its handle
#else
    mutable QFile m_file; // seeked, under the lock
    mutable QMutex m_seekLock;
#endif
    qint64 m_pingHeaderSize = 0; // by the file's version
    std::vector<PingEntry> m_pings;
};

} // namespace Tvl::Decode::Gsf
