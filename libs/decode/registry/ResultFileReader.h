#pragma once

#include "decode/files/IResultFileReader.h"
#include "decode/files/PingSegmenter.h"
#include "math/CRSDef.h"
#include "math/IGeoTransform.h"
#include "math/StationedLine.h"
#include "util/FileWindow.h"

#include <QString>

#include <memory>

namespace Tvl::Decode {

class ICodec;
class ICodecOptions;

// Reads every point or ping file that has a codec: whole-ping files record by record, point
// files point by point, cut into pings by the segmenter.
class ResultFileReader : public IResultFileReader
{
public:
    ResultFileReader(int fileType, bool keepRecordOffsets);
    ResultFileReader(int fileType, bool keepRecordOffsets, const Math::CRSDef &crs,
        bool keepHeights, ICodecOptions *options);
    // Over a codec of the caller's choosing, without a transform.
    ResultFileReader(std::unique_ptr<ICodec> codec, bool keepRecordOffsets);
    ~ResultFileReader() override;
    ResultFileReader(const ResultFileReader &) = delete;
    ResultFileReader &operator=(const ResultFileReader &) = delete;

    bool open(const QString &path) override;
    void close() override;
    bool isOpen() const override;
    bool readNextPing(Data::PingResult &ping) override;
    int progressPercent() const override;
    bool hasGeographicPositions() const override;
    bool firstPosition(double &latitude, double &longitude) override;
    TvlHeaderSystems systems() const override;
    bool plannedLine(Math::StationedLine &line) const override;
    QString readError() const override { return m_readError; }

    bool hasCodec() const { return m_codec != nullptr; }
    // Since open: the bytes passed over as damaged and the stretches they form.
    qint64 skippedBytes() const { return m_skippedBytes; }
    int damagedStretches() const { return m_damagedStretches; }
    // Where the file, as it was opened, ended inside a record: that record's first byte, or the
    // file's end where that is inside the header or where the pings its header counts begin;
    // -1 while none was met. Its pings were not read, as after damage.
    qint64 endedShortAt() const { return m_endedShortAt; }
    // Where its pings begin when the file, as it was opened, ends there (a header alone); -1
    // while it holds more.
    qint64 endsBeforeItsPings() const { return m_endsBeforePings; }
    // Of the file open, as it was opened (or where a read found it ending since).
    qint64 fileSize() const { return m_file.size(); }
    // Since open: the most bytes held at once, what reading the file costs in memory.
    qint64 largestWindow() const { return m_largestWindow; }
    // -1 when no system has the name.
    int systemIdByName(const QString &name) const;

    // The id a system name stands for in point files: the character after a "[" that is not
    // the last one, else the absolute string hash of the simplified name.
    static qint32 systemIdFromName(const QString &name);
    // Head numbers of point files follow from the system id ('A', 'H' 1; 'B', 'L' 2).
    static int headNumberFromSystemId(qint32 systemId, int current);

private:
    bool readNext(Data::PingResult &ping);
    // Once per file, when reading ends or the file is closed.
    void reportDamage();
    // Whether the count bytes from the cursor on are still the file's; names the file when not.
    bool intact(qint64 count);
    // Names the file and the byte from which its pings were not read, once.
    void notReadFrom(qint64 at);
    // The points of the ping, and the one held back, that reach past where the file now ends
    // are none of the file's: they go, and the file is named.
    void dropPointsPastEnd(Data::PingResult &ping);
    bool readPointsAsPing(Data::PingResult &ping);
    // Decodes the record at the cursor from the bytes held, and again from more while they
    // may have ended inside it (only for a codec that decodes record by record).
    template <typename Decode>
    int decodeRecord(Decode decode);
    // Holds at least count bytes from the cursor on, where the codec needs them.
    void holdAtLeast(qint64 count);
    // Runs decode (which returns the size its record needs) on the bytes held, and once more
    // from all the record's bytes where they were not all held.
    template <typename Decode>
    void decodeSized(Decode decode);
    const char *cursor() const;
    qint64 available() const { return m_file.available(); }
    qint64 remaining() const { return m_file.size() - m_file.position(); }
    qint64 offset() const { return m_file.position(); }

    std::unique_ptr<ICodec> m_codec;
    Math::IGeoTransform_Ptr m_transform;
    Util::FileWindow m_file;
    bool m_wholePings = true;
    bool m_keepRecordOffsets = false;
    int m_pingCounter = 0;
    Data::PingBeam m_pendingPoint;
    bool m_hasPendingPoint = false;
    QString m_systemName;
    PingSegmenter m_segmenter;
    TvlHeaderSystems m_systems;
    Math::StationedLine m_plannedLine;
    QString m_path;
    QString m_fileName;
    QString m_readError;
    qint64 m_skippedBytes = 0;
    int m_damagedStretches = 0;
    qint64 m_endedShortAt = -1;
    qint64 m_endsBeforePings = -1;
    bool m_damageReported = false;
    qint64 m_largestWindow = 0;
};

} // namespace Tvl::Decode
