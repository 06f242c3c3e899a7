#pragma once

#include <QByteArray>
#include <QList>
#include <QStatusBar>

class QSplitter;

namespace Tvl::Widgets {

class QProgressBarEx;

// A status bar whose fields sit in a splitter, so that the user can drag their borders, with
// a progress widget that is shown only while a long task runs.
class QSplitStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit QSplitStatusBar(QWidget *parent = nullptr, int splitterStretch = 1);

    // Frames the field (panel, sunken) when it is a frame, gives it at least 20 pixels and
    // appends it to the splitter with its stretch.
    void addField(QWidget *field, int stretch);
    // One plain label per stretch.
    void addLabelFields(const QList<int> &stretches);
    void addLabelFields(int count);

    QSplitter *splitter() const { return m_splitter; }
    const QList<int> &stretchFactors() const { return m_stretchFactors; }

    QByteArray saveState() const;
    bool restoreState(const QByteArray &state);

    // Resets the progress widget to 0 with no caption and shows it.
    QProgressBarEx *showProgress(bool showCancel);
    void hideProgress();

protected:
    // For the programs' status bars to hide and show one of their fields around a progress.
    virtual void onProgressShown();
    virtual void onProgressHidden();

private:
    QList<int> m_stretchFactors;
    QSplitter *m_splitter;
    QProgressBarEx *m_progress;
};

} // namespace Tvl::Widgets
