#include "widgets/QClickableLabel.h"

namespace Tvl::Widgets {

namespace {

void setRoleBrush(QLabel *label, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setBrush(QPalette::All, role, QBrush(color, Qt::SolidPattern));
    label->setPalette(palette);
}

} // namespace

QClickableLabel::QClickableLabel(QWidget *parent)
    : QClickableLabel(QString(), parent)
{ }

QClickableLabel::QClickableLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setFrameStyle(QFrame::Box);
    setAutoFillBackground(true);
}

QClickableLabel::~QClickableLabel() = default;

void QClickableLabel::setBackgroundColor(const QColor &color)
{
    setRoleBrush(this, backgroundRole(), color);
}

void QClickableLabel::setTextColor(const QColor &color)
{
    setRoleBrush(this, foregroundRole(), color);
}

QColor QClickableLabel::backgroundColor() const
{
    return palette().color(backgroundRole());
}

QColor QClickableLabel::textColor() const
{
    return palette().color(foregroundRole());
}

void QClickableLabel::mousePressEvent(QMouseEvent *)
{
    emit clicked();
}

void QClickableLabel::mouseDoubleClickEvent(QMouseEvent *)
{
    emit double_clicked();
}

} // namespace Tvl::Widgets
