#include "decode/export/FormatTaskBase.h"

namespace Tvl::Decode {

FormatTaskBase::FormatTaskBase(int codecType)
    : m_codecType(codecType)
{ }

FormatTaskBase::~FormatTaskBase() = default;

void FormatTaskBase::clearResults()
{
    m_output.clear();
}

} // namespace Tvl::Decode
