#pragma once

#include "data/results/PingResult.h"
#include "decode/files/CodecTvlResult.h"
#include "decode/files/TvlFileHeader.h"
#include "platform/qpd_sdk/IQpdFileCollection.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace Tvl::Kestrow {

// Converts one QPD file, read through the QPD kit, into one result file. Operations run in
// the order open, pointCount, writeHeader, convertPings, finish, close. The result file is
// complete only after finish; a failed write, seek or close is remembered, and the caller
// then drops the file (writeFailed).
class QpdConverter
{
public:
    // The data-origin number of files made from QPD files.
    static constexpr int qpdDataOrigin = 13;
    // Seconds from 1858-11-17 to 1970-01-01; later kit times count from 1858.
    static constexpr double mjdEpochOffset = 3506716800.0;

    // Paths are taken unchanged; progress values go to progress (stdout in the program).
    QpdConverter(std::string inputPath, std::string outputPath,
        std::unique_ptr<Platform::IQpdFileCollection> kit, std::FILE *progress);
    ~QpdConverter();
    QpdConverter(const QpdConverter &) = delete;
    QpdConverter &operator=(const QpdConverter &) = delete;

    bool open();
    quint64 pointCount() const;
    // Creates or truncates the output and writes a header of zero counts; true when the file
    // is open.
    bool writeHeader();
    // False when a record could not be written; the loop stops there.
    bool convertPings();
    // Lists the systems met, rewrites the header and closes the output; false when any
    // write, seek or close of the output failed. Nothing happens while no output is open.
    bool finish();
    void close();

    bool writeFailed() const { return m_writeFailed; }
    QString kitError() const;
    const Decode::TvlFileHeader &header() const { return m_header; }

    // The kit time as seconds since 1970.
    static double pingTime(double kitSeconds);
    // The stored system kind of a kit system type.
    static int systemKind(int kitType);
    // Fills ping from the kit's ping; ping is reused from one call to the next.
    static void fillPing(const Platform::QpdPing &source, Data::PingResult &ping);

private:
    void resetHeader();
    bool writeBuffer();

    Decode::CodecTvlResult m_codec;
    Decode::TvlFileHeader m_header;
    std::FILE *m_output = nullptr;
    std::unique_ptr<Platform::IQpdFileCollection> m_kit;
    std::string m_inputPath;
    std::string m_outputPath;
    QByteArray m_buffer;
    std::set<int> m_systemIds;
    std::FILE *m_progress = nullptr;
    bool m_writeFailed = false;
};

} // namespace Tvl::Kestrow
