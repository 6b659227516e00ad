/*
 * Turns a failed open or close of the CD tray, with its errno, into a two-line message: the
 * command and device, then the reason.
 */
#include "tray/cddoortext.h"

#include "language/language.h"

#include <cerrno>

QString systemErrorText(int error)
{
    // Related error codes share one text, and any other code is shown with its number.
    switch (error) {
    case ENOENT:
        return Language::translate("CdDoorText", "找不到光驱设备");
    case ENODEV:
    case ENXIO:
        return Language::translate("CdDoorText", "设备不存在或没有就绪");
    case EACCES:
    case EPERM:
        return Language::translate("CdDoorText", "没有访问该设备的权限");
    case EBUSY:
        return Language::translate("CdDoorText", "设备正忙或已被锁定");
    case ENOMEDIUM:
        return Language::translate("CdDoorText", "驱动器中没有光盘");
    case ENOTTY:
    case EINVAL:
    case ENOSYS:
    case EOPNOTSUPP:
        return Language::translate("CdDoorText", "该设备不支持此操作");
    case EIO:
        return Language::translate("CdDoorText", "输入/输出错误");
    case EROFS:
        return Language::translate("CdDoorText", "只读文件系统");
    default:
        return Language::translate("CdDoorText", "系统错误（错误码 %1）").arg(error);
    }
}

QString cdDoorFailureText(CdDoorCommand command, const QString &device, int error)
{
    const QString what = command == CdDoorCommand::Open
                             ? Language::translate("CdDoorText", "无法弹出光驱")
                             : Language::translate("CdDoorText", "无法关闭光驱");
    // The two lines are separated by a carriage return, as in the power-failure texts.
    return Language::translate("CdDoorText", "%1：%2\r原因：%3")
        .arg(what, device, systemErrorText(error));
}
