#include "decode/decoders/SensorDecoderFactories.h"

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

namespace Tvl::Decode {

namespace {

template <typename Decoder> std::unique_ptr<IDecoder> make()
{
    return std::make_unique<Decoder>();
}

} // namespace

const std::vector<std::pair<qint32, DecoderFactory>> &sensorDecoderFactories()
{
    static const std::vector<std::pair<qint32, DecoderFactory>> factories = {
        { 106, &make<DecoderSick> },
        { 116, &make<DecoderVelodyne> },
        { 128, &make<DecoderSeptentrioSBF> },
        { 131, &make<DecoderOptech> },
        { 132, &make<DecoderTvlRawLaser> },
        { 137, &make<DecoderRoboSense> },
        { 138, &make<DecoderZedAvizDredging> },
        { 139, &make<DecoderMerlinLaser> },
        { 141, &make<DecoderLeicaIcon> },
        { 144, &make<DecoderLivox> },
        { 145, &make<DecoderMavLink> },
        { 146, &make<DecoderLeicaLMCDredging> },
        { 147, &make<DecoderMGBMachineCtrl> },
        { 150, &make<DecoderMoxaIoLogik> },
        { 151, &make<DecoderOuster> },
        { 152, &make<DecoderUSDigitalSEI> },
        { 154, &make<DecoderHesai> },
    };
    return factories;
}

} // namespace Tvl::Decode
