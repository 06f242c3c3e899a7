#pragma once

#include <QByteArray>
#include <QStatusBar>

class QSplitter;

namespace Tvl {
namespace Widgets {

class QProgressBarEx;

// A status bar whose fields sit in a splitter, so that the user can size them, with a progress
// bar that is shown only while a progress runs.
class QSplitStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit QSplitStatusBar(QWidget *parent = nullptr);

    // The splitter that holds the fields; the program adds its fields to it.
    QSplitter *splitter() const;

    // Resets the progress bar to 0 with no text and shows it.
    QProgressBarEx *showProgress(bool showCancel);
    void hideProgress();

    QByteArray saveState() const;
    bool restoreState(const QByteArray &state);

protected:
    // Called after the progress bar was shown or hidden; for programs to react, e.g. by
    // hiding fields that the bar would squeeze.
    virtual void progressShown();
    virtual void progressHidden();

private:
    QSplitter *m_splitter;
    QProgressBarEx *m_progress;
};

} // namespace Widgets
} // namespace Tvl
