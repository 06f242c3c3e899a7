#pragma once

#include "decode/gsf/GsfRecords.h"

#include <QFile>
#include <QString>

namespace Tvl::Decode::Gsf {

// Writes a Generic Sensor Format file: the header record, then processing parameters and
// swath pings, each ping with its own scale factors and explicit field sizes.
class GsfWriter
{
public:
    GsfWriter();
    ~GsfWriter();
    GsfWriter(const GsfWriter &) = delete;
    GsfWriter &operator=(const GsfWriter &) = delete;

    // Creates or truncates the file and writes the header record.
    bool open(const QString &path);
    bool writeProcessingParameters(const ProcessingParameters &parameters);
    bool writePing(const SwathPing &ping);
    bool writeSoundVelocityProfile(const SoundVelocityProfile &profile);
    bool writeSummary(const SwathSummary &summary);
    // False when a write failed since open.
    bool close();
    // The system's reason for a failed open, write or close.
    QString errorString() const { return m_file.errorString(); }
    bool isOpen() const;

    // A record's data framed (big-endian size and id) and padded to four bytes.
    static QByteArray frameRecord(quint32 recordId, const QByteArray &data);
    static QByteArray encodeHeader();
    static QByteArray encodeProcessingParameters(const ProcessingParameters &parameters);
    static QByteArray encodeSoundVelocityProfile(const SoundVelocityProfile &profile);
    static QByteArray encodeSummary(const SwathSummary &summary);
    // False when the ping's arrays do not match its beam count or a value does not fit.
    static bool encodePing(const SwathPing &ping, QByteArray &data);

private:
    bool writeRecord(quint32 recordId, const QByteArray &data);

    QFile m_file;
    bool m_failed = false;
};

} // namespace Tvl::Decode::Gsf
