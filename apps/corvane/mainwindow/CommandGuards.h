#pragma once

#include "util/IProgress.h"
#include "util/ProgressDummy.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"

#include <QString>

// What every command of the main window wraps itself in.
namespace CorvaneUi {

// Ends the progress display however the command leaves.
class ProgressScope
{
public:
    ProgressScope(const QString &title, bool cancellable)
        : m_emitter(Tvl::AppUtil::beginStatusBarProgress(title, cancellable))
    { }
    ~ProgressScope() { Tvl::AppUtil::endProgress(); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

    Tvl::Util::IProgress *sink() const { return m_emitter; }

private:
    Tvl::AppUtil::ProgressEmitter *m_emitter;
};

using NoProgress = Tvl::Util::ProgressDummy;

// Keeps a command from running again while the progress display turns the event loop.
class BusyGuard
{
public:
    explicit BusyGuard(bool &busy)
        : m_busy(busy)
        , m_entered(!busy)
    {
        m_busy = true;
    }
    ~BusyGuard()
    {
        if (m_entered)
            m_busy = false;
    }
    bool entered() const { return m_entered; }

private:
    bool &m_busy;
    bool m_entered;
};

} // namespace CorvaneUi
