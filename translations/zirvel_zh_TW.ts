<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>关于</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>欢迎反馈</source>
        <translation>歡迎回饋</translation>
    </message>
    <message>
        <source>欢迎使用 Zirvel！本程序完全免费，可以自由使用和传播。如果您喜欢它，欢迎参与改进：修正错误、完善功能、绘制图片都很有帮助。
遇到问题或有建议，请在项目的问题页面报告。</source>
        <translation>歡迎使用 Zirvel！本程式完全免費，可以自由使用和散布。如果您喜歡它，歡迎參與改進：修正錯誤、完善功能、繪製圖片都很有幫助。
遇到問題或有建議，請在專案的問題頁面回報。</translation>
    </message>
</context>
<context>
    <name>AlarmDialog</name>
    <message>
        <source>闹钟</source>
        <translation>鬧鐘</translation>
    </message>
    <message>
        <source>定时器设置</source>
        <translation>定時器設定</translation>
    </message>
    <message>
        <source>设置时间</source>
        <translation>設定時間</translation>
    </message>
    <message>
        <source>时：</source>
        <translation>時：</translation>
    </message>
    <message>
        <source>分：</source>
        <translation>分：</translation>
    </message>
    <message>
        <source>提示信息:</source>
        <translation>提示訊息:</translation>
    </message>
    <message>
        <source>开启闹钟</source>
        <translation>開啟鬧鐘</translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation>確定(&amp;O)</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>AlarmPopup</name>
    <message>
        <source>闹钟</source>
        <translation>鬧鐘</translation>
    </message>
    <message>
        <source>现在时间：</source>
        <translation>現在時間：</translation>
    </message>
    <message>
        <source>确 定(&amp;O)</source>
        <translation>確 定(&amp;O)</translation>
    </message>
    <message>
        <source>提示信息：</source>
        <translation>提示訊息：</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>磁盘已满</source>
        <translation>磁碟已滿</translation>
    </message>
    <message>
        <source>磁盘配额已用完</source>
        <translation>磁碟配額已用完</translation>
    </message>
</context>
<context>
    <name>AutostartEntry</name>
    <message>
        <source>没有存放启动项的文件夹</source>
        <translation>沒有存放啟動項目的資料夾</translation>
    </message>
    <message>
        <source>启动项的名字不能作文件名</source>
        <translation>啟動項目的名稱不能作為檔名</translation>
    </message>
    <message>
        <source>程序的路径含有启动项不能保存的字符</source>
        <translation>程式的路徑含有啟動項目不能儲存的字元</translation>
    </message>
</context>
<context>
    <name>BusClient</name>
    <message>
        <source>没有连接</source>
        <translation>沒有連線</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>記憶體不足</translation>
    </message>
    <message>
        <source>不支持的参数类型</source>
        <translation>不支援的參數類型</translation>
    </message>
    <message>
        <source>连接已关闭</source>
        <translation>連線已關閉</translation>
    </message>
    <message>
        <source>请求没能及时发出</source>
        <translation>請求沒能及時送出</translation>
    </message>
    <message>
        <source>请求发出之前连接就关闭了</source>
        <translation>請求送出之前連線就關閉了</translation>
    </message>
    <message>
        <source>没有及时应答</source>
        <translation>沒有及時回應</translation>
    </message>
    <message>
        <source>总线关闭了连接</source>
        <translation>匯流排關閉了連線</translation>
    </message>
</context>
<context>
    <name>CanberraSoundPlayer</name>
    <message>
        <source>无法加载声音库 %1（%2）</source>
        <translation>無法載入音效程式庫 %1（%2）</translation>
    </message>
    <message>
        <source>声音服务报告“%1”</source>
        <translation>音效服務回報「%1」</translation>
    </message>
</context>
<context>
    <name>CdDoorText</name>
    <message>
        <source>找不到光驱设备</source>
        <translation>找不到光碟機裝置</translation>
    </message>
    <message>
        <source>设备不存在或没有就绪</source>
        <translation>裝置不存在或沒有就緒</translation>
    </message>
    <message>
        <source>没有访问该设备的权限</source>
        <translation>沒有存取該裝置的權限</translation>
    </message>
    <message>
        <source>设备正忙或已被锁定</source>
        <translation>裝置正忙或已被鎖定</translation>
    </message>
    <message>
        <source>驱动器中没有光盘</source>
        <translation>光碟機中沒有光碟</translation>
    </message>
    <message>
        <source>该设备不支持此操作</source>
        <translation>該裝置不支援此操作</translation>
    </message>
    <message>
        <source>输入/输出错误</source>
        <translation>輸入/輸出錯誤</translation>
    </message>
    <message>
        <source>只读文件系统</source>
        <translation>唯讀檔案系統</translation>
    </message>
    <message>
        <source>系统错误（错误码 %1）</source>
        <translation>系統錯誤（錯誤碼 %1）</translation>
    </message>
    <message>
        <source>无法弹出光驱</source>
        <translation>無法彈出光碟機</translation>
    </message>
    <message>
        <source>无法关闭光驱</source>
        <translation>無法關閉光碟機</translation>
    </message>
    <message>
        <source>%1：%2<byte value="xd"/>原因：%3</source>
        <translation>%1：%2<byte value="xd"/>原因：%3</translation>
    </message>
</context>
<context>
    <name>ChannelServer</name>
    <message>
        <source>套接字的名称太长</source>
        <translation>通訊端的名稱太長</translation>
    </message>
</context>
<context>
    <name>ChimePopup</name>
    <message>
        <source>整点报时</source>
        <translation>整點報時</translation>
    </message>
    <message>
        <source>现在时间：</source>
        <translation>現在時間：</translation>
    </message>
    <message>
        <source>确 定(O)</source>
        <translation>確 定(O)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>HH:MM 或 off</source>
        <translation>HH:MM 或 off</translation>
    </message>
    <message>
        <source>on 或 off</source>
        <translation>on 或 off</translation>
    </message>
    <message>
        <source>zirvel：</source>
        <translation>zirvel：</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>「%1」</translation>
    </message>
    <message>
        <source>HH:MM（时 0–23，分 0–59，整数）</source>
        <translation>HH:MM（時 0–23，分 0–59，整數）</translation>
    </message>
    <message>
        <source>多余的参数 %1，可用的选项见 zirvel --help</source>
        <translation>多餘的參數 %1，可用的選項見 zirvel --help</translation>
    </message>
    <message>
        <source>未知的选项 %1，可用的选项见 zirvel --help</source>
        <translation>未知的選項 %1，可用的選項見 zirvel --help</translation>
    </message>
    <message>
        <source>%1 只能给一次</source>
        <translation>%1 只能給一次</translation>
    </message>
    <message>
        <source>%1 缺少值，应为 %2</source>
        <translation>%1 缺少值，應為 %2</translation>
    </message>
    <message>
        <source>%1 不带值</source>
        <translation>%1 不帶值</translation>
    </message>
    <message>
        <source>%1 和 %2 不能同时使用，一次只给一个命令</source>
        <translation>%1 和 %2 不能同時使用，一次只給一個指令</translation>
    </message>
    <message>
        <source>%1 的值 %2 不对，应为 %3或 off</source>
        <translation>%1 的值 %2 不對，應為 %3或 off</translation>
    </message>
    <message>
        <source>%1 的值 %2 不对，应为 on 或 off</source>
        <translation>%1 的值 %2 不對，應為 on 或 off</translation>
    </message>
    <message>
        <source>%1 的值 %2 不对，应为 %3</source>
        <translation>%1 的值 %2 不對，應為 %3</translation>
    </message>
    <message>
        <source>%1 的值 %2 不对，应为 0 到 %3 的整数分钟</source>
        <translation>%1 的值 %2 不對，應為 0 到 %3 的整數分鐘</translation>
    </message>
    <message>
        <source>--message 只能与 --alarm HH:MM 一起使用</source>
        <translation>--message 只能與 --alarm HH:MM 一起使用</translation>
    </message>
    <message>
        <source>--daily 只能与 --shutdown-at HH:MM 一起使用</source>
        <translation>--daily 只能與 --shutdown-at HH:MM 一起使用</translation>
    </message>
    <message>
        <source>--no-prompt 只能与 --shutdown-at HH:MM 或 --shutdown-in MINUTES 一起使用</source>
        <translation>--no-prompt 只能與 --shutdown-at HH:MM 或 --shutdown-in MINUTES 一起使用</translation>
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
        <translation>zirvel                                   啟動時鐘（已在執行時把它調到前面）
zirvel --alarm HH:MM [--message TEXT]    設定每日鬧鐘並開啟它
zirvel --alarm off                       關閉鬧鐘（時間和提示訊息保留）
zirvel --chime on|off                    開啟或關閉整點報時
zirvel --shutdown-at HH:MM [--daily] [--no-prompt]
                                         在這個時間關機：一次（下一次到這個時間時），或每天
zirvel --shutdown-in MINUTES [--no-prompt]
                                         MINUTES（0–1440）分鐘後關機，精確到秒，一次
zirvel --cancel                          取消定時關機，包括正在倒數計時的警告
zirvel --status                          列出設定了什麼，每項一行「鍵&lt;TAB&gt;值」，供腳本讀取：
                                         alarm、alarm-message、chime、shutdown（時間、&quot;daily&quot; 或 &quot;once&quot;、&quot;no-prompt&quot;），
                                         以及 &quot;running&quot; yes/no
zirvel --show | --hide | --quit          顯示時鐘視窗、隱藏到工作列，或結束時鐘
zirvel --help | --version
</translation>
    </message>
</context>
<context>
    <name>CommandLock</name>
    <message>
        <source>zirvel：另一个 zirvel 命令一直占着设置文件 %1</source>
        <translation>zirvel：另一個 zirvel 指令一直佔著設定檔 %1</translation>
    </message>
</context>
<context>
    <name>CommandRunner</name>
    <message>
        <source>zirvel：</source>
        <translation>zirvel：</translation>
    </message>
    <message>
        <source>；</source>
        <translation>；</translation>
    </message>
    <message>
        <source>zirvel：无法隐藏到任务栏：没有通知区域可放图标</source>
        <translation>zirvel：無法隱藏到工作列：沒有通知區域可放圖示</translation>
    </message>
</context>
<context>
    <name>CommandStore</name>
    <message>
        <source>无法写入设置文件 %1</source>
        <translation>無法寫入設定檔 %1</translation>
    </message>
    <message>
        <source>zirvel：</source>
        <translation>zirvel：</translation>
    </message>
    <message>
        <source>；</source>
        <translation>；</translation>
    </message>
    <message>
        <source>每天 %1</source>
        <translation>每天 %1</translation>
    </message>
    <message>
        <source>%1 %2，一次</source>
        <translation>%1 %2，一次</translation>
    </message>
    <message>
        <source>定时关机：%1，%2
</source>
        <translation>定時關機：%1，%2
</translation>
    </message>
    <message>
        <source>不提示直接关机</source>
        <translation>不提示直接關機</translation>
    </message>
    <message>
        <source>关机前提示 60 秒</source>
        <translation>關機前提示 60 秒</translation>
    </message>
    <message>
        <source>闹钟：每天 %1，已开启
</source>
        <translation>鬧鐘：每天 %1，已開啟
</translation>
    </message>
    <message>
        <source>闹钟：已关闭
</source>
        <translation>鬧鐘：已關閉
</translation>
    </message>
    <message>
        <source>整点报时：已开启
</source>
        <translation>整點報時：已開啟
</translation>
    </message>
    <message>
        <source>整点报时：已关闭
</source>
        <translation>整點報時：已關閉
</translation>
    </message>
    <message>
        <source>定时关机：已取消
</source>
        <translation>定時關機：已取消
</translation>
    </message>
</context>
<context>
    <name>DateTimeSettings</name>
    <message>
        <source>打开错误，请重试！</source>
        <translation>開啟錯誤，請重試！</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>没有可以显示时钟的显示器（DISPLAY 没有设置）</source>
        <translation>沒有可以顯示時鐘的顯示器（DISPLAY 沒有設定）</translation>
    </message>
    <message>
        <source>无法连接到显示 %1</source>
        <translation>無法連線到顯示 %1</translation>
    </message>
</context>
<context>
    <name>LunarCli</name>
    <message>
        <source>%1；用法见 zirvel-lunar --help</source>
        <extracomment>A wrong command line: %1 what is wrong.</extracomment>
        <translation>%1；用法見 zirvel-lunar --help</translation>
    </message>
    <message>
        <source>&apos;%1&apos; 不是 1900-01-31 至 2101-01-28 之间的日期（YYYY-MM-DD）</source>
        <extracomment>%1 the argument as given.</extracomment>
        <translation>&apos;%1&apos; 不是 1900-01-31 至 2101-01-28 之間的日期（YYYY-MM-DD）</translation>
    </message>
    <message>
        <source>--range 需要两个日期：FROM 和 TO</source>
        <translation>--range 需要兩個日期：FROM 和 TO</translation>
    </message>
    <message>
        <source>FROM 晚于 TO</source>
        <translation>FROM 晚於 TO</translation>
    </message>
    <message>
        <source>参数太多</source>
        <translation>參數太多</translation>
    </message>
    <message>
        <source>未知选项 &apos;%1&apos;</source>
        <extracomment>%1 the option as given.</extracomment>
        <translation>未知選項 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>无法写出输出：%1</source>
        <extracomment>%1 the system&apos;s reason, e.g. &quot;No space left on device&quot;.</extracomment>
        <translation>無法寫出輸出：%1</translation>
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
        <translation>用法：zirvel-lunar [YYYY-MM-DD]
      zirvel-lunar --range FROM TO

顯示 Zirvel 時鐘的日期提示：星期、公曆日期和農曆日期，預設為今天，
也可以指定日期，例如：
  $ zirvel-lunar 2006-01-13
  %1

  --range FROM TO  從 FROM 到 TO（含）每天一行，欄位以 TAB 分隔：
                   日期、農曆年、農曆月（閏月為負數）、農曆日、提示文字
  --help           顯示本說明

日期格式為 YYYY-MM-DD，範圍 1900-01-31 至 2101-01-28（農曆 1900 至 2100 年）。
日期格式錯誤或超出範圍時出錯（結束狀態 2）；輸出無法寫出時也出錯（結束狀態 1）。
</translation>
    </message>
</context>
<context>
    <name>LunarText</name>
    <message>
        <source>星期一</source>
        <translation>星期一</translation>
    </message>
    <message>
        <source>星期二</source>
        <translation>星期二</translation>
    </message>
    <message>
        <source>星期三</source>
        <translation>星期三</translation>
    </message>
    <message>
        <source>星期四</source>
        <translation>星期四</translation>
    </message>
    <message>
        <source>星期五</source>
        <translation>星期五</translation>
    </message>
    <message>
        <source>星期六</source>
        <translation>星期六</translation>
    </message>
    <message>
        <source>星期日</source>
        <translation>星期日</translation>
    </message>
    <message>
        <source> 公历：%1年%2月%3日</source>
        <extracomment>The date tooltip&apos;s Gregorian part, after the weekday: %1 year, %2 month, %3 day (digits).</extracomment>
        <translation> 公曆：%1年%2月%3日</translation>
    </message>
    <message>
        <source> 农历：%1%2年(%3)</source>
        <extracomment>The date tooltip&apos;s lunar year, after the Gregorian part and before the lunar month and day: %1 heavenly stem, %2 earthly branch, %3 zodiac animal.</extracomment>
        <translation> 農曆：%1%2年(%3)</translation>
    </message>
    <message>
        <source>%1%2</source>
        <extracomment>The lunar month and day: %1 month name, %2 day name.</extracomment>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>闰%1</source>
        <extracomment>A leap lunar month: %1 the name of the month it repeats.</extracomment>
        <translation>閏%1</translation>
    </message>
    <message>
        <source>甲</source>
        <translation>甲</translation>
    </message>
    <message>
        <source>乙</source>
        <translation>乙</translation>
    </message>
    <message>
        <source>丙</source>
        <translation>丙</translation>
    </message>
    <message>
        <source>丁</source>
        <translation>丁</translation>
    </message>
    <message>
        <source>戊</source>
        <translation>戊</translation>
    </message>
    <message>
        <source>己</source>
        <translation>己</translation>
    </message>
    <message>
        <source>庚</source>
        <translation>庚</translation>
    </message>
    <message>
        <source>辛</source>
        <translation>辛</translation>
    </message>
    <message>
        <source>壬</source>
        <translation>壬</translation>
    </message>
    <message>
        <source>癸</source>
        <translation>癸</translation>
    </message>
    <message>
        <source>子</source>
        <translation>子</translation>
    </message>
    <message>
        <source>丑</source>
        <translation>丑</translation>
    </message>
    <message>
        <source>寅</source>
        <translation>寅</translation>
    </message>
    <message>
        <source>卯</source>
        <translation>卯</translation>
    </message>
    <message>
        <source>辰</source>
        <translation>辰</translation>
    </message>
    <message>
        <source>巳</source>
        <translation>巳</translation>
    </message>
    <message>
        <source>午</source>
        <translation>午</translation>
    </message>
    <message>
        <source>未</source>
        <translation>未</translation>
    </message>
    <message>
        <source>申</source>
        <translation>申</translation>
    </message>
    <message>
        <source>酉</source>
        <translation>酉</translation>
    </message>
    <message>
        <source>戌</source>
        <translation>戌</translation>
    </message>
    <message>
        <source>亥</source>
        <translation>亥</translation>
    </message>
    <message>
        <source>鼠</source>
        <translation>鼠</translation>
    </message>
    <message>
        <source>牛</source>
        <translation>牛</translation>
    </message>
    <message>
        <source>虎</source>
        <translation>虎</translation>
    </message>
    <message>
        <source>兔</source>
        <translation>兔</translation>
    </message>
    <message>
        <source>龙</source>
        <translation>龍</translation>
    </message>
    <message>
        <source>蛇</source>
        <translation>蛇</translation>
    </message>
    <message>
        <source>马</source>
        <translation>馬</translation>
    </message>
    <message>
        <source>羊</source>
        <translation>羊</translation>
    </message>
    <message>
        <source>猴</source>
        <translation>猴</translation>
    </message>
    <message>
        <source>鸡</source>
        <translation>雞</translation>
    </message>
    <message>
        <source>狗</source>
        <translation>狗</translation>
    </message>
    <message>
        <source>猪</source>
        <translation>豬</translation>
    </message>
    <message>
        <source>正月</source>
        <translation>正月</translation>
    </message>
    <message>
        <source>二月</source>
        <translation>二月</translation>
    </message>
    <message>
        <source>三月</source>
        <translation>三月</translation>
    </message>
    <message>
        <source>四月</source>
        <translation>四月</translation>
    </message>
    <message>
        <source>五月</source>
        <translation>五月</translation>
    </message>
    <message>
        <source>六月</source>
        <translation>六月</translation>
    </message>
    <message>
        <source>七月</source>
        <translation>七月</translation>
    </message>
    <message>
        <source>八月</source>
        <translation>八月</translation>
    </message>
    <message>
        <source>九月</source>
        <translation>九月</translation>
    </message>
    <message>
        <source>十月</source>
        <translation>十月</translation>
    </message>
    <message>
        <source>十一月</source>
        <translation>十一月</translation>
    </message>
    <message>
        <source>腊月</source>
        <translation>臘月</translation>
    </message>
    <message>
        <source>初一</source>
        <translation>初一</translation>
    </message>
    <message>
        <source>初二</source>
        <translation>初二</translation>
    </message>
    <message>
        <source>初三</source>
        <translation>初三</translation>
    </message>
    <message>
        <source>初四</source>
        <translation>初四</translation>
    </message>
    <message>
        <source>初五</source>
        <translation>初五</translation>
    </message>
    <message>
        <source>初六</source>
        <translation>初六</translation>
    </message>
    <message>
        <source>初七</source>
        <translation>初七</translation>
    </message>
    <message>
        <source>初八</source>
        <translation>初八</translation>
    </message>
    <message>
        <source>初九</source>
        <translation>初九</translation>
    </message>
    <message>
        <source>初十</source>
        <translation>初十</translation>
    </message>
    <message>
        <source>十一</source>
        <translation>十一</translation>
    </message>
    <message>
        <source>十二</source>
        <translation>十二</translation>
    </message>
    <message>
        <source>十三</source>
        <translation>十三</translation>
    </message>
    <message>
        <source>十四</source>
        <translation>十四</translation>
    </message>
    <message>
        <source>十五</source>
        <translation>十五</translation>
    </message>
    <message>
        <source>十六</source>
        <translation>十六</translation>
    </message>
    <message>
        <source>十七</source>
        <translation>十七</translation>
    </message>
    <message>
        <source>十八</source>
        <translation>十八</translation>
    </message>
    <message>
        <source>十九</source>
        <translation>十九</translation>
    </message>
    <message>
        <source>二十</source>
        <translation>二十</translation>
    </message>
    <message>
        <source>廿一</source>
        <translation>廿一</translation>
    </message>
    <message>
        <source>廿二</source>
        <translation>廿二</translation>
    </message>
    <message>
        <source>廿三</source>
        <translation>廿三</translation>
    </message>
    <message>
        <source>廿四</source>
        <translation>廿四</translation>
    </message>
    <message>
        <source>廿五</source>
        <translation>廿五</translation>
    </message>
    <message>
        <source>廿六</source>
        <translation>廿六</translation>
    </message>
    <message>
        <source>廿七</source>
        <translation>廿七</translation>
    </message>
    <message>
        <source>廿八</source>
        <translation>廿八</translation>
    </message>
    <message>
        <source>廿九</source>
        <translation>廿九</translation>
    </message>
    <message>
        <source>三十</source>
        <translation>三十</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>zirvel：时钟没有在运行
</source>
        <translation>zirvel：時鐘沒有在執行
</translation>
    </message>
    <message>
        <source>（时钟没有在运行：设置已保存，时钟运行时才会生效）
</source>
        <translation>（時鐘沒有在執行：設定已儲存，時鐘執行時才會生效）
</translation>
    </message>
    <message>
        <source>zirvel：%1</source>
        <translation>zirvel：%1</translation>
    </message>
    <message>
        <source>zirvel：这个显示上已有一个时钟在运行，但它没有回答</source>
        <translation>zirvel：這個顯示上已有一個時鐘在執行，但它沒有回應</translation>
    </message>
</context>
<context>
    <name>MissedNotice</name>
    <message>
        <source>错过的闹钟和定时关机</source>
        <translation>錯過的鬧鐘和定時關機</translation>
    </message>
    <message>
        <source>错过的闹钟</source>
        <translation>錯過的鬧鐘</translation>
    </message>
    <message>
        <source>未执行的定时关机</source>
        <translation>未執行的定時關機</translation>
    </message>
    <message>
        <source>错过的闹钟：%1</source>
        <translation>錯過的鬧鐘：%1</translation>
    </message>
    <message>
        <source>错过的闹钟：%1 %2</source>
        <translation>錯過的鬧鐘：%1 %2</translation>
    </message>
    <message>
        <source>计算机处于睡眠状态</source>
        <translation>電腦處於睡眠狀態</translation>
    </message>
    <message>
        <source>时钟当时没有运行</source>
        <translation>時鐘當時沒有執行</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>下次照常执行</source>
        <translation>下次照常執行</translation>
    </message>
    <message>
        <source>定时关机 %1 未执行（%2），%3</source>
        <translation>定時關機 %1 未執行（%2），%3</translation>
    </message>
</context>
<context>
    <name>MissedNoticeWindow</name>
    <message>
        <source>错过的提醒</source>
        <translation>錯過的提醒</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>闹钟</source>
        <translation>鬧鐘</translation>
    </message>
    <message>
        <source>选项设置</source>
        <translation>選項設定</translation>
    </message>
    <message>
        <source>闹钟设置</source>
        <translation>鬧鐘設定</translation>
    </message>
    <message>
        <source>整点报时</source>
        <translation>整點報時</translation>
    </message>
    <message>
        <source>允许自动关机</source>
        <translation>允許自動關機</translation>
    </message>
    <message>
        <source>显示设置</source>
        <translation>顯示設定</translation>
    </message>
    <message>
        <source>最上层显示</source>
        <translation>最上層顯示</translation>
    </message>
    <message>
        <source>开机自动运行</source>
        <translation>開機自動執行</translation>
    </message>
    <message>
        <source>设置时间(&amp;T)</source>
        <translation>設定時間(&amp;T)</translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation>確定(&amp;O)</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>PowerFailureText</name>
    <message>
        <source>会话总线</source>
        <translation>工作階段匯流排</translation>
    </message>
    <message>
        <source>会话管理器 </source>
        <translation>工作階段管理員 </translation>
    </message>
    <message>
        <source>系统总线</source>
        <translation>系統匯流排</translation>
    </message>
    <message>
        <source>无法关闭计算机。</source>
        <translation>無法關閉電腦。</translation>
    </message>
    <message>
        <source>无法重新启动计算机。</source>
        <translation>無法重新開機。</translation>
    </message>
    <message>
        <source>请求被%1拒绝：</source>
        <translation>請求被%1拒絕：</translation>
    </message>
    <message>
        <source>无法连接%1：</source>
        <translation>無法連線到%1：</translation>
    </message>
    <message>
        <source>%1在 %2 秒内没有应答。</source>
        <translation>%1在 %2 秒內沒有回應。</translation>
    </message>
    <message>
        <source>阻止关机的程序：</source>
        <translation>阻止關機的程式：</translation>
    </message>
    <message>
        <source>阻止重新启动的程序：</source>
        <translation>阻止重新開機的程式：</translation>
    </message>
    <message>
        <source>：</source>
        <translation>：</translation>
    </message>
</context>
<context>
    <name>PrivateFolder</name>
    <message>
        <source>它是一个链接</source>
        <translation>它是一個連結</translation>
    </message>
    <message>
        <source>它不是文件夹</source>
        <translation>它不是資料夾</translation>
    </message>
    <message>
        <source>它属于用户 %1</source>
        <translation>它屬於使用者 %1</translation>
    </message>
    <message>
        <source>别的用户可以使用它，权限 0%1</source>
        <translation>別的使用者可以使用它，權限 0%1</translation>
    </message>
</context>
<context>
    <name>QtMessageBoxes</name>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>RegistryPath</name>
    <message>
        <source>无法写入开机自动运行项 %1<byte value="xd"/>原因：%2<byte value="xd"/>原来的设置保持不变。</source>
        <translation>無法寫入開機自動執行項目 %1<byte value="xd"/>原因：%2<byte value="xd"/>原來的設定保持不變。</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>这是一个文件夹，不是普通文件</source>
        <translation>這是一個資料夾，不是一般檔案</translation>
    </message>
    <message>
        <source>这是一个命名管道，不是普通文件</source>
        <translation>這是一個具名管道，不是一般檔案</translation>
    </message>
    <message>
        <source>这是一个套接字，不是普通文件</source>
        <translation>這是一個通訊端，不是一般檔案</translation>
    </message>
    <message>
        <source>这是一个设备，不是普通文件</source>
        <translation>這是一個裝置，不是一般檔案</translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation>這不是一般檔案</translation>
    </message>
    <message>
        <source>文件大于 %1 字节</source>
        <translation>檔案大於 %1 位元組</translation>
    </message>
</context>
<context>
    <name>RingingPopup</name>
    <message>
        <source>找不到&lt;%1&gt;文件,请您检查程序目录下</source>
        <translation>找不到&lt;%1&gt;檔案,請您檢查程式目錄下</translation>
    </message>
    <message>
        <source>是否有&lt;%1&gt;文件,如没有可以另外改名一 .WAV 文件</source>
        <translation>是否有&lt;%1&gt;檔案,如沒有可以另外改名一 .WAV 檔案</translation>
    </message>
    <message>
        <source> 拷到程序目录下即可</source>
        <translation> 複製到程式目錄下即可</translation>
    </message>
    <message>
        <source>无法播放声音&lt;%1&gt;</source>
        <translation>無法播放音效&lt;%1&gt;</translation>
    </message>
    <message>
        <source>：</source>
        <translation>：</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>无法读取设置文件 %1<byte value="xd"/>原因：%2<byte value="xd"/>程序使用默认设置，更改将不会被保存。</source>
        <translation>無法讀取設定檔 %1<byte value="xd"/>原因：%2<byte value="xd"/>程式使用預設設定，變更將不會被儲存。</translation>
    </message>
    <message>
        <source>无法写入设置文件 %1<byte value="xd"/>原因：%2<byte value="xd"/>更改将不会被保存。</source>
        <translation>無法寫入設定檔 %1<byte value="xd"/>原因：%2<byte value="xd"/>變更將不會被儲存。</translation>
    </message>
    <message>
        <source>无法在临时文件夹中建立工作副本</source>
        <translation>無法在暫存資料夾中建立工作副本</translation>
    </message>
    <message>
        <source>无法将损坏的文件保留为 %1：%2</source>
        <translation>無法將損壞的檔案保留為 %1：%2</translation>
    </message>
    <message>
        <source>已保留了 %1 个损坏的文件，请先清理 %2</source>
        <translation>已保留了 %1 個損壞的檔案，請先清理 %2</translation>
    </message>
</context>
<context>
    <name>ShutdownDialog</name>
    <message>
        <source>定时关机</source>
        <translation>定時關機</translation>
    </message>
    <message>
        <source>定时关机设置</source>
        <translation>定時關機設定</translation>
    </message>
    <message>
        <source>点</source>
        <translation>點</translation>
    </message>
    <message>
        <source>分将关机!</source>
        <translation>分將關機!</translation>
    </message>
    <message>
        <source>每天这个时候关机</source>
        <translation>每天這個時候關機</translation>
    </message>
    <message>
        <source>单击“确定”</source>
        <translation>按下「確定」</translation>
    </message>
    <message>
        <source>分钟后将关闭计算机!</source>
        <translation>分鐘後將關閉電腦!</translation>
    </message>
    <message>
        <source>请输入要关机的时间：</source>
        <translation>請輸入要關機的時間：</translation>
    </message>
    <message>
        <source>倒计时开始:</source>
        <translation>倒數計時:</translation>
    </message>
    <message>
        <source>确定(&amp;O)</source>
        <translation>確定(&amp;O)</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>說明(&amp;H)</translation>
    </message>
    <message>
        <source>不提示直接关机</source>
        <translation>不提示直接關機</translation>
    </message>
    <message>
        <source>开启定时关机</source>
        <translation>開啟定時關機</translation>
    </message>
    <message>
        <source> 您可以选取其中的任一种方法设置关机的时间!</source>
        <translation> 您可以選取其中的任一種方法設定關機的時間!</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>說明</translation>
    </message>
</context>
<context>
    <name>ShutdownWarning</name>
    <message>
        <source>定时关机</source>
        <translation>定時關機</translation>
    </message>
    <message>
        <source>立即关机</source>
        <translation>立即關機</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>将在 %1 秒后关闭计算机</source>
        <translation>將在 %1 秒後關閉電腦</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>%1 的类型不对</source>
        <translation>%1 的類型不對</translation>
    </message>
    <message>
        <source>%1 属于用户 %2</source>
        <translation>%1 屬於使用者 %2</translation>
    </message>
    <message>
        <source>别的用户可以写 %1，权限 %2</source>
        <translation>別的使用者可以寫入 %1，權限 %2</translation>
    </message>
    <message>
        <source>zirvel：正在运行的时钟没有在 %1 秒内回答，命令没有执行</source>
        <translation>zirvel：正在執行的時鐘沒有在 %1 秒內回應，指令沒有執行</translation>
    </message>
    <message>
        <source>zirvel：正在运行的时钟接下了命令，却没有在 %1 秒内回答，不知道命令是否已执行，请用 zirvel --status 查看</source>
        <translation>zirvel：正在執行的時鐘接下了指令，卻沒有在 %1 秒內回應，不知道指令是否已執行，請用 zirvel --status 查看</translation>
    </message>
    <message>
        <source>zirvel：正在运行的时钟忙不过来，命令没有执行</source>
        <translation>zirvel：正在執行的時鐘忙不過來，指令沒有執行</translation>
    </message>
    <message>
        <source>不使用 %1；改用 %2</source>
        <translation>不使用 %1；改用 %2</translation>
    </message>
    <message>
        <source>，也不使用 </source>
        <translation>，也不使用 </translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>不使用 %1；启动时不查找已在运行的时钟</source>
        <translation>不使用 %1；啟動時不尋找已在執行的時鐘</translation>
    </message>
    <message>
        <source>无法锁定 %1；启动时不查找已在运行的时钟</source>
        <translation>無法鎖定 %1；啟動時不尋找已在執行的時鐘</translation>
    </message>
    <message>
        <source>无法在 %1 上接收请求（%2）；之后的启动和命令找不到这个时钟</source>
        <translation>無法在 %1 上接收請求（%2）；之後的啟動和指令找不到這個時鐘</translation>
    </message>
    <message>
        <source>zirvel：正在运行的时钟看不懂这个请求</source>
        <translation>zirvel：正在執行的時鐘看不懂這個請求</translation>
    </message>
</context>
<context>
    <name>TimeEntry</name>
    <message>
        <source>你的输入不合法,请输入(0-23)的数字!</source>
        <translation>你的輸入不合法,請輸入(0-23)的數字!</translation>
    </message>
    <message>
        <source>请输入小于24的数!</source>
        <translation>請輸入小於24的數!</translation>
    </message>
    <message>
        <source>你的输入不合法,请输入(0-59)的数字!</source>
        <translation>你的輸入不合法,請輸入(0-59)的數字!</translation>
    </message>
    <message>
        <source>请输入小于60的数!</source>
        <translation>請輸入小於60的數!</translation>
    </message>
    <message>
        <source>你的输入不正确，请输入时间!</source>
        <translation>你的輸入不正確，請輸入時間!</translation>
    </message>
</context>
<context>
    <name>TrayController</name>
    <message>
        <source>不能创建图标!</source>
        <translation>不能建立圖示!</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>選單</translation>
    </message>
    <message>
        <source>主程序菜单</source>
        <translation>主程式選單</translation>
    </message>
    <message>
        <source>关机设置...</source>
        <translation>關機設定...</translation>
    </message>
    <message>
        <source>定时设置...</source>
        <translation>定時設定...</translation>
    </message>
    <message>
        <source>选项设置...</source>
        <translation>選項設定...</translation>
    </message>
    <message>
        <source>弹出光驱</source>
        <translation>彈出光碟機</translation>
    </message>
    <message>
        <source>关闭光驱</source>
        <translation>關閉光碟機</translation>
    </message>
    <message>
        <source>关闭计算机</source>
        <translation>關閉電腦</translation>
    </message>
    <message>
        <source>重新启动计算机</source>
        <translation>重新開機</translation>
    </message>
    <message>
        <source>隐藏到任务栏</source>
        <translation>隱藏到工作列</translation>
    </message>
    <message>
        <source>关于...</source>
        <translation>關於...</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>任务栏菜单</source>
        <translation>工作列選單</translation>
    </message>
    <message>
        <source>转换到主窗口</source>
        <translation>切換到主視窗</translation>
    </message>
</context>
</TS>
