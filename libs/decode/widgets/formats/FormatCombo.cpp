#include "decode/widgets/formats/FormatCombo.h"

#include "decode/formats/FormatDefCollection.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Tvl::Decode::Fmt {

void fillFormatCombo(
    QComboBox *box, const FormatDefCollection &formats, const QString &select, bool firstWhenMissing)
{
    const QSignalBlocker blocker(box);
    box->clear();
    for (const FormatDef &format : formats)
        box->addItem(format.Description, format.Description);
    const int found = select.isEmpty() ? -1 : box->findData(select);
    box->setCurrentIndex(found < 0 && firstWhenMissing && box->count() > 0 ? 0 : found);
}

} // namespace Tvl::Decode::Fmt
