#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

/// One end of a local stream connection (AF_UNIX) on a descriptor of our
/// own, driven by the event loop: what arrives is read as it comes
/// (readyRead()), what is written goes out as the socket takes it. The
/// toolkit's network module would do the same, at the price of loading it
/// and its security libraries into a program that talks only to itself.
class LocalConnection : public QObject {
    Q_OBJECT
public:
    /// Takes over `fd`, a connected, non-blocking socket.
    explicit LocalConnection(int fd, QObject *parent = nullptr);
    ~LocalConnection() override;

    bool isOpen() const { return m_fd >= 0; }
    /// What has arrived and was not read yet.
    QByteArray readAll();
    /// Sends `data` after whatever is still waiting to go.
    void write(const QByteArray &data);
    /// Closes once everything written has gone; disconnected() then.
    void disconnectFromServer();
    /// Closes now, dropping what was not sent; disconnected() then.
    void abort();

signals:
    void readyRead();
    /// The connection is closed: by the other side, by an error, or here.
    void disconnected();

private:
    void readWaiting();
    void sendWaiting();
    void close();

    int m_fd = -1;
    QSocketNotifier *m_reading = nullptr;
    QSocketNotifier *m_writing = nullptr;
    QByteArray m_in;
    QByteArray m_out;
    bool m_closeWhenSent = false;
};

/// The client's side of a connection, for a process that waits for the
/// answer: each step gives up at a deadline (milliseconds of the monotonic
/// clock, as monotonicMs()).
class LocalClient {
public:
    enum class Connect { Connected, NoServer, NotAccepted };

    LocalClient() = default;
    ~LocalClient();
    LocalClient(const LocalClient &) = delete;
    LocalClient &operator=(const LocalClient &) = delete;

    /// NoServer: nothing listens at `path` (no file, or nobody behind it).
    /// NotAccepted: something listens, and did not take the connection
    /// before the deadline, or the connection failed otherwise.
    Connect connect(const QByteArray &path, qint64 deadline);
    /// Queues `data` to be sent by the waits below.
    void write(const QByteArray &data) { m_out += data; }
    /// Sends what is queued and reads into `line` until it holds a line
    /// feed (true), the deadline passes or the connection ends (false).
    bool readLine(QByteArray &line, qint64 deadline);
    bool isConnected() const { return m_fd >= 0 && !m_ended; }
    /// Bytes of the request the other side has not read yet.
    int unread() const;

private:
    int m_fd = -1;
    bool m_ended = false;
    QByteArray m_out;
};

/// Milliseconds of the monotonic clock.
qint64 monotonicMs();
