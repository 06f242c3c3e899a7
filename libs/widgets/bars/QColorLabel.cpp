#include "widgets/bars/QColorLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace Tvl::Widgets {

QColorLabel::QColorLabel(QWidget *parent)
    : QFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_swatch = new QLabel(QStringLiteral(" "), this);
    m_swatch->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_text = new QLabel(QString(15, QLatin1Char(' ')), this);
    layout->addWidget(m_swatch, 0);
    layout->addWidget(m_text, 1);
}

void QColorLabel::setColor(const QColor &color)
{
    const int side = height() - 4;
    if (side <= 0)
        return;
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, side - 1, side - 1);
    painter.end();
    m_swatch->setPixmap(pixmap);
}

void QColorLabel::setText(const QString &text)
{
    m_text->setText(text);
}

QString QColorLabel::text() const
{
    return m_text->text();
}

void QColorLabel::setSwatchVisible(bool visible)
{
    m_swatch->setVisible(visible);
}

bool QColorLabel::isSwatchVisible() const
{
    return !m_swatch->isHidden();
}

} // namespace Tvl::Widgets
