#pragma once

#include "data/IData.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

namespace Tvl::Decode {
class DecoderR2Sonic;
}

namespace Tvl::Decode::Xtf {

// Turns one XTF packet (its 14-byte header included) into raw data items: attitude,
// positions, multibeam or laser pings and the sensor depth. Packets shorter than their
// type needs give nothing. Embedded sonar packets of one head go through one sonar decoder,
// so that what one packet leaves (a ping's bathymetry) serves the next (its snippets); a new
// XTFDecoder starts afresh.
class XTFDecoder
{
public:
    // The file date, taken at 00:00 UTC, completes times given only as time of day.
    XTFDecoder(const QDate &fileDate, int sonarType);
    virtual ~XTFDecoder();
    XTFDecoder(const XTFDecoder &) = delete;
    XTFDecoder &operator=(const XTFDecoder &) = delete;

    std::vector<Data::IData_Ptr> decode(const char *packet, qint64 length);

    // The packet's kind as counted in read summaries: its type number, followed by the
    // embedded sonar packet's name for the types that carry one ("65 BTH0").
    static QString recordKind(const char *packet, qint64 length);

private:
    double m_baseMilliseconds = 0.0;
    int m_sonarType = 0;
    // R2Sonic decoders by the ping header's head number.
    std::map<qint32, std::unique_ptr<Decode::DecoderR2Sonic>> m_r2Sonic;
};

} // namespace Tvl::Decode::Xtf
