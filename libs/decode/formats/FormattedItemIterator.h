#pragma once

#include "data/ItemId.h"
#include "data/ItemValue.h"

#include <QString>

#include <memory>
#include <vector>

namespace Tvl::Data {
class IData;
}

namespace Tvl::OrvixShared::ItFmt {

class Formatter;

// Converts one value into the formatter's display unit for its quantity kind and gives the
// unit text; a kind without a display unit keeps the value and gives an empty text.
QString convertToDisplayUnit(Data::ItemValue &value, const Formatter &formatter);
// The factor from the value's own unit into that display unit; 1 without a display unit.
double displayUnitFactor(const Data::ItemValue &value, const Formatter &formatter);

// Walks the item values of one data item, converted into the display units of a
// formatter when asked. The item is not owned and must outlive the iterator.
class FormattedItemIterator
{
public:
    FormattedItemIterator(
        const Data::IData *item, bool convert, std::shared_ptr<const Formatter> formatter);

    // The next value, or null after the last one; valid until the next call.
    const Data::ItemValue *next();
    void rewind() { m_position = 0; }
    // The unit text of the value last returned when it was converted.
    const QString &unitText() const { return m_unitText; }

private:
    const Data::IData *m_item = nullptr;
    std::vector<Data::ItemId> m_ids;
    Data::ItemValue m_value;
    size_t m_position = 0;
    bool m_convert = false;
    std::shared_ptr<const Formatter> m_formatter;
    QString m_unitText;
};

} // namespace Tvl::OrvixShared::ItFmt
