<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh" sourcelanguage="en">
<context>
    <name>Translator</name>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選取</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>前進</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>排序</translation>
    </message>
    <message>
        <source>More</source>
        <comment>(in the sense of more functions, menu entries, etc.)</comment>
        <translation>更多</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>匯入中</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Remove from map</source>
        <translation>從地圖移除</translation>
    </message>
    <message>
        <source>Remove all from map</source>
        <translation>全部從地圖移除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>建立副本</translation>
    </message>
    <message>
        <source>Cloned</source>
        <translation>已建立副本</translation>
    </message>
    <message>
        <source>Error while deleting file '%1'.</source>
        <translation>刪除檔案「%1」時發生錯誤。</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼上</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪下</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>圖示</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>資訊</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>註解</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>緯度</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>經度</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>海拔</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>依名稱排序</translation>
    </message>
    <message>
        <source>Sort by type</source>
        <translation>依類型排序</translation>
    </message>
    <message>
        <source>Sort by date</source>
        <translation>依日期排序</translation>
    </message>
    <message>
        <source>Sort by size</source>
        <translation>依大小排序</translation>
    </message>
    <message>
        <source>Sort by distance</source>
        <translation>依距離排序</translation>
    </message>
    <message>
        <source>Sort by duration</source>
        <translation>依時長排序</translation>
    </message>
    <message>
        <source>asc.</source>
        <translation>遞增</translation>
    </message>
    <message>
        <source>desc.</source>
        <translation>遞減</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>地圖</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>樣式</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>軌跡</translation>
    </message>
    <message>
        <source>Hide controls</source>
        <translation>隱藏控制項</translation>
    </message>
    <message>
        <source>Manage maps</source>
        <translation>管理地圖</translation>
    </message>
    <message>
        <source>Reload map</source>
        <translation>重新載入地圖</translation>
    </message>
    <message>
        <source>Reload overlay</source>
        <translation>重新載入疊加圖層</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>螢幕截圖</translation>
    </message>
    <message>
        <source>Map language</source>
        <translation>地圖語言</translation>
    </message>
    <message>
        <source>Overlay language</source>
        <translation>疊加圖層語言</translation>
    </message>
    <message>
        <source>Manage styles</source>
        <translation>管理樣式</translation>
    </message>
    <message>
        <source>Toggle night/day</source>
        <translation>切換日間/夜間</translation>
    </message>
    <message>
        <source>Map layer style</source>
        <translation>地圖圖層樣式</translation>
    </message>
    <message>
        <source>Overlay layer style</source>
        <translation>疊加圖層樣式</translation>
    </message>
    <message>
        <source>Import offline map</source>
        <translation>匯入離線地圖</translation>
    </message>
    <message>
        <source>Add multimap</source>
        <translation>新增多重地圖</translation>
    </message>
    <message>
        <source>Add online map</source>
        <translation>新增線上地圖</translation>
    </message>
    <message>
        <source>Add online map manually</source>
        <translation>手動新增線上地圖</translation>
    </message>
    <message>
        <source>The map's file is missing.</source>
        <translation>地图文件缺失。</translation>
    </message>
    <message>
        <source>Please fill in the field '%1'.</source>
        <comment>%1 is the label of the empty field.</comment>
        <translation>请填写字段“%1”。</translation>
    </message>
    <message>
        <source>Download maps</source>
        <translation>下載地圖</translation>
    </message>
    <message>
        <source>Download styles</source>
        <translation>下載樣式</translation>
    </message>
    <message>
        <source>Import style</source>
        <translation>匯入樣式</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>所有檔案</translation>
    </message>
    <message>
        <source>Mapsforge</source>
        <translation>Mapsforge</translation>
    </message>
    <message>
        <source>SQLite</source>
        <translation>SQLite</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>Overlays</source>
        <translation>疊加圖層</translation>
    </message>
    <message>
        <source>Error while loading map file '%1'. Make sure that the map format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>載入地圖檔案「%1」時發生錯誤。請確認地圖格式受支援、檔案未損毀，且有足夠的可用空間。</translation>
    </message>
    <message>
        <source>Extracting and importing map file. Depending on the map size this can take some time.</source>
        <translation>正在解壓縮並匯入地圖檔案。視地圖大小而定，可能需要一些時間。</translation>
    </message>
    <message>
        <source>Do you really want to delete the map? This cannot be undone.</source>
        <translation>確定要刪除此地圖嗎？此操作無法復原。</translation>
    </message>
    <message>
        <source>Load as overlay</source>
        <translation>載入為疊加圖層</translation>
    </message>
    <message>
        <source>Load current position</source>
        <translation>於目前位置載入</translation>
    </message>
    <message>
        <source>Load default position</source>
        <translation>於預設位置載入</translation>
    </message>
    <message>
        <source>Load last position</source>
        <translation>於上次位置載入</translation>
    </message>
    <message>
        <source>Clear cache</source>
        <translation>清除快取</translation>
    </message>
    <message>
        <source>Attribution</source>
        <translation>資料來源</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>縮放</translation>
    </message>
    <message>
        <source>Min. zoom</source>
        <translation>最小縮放</translation>
    </message>
    <message>
        <source>Max. zoom</source>
        <translation>最大縮放</translation>
    </message>
    <message>
        <source>Cache size</source>
        <translation>快取大小</translation>
    </message>
    <message>
        <source>Cache file</source>
        <translation>快取檔案</translation>
    </message>
    <message>
        <source>Bounding box</source>
        <translation>邊界框</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>修改時間</translation>
    </message>
    <message>
        <source>Map file size</source>
        <translation>地圖檔案大小</translation>
    </message>
    <message>
        <source>Map file name</source>
        <translation>地圖檔案名稱</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>投影</translation>
    </message>
    <message>
        <source>Server url</source>
        <translation>伺服器網址</translation>
    </message>
    <message>
        <source>Server headers</source>
        <translation>伺服器標頭</translation>
    </message>
    <message>
        <source>Select maps</source>
        <translation>選取地圖</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>圖磚</translation>
    </message>
    <message>
        <source>Depending on the online map type different placeholders are used.
Online maps:
{x}/{y}/{z} represent the tile coordinates. 
WMS maps:
{minlon}/{maxlat}/{maxlon}/{minlat} hold the top-left and bottom-right coordinates of the requested bounding box.
{ts} holds the requested tile size.</source>
        <translation>依線上地圖類型不同，會使用不同的預留位置。
線上地圖：
{x}/{y}/{z} 代表圖磚座標。 
WMS 地圖：
{minlon}/{maxlat}/{maxlon}/{minlat} 為所要求邊界框的左上角與右下角座標。
{ts} 為所要求的圖磚大小。</translation>
    </message>
    <message>
        <source>Each line specifies one header, the header key and its value are separated by a colon. Example:
User-Agent: Vordanthis
Referer: www.example.org</source>
        <translation>每行設定一個標頭，標頭的鍵與值以冒號分隔。範例：
User-Agent: Vordanthis
Referer: www.example.org</translation>
    </message>
    <message>
        <source>Online map type</source>
        <translation>線上地圖類型</translation>
    </message>
    <message>
        <source>Online map</source>
        <translation>線上地圖</translation>
    </message>
    <message>
        <source>WMS online map</source>
        <translation>WMS 線上地圖</translation>
    </message>
    <message>
        <source>Add map</source>
        <translation>新增地圖</translation>
    </message>
    <message>
        <source>Edit map</source>
        <translation>編輯地圖</translation>
    </message>
    <message>
        <source>Set as map style</source>
        <translation>設為地圖樣式</translation>
    </message>
    <message>
        <source>Set as overlay style</source>
        <translation>設為疊加圖層樣式</translation>
    </message>
    <message>
        <source>Error while loading style(s) from file '%1'. Make sure that the style format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>從檔案「%1」載入樣式時發生錯誤。請確認樣式格式受支援、檔案未損毀，且有足夠的可用空間。</translation>
    </message>
    <message>
        <source>Extracting and importing style file. Depending on the style size this can take some time.</source>
        <translation>正在解壓縮並匯入樣式檔案。視樣式大小而定，可能需要一些時間。</translation>
    </message>
    <message>
        <source>Do you really want to delete the style? This cannot be undone.</source>
        <translation>確定要刪除此樣式嗎？此操作無法復原。</translation>
    </message>
    <message>
        <source>Edit style</source>
        <translation>編輯樣式</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>圖層</translation>
    </message>
    <message>
        <source>Hillshading support</source>
        <translation>地形陰影</translation>
    </message>
    <message>
        <source>Manage tracks</source>
        <translation>管理軌跡</translation>
    </message>
    <message>
        <source>Draw track</source>
        <translation>繪製軌跡</translation>
    </message>
    <message>
        <source>Clear all tracks</source>
        <translation>移除所有軌跡</translation>
    </message>
    <message>
        <source>Manage track categories</source>
        <translation>管理軌跡類別</translation>
    </message>
    <message>
        <source>Manage waypoint categories</source>
        <translation>管理航點類別</translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation>設為預設</translation>
    </message>
    <message>
        <source>Do you really want to delete the category? This cannot be undone.</source>
        <translation>確定要刪除此類別嗎？此操作無法復原。</translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation>編輯類別</translation>
    </message>
    <message>
        <source>Add category</source>
        <translation>新增類別</translation>
    </message>
    <message>
        <source>Select image</source>
        <translation>選取圖片</translation>
    </message>
    <message>
        <source>Do you really want to delete the icon? This cannot be undone.</source>
        <translation>確定要刪除此圖示嗎？此操作無法復原。</translation>
    </message>
    <message>
        <source>Importing image(s).</source>
        <translation>正在匯入圖片。</translation>
    </message>
    <message>
        <source>Error while loading one or more icons.</source>
        <translation>載入一個或多個圖示時發生錯誤。</translation>
    </message>
    <message>
        <source>Import images</source>
        <translation>匯入圖片</translation>
    </message>
    <message>
        <source>Import tracks</source>
        <translation>匯入軌跡</translation>
    </message>
    <message>
        <source>Importing track(s).</source>
        <translation>正在匯入軌跡。</translation>
    </message>
    <message>
        <source>Error while loading one or more tracks.</source>
        <translation>載入一條或多條軌跡時發生錯誤。</translation>
    </message>
    <message>
        <source>Do you really want to delete the track? This cannot be undone.</source>
        <translation>確定要刪除此軌跡嗎？此操作無法復原。</translation>
    </message>
    <message>
        <source>Edit properties</source>
        <translation>編輯屬性</translation>
    </message>
    <message>
        <source>Waypoints</source>
        <translation>航點</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>統計</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>圖表</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>類別</translation>
    </message>
    <message>
        <source>Custom styling</source>
        <translation>自訂樣式</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>線條寬度</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>線條顏色</translation>
    </message>
    <message>
        <source>Fix height</source>
        <translation>修正高度</translation>
    </message>
    <message>
        <source>Load as track</source>
        <translation>載入為軌跡</translation>
    </message>
    <message>
        <source>Load as route</source>
        <translation>載入為路線</translation>
    </message>
    <message>
        <source>Edit track</source>
        <translation>編輯軌跡</translation>
    </message>
    <message>
        <source>Add point</source>
        <translation>新增點</translation>
    </message>
    <message>
        <source>Remove point</source>
        <translation>移除點</translation>
    </message>
    <message>
        <source>Previous point</source>
        <translation>上一個點</translation>
    </message>
    <message>
        <source>Next point</source>
        <translation>下一個點</translation>
    </message>
    <message>
        <source>List of points</source>
        <translation>點列表</translation>
    </message>
    <message>
        <source>Goto start</source>
        <translation>前往起點</translation>
    </message>
    <message>
        <source>Track name</source>
        <translation>軌跡名稱</translation>
    </message>
    <message>
        <source>Finish drawing</source>
        <translation>完成繪製</translation>
    </message>
    <message>
        <source>The changes to '%1' could not be saved; the track shows what is stored.</source>
        <comment>%1 is the track's name; shown when an edit of its points or a height fix could not be stored.</comment>
        <translation>無法儲存對「%1」的變更；軌跡顯示的是已儲存的內容。</translation>
    </message>
    <message>
        <source>The points of '%1' could not be read; its statistics and graph cannot be shown.</source>
        <comment>%1 is the track's name.</comment>
        <translation>無法讀取「%1」的點；無法顯示其統計與圖表。</translation>
    </message>
    <message>
        <source>The track '%1' could not be deleted; it stays in the list.</source>
        <comment>%1 is the track's name.</comment>
        <translation>無法刪除軌跡「%1」；它仍在清單中。</translation>
    </message>
    <message>
        <source>The track '%1' could not be cloned; the list stays as it was.</source>
        <comment>%1 is the track's name.</comment>
        <translation>無法複製軌跡「%1」；清單保持不變。</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Add waypoint</source>
        <translation>新增航點</translation>
    </message>
    <message>
        <source>Start recording</source>
        <translation>開始記錄</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>停止記錄</translation>
    </message>
    <message>
        <source>points cannot be saved: %1</source>
        <comment>%1 is the reason the database gave (an English text); shown while a track is recorded.</comment>
        <translation>无法保存轨迹点：%1</translation>
    </message>
    <message>
        <source>Track position</source>
        <translation>跟隨位置</translation>
    </message>
    <message>
        <source>New track</source>
        <translation>新軌跡</translation>
    </message>
    <message>
        <source>Continue track</source>
        <translation>繼續軌跡</translation>
    </message>
    <message>
        <source>New segment</source>
        <translation>新區段</translation>
    </message>
    <message>
        <source>Route waypoints</source>
        <translation>路線航點</translation>
    </message>
    <message>
        <source>Goto route start</source>
        <translation>前往路線起點</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>測量</translation>
    </message>
    <message>
        <source>Measure distance</source>
        <translation>測量距離</translation>
    </message>
    <message>
        <source>Measure area</source>
        <translation>測量面積</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>公尺</translation>
    </message>
    <message>
        <source>kilometers</source>
        <translation>公里</translation>
    </message>
    <message>
        <source>feet</source>
        <translation>英尺</translation>
    </message>
    <message>
        <source>miles</source>
        <translation>英里</translation>
    </message>
    <message>
        <source>nautic miles</source>
        <translation>海里</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>指南針</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Manual mode</source>
        <translation>手動模式</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Track points</source>
        <translation>軌跡點</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>航向</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>功率</translation>
    </message>
    <message>
        <source>Watt</source>
        <translation>瓦特</translation>
    </message>
    <message>
        <source>Beats per minute</source>
        <translation>每分鐘心跳數</translation>
    </message>
    <message>
        <source>Cadence</source>
        <translation>踏頻</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>溫度</translation>
    </message>
    <message>
        <source>Light intensity</source>
        <translation>光照強度</translation>
    </message>
    <message>
        <source>Lux</source>
        <translation>勒克斯</translation>
    </message>
    <message>
        <source>Heart beats</source>
        <translation>心跳數</translation>
    </message>
    <message>
        <source>Calories</source>
        <translation>卡路里</translation>
    </message>
    <message>
        <source>KCal</source>
        <comment>short form of kilocalories</comment>
        <translation>大卡</translation>
    </message>
    <message>
        <source>Air pressure</source>
        <translation>氣壓</translation>
    </message>
    <message>
        <source>mBar</source>
        <comment>short form of millibar</comment>
        <translation>mbar</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>步數</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>濕度</translation>
    </message>
    <message>
        <source>Hour</source>
        <comment>short form</comment>
        <translation>時</translation>
    </message>
    <message>
        <source>Min.</source>
        <comment>short form</comment>
        <translation>分</translation>
    </message>
    <message>
        <source>Sec.</source>
        <comment>short form</comment>
        <translation>秒</translation>
    </message>
    <message>
        <source>Ms.</source>
        <comment>short form</comment>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Default source</source>
        <translation>預設來源</translation>
    </message>
    <message>
        <source>Webserver source</source>
        <translation>網頁伺服器來源</translation>
    </message>
    <message>
        <source>Error while getting location information. Make sure that the GPS device is correctly setup.</source>
        <translation>取得位置資訊時發生錯誤。請確認 GPS 裝置已正確設定。</translation>
    </message>
    <message>
        <source>Error while starting the compass. Make sure that the compass correctly setup.</source>
        <translation>啟動指南針時發生錯誤。請確認指南針已正確設定。</translation>
    </message>
    <message>
        <source>File manager</source>
        <translation>檔案管理</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重新命名</translation>
    </message>
    <message>
        <source>Do you really want to delete the file? This cannot be undone.</source>
        <translation>確定要刪除此檔案嗎？此操作無法復原。</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>檔案名稱</translation>
    </message>
    <message>
        <source>Error while renaming file. Make sure that the file is not in use.</source>
        <translation>重新命名檔案時發生錯誤。請確認檔案未在使用中。</translation>
    </message>
    <message>
        <source>Files</source>
        <comment>Menu entry that opens the program's own file browser.</comment>
        <translation>文件</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Wifi uploader</source>
        <translation>Wi-Fi 上傳</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Starting error. Make sure that the port is not blocked.</source>
        <translation>啟動時發生錯誤。請確認連接埠未被封鎖。</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>連接埠</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>閒置</translation>
    </message>
    <message>
        <source>This address needs the access code. Open the whole address that the Wifi uploader shows, code included.</source>
        <translation>此位址需要存取碼。請開啟 Wi-Fi 上傳所顯示的完整位址（包含存取碼）。</translation>
    </message>
    <message>
        <source>This file or page does not exist in the offline maps folder.</source>
        <translation>離線地圖資料夾中沒有這個檔案或頁面。</translation>
    </message>
    <message>
        <source>Error while exporting track.</source>
        <translation>匯出軌跡時發生錯誤。</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>分享</translation>
    </message>
    <message>
        <source>The image has been successfully added to the system image gallery.</source>
        <translation>已將圖片加入系統相簿。</translation>
    </message>
    <message>
        <source>Error while adding image to the system gallery.</source>
        <translation>將圖片加入系統相簿時發生錯誤。</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>電子郵件</translation>
    </message>
    <message>
        <source>Open in</source>
        <translation>開啟方式</translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message>
        <source>Twitter</source>
        <translation>Twitter</translation>
    </message>
    <message>
        <source>Center map here</source>
        <translation>以此處為地圖中心</translation>
    </message>
    <message>
        <source>Do you really want to delete the waypoint? This cannot be undone.</source>
        <translation>確定要刪除此航點嗎？此操作無法復原。</translation>
    </message>
    <message>
        <source>Sort by altitude</source>
        <translation>依海拔排序</translation>
    </message>
    <message>
        <source>Distance center</source>
        <translation>與中心距離</translation>
    </message>
    <message>
        <source>Distance start</source>
        <translation>與起點距離</translation>
    </message>
    <message>
        <source>Add image</source>
        <translation>新增圖片</translation>
    </message>
    <message>
        <source>Capture photo</source>
        <translation>拍照</translation>
    </message>
    <message>
        <source>Record audio</source>
        <translation>錄音</translation>
    </message>
    <message>
        <source>Distance to map center</source>
        <translation>與地圖中心的距離</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>網站</translation>
    </message>
    <message>
        <source>Open website</source>
        <translation>開啟網站</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>可見</translation>
    </message>
    <message>
        <source>Edit waypoint</source>
        <translation>編輯航點</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>相片</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>錄音檔</translation>
    </message>
    <message>
        <source>Media manager</source>
        <translation>媒體管理</translation>
    </message>
    <message>
        <source>View</source>
        <comment>in the sense of to view something</comment>
        <translation>檢視</translation>
    </message>
    <message>
        <source>Do you really want to delete the media file? This cannot be undone.</source>
        <translation>確定要刪除此媒體檔案嗎？此操作無法復原。</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>取消選取</translation>
    </message>
    <message>
        <source>Error while starting recording. Make sure that the microphone is correctly setup.</source>
        <translation>開始錄音時發生錯誤。請確認麥克風已正確設定。</translation>
    </message>
    <message>
        <source>Audio recorder</source>
        <translation>錄音機</translation>
    </message>
    <message>
        <source>Audio player</source>
        <translation>音訊播放器</translation>
    </message>
    <message>
        <source>Photo viewer</source>
        <translation>相片檢視器</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Free space</source>
        <translation>可用空間</translation>
    </message>
    <message>
        <source>Recording space</source>
        <translation>錄音佔用空間</translation>
    </message>
    <message>
        <source>The file '%1' lies outside the data folder: it was removed from the list and kept on disk.</source>
        <translation>文件“%1”位于数据文件夹之外：已从列表中移除，并保留在磁盘上。</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>x-Axis</source>
        <translation>X 軸</translation>
    </message>
    <message>
        <source>y-Axis</source>
        <translation>Y 軸</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>坡度</translation>
    </message>
    <message>
        <source>Route altitude profile</source>
        <translation>路線高度剖面</translation>
    </message>
    <message>
        <source>Max. speed</source>
        <translation>最高速度</translation>
    </message>
    <message>
        <source>Up</source>
        <comment>in the sense of altitude up in meters</comment>
        <translation>爬升高度</translation>
    </message>
    <message>
        <source>Down</source>
        <comment>in the sense of altitude down in meters</comment>
        <translation>下降高度</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>開始時間</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>結束時間</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>時長</translation>
    </message>
    <message>
        <source>Moving duration</source>
        <translation>移動時間</translation>
    </message>
    <message>
        <source>Distance up</source>
        <translation>上坡距離</translation>
    </message>
    <message>
        <source>Distance down</source>
        <translation>下坡距離</translation>
    </message>
    <message>
        <source>Avg. moving speed</source>
        <translation>平均移動速度</translation>
    </message>
    <message>
        <source>Avg. speed</source>
        <translation>平均速度</translation>
    </message>
    <message>
        <source>Ascent</source>
        <translation>上坡</translation>
    </message>
    <message>
        <source>Descent</source>
        <translation>下坡</translation>
    </message>
    <message>
        <source>Min. altitude</source>
        <translation>最低海拔</translation>
    </message>
    <message>
        <source>Max. altitude</source>
        <translation>最高海拔</translation>
    </message>
    <message>
        <source>Ascent time</source>
        <translation>上坡時間</translation>
    </message>
    <message>
        <source>Descent time</source>
        <translation>下坡時間</translation>
    </message>
    <message>
        <source>Avg. power</source>
        <translation>平均功率</translation>
    </message>
    <message>
        <source>Min. power</source>
        <translation>最小功率</translation>
    </message>
    <message>
        <source>Max. power</source>
        <translation>最大功率</translation>
    </message>
    <message>
        <source>Total heart beats</source>
        <translation>總心跳數</translation>
    </message>
    <message>
        <source>Avg. BPM</source>
        <translation>平均心率</translation>
    </message>
    <message>
        <source>Min. BPM</source>
        <translation>最低心率</translation>
    </message>
    <message>
        <source>Max. BPM</source>
        <translation>最高心率</translation>
    </message>
    <message>
        <source>Avg. cadence</source>
        <translation>平均踏頻</translation>
    </message>
    <message>
        <source>Max. cadence</source>
        <translation>最高踏頻</translation>
    </message>
    <message>
        <source>Min. cadence</source>
        <translation>最低踏頻</translation>
    </message>
    <message>
        <source>Avg. temperature</source>
        <translation>平均溫度</translation>
    </message>
    <message>
        <source>Min. temperature</source>
        <translation>最低溫度</translation>
    </message>
    <message>
        <source>Max. temperature</source>
        <translation>最高溫度</translation>
    </message>
    <message>
        <source>Avg. light intensity</source>
        <translation>平均光照強度</translation>
    </message>
    <message>
        <source>Max. light intensity</source>
        <translation>最大光照強度</translation>
    </message>
    <message>
        <source>Min. light intensity</source>
        <translation>最小光照強度</translation>
    </message>
    <message>
        <source>Avg. humidity</source>
        <translation>平均濕度</translation>
    </message>
    <message>
        <source>Max. humidity</source>
        <translation>最高濕度</translation>
    </message>
    <message>
        <source>Min. humidity</source>
        <translation>最低濕度</translation>
    </message>
    <message>
        <source>Avg. air pressure</source>
        <translation>平均氣壓</translation>
    </message>
    <message>
        <source>Min. air pressure</source>
        <translation>最低氣壓</translation>
    </message>
    <message>
        <source>Max. air pressure</source>
        <translation>最高氣壓</translation>
    </message>
    <message>
        <source>Avg. slope up</source>
        <translation>平均上坡坡度</translation>
    </message>
    <message>
        <source>Avg. slope down</source>
        <translation>平均下坡坡度</translation>
    </message>
    <message>
        <source>Min. slope</source>
        <translation>最小坡度</translation>
    </message>
    <message>
        <source>Max. slope</source>
        <translation>最大坡度</translation>
    </message>
    <message>
        <source>Elevation data</source>
        <translation>高程資料</translation>
    </message>
    <message>
        <source>Missing elevation files</source>
        <translation>缺少的高程檔案</translation>
    </message>
    <message>
        <source>These elevation files are not in the folder '%1':</source>
        <comment>Starts a message; %1 is the elevation folder, the file names follow one per line.</comment>
        <translation>資料夾 '%1' 中沒有以下高程檔案：</translation>
    </message>
    <message>
        <source>Download files</source>
        <translation>下載檔案</translation>
    </message>
    <message>
        <source>Ignore and continue</source>
        <translation>略過並繼續</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>處理中</translation>
    </message>
    <message>
        <source>Fixing height data...</source>
        <translation>正在修正高度資料...</translation>
    </message>
    <message>
        <source>Error while downloading file '%1'. Make sure that there is sufficient free space available and that you are connected to the internet.</source>
        <translation>下載檔案「%1」時發生錯誤。請確認有足夠的可用空間，且已連上網際網路。</translation>
    </message>
    <message>
        <source>Error while downloading file '%1': %2.</source>
        <comment>%1 is a file name, %2 the reason (one of the failure texts of failed downloads).</comment>
        <translation>下载文件“%1”时出错：%2。</translation>
    </message>
    <message>
        <source>Error while extracting file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>解壓縮檔案「%1」時發生錯誤。請確認有足夠的可用空間。</translation>
    </message>
    <message>
        <source>Error while creating file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>建立檔案「%1」時發生錯誤。請確認有足夠的可用空間。</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>下載中</translation>
    </message>
    <message>
        <source>Downloading file (%1)...</source>
        <translation>正在下載檔案（%1）...</translation>
    </message>
    <message>
        <source>Extracting</source>
        <translation>解壓縮中</translation>
    </message>
    <message>
        <source>Extracting file '%1'.</source>
        <translation>正在解壓縮檔案「%1」。</translation>
    </message>
    <message>
        <source>Internal maps</source>
        <translation>內建地圖</translation>
    </message>
    <message>
        <source>The internal maps are basic maps without elevation data.</source>
        <translation>內建地圖是不含高程資料的基本地圖。</translation>
    </message>
    <message>
        <source>openandromaps.org</source>
        <translation>openandromaps.org</translation>
    </message>
    <message>
        <source>OpenAndroMaps offers free great offline mapsforge maps especially suited for outdoor activities. The maps contain elevation data and should be displayed with the OpenAndroMaps Elevate or Elements styles.</source>
        <translation>OpenAndroMaps 提供優質的免費 Mapsforge 離線地圖，特別適合戶外活動。這些地圖包含高程資料，應搭配 OpenAndroMaps 的 Elevate 或 Elements 樣式顯示。</translation>
    </message>
    <message>
        <source>Manual download</source>
        <translation>手動下載</translation>
    </message>
    <message>
        <source>Insert the URL of the file you want to download (e.g. https://www.example.org/maps/region.map)</source>
        <translation>請輸入要下載之檔案的網址（例如 https://www.example.org/maps/region.map）</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下載</translation>
    </message>
    <message>
        <source>Error while downloading data. Make sure that you are connected to the internet.</source>
        <translation>下載資料時發生錯誤。請確認已連上網際網路。</translation>
    </message>
    <message>
        <source>Downloading map information...</source>
        <translation>正在下載地圖資訊...</translation>
    </message>
    <message>
        <source>No address is set for the map download catalogue. Enter the address of a catalogue file in the settings.</source>
        <translation>尚未設定地圖下載目錄的位址。請在設定中輸入目錄檔案的位址。</translation>
    </message>
    <message>
        <source>Map download catalogue address</source>
        <translation>地圖下載目錄位址</translation>
    </message>
    <message>
        <source>No download address is set for %1. Enter the address of its archive in the settings.</source>
        <comment>%1 is the name of a theme archive of the style download form</comment>
        <translation>未設定 %1 的下載位址。請在設定中輸入其壓縮檔的位址。</translation>
    </message>
    <message>
        <source>Download address of %1</source>
        <comment>%1 is the name of a theme archive; the label of its address in the settings</comment>
        <translation>%1 的下載位址</translation>
    </message>
    <message>
        <source>The OpenAndroMaps styles are excellent for hiking, cycling, and other outdoor activities.</source>
        <translation>OpenAndroMaps 樣式非常適合健行、單車及其他戶外活動。</translation>
    </message>
    <message>
        <source>Manage overlays</source>
        <translation>管理疊加圖層</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>新增書籤</translation>
    </message>
    <message>
        <source>Search route</source>
        <translation>搜尋路線</translation>
    </message>
    <message>
        <source>Search POI</source>
        <translation>搜尋興趣點</translation>
    </message>
    <message>
        <source>Goto coordinate</source>
        <translation>前往座標</translation>
    </message>
    <message>
        <source>Latitude, longitude in decimal degrees:</source>
        <translation>纬度, 经度（十进制度）：</translation>
    </message>
    <message>
        <source>This is no coordinate. Enter latitude and longitude in decimal degrees, for example 47.5, 8.5.</source>
        <translation>这不是坐标。请以十进制度输入纬度和经度，例如 47.5, 8.5。</translation>
    </message>
    <message>
        <source>Bookmarks</source>
        <translation>書籤</translation>
    </message>
    <message>
        <source>The POI file '%1' cannot be read, so its categories cannot be shown. Your choice of categories is kept.</source>
        <comment>%1 is the path of the POI file.</comment>
        <translation>无法读取 POI 文件“%1”，因此无法显示其类别。你选择的类别会被保留。</translation>
    </message>
    <message>
        <source>Vordanthis</source>
        <translation>Vordanthis</translation>
    </message>
    <message>
        <source>Add bookmark overlay</source>
        <translation>新增書籤疊加圖層</translation>
    </message>
    <message>
        <source>Import overlays</source>
        <translation>匯入疊加圖層</translation>
    </message>
    <message>
        <source>Default category</source>
        <translation>預設類別</translation>
    </message>
    <message>
        <source>Error while loading overlay(s) from file '%1'. Make sure that the overlay format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>從檔案「%1」載入疊加圖層時發生錯誤。請確認疊加圖層格式受支援、檔案未損毀，且有足夠的可用空間。</translation>
    </message>
    <message>
        <source>Extracting and importing overlay file. Depending on the overlay file size this can take some time.</source>
        <translation>正在解壓縮並匯入疊加圖層檔案。視檔案大小而定，可能需要一些時間。</translation>
    </message>
    <message>
        <source>Do you really want to delete the overlay? This cannot be undone.</source>
        <translation>確定要刪除此疊加圖層嗎？此操作無法復原。</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>載入</translation>
    </message>
    <message>
        <source>Show bookmarks</source>
        <translation>顯示書籤</translation>
    </message>
    <message>
        <source>Clear search results</source>
        <translation>清除搜尋結果</translation>
    </message>
    <message>
        <source>Remove all overlays from map</source>
        <translation>從地圖移除所有疊加圖層</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>電話</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>撥打</translation>
    </message>
    <message>
        <source>Download overlays</source>
        <translation>下載疊加圖層</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>搜尋中...</translation>
    </message>
    <message>
        <source>Move map here</source>
        <translation>將地圖移至此處</translation>
    </message>
    <message>
        <source>Add as bookmark</source>
        <translation>加入書籤</translation>
    </message>
    <message>
        <source>Add all to bookmarks</source>
        <translation>全部加入書籤</translation>
    </message>
    <message>
        <source>Limit to visible region</source>
        <translation>限於可見區域</translation>
    </message>
    <message>
        <source>online</source>
        <translation>線上</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>離線</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>問題</translation>
    </message>
    <message>
        <source>Do you want to add all search results as bookmarks?</source>
        <translation>要將所有搜尋結果加入書籤嗎？</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細資料</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>找不到任何結果。</translation>
    </message>
    <message>
        <source>User agent</source>
        <translation>User-Agent</translation>
    </message>
    <message>
        <source>Select two or more points on the map (the markers are dragable) using the '+' button. Then press the search symbol to start route search.</source>
        <translation>請使用「+」按鈕在地圖上選取兩個以上的點（標記可以拖曳）。然後點選搜尋圖示開始搜尋路線。</translation>
    </message>
    <message>
        <source>Route</source>
        <translation>路線</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>服務供應商</translation>
    </message>
    <message>
        <source>API key</source>
        <translation>API 金鑰</translation>
    </message>
    <message>
        <source>Get API key</source>
        <translation>取得 API 金鑰</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Avoid</source>
        <translation>避開</translation>
    </message>
    <message>
        <source>Disallow</source>
        <translation>禁止</translation>
    </message>
    <message>
        <source>Prefer</source>
        <translation>偏好</translation>
    </message>
    <message>
        <source>Road grade strategy</source>
        <translation>坡度策略</translation>
    </message>
    <message>
        <source>Cycling road factor</source>
        <translation>道路係數（單車）</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Optimized</source>
        <translation>最佳化</translation>
    </message>
    <message>
        <source>No route was found. If you think that this is an error then also check the search parameters, including API keys, for validity.</source>
        <translation>找不到路線。如果您認為這是錯誤，請一併檢查搜尋參數（包括 API 金鑰）是否有效。</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Default track color</source>
        <translation>預設軌跡顏色</translation>
    </message>
    <message>
        <source>Default track width</source>
        <translation>預設軌跡寬度</translation>
    </message>
    <message>
        <source>Default route color</source>
        <translation>預設路線顏色</translation>
    </message>
    <message>
        <source>Default route width</source>
        <translation>預設路線寬度</translation>
    </message>
    <message>
        <source>Selected track color</source>
        <translation>選取軌跡的顏色</translation>
    </message>
    <message>
        <source>Selected track width</source>
        <translation>選取軌跡的寬度</translation>
    </message>
    <message>
        <source>Coordinate mode</source>
        <translation>座標格式</translation>
    </message>
    <message>
        <source>Temperature unit</source>
        <translation>溫度單位</translation>
    </message>
    <message>
        <source>Distance metric</source>
        <translation>距離單位制</translation>
    </message>
    <message>
        <source>Map scalebar</source>
        <translation>地圖比例尺</translation>
    </message>
    <message>
        <source>Map center cross</source>
        <translation>地圖中心十字</translation>
    </message>
    <message>
        <source>Map coordinate info</source>
        <translation>地圖座標資訊</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>保持螢幕開啟</translation>
    </message>
    <message>
        <source>GPS min. distance</source>
        <translation>GPS 最小距離</translation>
    </message>
    <message>
        <source>GPS min. interval</source>
        <translation>GPS 最小間隔</translation>
    </message>
    <message>
        <source>GPS COM port</source>
        <translation>GPS COM 連接埠</translation>
    </message>
    <message>
        <source>Webserver port</source>
        <translation>網頁伺服器連接埠</translation>
    </message>
    <message>
        <source>Require a token</source>
        <translation>需要權杖</translation>
    </message>
    <message>
        <source>Address for the sending device</source>
        <translation>傳送裝置使用的網址</translation>
    </message>
    <message>
        <source>Min. GPS accuracy (meters)</source>
        <translation>GPS 最低精確度（公尺）</translation>
    </message>
    <message>
        <source>Map direction icon</source>
        <translation>地圖方向圖示</translation>
    </message>
    <message>
        <source>Overlay opacity</source>
        <translation>疊加圖層不透明度</translation>
    </message>
    <message>
        <source>Max. overlay items</source>
        <translation>疊加圖層項目上限</translation>
    </message>
    <message>
        <source>Max. search results</source>
        <translation>搜尋結果上限</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>十進位</translation>
    </message>
    <message>
        <source>Decimal+direction</source>
        <translation>十進位+方位</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>度分秒</translation>
    </message>
    <message>
        <source>Degrees+direction</source>
        <translation>度分秒+方位</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>攝氏</translation>
    </message>
    <message>
        <source>Kelvin</source>
        <translation>克耳文</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>華氏</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>公制</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>英制</translation>
    </message>
    <message>
        <source>Nautic</source>
        <translation>航海</translation>
    </message>
    <message>
        <source>Location provider</source>
        <translation>定位來源</translation>
    </message>
    <message>
        <source>Sensor settings</source>
        <translation>感測器設定</translation>
    </message>
    <message>
        <source>Map tile size</source>
        <translation>地圖圖磚大小</translation>
    </message>
    <message>
        <source>Map scale factor</source>
        <translation>地圖縮放係數</translation>
    </message>
    <message>
        <source>Mapsforge tile size</source>
        <translation>Mapsforge 圖磚大小</translation>
    </message>
    <message>
        <source>Mapsforge text scale</source>
        <translation>Mapsforge 文字縮放</translation>
    </message>
    <message>
        <source>Mapsforge user scale</source>
        <translation>Mapsforge 使用者縮放</translation>
    </message>
    <message>
        <source>Heart rate</source>
        <translation>心率</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上方</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下方</translation>
    </message>
    <message>
        <source>Poll other devices</source>
        <translation>輪詢其他裝置</translation>
    </message>
    <message>
        <source>Send own position</source>
        <translation>傳送自己的位置</translation>
    </message>
    <message>
        <source>Polling interval</source>
        <translation>輪詢間隔</translation>
    </message>
    <message>
        <source>Sending interval</source>
        <translation>傳送間隔</translation>
    </message>
    <message>
        <source>Visualize users' paths</source>
        <translation>顯示使用者的路徑</translation>
    </message>
    <message>
        <source>Live tracking</source>
        <translation>即時追蹤</translation>
    </message>
    <message>
        <source>Custom service</source>
        <translation>自訂服務</translation>
    </message>
    <message>
        <source>Polling variables:
-'{tf}': the last request UTC timestamp in seconds.

Sending variables:
-'{lat}': latitude.
-'{lon}': longitude.
-'{alt}': altitude.
-'{cad}': cadence.
-'{hf}': heart frequency.
-'{pt}': point UTC timestamp in seconds.
-'{st}': request UTC timestamp in seconds.
-'{cal}': calories (kCal).
-'{course}': course.
-'{dst}': distance (meter).
-'{speed}': speed (km/h).
-'{power}': power (Watt).
-'{temp}': temperature (°C).
-'{lightint}': light intensity (lux).
-'{hum}': humidtiy(%).
-'{ap}': air pressure (mBar).
-'{steps}': steps</source>
        <translation>輪詢變數：
-'{tf}'：上次請求的 UTC 時間戳記（秒）。

傳送變數：
-'{lat}'：緯度。
-'{lon}'：經度。
-'{alt}'：海拔。
-'{cad}'：踏頻。
-'{hf}'：心率。
-'{pt}'：該點的 UTC 時間戳記（秒）。
-'{st}'：請求的 UTC 時間戳記（秒）。
-'{cal}'：卡路里（kcal）。
-'{course}'：航向。
-'{dst}'：距離（公尺）。
-'{speed}'：速度（km/h）。
-'{power}'：功率（瓦特）。
-'{temp}'：溫度（°C）。
-'{lightint}'：光照強度（lux）。
-'{hum}'：濕度（%）。
-'{ap}'：氣壓（mbar）。
-'{steps}'：步數</translation>
    </message>
    <message>
        <source>Polling url</source>
        <translation>輪詢網址</translation>
    </message>
    <message>
        <source>Sending url</source>
        <translation>傳送網址</translation>
    </message>
    <message>
        <source>Start polling</source>
        <translation>開始輪詢</translation>
    </message>
    <message>
        <source>Stop polling</source>
        <translation>停止輪詢</translation>
    </message>
    <message>
        <source>The polling address did not answer with a list of users.</source>
        <translation>轮询地址没有返回用户列表。</translation>
    </message>
    <message>
        <source>Start tracking</source>
        <translation>開始追蹤</translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation>停止追蹤</translation>
    </message>
    <message>
        <source>Live tracking sending interval</source>
        <translation>即時追蹤傳送間隔</translation>
    </message>
    <message>
        <source>Live tracking sending queue size</source>
        <translation>即時追蹤傳送佇列大小</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>單位</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>全部取消選取</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>刪除所選項目</translation>
    </message>
    <message>
        <source>Do you really want to delete the selected tracks? This cannot be undone.</source>
        <translation>確定要刪除所選的軌跡嗎？此操作無法復原。</translation>
    </message>
    <message>
        <source>Record ambient sensors</source>
        <translation>記錄環境感測器</translation>
    </message>
    <message>
        <source>Coordinate to clipboard</source>
        <translation>複製座標</translation>
    </message>
    <message>
        <source>Copying files to local storage. This can take some time depending on the file size.</source>
        <translation>正在將檔案複製到本機儲存空間。視檔案大小而定，可能需要一些時間。</translation>
    </message>
    <message>
        <source>Error while copying file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>複製檔案「%1」時發生錯誤。請確認有足夠的可用空間。</translation>
    </message>
    <message>
        <source>Contact us</source>
        <translation>聯絡我們</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>隱私權</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>更新記錄</translation>
    </message>
    <message>
        <source>Add photo waypoint</source>
        <translation>新增相片航點</translation>
    </message>
    <message>
        <source>Edit bookmark</source>
        <translation>編輯書籤</translation>
    </message>
    <message>
        <source>Import segments as tracks</source>
        <translation>將區段匯入為軌跡</translation>
    </message>
    <message>
        <source>Importing finished.</source>
        <translation>匯入完成。</translation>
    </message>
    <message>
        <source>Show top toolbar</source>
        <translation>顯示頂部工具列</translation>
    </message>
    <message>
        <source>Export app database</source>
        <translation>匯出 App 資料庫</translation>
    </message>
    <message>
        <source>Import app database</source>
        <translation>匯入 App 資料庫</translation>
    </message>
    <message>
        <source>After you have imported an app database the app has to be restarted.</source>
        <translation>匯入 App 資料庫後，必須重新啟動 App。</translation>
    </message>
    <message>
        <source>Please restart the app now.</source>
        <translation>請立即重新啟動 App。</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>進階</translation>
    </message>
    <message>
        <source>Enable map popup</source>
        <translation>啟用地圖快顯選單</translation>
    </message>
    <message>
        <source>Reverse route</source>
        <translation>反轉路線</translation>
    </message>
    <message>
        <source>Show route direction markers</source>
        <translation>顯示路線方向標記</translation>
    </message>
    <message>
        <source>Download elevation data</source>
        <translation>下載高程資料</translation>
    </message>
    <message>
        <source>Successfully downloaded elevation data for the visible map region. Depending on the map type it can be necessary to reload the map.</source>
        <translation>已成功下載可見地圖區域的高程資料。視地圖類型而定，可能需要重新載入地圖。</translation>
    </message>
    <message>
        <source>Offline hillshader</source>
        <translation>離線地形陰影</translation>
    </message>
    <message>
        <source>Offline relief map</source>
        <translation>離線地勢圖</translation>
    </message>
    <message>
        <source>Offline TwoWay RMap</source>
        <translation>離線 TwoWay RMap</translation>
    </message>
    <message>
        <source>Oruxmaps (SQLite)</source>
        <translation>Oruxmaps（SQLite）</translation>
    </message>
    <message>
        <source>Magnitude</source>
        <translation>強度</translation>
    </message>
    <message>
        <source>Switch map</source>
        <translation>切換地圖</translation>
    </message>
    <message>
        <source>Color mode</source>
        <translation>色彩模式</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>線性</translation>
    </message>
    <message>
        <source>nearest</source>
        <translation>最近鄰</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>色彩</translation>
    </message>
    <message>
        <source>Navigate here</source>
        <translation>導航至此處</translation>
    </message>
    <message>
        <source>Visualize route elevation</source>
        <translation>顯示路線高程</translation>
    </message>
    <message>
        <source>Interpolation overlap</source>
        <translation>內插重疊</translation>
    </message>
    <message>
        <source>Shading algorithm</source>
        <translation>陰影演算法</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>簡易</translation>
    </message>
    <message>
        <source>Diffuse (slower)</source>
        <translation>漫射（較慢）</translation>
    </message>
    <message>
        <source>Hillshading</source>
        <translation>地形陰影</translation>
    </message>
    <message>
        <source>Skiing</source>
        <translation>滑雪</translation>
    </message>
    <message>
        <source>Backpacking</source>
        <translation>背包健行</translation>
    </message>
    <message>
        <source>Boating</source>
        <translation>划船</translation>
    </message>
    <message>
        <source>Canyoning</source>
        <translation>溪降</translation>
    </message>
    <message>
        <source>Driving</source>
        <translation>開車</translation>
    </message>
    <message>
        <source>Fishing</source>
        <translation>釣魚</translation>
    </message>
    <message>
        <source>Geocaching</source>
        <translation>地理尋寶</translation>
    </message>
    <message>
        <source>Paragliding</source>
        <translation>飛行傘</translation>
    </message>
    <message>
        <source>Hiking</source>
        <translation>健行</translation>
    </message>
    <message>
        <source>Ice skating</source>
        <translation>滑冰</translation>
    </message>
    <message>
        <source>Kayaking/Canoeing</source>
        <translation>輕艇/獨木舟</translation>
    </message>
    <message>
        <source>Motorcycling</source>
        <translation>機車</translation>
    </message>
    <message>
        <source>Mountainbiking</source>
        <translation>登山車</translation>
    </message>
    <message>
        <source>Offroading</source>
        <translation>越野駕駛</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>攝影</translation>
    </message>
    <message>
        <source>Relaxation</source>
        <translation>休閒</translation>
    </message>
    <message>
        <source>Road biking</source>
        <translation>公路車</translation>
    </message>
    <message>
        <source>Climbing</source>
        <translation>攀岩</translation>
    </message>
    <message>
        <source>Roller skating</source>
        <translation>輪式溜冰</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>跑步</translation>
    </message>
    <message>
        <source>Sailing</source>
        <translation>帆船</translation>
    </message>
    <message>
        <source>Sightseeing</source>
        <translation>觀光</translation>
    </message>
    <message>
        <source>Skateboarding</source>
        <translation>滑板</translation>
    </message>
    <message>
        <source>Snowboarding</source>
        <translation>單板滑雪</translation>
    </message>
    <message>
        <source>Snowmobiling</source>
        <translation>雪上摩托車</translation>
    </message>
    <message>
        <source>Snowshoeing</source>
        <translation>雪鞋健行</translation>
    </message>
    <message>
        <source>Trail running</source>
        <translation>越野跑</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>火車</translation>
    </message>
    <message>
        <source>Trekking</source>
        <translation>長程健行</translation>
    </message>
    <message>
        <source>Walking</source>
        <translation>散步</translation>
    </message>
    <message>
        <source>Drinking water</source>
        <translation>飲用水</translation>
    </message>
    <message>
        <source>Camp ground</source>
        <translation>營地</translation>
    </message>
    <message>
        <source>Supermarket</source>
        <translation>超市</translation>
    </message>
    <message>
        <source>Hotel</source>
        <translation>旅館</translation>
    </message>
    <message>
        <source>Restaurant</source>
        <translation>餐廳</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>資訊</translation>
    </message>
    <message>
        <source>Parking area</source>
        <translation>停車場</translation>
    </message>
    <message>
        <source>Scenic area</source>
        <translation>觀景點</translation>
    </message>
    <message>
        <source>Summit</source>
        <translation>山頂</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>游泳</translation>
    </message>
    <message>
        <source>Tunnel</source>
        <translation>隧道</translation>
    </message>
    <message>
        <source>Error while creating local file. Make sure that there is sufficient free space on the target device.</source>
        <translation>建立本機檔案時發生錯誤。請確認目標裝置有足夠的可用空間。</translation>
    </message>
    <message>
        <source>Default Mapsforge style</source>
        <translation>預設 Mapsforge 樣式</translation>
    </message>
    <message>
        <source>Experimental</source>
        <translation>實驗性</translation>
    </message>
    <message>
        <source>MBTiles map</source>
        <translation>MBTiles 地圖</translation>
    </message>
    <message>
        <source>Mapsforge multi-map</source>
        <translation>Mapsforge 多重地圖</translation>
    </message>
    <message>
        <source>Online overlay map</source>
        <translation>線上疊加圖層</translation>
    </message>
    <message>
        <source>Locus SQLite map</source>
        <translation>Locus SQLite 地圖</translation>
    </message>
    <message>
        <source>Screen scaling factor</source>
        <translation>螢幕縮放係數</translation>
    </message>
    <message>
        <source>The screen scaling factor scales all controls. This is useful for instance if you need bigger buttons. A good scaling factor for getting bigger controls is '1.5'. NOTE: the application has to be restarted after changing this setting.</source>
        <translation>螢幕縮放係數會縮放所有控制項。例如需要較大的按鈕時很實用。若要讓控制項變大，建議的縮放係數為「1.5」。注意：變更此設定後必須重新啟動應用程式。</translation>
    </message>
    <message>
        <source>Always copy files to local app storage</source>
        <translation>一律將檔案複製到 App 本機儲存空間</translation>
    </message>
    <message>
        <source>If checked then the following option always copies maps, overlays, etc. into the local app storage during import.</source>
        <translation>勾選後，匯入時一律將地圖、疊加圖層等複製到 App 的本機儲存空間。</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>新增資料夾</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>新建文件夹</translation>
    </message>
    <message>
        <source>Remove folder</source>
        <translation>删除文件夹</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be moved to the root folder.</source>
        <translation>確定要刪除此資料夾嗎？資料夾中的所有項目將移至根資料夾。</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be deleted. This cannot be undone!</source>
        <translation>確定要刪除此資料夾嗎？資料夾中的所有項目都將被刪除。此操作無法復原！</translation>
    </message>
    <message>
        <source>Remove folder only</source>
        <translation>僅刪除資料夾</translation>
    </message>
    <message>
        <source>Remove folder and content</source>
        <translation>刪除資料夾及其內容</translation>
    </message>
    <message>
        <source>Getting started/Help</source>
        <translation>入門/說明</translation>
    </message>
    <message>
        <source>Do you want to open the 'Getting Started' website with detailed instructions for loading maps, and styles?</source>
        <translation>要開啟「入門」網站，查看載入地圖和樣式的詳細說明嗎？</translation>
    </message>
    <message>
        <source>The database '%1' in the folder '%2' cannot be opened, so maps, tracks and waypoints can neither be shown nor saved. Make sure that the folder exists, that you may write to it and that there is sufficient free space, then start the app again.</source>
        <translation>無法開啟資料夾「%2」中的資料庫「%1」，因此無法顯示或儲存地圖、軌跡和航點。請確認該資料夾存在、您有寫入權限且可用空間足夠，然後重新啟動應用程式。</translation>
    </message>
    <message>
        <source>The database '%1' in the folder '%2' can be read but not changed, so nothing you change will be saved. Make sure that you may write to the file and its folder, then start the app again.</source>
        <translation>資料夾「%2」中的資料庫「%1」只能讀取、無法變更，因此您所做的任何變更都不會被儲存。請確認您有該檔案及其資料夾的寫入權限，然後重新啟動應用程式。</translation>
    </message>
    <message>
        <source>The backup '%1' in the folder '%2' was not restored: it is not a database of this version of the app, or it is damaged. Your database was left unchanged. Delete the backup or replace it with a sound one; it is tried again at every start.</source>
        <translation>資料夾「%2」中的備份「%1」未被還原：它不是此版本應用程式的資料庫，或已損壞。您的資料庫保持不變。請刪除該備份或以完好的備份取代；每次啟動時都會再次嘗試。</translation>
    </message>
    <message>
        <source>The backup '%1' in the folder '%2' could not be put in place of your database, which was left unchanged. Make sure that you may write to the folder, then start the app again.</source>
        <translation>資料夾「%2」中的備份「%1」無法取代您的資料庫，您的資料庫保持不變。請確認您有該資料夾的寫入權限，然後重新啟動應用程式。</translation>
    </message>
    <message>
        <source>Your database was restored from the backup. The previous database was kept as '%1' in the folder '%2'.</source>
        <translation>您的資料庫已從備份還原。先前的資料庫已保存為資料夾「%2」中的「%1」。</translation>
    </message>
    <message>
        <source>Raster maps subtile count</source>
        <translation>點陣地圖子圖磚數量</translation>
    </message>
    <message>
        <source>The subtile count specifies the number of lower zoom level tiles which are used for stitching non-existing higher level tiles. A higher number results in slower processing while a lower number leads to more incomplete high zoom level tiles.</source>
        <translation>子圖磚數量指定以多少個較低縮放層級的圖磚，拼接出不存在的較高層級圖磚。數量越高處理越慢，數量越低則高縮放層級中不完整的圖磚越多。</translation>
    </message>
    <message>
        <source>System file picker</source>
        <translation>系統檔案選擇器</translation>
    </message>
    <message>
        <source>Internal file picker</source>
        <translation>內建檔案選擇器</translation>
    </message>
    <message>
        <source>There are different means to import files into the app:</source>
        <translation>有多種方式可將檔案匯入 App：</translation>
    </message>
    <message>
        <source>Wifi upload</source>
        <translation>Wi-Fi 上傳</translation>
    </message>
    <message>
        <source>The Wifi uploader can be used for uploading files over Wifi in the app.</source>
        <translation>可使用 Wi-Fi 上傳功能，透過 Wi-Fi 將檔案上傳到 App。</translation>
    </message>
    <message>
        <source>iTunes File Sharing</source>
        <translation>iTunes 檔案共享</translation>
    </message>
    <message>
        <source>iTunes file sharing can be used for copying files to the app using iTunes.</source>
        <translation>可使用 iTunes 檔案共享，透過 iTunes 將檔案複製到 App。</translation>
    </message>
    <message>
        <source>File sharing help</source>
        <translation>檔案共享說明</translation>
    </message>
    <message>
        <source>iOS Open in</source>
        <translation>iOS「開啟方式」</translation>
    </message>
    <message>
        <source>The iOS open in feature allows you to import files from other apps.</source>
        <translation>iOS 的「開啟方式」功能可讓您從其他 App 匯入檔案。</translation>
    </message>
    <message>
        <source>iOS Open in help</source>
        <translation>iOS「開啟方式」說明</translation>
    </message>
    <message>
        <source>Load selected</source>
        <translation>載入所選項目</translation>
    </message>
    <message>
        <source>Create subfolder for segments</source>
        <translation>為區段建立子資料夾</translation>
    </message>
    <message>
        <source>Use plain Garmin symbols</source>
        <translation>使用簡易 Garmin 符號</translation>
    </message>
    <message>
        <source>Do you really want to stop recording?</source>
        <translation>確定要停止記錄嗎？</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>篩選</translation>
    </message>
    <message>
        <source>Remove selected from map</source>
        <translation>從地圖移除所選項目</translation>
    </message>
    <message>
        <source>Edit selected</source>
        <translation>編輯所選項目</translation>
    </message>
    <message>
        <source>Export selected</source>
        <translation>匯出所選項目</translation>
    </message>
    <message>
        <source>Merge selected</source>
        <translation>合併所選項目</translation>
    </message>
    <message>
        <source>Track export format</source>
        <translation>軌跡匯出格式</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>It is recommended to restart the app after changing the language.</source>
        <translation>變更語言後，建議重新啟動 App。</translation>
    </message>
    <message>
        <source>Show route distance markers</source>
        <translation>顯示路線距離標記</translation>
    </message>
    <message>
        <source>Route distance marker interval</source>
        <translation>路線距離標記間隔</translation>
    </message>
    <message>
        <source>Routing</source>
        <translation>導航</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>語速</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>音調</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>語音</translation>
    </message>
    <message>
        <source>Voice name</source>
        <translation>語音名稱</translation>
    </message>
    <message>
        <source>Note: voice commands are only spoken when the screen is unlocked and turned on.</source>
        <translation>注意：只有在螢幕開啟且已解鎖時才會播報語音指示。</translation>
    </message>
    <message>
        <source>Close to waypoint '%1'.</source>
        <translation>接近航點「%1」。</translation>
    </message>
    <message>
        <source>Route range left!</source>
        <translation>已偏離路線範圍！</translation>
    </message>
    <message>
        <source>Turn left in '%1'.</source>
        <translation>「%1」後左轉。</translation>
    </message>
    <message>
        <source>Turn right in '%1'.</source>
        <translation>「%1」後右轉。</translation>
    </message>
    <message>
        <source>Max. alert count</source>
        <translation>提醒次數上限</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>啟用</translation>
    </message>
    <message>
        <source>Route range</source>
        <translation>路線範圍</translation>
    </message>
    <message>
        <source>From</source>
        <translation>從</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Alert interval</source>
        <translation>提醒間隔</translation>
    </message>
    <message>
        <source>Turn alert distance</source>
        <translation>轉彎提醒距離</translation>
    </message>
    <message>
        <source>Use sound</source>
        <translation>使用音效</translation>
    </message>
    <message>
        <source>Select sound</source>
        <translation>選擇音效</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Turn left</source>
        <translation>左轉</translation>
    </message>
    <message>
        <source>Turn right</source>
        <translation>右轉</translation>
    </message>
    <message>
        <source>Range left</source>
        <translation>偏離範圍</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音訊</translation>
    </message>
    <message>
        <source>Turn detection threshold (degrees)</source>
        <translation>轉彎偵測門檻（度）</translation>
    </message>
    <message>
        <source>Use instructions stored in route</source>
        <translation>使用路線中儲存的指示</translation>
    </message>
    <message>
        <source>No speech engine is installed: the alerts are shown as messages instead of being spoken.</source>
        <translation>未安装语音引擎：提醒将以消息显示，而不是朗读。</translation>
    </message>
    <message>
        <source>Authenticating</source>
        <translation>驗證中</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>上傳中</translation>
    </message>
    <message>
        <source>Uploading data (%1)</source>
        <translation>正在上傳資料（%1）</translation>
    </message>
    <message>
        <source>The track could not be uploaded. Make sure that you are connected to the internet.</source>
        <translation>无法上传轨迹。请确认已连接到互联网。</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上傳</translation>
    </message>
    <message>
        <source>Strava</source>
        <translation>Strava</translation>
    </message>
    <message>
        <source>Client id</source>
        <translation>用戶端 ID</translation>
    </message>
    <message>
        <source>Client secret</source>
        <translation>用戶端密鑰</translation>
    </message>
    <message>
        <source>The activity upload is not configured: enter the client id and the client secret of your registration with the service.</source>
        <translation>活動上傳尚未設定：請輸入您在該服務註冊的用戶端 ID 和用戶端密鑰。</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>私人</translation>
    </message>
    <message>
        <source>Commute</source>
        <translation>通勤</translation>
    </message>
    <message>
        <source>Activity type</source>
        <translation>活動類型</translation>
    </message>
    <message>
        <source>High quality raster rendering</source>
        <translation>高品質點陣算繪</translation>
    </message>
    <message>
        <source>Import file</source>
        <translation>匯入檔案</translation>
    </message>
    <message>
        <source>Multi-window mode (restart required)</source>
        <translation>多視窗模式（需重新啟動）</translation>
    </message>
    <message>
        <source>Drag to unlock</source>
        <translation>拖曳以解鎖</translation>
    </message>
    <message>
        <source>Screen lock</source>
        <translation>螢幕鎖定</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>放大鏡</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>User manual</source>
        <translation>使用手冊</translation>
    </message>
    <message>
        <source>Show routing dialog when recording</source>
        <translation>開始記錄時顯示導航對話框</translation>
    </message>
    <message>
        <source>Howto videos</source>
        <translation>教學影片</translation>
    </message>
    <message>
        <source>Limit map zoom level to min/max</source>
        <translation>將縮放限制在地圖的最小/最大層級</translation>
    </message>
    <message>
        <source>Auto controls fade out time</source>
        <translation>控制項自動隱藏時間</translation>
    </message>
    <message>
        <source>Auto screen lock time</source>
        <translation>自動鎖定螢幕時間</translation>
    </message>
    <message>
        <source>All maps</source>
        <translation>所有地圖</translation>
    </message>
    <message>
        <source>Offline maps</source>
        <translation>離線地圖</translation>
    </message>
    <message>
        <source>Online maps</source>
        <translation>線上地圖</translation>
    </message>
    <message>
        <source>Is overlay</source>
        <translation>為疊加圖層</translation>
    </message>
    <message>
        <source>Cluster overlays</source>
        <translation>叢集疊加圖層</translation>
    </message>
    <message>
        <source>Moveable</source>
        <translation>可移動</translation>
    </message>
    <message>
        <source>Restore default settings</source>
        <translation>還原預設設定</translation>
    </message>
    <message>
        <source>Track opacity</source>
        <translation>軌跡不透明度</translation>
    </message>
    <message>
        <source>Show top toolbar handle</source>
        <translation>顯示頂部工具列把手</translation>
    </message>
    <message>
        <source>Show bottom toolbar handle</source>
        <translation>顯示底部工具列把手</translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation>淺色主題</translation>
    </message>
    <message>
        <source>Theme accent color</source>
        <translation>主題強調色</translation>
    </message>
    <message>
        <source>Front button color</source>
        <translation>按鈕顏色</translation>
    </message>
    <message>
        <source>Show magnetic compass</source>
        <translation>顯示磁羅盤</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>使用者名稱</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN 碼</translation>
    </message>
    <message>
        <source>The advanced settings should not be changed unless you want to use an existing user token or track token.</source>
        <translation>除非要使用現有的使用者權杖或軌跡權杖，否則請勿變更進階設定。</translation>
    </message>
    <message>
        <source>User token</source>
        <translation>使用者權杖</translation>
    </message>
    <message>
        <source>Track token</source>
        <translation>軌跡權杖</translation>
    </message>
    <message>
        <source>Show track on website</source>
        <translation>在網站上顯示軌跡</translation>
    </message>
    <message>
        <source>Number of retries</source>
        <translation>重試次數</translation>
    </message>
    <message>
        <source>No valid position is available at the moment.</source>
        <translation>目前沒有可用的有效位置。</translation>
    </message>
    <message>
        <source>Current position to live tracking</source>
        <translation>將目前位置傳送至即時追蹤</translation>
    </message>
    <message>
        <source>Live tracking mode</source>
        <translation>即時追蹤模式</translation>
    </message>
    <message>
        <source>Sampling method</source>
        <translation>取樣方式</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Submit pending now</source>
        <translation>立即送出待處理項目</translation>
    </message>
    <message>
        <source>All pending jobs have been scheduled for upload.</source>
        <translation>所有待處理的工作都已排入上傳。</translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation>未指定</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>水井</translation>
    </message>
    <message>
        <source>Alpine brook</source>
        <translation>高山溪流</translation>
    </message>
    <message>
        <source>Brook</source>
        <translation>溪流</translation>
    </message>
    <message>
        <source>Water tap</source>
        <translation>水龍頭</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>泉水</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>評分</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Move to top</source>
        <translation>移至頂端</translation>
    </message>
    <message>
        <source>Here the app settings can be exported and imported (e.g. for manual backups).</source>
        <translation>您可以在此匯出和匯入 App 設定（例如用於手動備份）。</translation>
    </message>
    <message>
        <source>Passwords, PINs and access tokens of the online services are not part of exported settings; an import keeps the ones stored here.</source>
        <translation>在线服务的密码、PIN 码和访问令牌不包含在导出的设置中；导入时会保留此处已存储的内容。</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>匯出設定</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>匯入設定</translation>
    </message>
    <message>
        <source>The settings have been successfully imported. It is recommended to restart (kill) the app now.</source>
        <translation>已成功匯入設定。建議立即重新啟動（完全關閉）App。</translation>
    </message>
    <message>
        <source>Please select your preferred settings. All settings can also be changed later in the settings menu.</source>
        <translation>請選擇您偏好的設定。所有設定之後也可以在設定選單中變更。</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>外觀</translation>
    </message>
    <message>
        <source>Alternative map mouse mode</source>
        <translation>替代地圖滑鼠模式</translation>
    </message>
    <message>
        <source>Automatic map switching</source>
        <translation>自動切換地圖</translation>
    </message>
    <message>
        <source>Include for automatic map switching</source>
        <translation>納入自動切換地圖</translation>
    </message>
    <message>
        <source>High accuracy mode (consumes much battery)</source>
        <translation>高精確度模式（非常耗電）</translation>
    </message>
    <message>
        <source>Use background downloader</source>
        <translation>使用背景下載</translation>
    </message>
    <message>
        <source>Vordanthis map package</source>
        <translation>Vordanthis 地圖套件</translation>
    </message>
    <message>
        <source>Distance marker start</source>
        <translation>距離標記起點</translation>
    </message>
    <message>
        <source>Current position</source>
        <translation>目前位置</translation>
    </message>
    <message>
        <source>Selected position</source>
        <translation>所選位置</translation>
    </message>
    <message>
        <source>Route start position</source>
        <translation>路線起點</translation>
    </message>
    <message>
        <source>Show waypoint names</source>
        <translation>顯示航點名稱</translation>
    </message>
    <message>
        <source>3D Map Snapshot</source>
        <translation>3D 地圖快照</translation>
    </message>
    <message>
        <source>Moving speed factor</source>
        <translation>移動速度係數</translation>
    </message>
    <message>
        <source>Height display factor</source>
        <translation>高度顯示係數</translation>
    </message>
    <message>
        <source>Waypoint marker size</source>
        <translation>航點標記大小</translation>
    </message>
    <message>
        <source>New track (remove last from map)</source>
        <translation>新軌跡（從地圖移除上一條）</translation>
    </message>
    <message>
        <source>What's here?</source>
        <translation>這裡有什麼？</translation>
    </message>
    <message>
        <source>Reverse geo-code mode</source>
        <translation>反向地理編碼模式</translation>
    </message>
    <message>
        <source>Map or provider</source>
        <translation>地圖或服務供應商</translation>
    </message>
    <message>
        <source>Map only</source>
        <translation>僅地圖</translation>
    </message>
    <message>
        <source>Provider only</source>
        <translation>僅服務供應商</translation>
    </message>
    <message>
        <source>Reverse geo-code provider</source>
        <translation>反向地理編碼服務供應商</translation>
    </message>
    <message>
        <source>Reverse geo-code ways</source>
        <translation>反向地理編碼道路</translation>
    </message>
    <message>
        <source>Reverse geo-code POIs</source>
        <translation>反向地理編碼興趣點</translation>
    </message>
    <message>
        <source>Show altitude data on map</source>
        <translation>在地圖上顯示海拔資料</translation>
    </message>
    <message>
        <source>Stop tracking when map touched</source>
        <translation>觸碰地圖時停止跟隨</translation>
    </message>
    <message>
        <source>Stop compass and tracking when in background</source>
        <translation>在背景時停止指南針和追蹤</translation>
    </message>
    <message>
        <source>Set map center here</source>
        <translation>將地圖中心設在此處</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Coordinate projection</source>
        <translation>座標投影</translation>
    </message>
    <message>
        <source>Enter the coordinate projection name:</source>
        <translation>請輸入座標投影名稱：</translation>
    </message>
    <message>
        <source>The given coordinate projection was not found.</source>
        <translation>找不到指定的座標投影。</translation>
    </message>
    <message>
        <source>Map tiles could not be loaded from %1: %2.</source>
        <comment>%1 is a host name, %2 the reason (one of the failure texts below).</comment>
        <translation>无法从 %1 加载地图瓦片：%2。</translation>
    </message>
    <message>
        <source>%1 could not be loaded from %2: %3.</source>
        <comment>%1 is the overlay's name, %2 a host name, %3 the reason (one of the failure texts below).</comment>
        <translation>无法从 %2 加载 %1：%3。</translation>
    </message>
    <message>
        <source>host not found</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>找不到主机</translation>
    </message>
    <message>
        <source>connection refused</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>连接被拒绝</translation>
    </message>
    <message>
        <source>time-out</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>超时</translation>
    </message>
    <message>
        <source>HTTP error %1</source>
        <comment>Reason of a failed download, ends a sentence; %1 is the HTTP status code.</comment>
        <translation>HTTP 错误 %1</translation>
    </message>
    <message>
        <source>the server answered with an error</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>服务器返回了错误</translation>
    </message>
    <message>
        <source>the answer is no image</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>返回的内容不是图像</translation>
    </message>
    <message>
        <source>network error</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>网络错误</translation>
    </message>
    <message>
        <source>the transfer stalled</source>
        <comment>Reason of a failed download, ends a sentence: the server sent too little for too long.</comment>
        <translation>传输停滞</translation>
    </message>
    <message>
        <source>Unknown file type: %1.</source>
        <comment>%1 is a file name, or several separated by commas.</comment>
        <translation>未知的文件类型：%1。</translation>
    </message>
    <message>
        <source>The elevation file %1 was copied to the folder %2.</source>
        <translation>高程文件 %1 已复制到文件夹 %2。</translation>
    </message>
    <message>
        <source>The elevation file %1 could not be copied to the folder %2.</source>
        <translation>无法将高程文件 %1 复制到文件夹 %2。</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <comment>%1 is the path of the written file.</comment>
        <translation>已保存到 %1。</translation>
    </message>
    <message>
        <source>This version has no 3D map view.</source>
        <translation>此版本没有三维地图视图。</translation>
    </message>
    <message>
        <source>%1 cannot send positions: it has no address to send them to.</source>
        <comment>%1 is the name of a live-tracking service.</comment>
        <translation>%1 无法发送位置：没有可发送的地址。</translation>
    </message>
    <message>
        <source>%1 cannot send positions: there is no position source. Choose one in the sensor settings.</source>
        <comment>%1 is the name of a live-tracking service.</comment>
        <translation>%1 无法发送位置：没有位置来源。请在传感器设置中选择一个。</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the server's address in the field &quot;%2&quot; of its settings on the live tracking page.</source>
        <comment>%1 is the name of a live-tracking service, %2 the label of its address field.</comment>
        <translation>%1 未设置地址。请在实时跟踪页面中该服务设置的“%2”字段中输入服务器地址。</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the server's address in the field &quot;%2&quot; of this form.</source>
        <comment>%1 is the name of the track-sharing service, %2 the label of its address field.</comment>
        <translation>%1 未设置地址。请在此表单的“%2”字段中输入服务器地址。</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the service's address in the field &quot;%2&quot; of the overlay's properties on the overlay page.</source>
        <comment>%1 is the name of the drinking-water service, %2 the label of its address field.</comment>
        <translation>%1 未设置地址。请在叠加层页面中该叠加层属性的“%2”字段中输入服务地址。</translation>
    </message>
    <message>
        <source>Error while extracting file '%1': it holds more than %2 files.</source>
        <comment>%1 is a file name, %2 the most files such an archive may hold.</comment>
        <translation>解压文件“%1”时出错：它包含的文件超过 %2 个。</translation>
    </message>
</context>
</TS>
