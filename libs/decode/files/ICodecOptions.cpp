#include "decode/files/ICodecOptions.h"

namespace Tvl::Decode {

ICodecOptions::~ICodecOptions() = default;

std::wstring ICodecOptions::missingFilesReport(const std::vector<std::wstring> &) const
{
    return std::wstring();
}

} // namespace Tvl::Decode
