/*
 * Creates a FIFO at the given path with mkfifo and, only if that succeeded, starts a thread that
 * keeps opening it for writing so that any reader is released. The destructor sets the stop flag
 * and joins the thread.
 */
#include "FifoWitness.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoWitness::FifoWitness(const QString &path) : m_path(QFile::encodeName(path))
{
    m_created = mkfifo(m_path.constData(), 0600) == 0;
    if (m_created)
        m_writer = std::thread([this] { offerToWrite(); });
}

FifoWitness::~FifoWitness()
{
    m_stop = true;
    if (m_writer.joinable())
        m_writer.join();
}

// A non-blocking open for writing succeeds only while a reader has the FIFO open.
void FifoWitness::offerToWrite()
{
    while (!m_stop) {
        const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_opened = true;
            ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
