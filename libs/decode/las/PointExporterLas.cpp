/*
 * Feeds pings to one of four point wrappers, chosen in open() by mode, by the wanted compression
 * and, for updates, by the existing file's header. open() stores the path and the selection bits,
 * writePing turns these bits into the accepted and rejected switches, and close() lets the wrapper
 * complete its file. Error texts are copied out of the wrapper into m_error, because the wrapper
 * is destroyed on close and on a failed open.
 */
#include "decode/las/PointExporterLas.h"

#include "data/results/PingResult.h"
#include "decode/las/LasDirectUpdateWrapper.h"
#include "decode/las/LasDirectWriteWrapper.h"
#include "decode/las/LaszipUpdateWrapper.h"
#include "decode/las/LaszipWriteWrapper.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace Tvl::Decode {

namespace {

// Whether an existing file's header marks compressed points; an unreadable header goes the
// direct way, which reports why.
bool isCompressedFile(const QString &path)
{
    QFile file(path);
    LasHeader header;
    QString error;
    return file.open(QIODevice::ReadOnly) && LasDirectUpdateWrapper::readHeader(file, header, error)
        && header.compressed;
}

std::unique_ptr<ILasPointWrapper> makeWrapper(const QString &path, int mode, bool compressed)
{
    // An update follows the input's own compression; the compressed argument counts only for new
    // files.
    if (mode == IPointExporter::ModeUpdate) {
        if (isCompressedFile(path)) {
            return std::make_unique<LaszipUpdateWrapper>();
        }
        return std::make_unique<LasDirectUpdateWrapper>();
    }
    if (compressed) {
        return std::make_unique<LaszipWriteWrapper>(true);
    }
    return std::make_unique<LasDirectWriteWrapper>();
}

} // namespace

PointExporterLas::PointExporterLas(bool compressed)
    : m_compressed(compressed)
{
}

PointExporterLas::~PointExporterLas()
{
    close();
}

QString PointExporterLas::editFileName(const QString &input)
{
    // "/data/a.laz" gives "/data/EDIT_a.laz", and a bare "a.laz" gives "./EDIT_a.laz".
    const QFileInfo info(input);
    return info.path() + QStringLiteral("/EDIT_") + info.fileName();
}

QString PointExporterLas::defaultSuffix() const
{
    return m_compressed ? QStringLiteral("laz") : QStringLiteral("las");
}

bool PointExporterLas::open(const QString &path, int mode, int selection, bool /*singleOutput*/)
{
    if (isOpen()) {
        // Completes the earlier output; resetting a LaszipWriteWrapper alone would discard its
        // part file.
        close(CloseNormal);
    }
    m_wrapper.reset();
    m_error.clear();
    m_path = path;
    m_mode = mode;
    m_flags = selection;
    m_wrapper = makeWrapper(path, mode, m_compressed);
    bool ok = m_wrapper->isUsable();
    // An update needs its input at once and takes no reference position, hence the zeros.
    if (ok && mode == ModeUpdate) {
        ok = m_wrapper->openFile(path, 0.0, 0.0, 0.0);
    }
    if (!ok) {
        m_error = m_wrapper->errorText();
        m_wrapper.reset();
    }
    return ok;
}

bool PointExporterLas::isOpen() const
{
    // True as soon as a usable wrapper exists, so already before the first ping has created a
    // file.
    return m_wrapper && m_wrapper->isUsable();
}

bool PointExporterLas::writePing(const Data::PingResult &ping)
{
    // A ping without beams creates no file.
    if (!isOpen() || ping.beams.empty()) {
        return false;
    }
    // While the wrapper stays closed, for instance after a failed opening, the next ping with
    // beams tries again.
    if (!m_wrapper->isOpen() && m_wrapper->opensOnFirstPing()
        && !m_wrapper->openFile(m_path, ping.tdEasting, ping.tdNorthing, ping.tdHeight)) {
        m_error = m_wrapper->errorText();
        return false;
    }
    const bool ok = m_wrapper->writePing(
        ping, (m_flags & SelectAccepted) != 0, (m_flags & SelectRejected) != 0);
    if (!ok) {
        m_error = m_wrapper->errorText();
    }
    return ok;
}

bool PointExporterLas::updatePing(const Data::PingResult &ping)
{
    const bool ok = writePing(ping);
    if (!ok && !m_error.isEmpty())
        m_notes << m_error;
    return ok;
}

QStringList PointExporterLas::takeUpdateNotes()
{
    // Empties the list, so that each note is handed out once.
    return std::exchange(m_notes, QStringList());
}

bool PointExporterLas::close(int /*reason*/)
{
    bool ok = true;
    if (m_wrapper) {
        // Must come before the reset, which destroys the wrapper and with it the error text.
        ok = m_wrapper->closeFile();
        if (!ok) {
            m_error = m_wrapper->errorText();
        }
    }
    m_wrapper.reset();
    return ok;
}

} // namespace Tvl::Decode
