<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>欢迎反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>欢迎使用 Zirvel！本程序完全免费，可以自由使用和传播。如果您喜欢它，欢迎参与改进：修正错误、完善功能、绘制图片都很有帮助。
遇到问题或有建议，请在项目的问题页面报告。</source>
        <translation>Welcome to Zirvel! It is free to use and share. If you like it, help improve it: bug fixes, features and artwork all help.
Problems or ideas? Please report them on the project&apos;s issue page.</translation>
    </message>
</context>
<context>
    <name>AlarmDialog</name>
    <message>
        <source>闹钟</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>定时器设置</source>
        <translation>Alarm settings</translation>
    </message>
    <message>
        <source>设置时间</source>
        <translation>Set time</translation>
    </message>
    <message>
        <source>时：</source>
        <translation>Hour:</translation>
    </message>
    <message>
        <source>分：</source>
        <translation>Min:</translation>
    </message>
    <message>
        <source>提示信息:</source>
        <translation>Message:</translation>
    </message>
    <message>
        <source>开启闹钟</source>
        <translation>Alarm on</translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>AlarmPopup</name>
    <message>
        <source>闹钟</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>现在时间：</source>
        <translation>Time now:</translation>
    </message>
    <message>
        <source>确 定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>提示信息：</source>
        <translation>Message:</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>磁盘已满</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>磁盘配额已用完</source>
        <translation>The disk quota is used up</translation>
    </message>
</context>
<context>
    <name>AutostartEntry</name>
    <message>
        <source>没有存放启动项的文件夹</source>
        <translation>There is no folder for autostart entries</translation>
    </message>
    <message>
        <source>启动项的名字不能作文件名</source>
        <translation>The autostart entry&apos;s name cannot be used as a file name</translation>
    </message>
    <message>
        <source>程序的路径含有启动项不能保存的字符</source>
        <translation>The program&apos;s path contains characters that an autostart entry cannot hold</translation>
    </message>
</context>
<context>
    <name>BusClient</name>
    <message>
        <source>没有连接</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>不支持的参数类型</source>
        <translation>Unsupported argument type</translation>
    </message>
    <message>
        <source>连接已关闭</source>
        <translation>The connection is closed</translation>
    </message>
    <message>
        <source>请求没能及时发出</source>
        <translation>The request could not be sent in time</translation>
    </message>
    <message>
        <source>请求发出之前连接就关闭了</source>
        <translation>The connection closed before the request was sent</translation>
    </message>
    <message>
        <source>没有及时应答</source>
        <translation>No answer in time</translation>
    </message>
    <message>
        <source>总线关闭了连接</source>
        <translation>The bus closed the connection</translation>
    </message>
</context>
<context>
    <name>CanberraSoundPlayer</name>
    <message>
        <source>无法加载声音库 %1（%2）</source>
        <translation>cannot load the sound library %1 (%2)</translation>
    </message>
    <message>
        <source>声音服务报告“%1”</source>
        <translation>the sound service reported &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>CdDoorText</name>
    <message>
        <source>找不到光驱设备</source>
        <translation>No CD drive was found</translation>
    </message>
    <message>
        <source>设备不存在或没有就绪</source>
        <translation>The device does not exist or is not ready</translation>
    </message>
    <message>
        <source>没有访问该设备的权限</source>
        <translation>No permission to access the device</translation>
    </message>
    <message>
        <source>设备正忙或已被锁定</source>
        <translation>The device is busy or locked</translation>
    </message>
    <message>
        <source>驱动器中没有光盘</source>
        <translation>There is no disc in the drive</translation>
    </message>
    <message>
        <source>该设备不支持此操作</source>
        <translation>The device does not support this operation</translation>
    </message>
    <message>
        <source>输入/输出错误</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>只读文件系统</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>系统错误（错误码 %1）</source>
        <translation>System error (code %1)</translation>
    </message>
    <message>
        <source>无法弹出光驱</source>
        <translation>Cannot open the CD tray</translation>
    </message>
    <message>
        <source>无法关闭光驱</source>
        <translation>Cannot close the CD tray</translation>
    </message>
    <message>
        <source>%1：%2<byte value="xd"/>原因：%3</source>
        <translation>%1: %2<byte value="xd"/>Reason: %3</translation>
    </message>
</context>
<context>
    <name>ChannelServer</name>
    <message>
        <source>套接字的名称太长</source>
        <translation>the socket name is too long</translation>
    </message>
</context>
<context>
    <name>ChimePopup</name>
    <message>
        <source>整点报时</source>
        <translation>Hourly chime</translation>
    </message>
    <message>
        <source>现在时间：</source>
        <translation>Time now:</translation>
    </message>
    <message>
        <source>确 定(O)</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>HH:MM 或 off</source>
        <translation>HH:MM or off</translation>
    </message>
    <message>
        <source>on 或 off</source>
        <translation>on or off</translation>
    </message>
    <message>
        <source>zirvel：</source>
        <translation>zirvel: </translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>HH:MM（时 0–23，分 0–59，整数）</source>
        <translation>HH:MM (hour 0–23, minute 0–59, whole numbers)</translation>
    </message>
    <message>
        <source>多余的参数 %1，可用的选项见 zirvel --help</source>
        <translation>unexpected argument %1; see zirvel --help for the options</translation>
    </message>
    <message>
        <source>未知的选项 %1，可用的选项见 zirvel --help</source>
        <translation>unknown option %1; see zirvel --help for the options</translation>
    </message>
    <message>
        <source>%1 只能给一次</source>
        <translation>%1 can be given only once</translation>
    </message>
    <message>
        <source>%1 缺少值，应为 %2</source>
        <translation>%1 is missing its value; expected %2</translation>
    </message>
    <message>
        <source>%1 不带值</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>%1 和 %2 不能同时使用，一次只给一个命令</source>
        <translation>%1 and %2 cannot be used together; give one command at a time</translation>
    </message>
    <message>
        <source>%1 的值 %2 不对，应为 %3或 off</source>
        <translation>invalid value %2 for %1; expected %3 or off</translation>
    </message>
    <message>
        <source>%1 的值 %2 不对，应为 on 或 off</source>
        <translation>invalid value %2 for %1; expected on or off</translation>
    </message>
    <message>
        <source>%1 的值 %2 不对，应为 %3</source>
        <translation>invalid value %2 for %1; expected %3</translation>
    </message>
    <message>
        <source>%1 的值 %2 不对，应为 0 到 %3 的整数分钟</source>
        <translation>invalid value %2 for %1; expected a whole number of minutes from 0 to %3</translation>
    </message>
    <message>
        <source>--message 只能与 --alarm HH:MM 一起使用</source>
        <translation>--message can only be used with --alarm HH:MM</translation>
    </message>
    <message>
        <source>--daily 只能与 --shutdown-at HH:MM 一起使用</source>
        <translation>--daily can only be used with --shutdown-at HH:MM</translation>
    </message>
    <message>
        <source>--no-prompt 只能与 --shutdown-at HH:MM 或 --shutdown-in MINUTES 一起使用</source>
        <translation>--no-prompt can only be used with --shutdown-at HH:MM or --shutdown-in MINUTES</translation>
    </message>
    <message>
        <source>zirvel                                   启动时钟（已在运行时把它调到前面）
zirvel --alarm HH:MM [--message TEXT]    设置每日闹钟并打开它
zirvel --alarm off                       关闭闹钟（时间和提示信息保留）
zirvel --chime on|off                    打开或关闭整点报时
zirvel --shutdown-at HH:MM [--daily] [--no-prompt]
                                         在这个时间关机：一次（下一次到这个时间时），或每天
zirvel --shutdown-in MINUTES [--no-prompt]
                                         MINUTES（0–1440）分钟后关机，精确到秒，一次
zirvel --cancel                          取消定时关机，包括正在倒计时的警告
zirvel --status                          列出设定了什么，每项一行“键&lt;TAB&gt;值”，供脚本读取：
                                         alarm、alarm-message、chime、shutdown（时间、&quot;daily&quot; 或 &quot;once&quot;、&quot;no-prompt&quot;），
                                         以及 &quot;running&quot; yes/no
zirvel --show | --hide | --quit          显示时钟窗口、隐藏到任务栏，或退出时钟
zirvel --help | --version
</source>
        <translation>zirvel                                   start the clock (or raise the running one)
zirvel --alarm HH:MM [--message TEXT]    set the daily alarm and switch it on
zirvel --alarm off                       switch the alarm off (its time and message stay)
zirvel --chime on|off                    switch the hourly chime on or off
zirvel --shutdown-at HH:MM [--daily] [--no-prompt]
                                         shut down at that time: once (the next time that time
                                         comes), or every day
zirvel --shutdown-in MINUTES [--no-prompt]
                                         shut down MINUTES (0–1440) minutes from now, to the
                                         second, once
zirvel --cancel                          cancel a scheduled shutdown, including a warning
                                         already counting down
zirvel --status                          print what is set, one &quot;key&lt;TAB&gt;value&quot; line each,
                                         for scripts: alarm, alarm-message, chime, shutdown
                                         (time, &quot;daily&quot; or &quot;once&quot;, &quot;no-prompt&quot;), and
                                         &quot;running&quot; yes/no
zirvel --show | --hide | --quit          show the clock&apos;s window, hide it to the tray, or quit
zirvel --help | --version
</translation>
    </message>
</context>
<context>
    <name>CommandLock</name>
    <message>
        <source>zirvel：另一个 zirvel 命令一直占着设置文件 %1</source>
        <translation>zirvel: another zirvel command keeps holding the settings file %1</translation>
    </message>
</context>
<context>
    <name>CommandRunner</name>
    <message>
        <source>zirvel：</source>
        <translation>zirvel: </translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>zirvel：无法隐藏到任务栏：没有通知区域可放图标</source>
        <translation>zirvel: cannot hide to the tray: there is no notification area for the icon</translation>
    </message>
</context>
<context>
    <name>CommandStore</name>
    <message>
        <source>无法写入设置文件 %1</source>
        <translation>cannot write the settings file %1</translation>
    </message>
    <message>
        <source>zirvel：</source>
        <translation>zirvel: </translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>每天 %1</source>
        <translation>daily at %1</translation>
    </message>
    <message>
        <source>%1 %2，一次</source>
        <translation>%1 %2, once</translation>
    </message>
    <message>
        <source>定时关机：%1，%2
</source>
        <translation>Scheduled shutdown: %1, %2
</translation>
    </message>
    <message>
        <source>不提示直接关机</source>
        <translation>without warning</translation>
    </message>
    <message>
        <source>关机前提示 60 秒</source>
        <translation>with a 60-second warning</translation>
    </message>
    <message>
        <source>闹钟：每天 %1，已开启
</source>
        <translation>Alarm: daily at %1, on
</translation>
    </message>
    <message>
        <source>闹钟：已关闭
</source>
        <translation>Alarm: off
</translation>
    </message>
    <message>
        <source>整点报时：已开启
</source>
        <translation>Hourly chime: on
</translation>
    </message>
    <message>
        <source>整点报时：已关闭
</source>
        <translation>Hourly chime: off
</translation>
    </message>
    <message>
        <source>定时关机：已取消
</source>
        <translation>Scheduled shutdown: cancelled
</translation>
    </message>
</context>
<context>
    <name>DateTimeSettings</name>
    <message>
        <source>打开错误，请重试！</source>
        <translation>Could not open the date and time settings. Please try again.</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>没有可以显示时钟的显示器（DISPLAY 没有设置）</source>
        <translation>there is no display to show the clock on (DISPLAY is not set)</translation>
    </message>
    <message>
        <source>无法连接到显示 %1</source>
        <translation>cannot connect to display %1</translation>
    </message>
</context>
<context>
    <name>LunarCli</name>
    <message>
        <source>%1；用法见 zirvel-lunar --help</source>
        <extracomment>A wrong command line: %1 what is wrong.</extracomment>
        <translation>%1; try &apos;zirvel-lunar --help&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; 不是 1900-01-31 至 2101-01-28 之间的日期（YYYY-MM-DD）</source>
        <extracomment>%1 the argument as given.</extracomment>
        <translation>&apos;%1&apos; is not a date from 1900-01-31 to 2101-01-28 (YYYY-MM-DD)</translation>
    </message>
    <message>
        <source>--range 需要两个日期：FROM 和 TO</source>
        <translation>--range needs two dates, FROM and TO</translation>
    </message>
    <message>
        <source>FROM 晚于 TO</source>
        <translation>FROM is after TO</translation>
    </message>
    <message>
        <source>参数太多</source>
        <translation>too many arguments</translation>
    </message>
    <message>
        <source>未知选项 &apos;%1&apos;</source>
        <extracomment>%1 the option as given.</extracomment>
        <translation>unknown option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>无法写出输出：%1</source>
        <extracomment>%1 the system&apos;s reason, e.g. &quot;No space left on device&quot;.</extracomment>
        <translation>cannot write the output: %1</translation>
    </message>
    <message>
        <source>用法：zirvel-lunar [YYYY-MM-DD]
      zirvel-lunar --range FROM TO

显示 Zirvel 时钟的日期提示：星期、公历日期和农历日期，默认为今天，
也可以指定日期，例如：
  $ zirvel-lunar 2006-01-13
  %1

  --range FROM TO  从 FROM 到 TO（含）每天一行，字段以 TAB 分隔：
                   日期、农历年、农历月（闰月为负数）、农历日、提示文字
  --help           显示本说明

日期格式为 YYYY-MM-DD，范围 1900-01-31 至 2101-01-28（农历 1900 至 2100 年）。
日期格式错误或超出范围时出错（退出状态 2）；输出无法写出时也出错（退出状态 1）。
</source>
        <extracomment>%1 the example date&apos;s tooltip.</extracomment>
        <translation>Usage: zirvel-lunar [YYYY-MM-DD]
       zirvel-lunar --range FROM TO

Prints the date tooltip of the Zirvel clock: weekday, Gregorian date and
Chinese lunar date, for today or for the given date, e.g.
  $ zirvel-lunar 2006-01-13
  %1

  --range FROM TO  one line per day from FROM to TO (inclusive), fields separated
                   by a TAB: date, lunar year, lunar month (negative for a leap
                   month), lunar day, tooltip text
  --help           this text

Dates are YYYY-MM-DD from 1900-01-31 to 2101-01-28 (the lunar years 1900 to 2100).
A malformed or out-of-range date is an error (exit status 2); output that
cannot be written is an error too (exit status 1).
</translation>
    </message>
</context>
<context>
    <name>LunarText</name>
    <message>
        <source>星期一</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>星期二</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>星期三</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>星期四</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>星期五</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>星期六</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>星期日</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source> 公历：%1年%2月%3日</source>
        <extracomment>The date tooltip&apos;s Gregorian part, after the weekday: %1 year, %2 month, %3 day (digits).</extracomment>
        <translation>, %1-%2-%3</translation>
    </message>
    <message>
        <source> 农历：%1%2年(%3)</source>
        <extracomment>The date tooltip&apos;s lunar year, after the Gregorian part and before the lunar month and day: %1 heavenly stem, %2 earthly branch, %3 zodiac animal.</extracomment>
        <translation>, lunar %1%2 year (%3), </translation>
    </message>
    <message>
        <source>%1%2</source>
        <extracomment>The lunar month and day: %1 month name, %2 day name.</extracomment>
        <translation>%1, day %2</translation>
    </message>
    <message>
        <source>闰%1</source>
        <extracomment>A leap lunar month: %1 the name of the month it repeats.</extracomment>
        <translation>leap %1</translation>
    </message>
    <message>
        <source>甲</source>
        <translation>Jia</translation>
    </message>
    <message>
        <source>乙</source>
        <translation>Yi</translation>
    </message>
    <message>
        <source>丙</source>
        <translation>Bing</translation>
    </message>
    <message>
        <source>丁</source>
        <translation>Ding</translation>
    </message>
    <message>
        <source>戊</source>
        <translation>Wu</translation>
    </message>
    <message>
        <source>己</source>
        <translation>Ji</translation>
    </message>
    <message>
        <source>庚</source>
        <translation>Geng</translation>
    </message>
    <message>
        <source>辛</source>
        <translation>Xin</translation>
    </message>
    <message>
        <source>壬</source>
        <translation>Ren</translation>
    </message>
    <message>
        <source>癸</source>
        <translation>Gui</translation>
    </message>
    <message>
        <source>子</source>
        <translation>zi</translation>
    </message>
    <message>
        <source>丑</source>
        <translation>chou</translation>
    </message>
    <message>
        <source>寅</source>
        <translation>yin</translation>
    </message>
    <message>
        <source>卯</source>
        <translation>mao</translation>
    </message>
    <message>
        <source>辰</source>
        <translation>chen</translation>
    </message>
    <message>
        <source>巳</source>
        <translation>si</translation>
    </message>
    <message>
        <source>午</source>
        <translation>wu</translation>
    </message>
    <message>
        <source>未</source>
        <translation>wei</translation>
    </message>
    <message>
        <source>申</source>
        <translation>shen</translation>
    </message>
    <message>
        <source>酉</source>
        <translation>you</translation>
    </message>
    <message>
        <source>戌</source>
        <translation>xu</translation>
    </message>
    <message>
        <source>亥</source>
        <translation>hai</translation>
    </message>
    <message>
        <source>鼠</source>
        <translation>Rat</translation>
    </message>
    <message>
        <source>牛</source>
        <translation>Ox</translation>
    </message>
    <message>
        <source>虎</source>
        <translation>Tiger</translation>
    </message>
    <message>
        <source>兔</source>
        <translation>Rabbit</translation>
    </message>
    <message>
        <source>龙</source>
        <translation>Dragon</translation>
    </message>
    <message>
        <source>蛇</source>
        <translation>Snake</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Horse</translation>
    </message>
    <message>
        <source>羊</source>
        <translation>Goat</translation>
    </message>
    <message>
        <source>猴</source>
        <translation>Monkey</translation>
    </message>
    <message>
        <source>鸡</source>
        <translation>Rooster</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>Dog</translation>
    </message>
    <message>
        <source>猪</source>
        <translation>Pig</translation>
    </message>
    <message>
        <source>正月</source>
        <translation>1st month</translation>
    </message>
    <message>
        <source>二月</source>
        <translation>2nd month</translation>
    </message>
    <message>
        <source>三月</source>
        <translation>3rd month</translation>
    </message>
    <message>
        <source>四月</source>
        <translation>4th month</translation>
    </message>
    <message>
        <source>五月</source>
        <translation>5th month</translation>
    </message>
    <message>
        <source>六月</source>
        <translation>6th month</translation>
    </message>
    <message>
        <source>七月</source>
        <translation>7th month</translation>
    </message>
    <message>
        <source>八月</source>
        <translation>8th month</translation>
    </message>
    <message>
        <source>九月</source>
        <translation>9th month</translation>
    </message>
    <message>
        <source>十月</source>
        <translation>10th month</translation>
    </message>
    <message>
        <source>十一月</source>
        <translation>11th month</translation>
    </message>
    <message>
        <source>腊月</source>
        <translation>12th month</translation>
    </message>
    <message>
        <source>初一</source>
        <translation>1</translation>
    </message>
    <message>
        <source>初二</source>
        <translation>2</translation>
    </message>
    <message>
        <source>初三</source>
        <translation>3</translation>
    </message>
    <message>
        <source>初四</source>
        <translation>4</translation>
    </message>
    <message>
        <source>初五</source>
        <translation>5</translation>
    </message>
    <message>
        <source>初六</source>
        <translation>6</translation>
    </message>
    <message>
        <source>初七</source>
        <translation>7</translation>
    </message>
    <message>
        <source>初八</source>
        <translation>8</translation>
    </message>
    <message>
        <source>初九</source>
        <translation>9</translation>
    </message>
    <message>
        <source>初十</source>
        <translation>10</translation>
    </message>
    <message>
        <source>十一</source>
        <translation>11</translation>
    </message>
    <message>
        <source>十二</source>
        <translation>12</translation>
    </message>
    <message>
        <source>十三</source>
        <translation>13</translation>
    </message>
    <message>
        <source>十四</source>
        <translation>14</translation>
    </message>
    <message>
        <source>十五</source>
        <translation>15</translation>
    </message>
    <message>
        <source>十六</source>
        <translation>16</translation>
    </message>
    <message>
        <source>十七</source>
        <translation>17</translation>
    </message>
    <message>
        <source>十八</source>
        <translation>18</translation>
    </message>
    <message>
        <source>十九</source>
        <translation>19</translation>
    </message>
    <message>
        <source>二十</source>
        <translation>20</translation>
    </message>
    <message>
        <source>廿一</source>
        <translation>21</translation>
    </message>
    <message>
        <source>廿二</source>
        <translation>22</translation>
    </message>
    <message>
        <source>廿三</source>
        <translation>23</translation>
    </message>
    <message>
        <source>廿四</source>
        <translation>24</translation>
    </message>
    <message>
        <source>廿五</source>
        <translation>25</translation>
    </message>
    <message>
        <source>廿六</source>
        <translation>26</translation>
    </message>
    <message>
        <source>廿七</source>
        <translation>27</translation>
    </message>
    <message>
        <source>廿八</source>
        <translation>28</translation>
    </message>
    <message>
        <source>廿九</source>
        <translation>29</translation>
    </message>
    <message>
        <source>三十</source>
        <translation>30</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>zirvel：时钟没有在运行
</source>
        <translation>zirvel: the clock is not running
</translation>
    </message>
    <message>
        <source>（时钟没有在运行：设置已保存，时钟运行时才会生效）
</source>
        <translation>(The clock is not running: the setting is saved and takes effect once the clock runs.)
</translation>
    </message>
    <message>
        <source>zirvel：%1</source>
        <translation>zirvel: %1</translation>
    </message>
    <message>
        <source>zirvel：这个显示上已有一个时钟在运行，但它没有回答</source>
        <translation>zirvel: a clock is already running on this display, but it does not answer</translation>
    </message>
</context>
<context>
    <name>MissedNotice</name>
    <message>
        <source>错过的闹钟和定时关机</source>
        <translation>Missed alarm and shutdown</translation>
    </message>
    <message>
        <source>错过的闹钟</source>
        <translation>Missed alarm</translation>
    </message>
    <message>
        <source>未执行的定时关机</source>
        <translation>Scheduled shutdown not carried out</translation>
    </message>
    <message>
        <source>错过的闹钟：%1</source>
        <translation>Missed alarm: %1</translation>
    </message>
    <message>
        <source>错过的闹钟：%1 %2</source>
        <translation>Missed alarm: %1 %2</translation>
    </message>
    <message>
        <source>计算机处于睡眠状态</source>
        <translation>the computer was asleep</translation>
    </message>
    <message>
        <source>时钟当时没有运行</source>
        <translation>the clock was not running</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>now cancelled</translation>
    </message>
    <message>
        <source>下次照常执行</source>
        <translation>it runs again next time</translation>
    </message>
    <message>
        <source>定时关机 %1 未执行（%2），%3</source>
        <translation>Shutdown at %1 not carried out (%2); %3</translation>
    </message>
</context>
<context>
    <name>MissedNoticeWindow</name>
    <message>
        <source>错过的提醒</source>
        <translation>Missed reminders</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>闹钟</source>
        <translation>Alarm clock</translation>
    </message>
    <message>
        <source>选项设置</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>闹钟设置</source>
        <translation>Alarm settings</translation>
    </message>
    <message>
        <source>整点报时</source>
        <translation>Hourly chime</translation>
    </message>
    <message>
        <source>允许自动关机</source>
        <translation>Shutdown on</translation>
    </message>
    <message>
        <source>显示设置</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>最上层显示</source>
        <translation>On top</translation>
    </message>
    <message>
        <source>开机自动运行</source>
        <translation>Run at login</translation>
    </message>
    <message>
        <source>设置时间(&amp;T)</source>
        <translation>Set &amp;time</translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>PowerFailureText</name>
    <message>
        <source>会话总线</source>
        <translation>session bus</translation>
    </message>
    <message>
        <source>会话管理器 </source>
        <translation>session manager </translation>
    </message>
    <message>
        <source>系统总线</source>
        <translation>system bus</translation>
    </message>
    <message>
        <source>无法关闭计算机。</source>
        <translation>Could not shut down the computer.</translation>
    </message>
    <message>
        <source>无法重新启动计算机。</source>
        <translation>Could not restart the computer.</translation>
    </message>
    <message>
        <source>请求被%1拒绝：</source>
        <translation>The%1refused the request:</translation>
    </message>
    <message>
        <source>无法连接%1：</source>
        <translation>The connection to the%1failed:</translation>
    </message>
    <message>
        <source>%1在 %2 秒内没有应答。</source>
        <translation>The%1did not answer within %2 seconds.</translation>
    </message>
    <message>
        <source>阻止关机的程序：</source>
        <translation>Programs preventing shutdown:</translation>
    </message>
    <message>
        <source>阻止重新启动的程序：</source>
        <translation>Programs preventing restart:</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
</context>
<context>
    <name>PrivateFolder</name>
    <message>
        <source>它是一个链接</source>
        <translation>it is a symbolic link</translation>
    </message>
    <message>
        <source>它不是文件夹</source>
        <translation>it is not a folder</translation>
    </message>
    <message>
        <source>它属于用户 %1</source>
        <translation>it belongs to user %1</translation>
    </message>
    <message>
        <source>别的用户可以使用它，权限 0%1</source>
        <translation>other users can use it (permissions 0%1)</translation>
    </message>
</context>
<context>
    <name>QtMessageBoxes</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>RegistryPath</name>
    <message>
        <source>无法写入开机自动运行项 %1<byte value="xd"/>原因：%2<byte value="xd"/>原来的设置保持不变。</source>
        <translation>Cannot write the autostart entry %1<byte value="xd"/>Reason: %2<byte value="xd"/>The previous setting stays as it was.</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>这是一个文件夹，不是普通文件</source>
        <translation>This is a folder, not a regular file</translation>
    </message>
    <message>
        <source>这是一个命名管道，不是普通文件</source>
        <translation>This is a named pipe, not a regular file</translation>
    </message>
    <message>
        <source>这是一个套接字，不是普通文件</source>
        <translation>This is a socket, not a regular file</translation>
    </message>
    <message>
        <source>这是一个设备，不是普通文件</source>
        <translation>This is a device, not a regular file</translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation>This is not a regular file</translation>
    </message>
    <message>
        <source>文件大于 %1 字节</source>
        <translation>The file is larger than %1 bytes</translation>
    </message>
</context>
<context>
    <name>RingingPopup</name>
    <message>
        <source>找不到&lt;%1&gt;文件,请您检查程序目录下</source>
        <translation>Cannot find &lt;%1&gt;. Please check that the program&apos;s folder</translation>
    </message>
    <message>
        <source>是否有&lt;%1&gt;文件,如没有可以另外改名一 .WAV 文件</source>
        <translation>holds &lt;%1&gt;; if not, give another .WAV file that name</translation>
    </message>
    <message>
        <source> 拷到程序目录下即可</source>
        <translation>and copy it into the program&apos;s folder.</translation>
    </message>
    <message>
        <source>无法播放声音&lt;%1&gt;</source>
        <translation>Cannot play the sound &lt;%1&gt;</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>无法读取设置文件 %1<byte value="xd"/>原因：%2<byte value="xd"/>程序使用默认设置，更改将不会被保存。</source>
        <translation>Cannot read the settings file %1<byte value="xd"/>Reason: %2<byte value="xd"/>The program uses the default settings; changes will not be saved.</translation>
    </message>
    <message>
        <source>无法写入设置文件 %1<byte value="xd"/>原因：%2<byte value="xd"/>更改将不会被保存。</source>
        <translation>Cannot write the settings file %1<byte value="xd"/>Reason: %2<byte value="xd"/>Changes will not be saved.</translation>
    </message>
    <message>
        <source>无法在临时文件夹中建立工作副本</source>
        <translation>Cannot make a working copy in the temporary folder</translation>
    </message>
    <message>
        <source>无法将损坏的文件保留为 %1：%2</source>
        <translation>Cannot keep the damaged file as %1: %2</translation>
    </message>
    <message>
        <source>已保留了 %1 个损坏的文件，请先清理 %2</source>
        <translation>%1 damaged files have already been kept; please clean up %2 first</translation>
    </message>
</context>
<context>
    <name>ShutdownDialog</name>
    <message>
        <source>定时关机</source>
        <translation>Scheduled shutdown</translation>
    </message>
    <message>
        <source>定时关机设置</source>
        <translation>Scheduled shutdown settings</translation>
    </message>
    <message>
        <source>点</source>
        <translation>h</translation>
    </message>
    <message>
        <source>分将关机!</source>
        <translation>min</translation>
    </message>
    <message>
        <source>每天这个时候关机</source>
        <translation>Every day at this time</translation>
    </message>
    <message>
        <source>单击“确定”</source>
        <translation>Click OK:</translation>
    </message>
    <message>
        <source>分钟后将关闭计算机!</source>
        <translation>min to shutdown</translation>
    </message>
    <message>
        <source>请输入要关机的时间：</source>
        <translation>Shut down at:</translation>
    </message>
    <message>
        <source>倒计时开始:</source>
        <translation>Countdown:</translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>不提示直接关机</source>
        <translation>Skip the warning</translation>
    </message>
    <message>
        <source>开启定时关机</source>
        <translation>Shutdown on</translation>
    </message>
    <message>
        <source> 您可以选取其中的任一种方法设置关机的时间!</source>
        <translation>You can set the shutdown time either way.</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>ShutdownWarning</name>
    <message>
        <source>定时关机</source>
        <translation>Scheduled shutdown</translation>
    </message>
    <message>
        <source>立即关机</source>
        <translation>Shut down now</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>将在 %1 秒后关闭计算机</source>
        <translation>Shutting down in %1 seconds</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>%1 的类型不对</source>
        <translation>%1 is of the wrong type</translation>
    </message>
    <message>
        <source>%1 属于用户 %2</source>
        <translation>%1 belongs to user %2</translation>
    </message>
    <message>
        <source>别的用户可以写 %1，权限 %2</source>
        <translation>other users can write %1 (permissions %2)</translation>
    </message>
    <message>
        <source>zirvel：正在运行的时钟没有在 %1 秒内回答，命令没有执行</source>
        <translation>zirvel: the running clock did not answer within %1 seconds; the command was not carried out</translation>
    </message>
    <message>
        <source>zirvel：正在运行的时钟接下了命令，却没有在 %1 秒内回答，不知道命令是否已执行，请用 zirvel --status 查看</source>
        <translation>zirvel: the running clock took the command but did not answer within %1 seconds; whether it was carried out is unknown (check with zirvel --status)</translation>
    </message>
    <message>
        <source>zirvel：正在运行的时钟忙不过来，命令没有执行</source>
        <translation>zirvel: the running clock is too busy; the command was not carried out</translation>
    </message>
    <message>
        <source>不使用 %1；改用 %2</source>
        <translation>not using %1; using %2 instead</translation>
    </message>
    <message>
        <source>，也不使用 </source>
        <translation>, nor </translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>不使用 %1；启动时不查找已在运行的时钟</source>
        <translation>not using %1; starting without looking for a clock already running</translation>
    </message>
    <message>
        <source>无法锁定 %1；启动时不查找已在运行的时钟</source>
        <translation>cannot lock %1; starting without looking for a clock already running</translation>
    </message>
    <message>
        <source>无法在 %1 上接收请求（%2）；之后的启动和命令找不到这个时钟</source>
        <translation>cannot take requests on %1 (%2); later starts and commands will not find this clock</translation>
    </message>
    <message>
        <source>zirvel：正在运行的时钟看不懂这个请求</source>
        <translation>zirvel: the running clock does not understand this request</translation>
    </message>
</context>
<context>
    <name>TimeEntry</name>
    <message>
        <source>你的输入不合法,请输入(0-23)的数字!</source>
        <translation>Invalid input. Please enter a number from 0 to 23.</translation>
    </message>
    <message>
        <source>请输入小于24的数!</source>
        <translation>Please enter a number less than 24.</translation>
    </message>
    <message>
        <source>你的输入不合法,请输入(0-59)的数字!</source>
        <translation>Invalid input. Please enter a number from 0 to 59.</translation>
    </message>
    <message>
        <source>请输入小于60的数!</source>
        <translation>Please enter a number less than 60.</translation>
    </message>
    <message>
        <source>你的输入不正确，请输入时间!</source>
        <translation>Invalid input. Please enter a time.</translation>
    </message>
</context>
<context>
    <name>TrayController</name>
    <message>
        <source>不能创建图标!</source>
        <translation>Could not create the tray icon.</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>主程序菜单</source>
        <translation>Clock menu</translation>
    </message>
    <message>
        <source>关机设置...</source>
        <translation>Shutdown settings...</translation>
    </message>
    <message>
        <source>定时设置...</source>
        <translation>Alarm settings...</translation>
    </message>
    <message>
        <source>选项设置...</source>
        <translation>Options...</translation>
    </message>
    <message>
        <source>弹出光驱</source>
        <translation>Open CD tray</translation>
    </message>
    <message>
        <source>关闭光驱</source>
        <translation>Close CD tray</translation>
    </message>
    <message>
        <source>关闭计算机</source>
        <translation>Shut down</translation>
    </message>
    <message>
        <source>重新启动计算机</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>隐藏到任务栏</source>
        <translation>Hide to tray</translation>
    </message>
    <message>
        <source>关于...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>任务栏菜单</source>
        <translation>Tray menu</translation>
    </message>
    <message>
        <source>转换到主窗口</source>
        <translation>Show clock</translation>
    </message>
</context>
</TS>
