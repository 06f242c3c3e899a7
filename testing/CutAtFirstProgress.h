#pragma once

#include "util/IProgress.h"

#include <QFile>
#include <QString>

namespace Tvl::Testing {

// A progress that, at the first call of setProgress, cuts the file to a length as another
// program would while it is read.
class CutAtFirstProgress : public Util::IProgress
{
public:
    CutAtFirstProgress(const QString &path, qint64 length)
        : m_path(path)
        , m_length(length)
    { }
    bool setProgress(int) override
    {
        if (!m_cut)
            m_cut = QFile::resize(m_path, m_length);
        return false;
    }
    bool isCancelled() override { return false; }

private:
    QString m_path;
    qint64 m_length;
    bool m_cut = false;
};

} // namespace Tvl::Testing
