/*
 * Builds the message shown when a power-off or restart request fails. It has one line naming the
 * request and one naming who failed and how. For refusals and unreachable parties, the error name
 * and message follow, then any programs holding the request back, all joined with carriage
 * returns. embedded() pads the party's name so it sits right inside the Chinese sentence.
 */
#include "shutdown/powerfailuretext.h"

#include "language/language.h"

#include <QStringList>

namespace {

// The session manager's name carries the service taken from the failure; a party outside these
// cases gives an empty name.
QString partyName(const PowerFailure &f)
{
    switch (f.party) {
    case PowerParty::SessionBus:
        return Language::translate("PowerFailureText", "会话总线");
    case PowerParty::SessionManager:
        return Language::translate("PowerFailureText", "会话管理器 ") + f.service;
    case PowerParty::SystemBus:
        return Language::translate("PowerFailureText", "系统总线");
    case PowerParty::Logind:
        return QStringLiteral("systemd-logind");
    }
    return {};
}

/// The name between Chinese text, with a space on each side that is Latin.
QString embedded(const QString &name)
{
    // Latin ends get a space and Chinese ends none: "systemd-logind" becomes " systemd-logind ",
    // while a Chinese name stays as it is, and an empty name stays empty.
    QString s = name;
    if (!s.isEmpty() && s.back().unicode() < 0x80)
        s += QLatin1Char(' ');
    if (!s.isEmpty() && s.front().unicode() < 0x80)
        s.prepend(QLatin1Char(' '));
    return s;
}

} // namespace

QString powerFailureText(PowerRequest what, const PowerFailure &f)
{
    const bool off = what == PowerRequest::PowerOff;
    QStringList lines{off ? Language::translate("PowerFailureText", "无法关闭计算机。")
                          : Language::translate("PowerFailureText", "无法重新启动计算机。")};
    const QString party = embedded(partyName(f));
    switch (f.kind) {
    case PowerFailure::Kind::Refused:
        lines << Language::translate("PowerFailureText", "请求被%1拒绝：").arg(party).trimmed();
        break;
    case PowerFailure::Kind::Unreachable:
        lines << Language::translate("PowerFailureText", "无法连接%1：").arg(party).trimmed();
        break;
    case PowerFailure::Kind::NoAnswer:
        // The party opens this line, so trimmed() removes the leading space that embedded() gave a
        // Latin name.
        lines << Language::translate("PowerFailureText", "%1在 %2 秒内没有应答。")
                     .arg(party)
                     .arg(f.timeoutSeconds)
                     .trimmed();
        break;
    }
    // A party that never answered has no error name or message to report.
    if (f.kind != PowerFailure::Kind::NoAnswer) {
        if (!f.errorName.isEmpty())
            lines << f.errorName;
        if (!f.errorMessage.isEmpty())
            lines << f.errorMessage;
    }
    if (!f.inhibitors.isEmpty()) {
        lines << (off ? Language::translate("PowerFailureText", "阻止关机的程序：")
                      : Language::translate("PowerFailureText", "阻止重新启动的程序："));
        for (const PowerInhibitor &i : f.inhibitors)
            lines << (i.why.isEmpty()
                          ? i.who
                          : i.who + Language::translate("PowerFailureText", "：") + i.why);
    }
    return lines.join(QLatin1Char('\r'));
}
