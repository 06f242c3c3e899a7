#include "widgets/QSplitStatusBar.h"

#include "widgets/QProgressBarEx.h"

#include <QLabel>
#include <QSplitter>
#include <QVector>

#include <algorithm>

namespace Tvl::Widgets {

namespace {

constexpr int fieldMinimumWidth = 20;

} // namespace

QSplitStatusBar::QSplitStatusBar(QWidget *parent, int splitterStretch)
    : QStatusBar(parent)
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_progress(new QProgressBarEx(this, true))
{
    m_splitter->setChildrenCollapsible(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    addPermanentWidget(m_splitter, splitterStretch);
    addPermanentWidget(m_progress, 1);
    m_progress->hide();
}

void QSplitStatusBar::addField(QWidget *field, int stretch)
{
    if (auto *frame = qobject_cast<QFrame *>(field))
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setMinimumWidth(std::max(field->minimumWidth(), fieldMinimumWidth));
    QSizePolicy policy = field->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    field->setSizePolicy(policy);
    m_splitter->addWidget(field);
    m_stretchFactors.append(stretch);
    m_splitter->setStretchFactor(m_stretchFactors.size() - 1, stretch);
}

void QSplitStatusBar::addLabelFields(const QList<int> &stretches)
{
    for (const int stretch : stretches)
        addField(new QLabel(this), stretch);
}

void QSplitStatusBar::addLabelFields(int count)
{
    addLabelFields(QVector<int>(std::max(count, 0), 1).toList());
}

QByteArray QSplitStatusBar::saveState() const
{
    return m_splitter->saveState();
}

bool QSplitStatusBar::restoreState(const QByteArray &state)
{
    return m_splitter->restoreState(state);
}

QProgressBarEx *QSplitStatusBar::showProgress(bool showCancel)
{
    m_progress->setValue(0);
    m_progress->setText(QString());
    m_progress->show();
    m_progress->showCancelButton(showCancel);
    onProgressShown();
    return m_progress;
}

void QSplitStatusBar::hideProgress()
{
    m_progress->hide();
    onProgressHidden();
}

void QSplitStatusBar::onProgressShown() { }

void QSplitStatusBar::onProgressHidden() { }

} // namespace Tvl::Widgets
