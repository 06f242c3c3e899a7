#pragma once

#include "decode/decoders/IDecoder.h"

namespace Tvl::Decode {

// Base of the decoders whose items span many packets (the lidars): the host combines their
// packets until one yields an item or the fragment size is reached.
class FragmentCombiningDecoder : public SurveyConfig::Devices::IDecoder
{
public:
    ~FragmentCombiningDecoder() override;

    qint32 groupingMode() const override;
    qint32 fragmentSize() const override;

protected:
    explicit FragmentCombiningDecoder(qint32 fragmentSize);

private:
    qint32 m_fragmentSize;
};

} // namespace Tvl::Decode
