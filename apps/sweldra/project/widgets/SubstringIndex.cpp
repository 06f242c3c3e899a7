#include "project/widgets/SubstringIndex.h"

#include <QSet>

#include <algorithm>

namespace {

// Names added since the table was made that are looked through one by one.
constexpr int untabledAllowance = 256;

} // namespace

void SubstringIndex::assign(const QStringList &names)
{
    m_names = names;
    m_indexed = 0;
    m_parts.clear();
    m_places.clear();
}

void SubstringIndex::append(const QString &name)
{
    m_names << name;
}

void SubstringIndex::removeAll(const QString &name)
{
    if (m_names.removeAll(name) > 0)
        assign(QStringList(m_names));
}

QString SubstringIndex::folded(const QString &text)
{
    // Code point by code point, as QString folds a surrogate pair.
    QString out;
    out.reserve(text.size());
    const QChar *c = text.constData();
    const QChar *end = c + text.size();
    while (c < end) {
        uint code = c->unicode();
        if (c->isHighSurrogate() && c + 1 < end && (c + 1)->isLowSurrogate()) {
            code = QChar::surrogateToUcs4(*c, *(c + 1));
            ++c;
        }
        ++c;
        code = QChar::toCaseFolded(code);
        if (QChar::requiresSurrogates(code)) {
            out += QChar(QChar::highSurrogate(code));
            out += QChar(QChar::lowSurrogate(code));
        } else {
            out += QChar(ushort(code));
        }
    }
    return out;
}

void SubstringIndex::build() const
{
    m_parts.clear();
    m_places.clear();
    // A text without a slash lies inside one part of a name; each distinct part once.
    QSet<QString> seen;
    for (const QString &name : m_names) {
        for (const QString &part : folded(name).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (seen.contains(part))
                continue;
            seen.insert(part);
            for (int i = 0; i < part.size(); ++i) {
                m_places.push_back(uint32_t(m_parts.size()));
                m_parts.push_back(char16_t(part.at(i).unicode()));
            }
            m_parts.push_back(0);
        }
    }
    const char16_t *text = m_parts.data();
    // Compared up to the end of their part, which the 0 ends.
    std::sort(m_places.begin(), m_places.end(), [text](uint32_t a, uint32_t b) {
        const char16_t *x = text + a;
        const char16_t *y = text + b;
        while (*x == *y && *x != 0) {
            ++x;
            ++y;
        }
        return *x < *y;
    });
    m_indexed = m_names.size();
}

bool SubstringIndex::inTable(const QString &foldedText) const
{
    const char16_t *text = m_parts.data();
    const auto *wanted = reinterpret_cast<const char16_t *>(foldedText.utf16());
    const int length = foldedText.size();
    // Negative, 0 or positive as the place's text sorts before, starts with or after the text.
    const auto order = [&](uint32_t place) {
        const char16_t *x = text + place;
        for (int i = 0; i < length; ++i, ++x) {
            if (*x != wanted[i])
                return *x < wanted[i] ? -1 : 1;
        }
        return 0;
    };
    const auto first = std::partition_point(
        m_places.begin(), m_places.end(), [&](uint32_t place) { return order(place) < 0; });
    return first != m_places.end() && order(*first) == 0;
}

bool SubstringIndex::anyContains(const QString &text) const
{
    if (text.isEmpty())
        return !m_names.isEmpty();
    if (m_names.size() - m_indexed > untabledAllowance + m_indexed / 8)
        build();
    for (int i = m_indexed; i < m_names.size(); ++i) {
        if (m_names.at(i).contains(text, Qt::CaseInsensitive))
            return true;
    }
    if (text.contains(QLatin1Char('/'))) {
        for (int i = 0; i < m_indexed; ++i) {
            if (m_names.at(i).contains(text, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }
    return m_indexed > 0 && inTable(folded(text));
}
