#include "decode/formats/FormattedItemIterator.h"

#include "data/IData.h"
#include "decode/formats/Formatter.h"
#include "decode/formats/ItemKinds.h"

namespace Tvl::OrvixShared::ItFmt {

namespace {
// Values are classified as angles, so positions always count as geographic.
constexpr int32_t classifyingUnit = 300;
} // namespace

FormattedItemIterator::FormattedItemIterator(
    const Data::IData *item, bool convert, std::shared_ptr<const Formatter> formatter)
    : m_item(item)
    , m_convert(convert)
    , m_formatter(std::move(formatter))
{
    if (m_item)
        m_item->getItemIds(m_ids);
}

const Data::ItemValue *FormattedItemIterator::next()
{
    if (m_position >= m_ids.size())
        return nullptr;
    m_value.reset();
    m_item->getItemValue(m_ids[m_position], m_value);
    ++m_position;
    if (m_convert && m_formatter)
        m_unitText = convertToDisplayUnit(m_value, *m_formatter);
    return &m_value;
}

QString convertToDisplayUnit(Data::ItemValue &value, const Formatter &formatter)
{
    const int32_t kind = quantityKindOfItem(value.itemType, classifyingUnit);
    if (formatter.defaultUnit(kind) == 0)
        return QString();
    const double x = value.value.toDouble();
    const double converted = x * displayUnitFactor(value, formatter);
    if (converted != x)
        value.setDouble(converted);
    return formatter.unitText(value, kind);
}

double displayUnitFactor(const Data::ItemValue &value, const Formatter &formatter)
{
    const int32_t kind = quantityKindOfItem(value.itemType, classifyingUnit);
    return formatter.conversionFactor(value.unitCode, formatter.defaultUnit(kind));
}

} // namespace Tvl::OrvixShared::ItFmt
