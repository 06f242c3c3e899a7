#include "acquisition/packetizers/PacketizerRegistry.h"

#include "acquisition/packetizers/PacketizerAIS.h"
#include "acquisition/packetizers/PacketizerAdvNavSpatial.h"
#include "acquisition/packetizers/PacketizerBathySwath.h"
#include "acquisition/packetizers/PacketizerCodaOctopusMCOM.h"
#include "acquisition/packetizers/PacketizerEchoLogger.h"
#include "acquisition/packetizers/PacketizerEdgeTech.h"
#include "acquisition/packetizers/PacketizerGeneric.h"
#include "acquisition/packetizers/PacketizerGeoSwathRDF.h"
#include "acquisition/packetizers/PacketizerHMS.h"
#include "acquisition/packetizers/PacketizerDummy.h"
#include "acquisition/packetizers/PacketizerIXBlueStdBin.h"
#include "acquisition/packetizers/PacketizerInnomar.h"
#include "acquisition/packetizers/PacketizerKmAll.h"
#include "acquisition/packetizers/PacketizerKnudsen.h"
#include "acquisition/packetizers/PacketizerNMEA.h"
#include "acquisition/packetizers/PacketizerNovatel.h"
#include "acquisition/packetizers/PacketizerOXTS.h"
#include "acquisition/packetizers/PacketizerOdomMB1.h"
#include "acquisition/packetizers/PacketizerPOSMV.h"
#include "acquisition/packetizers/PacketizerPingDSP.h"
#include "acquisition/packetizers/PacketizerR2Sonic.h"
#include "acquisition/packetizers/PacketizerSBGEkinox.h"
#include "acquisition/packetizers/PacketizerSeabat7K.h"
#include "acquisition/packetizers/PacketizerSeabeam.h"
#include "acquisition/packetizers/PacketizerSeptentrioSBF.h"
#include "acquisition/packetizers/PacketizerSTXETX.h"
#include "acquisition/packetizers/PacketizerTritech.h"
#include "acquisition/packetizers/PacketizerWASSP.h"
#include "acquisition/packetizers/PacketizerWitMotion.h"

namespace Tvl::IO {

namespace {

template <typename Packetizer> std::unique_ptr<IPacketizer> make()
{
    return std::make_unique<Packetizer>();
}

template <bool WithoutStartMarker> std::unique_ptr<IPacketizer> makeLines()
{
    return std::make_unique<PacketizerNMEA>(WithoutStartMarker);
}

template <bool Drx> std::unique_ptr<IPacketizer> makeWassp()
{
    return std::make_unique<PacketizerWASSP>(Drx);
}

template <bool Binary> std::unique_ptr<IPacketizer> makeEchoLogger()
{
    return std::make_unique<PacketizerEchoLogger>(Binary);
}

} // namespace

const std::vector<PacketizerEntry> &packetizerEntries()
{
    static const std::vector<PacketizerEntry> entries = {
        { "PacketizerDummy", "", &make<PacketizerDummy> },
        { "PacketizerNMEA", "lines", &makeLines<true> },
        { "PacketizerNMEA", "start marker", &makeLines<false> },
        { "PacketizerPOSMV", "", &make<PacketizerPOSMV> },
        { "PacketizerSBGEkinox", "", &make<PacketizerSBGEkinox> },
        { "PacketizerSeabat7K", "", &make<Decode::PacketizerSeabat7K> },
        { "PacketizerOXTS", "", &make<PacketizerOXTS> },
        { "PacketizerCodaOctopusMCOM", "", &make<PacketizerCodaOctopusMCOM> },
        { "PacketizerNovatel", "", &make<PacketizerNovatel> },
        { "PacketizerAIS", "", &make<Decode::PacketizerAIS> },
        { "PacketizerAdvNavSpatial", "", &make<Decode::PacketizerAdvNavSpatial> },
        { "PacketizerIXBlueStdBin", "", &make<Decode::PacketizerIXBlueStdBin> },
        { "PacketizerWitMotion", "", &make<Decode::PacketizerWitMotion> },
        { "PacketizerSeptentrioSBF", "", &make<PacketizerSeptentrioSBF> },
        { "PacketizerKmAll", "", &make<Decode::PacketizerKmAll> },
        { "PacketizerWASSP", "DRX", &makeWassp<true> },
        { "PacketizerWASSP", "WMB-3250", &makeWassp<false> },
        { "PacketizerEdgeTech", "", &make<Decode::PacketizerEdgeTech> },
        { "PacketizerR2Sonic", "", &make<Decode::PacketizerR2Sonic> },
        { "PacketizerSeabeam", "", &make<Decode::PacketizerSeabeam> },
        { "PacketizerGeoSwathRDF", "", &make<Decode::PacketizerGeoSwathRDF> },
        { "PacketizerPingDSP", "", &make<Decode::PacketizerPingDSP> },
        { "PacketizerOdomMB1", "", &make<PacketizerOdomMB1> },
        { "PacketizerBathySwath", "", &make<PacketizerBathySwath> },
        { "PacketizerKnudsen", "", &make<Decode::PacketizerKnudsen> },
        { "PacketizerEchoLogger", "binary", &makeEchoLogger<true> },
        { "PacketizerEchoLogger", "ASCII", &makeEchoLogger<false> },
        { "PacketizerInnomar", "", &make<PacketizerInnomar> },
        { "PacketizerHMS", "", &make<PacketizerHMS> },
        { "PacketizerTritech", "", &make<PacketizerTritech> },
        { "PacketizerSTXETX", "", &make<PacketizerSTXETX> },
        { "PacketizerGeneric", "", &make<Decode::PacketizerGeneric> },
    };
    return entries;
}

} // namespace Tvl::IO
