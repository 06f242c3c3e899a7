#pragma once

#include <qcustomplot.h>

#include <QPainterPath>

// A text item that draws its text as a filled outline path on its optional box, so the text
// is geometry: crisp under any transform.
class QCPItemTextEx : public QCPItemText
{
    Q_OBJECT

public:
    explicit QCPItemTextEx(QCustomPlot *parentPlot);
    ~QCPItemTextEx() override;

    // Built at the first draw and kept; later text or font changes rebuild it.
    const QPainterPath &outline() const { return m_path; }

protected:
    void draw(QCPPainter *painter) override;

private:
    QPainterPath m_path;
    QString m_pathText;
    QFont m_pathFont;
};
