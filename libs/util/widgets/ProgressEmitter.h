#pragma once

#include "util/IProgress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QProgressDialog;

namespace Tvl {
namespace Widgets {
class QProgressBarEx;
}

namespace AppUtil {

// Turns IProgress calls into signals for a progress dialog or bar, drops values that would not
// change the display, and processes pending events every 50 ms, so that an operation running
// in the GUI thread keeps the window alive and its Cancel button working.
// For the GUI thread only. None of the constructors takes a parent: the creator owns it.
class ProgressEmitter : public QObject, public Util::IProgress
{
    Q_OBJECT
    Q_INTERFACES(Tvl::Util::IProgress)

public:
    ProgressEmitter();
    explicit ProgressEmitter(QProgressDialog *dialog);
    explicit ProgressEmitter(Widgets::QProgressBarEx *bar);
    // Any object with the slots setRange(int, int) and setValue(int).
    explicit ProgressEmitter(QObject *progressBar);

    bool setProgress(int percent) override;
    void setText(const QString &text) override;
    bool isCancelled() override;

    // Forgets the values sent and the cancel request, and sends the range and 0 again.
    void reset();

signals:
    void SetRange(int nMin, int nMax);
    void SetValue(int nPercentage);
    void SetLabelText(const QString &label);

public slots:
    void Cancel();

private:
    void connectRangeAndValue(QObject *target);

    QElapsedTimer timer;
    bool bCancelled = false;
    int nLastValue = -1; // -1: no range sent yet
    QString label;
};

} // namespace AppUtil
} // namespace Tvl
