#include "decode/registry/ReaderFactory.h"

#include "decode/edgetech/RawReaderEdgeTechJSF.h"
#include "decode/files/FileTypes.h"
#include "decode/files/GDALGridReader.h"
#include "decode/geoswath/RawReaderGeoSwathRDF.h"
#include "decode/gsf/GsfReader.h"
#include "decode/hs2/HypackHs2Reader.h"
#include "decode/hsx/ReaderHSX.h"
#include "decode/kongsberg/KongsbergAllReader.h"
#include "decode/kongsberg/KongsbergKmAllReader.h"
#include "decode/kongsberg/RawReaderKmAll.h"
#include "decode/kongsberg/RawReaderKongsberg.h"
#include "decode/las/LasReader.h"
#include "decode/pds/RawReader.h"
#include "decode/pds/ResultReader.h"
#include "decode/registry/ResultFileReader.h"
#include "decode/reson/RawReaderResonSeabat7K.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "decode/wassp/RawReaderWASSP.h"
#include "decode/wassp/WASSPReader.h"
#include "decode/xtf/ReaderXTF.h"

namespace Tvl::Decode {

std::unique_ptr<IRawDataReader> createRawDataReader(int fileType, bool decodeAll)
{
    switch (fileType) {
    case FileType::TvlRaw: {
        auto reader = std::make_unique<ReaderTvlRaw>();
        reader->decodeAll = decodeAll;
        return reader;
    }
    case FileType::KongsbergAll:
        return std::make_unique<KongsbergEM::RawReaderKongsberg>();
    case FileType::KongsbergKmAll:
        return std::make_unique<KongsbergEM::RawReaderKmAll>();
    case FileType::Reson7k:
        return std::make_unique<RawReaderResonSeabat7K>();
    case FileType::Xtf:
        return std::make_unique<Xtf::ReaderXTF>();
    case FileType::Wassp:
        return std::make_unique<RawReaderWASSP>();
    case FileType::GeoSwathRdf:
        return std::make_unique<RawReaderGeoSwathRDF>();
    case FileType::Pds:
        return std::make_unique<PDS::RawReader>();
    case FileType::HypackHsx:
        return std::make_unique<Hsx::ReaderHSX>();
    case FileType::EdgeTechJsf:
        return std::make_unique<RawReaderEdgeTechJSF>();
    default:
        // The other makers' raw readers join here as they are built.
        return nullptr;
    }
}

std::unique_ptr<IRawDataReader> createRawDataReaderForPath(const QString &path, bool decodeAll)
{
    return createRawDataReader(detectFileType(path), decodeAll);
}

std::unique_ptr<IResultFileReader> createResultFileReader(
    int fileType, const ResultReaderOptions &options)
{
    switch (fileType) {
    case FileType::TvlResult:
    case FileType::Fau:
    case FileType::Xyz:
    case FileType::UserAscii:
    case FileType::Mbes:
    case FileType::GeoSwathSff: {
        auto reader = std::make_unique<ResultFileReader>(fileType, options.keepRecordOffsets,
            options.crs, options.keepHeights, options.codecOptions);
        if (!reader->hasCodec())
            return nullptr;
        return reader;
    }
    case FileType::Gsf:
        return std::make_unique<GsfReader>(options);
    case FileType::Las:
    case FileType::Laz:
        return std::make_unique<LasReader>();
    case FileType::HypackHs2:
        return std::make_unique<HypackHs2Reader>();
    case FileType::GdalGrid:
        return std::make_unique<GDALGridReader>(options.crs);
    case FileType::KongsbergAll:
        return std::make_unique<KongsbergAllReader>(options);
    case FileType::KongsbergKmAll:
        return std::make_unique<KongsbergKmAllReader>(options);
    case FileType::Pds:
        return std::make_unique<PDS::ResultReader>();
    case FileType::Wassp:
        return std::make_unique<WASSPReader>(options.crs, options.keepHeights ? 1 : 0);
    default:
        // The other result readers join here as they are built.
        return nullptr;
    }
}

std::unique_ptr<IResultFileReader> openResultFileReader(int fileType, const Math::CRSDef &crs,
    bool keepHeights, bool keepRecordOffsets, bool useNavigationHeight, ICodecOptions *codecOptions)
{
    ResultReaderOptions options;
    options.crs = crs;
    options.keepHeights = keepHeights;
    options.keepRecordOffsets = keepRecordOffsets;
    options.useNavigationHeight = useNavigationHeight;
    options.codecOptions = codecOptions;
    return createResultFileReader(fileType, options);
}

} // namespace Tvl::Decode
