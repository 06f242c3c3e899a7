#pragma once

#include <QList>
#include <QToolBar>

#include <utility>

class QAction;
class QComboBox;
class QLabel;

namespace Tvl::AppWidgets {

// Pages through a long horizontal extent and chooses the vertical range of a plot. It never
// touches the plot: it is told the extents and answers with signals.
class ZoomToolBar : public QToolBar
{
    Q_OBJECT

public:
    enum ePanDirection
    {
        FirstPage = 0,
        PreviousPage = 1,
        NextPage = 2,
        LastPage = 3
    };
    Q_ENUM(ePanDirection)

    explicit ZoomToolBar(QWidget *parent = nullptr);
    ~ZoomToolBar() override;

    void setTotalRange(double min, double max);
    void setViewRange(const std::pair<double, double> &range);
    // Selects the matching range entry without emitting verticalRangeChanged.
    void setVerticalRange(const std::pair<double, double> &range);
    void pageInfo(int &page, int &count) const;

    QComboBox *rangeBox() const { return m_rangeBox; }
    QLabel *pageLabel() const { return m_pageLabel; }
    const QList<QAction *> &pagingActions() const { return m_paging; }

signals:
    void verticalRangeChanged(double dRange);
    // dCenter is the new lower edge for first and previous, the new upper edge for the others.
    void horizontalRangePan(Tvl::AppWidgets::ZoomToolBar::ePanDirection pd, double dCenter);
    void zoomAllHorizontally();
    void zoomAllVertically();

private:
    void refresh();
    void onPaging();

    double m_totalMin = 0.0;
    double m_totalMax = 0.0;
    std::pair<double, double> m_view { 0.0, 0.0 };
    std::pair<double, double> m_vertical { 0.0, 0.0 };
    QList<QAction *> m_paging;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_rangeBox = nullptr;
};

} // namespace Tvl::AppWidgets
