#pragma once

// The survey configuration that the XTF reader builds from a file's own header, put in
// UTM zone 31N with one sound velocity throughout: what a user processes such a file with.

#include "decode/xtf/ReaderXTF.h"
#include "math/CRSDef.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/svp/SvpProfile.h"

#include <QString>

namespace XtfSurvey {

inline bool writeConfiguration(const QString &xtf, const QString &path)
{
    Tvl::Decode::Xtf::ReaderXTF reader;
    if (!reader.open(xtf))
        return false;
    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    reader.readConfiguration(configuration, nullptr);
    configuration->geodeticSettings = Tvl::SurveyConfig::GeodeticSettings(Tvl::Math::CRSDef(32631));
    Tvl::SurveyConfig::SvpProfile profile;
    profile.setEntries(
        { Tvl::SurveyConfig::SvpEntry(0.0, 1500.0), Tvl::SurveyConfig::SvpEntry(1000.0, 1500.0) });
    configuration->svpProfiles.addProfile(profile, true);
    return configuration->saveToFile(path);
}

} // namespace XtfSurvey
