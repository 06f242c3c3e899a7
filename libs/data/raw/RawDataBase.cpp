/*
 * Holds an item's source and its two times; the use flag decides which of them getTime reports.
 */
#include "data/raw/RawDataBase.h"

namespace Tvl::Data {

IRawData::Source &RawDataBase::getSource()
{
    return m_source;
}

const IRawData::Source &RawDataBase::getSource() const
{
    return m_source;
}

void RawDataBase::setTimeTag(double seconds)
{
    m_timeTag.set(seconds);
}

void RawDataBase::setDecodedTime(double seconds)
{
    m_decodedTime.set(seconds);
}

void RawDataBase::clearDecodedTime()
{
    m_decodedTime.clear();
}

void RawDataBase::setUseTimeTag(bool use)
{
    m_useTimeTag = use;
}

double RawDataBase::getTime() const
{
    return m_useTimeTag ? m_timeTag.seconds() : m_decodedTime.seconds();
}

double RawDataBase::getTimeTag() const
{
    return m_timeTag.seconds();
}

double RawDataBase::getDecodedTime() const
{
    return m_decodedTime.seconds();
}

// Looks at the decoded time alone, so an item running on its time tag is still invalid until a
// decoded time is set.
bool RawDataBase::isValid() const
{
    return m_decodedTime.isValid();
}

} // namespace Tvl::Data
