#pragma once

#include "decode/kongsberg/DatagramParser.h"
#include "decode/kongsberg/KongsbergFileReader.h"

namespace Tvl::Decode::KongsbergEM {

// KMALL files replayed as raw data: pings, attitude and positions as items, and a survey
// configuration from the installation text of the file's "#IIP" datagram.
class RawReaderKmAll : public KongsbergFileReader
{
public:
    RawReaderKmAll();
    ~RawReaderKmAll() override;

    void readConfiguration(SurveyConfig::SurveyConfiguration_Ptr &configuration,
        const std::set<int> *slotIds) override;
    void readNext(RawReadResult &result) override;

private:
    bool scanInstallation() override;
    void addAttitude(RawReadResult &result) const;

    DatagramParser m_parser { 0 };
};

} // namespace Tvl::Decode::KongsbergEM
