#pragma once

#include <QString>

namespace Tvl::Math {
struct Rect2D;
}
namespace Tvl::Util {
class IProgress;
}

// What the user sees of a spatial operation's run: the progress display, the messages and the
// views' refresh after the grid was updated.
class IOperationFeedback
{
public:
    virtual ~IOperationFeedback() = default;

    // Null when no progress can be shown. Valid until endProgress.
    virtual Tvl::Util::IProgress *beginProgress(const QString &label, bool cancellable) = 0;
    virtual void endProgress() = 0;
    virtual void showMessage(const QString &caption, const QString &text, bool isWarning) = 0;
    virtual void gridUpdated(const Tvl::Math::Rect2D &area) = 0;
};
