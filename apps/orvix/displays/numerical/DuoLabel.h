#pragma once

#include "displays/numerical/sDuoLabelPart.h"

#include <QColor>
#include <QFont>
#include <QFrame>

class QLabel;

namespace Display {

// One cell of the numerical display: a label half on the left and a value half on the right.
class DuoLabel : public QFrame
{
    Q_OBJECT

public:
    // Bits of applyPart.
    enum eAspect
    {
        AspectText = 1,
        AspectVisibility = 2,
        AspectBackground = 4,
        AspectForeground = 8,
        AspectFont = 16,
        AspectAll = 31
    };

    explicit DuoLabel(QWidget *parent = nullptr);

    void applyCell(const sDuoLabelPart &label, const sDuoLabelPart &value);
    void applyPart(const sDuoLabelPart &part, QLabel *target, int aspects);
    // Changes the value half only when the text differs.
    void setValueText(const QString &text);

    // Take effect at the next applyCell.
    void setDefaultBackground(const QColor &color) { m_defaultBackground = color; }
    void setDefaultFont(const QFont &font) { m_defaultFont = font; }
    QColor defaultBackground() const { return m_defaultBackground; }

    QLabel *leftLabel() const { return m_left; }
    QLabel *rightLabel() const { return m_right; }

signals:
    void doubleClicked(Display::DuoLabel *label);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QLabel *m_left;
    QLabel *m_right;
    QFont m_defaultFont;
    QColor m_defaultBackground;
    QColor m_defaultForeground;
};

} // namespace Display

Q_DECLARE_METATYPE(Display::DuoLabel *)
