#pragma once

#include "acquisition/io/PortControl.h"

namespace Tvl::IO {

// Subscribes to the scanner's scan-data telegrams each time the connection
// is made; every telegram, the scanner's answer included, goes on to decoding.
class SickControl : public PortControl
{
    Q_OBJECT

public:
    SickControl();
    ~SickControl() override;

    // STX "sEN LMDscandata 1" ETX.
    static QByteArray subscription();

    QByteArray connectionChanged(qint32 state) override;
    QByteArray handlePackets(const std::vector<DataMessage_Ptr> &packets, bool &pass) override;
};

} // namespace Tvl::IO
