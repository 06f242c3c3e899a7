#pragma once

#include "decode/files/IResultFileReader.h"
#include "decode/files/ResultReaderOptions.h"
#include "decode/kongsberg/SoundingPlacement.h"
#include "util/MappedFile.h"

#include <set>
#include <utility>

namespace Tvl::Decode::KongsbergEM {

// What the .all and KMALL point readers share: the mapped file and cursor, the echosounders
// met, the ping count and the placement of soundings in the target grid. Each subclass
// consumes one datagram at a time.
class KongsbergPointReader : public IResultFileReader
{
public:
    ~KongsbergPointReader() override;
    KongsbergPointReader(const KongsbergPointReader &) = delete;
    KongsbergPointReader &operator=(const KongsbergPointReader &) = delete;

    bool open(const QString &path) override;
    void close() override;
    int formatNumber() const override;
    bool isOpen() const override;
    bool readNextPing(Data::PingResult &ping) override;
    int progressPercent() const override;
    bool hasGeographicPositions() const override;
    TvlHeaderSystems systems() const override;
    QString readError() const override { return m_readError; }

protected:
    explicit KongsbergPointReader(const ResultReaderOptions &options, bool keepSystemsOnOpen);

    // Called once per open before the first datagram is consumed.
    virtual void prepareFile() { }
    // Reads the datagram at the cursor into the ping; returns the bytes it took (at least 1).
    virtual qint64 consumeDatagram(Data::PingResult &ping) = 0;

    // Ping header values every depth datagram sets.
    void startPing(
        Data::PingResult &ping, quint16 serial, quint16 model, double time, double heading);

    const char *data() const { return reinterpret_cast<const char *>(m_file.begin()); }
    qint64 size() const { return m_file.size(); }
    qint64 remaining() const { return size() - m_cursor; }

    qint64 m_cursor = 0;
    bool m_useNavigationHeight = false;
    SoundingPlacement m_placement;

private:
    Util::MappedFile m_file;
    QString m_path;
    QString m_readError;
    bool m_open = false;
    bool m_prepared = false;
    bool m_keepSystemsOnOpen = false;
    int m_pingCounter = 0;
    std::set<std::pair<quint16, quint16>> m_systems;
};

} // namespace Tvl::Decode::KongsbergEM
