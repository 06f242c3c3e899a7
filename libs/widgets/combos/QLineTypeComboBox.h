#pragma once

#include <QComboBox>

namespace Tvl::Widgets {

// Chooses a pen line style: solid, dash, dot, dash-dot and dash-dot-dot.
class QLineTypeComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit QLineTypeComboBox(QWidget *parent = nullptr);

    void insertLineType(int index, Qt::PenStyle lineType, const QString &name);
    // No entry current when no entry has the style.
    void setCurrentLineType(Qt::PenStyle lineType);
    Qt::PenStyle currentLineType() const;
    // Qt::NoPen for an entry without data.
    Qt::PenStyle lineTypeAt(int index) const;

    QSize sizeHint() const override;

signals:
    void activated(Qt::PenStyle lineType);
    void highlighted(Qt::PenStyle lineType);

private slots:
    void emitActivatedLineType(int index);
    void emitHighlightedLineType(int index);
};

} // namespace Tvl::Widgets
