#pragma once

#include "views/sSelectedArea.h"
#include "view/TvlPlotAddIn.h"

#include <QColor>
#include <QPointer>

class QCPCurve;
class QCPItemText;

// The chart view's current selected area with handles on its vertices: a vertex can be
// dragged, removed or doubled, and the area made a favourite. It keeps nothing: every change
// is reported and the owner writes it into the project.
class SelectedAreaAddIn : public Tvl::View::TvlPlotAddIn
{
    Q_OBJECT

public:
    SelectedAreaAddIn();
    ~SelectedAreaAddIn() override;

    void refresh() override;
    void clear() override;
    void prepare() override { }
    void finish() override { }
    void setVisible(bool visible) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    void zoomTo(double margin);
    void centerOn();
    void setAreaColor(const QColor &color);

    int hoverState() const { return m_hover; }
    int currentIndex() const { return m_currentIndex; }
    bool hasArea() const { return m_hasArea; }
    QString labelText() const;
    bool handlesShown() const;

public slots:
    void SetSelectedArea(const sSelectedArea *pArea);
    sSelectedArea GetSelectedArea() const { return m_current; }
    void RemoveCurrentPoint();
    void InsertPoint();
    void MakeFavorite();
    // The vertex dialog over the area; accepted with its point editing, the area takes the
    // edited vertices.
    void EditArea();
    // Used by the context menu and by tests, which have no sender.
    void removePoint(int index);
    void insertPointAfter(int index);

signals:
    void OnAreaUpdated(sSelectedArea area);
    void OnAreaReposition(bool bFinished);

private:
    void redraw(bool showHandles, bool updateData);
    void hitTest(const QPoint &pos);
    void updateCursor(int hover);
    bool finishDrag();
    static bool isClosed(const Tvl::Math::PolyLine3D &line);
    static Tvl::Math::Point3D centroid(const Tvl::Math::PolyLine3D &line);
    int senderIndex() const;

    sSelectedArea m_current;
    sSelectedArea m_backup;
    bool m_hasArea = false;
    bool m_dragging = false;
    int m_hover = 0;
    int m_currentIndex = -1;
    Qt::CursorShape m_savedCursor = Qt::ArrowCursor;
    QPointer<QCPCurve> m_curve;
    QPointer<QCPItemText> m_label;
    QColor m_color;
};
