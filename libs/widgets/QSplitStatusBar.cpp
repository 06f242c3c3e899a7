#include "widgets/QSplitStatusBar.h"

#include "widgets/QProgressBarEx.h"

#include <QSplitter>

namespace Tvl {
namespace Widgets {

QSplitStatusBar::QSplitStatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_progress(new QProgressBarEx(this))
{
    m_splitter->setChildrenCollapsible(false);
    addWidget(m_splitter, 1);
    addPermanentWidget(m_progress);
    m_progress->hide();
}

QSplitter *QSplitStatusBar::splitter() const
{
    return m_splitter;
}

QProgressBarEx *QSplitStatusBar::showProgress(bool showCancel)
{
    m_progress->setValue(0);
    m_progress->setText(QString());
    m_progress->show();
    m_progress->setCancelButtonVisible(showCancel);
    progressShown();
    return m_progress;
}

void QSplitStatusBar::hideProgress()
{
    m_progress->hide();
    progressHidden();
}

QByteArray QSplitStatusBar::saveState() const
{
    return m_splitter->saveState();
}

bool QSplitStatusBar::restoreState(const QByteArray &state)
{
    return m_splitter->restoreState(state);
}

void QSplitStatusBar::progressShown() { }

void QSplitStatusBar::progressHidden() { }

} // namespace Widgets
} // namespace Tvl
