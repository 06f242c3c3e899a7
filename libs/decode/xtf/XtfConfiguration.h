#pragma once

#include "surveyconfig/SurveyConfiguration.h"

#include <QByteArray>

#include <set>

namespace Tvl::Decode::Xtf {

// Bytes of the XTF file header and of one channel-information record.
constexpr qint64 fileHeaderSize = 1024;
constexpr qint64 channelRecordSize = 128;
constexpr int channelsInHeader = 6;

// The number of channels the file header announces.
int channelCount(const QByteArray &header);

// One vessel with positioning, motion, the bathymetry heads (or the laser) and the draft,
// from the file header and the channel records that follow it (`extraChannels`). With a slot
// set, only the systems on those slots are kept.
void fillConfiguration(SurveyConfig::SurveyConfiguration &configuration, const QByteArray &header,
    const QByteArray &extraChannels, bool laser, const std::set<int> *slotIds);

} // namespace Tvl::Decode::Xtf
