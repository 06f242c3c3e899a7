#pragma once

#include <QFrame>

class QLabel;

namespace Tvl::Widgets {

// A status-bar field: a colour swatch beside a text.
class QColorLabel : public QFrame
{
    Q_OBJECT

public:
    explicit QColorLabel(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void setText(const QString &text);
    QString text() const;
    void setSwatchVisible(bool visible);
    bool isSwatchVisible() const;
    QLabel *swatchLabel() const { return m_swatch; }

private:
    QLabel *m_swatch = nullptr;
    QLabel *m_text = nullptr;
};

} // namespace Tvl::Widgets
