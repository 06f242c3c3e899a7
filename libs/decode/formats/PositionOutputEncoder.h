#pragma once

#include <QByteArray>
#include <QVariant>

#include <memory>
#include <vector>

namespace Tvl::Decode::Fmt {

class FormatWriter;

// One position with its time as one predefined output sentence, chosen by format id:
// 10100 GGA, 10101 RMC, 10115 ZDA, 10127 Trimble time tag, 10128 Reson SeaBat 8000 time.
class PositionOutputEncoder
{
public:
    static constexpr int formatGga = 10100;
    static constexpr int formatRmc = 10101;
    static constexpr int formatZda = 10115;
    static constexpr int formatTrimbleTime = 10127;
    static constexpr int formatResonTime = 10128;

    PositionOutputEncoder();
    virtual ~PositionOutputEncoder();

    // An unknown id selects an empty definition: every sentence is then CR LF alone.
    void setFormat(int formatId);
    void selectGga();
    void selectZda();

    // Time in seconds since 1970 UTC; degrees north and east positive; height in metres;
    // speed in the sentence's unit (knots for RMC); course in degrees. An invalid position
    // goes out as GGA quality 0 and RMC status "V", so that no receiver takes it for a fix.
    QByteArray encode(double time, double latitude, double longitude, double height,
        double speedOverGround, double courseOverGround, bool positionValid = true);

private:
    std::unique_ptr<FormatWriter> m_writer;
    std::unique_ptr<FormatWriter> m_invalidWriter;
    std::vector<int> m_fieldItems;
    std::vector<QVariant> m_values;
};

} // namespace Tvl::Decode::Fmt
