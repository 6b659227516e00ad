#include "app/singleinstance.h"

#include "app/channelserver.h"
#include "app/displaytag.h"
#include "app/localconnection.h"
#include "app/socketpath.h"
#include "language/language.h"
#include "platform/filelock.h"
#include "settings/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString octal(mode_t mode)
{
    return QStringLiteral("0%1").arg(mode & 07777, 3, 8, QLatin1Char('0'));
}

/// Why an existing lock or socket file in a folder is not ours; "" when it
/// is, or when there is none.
QString fileDistrust(const QString &path, mode_t type)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? QString() : qt_error_string(errno);
    if ((st.st_mode & S_IFMT) != type)
        return Language::translate("SingleInstance", "%1 的类型不对").arg(QDir(path).dirName());
    if (st.st_uid != ::geteuid())
        return Language::translate("SingleInstance", "%1 属于用户 %2")
            .arg(QDir(path).dirName())
            .arg(st.st_uid);
    if (st.st_mode & 022)
        return Language::translate("SingleInstance", "别的用户可以写 %1，权限 %2")
            .arg(QDir(path).dirName(), octal(st.st_mode));
    return {};
}

/// The private folder in the temporary folder, made if missing.
QString temporaryFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/zirvel-%1").arg(::geteuid());
    ::mkdir(QFile::encodeName(folder).constData(), 0700); // an existing one is checked
    return folder;
}

/// The private folder in the user's cache folder, made if missing: a name
/// in the shared temporary folder can be taken first by anyone, this one
/// only by the user. One per machine, for a home shared between machines.
QString cacheFolder()
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    QString host = QSysInfo::machineHostName();
    for (QChar &c : host) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') &&
            c != QLatin1Char('.'))
            c = QLatin1Char('_');
    }
    const QString folder = cache + QStringLiteral("/zirvel/run-") + host;
    for (const QString &each : {cache, cache + QStringLiteral("/zirvel"), folder})
        ::mkdir(QFile::encodeName(each).constData(), 0700); // the last one is checked
    return folder;
}

/// A request: the arguments, the moment after which it is not to be carried
/// out, and the language to answer in.
QByteArray requestLine(const QStringList &arguments, qint64 deadline)
{
    const QJsonObject o{{QStringLiteral("args"), QJsonArray::fromStringList(arguments)},
                        {QStringLiteral("deadline"), double(deadline)},
                        {QStringLiteral("lang"), Language::current()}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

struct Request {
    QStringList arguments;
    std::optional<qint64> deadline; ///< none from a start of an older version
    QString language;               ///< empty from a start of an older version
};

std::optional<Request> readRequest(const QByteArray &line)
{
    const QJsonDocument doc = QJsonDocument::fromJson(line);
    if (!doc.isObject()) {
        // An older start sends the arguments alone.
        if (const std::optional<QStringList> arguments = CommandLine::requestFromJson(line))
            return Request{*arguments, std::nullopt, {}};
        return std::nullopt;
    }
    const QJsonValue args = doc.object().value(QStringLiteral("args"));
    const QJsonValue deadline = doc.object().value(QStringLiteral("deadline"));
    if (!args.isArray() || !deadline.isDouble())
        return std::nullopt;
    Request request{
        {}, qint64(deadline.toDouble()), doc.object().value(QStringLiteral("lang")).toString()};
    for (const QJsonValue &v : args.toArray()) {
        if (!v.isString())
            return std::nullopt;
        request.arguments << v.toString();
    }
    return request;
}

CommandLine::Reply notCarriedOut()
{
    return CommandLine::Reply::failure(
        CommandLine::Failure,
        Language::translate("SingleInstance",
                            "zirvel：正在运行的时钟没有在 %1 秒内回答，命令没有执行")
            .arg(SingleInstance::AnswerTimeMs / 1000));
}

CommandLine::Reply outcomeUnknown()
{
    return CommandLine::Reply::failure(
        CommandLine::Failure,
        Language::translate("SingleInstance",
                            "zirvel：正在运行的时钟接下了命令，却没有在 %1 秒内回答，"
                            "不知道命令是否已执行，请用 zirvel --status 查看")
            .arg((SingleInstance::AnswerTimeMs + SingleInstance::GraceMs) / 1000));
}

CommandLine::Reply tooBusy()
{
    return CommandLine::Reply::failure(
        CommandLine::Failure,
        Language::translate("SingleInstance", "zirvel：正在运行的时钟忙不过来，命令没有执行"));
}

} // namespace

SingleInstance::SingleInstance(const QString &name, QObject *parent)
    : QObject(parent),
      m_name(
          QStringLiteral("%1-%2-%3").arg(name).arg(::geteuid()).arg(displayTag(qgetenv("DISPLAY"))))
{
    chooseFolder();
}

SingleInstance::~SingleInstance()
{
    delete m_server;
}

void SingleInstance::chooseFolder()
{
    QStringList refused;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    m_runtimeUnusable = runtime.isEmpty();
    // The temporary one and the cache one are made only when needed.
    std::vector<std::function<QString()>> folders;
    if (!runtime.isEmpty())
        folders.emplace_back([runtime] { return runtime; });
    folders.emplace_back(temporaryFolder);
    folders.emplace_back(cacheFolder);
    for (size_t i = 0; i < folders.size(); ++i) {
        const QString folder = folders[i]();
        const QString base = folder + QLatin1Char('/') + m_name;
        QString problem = PrivateFolder::distrust(folder);
        if (problem.isEmpty())
            problem = fileDistrust(base + QStringLiteral(".lock"), S_IFREG);
        if (problem.isEmpty())
            problem = fileDistrust(base + QStringLiteral(".socket"), S_IFSOCK);
        if (problem.isEmpty()) {
            m_base = base;
            if (!refused.isEmpty())
                m_warning =
                    Language::translate("SingleInstance", "不使用 %1；改用 %2")
                        .arg(refused.join(Language::translate("SingleInstance", "，也不使用 ")),
                             folder);
            return;
        }
        if (i == 0 && !runtime.isEmpty())
            m_runtimeUnusable = true;
        refused << Language::translate("SingleInstance", "%1（%2）").arg(folder, problem);
    }
    m_warning = Language::translate("SingleInstance", "不使用 %1；启动时不查找已在运行的时钟")
                    .arg(refused.join(Language::translate("SingleInstance", "，也不使用 ")));
}

bool SingleInstance::claim()
{
    if (m_base.isEmpty())
        return true;
    const QString lockPath = m_base + QStringLiteral(".lock");
    // Held only while its holder lives: a file left by a clock that crashed
    // (empty, old or holding anything) is taken at once.
    m_lock = std::make_unique<FileLock>(lockPath, std::chrono::milliseconds(500));
    if (m_lock->isLocked()) {
        listen();
        return true;
    }
    if (m_lock->state() == FileLock::State::Held)
        return false; // a clock is running
    m_lock.reset();
    m_warning = Language::translate("SingleInstance", "无法锁定 %1；启动时不查找已在运行的时钟")
                    .arg(lockPath);
    m_base.clear();
    return true;
}

void SingleInstance::silenceRuntimeFolderWarnings()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: ")) &&
                (message.contains(QLatin1String("runtime directory")) ||
                 message.contains(QLatin1String("XDG_RUNTIME_DIR"))))
                return;
            if (previous)
                previous(type, context, message);
        });
}

void SingleInstance::listen()
{
    const QString socket = m_base + QStringLiteral(".socket");
    m_socketPath = std::make_unique<SocketPath>(socket);
    m_server = new ChannelServer(this);
    m_server->setRefusal(tooBusy().toJson() + '\n');
    const QString problem = m_socketPath->name().isEmpty() ? m_socketPath->error()
                                                           : m_server->listen(m_socketPath->name());
    if (!problem.isEmpty()) {
        // Still the only instance; raising it and commands just won't work.
        m_warning =
            Language::translate("SingleInstance",
                                "无法在 %1 上接收请求（%2）；之后的启动和命令找不到这个时钟")
                .arg(socket, problem);
        return;
    }
    // A later start writes its request as one line of JSON and reads one
    // line back. One that hangs up without a word (an older version) only
    // wants the clock in front.
    connect(m_server, &ChannelServer::connected, this, [this](LocalConnection *client) {
        auto *buffer = new QByteArray;
        connect(client, &QObject::destroyed, this, [buffer] { delete buffer; });
        connect(client, &LocalConnection::readyRead, client, [this, client, buffer] {
            if (client->property("answered").toBool()) {
                client->readAll();
                return;
            }
            *buffer += client->readAll();
            if (buffer->size() > 64 * 1024) {
                client->abort();
                return;
            }
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0)
                return;
            const QByteArray request = buffer->left(end);
            buffer->clear();
            client->setProperty("answered", true);
            answer(client, request);
        });
        connect(client, &LocalConnection::disconnected, client, [this, client] {
            if (!client->property("answered").toBool() && !ChannelServer::expired(client))
                requestActivation();
            client->deleteLater();
        });
    });
}

// Bringing the clock to the front runs window code that may turn the event
// loop (and so delete the connection being served): it runs afterwards, once
// however many starts asked meanwhile.
void SingleInstance::requestActivation()
{
    if (m_activationQueued)
        return;
    m_activationQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_activationQueued = false;
            emit activationRequested();
        },
        Qt::QueuedConnection);
}

void SingleInstance::answer(LocalConnection *client, const QByteArray &line)
{
    CommandLine::Reply reply;
    const std::optional<Request> request = readRequest(line);
    // The answer in the language of the terminal that asked.
    const Language::Scope language(request && !request->language.isEmpty() ? request->language
                                                                           : Language::current());
    if (!request) {
        reply = CommandLine::Reply::failure(
            CommandLine::Usage,
            Language::translate("SingleInstance", "zirvel：正在运行的时钟看不懂这个请求"));
    } else if (request->deadline && monotonicMs() >= *request->deadline) {
        // Taken up too late: the start that sent it has said, or will say,
        // that it was not carried out.
        reply = notCarriedOut();
    } else if (request->arguments.isEmpty() || !m_handler) {
        requestActivation();
    } else {
        reply = m_handler(request->arguments);
    }
    client->write(reply.toJson() + '\n');
    client->disconnectFromServer();
}

bool SingleInstance::notifyRunning()
{
    const std::optional<CommandLine::Reply> reply = send({}, AnswerTimeMs);
    return reply && reply->exitCode == CommandLine::Success;
}

std::optional<CommandLine::Reply> SingleInstance::send(const QStringList &arguments, int waitMs)
{
    if (m_base.isEmpty())
        return std::nullopt;
    const qint64 deadline = monotonicMs() + waitMs;
    const SocketPath path(m_base + QStringLiteral(".socket"));
    if (path.name().isEmpty())
        return std::nullopt; // no clock can listen there either
    LocalClient socket;
    switch (socket.connect(path.name(), deadline)) {
    case LocalClient::Connect::Connected:
        break;
    case LocalClient::Connect::NoServer:
        return std::nullopt; // nobody listening: no clock runs
    case LocalClient::Connect::NotAccepted:
        // Listening but not accepting: one runs and is stuck, and has
        // nothing of this command.
        return notCarriedOut();
    }
    socket.write(requestLine(arguments, deadline));
    QByteArray answer;
    if (!socket.readLine(answer, deadline)) {
        // Not read by the deadline: the clock will refuse it when it does.
        if (socket.isConnected() && socket.unread() > 0)
            return notCarriedOut();
        // Read in time, so perhaps being carried out: wait for the answer.
        if (!socket.readLine(answer, deadline + GraceMs))
            return outcomeUnknown();
    }
    const std::optional<CommandLine::Reply> reply =
        CommandLine::Reply::fromJson(answer.left(answer.indexOf('\n')));
    return reply ? *reply : outcomeUnknown();
}
