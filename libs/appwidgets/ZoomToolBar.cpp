/*
 * Builds the paging and zoom controls and keeps the total, visible and vertical ranges its owner
 * passes in. Setting a range refreshes the page label and the enabled buttons; pressing a paging
 * button computes the wanted edge from the stored ranges and emits it, without changing those
 * ranges. The owner has to answer with setViewRange() before the label and buttons follow.
 */
#include "appwidgets/ZoomToolBar.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <climits>
#include <cmath>

namespace Tvl::AppWidgets {

ZoomToolBar::ZoomToolBar(QWidget *parent)
    : QToolBar(parent)
{
    const auto make = [this](const QString &text, const QString &icon, const QString &name,
                          const QString &tip) {
        auto *action = new QAction(QIcon(icon), text, this);
        action->setObjectName(name);
        action->setToolTip(tip);
        action->setIconText(tip);
        addAction(action);
        return action;
    };
    connect(make(QStringLiteral("Zoom to All Horizontally"), QStringLiteral(":/Resources/ZoomH.png"),
                QStringLiteral("actionZoomHor"), QStringLiteral("Zoom All - Horizontally")),
        &QAction::triggered, this, &ZoomToolBar::zoomAllHorizontally);
    connect(make(QStringLiteral("Zoom to All Vertically"), QStringLiteral(":/Resources/ZoomV.png"),
                QStringLiteral("actionZoomVer"), QStringLiteral("Zoom All - Vertically")),
        &QAction::triggered, this, &ZoomToolBar::zoomAllVertically);

    const auto paging = [&](const char *text, const char *icon, const char *name,
                            const char *tip, ePanDirection direction) {
        QAction *action = make(QString::fromLatin1(text),
            QStringLiteral(":/Resources/") + QString::fromLatin1(icon), QString::fromLatin1(name),
            QString::fromLatin1(tip));
        // onPaging() reads the direction back from this property, so one slot serves the four
        // buttons.
        action->setProperty("Direction", int(direction));
        connect(action, &QAction::triggered, this, &ZoomToolBar::onPaging);
        // refresh() indexes this list by ePanDirection, so the buttons must be created in the
        // order of the enum values.
        m_paging.append(action);
    };
    paging("<<", "control_start_blue.png", "actionFirst", "Jump to first page", FirstPage);
    paging("<", "control_play_inv_blue.png", "actionPrev", "Jump to previous page", PreviousPage);
    m_pageLabel = new QLabel(QStringLiteral("0/0"), this);
    m_pageLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    addWidget(m_pageLabel);
    paging(">", "control_play_blue.png", "actionNext", "Jump to next page", NextPage);
    paging(">>", "control_end_blue.png", "actionLast", "Jump to last page", LastPage);

    m_rangeBox = new QComboBox(this);
    m_rangeBox->setEditable(true);
    // Editable but read-only: setVerticalRange() can show a height that has no entry, while the
    // user can only pick from the list.
    m_rangeBox->lineEdit()->setReadOnly(true);
    m_rangeBox->setInsertPolicy(QComboBox::NoInsert);
    m_rangeBox->setFont(font());
    m_rangeBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const std::pair<const char *, double> entries[] = { { " 1", 1 }, { " 2", 2 }, { " 5", 5 },
        { " 7.5", 7.5 }, { " 10", 10 }, { " 15", 15 }, { " 20", 20 }, { " 50", 50 },
        { " 100", 100 } };
    for (const auto &[text, value] : entries)
        m_rangeBox->addItem(QString::fromLatin1(text), value);
    addWidget(m_rangeBox);
    // Connected after the entries are added, because the first addItem() already makes an entry
    // current and would emit a range.
    connect(m_rangeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this] { emit verticalRangeChanged(m_rangeBox->currentData().toDouble()); });
}

ZoomToolBar::~ZoomToolBar() = default;

void ZoomToolBar::setTotalRange(double min, double max)
{
    m_totalMin = min;
    m_totalMax = max;
    refresh();
}

void ZoomToolBar::setViewRange(const std::pair<double, double> &range)
{
    m_view = range;
    refresh();
}

void ZoomToolBar::setVerticalRange(const std::pair<double, double> &range)
{
    {
        const QSignalBlocker blocker(this);
        const QSignalBlocker boxBlocker(m_rangeBox);
        m_vertical = range;
        const double d = range.second - range.first;
        // A range from 0 to 10 selects the entry for 10; a height of 12.34 has no entry and is
        // shown as 12.3, and one above 100 is shown without decimals.
        const int index = m_rangeBox->findData(d);
        if (index >= 0)
            m_rangeBox->setCurrentIndex(index);
        else
            m_rangeBox->setEditText(QString::number(d, 'f', d > 100 ? 0 : 1));
    }
    refresh();
}

// Reports 0/0 until a total range and a view with width are known. With a total of 0 to 100 and a
// view of 20 to 30, the count is 100/10 = 10 and the view's centre 25 gives trunc(2.5) + 1, page
// 3.
void ZoomToolBar::pageInfo(int &page, int &count) const
{
    page = 0;
    count = 0;
    if (m_totalMin == 0.0 && m_totalMax == 0.0)
        return;
    const double size = m_view.second - m_view.first;
    // A view without width would page forever.
    if (!(size > 0.0))
        return;
    const double pages = std::ceil((m_totalMax - m_totalMin) / size);
    // Converting a double beyond int's range is undefined, so huge counts stop at INT_MAX.
    count = pages < INT_MAX ? static_cast<int>(pages) : INT_MAX;
    const double k = std::trunc(((m_view.first + m_view.second) / 2.0 - m_totalMin) / size);
    // Written as a negation so that NaN lands here too, like a centre left of the total range.
    if (!(k >= 0.0) || k >= INT_MAX)
        page = 1;
    else
        page = std::min(static_cast<int>(k) + 1, count);
}

void ZoomToolBar::refresh()
{
    int page = 0;
    int count = 0;
    pageInfo(page, count);
    m_pageLabel->setText(QString::asprintf("%d/%d", page, count));
    m_paging[FirstPage]->setEnabled(m_view.first != m_totalMin);
    m_paging[PreviousPage]->setEnabled(m_view.first > m_totalMin);
    m_paging[NextPage]->setEnabled(m_totalMax > m_view.second);
    m_paging[LastPage]->setEnabled(m_view.second != m_totalMax);
}

void ZoomToolBar::onPaging()
{
    const int direction = sender()->property("Direction").toInt();
    const double size = m_view.second - m_view.first;
    double value = 0.0;
    switch (direction) {
    case FirstPage:
        value = m_totalMin;
        break;
    case PreviousPage:
        value = std::max(m_view.first - size, m_totalMin);
        break;
    case NextPage:
        // The upper edge of the following page: a view of 85 to 95 gives 105, cut to a total
        // maximum of 100 below.
        value = m_view.second + size;
        break;
    case LastPage:
        value = m_totalMax;
        break;
    default:
        break;
    }
    value = std::min(value, m_totalMax);
    emit horizontalRangePan(static_cast<ePanDirection>(direction), value);
}

} // namespace Tvl::AppWidgets
