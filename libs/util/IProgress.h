#pragma once

#include <QObject>
#include <QString>

namespace Tvl {
namespace Util {

// Progress and cancel channel of a long operation. The operation knows nothing of where the
// progress goes; it calls setProgress at convenient points and stops when it returns true.
class IProgress
{
public:
    virtual ~IProgress() = default;

    // percent: 0 to 100. Returns true when the operation is to stop.
    virtual bool setProgress(int percent) = 0;
    virtual void setText(const QString & /*text*/) { }
    virtual bool isCancelled() = 0;
};

} // namespace Util
} // namespace Tvl

Q_DECLARE_INTERFACE(Tvl::Util::IProgress, "Util::IProgress")
