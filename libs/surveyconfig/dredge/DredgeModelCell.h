#pragma once

#include <limits>

namespace Tvl::SurveyConfig {

// One plan position of a dredge-tool silhouette model. Heights are "up"
// values of the side views; unbounded until a view bounds them.
struct DredgeModelCell
{
    int secondIndex = 0;
    int firstIndex = 0;
    // Forward.
    double first = 0.0;
    // Starboard.
    double second = 0.0;
    bool inTop = true;
    bool inAft = true;
    bool inStarboard = true;
    // First or last complete cell of its row or column.
    bool edge = false;
    double aftBottom = std::numeric_limits<double>::lowest();
    double aftTop = std::numeric_limits<double>::max();
    double starboardBottom = std::numeric_limits<double>::lowest();
    double starboardTop = std::numeric_limits<double>::max();
    // Radial mode: degrees clockwise from the first axis towards the second.
    double bearing = 0.0;

    bool isComplete() const { return inTop && inAft && inStarboard; }
    // The depths both side views share.
    double topDepth() const { return -(aftTop < starboardTop ? aftTop : starboardTop); }
    double bottomDepth() const
    {
        return -(aftBottom > starboardBottom ? aftBottom : starboardBottom);
    }
};

} // namespace Tvl::SurveyConfig
