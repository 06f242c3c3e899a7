#pragma once

#include "mbecalc/laser/ILaserBeamCorrector.h"
#include "surveyconfig/systems/LaserBeamCorrections.h"

#include <cstdint>
#include <vector>

namespace Tvl::MbeCalc {

// One correction per beam number, looked up by the beam number modulo the
// table's size (the largest beam id). The along angle is corrected or, in
// replacement mode, replaced by the table's value.
class LaserBeamCorrectorTable final : public ILaserBeamCorrector
{
public:
    static constexpr int32_t MaxTableSize = 65535;

    explicit LaserBeamCorrectorTable(bool replaceAlong);

    // Corrections whose largest beam id lies outside 1..MaxTableSize give no
    // usable table: it stays empty and beams pass uncorrected.
    void configure(const SurveyConfig::LaserBeamCorrections &corrections) override;
    bool correct(double &across, double &along, double &range, const BeamEntry &beam,
        double velocity) const override;

    bool replacesAlong() const { return m_replaceAlong; }
    const std::vector<SurveyConfig::LaserBeamCorrection> &table() const { return m_table; }

    // The largest beam id of the corrections; 0 without entries.
    static int32_t largestBeamId(const SurveyConfig::LaserBeamCorrections &corrections);
    static bool hasUsableSize(const SurveyConfig::LaserBeamCorrections &corrections);

private:
    bool m_replaceAlong = false;
    std::vector<SurveyConfig::LaserBeamCorrection> m_table;
};

} // namespace Tvl::MbeCalc
