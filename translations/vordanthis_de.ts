<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Translator</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>More</source>
        <comment>(in the sense of more functions, menu entries, etc.)</comment>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Remove from map</source>
        <translation>Von der Karte entfernen</translation>
    </message>
    <message>
        <source>Remove all from map</source>
        <translation>Alle von der Karte entfernen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Cloned</source>
        <translation>Dupliziert</translation>
    </message>
    <message>
        <source>Error while deleting file '%1'.</source>
        <translation>Fehler beim Löschen der Datei '%1'.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breitengrad</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Längengrad</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>Nach Name sortieren</translation>
    </message>
    <message>
        <source>Sort by type</source>
        <translation>Nach Typ sortieren</translation>
    </message>
    <message>
        <source>Sort by date</source>
        <translation>Nach Datum sortieren</translation>
    </message>
    <message>
        <source>Sort by size</source>
        <translation>Nach Größe sortieren</translation>
    </message>
    <message>
        <source>Sort by distance</source>
        <translation>Nach Distanz sortieren</translation>
    </message>
    <message>
        <source>Sort by duration</source>
        <translation>Nach Dauer sortieren</translation>
    </message>
    <message>
        <source>asc.</source>
        <translation>aufst.</translation>
    </message>
    <message>
        <source>desc.</source>
        <translation>abst.</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Tracks</translation>
    </message>
    <message>
        <source>Hide controls</source>
        <translation>Bedienelemente ausblenden</translation>
    </message>
    <message>
        <source>Manage maps</source>
        <translation>Karten verwalten</translation>
    </message>
    <message>
        <source>Reload map</source>
        <translation>Karte neu laden</translation>
    </message>
    <message>
        <source>Reload overlay</source>
        <translation>Overlay neu laden</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Bildschirmfoto</translation>
    </message>
    <message>
        <source>Map language</source>
        <translation>Kartensprache</translation>
    </message>
    <message>
        <source>Overlay language</source>
        <translation>Overlay-Sprache</translation>
    </message>
    <message>
        <source>Manage styles</source>
        <translation>Stile verwalten</translation>
    </message>
    <message>
        <source>Toggle night/day</source>
        <translation>Tag/Nacht umschalten</translation>
    </message>
    <message>
        <source>Map layer style</source>
        <translation>Stil der Kartenebene</translation>
    </message>
    <message>
        <source>Overlay layer style</source>
        <translation>Stil der Overlay-Ebene</translation>
    </message>
    <message>
        <source>Import offline map</source>
        <translation>Offline-Karte importieren</translation>
    </message>
    <message>
        <source>Add multimap</source>
        <translation>Multikarte hinzufügen</translation>
    </message>
    <message>
        <source>Add online map</source>
        <translation>Online-Karte hinzufügen</translation>
    </message>
    <message>
        <source>Add online map manually</source>
        <translation>Online-Karte manuell hinzufügen</translation>
    </message>
    <message>
        <source>The map's file is missing.</source>
        <translation>Die Datei der Karte fehlt.</translation>
    </message>
    <message>
        <source>Please fill in the field '%1'.</source>
        <comment>%1 is the label of the empty field.</comment>
        <translation>Bitte fülle das Feld '%1' aus.</translation>
    </message>
    <message>
        <source>Download maps</source>
        <translation>Karten herunterladen</translation>
    </message>
    <message>
        <source>Download styles</source>
        <translation>Stile herunterladen</translation>
    </message>
    <message>
        <source>Import style</source>
        <translation>Stil importieren</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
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
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Overlays</source>
        <translation>Overlays</translation>
    </message>
    <message>
        <source>Error while loading map file '%1'. Make sure that the map format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Fehler beim Laden der Kartendatei '%1'. Prüfe, ob das Kartenformat unterstützt wird, die Datei nicht beschädigt ist und genügend freier Speicherplatz vorhanden ist.</translation>
    </message>
    <message>
        <source>Extracting and importing map file. Depending on the map size this can take some time.</source>
        <translation>Kartendatei wird entpackt und importiert. Je nach Kartengröße kann das eine Weile dauern.</translation>
    </message>
    <message>
        <source>Do you really want to delete the map? This cannot be undone.</source>
        <translation>Möchtest du die Karte wirklich löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Load as overlay</source>
        <translation>Als Overlay laden</translation>
    </message>
    <message>
        <source>Load current position</source>
        <translation>An aktueller Position laden</translation>
    </message>
    <message>
        <source>Load default position</source>
        <translation>An Standardposition laden</translation>
    </message>
    <message>
        <source>Load last position</source>
        <translation>An letzter Position laden</translation>
    </message>
    <message>
        <source>Clear cache</source>
        <translation>Cache leeren</translation>
    </message>
    <message>
        <source>Attribution</source>
        <translation>Quellenangabe</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Min. zoom</source>
        <translation>Min. Zoom</translation>
    </message>
    <message>
        <source>Max. zoom</source>
        <translation>Max. Zoom</translation>
    </message>
    <message>
        <source>Cache size</source>
        <translation>Cachegröße</translation>
    </message>
    <message>
        <source>Cache file</source>
        <translation>Cachedatei</translation>
    </message>
    <message>
        <source>Bounding box</source>
        <translation>Begrenzungsrahmen</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Map file size</source>
        <translation>Größe der Kartendatei</translation>
    </message>
    <message>
        <source>Map file name</source>
        <translation>Name der Kartendatei</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Projektion</translation>
    </message>
    <message>
        <source>Server url</source>
        <translation>Server-URL</translation>
    </message>
    <message>
        <source>Server headers</source>
        <translation>Server-Header</translation>
    </message>
    <message>
        <source>Select maps</source>
        <translation>Karten auswählen</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Kacheln</translation>
    </message>
    <message>
        <source>Depending on the online map type different placeholders are used.
Online maps:
{x}/{y}/{z} represent the tile coordinates. 
WMS maps:
{minlon}/{maxlat}/{maxlon}/{minlat} hold the top-left and bottom-right coordinates of the requested bounding box.
{ts} holds the requested tile size.</source>
        <translation>Je nach Art der Online-Karte werden unterschiedliche Platzhalter verwendet.
Online-Karten:
{x}/{y}/{z} stehen für die Kachelkoordinaten. 
WMS-Karten:
{minlon}/{maxlat}/{maxlon}/{minlat} enthalten die Koordinaten der oberen linken und der unteren rechten Ecke des angefragten Begrenzungsrahmens.
{ts} enthält die angefragte Kachelgröße.</translation>
    </message>
    <message>
        <source>Each line specifies one header, the header key and its value are separated by a colon. Example:
User-Agent: Vordanthis
Referer: www.example.org</source>
        <translation>Jede Zeile gibt einen Header an, Schlüssel und Wert sind durch einen Doppelpunkt getrennt. Beispiel:
User-Agent: Vordanthis
Referer: www.example.org</translation>
    </message>
    <message>
        <source>Online map type</source>
        <translation>Art der Online-Karte</translation>
    </message>
    <message>
        <source>Online map</source>
        <translation>Online-Karte</translation>
    </message>
    <message>
        <source>WMS online map</source>
        <translation>WMS-Online-Karte</translation>
    </message>
    <message>
        <source>Add map</source>
        <translation>Karte hinzufügen</translation>
    </message>
    <message>
        <source>Edit map</source>
        <translation>Karte bearbeiten</translation>
    </message>
    <message>
        <source>Set as map style</source>
        <translation>Als Kartenstil festlegen</translation>
    </message>
    <message>
        <source>Set as overlay style</source>
        <translation>Als Overlay-Stil festlegen</translation>
    </message>
    <message>
        <source>Error while loading style(s) from file '%1'. Make sure that the style format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Fehler beim Laden der Stile aus der Datei '%1'. Prüfe, ob das Stilformat unterstützt wird, die Datei nicht beschädigt ist und genügend freier Speicherplatz vorhanden ist.</translation>
    </message>
    <message>
        <source>Extracting and importing style file. Depending on the style size this can take some time.</source>
        <translation>Stildatei wird entpackt und importiert. Je nach Größe des Stils kann das eine Weile dauern.</translation>
    </message>
    <message>
        <source>Do you really want to delete the style? This cannot be undone.</source>
        <translation>Möchtest du den Stil wirklich löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Edit style</source>
        <translation>Stil bearbeiten</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Ebenen</translation>
    </message>
    <message>
        <source>Hillshading support</source>
        <translation>Schummerung</translation>
    </message>
    <message>
        <source>Manage tracks</source>
        <translation>Tracks verwalten</translation>
    </message>
    <message>
        <source>Draw track</source>
        <translation>Track zeichnen</translation>
    </message>
    <message>
        <source>Clear all tracks</source>
        <translation>Alle Tracks entfernen</translation>
    </message>
    <message>
        <source>Manage track categories</source>
        <translation>Track-Kategorien verwalten</translation>
    </message>
    <message>
        <source>Manage waypoint categories</source>
        <translation>Wegpunkt-Kategorien verwalten</translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation>Als Standard festlegen</translation>
    </message>
    <message>
        <source>Do you really want to delete the category? This cannot be undone.</source>
        <translation>Möchtest du die Kategorie wirklich löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation>Kategorie bearbeiten</translation>
    </message>
    <message>
        <source>Add category</source>
        <translation>Kategorie hinzufügen</translation>
    </message>
    <message>
        <source>Select image</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>Do you really want to delete the icon? This cannot be undone.</source>
        <translation>Möchtest du das Symbol wirklich löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Importing image(s).</source>
        <translation>Bilder werden importiert.</translation>
    </message>
    <message>
        <source>Error while loading one or more icons.</source>
        <translation>Fehler beim Laden eines oder mehrerer Symbole.</translation>
    </message>
    <message>
        <source>Import images</source>
        <translation>Bilder importieren</translation>
    </message>
    <message>
        <source>Import tracks</source>
        <translation>Tracks importieren</translation>
    </message>
    <message>
        <source>Importing track(s).</source>
        <translation>Tracks werden importiert.</translation>
    </message>
    <message>
        <source>Error while loading one or more tracks.</source>
        <translation>Fehler beim Laden eines oder mehrerer Tracks.</translation>
    </message>
    <message>
        <source>Do you really want to delete the track? This cannot be undone.</source>
        <translation>Möchtest du den Track wirklich löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Edit properties</source>
        <translation>Eigenschaften bearbeiten</translation>
    </message>
    <message>
        <source>Waypoints</source>
        <translation>Wegpunkte</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Custom styling</source>
        <translation>Eigene Darstellung</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Linienfarbe</translation>
    </message>
    <message>
        <source>Fix height</source>
        <translation>Höhe korrigieren</translation>
    </message>
    <message>
        <source>Load as track</source>
        <translation>Als Track laden</translation>
    </message>
    <message>
        <source>Load as route</source>
        <translation>Als Route laden</translation>
    </message>
    <message>
        <source>Edit track</source>
        <translation>Track bearbeiten</translation>
    </message>
    <message>
        <source>Add point</source>
        <translation>Punkt hinzufügen</translation>
    </message>
    <message>
        <source>Remove point</source>
        <translation>Punkt entfernen</translation>
    </message>
    <message>
        <source>Previous point</source>
        <translation>Vorheriger Punkt</translation>
    </message>
    <message>
        <source>Next point</source>
        <translation>Nächster Punkt</translation>
    </message>
    <message>
        <source>List of points</source>
        <translation>Punkteliste</translation>
    </message>
    <message>
        <source>Goto start</source>
        <translation>Zum Start</translation>
    </message>
    <message>
        <source>Track name</source>
        <translation>Trackname</translation>
    </message>
    <message>
        <source>Finish drawing</source>
        <translation>Zeichnen beenden</translation>
    </message>
    <message>
        <source>The changes to '%1' could not be saved; the track shows what is stored.</source>
        <comment>%1 is the track's name; shown when an edit of its points or a height fix could not be stored.</comment>
        <translation>Die Änderungen an „%1“ konnten nicht gespeichert werden; der Track zeigt, was gespeichert ist.</translation>
    </message>
    <message>
        <source>The points of '%1' could not be read; its statistics and graph cannot be shown.</source>
        <comment>%1 is the track's name.</comment>
        <translation>Die Punkte von „%1“ konnten nicht gelesen werden; Statistik und Diagramm können nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>The track '%1' could not be deleted; it stays in the list.</source>
        <comment>%1 is the track's name.</comment>
        <translation>Der Track „%1“ konnte nicht gelöscht werden; er bleibt in der Liste.</translation>
    </message>
    <message>
        <source>The track '%1' could not be cloned; the list stays as it was.</source>
        <comment>%1 is the track's name.</comment>
        <translation>Der Track „%1“ konnte nicht geklont werden; die Liste bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Add waypoint</source>
        <translation>Wegpunkt hinzufügen</translation>
    </message>
    <message>
        <source>Start recording</source>
        <translation>Aufzeichnung starten</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Aufzeichnung beenden</translation>
    </message>
    <message>
        <source>points cannot be saved: %1</source>
        <comment>%1 is the reason the database gave (an English text); shown while a track is recorded.</comment>
        <translation>Punkte können nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Track position</source>
        <translation>Position verfolgen</translation>
    </message>
    <message>
        <source>New track</source>
        <translation>Neuer Track</translation>
    </message>
    <message>
        <source>Continue track</source>
        <translation>Track fortsetzen</translation>
    </message>
    <message>
        <source>New segment</source>
        <translation>Neues Segment</translation>
    </message>
    <message>
        <source>Route waypoints</source>
        <translation>Wegpunkte der Route</translation>
    </message>
    <message>
        <source>Goto route start</source>
        <translation>Zum Routenstart</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Messen</translation>
    </message>
    <message>
        <source>Measure distance</source>
        <translation>Strecke messen</translation>
    </message>
    <message>
        <source>Measure area</source>
        <translation>Fläche messen</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>kilometers</source>
        <translation>Kilometer</translation>
    </message>
    <message>
        <source>feet</source>
        <translation>Fuß</translation>
    </message>
    <message>
        <source>miles</source>
        <translation>Meilen</translation>
    </message>
    <message>
        <source>nautic miles</source>
        <translation>Seemeilen</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Kompass</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Manual mode</source>
        <translation>Manueller Modus</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Track points</source>
        <translation>Trackpunkte</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Kurs</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanz</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Leistung</translation>
    </message>
    <message>
        <source>Watt</source>
        <translation>Watt</translation>
    </message>
    <message>
        <source>Beats per minute</source>
        <translation>Schläge pro Minute</translation>
    </message>
    <message>
        <source>Cadence</source>
        <translation>Trittfrequenz</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Light intensity</source>
        <translation>Lichtstärke</translation>
    </message>
    <message>
        <source>Lux</source>
        <translation>Lux</translation>
    </message>
    <message>
        <source>Heart beats</source>
        <translation>Herzschläge</translation>
    </message>
    <message>
        <source>Calories</source>
        <translation>Kalorien</translation>
    </message>
    <message>
        <source>KCal</source>
        <comment>short form of kilocalories</comment>
        <translation>kcal</translation>
    </message>
    <message>
        <source>Air pressure</source>
        <translation>Luftdruck</translation>
    </message>
    <message>
        <source>mBar</source>
        <comment>short form of millibar</comment>
        <translation>mbar</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Schritte</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Luftfeuchtigkeit</translation>
    </message>
    <message>
        <source>Hour</source>
        <comment>short form</comment>
        <translation>Std.</translation>
    </message>
    <message>
        <source>Min.</source>
        <comment>short form</comment>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Sec.</source>
        <comment>short form</comment>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>Ms.</source>
        <comment>short form</comment>
        <translation>ms</translation>
    </message>
    <message>
        <source>Default source</source>
        <translation>Standardquelle</translation>
    </message>
    <message>
        <source>Webserver source</source>
        <translation>Webserver als Quelle</translation>
    </message>
    <message>
        <source>Error while getting location information. Make sure that the GPS device is correctly setup.</source>
        <translation>Fehler beim Abrufen der Standortdaten. Prüfe, ob das GPS-Gerät richtig eingerichtet ist.</translation>
    </message>
    <message>
        <source>Error while starting the compass. Make sure that the compass correctly setup.</source>
        <translation>Fehler beim Starten des Kompasses. Prüfe, ob der Kompass richtig eingerichtet ist.</translation>
    </message>
    <message>
        <source>File manager</source>
        <translation>Dateimanager</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Do you really want to delete the file? This cannot be undone.</source>
        <translation>Möchtest du die Datei wirklich löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Error while renaming file. Make sure that the file is not in use.</source>
        <translation>Fehler beim Umbenennen der Datei. Prüfe, ob die Datei gerade verwendet wird.</translation>
    </message>
    <message>
        <source>Files</source>
        <comment>Menu entry that opens the program's own file browser.</comment>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Wifi uploader</source>
        <translation>WLAN-Upload</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Starting error. Make sure that the port is not blocked.</source>
        <translation>Fehler beim Starten. Prüfe, ob der Port blockiert ist.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>This address needs the access code. Open the whole address that the Wifi uploader shows, code included.</source>
        <translation>Diese Adresse braucht den Zugangscode. Öffne die ganze Adresse, die der WLAN-Upload anzeigt, samt Code.</translation>
    </message>
    <message>
        <source>This file or page does not exist in the offline maps folder.</source>
        <translation>Diese Datei oder Seite gibt es im Ordner der Offline-Karten nicht.</translation>
    </message>
    <message>
        <source>Error while exporting track.</source>
        <translation>Fehler beim Exportieren des Tracks.</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>The image has been successfully added to the system image gallery.</source>
        <translation>Das Bild wurde zur Galerie des Systems hinzugefügt.</translation>
    </message>
    <message>
        <source>Error while adding image to the system gallery.</source>
        <translation>Fehler beim Hinzufügen des Bildes zur Galerie des Systems.</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Open in</source>
        <translation>Öffnen in</translation>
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
        <translation>Karte hier zentrieren</translation>
    </message>
    <message>
        <source>Do you really want to delete the waypoint? This cannot be undone.</source>
        <translation>Möchtest du den Wegpunkt wirklich löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Sort by altitude</source>
        <translation>Nach Höhe sortieren</translation>
    </message>
    <message>
        <source>Distance center</source>
        <translation>Distanz Kartenmitte</translation>
    </message>
    <message>
        <source>Distance start</source>
        <translation>Distanz Start</translation>
    </message>
    <message>
        <source>Add image</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Capture photo</source>
        <translation>Foto aufnehmen</translation>
    </message>
    <message>
        <source>Record audio</source>
        <translation>Audio aufnehmen</translation>
    </message>
    <message>
        <source>Distance to map center</source>
        <translation>Distanz zur Kartenmitte</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>Open website</source>
        <translation>Webseite öffnen</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Sichtbar</translation>
    </message>
    <message>
        <source>Edit waypoint</source>
        <translation>Wegpunkt bearbeiten</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>Media manager</source>
        <translation>Medienverwaltung</translation>
    </message>
    <message>
        <source>View</source>
        <comment>in the sense of to view something</comment>
        <translation>Ansehen</translation>
    </message>
    <message>
        <source>Do you really want to delete the media file? This cannot be undone.</source>
        <translation>Möchtest du die Mediendatei wirklich löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Abwählen</translation>
    </message>
    <message>
        <source>Error while starting recording. Make sure that the microphone is correctly setup.</source>
        <translation>Fehler beim Starten der Aufnahme. Prüfe, ob das Mikrofon richtig eingerichtet ist.</translation>
    </message>
    <message>
        <source>Audio recorder</source>
        <translation>Audiorekorder</translation>
    </message>
    <message>
        <source>Audio player</source>
        <translation>Audioplayer</translation>
    </message>
    <message>
        <source>Photo viewer</source>
        <translation>Fotobetrachter</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Free space</source>
        <translation>Freier Speicher</translation>
    </message>
    <message>
        <source>Recording space</source>
        <translation>Speicher für Aufnahmen</translation>
    </message>
    <message>
        <source>The file '%1' lies outside the data folder: it was removed from the list and kept on disk.</source>
        <translation>Die Datei '%1' liegt außerhalb des Datenordners: Sie wurde aus der Liste entfernt und bleibt auf dem Datenträger erhalten.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>x-Axis</source>
        <translation>x-Achse</translation>
    </message>
    <message>
        <source>y-Axis</source>
        <translation>y-Achse</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>Steigung</translation>
    </message>
    <message>
        <source>Route altitude profile</source>
        <translation>Höhenprofil der Route</translation>
    </message>
    <message>
        <source>Max. speed</source>
        <translation>Max. Geschwindigkeit</translation>
    </message>
    <message>
        <source>Up</source>
        <comment>in the sense of altitude up in meters</comment>
        <translation>Bergauf</translation>
    </message>
    <message>
        <source>Down</source>
        <comment>in the sense of altitude down in meters</comment>
        <translation>Bergab</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Moving duration</source>
        <translation>Bewegungszeit</translation>
    </message>
    <message>
        <source>Distance up</source>
        <translation>Strecke bergauf</translation>
    </message>
    <message>
        <source>Distance down</source>
        <translation>Strecke bergab</translation>
    </message>
    <message>
        <source>Avg. moving speed</source>
        <translation>Ø Geschwindigkeit in Bewegung</translation>
    </message>
    <message>
        <source>Avg. speed</source>
        <translation>Ø Geschwindigkeit</translation>
    </message>
    <message>
        <source>Ascent</source>
        <translation>Aufstieg</translation>
    </message>
    <message>
        <source>Descent</source>
        <translation>Abstieg</translation>
    </message>
    <message>
        <source>Min. altitude</source>
        <translation>Min. Höhe</translation>
    </message>
    <message>
        <source>Max. altitude</source>
        <translation>Max. Höhe</translation>
    </message>
    <message>
        <source>Ascent time</source>
        <translation>Aufstiegszeit</translation>
    </message>
    <message>
        <source>Descent time</source>
        <translation>Abstiegszeit</translation>
    </message>
    <message>
        <source>Avg. power</source>
        <translation>Ø Leistung</translation>
    </message>
    <message>
        <source>Min. power</source>
        <translation>Min. Leistung</translation>
    </message>
    <message>
        <source>Max. power</source>
        <translation>Max. Leistung</translation>
    </message>
    <message>
        <source>Total heart beats</source>
        <translation>Herzschläge gesamt</translation>
    </message>
    <message>
        <source>Avg. BPM</source>
        <translation>Ø Puls</translation>
    </message>
    <message>
        <source>Min. BPM</source>
        <translation>Min. Puls</translation>
    </message>
    <message>
        <source>Max. BPM</source>
        <translation>Max. Puls</translation>
    </message>
    <message>
        <source>Avg. cadence</source>
        <translation>Ø Trittfrequenz</translation>
    </message>
    <message>
        <source>Max. cadence</source>
        <translation>Max. Trittfrequenz</translation>
    </message>
    <message>
        <source>Min. cadence</source>
        <translation>Min. Trittfrequenz</translation>
    </message>
    <message>
        <source>Avg. temperature</source>
        <translation>Ø Temperatur</translation>
    </message>
    <message>
        <source>Min. temperature</source>
        <translation>Min. Temperatur</translation>
    </message>
    <message>
        <source>Max. temperature</source>
        <translation>Max. Temperatur</translation>
    </message>
    <message>
        <source>Avg. light intensity</source>
        <translation>Ø Lichtstärke</translation>
    </message>
    <message>
        <source>Max. light intensity</source>
        <translation>Max. Lichtstärke</translation>
    </message>
    <message>
        <source>Min. light intensity</source>
        <translation>Min. Lichtstärke</translation>
    </message>
    <message>
        <source>Avg. humidity</source>
        <translation>Ø Luftfeuchtigkeit</translation>
    </message>
    <message>
        <source>Max. humidity</source>
        <translation>Max. Luftfeuchtigkeit</translation>
    </message>
    <message>
        <source>Min. humidity</source>
        <translation>Min. Luftfeuchtigkeit</translation>
    </message>
    <message>
        <source>Avg. air pressure</source>
        <translation>Ø Luftdruck</translation>
    </message>
    <message>
        <source>Min. air pressure</source>
        <translation>Min. Luftdruck</translation>
    </message>
    <message>
        <source>Max. air pressure</source>
        <translation>Max. Luftdruck</translation>
    </message>
    <message>
        <source>Avg. slope up</source>
        <translation>Ø Steigung bergauf</translation>
    </message>
    <message>
        <source>Avg. slope down</source>
        <translation>Ø Gefälle bergab</translation>
    </message>
    <message>
        <source>Min. slope</source>
        <translation>Min. Steigung</translation>
    </message>
    <message>
        <source>Max. slope</source>
        <translation>Max. Steigung</translation>
    </message>
    <message>
        <source>Elevation data</source>
        <translation>Höhendaten</translation>
    </message>
    <message>
        <source>Missing elevation files</source>
        <translation>Fehlende Höhendateien</translation>
    </message>
    <message>
        <source>These elevation files are not in the folder '%1':</source>
        <comment>Starts a message; %1 is the elevation folder, the file names follow one per line.</comment>
        <translation>Diese Höhendateien fehlen im Ordner '%1':</translation>
    </message>
    <message>
        <source>Download files</source>
        <translation>Dateien herunterladen</translation>
    </message>
    <message>
        <source>Ignore and continue</source>
        <translation>Ignorieren und fortfahren</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Verarbeitung</translation>
    </message>
    <message>
        <source>Fixing height data...</source>
        <translation>Höhendaten werden korrigiert...</translation>
    </message>
    <message>
        <source>Error while downloading file '%1'. Make sure that there is sufficient free space available and that you are connected to the internet.</source>
        <translation>Fehler beim Herunterladen der Datei '%1'. Prüfe, ob genügend freier Speicherplatz vorhanden ist und ob du mit dem Internet verbunden bist.</translation>
    </message>
    <message>
        <source>Error while downloading file '%1': %2.</source>
        <comment>%1 is a file name, %2 the reason (one of the failure texts of failed downloads).</comment>
        <translation>Fehler beim Herunterladen der Datei '%1': %2.</translation>
    </message>
    <message>
        <source>Error while extracting file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Fehler beim Entpacken der Datei '%1'. Prüfe, ob genügend freier Speicherplatz vorhanden ist.</translation>
    </message>
    <message>
        <source>Error while creating file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Fehler beim Erstellen der Datei '%1'. Prüfe, ob genügend freier Speicherplatz vorhanden ist.</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Downloading file (%1)...</source>
        <translation>Datei wird heruntergeladen (%1)...</translation>
    </message>
    <message>
        <source>Extracting</source>
        <translation>Entpacken</translation>
    </message>
    <message>
        <source>Extracting file '%1'.</source>
        <translation>Datei '%1' wird entpackt.</translation>
    </message>
    <message>
        <source>Internal maps</source>
        <translation>Interne Karten</translation>
    </message>
    <message>
        <source>The internal maps are basic maps without elevation data.</source>
        <translation>Die internen Karten sind einfache Karten ohne Höhendaten.</translation>
    </message>
    <message>
        <source>openandromaps.org</source>
        <translation>openandromaps.org</translation>
    </message>
    <message>
        <source>OpenAndroMaps offers free great offline mapsforge maps especially suited for outdoor activities. The maps contain elevation data and should be displayed with the OpenAndroMaps Elevate or Elements styles.</source>
        <translation>OpenAndroMaps bietet großartige kostenlose Mapsforge-Offline-Karten, die sich besonders für Outdoor-Aktivitäten eignen. Die Karten enthalten Höhendaten und sollten mit den OpenAndroMaps-Stilen Elevate oder Elements angezeigt werden.</translation>
    </message>
    <message>
        <source>Manual download</source>
        <translation>Manueller Download</translation>
    </message>
    <message>
        <source>Insert the URL of the file you want to download (e.g. https://www.example.org/maps/region.map)</source>
        <translation>Gib die URL der Datei ein, die du herunterladen möchtest (z. B. https://www.example.org/maps/region.map)</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Error while downloading data. Make sure that you are connected to the internet.</source>
        <translation>Fehler beim Herunterladen der Daten. Prüfe, ob du mit dem Internet verbunden bist.</translation>
    </message>
    <message>
        <source>Downloading map information...</source>
        <translation>Karteninformationen werden heruntergeladen...</translation>
    </message>
    <message>
        <source>No address is set for the map download catalogue. Enter the address of a catalogue file in the settings.</source>
        <translation>Für den Kartendownload-Katalog ist keine Adresse festgelegt. Gib in den Einstellungen die Adresse einer Katalogdatei ein.</translation>
    </message>
    <message>
        <source>Map download catalogue address</source>
        <translation>Adresse des Kartendownload-Katalogs</translation>
    </message>
    <message>
        <source>No download address is set for %1. Enter the address of its archive in the settings.</source>
        <comment>%1 is the name of a theme archive of the style download form</comment>
        <translation>Für %1 ist keine Download-Adresse festgelegt. Gib in den Einstellungen die Adresse seines Archivs ein.</translation>
    </message>
    <message>
        <source>Download address of %1</source>
        <comment>%1 is the name of a theme archive; the label of its address in the settings</comment>
        <translation>Download-Adresse von %1</translation>
    </message>
    <message>
        <source>The OpenAndroMaps styles are excellent for hiking, cycling, and other outdoor activities.</source>
        <translation>Die OpenAndroMaps-Stile eignen sich hervorragend zum Wandern, Radfahren und für andere Outdoor-Aktivitäten.</translation>
    </message>
    <message>
        <source>Manage overlays</source>
        <translation>Overlays verwalten</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>Lesezeichen hinzufügen</translation>
    </message>
    <message>
        <source>Search route</source>
        <translation>Route suchen</translation>
    </message>
    <message>
        <source>Search POI</source>
        <translation>POI suchen</translation>
    </message>
    <message>
        <source>Goto coordinate</source>
        <translation>Zu Koordinate</translation>
    </message>
    <message>
        <source>Latitude, longitude in decimal degrees:</source>
        <translation>Breite, Länge in Dezimalgrad:</translation>
    </message>
    <message>
        <source>This is no coordinate. Enter latitude and longitude in decimal degrees, for example 47.5, 8.5.</source>
        <translation>Das ist keine Koordinate. Gib Breite und Länge in Dezimalgrad ein, zum Beispiel 47.5, 8.5.</translation>
    </message>
    <message>
        <source>Bookmarks</source>
        <translation>Lesezeichen</translation>
    </message>
    <message>
        <source>The POI file '%1' cannot be read, so its categories cannot be shown. Your choice of categories is kept.</source>
        <comment>%1 is the path of the POI file.</comment>
        <translation>Die POI-Datei „%1“ kann nicht gelesen werden, daher können ihre Kategorien nicht angezeigt werden. Deine Auswahl der Kategorien bleibt erhalten.</translation>
    </message>
    <message>
        <source>Vordanthis</source>
        <translation>Vordanthis</translation>
    </message>
    <message>
        <source>Add bookmark overlay</source>
        <translation>Lesezeichen-Overlay hinzufügen</translation>
    </message>
    <message>
        <source>Import overlays</source>
        <translation>Overlays importieren</translation>
    </message>
    <message>
        <source>Default category</source>
        <translation>Standardkategorie</translation>
    </message>
    <message>
        <source>Error while loading overlay(s) from file '%1'. Make sure that the overlay format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Fehler beim Laden der Overlays aus der Datei '%1'. Prüfe, ob das Overlay-Format unterstützt wird, die Datei nicht beschädigt ist und genügend freier Speicherplatz vorhanden ist.</translation>
    </message>
    <message>
        <source>Extracting and importing overlay file. Depending on the overlay file size this can take some time.</source>
        <translation>Overlay-Datei wird entpackt und importiert. Je nach Dateigröße kann das eine Weile dauern.</translation>
    </message>
    <message>
        <source>Do you really want to delete the overlay? This cannot be undone.</source>
        <translation>Möchtest du das Overlay wirklich löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Show bookmarks</source>
        <translation>Lesezeichen anzeigen</translation>
    </message>
    <message>
        <source>Clear search results</source>
        <translation>Suchergebnisse löschen</translation>
    </message>
    <message>
        <source>Remove all overlays from map</source>
        <translation>Alle Overlays von der Karte entfernen</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Anrufen</translation>
    </message>
    <message>
        <source>Download overlays</source>
        <translation>Overlays herunterladen</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>Move map here</source>
        <translation>Karte hierher verschieben</translation>
    </message>
    <message>
        <source>Add as bookmark</source>
        <translation>Als Lesezeichen hinzufügen</translation>
    </message>
    <message>
        <source>Add all to bookmarks</source>
        <translation>Alle zu Lesezeichen hinzufügen</translation>
    </message>
    <message>
        <source>Limit to visible region</source>
        <translation>Auf sichtbaren Bereich beschränken</translation>
    </message>
    <message>
        <source>online</source>
        <translation>online</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>offline</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Do you want to add all search results as bookmarks?</source>
        <translation>Möchtest du alle Suchergebnisse als Lesezeichen hinzufügen?</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Nichts gefunden.</translation>
    </message>
    <message>
        <source>User agent</source>
        <translation>User-Agent</translation>
    </message>
    <message>
        <source>Select two or more points on the map (the markers are dragable) using the '+' button. Then press the search symbol to start route search.</source>
        <translation>Wähle mit der Schaltfläche '+' zwei oder mehr Punkte auf der Karte aus (die Markierungen lassen sich verschieben). Tippe dann auf das Suchsymbol, um die Routensuche zu starten.</translation>
    </message>
    <message>
        <source>Route</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Anbieter</translation>
    </message>
    <message>
        <source>API key</source>
        <translation>API-Schlüssel</translation>
    </message>
    <message>
        <source>Get API key</source>
        <translation>API-Schlüssel anfordern</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Avoid</source>
        <translation>Vermeiden</translation>
    </message>
    <message>
        <source>Disallow</source>
        <translation>Ausschließen</translation>
    </message>
    <message>
        <source>Prefer</source>
        <translation>Bevorzugen</translation>
    </message>
    <message>
        <source>Road grade strategy</source>
        <translation>Strategie für Steigungen</translation>
    </message>
    <message>
        <source>Cycling road factor</source>
        <translation>Faktor für Straßen (Rad)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Optimized</source>
        <translation>Optimiert</translation>
    </message>
    <message>
        <source>No route was found. If you think that this is an error then also check the search parameters, including API keys, for validity.</source>
        <translation>Es wurde keine Route gefunden. Wenn du das für einen Fehler hältst, prüfe auch die Suchparameter, einschließlich der API-Schlüssel, auf Gültigkeit.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Default track color</source>
        <translation>Standardfarbe für Tracks</translation>
    </message>
    <message>
        <source>Default track width</source>
        <translation>Standardbreite für Tracks</translation>
    </message>
    <message>
        <source>Default route color</source>
        <translation>Standardfarbe für Routen</translation>
    </message>
    <message>
        <source>Default route width</source>
        <translation>Standardbreite für Routen</translation>
    </message>
    <message>
        <source>Selected track color</source>
        <translation>Farbe des ausgewählten Tracks</translation>
    </message>
    <message>
        <source>Selected track width</source>
        <translation>Breite des ausgewählten Tracks</translation>
    </message>
    <message>
        <source>Coordinate mode</source>
        <translation>Koordinatenformat</translation>
    </message>
    <message>
        <source>Temperature unit</source>
        <translation>Temperatureinheit</translation>
    </message>
    <message>
        <source>Distance metric</source>
        <translation>Maßsystem</translation>
    </message>
    <message>
        <source>Map scalebar</source>
        <translation>Maßstabsleiste</translation>
    </message>
    <message>
        <source>Map center cross</source>
        <translation>Fadenkreuz in Kartenmitte</translation>
    </message>
    <message>
        <source>Map coordinate info</source>
        <translation>Koordinatenanzeige</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>Bildschirm eingeschaltet lassen</translation>
    </message>
    <message>
        <source>GPS min. distance</source>
        <translation>GPS min. Abstand</translation>
    </message>
    <message>
        <source>GPS min. interval</source>
        <translation>GPS min. Intervall</translation>
    </message>
    <message>
        <source>GPS COM port</source>
        <translation>GPS-COM-Port</translation>
    </message>
    <message>
        <source>Webserver port</source>
        <translation>Webserver-Port</translation>
    </message>
    <message>
        <source>Require a token</source>
        <translation>Token verlangen</translation>
    </message>
    <message>
        <source>Address for the sending device</source>
        <translation>Adresse für das sendende Gerät</translation>
    </message>
    <message>
        <source>Min. GPS accuracy (meters)</source>
        <translation>Min. GPS-Genauigkeit (Meter)</translation>
    </message>
    <message>
        <source>Map direction icon</source>
        <translation>Symbol für Richtungsanzeige</translation>
    </message>
    <message>
        <source>Overlay opacity</source>
        <translation>Deckkraft der Overlays</translation>
    </message>
    <message>
        <source>Max. overlay items</source>
        <translation>Max. Overlay-Elemente</translation>
    </message>
    <message>
        <source>Max. search results</source>
        <translation>Max. Suchergebnisse</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Dezimal</translation>
    </message>
    <message>
        <source>Decimal+direction</source>
        <translation>Dezimal+Richtung</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Grad</translation>
    </message>
    <message>
        <source>Degrees+direction</source>
        <translation>Grad+Richtung</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>Celsius</translation>
    </message>
    <message>
        <source>Kelvin</source>
        <translation>Kelvin</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>Fahrenheit</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Metrisch</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>Nautic</source>
        <translation>Nautisch</translation>
    </message>
    <message>
        <source>Location provider</source>
        <translation>Standortquelle</translation>
    </message>
    <message>
        <source>Sensor settings</source>
        <translation>Sensoreinstellungen</translation>
    </message>
    <message>
        <source>Map tile size</source>
        <translation>Kachelgröße der Karte</translation>
    </message>
    <message>
        <source>Map scale factor</source>
        <translation>Skalierungsfaktor der Karte</translation>
    </message>
    <message>
        <source>Mapsforge tile size</source>
        <translation>Mapsforge-Kachelgröße</translation>
    </message>
    <message>
        <source>Mapsforge text scale</source>
        <translation>Mapsforge-Textskalierung</translation>
    </message>
    <message>
        <source>Mapsforge user scale</source>
        <translation>Mapsforge-Benutzerskalierung</translation>
    </message>
    <message>
        <source>Heart rate</source>
        <translation>Herzfrequenz</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Poll other devices</source>
        <translation>Andere Geräte abfragen</translation>
    </message>
    <message>
        <source>Send own position</source>
        <translation>Eigene Position senden</translation>
    </message>
    <message>
        <source>Polling interval</source>
        <translation>Abfrageintervall</translation>
    </message>
    <message>
        <source>Sending interval</source>
        <translation>Sendeintervall</translation>
    </message>
    <message>
        <source>Visualize users' paths</source>
        <translation>Wege der Benutzer anzeigen</translation>
    </message>
    <message>
        <source>Live tracking</source>
        <translation>Live-Tracking</translation>
    </message>
    <message>
        <source>Custom service</source>
        <translation>Eigener Dienst</translation>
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
        <translation>Variablen für die Abfrage:
-'{tf}': UTC-Zeitstempel der letzten Anfrage in Sekunden.

Variablen zum Senden:
-'{lat}': Breitengrad.
-'{lon}': Längengrad.
-'{alt}': Höhe.
-'{cad}': Trittfrequenz.
-'{hf}': Herzfrequenz.
-'{pt}': UTC-Zeitstempel des Punkts in Sekunden.
-'{st}': UTC-Zeitstempel der Anfrage in Sekunden.
-'{cal}': Kalorien (kcal).
-'{course}': Kurs.
-'{dst}': Distanz (Meter).
-'{speed}': Geschwindigkeit (km/h).
-'{power}': Leistung (Watt).
-'{temp}': Temperatur (°C).
-'{lightint}': Lichtstärke (Lux).
-'{hum}': Luftfeuchtigkeit (%).
-'{ap}': Luftdruck (mbar).
-'{steps}': Schritte</translation>
    </message>
    <message>
        <source>Polling url</source>
        <translation>Abfrage-URL</translation>
    </message>
    <message>
        <source>Sending url</source>
        <translation>Sende-URL</translation>
    </message>
    <message>
        <source>Start polling</source>
        <translation>Abfrage starten</translation>
    </message>
    <message>
        <source>Stop polling</source>
        <translation>Abfrage beenden</translation>
    </message>
    <message>
        <source>The polling address did not answer with a list of users.</source>
        <translation>Die Abfrageadresse hat nicht mit einer Liste von Benutzern geantwortet.</translation>
    </message>
    <message>
        <source>Start tracking</source>
        <translation>Tracking starten</translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation>Tracking beenden</translation>
    </message>
    <message>
        <source>Live tracking sending interval</source>
        <translation>Sendeintervall für Live-Tracking</translation>
    </message>
    <message>
        <source>Live tracking sending queue size</source>
        <translation>Größe der Sendewarteschlange für Live-Tracking</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Alle abwählen</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Ausgewählte löschen</translation>
    </message>
    <message>
        <source>Do you really want to delete the selected tracks? This cannot be undone.</source>
        <translation>Möchtest du die ausgewählten Tracks wirklich löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Record ambient sensors</source>
        <translation>Umgebungssensoren aufzeichnen</translation>
    </message>
    <message>
        <source>Coordinate to clipboard</source>
        <translation>Koordinate in Zwischenablage</translation>
    </message>
    <message>
        <source>Copying files to local storage. This can take some time depending on the file size.</source>
        <translation>Dateien werden in den lokalen Speicher kopiert. Je nach Dateigröße kann das eine Weile dauern.</translation>
    </message>
    <message>
        <source>Error while copying file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Fehler beim Kopieren der Datei '%1'. Prüfe, ob genügend freier Speicherplatz vorhanden ist.</translation>
    </message>
    <message>
        <source>Contact us</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Änderungsprotokoll</translation>
    </message>
    <message>
        <source>Add photo waypoint</source>
        <translation>Foto-Wegpunkt hinzufügen</translation>
    </message>
    <message>
        <source>Edit bookmark</source>
        <translation>Lesezeichen bearbeiten</translation>
    </message>
    <message>
        <source>Import segments as tracks</source>
        <translation>Segmente als Tracks importieren</translation>
    </message>
    <message>
        <source>Importing finished.</source>
        <translation>Import abgeschlossen.</translation>
    </message>
    <message>
        <source>Show top toolbar</source>
        <translation>Obere Werkzeugleiste anzeigen</translation>
    </message>
    <message>
        <source>Export app database</source>
        <translation>App-Datenbank exportieren</translation>
    </message>
    <message>
        <source>Import app database</source>
        <translation>App-Datenbank importieren</translation>
    </message>
    <message>
        <source>After you have imported an app database the app has to be restarted.</source>
        <translation>Nach dem Import einer App-Datenbank muss die App neu gestartet werden.</translation>
    </message>
    <message>
        <source>Please restart the app now.</source>
        <translation>Bitte starte die App jetzt neu.</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Enable map popup</source>
        <translation>Kartenmenü aktivieren</translation>
    </message>
    <message>
        <source>Reverse route</source>
        <translation>Route umkehren</translation>
    </message>
    <message>
        <source>Show route direction markers</source>
        <translation>Richtungspfeile der Route anzeigen</translation>
    </message>
    <message>
        <source>Download elevation data</source>
        <translation>Höhendaten herunterladen</translation>
    </message>
    <message>
        <source>Successfully downloaded elevation data for the visible map region. Depending on the map type it can be necessary to reload the map.</source>
        <translation>Die Höhendaten für den sichtbaren Kartenbereich wurden heruntergeladen. Je nach Kartentyp muss die Karte eventuell neu geladen werden.</translation>
    </message>
    <message>
        <source>Offline hillshader</source>
        <translation>Offline-Schummerung</translation>
    </message>
    <message>
        <source>Offline relief map</source>
        <translation>Offline-Reliefkarte</translation>
    </message>
    <message>
        <source>Offline TwoWay RMap</source>
        <translation>Offline-TwoWay-RMap</translation>
    </message>
    <message>
        <source>Oruxmaps (SQLite)</source>
        <translation>Oruxmaps (SQLite)</translation>
    </message>
    <message>
        <source>Magnitude</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Switch map</source>
        <translation>Karte wechseln</translation>
    </message>
    <message>
        <source>Color mode</source>
        <translation>Farbmodus</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>nearest</source>
        <translation>nächster Nachbar</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Navigate here</source>
        <translation>Hierher navigieren</translation>
    </message>
    <message>
        <source>Visualize route elevation</source>
        <translation>Höhe der Route anzeigen</translation>
    </message>
    <message>
        <source>Interpolation overlap</source>
        <translation>Interpolationsüberlappung</translation>
    </message>
    <message>
        <source>Shading algorithm</source>
        <translation>Schattierungsverfahren</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Diffuse (slower)</source>
        <translation>Diffus (langsamer)</translation>
    </message>
    <message>
        <source>Hillshading</source>
        <translation>Schummerung</translation>
    </message>
    <message>
        <source>Skiing</source>
        <translation>Skifahren</translation>
    </message>
    <message>
        <source>Backpacking</source>
        <translation>Backpacking</translation>
    </message>
    <message>
        <source>Boating</source>
        <translation>Bootfahren</translation>
    </message>
    <message>
        <source>Canyoning</source>
        <translation>Canyoning</translation>
    </message>
    <message>
        <source>Driving</source>
        <translation>Autofahren</translation>
    </message>
    <message>
        <source>Fishing</source>
        <translation>Angeln</translation>
    </message>
    <message>
        <source>Geocaching</source>
        <translation>Geocaching</translation>
    </message>
    <message>
        <source>Paragliding</source>
        <translation>Gleitschirmfliegen</translation>
    </message>
    <message>
        <source>Hiking</source>
        <translation>Wandern</translation>
    </message>
    <message>
        <source>Ice skating</source>
        <translation>Eislaufen</translation>
    </message>
    <message>
        <source>Kayaking/Canoeing</source>
        <translation>Kajak/Kanu</translation>
    </message>
    <message>
        <source>Motorcycling</source>
        <translation>Motorradfahren</translation>
    </message>
    <message>
        <source>Mountainbiking</source>
        <translation>Mountainbiken</translation>
    </message>
    <message>
        <source>Offroading</source>
        <translation>Offroad</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>Fotografie</translation>
    </message>
    <message>
        <source>Relaxation</source>
        <translation>Entspannung</translation>
    </message>
    <message>
        <source>Road biking</source>
        <translation>Rennrad</translation>
    </message>
    <message>
        <source>Climbing</source>
        <translation>Klettern</translation>
    </message>
    <message>
        <source>Roller skating</source>
        <translation>Inlineskaten</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Laufen</translation>
    </message>
    <message>
        <source>Sailing</source>
        <translation>Segeln</translation>
    </message>
    <message>
        <source>Sightseeing</source>
        <translation>Sightseeing</translation>
    </message>
    <message>
        <source>Skateboarding</source>
        <translation>Skateboarden</translation>
    </message>
    <message>
        <source>Snowboarding</source>
        <translation>Snowboarden</translation>
    </message>
    <message>
        <source>Snowmobiling</source>
        <translation>Schneemobil</translation>
    </message>
    <message>
        <source>Snowshoeing</source>
        <translation>Schneeschuhwandern</translation>
    </message>
    <message>
        <source>Trail running</source>
        <translation>Trailrunning</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>Zug</translation>
    </message>
    <message>
        <source>Trekking</source>
        <translation>Trekking</translation>
    </message>
    <message>
        <source>Walking</source>
        <translation>Spazierengehen</translation>
    </message>
    <message>
        <source>Drinking water</source>
        <translation>Trinkwasser</translation>
    </message>
    <message>
        <source>Camp ground</source>
        <translation>Campingplatz</translation>
    </message>
    <message>
        <source>Supermarket</source>
        <translation>Supermarkt</translation>
    </message>
    <message>
        <source>Hotel</source>
        <translation>Hotel</translation>
    </message>
    <message>
        <source>Restaurant</source>
        <translation>Restaurant</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Parking area</source>
        <translation>Parkplatz</translation>
    </message>
    <message>
        <source>Scenic area</source>
        <translation>Aussichtspunkt</translation>
    </message>
    <message>
        <source>Summit</source>
        <translation>Gipfel</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>Baden</translation>
    </message>
    <message>
        <source>Tunnel</source>
        <translation>Tunnel</translation>
    </message>
    <message>
        <source>Error while creating local file. Make sure that there is sufficient free space on the target device.</source>
        <translation>Fehler beim Erstellen der lokalen Datei. Prüfe, ob auf dem Zielgerät genügend freier Speicherplatz vorhanden ist.</translation>
    </message>
    <message>
        <source>Default Mapsforge style</source>
        <translation>Mapsforge-Standardstil</translation>
    </message>
    <message>
        <source>Experimental</source>
        <translation>Experimentell</translation>
    </message>
    <message>
        <source>MBTiles map</source>
        <translation>MBTiles-Karte</translation>
    </message>
    <message>
        <source>Mapsforge multi-map</source>
        <translation>Mapsforge-Multikarte</translation>
    </message>
    <message>
        <source>Online overlay map</source>
        <translation>Online-Overlay-Karte</translation>
    </message>
    <message>
        <source>Locus SQLite map</source>
        <translation>Locus-SQLite-Karte</translation>
    </message>
    <message>
        <source>Screen scaling factor</source>
        <translation>Skalierungsfaktor des Bildschirms</translation>
    </message>
    <message>
        <source>The screen scaling factor scales all controls. This is useful for instance if you need bigger buttons. A good scaling factor for getting bigger controls is '1.5'. NOTE: the application has to be restarted after changing this setting.</source>
        <translation>Der Skalierungsfaktor vergrößert oder verkleinert alle Bedienelemente. Das ist zum Beispiel nützlich, wenn du größere Schaltflächen brauchst. Ein guter Faktor für größere Bedienelemente ist '1.5'. HINWEIS: Nach dem Ändern dieser Einstellung muss die App neu gestartet werden.</translation>
    </message>
    <message>
        <source>Always copy files to local app storage</source>
        <translation>Dateien immer in den lokalen App-Speicher kopieren</translation>
    </message>
    <message>
        <source>If checked then the following option always copies maps, overlays, etc. into the local app storage during import.</source>
        <translation>Wenn aktiviert, kopiert die folgende Option Karten, Overlays usw. beim Import immer in den lokalen App-Speicher.</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Remove folder</source>
        <translation>Ordner entfernen</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be moved to the root folder.</source>
        <translation>Möchtest du den Ordner wirklich löschen? Alle Elemente im Ordner werden in den Hauptordner verschoben.</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be deleted. This cannot be undone!</source>
        <translation>Möchtest du den Ordner wirklich löschen? Alle Elemente im Ordner werden gelöscht. Das kann nicht rückgängig gemacht werden!</translation>
    </message>
    <message>
        <source>Remove folder only</source>
        <translation>Nur den Ordner entfernen</translation>
    </message>
    <message>
        <source>Remove folder and content</source>
        <translation>Ordner und Inhalt entfernen</translation>
    </message>
    <message>
        <source>Getting started/Help</source>
        <translation>Erste Schritte/Hilfe</translation>
    </message>
    <message>
        <source>Do you want to open the 'Getting Started' website with detailed instructions for loading maps, and styles?</source>
        <translation>Möchtest du die Webseite 'Erste Schritte' mit ausführlichen Anleitungen zum Laden von Karten und Stilen öffnen?</translation>
    </message>
    <message>
        <source>The database '%1' in the folder '%2' cannot be opened, so maps, tracks and waypoints can neither be shown nor saved. Make sure that the folder exists, that you may write to it and that there is sufficient free space, then start the app again.</source>
        <translation>Die Datenbank '%1' im Ordner '%2' kann nicht geöffnet werden, daher können Karten, Tracks und Wegpunkte weder angezeigt noch gespeichert werden. Stelle sicher, dass der Ordner existiert, dass du darin schreiben darfst und dass genügend freier Speicherplatz vorhanden ist, und starte die App dann neu.</translation>
    </message>
    <message>
        <source>The database '%1' in the folder '%2' can be read but not changed, so nothing you change will be saved. Make sure that you may write to the file and its folder, then start the app again.</source>
        <translation>Die Datenbank '%1' im Ordner '%2' kann gelesen, aber nicht geändert werden, daher wird nichts gespeichert, was du änderst. Stelle sicher, dass du in die Datei und ihren Ordner schreiben darfst, und starte die App dann neu.</translation>
    </message>
    <message>
        <source>The backup '%1' in the folder '%2' was not restored: it is not a database of this version of the app, or it is damaged. Your database was left unchanged. Delete the backup or replace it with a sound one; it is tried again at every start.</source>
        <translation>Die Sicherung '%1' im Ordner '%2' wurde nicht wiederhergestellt: Sie ist keine Datenbank dieser App-Version oder sie ist beschädigt. Deine Datenbank blieb unverändert. Lösche die Sicherung oder ersetze sie durch eine intakte; sie wird bei jedem Start erneut versucht.</translation>
    </message>
    <message>
        <source>The backup '%1' in the folder '%2' could not be put in place of your database, which was left unchanged. Make sure that you may write to the folder, then start the app again.</source>
        <translation>Die Sicherung '%1' im Ordner '%2' konnte nicht an die Stelle deiner Datenbank gesetzt werden; diese blieb unverändert. Stelle sicher, dass du in den Ordner schreiben darfst, und starte die App dann neu.</translation>
    </message>
    <message>
        <source>Your database was restored from the backup. The previous database was kept as '%1' in the folder '%2'.</source>
        <translation>Deine Datenbank wurde aus der Sicherung wiederhergestellt. Die bisherige Datenbank wurde als '%1' im Ordner '%2' aufbewahrt.</translation>
    </message>
    <message>
        <source>Raster maps subtile count</source>
        <translation>Anzahl Teilkacheln bei Rasterkarten</translation>
    </message>
    <message>
        <source>The subtile count specifies the number of lower zoom level tiles which are used for stitching non-existing higher level tiles. A higher number results in slower processing while a lower number leads to more incomplete high zoom level tiles.</source>
        <translation>Die Anzahl der Teilkacheln gibt an, wie viele Kacheln einer niedrigeren Zoomstufe zum Zusammensetzen fehlender Kacheln höherer Zoomstufen verwendet werden. Ein höherer Wert verlangsamt die Verarbeitung, ein niedrigerer Wert führt zu mehr unvollständigen Kacheln bei hohen Zoomstufen.</translation>
    </message>
    <message>
        <source>System file picker</source>
        <translation>Dateiauswahl des Systems</translation>
    </message>
    <message>
        <source>Internal file picker</source>
        <translation>Interne Dateiauswahl</translation>
    </message>
    <message>
        <source>There are different means to import files into the app:</source>
        <translation>Es gibt verschiedene Möglichkeiten, Dateien in die App zu importieren:</translation>
    </message>
    <message>
        <source>Wifi upload</source>
        <translation>WLAN-Upload</translation>
    </message>
    <message>
        <source>The Wifi uploader can be used for uploading files over Wifi in the app.</source>
        <translation>Mit dem WLAN-Upload kannst du Dateien über WLAN in die App hochladen.</translation>
    </message>
    <message>
        <source>iTunes File Sharing</source>
        <translation>iTunes-Dateifreigabe</translation>
    </message>
    <message>
        <source>iTunes file sharing can be used for copying files to the app using iTunes.</source>
        <translation>Mit der iTunes-Dateifreigabe kannst du Dateien über iTunes in die App kopieren.</translation>
    </message>
    <message>
        <source>File sharing help</source>
        <translation>Hilfe zur Dateifreigabe</translation>
    </message>
    <message>
        <source>iOS Open in</source>
        <translation>iOS „Öffnen in“</translation>
    </message>
    <message>
        <source>The iOS open in feature allows you to import files from other apps.</source>
        <translation>Mit der iOS-Funktion „Öffnen in“ kannst du Dateien aus anderen Apps importieren.</translation>
    </message>
    <message>
        <source>iOS Open in help</source>
        <translation>Hilfe zu iOS „Öffnen in“</translation>
    </message>
    <message>
        <source>Load selected</source>
        <translation>Ausgewählte laden</translation>
    </message>
    <message>
        <source>Create subfolder for segments</source>
        <translation>Unterordner für Segmente anlegen</translation>
    </message>
    <message>
        <source>Use plain Garmin symbols</source>
        <translation>Einfache Garmin-Symbole verwenden</translation>
    </message>
    <message>
        <source>Do you really want to stop recording?</source>
        <translation>Möchtest du die Aufzeichnung wirklich beenden?</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Remove selected from map</source>
        <translation>Ausgewählte von der Karte entfernen</translation>
    </message>
    <message>
        <source>Edit selected</source>
        <translation>Ausgewählte bearbeiten</translation>
    </message>
    <message>
        <source>Export selected</source>
        <translation>Ausgewählte exportieren</translation>
    </message>
    <message>
        <source>Merge selected</source>
        <translation>Ausgewählte zusammenführen</translation>
    </message>
    <message>
        <source>Track export format</source>
        <translation>Exportformat für Tracks</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>It is recommended to restart the app after changing the language.</source>
        <translation>Nach dem Ändern der Sprache wird ein Neustart der App empfohlen.</translation>
    </message>
    <message>
        <source>Show route distance markers</source>
        <translation>Distanzmarken der Route anzeigen</translation>
    </message>
    <message>
        <source>Route distance marker interval</source>
        <translation>Abstand der Distanzmarken</translation>
    </message>
    <message>
        <source>Routing</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Sprechtempo</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Tonhöhe</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Stimme</translation>
    </message>
    <message>
        <source>Voice name</source>
        <translation>Name der Stimme</translation>
    </message>
    <message>
        <source>Note: voice commands are only spoken when the screen is unlocked and turned on.</source>
        <translation>Hinweis: Sprachansagen erfolgen nur, wenn der Bildschirm entsperrt und eingeschaltet ist.</translation>
    </message>
    <message>
        <source>Close to waypoint '%1'.</source>
        <translation>In der Nähe von Wegpunkt '%1'.</translation>
    </message>
    <message>
        <source>Route range left!</source>
        <translation>Routenkorridor verlassen!</translation>
    </message>
    <message>
        <source>Turn left in '%1'.</source>
        <translation>In '%1' links abbiegen.</translation>
    </message>
    <message>
        <source>Turn right in '%1'.</source>
        <translation>In '%1' rechts abbiegen.</translation>
    </message>
    <message>
        <source>Max. alert count</source>
        <translation>Max. Anzahl Hinweise</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Route range</source>
        <translation>Routenkorridor</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Alert interval</source>
        <translation>Hinweisintervall</translation>
    </message>
    <message>
        <source>Turn alert distance</source>
        <translation>Abstand für Abbiegehinweis</translation>
    </message>
    <message>
        <source>Use sound</source>
        <translation>Ton verwenden</translation>
    </message>
    <message>
        <source>Select sound</source>
        <translation>Ton auswählen</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Turn left</source>
        <translation>Links abbiegen</translation>
    </message>
    <message>
        <source>Turn right</source>
        <translation>Rechts abbiegen</translation>
    </message>
    <message>
        <source>Range left</source>
        <translation>Korridor verlassen</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Turn detection threshold (degrees)</source>
        <translation>Schwellwert für Abbiegeerkennung (Grad)</translation>
    </message>
    <message>
        <source>Use instructions stored in route</source>
        <translation>In der Route gespeicherte Anweisungen verwenden</translation>
    </message>
    <message>
        <source>No speech engine is installed: the alerts are shown as messages instead of being spoken.</source>
        <translation>Es ist keine Sprachausgabe installiert: Die Hinweise werden als Meldungen angezeigt statt gesprochen.</translation>
    </message>
    <message>
        <source>Authenticating</source>
        <translation>Anmeldung läuft</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Uploading data (%1)</source>
        <translation>Daten werden hochgeladen (%1)</translation>
    </message>
    <message>
        <source>The track could not be uploaded. Make sure that you are connected to the internet.</source>
        <translation>Der Track konnte nicht hochgeladen werden. Stelle sicher, dass du mit dem Internet verbunden bist.</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Strava</source>
        <translation>Strava</translation>
    </message>
    <message>
        <source>Client id</source>
        <translation>Client-ID</translation>
    </message>
    <message>
        <source>Client secret</source>
        <translation>Client-Geheimnis</translation>
    </message>
    <message>
        <source>The activity upload is not configured: enter the client id and the client secret of your registration with the service.</source>
        <translation>Das Hochladen von Aktivitäten ist nicht eingerichtet: Geben Sie die Client-ID und das Client-Geheimnis Ihrer Registrierung beim Dienst ein.</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privat</translation>
    </message>
    <message>
        <source>Commute</source>
        <translation>Pendeln</translation>
    </message>
    <message>
        <source>Activity type</source>
        <translation>Aktivitätstyp</translation>
    </message>
    <message>
        <source>High quality raster rendering</source>
        <translation>Rasterdarstellung in hoher Qualität</translation>
    </message>
    <message>
        <source>Import file</source>
        <translation>Datei importieren</translation>
    </message>
    <message>
        <source>Multi-window mode (restart required)</source>
        <translation>Mehrfenstermodus (Neustart erforderlich)</translation>
    </message>
    <message>
        <source>Drag to unlock</source>
        <translation>Zum Entsperren ziehen</translation>
    </message>
    <message>
        <source>Screen lock</source>
        <translation>Bildschirmsperre</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lupe</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>User manual</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Show routing dialog when recording</source>
        <translation>Navigationsdialog bei Aufzeichnungsstart zeigen</translation>
    </message>
    <message>
        <source>Howto videos</source>
        <translation>Anleitungsvideos</translation>
    </message>
    <message>
        <source>Limit map zoom level to min/max</source>
        <translation>Zoomstufe auf Min./Max. begrenzen</translation>
    </message>
    <message>
        <source>Auto controls fade out time</source>
        <translation>Bedienelemente ausblenden nach</translation>
    </message>
    <message>
        <source>Auto screen lock time</source>
        <translation>Bildschirm sperren nach</translation>
    </message>
    <message>
        <source>All maps</source>
        <translation>Alle Karten</translation>
    </message>
    <message>
        <source>Offline maps</source>
        <translation>Offline-Karten</translation>
    </message>
    <message>
        <source>Online maps</source>
        <translation>Online-Karten</translation>
    </message>
    <message>
        <source>Is overlay</source>
        <translation>Ist Overlay</translation>
    </message>
    <message>
        <source>Cluster overlays</source>
        <translation>Overlays gruppieren</translation>
    </message>
    <message>
        <source>Moveable</source>
        <translation>Verschiebbar</translation>
    </message>
    <message>
        <source>Restore default settings</source>
        <translation>Standardeinstellungen wiederherstellen</translation>
    </message>
    <message>
        <source>Track opacity</source>
        <translation>Deckkraft der Tracks</translation>
    </message>
    <message>
        <source>Show top toolbar handle</source>
        <translation>Griff der oberen Werkzeugleiste anzeigen</translation>
    </message>
    <message>
        <source>Show bottom toolbar handle</source>
        <translation>Griff der unteren Werkzeugleiste anzeigen</translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation>Helles Design</translation>
    </message>
    <message>
        <source>Theme accent color</source>
        <translation>Akzentfarbe</translation>
    </message>
    <message>
        <source>Front button color</source>
        <translation>Farbe der Schaltflächen</translation>
    </message>
    <message>
        <source>Show magnetic compass</source>
        <translation>Magnetkompass anzeigen</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>The advanced settings should not be changed unless you want to use an existing user token or track token.</source>
        <translation>Die erweiterten Einstellungen solltest du nur ändern, wenn du ein vorhandenes Benutzer- oder Track-Token verwenden möchtest.</translation>
    </message>
    <message>
        <source>User token</source>
        <translation>Benutzer-Token</translation>
    </message>
    <message>
        <source>Track token</source>
        <translation>Track-Token</translation>
    </message>
    <message>
        <source>Show track on website</source>
        <translation>Track auf Webseite anzeigen</translation>
    </message>
    <message>
        <source>Number of retries</source>
        <translation>Anzahl der Wiederholungen</translation>
    </message>
    <message>
        <source>No valid position is available at the moment.</source>
        <translation>Zurzeit ist keine gültige Position verfügbar.</translation>
    </message>
    <message>
        <source>Current position to live tracking</source>
        <translation>Aktuelle Position an Live-Tracking</translation>
    </message>
    <message>
        <source>Live tracking mode</source>
        <translation>Live-Tracking-Modus</translation>
    </message>
    <message>
        <source>Sampling method</source>
        <translation>Erfassungsmethode</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Submit pending now</source>
        <translation>Ausstehende jetzt senden</translation>
    </message>
    <message>
        <source>All pending jobs have been scheduled for upload.</source>
        <translation>Alle ausstehenden Aufträge wurden zum Hochladen eingeplant.</translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation>Nicht angegeben</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Brunnen</translation>
    </message>
    <message>
        <source>Alpine brook</source>
        <translation>Gebirgsbach</translation>
    </message>
    <message>
        <source>Brook</source>
        <translation>Bach</translation>
    </message>
    <message>
        <source>Water tap</source>
        <translation>Wasserhahn</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Move to top</source>
        <translation>Nach oben verschieben</translation>
    </message>
    <message>
        <source>Here the app settings can be exported and imported (e.g. for manual backups).</source>
        <translation>Hier können die Einstellungen der App exportiert und importiert werden (z. B. für manuelle Sicherungen).</translation>
    </message>
    <message>
        <source>Passwords, PINs and access tokens of the online services are not part of exported settings; an import keeps the ones stored here.</source>
        <translation>Passwörter, PINs und Zugangstoken der Online-Dienste sind nicht Teil exportierter Einstellungen; ein Import behält die hier gespeicherten.</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Einstellungen exportieren</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>Einstellungen importieren</translation>
    </message>
    <message>
        <source>The settings have been successfully imported. It is recommended to restart (kill) the app now.</source>
        <translation>Die Einstellungen wurden importiert. Es wird empfohlen, die App jetzt neu zu starten (beenden).</translation>
    </message>
    <message>
        <source>Please select your preferred settings. All settings can also be changed later in the settings menu.</source>
        <translation>Bitte wähle deine bevorzugten Einstellungen. Alle Einstellungen lassen sich später im Einstellungsmenü ändern.</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Alternative map mouse mode</source>
        <translation>Alternativer Mausmodus für die Karte</translation>
    </message>
    <message>
        <source>Automatic map switching</source>
        <translation>Automatischer Kartenwechsel</translation>
    </message>
    <message>
        <source>Include for automatic map switching</source>
        <translation>Beim automatischen Kartenwechsel berücksichtigen</translation>
    </message>
    <message>
        <source>High accuracy mode (consumes much battery)</source>
        <translation>Hochgenauer Modus (hoher Akkuverbrauch)</translation>
    </message>
    <message>
        <source>Use background downloader</source>
        <translation>Download im Hintergrund verwenden</translation>
    </message>
    <message>
        <source>Vordanthis map package</source>
        <translation>Vordanthis-Kartenpaket</translation>
    </message>
    <message>
        <source>Distance marker start</source>
        <translation>Start der Distanzmarken</translation>
    </message>
    <message>
        <source>Current position</source>
        <translation>Aktuelle Position</translation>
    </message>
    <message>
        <source>Selected position</source>
        <translation>Ausgewählte Position</translation>
    </message>
    <message>
        <source>Route start position</source>
        <translation>Startposition der Route</translation>
    </message>
    <message>
        <source>Show waypoint names</source>
        <translation>Namen der Wegpunkte anzeigen</translation>
    </message>
    <message>
        <source>3D Map Snapshot</source>
        <translation>3D-Kartenansicht</translation>
    </message>
    <message>
        <source>Moving speed factor</source>
        <translation>Bewegungsgeschwindigkeit</translation>
    </message>
    <message>
        <source>Height display factor</source>
        <translation>Überhöhungsfaktor</translation>
    </message>
    <message>
        <source>Waypoint marker size</source>
        <translation>Größe der Wegpunktmarkierung</translation>
    </message>
    <message>
        <source>New track (remove last from map)</source>
        <translation>Neuer Track (letzten von Karte entfernen)</translation>
    </message>
    <message>
        <source>What's here?</source>
        <translation>Was ist hier?</translation>
    </message>
    <message>
        <source>Reverse geo-code mode</source>
        <translation>Modus der Adresssuche</translation>
    </message>
    <message>
        <source>Map or provider</source>
        <translation>Karte oder Anbieter</translation>
    </message>
    <message>
        <source>Map only</source>
        <translation>Nur Karte</translation>
    </message>
    <message>
        <source>Provider only</source>
        <translation>Nur Anbieter</translation>
    </message>
    <message>
        <source>Reverse geo-code provider</source>
        <translation>Anbieter der Adresssuche</translation>
    </message>
    <message>
        <source>Reverse geo-code ways</source>
        <translation>Wege bei Adresssuche</translation>
    </message>
    <message>
        <source>Reverse geo-code POIs</source>
        <translation>POIs bei Adresssuche</translation>
    </message>
    <message>
        <source>Show altitude data on map</source>
        <translation>Höhendaten auf der Karte anzeigen</translation>
    </message>
    <message>
        <source>Stop tracking when map touched</source>
        <translation>Verfolgen beim Berühren der Karte beenden</translation>
    </message>
    <message>
        <source>Stop compass and tracking when in background</source>
        <translation>Kompass und Verfolgen im Hintergrund beenden</translation>
    </message>
    <message>
        <source>Set map center here</source>
        <translation>Kartenmitte hierher setzen</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Festlegen</translation>
    </message>
    <message>
        <source>Coordinate projection</source>
        <translation>Koordinatenprojektion</translation>
    </message>
    <message>
        <source>Enter the coordinate projection name:</source>
        <translation>Gib den Namen der Koordinatenprojektion ein:</translation>
    </message>
    <message>
        <source>The given coordinate projection was not found.</source>
        <translation>Die angegebene Koordinatenprojektion wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Map tiles could not be loaded from %1: %2.</source>
        <comment>%1 is a host name, %2 the reason (one of the failure texts below).</comment>
        <translation>Kartenkacheln konnten nicht von %1 geladen werden: %2.</translation>
    </message>
    <message>
        <source>%1 could not be loaded from %2: %3.</source>
        <comment>%1 is the overlay's name, %2 a host name, %3 the reason (one of the failure texts below).</comment>
        <translation>%1 konnte nicht von %2 geladen werden: %3.</translation>
    </message>
    <message>
        <source>host not found</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>Server nicht gefunden</translation>
    </message>
    <message>
        <source>connection refused</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>time-out</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>HTTP error %1</source>
        <comment>Reason of a failed download, ends a sentence; %1 is the HTTP status code.</comment>
        <translation>HTTP-Fehler %1</translation>
    </message>
    <message>
        <source>the server answered with an error</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>der Server hat mit einem Fehler geantwortet</translation>
    </message>
    <message>
        <source>the answer is no image</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>die Antwort ist kein Bild</translation>
    </message>
    <message>
        <source>network error</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>Netzwerkfehler</translation>
    </message>
    <message>
        <source>the transfer stalled</source>
        <comment>Reason of a failed download, ends a sentence: the server sent too little for too long.</comment>
        <translation>die Übertragung stockt</translation>
    </message>
    <message>
        <source>Unknown file type: %1.</source>
        <comment>%1 is a file name, or several separated by commas.</comment>
        <translation>Unbekannter Dateityp: %1.</translation>
    </message>
    <message>
        <source>The elevation file %1 was copied to the folder %2.</source>
        <translation>Die Höhendatei %1 wurde in den Ordner %2 kopiert.</translation>
    </message>
    <message>
        <source>The elevation file %1 could not be copied to the folder %2.</source>
        <translation>Die Höhendatei %1 konnte nicht in den Ordner %2 kopiert werden.</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <comment>%1 is the path of the written file.</comment>
        <translation>Gespeichert unter %1.</translation>
    </message>
    <message>
        <source>This version has no 3D map view.</source>
        <translation>Diese Version hat keine 3D-Kartenansicht.</translation>
    </message>
    <message>
        <source>%1 cannot send positions: it has no address to send them to.</source>
        <comment>%1 is the name of a live-tracking service.</comment>
        <translation>%1 kann keine Positionen senden: es gibt keine Adresse, an die sie gehen.</translation>
    </message>
    <message>
        <source>%1 cannot send positions: there is no position source. Choose one in the sensor settings.</source>
        <comment>%1 is the name of a live-tracking service.</comment>
        <translation>%1 kann keine Positionen senden: Es gibt keine Positionsquelle. Wählen Sie eine in den Sensoreinstellungen.</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the server's address in the field &quot;%2&quot; of its settings on the live tracking page.</source>
        <comment>%1 is the name of a live-tracking service, %2 the label of its address field.</comment>
        <translation>Für %1 ist keine Adresse eingestellt. Geben Sie die Adresse des Servers im Feld „%2“ seiner Einstellungen auf der Live-Tracking-Seite ein.</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the server's address in the field &quot;%2&quot; of this form.</source>
        <comment>%1 is the name of the track-sharing service, %2 the label of its address field.</comment>
        <translation>Für %1 ist keine Adresse eingestellt. Geben Sie die Adresse des Servers im Feld „%2“ dieses Formulars ein.</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the service's address in the field &quot;%2&quot; of the overlay's properties on the overlay page.</source>
        <comment>%1 is the name of the drinking-water service, %2 the label of its address field.</comment>
        <translation>Für %1 ist keine Adresse eingestellt. Geben Sie die Adresse des Dienstes im Feld „%2“ der Eigenschaften des Overlays auf der Overlay-Seite ein.</translation>
    </message>
    <message>
        <source>Error while extracting file '%1': it holds more than %2 files.</source>
        <comment>%1 is a file name, %2 the most files such an archive may hold.</comment>
        <translation>Fehler beim Entpacken der Datei '%1': Sie enthält mehr als %2 Dateien.</translation>
    </message>
</context>
</TS>
