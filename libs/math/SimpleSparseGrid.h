#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tvl::Math {

// A sparse grid of square blocks of elements, keyed by block (column, row) = global index
// divided by the block size, rounded towards minus infinity. Blocks are created on first write
// with every element at the default and kept in the order of their creation, which is also the
// order of iteration; inside a block rows run from the top (blockSize - 1) down, columns left to
// right. The block found last is kept, so runs of accesses to one block skip the lookup.
template <typename T>
class SimpleSparseGrid
{
public:
    struct Block
    {
        int32_t column = 0;
        int32_t row = 0;
        std::vector<T> elements;
    };

    SimpleSparseGrid(int32_t blockSize, const T &defaultValue)
        : m_blockSize(blockSize > 0 ? blockSize : 1)
        , m_default(defaultValue)
    {
    }

    int32_t blockSize() const { return m_blockSize; }
    size_t blockCount() const { return m_blocks.size(); }
    const Block &block(size_t index) const { return *m_blocks[index]; }
    Block &block(size_t index) { return *m_blocks[index]; }

    void clear()
    {
        m_blocks.clear();
        m_lookup.clear();
        m_last = nullptr;
    }

    void set(int32_t column, int32_t row, const T &value)
    {
        Block *b = find(blockOf(column), blockOf(row), true);
        b->elements[localIndex(column, row)] = value;
    }

    // Null when the element's block does not exist.
    T *get(int32_t column, int32_t row)
    {
        Block *b = find(blockOf(column), blockOf(row), false);
        return b ? &b->elements[localIndex(column, row)] : nullptr;
    }

    // Every element with its global (column, row), in the order described above, until the
    // visitor answers false. The visitor gets the block's position in the store too.
    void forEach(const std::function<bool(size_t block, int32_t column, int32_t row, T &value)> &visit)
    {
        for (size_t i = 0; i < m_blocks.size(); ++i) {
            Block &b = *m_blocks[i];
            for (int32_t r = m_blockSize - 1; r >= 0; --r) {
                for (int32_t c = 0; c < m_blockSize; ++c) {
                    if (!visit(i, b.column * m_blockSize + c, b.row * m_blockSize + r,
                            b.elements[size_t(r) * size_t(m_blockSize) + size_t(c)]))
                        return;
                }
            }
        }
    }

    int32_t blockOf(int32_t index) const
    {
        return index >= 0 ? index / m_blockSize : -((-(index + 1)) / m_blockSize) - 1;
    }

private:
    struct KeyHash
    {
        size_t operator()(const std::pair<int32_t, int32_t> &k) const
        {
            return std::hash<uint64_t>()((uint64_t(uint32_t(k.first)) << 32) | uint32_t(k.second));
        }
    };

    size_t localIndex(int32_t column, int32_t row) const
    {
        const int32_t c = column - blockOf(column) * m_blockSize;
        const int32_t r = row - blockOf(row) * m_blockSize;
        return size_t(r) * size_t(m_blockSize) + size_t(c);
    }

    Block *find(int32_t bc, int32_t br, bool create)
    {
        if (m_last && m_last->column == bc && m_last->row == br)
            return m_last;
        auto it = m_lookup.find({bc, br});
        if (it != m_lookup.end()) {
            m_last = m_blocks[it->second].get();
            return m_last;
        }
        if (!create)
            return nullptr;
        auto b = std::make_unique<Block>();
        b->column = bc;
        b->row = br;
        b->elements.assign(size_t(m_blockSize) * size_t(m_blockSize), m_default);
        m_lookup.emplace(std::make_pair(bc, br), m_blocks.size());
        m_blocks.push_back(std::move(b));
        m_last = m_blocks.back().get();
        return m_last;
    }

    int32_t m_blockSize;
    T m_default;
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::unordered_map<std::pair<int32_t, int32_t>, size_t, KeyHash> m_lookup;
    Block *m_last = nullptr;
};

} // namespace Tvl::Math
