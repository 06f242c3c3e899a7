#pragma once

#include "displays/pingresult/BlockLimitPair.h"
#include "displays/pingresult/sBlockLimitPairDef.h"
#include "surveyconfig/settings/EsProcessingSettings.h"
#include "view/TvlPlotAddIn.h"

#include <QPointF>

#include <map>
#include <memory>
#include <vector>

class QCPItemText;

namespace Blocking {

// Draws the blocking limits of the sounding systems over a swath plot and lets the operator
// drag them. A drag that really changes a limit is reported; nothing is sent from here.
class PingBlockingAddIn : public Tvl::View::TvlPlotAddIn
{
    Q_OBJECT

public:
    PingBlockingAddIn();
    ~PingBlockingAddIn() override;

    void setBlockLimitPairs(const std::vector<sBlockLimitPairDef> &definitions, bool visible);
    void setReferencePoint(int tag, double x, double y, bool refreshNow);
    // (0, 0) for a tag without one.
    QPointF referencePoint(int tag) const;
    // Pairs that share their kind take the colour of their last tag; a lone pair is black.
    void setPairColors(const std::map<int, QColor> &colours);
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    void refresh() override;
    void clear() override;
    void prepare() override { }
    void finish() override { }
    void setVisible(bool visible) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    const std::vector<std::unique_ptr<BlockLimitPair>> &pairs() const { return m_pairs; }
    int hoveredPair() const { return m_hoveredPair; }
    bool isDragging() const { return m_dragging != 0; }
    QCPItemText *label() const { return m_label; }
    // (pair index, upper limit) of the limit within 5 pixels of a widget position; (-1, false).
    std::pair<int, bool> hitTest(const QPoint &pixel) const;

    // Whether a limit moved far enough from where the drag began to count.
    static bool isRealChange(double saved, double current);

signals:
    void onPairMinMaxChanged(std::vector<int> tags,
        Tvl::SurveyConfig::eBlockingParameter param, double dMin, double dMax);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hovering() const;
    void readModifiers(const QMouseEvent *event);
    void updateLabel(bool both);
    void updateCursor(int pair);
    bool endDrag();
    void cancelDrag();

    std::map<int, QPointF> m_references;
    std::vector<std::unique_ptr<BlockLimitPair>> m_pairs;
    std::vector<BlockLimitPair::Items> m_items;
    QCPItemText *m_label = nullptr;
    bool m_visible = true;
    bool m_readOnly = false;
    int m_dragging = 0;
    int m_hoveredPair = -1;
    bool m_hoveredUpper = false;
    Qt::CursorShape m_rememberedCursor = Qt::ArrowCursor;
    double m_savedMin = 0.0;
    double m_savedMax = 0.0;
    int m_penWidth = 3;
    bool m_shift = false;
    bool m_ctrl = false;
};

} // namespace Blocking

Q_DECLARE_METATYPE(Tvl::SurveyConfig::eBlockingParameter)
