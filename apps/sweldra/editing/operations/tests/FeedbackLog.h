#pragma once

#include "editing/operations/IOperationFeedback.h"
#include "math/Rect2D.h"
#include "util/IProgress.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace OperationTests {

// Progress that records what it was told and cancels from a given percent on.
class ProgressLog : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        percents.push_back(percent);
        if (cancelFrom >= 0 && percent >= cancelFrom)
            cancelled = true;
        return cancelled;
    }
    void setText(const QString &text) override { texts << text; }
    bool isCancelled() override { return cancelled; }

    std::vector<int> percents;
    QStringList texts;
    int cancelFrom = -1;
    bool cancelled = false;
};

// The runner's user, written down.
class FeedbackLog : public IOperationFeedback
{
public:
    Tvl::Util::IProgress *beginProgress(const QString &label, bool cancellable) override
    {
        progressLabels << label + (cancellable ? QStringLiteral(" [Cancel]") : QString());
        ++openProgress;
        return &progress;
    }
    void endProgress() override { --openProgress; }
    void showMessage(const QString &caption, const QString &text, bool isWarning) override
    {
        messages << (isWarning ? QStringLiteral("W|") : QStringLiteral("I|")) + caption
                + QStringLiteral("|") + text;
    }
    void gridUpdated(const Tvl::Math::Rect2D &area) override { updatedAreas.push_back(area); }

    ProgressLog progress;
    QStringList progressLabels;
    QStringList messages;
    std::vector<Tvl::Math::Rect2D> updatedAreas;
    int openProgress = 0;
};

} // namespace OperationTests
