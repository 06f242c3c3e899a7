#include "decode/decoders/DecoderRegistry.h"

#include "decode/decoders/DecodeResonSeabat7K.h"
#include "decode/decoders/DecoderAIS.h"
#include "decode/decoders/DecoderAdvNavSpatial.h"
#include "decode/decoders/DecoderBathySwath.h"
#include "decode/decoders/DecoderCodaOctopusMotion.h"
#include "decode/decoders/DecoderEchoLogger.h"
#include "decode/decoders/DecoderEdgeTech.h"
#include "decode/decoders/DecoderGeneric.h"
#include "decode/decoders/DecoderGeoSwath.h"
#include "decode/decoders/DecoderHMS.h"
#include "decode/decoders/DecoderIXBlueStdBin.h"
#include "decode/decoders/DecoderImagenex.h"
#include "decode/decoders/DecoderInnomarSES.h"
#include "decode/decoders/DecoderKnudsen.h"
#include "decode/decoders/DecoderKongsbergEA.h"
#include "decode/decoders/DecoderKongsbergEM.h"
#include "decode/decoders/DecoderNMEA.h"
#include "decode/decoders/DecoderNovatel.h"
#include "decode/decoders/DecoderOXTS.h"
#include "decode/decoders/DecoderOdomEchotracMk3.h"
#include "decode/decoders/DecoderPOSMV.h"
#include "decode/decoders/DecoderPicoMB.h"
#include "decode/decoders/DecoderPingDSP.h"
#include "decode/decoders/DecoderR2Sonic.h"
#include "decode/decoders/DecoderResonSeabat8K.h"
#include "decode/decoders/DecoderSBGEkinox.h"
#include "decode/decoders/DecoderSeabeam.h"
#include "decode/decoders/DecoderSeapath.h"
#include "decode/decoders/DecoderTeledyneOdomMB1.h"
#include "decode/decoders/DecoderTrimbleTotalStation.h"
#include "decode/decoders/DecoderTritechSBP.h"
#include "decode/decoders/DecoderTvlManualInput.h"
#include "decode/decoders/DecoderTvlNav.h"
#include "decode/decoders/DecoderTvlSimu.h"
#include "decode/decoders/DecoderWASSP.h"
#include "decode/decoders/DecoderWitMotion.h"
#include "decode/decoders/SensorDecoderFactories.h"

#include <algorithm>

namespace Tvl::Decode {

namespace {

template <typename Decoder> std::unique_ptr<IDecoder> make()
{
    return std::make_unique<Decoder>();
}

// The table with the factories of a list filled in, where the table has none.
std::vector<DecoderKindEntry> withFactories(std::vector<DecoderKindEntry> table,
    const std::vector<std::pair<qint32, DecoderFactory>> &factories)
{
    for (const auto &[kind, factory] : factories)
        for (DecoderKindEntry &entry : table)
            if (entry.kind == kind && !entry.create)
                entry.create = factory;
    return table;
}

} // namespace

const std::vector<DecoderKindEntry> &decoderKinds()
{
    // The classes without a factory are not part of this library yet.
    static const std::vector<DecoderKindEntry> kinds = {
        { 101, "DecoderOdomEchotracMk3",
            []() -> std::unique_ptr<IDecoder> {
                return std::make_unique<DecoderOdomEchotracMk3>(0);
            } },
        { 102, "DecoderTvlNav", &make<DecoderTvlNav> },
        { 103, "DecoderKongsbergEA", &make<DecoderKongsbergEA> },
        { 104, "DecodeResonSeabat7K",
            []() -> std::unique_ptr<IDecoder> {
                return std::make_unique<DecodeResonSeabat7K>(false, false, true);
            } },
        { 105, "DecoderKongsbergEM", &make<DecoderKongsbergEM> },
        { 106, "DecoderSick", nullptr },
        { 107, "DecoderNMEA", &make<DecoderNMEA> },
        { 108, "DecoderGeneric", &make<DecoderGeneric> },
        { 109, "DecoderR2Sonic", &make<DecoderR2Sonic> },
        { 110, "DecoderWASSP", &make<DecoderWASSP> },
        { 111, "DecoderSBGEkinox", &make<DecoderSBGEkinox> },
        { 112, "DecoderPOSMV", &make<DecoderPOSMV> },
        { 113, "DecoderResonSeabat8K", &make<DecoderResonSeabat8K> },
        { 114, "DecoderSeapath", &make<DecoderSeapath> },
        { 115, "DecoderTvlSimu", &make<DecoderTvlSimu> },
        { 116, "DecoderVelodyne", nullptr },
        { 117, "DecoderOXTS", &make<DecoderOXTS> },
        { 118, "DecoderPingDSP", &make<DecoderPingDSP> },
        { 119, "DecoderCodaOctopusMotion", &make<DecoderCodaOctopusMotion> },
        { 120, "DecoderTrimbleTotalStation", &make<DecoderTrimbleTotalStation> },
        { 121, "DecoderPicoMB", &make<DecoderPicoMB> },
        { 122, "DecoderTvlManualInput", &make<DecoderTvlManualInput> },
        { 123, "DecoderImagenex", &make<DecoderImagenex> },
        { 124, "DecoderEchoLogger", &make<DecoderEchoLogger> },
        { 125, "DecoderTeledyneOdomMB1", &make<DecoderTeledyneOdomMB1> },
        { 126, "DecoderEdgeTech",
            []() -> std::unique_ptr<IDecoder> {
                return std::make_unique<DecoderEdgeTech>(false, 1500.0);
            } },
        { 127, "DecoderInnomarSES", &make<DecoderInnomarSES> },
        { 128, "DecoderSeptentrioSBF", nullptr },
        { 129, "DecoderNovatel", &make<DecoderNovatel> },
        { 130, "DecoderAdvNavSpatial", &make<DecoderAdvNavSpatial> },
        { 131, "DecoderOptech", nullptr },
        { 132, "DecoderTvlRawLaser", nullptr },
        { 133, "DecoderIXBlueStdBin", &make<DecoderIXBlueStdBin> },
        { 134, "DecoderHMS", &make<DecoderHMS> },
        { 135, "DecoderBathySwath", &make<DecoderBathySwath> },
        { 136, "DecoderTritechSBP", &make<DecoderTritechSBP> },
        { 137, "DecoderRoboSense", nullptr },
        { 138, "DecoderZedAvizDredging", nullptr },
        { 139, "DecoderMerlinLaser", nullptr },
        { 140, "DecoderGeoSwath", &make<DecoderGeoSwath> },
        { 141, "DecoderLeicaIcon", nullptr },
        { 142, "DecoderAIS", &make<DecoderAIS> },
        { 143, "DecoderWitMotion", &make<DecoderWitMotion> },
        { 144, "DecoderLivox", nullptr },
        { 145, "DecoderMavLink", nullptr },
        { 146, "DecoderLeicaLMCDredging", nullptr },
        { 147, "DecoderMGBMachineCtrl", nullptr },
        { 148, "DecoderKnudsen", &make<DecoderKnudsen> },
        { 149, "DecoderSeabeam", &make<DecoderSeabeam> },
        { 150, "DecoderMoxaIoLogik", nullptr },
        { 151, "DecoderOuster", nullptr },
        { 152, "DecoderUSDigitalSEI", nullptr },
        { 153, nullptr, nullptr },
        { 154, "DecoderHesai", nullptr },
    };
    static const std::vector<DecoderKindEntry> built
        = withFactories(kinds, sensorDecoderFactories());
    return built;
}

std::unique_ptr<IDecoder> createDecoder(qint32 kind)
{
    const std::vector<DecoderKindEntry> &kinds = decoderKinds();
    const auto it = std::find_if(kinds.begin(), kinds.end(),
        [kind](const DecoderKindEntry &entry) { return entry.kind == kind; });
    if (it == kinds.end() || !it->create)
        return nullptr;
    return it->create();
}

} // namespace Tvl::Decode
