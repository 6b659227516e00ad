/*
 * Non-blocking AF_UNIX stream plumbing on raw descriptors. LocalConnection is driven by two
 * QSocketNotifiers: the read notifier drains the socket into m_in and emits readyRead. Writes
 * queue in m_out and are pushed by sendWaiting, which enables the write notifier only while bytes
 * remain. LocalClient waits on the answer itself: connect retries a full listener queue and
 * readLine interleaves sending, receiving and poll, each until a deadline. Both rely on sendSome
 * and receiveSome, which never block and return false only on end of stream or a real error.
 */
#include "app/localconnection.h"

#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// Linux gives one code for a call that would block; EAGAIN covers both names.
static_assert(EAGAIN == EWOULDBLOCK);

qint64 monotonicMs()
{
    // steady_clock reads CLOCK_MONOTONIC on Linux: the same in every process.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {

/// Sends what it can of `out` without waiting; false when the connection failed.
bool sendSome(int fd, QByteArray &out)
{
    while (!out.isEmpty()) {
        const ssize_t sent =
            ::send(fd, out.constData(), size_t(out.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            // A partial send drops only the bytes that went out; the rest stay queued.
            out.remove(0, sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        // EAGAIN means the socket is full, not failed, so it returns true with bytes left in
        // `out`. A return of 0 or any other error gives false.
        return sent < 0 && errno == EAGAIN;
    }
    return true;
}

/// Reads what has arrived without waiting; false at the end of the
/// connection or on an error.
bool receiveSome(int fd, QByteArray &in)
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            in.append(buffer, got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // recv returning 0 is the peer's close. Bytes read before it are already appended, so the
        // caller still sees them.
        return got < 0 && errno == EAGAIN;
    }
}

} // namespace

LocalConnection::LocalConnection(int fd, QObject *parent) : QObject(parent), m_fd(fd)
{
    m_reading = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_reading, &QSocketNotifier::activated, this, &LocalConnection::readWaiting);
    m_writing = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    // Starts disabled, since a writable socket would fire continuously; sendWaiting enables it
    // only while m_out holds bytes.
    m_writing->setEnabled(false);
    connect(m_writing, &QSocketNotifier::activated, this, &LocalConnection::sendWaiting);
}

LocalConnection::~LocalConnection()
{
    // The notifiers go before the descriptor is closed, so none is left watching a closed or
    // reused descriptor.
    delete m_reading;
    delete m_writing;
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray LocalConnection::readAll()
{
    // Hands over the buffer and leaves m_in empty, so each byte is returned once.
    return std::exchange(m_in, {});
}

void LocalConnection::write(const QByteArray &data)
{
    // Writes after close are dropped silently.
    if (m_fd < 0)
        return;
    m_out += data;
    sendWaiting();
}

void LocalConnection::disconnectFromServer()
{
    // sendWaiting closes once m_out drains.
    m_closeWhenSent = true;
    if (m_out.isEmpty())
        close();
}

void LocalConnection::abort()
{
    m_out.clear();
    close();
}

void LocalConnection::readWaiting()
{
    const bool open = receiveSome(m_fd, m_in);
    // readyRead comes before disconnected, so data that arrived with the peer's close is still
    // delivered.
    if (!m_in.isEmpty())
        emit readyRead();
    if (!open)
        close();
}

void LocalConnection::sendWaiting()
{
    if (m_fd < 0)
        return;
    // A send failure drops the queue and closes at once.
    if (!sendSome(m_fd, m_out)) {
        abort();
        return;
    }
    m_writing->setEnabled(!m_out.isEmpty());
    if (m_out.isEmpty() && m_closeWhenSent)
        close();
}

void LocalConnection::close()
{
    // Repeated closes do nothing, so disconnected is emitted once.
    if (m_fd < 0)
        return;
    m_reading->setEnabled(false);
    m_writing->setEnabled(false);
    ::close(m_fd);
    m_fd = -1;
    emit disconnected();
}

LocalClient::~LocalClient()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

LocalClient::Connect LocalClient::connect(const QByteArray &path, qint64 deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for the terminating NUL, which the zeroed address already holds; on
    // Linux sun_path is 108 bytes, so 107 is the longest path.
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return Connect::NoServer;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    for (;;) {
        // Each attempt uses a fresh socket; a failed one is closed below.
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return Connect::NotAccepted;
        if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            return Connect::Connected;
        const int error = errno;
        ::close(m_fd);
        m_fd = -1;
        // ENOENT means no socket file, and ECONNREFUSED means nobody accepts at it.
        if (error == ENOENT || error == ECONNREFUSED)
            return Connect::NoServer;
        // EAGAIN: the listener's queue is full; it may take one in a moment.
        const qint64 left = deadline - monotonicMs();
        if ((error != EAGAIN && error != EINTR) || left <= 0)
            return Connect::NotAccepted;
        // Sleeps 20 ms, or less when the deadline is nearer: with 7 ms left it sleeps 7.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(left, 20)));
    }
}

bool LocalClient::readLine(QByteArray &line, qint64 deadline)
{
    while (!line.contains('\n')) {
        if (!isConnected())
            return false;
        // Read even when sending failed: a clock that turned the request
        // away wrote why before it closed.
        const bool sent = sendSome(m_fd, m_out);
        // m_ended makes isConnected false from here on. The call succeeds only if a full line came
        // in before the end.
        if (!receiveSome(m_fd, line) || !sent) {
            m_ended = true;
            return line.contains('\n');
        }
        if (line.contains('\n'))
            break;
        const qint64 left = deadline - monotonicMs();
        if (left <= 0)
            return false;
        // POLLOUT is asked for only while bytes wait, so an idle writable socket does not wake the
        // loop. The timeout is capped at 60000 ms so it fits an int, and the loop re-checks the
        // deadline after each wake.
        pollfd waiting{m_fd, short(POLLIN | (m_out.isEmpty() ? 0 : POLLOUT)), 0};
        ::poll(&waiting, 1, int(std::min<qint64>(left, 60'000)));
    }
    return true;
}

int LocalClient::unread() const
{
    int queued = 0;
    // Adds the bytes the kernel still queues to those not yet handed to it. When the descriptor is
    // closed or the ioctl fails, only m_out counts.
    if (m_fd < 0 || ::ioctl(m_fd, SIOCOUTQ, &queued) != 0)
        return int(m_out.size());
    return queued + int(m_out.size());
}
