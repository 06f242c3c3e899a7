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
    if (!m_convert || !m_formatter)
        return &m_value;
    const int32_t kind = quantityKindOfItem(m_value.itemType, classifyingUnit);
    const int32_t unit = m_formatter->defaultUnit(kind);
    if (unit == 0) {
        m_unitText.clear();
        return &m_value;
    }
    const double x = m_value.value.toDouble();
    const double converted = x * m_formatter->conversionFactor(m_value.unitCode, unit);
    if (converted != x)
        m_value.setDouble(converted);
    m_unitText = m_formatter->unitText(m_value, kind);
    return &m_value;
}

} // namespace Tvl::OrvixShared::ItFmt
