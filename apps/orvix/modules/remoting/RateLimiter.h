#pragma once

#include "acquisition/settings/RemotingSettings.h"

#include <map>
#include <utility>

namespace Tvl::Data {
class IData;
}

namespace Remoting {

// Thins out what the server forwards: per source and data kind, at most
// the configured rate of the item's data class.
class RateLimiter
{
public:
    // Data classes, each with its own rate.
    enum eDataClass : int
    {
        Unlimited = 0,
        RawGeneral = 1,
        RawEchosounder = 2,
        RawLaser = 3,
        ResultGeneral = 4,
        ResultEchosounder = 5,
        ResultLaser = 6,
        ResultDredge = 7
    };

    bool pass(const Tvl::Data::IData &item);
    // A change of the switch or a rate forgets every source.
    void update(const Tvl::OrvixShared::RemotingSettings &settings);

    static int dataClass(const Tvl::Data::IData &item);

private:
    struct Entry
    {
        int dataClass = Unlimited;
        double minimumInterval = 0.0;
        double lastSentTime = 0.0;
        int sentCount = 0;
    };

    double intervalOf(int dataClass) const;

    Tvl::OrvixShared::RemotingSettings m_settings;
    std::map<std::pair<int, int>, Entry> m_entries; // by (source id, kind)
};

} // namespace Remoting
