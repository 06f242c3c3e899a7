#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace Testing {

using DxfCodes = std::initializer_list<std::pair<int, const char *>>;

// A hand-written DXF drawing: an ENTITIES section of the given group codes and values.
class DxfText
{
public:
    DxfText() { add({ { 0, "SECTION" }, { 2, "ENTITIES" } }); }

    DxfText &add(DxfCodes codes)
    {
        for (const auto &code : codes)
            m_text += QByteArray::number(code.first) + '\n' + code.second + '\n';
        return *this;
    }

    void write(const QString &path) const
    {
        QFile file(path);
        const QByteArray text = m_text + "0\nENDSEC\n0\nEOF\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
    }

private:
    QByteArray m_text;
};

} // namespace Testing
