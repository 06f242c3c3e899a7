#pragma once

namespace Tvl::OrvixShared {
class GridFillSetup;
}
namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// Brings the fill set-up in line with the configuration's sounding systems, dredge tool and
// uncertainty: entries of sources gone are dropped, the defaults of new ones added.
void synchroniseGridFill(
    Tvl::OrvixShared::GridFillSetup &setup, const Tvl::SurveyConfig::SurveyConfiguration &configuration);
