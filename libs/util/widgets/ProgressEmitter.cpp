#include "util/widgets/ProgressEmitter.h"

#include "widgets/QProgressBarEx.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProgressDialog>

namespace Tvl {
namespace AppUtil {

namespace {

constexpr qint64 eventIntervalMs = 50;

void processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

ProgressEmitter::ProgressEmitter()
{
    timer.start();
}

ProgressEmitter::ProgressEmitter(QProgressDialog *dialog)
{
    timer.start();
    if (!dialog)
        return;
    qDebug().nospace() << "Minimum duraton of progresss = " << dialog->minimumDuration();
    connect(dialog, SIGNAL(canceled()), this, SLOT(Cancel()));
    connectRangeAndValue(dialog);
    connect(
        this, SIGNAL(SetLabelText(const QString &)), dialog, SLOT(setLabelText(const QString &)));
}

ProgressEmitter::ProgressEmitter(Widgets::QProgressBarEx *bar)
{
    timer.start();
    if (!bar)
        return;
    connect(bar, SIGNAL(canceled()), this, SLOT(Cancel()));
    connectRangeAndValue(bar);
    connect(this, SIGNAL(SetLabelText(const QString &)), bar, SLOT(setText(const QString &)));
}

ProgressEmitter::ProgressEmitter(QObject *progressBar)
{
    timer.start();
    if (progressBar)
        connectRangeAndValue(progressBar);
}

bool ProgressEmitter::setProgress(int percent)
{
    if (nLastValue == -1) {
        emit SetRange(0, 100);
        emit SetValue(0);
        nLastValue = 0;
    } else if (percent > nLastValue || percent < nLastValue - 1) {
        // A drop by one is taken for jitter and not shown.
        emit SetValue(percent);
        nLastValue = percent;
    }
    if (timer.elapsed() > eventIntervalMs) {
        timer.restart();
        processEvents();
    }
    return bCancelled;
}

void ProgressEmitter::setText(const QString &text)
{
    if (text == label)
        return;
    label = text;
    emit SetLabelText(label);
    processEvents();
    timer.restart();
}

bool ProgressEmitter::isCancelled()
{
    return bCancelled;
}

void ProgressEmitter::reset()
{
    nLastValue = -1;
    bCancelled = false;
    setProgress(0);
    processEvents();
}

void ProgressEmitter::Cancel()
{
    bCancelled = true;
}

void ProgressEmitter::connectRangeAndValue(QObject *target)
{
    connect(this, SIGNAL(SetRange(int, int)), target, SLOT(setRange(int, int)));
    connect(this, SIGNAL(SetValue(int)), target, SLOT(setValue(int)));
}

} // namespace AppUtil
} // namespace Tvl
