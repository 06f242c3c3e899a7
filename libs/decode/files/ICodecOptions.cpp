#include "decode/files/ICodecOptions.h"

namespace Tvl::Decode {

ICodecOptions::~ICodecOptions() = default;

QString ICodecOptions::missingFilesReport(const QStringList &) const
{
    return QString();
}

} // namespace Tvl::Decode
