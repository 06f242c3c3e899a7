#pragma once

#include "decode/files/IRawDataReader.h"
#include "decode/kongsberg/InstallationInfo.h"
#include "util/MappedFile.h"

namespace Tvl::Decode::KongsbergEM {

// What the .all and KMALL raw readers share: the mapped file, the read position and the
// installation summary that an open-time scan fills.
class KongsbergFileReader : public IRawDataReader
{
public:
    ~KongsbergFileReader() override;

    bool formatFlag(int count) const override;
    int formatCapabilities() const override;
    // Closes first; true when the file maps and its scan found what a configuration needs.
    bool open(const QString &path) override;
    bool isOpen() const override;
    void close() override;
    bool limitsConfigurationToSeenDevices() const override;
    void rewind() override;
    int progressPercent() const override;
    RawReadSummary readSummary() const override;
    QString readError() const override { return m_readError; }

    const InstallationInfo &installation() const { return m_installation; }

protected:
    KongsbergFileReader();

    // Fills the summary from the start of the file; the cursor is rewound afterwards.
    virtual bool scanInstallation() = 0;

    const char *data() const { return reinterpret_cast<const char *>(m_file.begin()); }
    qint64 size() const { return m_file.size(); }
    // Another program cut the mapped file shorter, or its disk went away: from there on the bytes
    // read are zeros, with or without a fault. Whether the datagram [offset, offset + length),
    // read before the call, is still the file's; when not, the read error names the file and
    // where the reading ends, and the cursor goes to the end.
    bool datagramIntact(qint64 offset, qint64 length);
    // For a reading that stopped at the cursor, on a datagram that does not fit: whether the
    // file still ends where it did; when not, the read error names the file and where.
    bool endsWhole();

    qint64 m_cursor = 0;
    InstallationInfo m_installation;
    // Counted by the readers' readNext.
    RawReadSummary m_summary;
    QString m_path;
    // Set where the file's end ends the reading (see datagramIntact).
    QString m_readError;

private:
    Util::MappedFile m_file;
};

} // namespace Tvl::Decode::KongsbergEM
