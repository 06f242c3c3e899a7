#pragma once

#include <QVariantMap>

namespace Tvl::Decode {

// The one Knudsen setting: which edition of the record layout the device speaks.
class KnudsenSetup
{
public:
    KnudsenSetup() = default;
    virtual ~KnudsenSetup();

    // False, leaving the set-up alone, without the key "ProtocolVersion".
    bool fromSettings(const QVariantMap &settings);
    QVariantMap toSettings() const;

    bool operator==(const KnudsenSetup &other) const;
    bool operator!=(const KnudsenSetup &other) const { return !(*this == other); }

    double protocolVersion = 4.0;
};

} // namespace Tvl::Decode
