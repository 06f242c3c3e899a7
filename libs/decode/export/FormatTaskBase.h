#pragma once

#include "util/TaskBase.h"

#include <QByteArray>

namespace Tvl::Decode {

// A background encoding of one ping or one planned line into an output format's bytes.
class FormatTaskBase : public Util::TaskBase
{
public:
    explicit FormatTaskBase(int codecType);
    ~FormatTaskBase() override;

    void clearResults() override;

    // Empty until the task has run, and when there was nothing to write.
    const QByteArray &output() const { return m_output; }
    int codecType() const { return m_codecType; }

protected:
    QByteArray m_output;
    int m_codecType;
};

} // namespace Tvl::Decode
