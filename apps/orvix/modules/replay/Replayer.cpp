#include "modules/replay/Replayer.h"

#include "modules/replay/FileReader.h"

#include <QThread>

Replayer::Replayer(QObject *parent)
    : QObject(parent)
{
    Tvl::IO::registerDataMessageMetaTypes();
    qRegisterMetaType<ReplayItems>("ReplayItems");
    connect(this, &Replayer::requestStopThread, this, &Replayer::onStopRequested);
}

Replayer::~Replayer()
{
    stopReader();
}

void Replayer::setFiles(const QStringList &files, double speed, bool repeat)
{
    emit requestStopThread();
    m_files = files;
    m_speed = speed;
    m_repeat = repeat;
    m_index = -1;
}

void Replayer::setFiles(const QString &path)
{
    setFiles(QStringList { path }, m_speed, m_repeat);
}

bool Replayer::start()
{
    if (m_files.isEmpty())
        return false;
    m_index = 0;
    m_packetsThisPass = false;
    m_told.clear();
    startFile();
    emit replayStarted();
    return true;
}

void Replayer::onStopRequested()
{
    const bool wasReplaying = isReplaying();
    stopReader();
    m_index = -1;
    if (wasReplaying)
        emit replayFinished(false);
}

void Replayer::startFile()
{
    stopReader();
    const quint64 generation = m_generation;

    m_thread = std::make_unique<QThread>();
    m_reader = std::make_unique<FileReader>(m_files.at(m_index), m_speed);
    m_reader->moveToThread(m_thread.get());

    connect(m_thread.get(), &QThread::started, m_reader.get(), &FileReader::run);
    connect(m_reader.get(), &FileReader::messageRead, this,
        [this, generation](
            const Tvl::IO::DataMessage_Ptr &message) { onMessageRead(generation, message); });
    connect(m_reader.get(), &FileReader::itemsRead, this,
        [this, generation](const ReplayItems &items) { onItemsRead(generation, items); });
    connect(m_reader.get(), &FileReader::fileProblem, this,
        [this, generation](const QString &text) { onFileProblem(generation, text); });
    connect(m_reader.get(), &FileReader::finished, this,
        [this, generation] { onReaderFinished(generation); });

    m_thread->start(QThread::InheritPriority);
}

void Replayer::stopReader()
{
    ++m_generation;
    if (m_reader != nullptr)
        m_reader->stop();
    if (m_thread != nullptr) {
        m_thread->quit();
        m_thread->wait();
    }
    m_reader.reset();
    m_thread.reset();
}

void Replayer::onMessageRead(quint64 generation, const Tvl::IO::DataMessage_Ptr &message)
{
    if (generation != m_generation)
        return;
    m_packetsThisPass = true;
    emit hasNewMessage(message);
    emit requestNextMessage();
}

void Replayer::onItemsRead(quint64 generation, const ReplayItems &items)
{
    if (generation != m_generation)
        return;
    m_packetsThisPass = true;
    emit hasNewItems(items);
    emit requestNextMessage();
}

void Replayer::onFileProblem(quint64 generation, const QString &text)
{
    if (generation != m_generation || m_told.contains(text))
        return;
    m_told.insert(text);
    emit fileProblem(text);
}

void Replayer::onReaderFinished(quint64 generation)
{
    if (generation != m_generation)
        return;
    stopReader();

    if (m_index >= m_files.size() - 1) {
        emit passFinished();
        if (!m_repeat || !m_packetsThisPass) {
            m_index = -1;
            emit replayFinished(true);
            return;
        }
        m_index = -1;
        m_packetsThisPass = false;
    }
    ++m_index;
    startFile();
}
