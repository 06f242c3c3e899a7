#include "decode/widgets/formats/FormatCombo.h"

#include "decode/formats/FormatDefCollection.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Tvl::Decode::Fmt {

void fillFormatCombo(QComboBox *box, const FormatDefCollection &formats, const QString &select)
{
    const QSignalBlocker blocker(box);
    box->clear();
    for (const FormatDef &format : formats)
        box->addItem(format.Description, format.Description);
    box->setCurrentIndex(select.isEmpty() ? -1 : box->findData(select));
}

} // namespace Tvl::Decode::Fmt
