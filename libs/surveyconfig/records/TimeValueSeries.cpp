/*
 * Trims old samples with a binary search, which relies on ascending time.
 */
#include "surveyconfig/records/TimeValueSeries.h"

#include <algorithm>

namespace Tvl::SurveyConfig {

void TimeValueSeries::dropBefore(double t)
{
    auto keep = std::lower_bound(m_samples.begin(), m_samples.end(), t,
        [](const Sample &sample, double time) { return sample.first < time; });
    // With times 1, 2, 3 and t 2.5, only 1 goes.
    if (keep != m_samples.begin())
        --keep;
    m_samples.erase(m_samples.begin(), keep);
}

} // namespace Tvl::SurveyConfig
