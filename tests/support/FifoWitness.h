#pragma once

#include <QString>

#include <atomic>
#include <thread>

// A FIFO for code that must never open one, and a witness of whether anything did. Opening a FIFO
// to read waits for a writer for good; the witness keeps offering to be that writer and then
// closes at once, so code that wrongly opens the FIFO reads an empty input and the test ends with
// a failure instead of hanging.
class FifoWitness
{
public:
    explicit FifoWitness(const QString &path);
    ~FifoWitness();
    FifoWitness(const FifoWitness &) = delete;
    FifoWitness &operator=(const FifoWitness &) = delete;

    bool created() const { return m_created; }
    bool openedForReading() const { return m_opened; }

private:
    void offerToWrite();

    QByteArray m_path;
    bool m_created = false;
    std::atomic<bool> m_opened{false};
    std::atomic<bool> m_stop{false};
    std::thread m_writer;
};
