/*
 * Uses lstat to decide whether a path is a real directory owned by the effective user with no
 * group or other permission bits. It returns an empty string when every check passes, otherwise a
 * translated reason.
 */
#include "settings/privatefolder.h"

#include "language/language.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFolder {

QString distrust(const QString &path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return qt_error_string(errno);
    // lstat does not follow links, so a link is reported as itself before the directory test.
    if (S_ISLNK(st.st_mode))
        return Language::translate("PrivateFolder", "它是一个链接");
    if (!S_ISDIR(st.st_mode))
        return Language::translate("PrivateFolder", "它不是文件夹");
    if (st.st_uid != ::geteuid())
        return Language::translate("PrivateFolder", "它属于用户 %1").arg(st.st_uid);
    // Mode 0755 fails here because 0755 & 077 = 055; the reason shows the mode in octal, padded to
    // three digits after a leading 0, as "0755".
    if (st.st_mode & 077)
        return Language::translate("PrivateFolder", "别的用户可以使用它，权限 0%1")
            .arg(st.st_mode & 07777, 3, 8, QLatin1Char('0'));
    return {};
}

} // namespace PrivateFolder
