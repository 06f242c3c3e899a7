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
    // Whether bytes up to end reach pages the mapped file lost (another program cut it shorter,
    // its disk went away): from there on they read as zeros.
    bool reachesLostPages(qint64 end) const
    {
        const qint64 lost = m_file.lostAt();
        return lost >= 0 && end > lost;
    }
    qint64 cutAt() const { return m_file.cutAt(); }

    qint64 m_cursor = 0;
    InstallationInfo m_installation;
    // Counted by the readers' readNext.
    RawReadSummary m_summary;
    QString m_path;
    // Set by the readers where lost pages end the reading.
    QString m_readError;

private:
    Util::MappedFile m_file;
};

} // namespace Tvl::Decode::KongsbergEM
