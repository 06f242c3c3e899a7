#include "widgets/combos/QLineTypeComboBox.h"

#include "widgets/detail/ComboSizing.h"

namespace Tvl::Widgets {

namespace {

Qt::PenStyle penStyle(const QVariant &data)
{
    bool ok = false;
    const int value = data.toInt(&ok);
    return ok ? static_cast<Qt::PenStyle>(value) : Qt::NoPen;
}

} // namespace

QLineTypeComboBox::QLineTypeComboBox(QWidget *parent)
    : QComboBox(parent)
{
    qRegisterMetaType<Qt::PenStyle>("Qt::PenStyle");
    insertLineType(0, Qt::SolidLine, tr("Solid"));
    insertLineType(1, Qt::DashLine, tr("Dash"));
    insertLineType(2, Qt::DotLine, tr("Dot"));
    insertLineType(3, Qt::DashDotLine, tr("DashDot"));
    insertLineType(4, Qt::DashDotDotLine, tr("DashDotDot"));
    connect(this, QOverload<int>::of(&QComboBox::activated), this,
        &QLineTypeComboBox::emitActivatedLineType);
    connect(this, QOverload<int>::of(&QComboBox::highlighted), this,
        &QLineTypeComboBox::emitHighlightedLineType);
}

void QLineTypeComboBox::insertLineType(int index, Qt::PenStyle lineType, const QString &name)
{
    insertItem(index, QIcon(), name, static_cast<int>(lineType));
}

void QLineTypeComboBox::setCurrentLineType(Qt::PenStyle lineType)
{
    setCurrentIndex(findData(
        static_cast<int>(lineType), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

Qt::PenStyle QLineTypeComboBox::currentLineType() const
{
    return penStyle(currentData(Qt::UserRole));
}

Qt::PenStyle QLineTypeComboBox::lineTypeAt(int index) const
{
    return penStyle(itemData(index, Qt::UserRole));
}

QSize QLineTypeComboBox::sizeHint() const
{
    // The same width as the colour boxes beside it.
    return detail::comboSizeHintForText(this, tr("User Color 99"));
}

void QLineTypeComboBox::emitActivatedLineType(int index)
{
    const Qt::PenStyle lineType = lineTypeAt(index);
    update();
    emit activated(lineType);
}

void QLineTypeComboBox::emitHighlightedLineType(int index)
{
    emit highlighted(lineTypeAt(index));
}

} // namespace Tvl::Widgets
