#pragma once

#include <QSize>

class QComboBox;
class QString;

namespace Tvl::Widgets::detail {

// The style's combo-box size around the text's width plus 20 and a line plus 4.
QSize comboSizeHintForText(const QComboBox *box, const QString &text);
// In a tool bar the font is 0.65 of the height and the icons fill the height.
void fitComboToHeight(QComboBox *box, int height);

} // namespace Tvl::Widgets::detail
