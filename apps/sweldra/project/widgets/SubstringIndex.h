#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Whether some name of a list holds a text, compared without regard to letter case as
// QString::contains does, for lists of a season's files: a sorted table of the places in the
// names' folded parts (between slashes) answers at once; names added since the table was made
// are looked through one by one until there are enough of them to make it again.
class SubstringIndex
{
public:
    void assign(const QStringList &names);
    void append(const QString &name);
    // Removes the entries equal to the name, as QStringList::removeAll.
    void removeAll(const QString &name);
    const QStringList &names() const { return m_names; }

    // The text holds no slash.
    bool anyContains(const QString &text) const;

    // The text as QString's comparisons without regard to case see it.
    static QString folded(const QString &text);

private:
    void build() const;
    bool inTable(const QString &foldedText) const;

    QStringList m_names;
    // The table covers the first m_indexed names.
    mutable int m_indexed = 0;
    // The distinct folded parts, each ended by a 0, and the places in them in sorted order.
    mutable std::vector<char16_t> m_parts;
    mutable std::vector<uint32_t> m_places;
};
