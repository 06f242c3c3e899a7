#include "decode/export/PointExporterBBHSbe.h"

#include "data/results/PingResult.h"
#include "decode/formats/CodecBBHSbe.h"
#include "util/FileReplacement.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <map>

namespace Tvl::Decode {

namespace {

QString noLineName(size_t groupCount)
{
    return QStringLiteral("NoLine") + QString::number(groupCount + 1);
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).path();
}

} // namespace

class PointExporterBBHSbe::ImplBase
{
public:
    explicit ImplBase(int mode)
        : codec(mode)
    { }
    virtual ~ImplBase() = default;
    virtual QString outputFileName(
        const QString &name, const QString &lineName, bool rejectedSideFile)
        = 0;
    virtual bool open(const QString &path, int selection) = 0;
    virtual bool close(int reason) = 0;
    virtual bool isOpen() const = 0;
    virtual bool writePing(const Data::PingResult &ping) = 0;
    virtual void setSourceFile(const ExportSourceFile &source) = 0;

    // Why the last open, write or close failed.
    QString error;

protected:
    int codecSelection() const
    {
        return (selection & SelectAccepted ? ICodec::AcceptedBeams : 0)
            | (selection & SelectRejected ? ICodec::RejectedBeams : 0);
    }

    CodecBBHSbe codec;
    int selection = SelectAll;
};

class PointExporterBBHSbe::ImplSingleFile : public ImplBase
{
public:
    using ImplBase::ImplBase;

    QString outputFileName(const QString &name, const QString &, bool) override { return name; }

    bool open(const QString &path, int newSelection) override
    {
        selection = newSelection;
        file.close();
        failed = false;
        error.clear();
        file.setFileName(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return true;
        error = file.errorString();
        return false;
    }

    bool close(int /*reason*/) override
    {
        errno = 0;
        if (file.isOpen() && !file.flush())
            fail();
        const bool ok = !failed;
        file.close();
        failed = false;
        return ok;
    }

    bool isOpen() const override { return file.isOpen(); }

    void setSourceFile(const ExportSourceFile &source) override
    {
        pendingHeader.clear();
        if (!source.plannedLine.isEmpty())
            codec.encodeLineRecord(pendingHeader, 0.0, source.plannedLine);
    }

    bool writePing(const Data::PingResult &ping) override
    {
        QByteArray bytes;
        codec.encodePing(bytes, ping, codecSelection());
        if (bytes.isEmpty())
            return true;
        if (!pendingHeader.isEmpty()) {
            write(pendingHeader);
            pendingHeader.clear();
        }
        write(bytes);
        return !failed;
    }

private:
    void write(const QByteArray &bytes)
    {
        errno = 0;
        if (file.write(bytes) != bytes.size())
            fail();
    }

    void fail()
    {
        if (!failed)
            error = Util::writeFailureReason(file, errno);
        failed = true;
    }

    QFile file;
    QByteArray pendingHeader;
    bool failed = false;
};

class PointExporterBBHSbe::ImplFileByFile : public ImplBase
{
public:
    using ImplBase::ImplBase;

    QString outputFileName(
        const QString &name, const QString &lineName, bool rejectedSideFile) override
    {
        QString fileName = lineName.isEmpty() ? noLineName(groups.size()) : lineFileName(lineName);
        if (rejectedSideFile)
            fileName += QStringLiteral(".rejected");
        return folderOf(name) + QLatin1Char('/') + fileName;
    }

    bool open(const QString &path, int newSelection) override
    {
        selection = newSelection;
        if (outputPath.isEmpty())
            outputPath = path;
        opened = true;
        return true;
    }

    bool isOpen() const override { return opened; }

    void setSourceFile(const ExportSourceFile &source) override
    {
        const QString name = source.plannedLine.name.isEmpty() ? noLineName(groups.size())
                                                               : source.plannedLine.name;
        Group &group = groups[name];
        group.source = source;
        current = &group;
    }

    bool writePing(const Data::PingResult &ping) override
    {
        QByteArray bytes;
        codec.encodePing(bytes, ping, codecSelection());
        if (bytes.isEmpty())
            return true;
        if (current == nullptr) {
            // Pings before any source file belong to a line of no name.
            ExportSourceFile none;
            setSourceFile(none);
        }
        current->pings.push_back({ ping.time, bytes });
        return true;
    }

    bool close(int reason) override
    {
        bool ok = true;
        error.clear();
        if (reason == CloseNormal && !outputPath.isEmpty() && !groups.empty()) {
            for (auto &entry : groups) {
                std::stable_sort(entry.second.pings.begin(), entry.second.pings.end(),
                    [](const EncodedPing &a, const EncodedPing &b) { return a.time < b.time; });
                QCoreApplication::processEvents();
            }
            for (const auto &entry : groups) {
                if (!writeGroup(entry.first, entry.second))
                    ok = false;
            }
        }
        opened = false;
        return ok;
    }

private:
    struct EncodedPing
    {
        double time;
        QByteArray bytes;
    };
    struct Group
    {
        ExportSourceFile source;
        std::vector<EncodedPing> pings;
    };

    // A file that could not be written in full is removed; the error names it.
    bool writeGroup(const QString &lineName, const Group &group)
    {
        const QString fileName = lineFileName(lineName);
        // A name that would leave the chosen folder is not written.
        if (fileName.isEmpty())
            return false;
        QString path = folderOf(outputPath) + QLatin1Char('/') + fileName;
        if (selection == SelectRejected)
            path += QStringLiteral(".rejected");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            addError(path, file.errorString());
            return false;
        }
        bool ok = true;
        for (const EncodedPing &ping : group.pings) {
            errno = 0;
            if (ok && file.write(ping.bytes) != ping.bytes.size()) {
                addError(path, Util::writeFailureReason(file, errno));
                ok = false;
            }
            QCoreApplication::processEvents();
        }
        errno = 0;
        if (ok && !file.flush()) {
            addError(path, Util::writeFailureReason(file, errno));
            ok = false;
        }
        if (!ok) {
            // QFile::remove keeps a file whose closing flush fails, as it does on a full disk.
            file.close();
            QFile::remove(path);
        }
        return ok;
    }

    void addError(const QString &path, const QString &reason)
    {
        if (!error.isEmpty())
            error += QLatin1Char('\n');
        error += path + QStringLiteral(": ") + reason;
    }

    bool opened = false;
    QString outputPath;
    std::map<QString, Group> groups;
    Group *current = nullptr;
};

PointExporterBBHSbe::PointExporterBBHSbe(int codecMode)
    : m_mode(codecMode)
{ }

PointExporterBBHSbe::~PointExporterBBHSbe() = default;

QString PointExporterBBHSbe::lineFileName(const QString &lineName)
{
    static const QString invalid = QStringLiteral("<>:\"/\\|?*");
    QString name = lineName.trimmed();
    for (QChar &c : name) {
        if (c.unicode() < 32 || invalid.contains(c))
            c = QLatin1Char('_');
    }
    // Windows drops trailing dots and spaces; "." and ".." name folders.
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

PointExporterBBHSbe::ImplBase &PointExporterBBHSbe::strategy(bool singleOutput)
{
    if (!m_impl) {
        if (singleOutput)
            m_impl = std::make_unique<ImplSingleFile>(m_mode);
        else
            m_impl = std::make_unique<ImplFileByFile>(m_mode);
    }
    return *m_impl;
}

QString PointExporterBBHSbe::outputFileName(
    const QString &fileName, const QString &lineName, bool singleOutput, bool rejectedSideFile)
{
    return strategy(singleOutput).outputFileName(fileName, lineName, rejectedSideFile);
}

void PointExporterBBHSbe::setSourceFile(int /*fileId*/, const ExportSourceFile &source)
{
    if (isOpen())
        m_impl->setSourceFile(source);
}

bool PointExporterBBHSbe::open(const QString &path, int mode, int selection, bool singleOutput)
{
    if (mode != ModeCreate)
        return false;
    return strategy(singleOutput).open(path, selection);
}

bool PointExporterBBHSbe::isOpen() const
{
    return m_impl && m_impl->isOpen();
}

bool PointExporterBBHSbe::writePing(const Data::PingResult &ping)
{
    if (!isOpen() || ping.beams.empty())
        return false;
    return m_impl->writePing(ping);
}

bool PointExporterBBHSbe::close(int reason)
{
    if (!isOpen())
        return true;
    return m_impl->close(reason);
}

QString PointExporterBBHSbe::errorText() const
{
    return m_impl ? m_impl->error : QString();
}

} // namespace Tvl::Decode
