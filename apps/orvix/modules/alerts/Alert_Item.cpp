#include "modules/alerts/Alert_Item.h"

#include "data/IData.h"
#include "data/ItemId.h"
#include "decode/formats/FormattedItemIterator.h"

Alert_Item::Alert_Item(int32_t type)
    : Alert(type, true, -10.0, true, 10.0)
{ }

bool Alert_Item::processData(const Tvl::Data::IData &item, const Formatter_Ptr &formatter)
{
    Tvl::Data::ItemId watched;
    if (!watched.readTypedKey(m_definition.dataId))
        return false;
    const QByteArray subKey = watched.key();
    Tvl::OrvixShared::ItFmt::FormattedItemIterator values(&item, false, formatter);
    while (const Tvl::Data::ItemValue *value = values.next()) {
        if (value->subKey != subKey || value->itemType != watched.itemType)
            continue;
        m_received = *value;
        m_hasReceived = true;
        m_status.lastDataTime = item.getTimeTag();
        showValue(formatter);
        return true;
    }
    return false;
}

void Alert_Item::reformat(const Formatter_Ptr &formatter)
{
    if (m_hasReceived)
        showValue(formatter);
}

void Alert_Item::showValue(const Formatter_Ptr &formatter)
{
    Tvl::Data::ItemValue shown = m_received;
    m_status.unit
        = formatter ? Tvl::OrvixShared::ItFmt::convertToDisplayUnit(shown, *formatter) : QString();
    m_status.value = shown.value.toDouble();
}

Tvl::OrvixShared::AlertStatusEntry Alert_Item::update(double now)
{
    m_status.valueText = QString::number(m_status.value, 'f', 2) + m_status.unit;
    if (!m_itemValid)
        m_status.state = Tvl::OrvixShared::AlertStatusEntry::StateInvalid;
    else
        m_status.state = m_status.lastDataTime == 0.0 || outsideLimits(m_status.value) ? 1 : 0;
    return stamped(m_status, now);
}

AlertItemList Alert_Item::itemList(const std::vector<Tvl::Data::ItemId> &ids)
{
    AlertItemList items;
    for (const Tvl::Data::ItemId &id : ids)
        items.add(id.name, QString::fromLatin1(id.typedKey()));
    return items;
}
