/*
 * Offers the maps of a collection for choice and finds them again by the name kept as item data,
 * falling back to the first entry when a name is not found.
 */
#include "view/colorwidgets/ColorMapComboBox.h"

#include "view/colormaps/ColorMapCollection.h"

#include <QPixmap>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace Tvl::View {

ColorMapComboBox::ColorMapComboBox(QWidget *parent) : QComboBox(parent) {}

void ColorMapComboBox::fillFromCollection(const ColorMapCollection &collection)
{
    // The first addItem() after clear() makes that entry current, which would signal a change
    // without the blocker.
    const QSignalBlocker blocker(this);
    const QString previous = currentName();
    clear();
    const int h = static_cast<int>(0.6 * height());
    // A box 100 wide and 24 high gets icons of 50 by 14: 14.4 is cut to 14, and half the width is
    // less than 4 * 14 = 56.
    const int w = std::min(4 * h, width() / 2);
    setIconSize(QSize(w, h));
    for (auto it = collection.maps().cbegin(); it != collection.maps().cend(); ++it)
        addItem(QIcon(QPixmap::fromImage(it.value().gradientImage(w, h))), it.key(), it.key());
    const int index = findData(previous);
    setCurrentIndex(index >= 0 ? index : 0);
}

void ColorMapComboBox::setCurrentName(const QString &name)
{
    const int index = findData(name);
    setCurrentIndex(index >= 0 ? index : 0);
}

QString ColorMapComboBox::currentName() const
{
    return currentData().toString();
}

QSize ColorMapComboBox::sizeHint() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // A fixed text sets the width, so long map names do not widen the box.
    const QSize contents(fontMetrics().horizontalAdvance(tr("Def Gradient")) + 20,
        fontMetrics().lineSpacing() + 4);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

} // namespace Tvl::View
