/*
 * Runs blocking D-Bus steps over a private libdbus connection, each bounded by a steady-clock
 * deadline. open() connects and sends Hello by hand. call() and the bus helpers turn Qt values
 * into a message, and send() either flushes it or hands its pending call to waitFor(), which pumps
 * the connection until an answer, the deadline or a disconnect. nextSignal() pumps the same
 * connection and pops queued messages until the wanted signal arrives. Before each wait, the
 * optional wait hook is told the deadline, and every failure comes back as a BusReply rather than
 * an exception.
 */
#include "platform/busclient.h"

#include "language/language.h"

#include <dbus/dbus.h>

#include <algorithm>

namespace {

using SteadyClock = std::chrono::steady_clock;

// The bus daemon's own interface, as documented at https://dbus.freedesktop.org/doc/
// ("Message Bus Messages").
constexpr char BusService[] = "org.freedesktop.DBus";
constexpr char BusPath[] = "/org/freedesktop/DBus";

/// Milliseconds left until the deadline, at least 0.
int millisecondsUntil(BusClient::Deadline deadline)
{
    // Convert to whole milliseconds first so that the clamp works on a plain count.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    // The upper bound keeps the count within int for libdbus timeouts. A deadline 250 ms ahead
    // gives 250, one already past gives 0, and one two days ahead gives 86,400,000.
    return int(std::clamp<qint64>(left.count(), 0, 24 * 3600 * 1000));
}

// Builds a non-Answered reply with empty values, so callers can return it directly on any error
// path.
BusReply failure(BusReply::Status status, const QString &name, const QString &message)
{
    BusReply reply;
    reply.status = status;
    reply.errorName = name;
    reply.errorMessage = message;
    return reply;
}

BusReply fromError(BusReply::Status status, const DBusError &error)
{
    return failure(status, QString::fromUtf8(error.name), QString::fromUtf8(error.message));
}

// Declared ahead because appendArgument and appendDictionary call each other for map arguments.
bool appendDictionary(DBusMessageIter *it, const QVariantMap &map);

bool appendArgument(DBusMessageIter *it, const QVariant &value)
{
    // Any type not listed below, such as double or qlonglong, returns false. call() then drops the
    // whole message with an invalid-arguments error.
    switch (value.typeId()) {
    case QMetaType::Bool: {
        const dbus_bool_t b = value.toBool();
        return dbus_message_iter_append_basic(it, DBUS_TYPE_BOOLEAN, &b);
    }
    case QMetaType::Int: {
        const dbus_int32_t i = value.toInt();
        return dbus_message_iter_append_basic(it, DBUS_TYPE_INT32, &i);
    }
    case QMetaType::UInt: {
        const dbus_uint32_t u = value.toUInt();
        return dbus_message_iter_append_basic(it, DBUS_TYPE_UINT32, &u);
    }
    case QMetaType::QString: {
        // The UTF-8 buffer must outlive the append, because libdbus takes a pointer to the char
        // pointer and copies the string during the call.
        const QByteArray utf8 = value.toString().toUtf8();
        const char *s = utf8.constData();
        return dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &s);
    }
    case QMetaType::QStringList: {
        DBusMessageIter array;
        // The container signature "s" fixes every element as a string, giving "as".
        if (!dbus_message_iter_open_container(it, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING,
                                              &array))
            return false;
        bool ok = true;
        for (const QString &item : value.toStringList())
            ok = ok && appendArgument(&array, item);
        return dbus_message_iter_close_container(it, &array) && ok;
    }
    case QMetaType::QVariantMap:
        return appendDictionary(it, value.toMap());
    default:
        return false;
    }
}

/// A map as a{sv}; each value one of the basic types above.
bool appendDictionary(DBusMessageIter *it, const QVariantMap &map)
{
    DBusMessageIter array;
    // Each entry is a string key and a variant value, so values of different types can share one
    // dictionary.
    if (!dbus_message_iter_open_container(it, DBUS_TYPE_ARRAY, "{sv}", &array))
        return false;
    bool ok = true;
    // The loop stops at the first unsupported value or failed append, and false is returned after
    // the array is closed.
    for (auto item = map.cbegin(); ok && item != map.cend(); ++item) {
        const char *signature = nullptr;
        switch (item.value().typeId()) {
        case QMetaType::Bool:
            signature = DBUS_TYPE_BOOLEAN_AS_STRING;
            break;
        case QMetaType::Int:
            signature = DBUS_TYPE_INT32_AS_STRING;
            break;
        case QMetaType::UInt:
            signature = DBUS_TYPE_UINT32_AS_STRING;
            break;
        case QMetaType::QString:
            signature = DBUS_TYPE_STRING_AS_STRING;
            break;
        default:
            ok = false;
            // With ok now false, the loop condition ends the iteration here. Nested lists or maps
            // are rejected as values.
            continue;
        }
        DBusMessageIter entry;
        DBusMessageIter variant;
        ok = dbus_message_iter_open_container(&array, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
             appendArgument(&entry, item.key()) &&
             dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant) &&
             appendArgument(&variant, item.value()) &&
             dbus_message_iter_close_container(&entry, &variant) &&
             dbus_message_iter_close_container(&array, &entry);
    }
    return dbus_message_iter_close_container(it, &array) && ok;
}

QVariant readArgument(DBusMessageIter *it)
{
    const int type = dbus_message_iter_get_arg_type(it);
    // All container kinds become a QVariantList of their items. A dict entry becomes a two-item
    // [key, value] list, so an a{sv} reads as a list of pairs.
    if (type == DBUS_TYPE_ARRAY || type == DBUS_TYPE_STRUCT || type == DBUS_TYPE_DICT_ENTRY ||
        type == DBUS_TYPE_VARIANT) {
        DBusMessageIter sub;
        dbus_message_iter_recurse(it, &sub);
        QVariantList items;
        while (dbus_message_iter_get_arg_type(&sub) != DBUS_TYPE_INVALID) {
            items << readArgument(&sub);
            dbus_message_iter_next(&sub);
        }
        if (type == DBUS_TYPE_VARIANT)
            return items.value(0);
        return items;
    }
    DBusBasicValue v{};
    // Any non-basic type not handled above gives an invalid QVariant rather than a failure.
    if (!dbus_type_is_basic(type))
        return {};
    dbus_message_iter_get_basic(it, &v);
    switch (type) {
    case DBUS_TYPE_BOOLEAN:
        return bool(v.bool_val);
    case DBUS_TYPE_BYTE:
        // Bytes and 16-bit integers widen to uint or int, so callers see only the types listed for
        // BusReply::values.
        return uint(v.byt);
    case DBUS_TYPE_INT16:
        return int(v.i16);
    case DBUS_TYPE_UINT16:
        return uint(v.u16);
    case DBUS_TYPE_INT32:
        return int(v.i32);
    case DBUS_TYPE_UINT32:
        return uint(v.u32);
    case DBUS_TYPE_INT64:
        return qlonglong(v.i64);
    case DBUS_TYPE_UINT64:
        return qulonglong(v.u64);
    case DBUS_TYPE_DOUBLE:
        return v.dbl;
    case DBUS_TYPE_STRING:
    case DBUS_TYPE_OBJECT_PATH:
    case DBUS_TYPE_SIGNATURE:
        return QString::fromUtf8(v.str);
    default:
        return {};
    }
}

BusReply readReply(DBusMessage *message)
{
    // An error message keeps its error name and text. Its arguments are not collected into values.
    if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_ERROR) {
        DBusError error;
        dbus_error_init(&error);
        dbus_set_error_from_message(&error, message);
        BusReply reply = fromError(BusReply::Status::Error, error);
        dbus_error_free(&error);
        return reply;
    }
    BusReply reply;
    DBusMessageIter it;
    // An answer with no arguments gives Answered with an empty values list.
    if (dbus_message_iter_init(message, &it)) {
        do
            reply.values << readArgument(&it);
        while (dbus_message_iter_next(&it));
    }
    return reply;
}

} // namespace

BusClient::~BusClient()
{
    // Any open connection is closed here, so destroying the client never leaves a private
    // connection behind.
    close();
}

void BusClient::close()
{
    if (!m_connection)
        return;
    // A private connection has to be closed before its last reference is dropped. Clearing the
    // pointer makes close() safe to call twice.
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
    m_connection = nullptr;
}

BusReply BusClient::open(const QString &address, Deadline deadline)
{
    // A second open() replaces the earlier connection rather than keeping both.
    close();
    if (m_onWait)
        m_onWait(deadline); // connect() itself may block on a socket that never accepts
    DBusError error;
    dbus_error_init(&error);
    // The private open has no timeout of its own, which is why the hook above is told the deadline
    // first.
    m_connection = dbus_connection_open_private(address.toUtf8().constData(), &error);
    if (!m_connection) {
        BusReply reply = fromError(BusReply::Status::Unreachable, error);
        dbus_error_free(&error);
        return reply;
    }
    // A broken connection then shows up as an Unreachable reply instead of ending the process.
    dbus_connection_set_exit_on_disconnect(m_connection, false);

    // Hello by hand: dbus_bus_register() would wait without a limit.
    DBusMessage *hello = dbus_message_new_method_call(BusService, BusPath, BusService, "Hello");
    // A Hello send that fails leaves the client closed, so later calls fail with Unreachable
    // instead of using an unregistered connection.
    BusReply reply = send(hello, true, deadline);
    if (!reply.ok()) {
        close();
        return reply;
    }
    // Hello's first out argument is the unique name, and libdbus records it as the connection's
    // name.
    dbus_bus_set_unique_name(m_connection, reply.values.value(0).toString().toUtf8().constData());
    return reply;
}

BusReply BusClient::call(const BusCall &call, Deadline deadline)
{
    // Without a connection nothing is built or sent, and the reply is Unreachable.
    if (!m_connection)
        return failure(BusReply::Status::Unreachable, QString::fromLatin1(DBUS_ERROR_DISCONNECTED),
                       Language::translate("BusClient", "没有连接"));
    DBusMessage *message = dbus_message_new_method_call(
        call.service.toUtf8().constData(), call.path.toUtf8().constData(),
        call.interface.toUtf8().constData(), call.method.toUtf8().constData());
    if (!message)
        return failure(BusReply::Status::Error, QString::fromLatin1(DBUS_ERROR_NO_MEMORY),
                       Language::translate("BusClient", "内存不足"));
    DBusMessageIter it;
    dbus_message_iter_init_append(message, &it);
    // Arguments are appended in order, and the first unsupported one frees the message and aborts
    // the call.
    for (const QVariant &arg : call.args) {
        if (!appendArgument(&it, arg)) {
            dbus_message_unref(message);
            return failure(BusReply::Status::Error, QString::fromLatin1(DBUS_ERROR_INVALID_ARGS),
                           Language::translate("BusClient", "不支持的参数类型"));
        }
    }
    // The flag tells the receiver not to answer, and send() then only waits until the message is
    // written.
    if (!call.expectReply)
        dbus_message_set_no_reply(message, true);
    return send(message, call.expectReply, deadline);
}

// The list is empty when the call fails or the answer has no first argument, so the caller has to
// check `reply` to tell failure from an empty bus.
QStringList BusClient::names(bool activatable, Deadline deadline, BusReply *reply)
{
    *reply =
        call({QString::fromLatin1(BusService),
              QString::fromLatin1(BusPath),
              QString::fromLatin1(BusService),
              activatable ? QStringLiteral("ListActivatableNames") : QStringLiteral("ListNames"),
              {}},
             deadline);
    QStringList names;
    // The "as" answer arrives as one QVariantList of strings in the first out argument.
    for (const QVariant &name : reply->values.value(0).toList())
        names << name.toString();
    return names;
}

BusReply BusClient::addMatch(const QString &rule, Deadline deadline)
{
    // The answer is awaited, so once it is ok the bus applies the rule before nextSignal() starts
    // waiting.
    return call({QString::fromLatin1(BusService),
                 QString::fromLatin1(BusPath),
                 QString::fromLatin1(BusService),
                 QStringLiteral("AddMatch"),
                 {rule}},
                deadline);
}

// send() owns `message` and drops its reference on every path. It assumes an open connection.
BusReply BusClient::send(DBusMessage *message, bool expectReply, Deadline deadline)
{
    if (m_onWait)
        m_onWait(deadline);
    if (!expectReply) {
        const bool queued = dbus_connection_send(m_connection, message, nullptr);
        dbus_message_unref(message);
        if (!queued)
            return failure(BusReply::Status::Unreachable,
                           QString::fromLatin1(DBUS_ERROR_DISCONNECTED),
                           Language::translate("BusClient", "连接已关闭"));
        // Writes go out only as read_write runs, so the loop pumps until the queue is empty, the
        // connection drops or the deadline passes. Each round waits at most the time left.
        while (dbus_connection_get_is_connected(m_connection) &&
               dbus_connection_has_messages_to_send(m_connection)) {
            const int left = millisecondsUntil(deadline);
            if (left == 0)
                return failure(BusReply::Status::NoAnswer, QString::fromLatin1(DBUS_ERROR_TIMEOUT),
                               Language::translate("BusClient", "请求没能及时发出"));
            dbus_connection_read_write(m_connection, left);
        }
        // Data still queued here means the loop ended on a disconnect, not on a finished write.
        if (dbus_connection_has_messages_to_send(m_connection))
            return failure(BusReply::Status::Unreachable,
                           QString::fromLatin1(DBUS_ERROR_DISCONNECTED),
                           Language::translate("BusClient", "请求发出之前连接就关闭了"));
        return {};
    }
    DBusPendingCall *pending = nullptr;
    const bool queued =
        dbus_connection_send_with_reply(m_connection, message, &pending, DBUS_TIMEOUT_INFINITE);
    dbus_message_unref(message);
    if (!queued || !pending)
        return failure(BusReply::Status::Unreachable, QString::fromLatin1(DBUS_ERROR_DISCONNECTED),
                       Language::translate("BusClient", "连接已关闭"));
    BusReply reply = waitFor(pending, deadline);
    // The pending call is released only after waitFor() has stolen or cancelled its reply.
    dbus_pending_call_unref(pending);
    return reply;
}

BusReply BusClient::waitFor(DBusPendingCall *pending, Deadline deadline)
{
    // Pending calls complete only when the connection dispatches, hence
    // read_write_dispatch; each round waits no longer than the time left.
    while (!dbus_pending_call_get_completed(pending)) {
        const int left = millisecondsUntil(deadline);
        if (left == 0) {
            // Cancelling stops a late answer from completing this pending call after it has been
            // given up.
            dbus_pending_call_cancel(pending);
            return failure(BusReply::Status::NoAnswer, QString::fromLatin1(DBUS_ERROR_TIMEOUT),
                           Language::translate("BusClient", "没有及时应答"));
        }
        // Read_write_dispatch returns false once the connection is closed. The second check keeps
        // an answer that completed in that same round.
        if (!dbus_connection_read_write_dispatch(m_connection, left) &&
            !dbus_pending_call_get_completed(pending)) {
            dbus_pending_call_cancel(pending);
            return failure(BusReply::Status::Unreachable,
                           QString::fromLatin1(DBUS_ERROR_DISCONNECTED),
                           Language::translate("BusClient", "总线关闭了连接"));
        }
    }
    // The stolen reply now belongs to this function, so it is released once it has been read.
    DBusMessage *message = dbus_pending_call_steal_reply(pending);
    if (!message)
        return failure(BusReply::Status::Unreachable, QString::fromLatin1(DBUS_ERROR_DISCONNECTED),
                       Language::translate("BusClient", "总线关闭了连接"));
    BusReply reply = readReply(message);
    dbus_message_unref(message);
    return reply;
}

std::optional<QVariantList> BusClient::nextSignal(const QString &interface, const QString &member,
                                                  Deadline deadline, BusReply *reply)
{
    *reply = {};
    if (!m_connection) {
        *reply =
            failure(BusReply::Status::Unreachable, QString::fromLatin1(DBUS_ERROR_DISCONNECTED),
                    Language::translate("BusClient", "没有连接"));
        return std::nullopt;
    }
    const QByteArray wantedInterface = interface.toUtf8();
    const QByteArray wantedMember = member.toUtf8();
    for (;;) {
        // Messages already read come first; then wait for more, at most until the deadline.
        while (DBusMessage *message = dbus_connection_pop_message(m_connection)) {
            const bool wanted = dbus_message_is_signal(message, wantedInterface.constData(),
                                                       wantedMember.constData());
            const bool disconnected =
                dbus_message_is_signal(message, DBUS_INTERFACE_LOCAL, "Disconnected");
            std::optional<QVariantList> values;
            // A wanted signal with no arguments gives an engaged empty list, unlike the nullopt
            // returned on failure.
            if (wanted)
                values = readReply(message).values;
            dbus_message_unref(message);
            if (values)
                return values;
            // The local Disconnected signal ends the draining, and the check below then reports
            // Unreachable.
            if (disconnected)
                break;
        }
        if (!dbus_connection_get_is_connected(m_connection)) {
            *reply =
                failure(BusReply::Status::Unreachable, QString::fromLatin1(DBUS_ERROR_DISCONNECTED),
                        Language::translate("BusClient", "总线关闭了连接"));
            return std::nullopt;
        }
        const int left = millisecondsUntil(deadline);
        if (left == 0) {
            *reply = failure(BusReply::Status::NoAnswer, QString::fromLatin1(DBUS_ERROR_TIMEOUT),
                             Language::translate("BusClient", "没有及时应答"));
            return std::nullopt;
        }
        if (m_onWait)
            m_onWait(deadline);
        // Read_write only reads and writes, leaving new messages queued for the next round of
        // popping.
        dbus_connection_read_write(m_connection, left);
    }
}
