#pragma once

#include "util/ProgressDummy.h"

// Cancels once the given number of progress reports were made.
class CancelAfter : public Tvl::Util::ProgressDummy
{
public:
    explicit CancelAfter(int reports)
        : m_left(reports)
    {
    }
    bool setProgress(int) override { return --m_left < 0; }
    bool isCancelled() override { return m_left < 0; }

private:
    int m_left;
};
