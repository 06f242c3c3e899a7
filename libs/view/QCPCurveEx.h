#pragma once

#include <qcustomplot.h>

#include <QColor>
#include <QPointF>
#include <QVector>

#include <cstdint>
#include <memory>
#include <vector>

// A line through points in the order given, with optional per-point scatter colours and
// validity flags that cut the line (a flag of 0 hides its point).
class QCPCurveEx : public QCPAbstractPlottable
{
    Q_OBJECT

public:
    enum LineStyle
    {
        lsNone = 0,
        lsLine = 1
    };

    QCPCurveEx(QCPAxis *keyAxis, QCPAxis *valueAxis);
    ~QCPCurveEx() override;

    void setData(const QVector<double> &keys, const QVector<double> &values);
    void setData(const std::vector<double> &keys, const std::vector<double> &values);
    // Points whose value equals invalidValue are flagged not drawn.
    void setData(
        const std::vector<double> &keys, const std::vector<double> &values, double invalidValue);
    // Without copy the curve takes the vector as its own.
    void setData(QVector<QPointF> *points, bool copy);
    void addData(const QVector<QPointF> &points);
    void addData(const QPointF &point);
    void addData(double key, double value);
    virtual void clearData();
    // Only while no per-point vector is in use.
    void sortData();

    void setScatterStyle(const QCPScatterStyle &style) { mScatterStyle = style; }
    const QCPScatterStyle &scatterStyle() const { return mScatterStyle; }
    void setLineStyle(int style) { mLineStyle = style; }
    int lineStyle() const { return mLineStyle; }
    void setSelectedPen(const QPen &pen) { mSelectedPen = pen; }
    void setSelectedBrush(const QBrush &brush) { mSelectedBrush = brush; }
    QPen selectedPen() const { return mSelectedPen; }

    void setPointColors(const QVector<QColor> &colors) { mPointColors = colors; }
    void setValidFlags(const std::vector<uint8_t> &flags) { mValid = flags; }
    void setSortBlockers(const std::vector<double> &values) { mSortBlockers = values; }
    const QVector<QPointF> &data() const { return *mData; }
    const std::vector<uint8_t> &validFlags() const { return mValid; }

    // Pixels from the curve's nearest segment (one point: from the point); 500 without data.
    double pointDistance(const QPointF &pixelPoint) const;

    double selectTest(
        const QPointF &pos, bool onlySelectable, QVariant *details = nullptr) const override;
    QCPRange getKeyRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
        const QCPRange &inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter *painter) override;
    void drawLegendIcon(QCPPainter *painter, const QRectF &rect) const override;
    virtual void drawScatterPlot(QPainter *painter, const QVector<QPointF> &pixelPoints);

    bool isDrawable(int index) const;
    // The range of one coordinate over the valid points inside the sign domain.
    QCPRange coordinateRange(qreal (QPointF::*coordinate)() const, bool &foundRange,
        QCP::SignDomain inSignDomain) const;
    QPen currentPen() const;
    QBrush currentBrush() const;

    std::unique_ptr<QVector<QPointF>> mData;
    QVector<QColor> mPointColors;
    std::vector<uint8_t> mValid;
    std::vector<double> mSortBlockers;
    QVector<QPointF> mPixelData;
    QCPScatterStyle mScatterStyle;
    int mLineStyle = lsLine;
    QPen mSelectedPen;
    QBrush mSelectedBrush;
};
