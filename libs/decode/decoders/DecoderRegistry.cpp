#include "decode/decoders/DecoderRegistry.h"

#include "decode/decoders/DecodeResonSeabat7K.h"
#include "decode/decoders/DecoderAIS.h"
#include "decode/decoders/DecoderAdvNavSpatial.h"
#include "decode/decoders/DecoderCodaOctopusMotion.h"
#include "decode/decoders/DecoderIXBlueStdBin.h"
#include "decode/decoders/DecoderNMEA.h"
#include "decode/decoders/DecoderNovatel.h"
#include "decode/decoders/DecoderOXTS.h"
#include "decode/decoders/DecoderPOSMV.h"
#include "decode/decoders/DecoderSBGEkinox.h"
#include "decode/decoders/DecoderSeabeam.h"
#include "decode/decoders/DecoderSeapath.h"
#include "decode/decoders/DecoderTrimbleTotalStation.h"
#include "decode/decoders/DecoderWitMotion.h"
// Lidars, Septentrio, MAVLink, dredging and machine control
#include "decode/decoders/DecoderHesai.h"
#include "decode/decoders/DecoderLeicaIcon.h"
#include "decode/decoders/DecoderLeicaLMCDredging.h"
#include "decode/decoders/DecoderLivox.h"
#include "decode/decoders/DecoderMGBMachineCtrl.h"
#include "decode/decoders/DecoderMavLink.h"
#include "decode/decoders/DecoderMerlinLaser.h"
#include "decode/decoders/DecoderMoxaIoLogik.h"
#include "decode/decoders/DecoderOptech.h"
#include "decode/decoders/DecoderOuster.h"
#include "decode/decoders/DecoderRoboSense.h"
#include "decode/decoders/DecoderSeptentrioSBF.h"
#include "decode/decoders/DecoderSick.h"
#include "decode/decoders/DecoderTvlRawLaser.h"
#include "decode/decoders/DecoderUSDigitalSEI.h"
#include "decode/decoders/DecoderVelodyne.h"
#include "decode/decoders/DecoderZedAvizDredging.h"

#include <algorithm>

namespace Tvl::Decode {

namespace {

template <typename Decoder> std::unique_ptr<IDecoder> make()
{
    return std::make_unique<Decoder>();
}

} // namespace

const std::vector<DecoderKindEntry> &decoderKinds()
{
    // The classes without a factory are not part of this library yet.
    static const std::vector<DecoderKindEntry> kinds = {
        { 101, "DecoderOdomEchotracMk3", nullptr },
        { 102, "DecoderTvlNav", nullptr },
        { 103, "DecoderKongsbergEA", nullptr },
        { 104, "DecodeResonSeabat7K",
            []() -> std::unique_ptr<IDecoder> {
                return std::make_unique<DecodeResonSeabat7K>(false, false, true);
            } },
        { 105, "DecoderKongsbergEM", nullptr },
        { 106, "DecoderSick", &make<DecoderSick> },
        { 107, "DecoderNMEA", &make<DecoderNMEA> },
        { 108, "DecoderGeneric", nullptr },
        { 109, "DecoderR2Sonic", nullptr },
        { 110, "DecoderWASSP", nullptr },
        { 111, "DecoderSBGEkinox", &make<DecoderSBGEkinox> },
        { 112, "DecoderPOSMV", &make<DecoderPOSMV> },
        { 113, "DecoderResonSeabat8K", nullptr },
        { 114, "DecoderSeapath", &make<DecoderSeapath> },
        { 115, "DecoderTvlSimu", nullptr },
        { 116, "DecoderVelodyne", &make<DecoderVelodyne> },
        { 117, "DecoderOXTS", &make<DecoderOXTS> },
        { 118, "DecoderPingDSP", nullptr },
        { 119, "DecoderCodaOctopusMotion", &make<DecoderCodaOctopusMotion> },
        { 120, "DecoderTrimbleTotalStation", &make<DecoderTrimbleTotalStation> },
        { 121, "DecoderPicoMB", nullptr },
        { 122, "DecoderTvlManualInput", nullptr },
        { 123, "DecoderImagenex", nullptr },
        { 124, "DecoderEchoLogger", nullptr },
        { 125, "DecoderTeledyneOdomMB1", nullptr },
        { 126, "DecoderEdgeTech", nullptr },
        { 127, "DecoderInnomarSES", nullptr },
        { 128, "DecoderSeptentrioSBF", &make<DecoderSeptentrioSBF> },
        { 129, "DecoderNovatel", &make<DecoderNovatel> },
        { 130, "DecoderAdvNavSpatial", &make<DecoderAdvNavSpatial> },
        { 131, "DecoderOptech", &make<DecoderOptech> },
        { 132, "DecoderTvlRawLaser", &make<DecoderTvlRawLaser> },
        { 133, "DecoderIXBlueStdBin", &make<DecoderIXBlueStdBin> },
        { 134, "DecoderHMS", nullptr },
        { 135, "DecoderBathySwath", nullptr },
        { 136, "DecoderTritechSBP", nullptr },
        { 137, "DecoderRoboSense", &make<DecoderRoboSense> },
        { 138, "DecoderZedAvizDredging", &make<DecoderZedAvizDredging> },
        { 139, "DecoderMerlinLaser", &make<DecoderMerlinLaser> },
        { 140, "DecoderGeoSwath", nullptr },
        { 141, "DecoderLeicaIcon", &make<DecoderLeicaIcon> },
        { 142, "DecoderAIS", &make<DecoderAIS> },
        { 143, "DecoderWitMotion", &make<DecoderWitMotion> },
        { 144, "DecoderLivox", &make<DecoderLivox> },
        { 145, "DecoderMavLink", &make<DecoderMavLink> },
        { 146, "DecoderLeicaLMCDredging", &make<DecoderLeicaLMCDredging> },
        { 147, "DecoderMGBMachineCtrl", &make<DecoderMGBMachineCtrl> },
        { 148, "DecoderKnudsen", nullptr },
        { 149, "DecoderSeabeam", &make<DecoderSeabeam> },
        { 150, "DecoderMoxaIoLogik", &make<DecoderMoxaIoLogik> },
        { 151, "DecoderOuster", &make<DecoderOuster> },
        { 152, "DecoderUSDigitalSEI", &make<DecoderUSDigitalSEI> },
        { 153, nullptr, nullptr },
        { 154, "DecoderHesai", &make<DecoderHesai> },
    };
    return kinds;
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
