#pragma once
// A real named pipe where a file is expected. A reader that opens it waits
// for a writer, for ever: the guard lets such a reader go after a few
// seconds (it opens the pipe for writing, then closes it, so the reader sees
// an empty file) and remembers that it had to, so that a regression fails
// instead of hanging the test run.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <QFile>
#include <QString>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class Tube_Nomme {
public:
    explicit Tube_Nomme(const QString& chemin,
                        std::chrono::milliseconds delai = std::chrono::milliseconds(3000))
        : chemin_(QFile::encodeName(chemin)), cree_(::mkfifo(chemin_.constData(), 0644) == 0),
          garde_([this, delai] { Garde(delai); }) {}
    ~Tube_Nomme() {
        {
            const std::lock_guard<std::mutex> l(m_);
            fin_ = true;
        }
        cv_.notify_all();
        garde_.join();
    }
    Tube_Nomme(const Tube_Nomme&) = delete;
    Tube_Nomme& operator=(const Tube_Nomme&) = delete;

    bool Cree() const { return cree_; }
    // True when a reader was found waiting on the pipe and let go.
    bool A_Bloque() const {
        const std::lock_guard<std::mutex> l(m_);
        return bloque_;
    }

private:
    void Garde(std::chrono::milliseconds delai) {
        std::unique_lock<std::mutex> l(m_);
        if (cv_.wait_for(l, delai, [this] { return fin_; }))
            return;
        // From now on, every reader that opens the pipe is let go at once.
        while (!fin_) {
            l.unlock();
            // Succeeds only while someone has the pipe open for reading.
            const int fd = ::open(chemin_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            l.lock();
            if (fd >= 0)
                bloque_ = true;
            cv_.wait_for(l, std::chrono::milliseconds(50), [this] { return fin_; });
        }
    }

    const QByteArray chemin_;
    const bool cree_;
    mutable std::mutex m_;
    std::condition_variable cv_;
    bool fin_ = false;
    bool bloque_ = false;
    std::thread garde_;
};
