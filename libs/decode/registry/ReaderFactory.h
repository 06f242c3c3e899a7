#pragma once

#include "decode/files/IRawDataReader.h"
#include "decode/files/IResultFileReader.h"
#include "decode/files/ResultReaderOptions.h"

#include <QString>

#include <memory>

namespace Tvl::Decode {

// The raw reader of a file type; null for a type without one (yet).
std::unique_ptr<IRawDataReader> createRawDataReader(int fileType, bool decodeAll);
std::unique_ptr<IRawDataReader> createRawDataReaderForPath(const QString &path, bool decodeAll);

// The result reader of a file type; null for a type without one (yet).
std::unique_ptr<IResultFileReader> createResultFileReader(
    int fileType, const ResultReaderOptions &options);
std::unique_ptr<IResultFileReader> openResultFileReader(int fileType, const Math::CRSDef &crs,
    bool keepHeights, bool keepRecordOffsets, bool useNavigationHeight,
    ICodecOptions *codecOptions);

} // namespace Tvl::Decode
