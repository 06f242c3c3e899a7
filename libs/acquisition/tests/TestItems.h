/*
 * Provides minimal data items for tests that care only about an item's kind, singly or as a list
 * in the order of the given kinds.
 */
#pragma once

#include "data/IData.h"

#include <QVector>

#include <atomic>
#include <memory>

namespace TestItems {

// An item of any kind; counts its destruction when given a counter.
class KindItem : public Tvl::Data::IData
{
public:
    explicit KindItem(qint32 kind, std::atomic<int> *destroyed = nullptr)
        : m_kind(kind)
        , m_destroyed(destroyed)
    { }
    ~KindItem() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }

    qint32 getKind() const override { return m_kind; }
    void clear() override { }

private:
    qint32 m_kind;
    // Not owned; it must outlive the item. Atomic, as the last shared pointer may be released on
    // another thread.
    std::atomic<int> *m_destroyed;
};

inline Tvl::Data::IData_Ptr item(qint32 kind)
{
    return std::make_shared<KindItem>(kind);
}

inline QVector<Tvl::Data::IData_Ptr> items(const QVector<qint32> &kinds)
{
    QVector<Tvl::Data::IData_Ptr> result;
    for (qint32 kind : kinds)
        result.append(item(kind));
    return result;
}

} // namespace TestItems
