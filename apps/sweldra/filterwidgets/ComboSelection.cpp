#include "filterwidgets/ComboSelection.h"

#include <QComboBox>

namespace Tvl::Filter {

// findData gives -1 when nothing matches; among equal data the first item wins.
void selectByData(QComboBox *box, const QVariant &data, int fallbackIndex)
{
    const int index = box->findData(data);
    box->setCurrentIndex(index >= 0 ? index : fallbackIndex);
}

} // namespace Tvl::Filter
