#include "widgets/detail/ComboSizing.h"

#include <QComboBox>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace Tvl::Widgets::detail {

QSize comboSizeHintForText(const QComboBox *box, const QString &text)
{
    const QFontMetrics metrics(box->font());
    const QSize contents(metrics.horizontalAdvance(text) + 20, metrics.lineSpacing() + 4);
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.iconSize = box->iconSize();
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, box);
}

void fitComboToHeight(QComboBox *box, int height)
{
    QFont font = box->font();
    font.setPixelSize(std::max(1, static_cast<int>(0.65 * height)));
    box->setFont(font);
    box->setIconSize(QSize(height, height));
}

} // namespace Tvl::Widgets::detail
