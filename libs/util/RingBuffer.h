#pragma once

#include <cstddef>
#include <vector>

namespace Tvl::Util {

// A fixed number of slotCount, each an element with its key; once full, a push overwrites the
// oldest. Index 0 is the oldest element. The vectors may be resized after construction and
// head and count reset to empty the buffer.
template <class Element, class Key, std::size_t Capacity> class RingBuffer
{
public:
    RingBuffer()
        : elements(Capacity)
        , keys(Capacity)
    {
    }

    void push(const Element &element, const Key &key)
    {
        const int slotCount = int(elements.size());
        if (slotCount == 0)
            return;
        if (count < slotCount)
            ++count;
        else if (head == slotCount - 1)
            head = -1;
        ++head;
        if (head >= slotCount)
            head = 0;
        elements[std::size_t(head)] = element;
        keys[std::size_t(head)] = key;
    }

    // The slot of logical index i (0 = oldest).
    std::size_t slotOf(int i) const
    {
        const int slotCount = int(elements.size());
        if (count < slotCount || head == slotCount - 1)
            return std::size_t(i);
        return std::size_t((head + 1 + i) % slotCount);
    }

    Element &at(int i) { return elements[slotOf(i)]; }
    const Element &at(int i) const { return elements[slotOf(i)]; }
    const Key &keyAt(int i) const { return keys[slotOf(i)]; }
    int size() const { return count; }
    bool empty() const { return count == 0; }
    void reset()
    {
        head = -1;
        count = 0;
    }

    std::vector<Element> elements;
    std::vector<Key> keys;
    int head = -1;
    int count = 0;
};

} // namespace Tvl::Util
