#include "decode/registry/CodecFactory.h"

#include "decode/files/CodecFau.h"
#include "decode/files/CodecTvlResult.h"
#include "decode/files/CodecXYZ.h"
#include "decode/files/FileTypes.h"
#include "decode/formats/CodecASCII.h"
#include "decode/formats/CodecBBHSbe.h"
#include "decode/geoswath/CodecGeoSwSff.h"
#include "decode/mbes/CodecMbes.h"

namespace Tvl::Decode {

std::unique_ptr<ICodec> createCodec(int fileType, ICodecOptions *options)
{
    std::unique_ptr<ICodec> codec;
    switch (fileType) {
    case FileType::TvlResult:
        codec = std::make_unique<CodecTvlResult>();
        break;
    case FileType::Fau:
        codec = std::make_unique<CodecFau>();
        break;
    case FileType::UserAscii:
        codec = std::make_unique<CodecASCII>();
        break;
    case FileType::Mbes:
        codec = std::make_unique<CodecMbes>();
        break;
    case FileType::Xyz:
        codec = std::make_unique<CodecXYZ>();
        break;
    case FileType::GeoSwathSff:
        codec = std::make_unique<CodecGeoSwSff>();
        break;
    case FileType::RwsRaai:
    case FileType::RwsRaaiBbh:
    case FileType::RwsRaai2:
        // The layout is the type's own; a format definition would replace it.
        return std::make_unique<CodecBBHSbe>(CodecBBHSbe::modeForFileType(fileType));
    default:
        // FAU, XYZ, user ASCII, MBES and SFF join here when their codecs exist.
        return nullptr;
    }
    codec->setOptions(options);
    return codec;
}

} // namespace Tvl::Decode
