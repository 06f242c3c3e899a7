#pragma once

class QComboBox;
class QVariant;

namespace Tvl::Filter {

// Makes the item whose data equals `data` current, or the item at `fallbackIndex` when no
// item has that data.
void selectByData(QComboBox *box, const QVariant &data, int fallbackIndex = 0);

} // namespace Tvl::Filter
