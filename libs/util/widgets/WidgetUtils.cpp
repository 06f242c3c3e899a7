#include "util/widgets/WidgetUtils.h"

#include "util/widgets/ColumnResizer.h"
#include "util/widgets/QValidatorFileName.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace Tvl::Util {

void installColumnResizer(QWidget *table)
{
    new ColumnResizer(table); // owned by the table
}

void sendResizeEvent(QObject *object)
{
    QEvent event(QEvent::Resize);
    QCoreApplication::sendEvent(object, &event);
}

void setFileNameValidator(QLineEdit *lineEdit, bool beepOnInvalid)
{
    lineEdit->setValidator(new QValidatorFileName(beepOnInvalid, lineEdit));
}

void keepSelectionColors(QWidget *widget)
{
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : { QPalette::Highlight, QPalette::HighlightedText }) {
        palette.setBrush(QPalette::Inactive, role, QBrush(palette.color(QPalette::Active, role)));
    }
    widget->setPalette(palette);
}

void setElidedText(QLabel *label, const QString &text, Qt::TextElideMode mode)
{
    label->setText(label->fontMetrics().elidedText(text, mode, label->width() - 2));
}

void setWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
}

void restoreCursor()
{
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
}

} // namespace Tvl::Util
