#pragma once

#include <QString>
#include <QVariant>

namespace Tvl::Decode::Fmt {

// A two-way translation between the words of a record and the values the system uses.
class ITranslator
{
public:
    virtual ~ITranslator() = default;
    virtual QString encode(const QVariant &value) const = 0;
    virtual QString decode(const QVariant &value) const = 0;
};

} // namespace Tvl::Decode::Fmt
