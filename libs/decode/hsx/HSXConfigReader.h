#pragma once

#include "decode/hsx/HSXHeader.h"

#include <set>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
} // namespace Tvl::SurveyConfig

namespace Tvl::Decode::Hsx {

// Builds the vessel of a survey configuration from HSX headers: offset locations and the
// positioning, tide, heading, motion, multibeam and laser systems of their devices, on the
// slots the decoder gives the items, plus a profile from the sound-velocity samples.
class HSXConfigReader
{
public:
    HSXConfigReader(bool companionOpen, SurveyConfig::SurveyConfiguration &configuration);
    virtual ~HSXConfigReader();

    bool buildFromHeader(const HSXHeader &header, bool companionHeader);
    // Drops unused locations and, with slot ids, the systems on other slots.
    void finishVehicle(const std::set<int> *slotIds);
    void addSoundVelocityProfile(const HSXHeader &header);

private:
    bool m_companionOpen = false;
    SurveyConfig::SurveyConfiguration &m_configuration;
};

} // namespace Tvl::Decode::Hsx
