<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name>Translator</name>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nee</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Toepassen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Selecteren</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Terug</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vooruit</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Gelukt</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Zoeken</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sorteren</translation>
    </message>
    <message>
        <source>More</source>
        <comment>(in the sense of more functions, menu entries, etc.)</comment>
        <translation>Meer</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>Importeren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Remove from map</source>
        <translation>Van kaart halen</translation>
    </message>
    <message>
        <source>Remove all from map</source>
        <translation>Alles van kaart halen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bewerken</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Dupliceren</translation>
    </message>
    <message>
        <source>Cloned</source>
        <translation>Gedupliceerd</translation>
    </message>
    <message>
        <source>Error while deleting file '%1'.</source>
        <translation>Fout bij het verwijderen van bestand '%1'.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiëren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Plakken</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Knippen</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alles selecteren</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Vernieuwen</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standaard</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Pictogram</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Toevoegen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporteren</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Opmerking</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breedtegraad</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Lengtegraad</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Hoogte</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>Sorteren op naam</translation>
    </message>
    <message>
        <source>Sort by type</source>
        <translation>Sorteren op type</translation>
    </message>
    <message>
        <source>Sort by date</source>
        <translation>Sorteren op datum</translation>
    </message>
    <message>
        <source>Sort by size</source>
        <translation>Sorteren op grootte</translation>
    </message>
    <message>
        <source>Sort by distance</source>
        <translation>Sorteren op afstand</translation>
    </message>
    <message>
        <source>Sort by duration</source>
        <translation>Sorteren op duur</translation>
    </message>
    <message>
        <source>asc.</source>
        <translation>opl.</translation>
    </message>
    <message>
        <source>desc.</source>
        <translation>afl.</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Kaarten</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>Stijlen</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Tracks</translation>
    </message>
    <message>
        <source>Hide controls</source>
        <translation>Bediening verbergen</translation>
    </message>
    <message>
        <source>Manage maps</source>
        <translation>Kaarten beheren</translation>
    </message>
    <message>
        <source>Reload map</source>
        <translation>Kaart opnieuw laden</translation>
    </message>
    <message>
        <source>Reload overlay</source>
        <translation>Overlay opnieuw laden</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Schermafbeelding</translation>
    </message>
    <message>
        <source>Map language</source>
        <translation>Kaarttaal</translation>
    </message>
    <message>
        <source>Overlay language</source>
        <translation>Overlaytaal</translation>
    </message>
    <message>
        <source>Manage styles</source>
        <translation>Stijlen beheren</translation>
    </message>
    <message>
        <source>Toggle night/day</source>
        <translation>Dag/nacht wisselen</translation>
    </message>
    <message>
        <source>Map layer style</source>
        <translation>Stijl van kaartlaag</translation>
    </message>
    <message>
        <source>Overlay layer style</source>
        <translation>Stijl van overlaylaag</translation>
    </message>
    <message>
        <source>Import offline map</source>
        <translation>Offline kaart importeren</translation>
    </message>
    <message>
        <source>Add multimap</source>
        <translation>Multikaart toevoegen</translation>
    </message>
    <message>
        <source>Add online map</source>
        <translation>Online kaart toevoegen</translation>
    </message>
    <message>
        <source>Add online map manually</source>
        <translation>Online kaart handmatig toevoegen</translation>
    </message>
    <message>
        <source>The map's file is missing.</source>
        <translation>Het bestand van de kaart ontbreekt.</translation>
    </message>
    <message>
        <source>Please fill in the field '%1'.</source>
        <comment>%1 is the label of the empty field.</comment>
        <translation>Vul het veld '%1' in.</translation>
    </message>
    <message>
        <source>Download maps</source>
        <translation>Kaarten downloaden</translation>
    </message>
    <message>
        <source>Download styles</source>
        <translation>Stijlen downloaden</translation>
    </message>
    <message>
        <source>Import style</source>
        <translation>Stijl importeren</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle bestanden</translation>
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
        <translation>Afbeeldingen</translation>
    </message>
    <message>
        <source>Overlays</source>
        <translation>Overlays</translation>
    </message>
    <message>
        <source>Error while loading map file '%1'. Make sure that the map format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Fout bij het laden van kaartbestand '%1'. Controleer of het kaartformaat wordt ondersteund, of het bestand niet beschadigd is en of er genoeg vrije ruimte is.</translation>
    </message>
    <message>
        <source>Extracting and importing map file. Depending on the map size this can take some time.</source>
        <translation>Kaartbestand wordt uitgepakt en geïmporteerd. Afhankelijk van de kaartgrootte kan dit even duren.</translation>
    </message>
    <message>
        <source>Do you really want to delete the map? This cannot be undone.</source>
        <translation>Wil je de kaart echt verwijderen? Dit kan niet ongedaan worden gemaakt.</translation>
    </message>
    <message>
        <source>Load as overlay</source>
        <translation>Laden als overlay</translation>
    </message>
    <message>
        <source>Load current position</source>
        <translation>Laden op huidige positie</translation>
    </message>
    <message>
        <source>Load default position</source>
        <translation>Laden op standaardpositie</translation>
    </message>
    <message>
        <source>Load last position</source>
        <translation>Laden op laatste positie</translation>
    </message>
    <message>
        <source>Clear cache</source>
        <translation>Cache wissen</translation>
    </message>
    <message>
        <source>Attribution</source>
        <translation>Bronvermelding</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Min. zoom</source>
        <translation>Min. zoom</translation>
    </message>
    <message>
        <source>Max. zoom</source>
        <translation>Max. zoom</translation>
    </message>
    <message>
        <source>Cache size</source>
        <translation>Cachegrootte</translation>
    </message>
    <message>
        <source>Cache file</source>
        <translation>Cachebestand</translation>
    </message>
    <message>
        <source>Bounding box</source>
        <translation>Begrenzingsvak</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Gewijzigd</translation>
    </message>
    <message>
        <source>Map file size</source>
        <translation>Grootte kaartbestand</translation>
    </message>
    <message>
        <source>Map file name</source>
        <translation>Naam kaartbestand</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Projectie</translation>
    </message>
    <message>
        <source>Server url</source>
        <translation>Server-URL</translation>
    </message>
    <message>
        <source>Server headers</source>
        <translation>Serverheaders</translation>
    </message>
    <message>
        <source>Select maps</source>
        <translation>Kaarten selecteren</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Tegels</translation>
    </message>
    <message>
        <source>Depending on the online map type different placeholders are used.
Online maps:
{x}/{y}/{z} represent the tile coordinates. 
WMS maps:
{minlon}/{maxlat}/{maxlon}/{minlat} hold the top-left and bottom-right coordinates of the requested bounding box.
{ts} holds the requested tile size.</source>
        <translation>Afhankelijk van het type online kaart worden verschillende plaatshouders gebruikt.
Online kaarten:
{x}/{y}/{z} zijn de tegelcoördinaten. 
WMS-kaarten:
{minlon}/{maxlat}/{maxlon}/{minlat} bevatten de coördinaten linksboven en rechtsonder van het opgevraagde begrenzingsvak.
{ts} bevat de opgevraagde tegelgrootte.</translation>
    </message>
    <message>
        <source>Each line specifies one header, the header key and its value are separated by a colon. Example:
User-Agent: Vordanthis
Referer: www.example.org</source>
        <translation>Elke regel geeft één header op; de sleutel en de waarde worden gescheiden door een dubbele punt. Voorbeeld:
User-Agent: Vordanthis
Referer: www.example.org</translation>
    </message>
    <message>
        <source>Online map type</source>
        <translation>Type online kaart</translation>
    </message>
    <message>
        <source>Online map</source>
        <translation>Online kaart</translation>
    </message>
    <message>
        <source>WMS online map</source>
        <translation>WMS online kaart</translation>
    </message>
    <message>
        <source>Add map</source>
        <translation>Kaart toevoegen</translation>
    </message>
    <message>
        <source>Edit map</source>
        <translation>Kaart bewerken</translation>
    </message>
    <message>
        <source>Set as map style</source>
        <translation>Instellen als kaartstijl</translation>
    </message>
    <message>
        <source>Set as overlay style</source>
        <translation>Instellen als overlaystijl</translation>
    </message>
    <message>
        <source>Error while loading style(s) from file '%1'. Make sure that the style format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Fout bij het laden van stijl(en) uit bestand '%1'. Controleer of het stijlformaat wordt ondersteund, of het bestand niet beschadigd is en of er genoeg vrije ruimte is.</translation>
    </message>
    <message>
        <source>Extracting and importing style file. Depending on the style size this can take some time.</source>
        <translation>Stijlbestand wordt uitgepakt en geïmporteerd. Afhankelijk van de grootte van de stijl kan dit even duren.</translation>
    </message>
    <message>
        <source>Do you really want to delete the style? This cannot be undone.</source>
        <translation>Wil je de stijl echt verwijderen? Dit kan niet ongedaan worden gemaakt.</translation>
    </message>
    <message>
        <source>Edit style</source>
        <translation>Stijl bewerken</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Lagen</translation>
    </message>
    <message>
        <source>Hillshading support</source>
        <translation>Reliëfschaduw</translation>
    </message>
    <message>
        <source>Manage tracks</source>
        <translation>Tracks beheren</translation>
    </message>
    <message>
        <source>Draw track</source>
        <translation>Track tekenen</translation>
    </message>
    <message>
        <source>Clear all tracks</source>
        <translation>Alle tracks wissen</translation>
    </message>
    <message>
        <source>Manage track categories</source>
        <translation>Trackcategorieën beheren</translation>
    </message>
    <message>
        <source>Manage waypoint categories</source>
        <translation>Waypointcategorieën beheren</translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation>Als standaard instellen</translation>
    </message>
    <message>
        <source>Do you really want to delete the category? This cannot be undone.</source>
        <translation>Wil je de categorie echt verwijderen? Dit kan niet ongedaan worden gemaakt.</translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation>Categorie bewerken</translation>
    </message>
    <message>
        <source>Add category</source>
        <translation>Categorie toevoegen</translation>
    </message>
    <message>
        <source>Select image</source>
        <translation>Afbeelding selecteren</translation>
    </message>
    <message>
        <source>Do you really want to delete the icon? This cannot be undone.</source>
        <translation>Wil je het pictogram echt verwijderen? Dit kan niet ongedaan worden gemaakt.</translation>
    </message>
    <message>
        <source>Importing image(s).</source>
        <translation>Afbeelding(en) importeren.</translation>
    </message>
    <message>
        <source>Error while loading one or more icons.</source>
        <translation>Fout bij het laden van een of meer pictogrammen.</translation>
    </message>
    <message>
        <source>Import images</source>
        <translation>Afbeeldingen importeren</translation>
    </message>
    <message>
        <source>Import tracks</source>
        <translation>Tracks importeren</translation>
    </message>
    <message>
        <source>Importing track(s).</source>
        <translation>Track(s) importeren.</translation>
    </message>
    <message>
        <source>Error while loading one or more tracks.</source>
        <translation>Fout bij het laden van een of meer tracks.</translation>
    </message>
    <message>
        <source>Do you really want to delete the track? This cannot be undone.</source>
        <translation>Wil je de track echt verwijderen? Dit kan niet ongedaan worden gemaakt.</translation>
    </message>
    <message>
        <source>Edit properties</source>
        <translation>Eigenschappen bewerken</translation>
    </message>
    <message>
        <source>Waypoints</source>
        <translation>Waypoints</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistieken</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Grafiek</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categorie</translation>
    </message>
    <message>
        <source>Custom styling</source>
        <translation>Eigen opmaak</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Lijndikte</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Lijnkleur</translation>
    </message>
    <message>
        <source>Fix height</source>
        <translation>Hoogte corrigeren</translation>
    </message>
    <message>
        <source>Load as track</source>
        <translation>Laden als track</translation>
    </message>
    <message>
        <source>Load as route</source>
        <translation>Laden als route</translation>
    </message>
    <message>
        <source>Edit track</source>
        <translation>Track bewerken</translation>
    </message>
    <message>
        <source>Add point</source>
        <translation>Punt toevoegen</translation>
    </message>
    <message>
        <source>Remove point</source>
        <translation>Punt verwijderen</translation>
    </message>
    <message>
        <source>Previous point</source>
        <translation>Vorig punt</translation>
    </message>
    <message>
        <source>Next point</source>
        <translation>Volgend punt</translation>
    </message>
    <message>
        <source>List of points</source>
        <translation>Puntenlijst</translation>
    </message>
    <message>
        <source>Goto start</source>
        <translation>Naar start</translation>
    </message>
    <message>
        <source>Track name</source>
        <translation>Tracknaam</translation>
    </message>
    <message>
        <source>Finish drawing</source>
        <translation>Tekenen voltooien</translation>
    </message>
    <message>
        <source>The changes to '%1' could not be saved; the track shows what is stored.</source>
        <comment>%1 is the track's name; shown when an edit of its points or a height fix could not be stored.</comment>
        <translation>De wijzigingen in '%1' konden niet worden opgeslagen; de track toont wat is opgeslagen.</translation>
    </message>
    <message>
        <source>The points of '%1' could not be read; its statistics and graph cannot be shown.</source>
        <comment>%1 is the track's name.</comment>
        <translation>De punten van '%1' konden niet worden gelezen; de statistieken en grafiek kunnen niet worden getoond.</translation>
    </message>
    <message>
        <source>The track '%1' could not be deleted; it stays in the list.</source>
        <comment>%1 is the track's name.</comment>
        <translation>De track '%1' kon niet worden verwijderd; hij blijft in de lijst.</translation>
    </message>
    <message>
        <source>The track '%1' could not be cloned; the list stays as it was.</source>
        <comment>%1 is the track's name.</comment>
        <translation>De track '%1' kon niet worden gekloond; de lijst blijft zoals hij was.</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Inzoomen</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Uitzoomen</translation>
    </message>
    <message>
        <source>Add waypoint</source>
        <translation>Waypoint toevoegen</translation>
    </message>
    <message>
        <source>Start recording</source>
        <translation>Opname starten</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Opname stoppen</translation>
    </message>
    <message>
        <source>points cannot be saved: %1</source>
        <comment>%1 is the reason the database gave (an English text); shown while a track is recorded.</comment>
        <translation>punten kunnen niet worden opgeslagen: %1</translation>
    </message>
    <message>
        <source>Track position</source>
        <translation>Positie volgen</translation>
    </message>
    <message>
        <source>New track</source>
        <translation>Nieuwe track</translation>
    </message>
    <message>
        <source>Continue track</source>
        <translation>Track voortzetten</translation>
    </message>
    <message>
        <source>New segment</source>
        <translation>Nieuw segment</translation>
    </message>
    <message>
        <source>Route waypoints</source>
        <translation>Waypoints van route</translation>
    </message>
    <message>
        <source>Goto route start</source>
        <translation>Naar start van route</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Meten</translation>
    </message>
    <message>
        <source>Measure distance</source>
        <translation>Afstand meten</translation>
    </message>
    <message>
        <source>Measure area</source>
        <translation>Oppervlakte meten</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>meter</translation>
    </message>
    <message>
        <source>kilometers</source>
        <translation>kilometer</translation>
    </message>
    <message>
        <source>feet</source>
        <translation>voet</translation>
    </message>
    <message>
        <source>miles</source>
        <translation>mijl</translation>
    </message>
    <message>
        <source>nautic miles</source>
        <translation>zeemijl</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Kompas</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Manual mode</source>
        <translation>Handmatige modus</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Uit</translation>
    </message>
    <message>
        <source>Track points</source>
        <translation>Trackpunten</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tijd</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Snelheid</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Koers</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Afstand</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Vermogen</translation>
    </message>
    <message>
        <source>Watt</source>
        <translation>Watt</translation>
    </message>
    <message>
        <source>Beats per minute</source>
        <translation>Slagen per minuut</translation>
    </message>
    <message>
        <source>Cadence</source>
        <translation>Cadans</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatuur</translation>
    </message>
    <message>
        <source>Light intensity</source>
        <translation>Lichtsterkte</translation>
    </message>
    <message>
        <source>Lux</source>
        <translation>Lux</translation>
    </message>
    <message>
        <source>Heart beats</source>
        <translation>Hartslagen</translation>
    </message>
    <message>
        <source>Calories</source>
        <translation>Calorieën</translation>
    </message>
    <message>
        <source>KCal</source>
        <comment>short form of kilocalories</comment>
        <translation>kcal</translation>
    </message>
    <message>
        <source>Air pressure</source>
        <translation>Luchtdruk</translation>
    </message>
    <message>
        <source>mBar</source>
        <comment>short form of millibar</comment>
        <translation>mbar</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Stappen</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Luchtvochtigheid</translation>
    </message>
    <message>
        <source>Hour</source>
        <comment>short form</comment>
        <translation>u</translation>
    </message>
    <message>
        <source>Min.</source>
        <comment>short form</comment>
        <translation>min</translation>
    </message>
    <message>
        <source>Sec.</source>
        <comment>short form</comment>
        <translation>sec</translation>
    </message>
    <message>
        <source>Ms.</source>
        <comment>short form</comment>
        <translation>ms</translation>
    </message>
    <message>
        <source>Default source</source>
        <translation>Standaardbron</translation>
    </message>
    <message>
        <source>Webserver source</source>
        <translation>Webserver als bron</translation>
    </message>
    <message>
        <source>Error while getting location information. Make sure that the GPS device is correctly setup.</source>
        <translation>Fout bij het ophalen van de locatie. Controleer of het GPS-apparaat goed is ingesteld.</translation>
    </message>
    <message>
        <source>Error while starting the compass. Make sure that the compass correctly setup.</source>
        <translation>Fout bij het starten van het kompas. Controleer of het kompas goed is ingesteld.</translation>
    </message>
    <message>
        <source>File manager</source>
        <translation>Bestandsbeheer</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Hernoemen</translation>
    </message>
    <message>
        <source>Do you really want to delete the file? This cannot be undone.</source>
        <translation>Wil je het bestand echt verwijderen? Dit kan niet ongedaan worden gemaakt.</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Bestandsnaam</translation>
    </message>
    <message>
        <source>Error while renaming file. Make sure that the file is not in use.</source>
        <translation>Fout bij het hernoemen van het bestand. Controleer of het bestand niet in gebruik is.</translation>
    </message>
    <message>
        <source>Files</source>
        <comment>Menu entry that opens the program's own file browser.</comment>
        <translation>Bestanden</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Wifi uploader</source>
        <translation>Wifi-upload</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Starting error. Make sure that the port is not blocked.</source>
        <translation>Fout bij het starten. Controleer of de poort niet geblokkeerd is.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Poort</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inactief</translation>
    </message>
    <message>
        <source>This address needs the access code. Open the whole address that the Wifi uploader shows, code included.</source>
        <translation>Dit adres heeft de toegangscode nodig. Open het volledige adres dat de wifi-upload toont, inclusief de code.</translation>
    </message>
    <message>
        <source>This file or page does not exist in the offline maps folder.</source>
        <translation>Dit bestand of deze pagina bestaat niet in de map met offline kaarten.</translation>
    </message>
    <message>
        <source>Error while exporting track.</source>
        <translation>Fout bij het exporteren van de track.</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Delen</translation>
    </message>
    <message>
        <source>The image has been successfully added to the system image gallery.</source>
        <translation>De afbeelding is toegevoegd aan de fotogalerij van het systeem.</translation>
    </message>
    <message>
        <source>Error while adding image to the system gallery.</source>
        <translation>Fout bij het toevoegen van de afbeelding aan de fotogalerij van het systeem.</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Open in</source>
        <translation>Openen in</translation>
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
        <translation>Kaart hier centreren</translation>
    </message>
    <message>
        <source>Do you really want to delete the waypoint? This cannot be undone.</source>
        <translation>Wil je het waypoint echt verwijderen? Dit kan niet ongedaan worden gemaakt.</translation>
    </message>
    <message>
        <source>Sort by altitude</source>
        <translation>Sorteren op hoogte</translation>
    </message>
    <message>
        <source>Distance center</source>
        <translation>Afstand midden</translation>
    </message>
    <message>
        <source>Distance start</source>
        <translation>Afstand start</translation>
    </message>
    <message>
        <source>Add image</source>
        <translation>Afbeelding toevoegen</translation>
    </message>
    <message>
        <source>Capture photo</source>
        <translation>Foto maken</translation>
    </message>
    <message>
        <source>Record audio</source>
        <translation>Audio opnemen</translation>
    </message>
    <message>
        <source>Distance to map center</source>
        <translation>Afstand tot kaartmidden</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Open website</source>
        <translation>Website openen</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Zichtbaar</translation>
    </message>
    <message>
        <source>Edit waypoint</source>
        <translation>Waypoint bewerken</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Foto's</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Opnamen</translation>
    </message>
    <message>
        <source>Media manager</source>
        <translation>Mediabeheer</translation>
    </message>
    <message>
        <source>View</source>
        <comment>in the sense of to view something</comment>
        <translation>Bekijken</translation>
    </message>
    <message>
        <source>Do you really want to delete the media file? This cannot be undone.</source>
        <translation>Wil je het mediabestand echt verwijderen? Dit kan niet ongedaan worden gemaakt.</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deselecteren</translation>
    </message>
    <message>
        <source>Error while starting recording. Make sure that the microphone is correctly setup.</source>
        <translation>Fout bij het starten van de opname. Controleer of de microfoon goed is ingesteld.</translation>
    </message>
    <message>
        <source>Audio recorder</source>
        <translation>Audiorecorder</translation>
    </message>
    <message>
        <source>Audio player</source>
        <translation>Audiospeler</translation>
    </message>
    <message>
        <source>Photo viewer</source>
        <translation>Fotoviewer</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Afspelen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauzeren</translation>
    </message>
    <message>
        <source>Free space</source>
        <translation>Vrije ruimte</translation>
    </message>
    <message>
        <source>Recording space</source>
        <translation>Ruimte voor opnamen</translation>
    </message>
    <message>
        <source>The file '%1' lies outside the data folder: it was removed from the list and kept on disk.</source>
        <translation>Het bestand '%1' staat buiten de gegevensmap: het is uit de lijst verwijderd en op de schijf bewaard.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opties</translation>
    </message>
    <message>
        <source>x-Axis</source>
        <translation>X-as</translation>
    </message>
    <message>
        <source>y-Axis</source>
        <translation>Y-as</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>Helling</translation>
    </message>
    <message>
        <source>Route altitude profile</source>
        <translation>Hoogteprofiel van route</translation>
    </message>
    <message>
        <source>Max. speed</source>
        <translation>Max. snelheid</translation>
    </message>
    <message>
        <source>Up</source>
        <comment>in the sense of altitude up in meters</comment>
        <translation>Stijging</translation>
    </message>
    <message>
        <source>Down</source>
        <comment>in the sense of altitude down in meters</comment>
        <translation>Daling</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Starttijd</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Eindtijd</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duur</translation>
    </message>
    <message>
        <source>Moving duration</source>
        <translation>Tijd in beweging</translation>
    </message>
    <message>
        <source>Distance up</source>
        <translation>Afstand bergop</translation>
    </message>
    <message>
        <source>Distance down</source>
        <translation>Afstand bergaf</translation>
    </message>
    <message>
        <source>Avg. moving speed</source>
        <translation>Gem. snelheid in beweging</translation>
    </message>
    <message>
        <source>Avg. speed</source>
        <translation>Gem. snelheid</translation>
    </message>
    <message>
        <source>Ascent</source>
        <translation>Klim</translation>
    </message>
    <message>
        <source>Descent</source>
        <translation>Afdaling</translation>
    </message>
    <message>
        <source>Min. altitude</source>
        <translation>Min. hoogte</translation>
    </message>
    <message>
        <source>Max. altitude</source>
        <translation>Max. hoogte</translation>
    </message>
    <message>
        <source>Ascent time</source>
        <translation>Klimtijd</translation>
    </message>
    <message>
        <source>Descent time</source>
        <translation>Daaltijd</translation>
    </message>
    <message>
        <source>Avg. power</source>
        <translation>Gem. vermogen</translation>
    </message>
    <message>
        <source>Min. power</source>
        <translation>Min. vermogen</translation>
    </message>
    <message>
        <source>Max. power</source>
        <translation>Max. vermogen</translation>
    </message>
    <message>
        <source>Total heart beats</source>
        <translation>Totaal hartslagen</translation>
    </message>
    <message>
        <source>Avg. BPM</source>
        <translation>Gem. BPM</translation>
    </message>
    <message>
        <source>Min. BPM</source>
        <translation>Min. BPM</translation>
    </message>
    <message>
        <source>Max. BPM</source>
        <translation>Max. BPM</translation>
    </message>
    <message>
        <source>Avg. cadence</source>
        <translation>Gem. cadans</translation>
    </message>
    <message>
        <source>Max. cadence</source>
        <translation>Max. cadans</translation>
    </message>
    <message>
        <source>Min. cadence</source>
        <translation>Min. cadans</translation>
    </message>
    <message>
        <source>Avg. temperature</source>
        <translation>Gem. temperatuur</translation>
    </message>
    <message>
        <source>Min. temperature</source>
        <translation>Min. temperatuur</translation>
    </message>
    <message>
        <source>Max. temperature</source>
        <translation>Max. temperatuur</translation>
    </message>
    <message>
        <source>Avg. light intensity</source>
        <translation>Gem. lichtsterkte</translation>
    </message>
    <message>
        <source>Max. light intensity</source>
        <translation>Max. lichtsterkte</translation>
    </message>
    <message>
        <source>Min. light intensity</source>
        <translation>Min. lichtsterkte</translation>
    </message>
    <message>
        <source>Avg. humidity</source>
        <translation>Gem. luchtvochtigheid</translation>
    </message>
    <message>
        <source>Max. humidity</source>
        <translation>Max. luchtvochtigheid</translation>
    </message>
    <message>
        <source>Min. humidity</source>
        <translation>Min. luchtvochtigheid</translation>
    </message>
    <message>
        <source>Avg. air pressure</source>
        <translation>Gem. luchtdruk</translation>
    </message>
    <message>
        <source>Min. air pressure</source>
        <translation>Min. luchtdruk</translation>
    </message>
    <message>
        <source>Max. air pressure</source>
        <translation>Max. luchtdruk</translation>
    </message>
    <message>
        <source>Avg. slope up</source>
        <translation>Gem. helling bergop</translation>
    </message>
    <message>
        <source>Avg. slope down</source>
        <translation>Gem. helling bergaf</translation>
    </message>
    <message>
        <source>Min. slope</source>
        <translation>Min. helling</translation>
    </message>
    <message>
        <source>Max. slope</source>
        <translation>Max. helling</translation>
    </message>
    <message>
        <source>Elevation data</source>
        <translation>Hoogtegegevens</translation>
    </message>
    <message>
        <source>Missing elevation files</source>
        <translation>Ontbrekende hoogtebestanden</translation>
    </message>
    <message>
        <source>These elevation files are not in the folder '%1':</source>
        <comment>Starts a message; %1 is the elevation folder, the file names follow one per line.</comment>
        <translation>Deze hoogtebestanden staan niet in de map '%1':</translation>
    </message>
    <message>
        <source>Download files</source>
        <translation>Bestanden downloaden</translation>
    </message>
    <message>
        <source>Ignore and continue</source>
        <translation>Negeren en doorgaan</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Verwerken</translation>
    </message>
    <message>
        <source>Fixing height data...</source>
        <translation>Hoogtegegevens corrigeren...</translation>
    </message>
    <message>
        <source>Error while downloading file '%1'. Make sure that there is sufficient free space available and that you are connected to the internet.</source>
        <translation>Fout bij het downloaden van bestand '%1'. Controleer of er genoeg vrije ruimte is en of je met internet verbonden bent.</translation>
    </message>
    <message>
        <source>Error while downloading file '%1': %2.</source>
        <comment>%1 is a file name, %2 the reason (one of the failure texts of failed downloads).</comment>
        <translation>Fout bij het downloaden van bestand '%1': %2.</translation>
    </message>
    <message>
        <source>Error while extracting file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Fout bij het uitpakken van bestand '%1'. Controleer of er genoeg vrije ruimte is.</translation>
    </message>
    <message>
        <source>Error while creating file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Fout bij het aanmaken van bestand '%1'. Controleer of er genoeg vrije ruimte is.</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Downloaden</translation>
    </message>
    <message>
        <source>Downloading file (%1)...</source>
        <translation>Bestand downloaden (%1)...</translation>
    </message>
    <message>
        <source>Extracting</source>
        <translation>Uitpakken</translation>
    </message>
    <message>
        <source>Extracting file '%1'.</source>
        <translation>Bestand '%1' uitpakken.</translation>
    </message>
    <message>
        <source>Internal maps</source>
        <translation>Ingebouwde kaarten</translation>
    </message>
    <message>
        <source>The internal maps are basic maps without elevation data.</source>
        <translation>De ingebouwde kaarten zijn eenvoudige kaarten zonder hoogtegegevens.</translation>
    </message>
    <message>
        <source>openandromaps.org</source>
        <translation>openandromaps.org</translation>
    </message>
    <message>
        <source>OpenAndroMaps offers free great offline mapsforge maps especially suited for outdoor activities. The maps contain elevation data and should be displayed with the OpenAndroMaps Elevate or Elements styles.</source>
        <translation>OpenAndroMaps biedt geweldige gratis offline Mapsforge-kaarten die bijzonder geschikt zijn voor buitenactiviteiten. De kaarten bevatten hoogtegegevens en kunnen het best worden weergegeven met de OpenAndroMaps-stijlen Elevate of Elements.</translation>
    </message>
    <message>
        <source>Manual download</source>
        <translation>Handmatig downloaden</translation>
    </message>
    <message>
        <source>Insert the URL of the file you want to download (e.g. https://www.example.org/maps/region.map)</source>
        <translation>Voer de URL in van het bestand dat je wilt downloaden (bijv. https://www.example.org/maps/region.map)</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Downloaden</translation>
    </message>
    <message>
        <source>Error while downloading data. Make sure that you are connected to the internet.</source>
        <translation>Fout bij het downloaden van gegevens. Controleer of je met internet verbonden bent.</translation>
    </message>
    <message>
        <source>Downloading map information...</source>
        <translation>Kaartinformatie downloaden...</translation>
    </message>
    <message>
        <source>No address is set for the map download catalogue. Enter the address of a catalogue file in the settings.</source>
        <translation>Er is geen adres ingesteld voor de catalogus met downloadbare kaarten. Voer in de instellingen het adres van een catalogusbestand in.</translation>
    </message>
    <message>
        <source>Map download catalogue address</source>
        <translation>Adres van de catalogus met downloadbare kaarten</translation>
    </message>
    <message>
        <source>No download address is set for %1. Enter the address of its archive in the settings.</source>
        <comment>%1 is the name of a theme archive of the style download form</comment>
        <translation>Er is geen downloadadres ingesteld voor %1. Voer het adres van het archief in bij de instellingen.</translation>
    </message>
    <message>
        <source>Download address of %1</source>
        <comment>%1 is the name of a theme archive; the label of its address in the settings</comment>
        <translation>Downloadadres van %1</translation>
    </message>
    <message>
        <source>The OpenAndroMaps styles are excellent for hiking, cycling, and other outdoor activities.</source>
        <translation>De OpenAndroMaps-stijlen zijn uitstekend voor wandelen, fietsen en andere buitenactiviteiten.</translation>
    </message>
    <message>
        <source>Manage overlays</source>
        <translation>Overlays beheren</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>Bladwijzer toevoegen</translation>
    </message>
    <message>
        <source>Search route</source>
        <translation>Route zoeken</translation>
    </message>
    <message>
        <source>Search POI</source>
        <translation>POI zoeken</translation>
    </message>
    <message>
        <source>Goto coordinate</source>
        <translation>Naar coördinaat</translation>
    </message>
    <message>
        <source>Latitude, longitude in decimal degrees:</source>
        <translation>Breedtegraad, lengtegraad in decimale graden:</translation>
    </message>
    <message>
        <source>This is no coordinate. Enter latitude and longitude in decimal degrees, for example 47.5, 8.5.</source>
        <translation>Dit is geen coördinaat. Voer breedte- en lengtegraad in decimale graden in, bijvoorbeeld 47.5, 8.5.</translation>
    </message>
    <message>
        <source>Bookmarks</source>
        <translation>Bladwijzers</translation>
    </message>
    <message>
        <source>The POI file '%1' cannot be read, so its categories cannot be shown. Your choice of categories is kept.</source>
        <comment>%1 is the path of the POI file.</comment>
        <translation>Het POI-bestand '%1' kan niet worden gelezen, dus de categorieën ervan kunnen niet worden getoond. Je keuze van categorieën blijft behouden.</translation>
    </message>
    <message>
        <source>Vordanthis</source>
        <translation>Vordanthis</translation>
    </message>
    <message>
        <source>Add bookmark overlay</source>
        <translation>Bladwijzeroverlay toevoegen</translation>
    </message>
    <message>
        <source>Import overlays</source>
        <translation>Overlays importeren</translation>
    </message>
    <message>
        <source>Default category</source>
        <translation>Standaardcategorie</translation>
    </message>
    <message>
        <source>Error while loading overlay(s) from file '%1'. Make sure that the overlay format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Fout bij het laden van overlay(s) uit bestand '%1'. Controleer of het overlayformaat wordt ondersteund, of het bestand niet beschadigd is en of er genoeg vrije ruimte is.</translation>
    </message>
    <message>
        <source>Extracting and importing overlay file. Depending on the overlay file size this can take some time.</source>
        <translation>Overlaybestand wordt uitgepakt en geïmporteerd. Afhankelijk van de bestandsgrootte kan dit even duren.</translation>
    </message>
    <message>
        <source>Do you really want to delete the overlay? This cannot be undone.</source>
        <translation>Wil je de overlay echt verwijderen? Dit kan niet ongedaan worden gemaakt.</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Show bookmarks</source>
        <translation>Bladwijzers tonen</translation>
    </message>
    <message>
        <source>Clear search results</source>
        <translation>Zoekresultaten wissen</translation>
    </message>
    <message>
        <source>Remove all overlays from map</source>
        <translation>Alle overlays van kaart halen</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefoon</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Bellen</translation>
    </message>
    <message>
        <source>Download overlays</source>
        <translation>Overlays downloaden</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Zoeken...</translation>
    </message>
    <message>
        <source>Move map here</source>
        <translation>Kaart hierheen verplaatsen</translation>
    </message>
    <message>
        <source>Add as bookmark</source>
        <translation>Toevoegen als bladwijzer</translation>
    </message>
    <message>
        <source>Add all to bookmarks</source>
        <translation>Alles aan bladwijzers toevoegen</translation>
    </message>
    <message>
        <source>Limit to visible region</source>
        <translation>Beperken tot zichtbaar gebied</translation>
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
        <translation>Resultaten</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Vraag</translation>
    </message>
    <message>
        <source>Do you want to add all search results as bookmarks?</source>
        <translation>Wil je alle zoekresultaten als bladwijzer toevoegen?</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Niets gevonden.</translation>
    </message>
    <message>
        <source>User agent</source>
        <translation>User-agent</translation>
    </message>
    <message>
        <source>Select two or more points on the map (the markers are dragable) using the '+' button. Then press the search symbol to start route search.</source>
        <translation>Selecteer met de knop '+' twee of meer punten op de kaart (de markeringen zijn versleepbaar). Tik daarna op het zoeksymbool om de route te zoeken.</translation>
    </message>
    <message>
        <source>Route</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Aanbieder</translation>
    </message>
    <message>
        <source>API key</source>
        <translation>API-sleutel</translation>
    </message>
    <message>
        <source>Get API key</source>
        <translation>API-sleutel aanvragen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Avoid</source>
        <translation>Vermijden</translation>
    </message>
    <message>
        <source>Disallow</source>
        <translation>Uitsluiten</translation>
    </message>
    <message>
        <source>Prefer</source>
        <translation>Voorkeur geven</translation>
    </message>
    <message>
        <source>Road grade strategy</source>
        <translation>Strategie voor hellingen</translation>
    </message>
    <message>
        <source>Cycling road factor</source>
        <translation>Wegfactor fiets</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Optimized</source>
        <translation>Geoptimaliseerd</translation>
    </message>
    <message>
        <source>No route was found. If you think that this is an error then also check the search parameters, including API keys, for validity.</source>
        <translation>Er is geen route gevonden. Denk je dat dit een fout is, controleer dan ook of de zoekparameters, inclusief API-sleutels, geldig zijn.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Default track color</source>
        <translation>Standaardkleur tracks</translation>
    </message>
    <message>
        <source>Default track width</source>
        <translation>Standaarddikte tracks</translation>
    </message>
    <message>
        <source>Default route color</source>
        <translation>Standaardkleur routes</translation>
    </message>
    <message>
        <source>Default route width</source>
        <translation>Standaarddikte routes</translation>
    </message>
    <message>
        <source>Selected track color</source>
        <translation>Kleur geselecteerde track</translation>
    </message>
    <message>
        <source>Selected track width</source>
        <translation>Dikte geselecteerde track</translation>
    </message>
    <message>
        <source>Coordinate mode</source>
        <translation>Coördinaatnotatie</translation>
    </message>
    <message>
        <source>Temperature unit</source>
        <translation>Temperatuureenheid</translation>
    </message>
    <message>
        <source>Distance metric</source>
        <translation>Eenhedenstelsel</translation>
    </message>
    <message>
        <source>Map scalebar</source>
        <translation>Schaalbalk</translation>
    </message>
    <message>
        <source>Map center cross</source>
        <translation>Kruis in kaartmidden</translation>
    </message>
    <message>
        <source>Map coordinate info</source>
        <translation>Coördinaten op kaart</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>Scherm aan houden</translation>
    </message>
    <message>
        <source>GPS min. distance</source>
        <translation>GPS min. afstand</translation>
    </message>
    <message>
        <source>GPS min. interval</source>
        <translation>GPS min. interval</translation>
    </message>
    <message>
        <source>GPS COM port</source>
        <translation>GPS-COM-poort</translation>
    </message>
    <message>
        <source>Webserver port</source>
        <translation>Webserverpoort</translation>
    </message>
    <message>
        <source>Require a token</source>
        <translation>Token vereisen</translation>
    </message>
    <message>
        <source>Address for the sending device</source>
        <translation>Adres voor het verzendende apparaat</translation>
    </message>
    <message>
        <source>Min. GPS accuracy (meters)</source>
        <translation>Min. GPS-nauwkeurigheid (meter)</translation>
    </message>
    <message>
        <source>Map direction icon</source>
        <translation>Richtingpictogram op kaart</translation>
    </message>
    <message>
        <source>Overlay opacity</source>
        <translation>Dekking van overlays</translation>
    </message>
    <message>
        <source>Max. overlay items</source>
        <translation>Max. overlay-items</translation>
    </message>
    <message>
        <source>Max. search results</source>
        <translation>Max. zoekresultaten</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Decimaal</translation>
    </message>
    <message>
        <source>Decimal+direction</source>
        <translation>Decimaal+richting</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Graden</translation>
    </message>
    <message>
        <source>Degrees+direction</source>
        <translation>Graden+richting</translation>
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
        <translation>Imperiaal</translation>
    </message>
    <message>
        <source>Nautic</source>
        <translation>Nautisch</translation>
    </message>
    <message>
        <source>Location provider</source>
        <translation>Locatiebron</translation>
    </message>
    <message>
        <source>Sensor settings</source>
        <translation>Sensorinstellingen</translation>
    </message>
    <message>
        <source>Map tile size</source>
        <translation>Tegelgrootte kaart</translation>
    </message>
    <message>
        <source>Map scale factor</source>
        <translation>Schaalfactor kaart</translation>
    </message>
    <message>
        <source>Mapsforge tile size</source>
        <translation>Mapsforge-tegelgrootte</translation>
    </message>
    <message>
        <source>Mapsforge text scale</source>
        <translation>Mapsforge-tekstschaal</translation>
    </message>
    <message>
        <source>Mapsforge user scale</source>
        <translation>Mapsforge-gebruikersschaal</translation>
    </message>
    <message>
        <source>Heart rate</source>
        <translation>Hartslag</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Grootte</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Positie</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Boven</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Midden</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Onder</translation>
    </message>
    <message>
        <source>Poll other devices</source>
        <translation>Andere apparaten opvragen</translation>
    </message>
    <message>
        <source>Send own position</source>
        <translation>Eigen positie versturen</translation>
    </message>
    <message>
        <source>Polling interval</source>
        <translation>Opvraaginterval</translation>
    </message>
    <message>
        <source>Sending interval</source>
        <translation>Verzendinterval</translation>
    </message>
    <message>
        <source>Visualize users' paths</source>
        <translation>Paden van gebruikers tonen</translation>
    </message>
    <message>
        <source>Live tracking</source>
        <translation>Live tracking</translation>
    </message>
    <message>
        <source>Custom service</source>
        <translation>Eigen dienst</translation>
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
        <translation>Variabelen voor opvragen:
-'{tf}': UTC-tijdstempel van de laatste aanvraag in seconden.

Variabelen voor versturen:
-'{lat}': breedtegraad.
-'{lon}': lengtegraad.
-'{alt}': hoogte.
-'{cad}': cadans.
-'{hf}': hartslag.
-'{pt}': UTC-tijdstempel van het punt in seconden.
-'{st}': UTC-tijdstempel van de aanvraag in seconden.
-'{cal}': calorieën (kcal).
-'{course}': koers.
-'{dst}': afstand (meter).
-'{speed}': snelheid (km/u).
-'{power}': vermogen (watt).
-'{temp}': temperatuur (°C).
-'{lightint}': lichtsterkte (lux).
-'{hum}': luchtvochtigheid (%).
-'{ap}': luchtdruk (mbar).
-'{steps}': stappen</translation>
    </message>
    <message>
        <source>Polling url</source>
        <translation>Opvraag-URL</translation>
    </message>
    <message>
        <source>Sending url</source>
        <translation>Verzend-URL</translation>
    </message>
    <message>
        <source>Start polling</source>
        <translation>Opvragen starten</translation>
    </message>
    <message>
        <source>Stop polling</source>
        <translation>Opvragen stoppen</translation>
    </message>
    <message>
        <source>The polling address did not answer with a list of users.</source>
        <translation>Het opvraagadres antwoordde niet met een lijst van gebruikers.</translation>
    </message>
    <message>
        <source>Start tracking</source>
        <translation>Tracking starten</translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation>Tracking stoppen</translation>
    </message>
    <message>
        <source>Live tracking sending interval</source>
        <translation>Verzendinterval live tracking</translation>
    </message>
    <message>
        <source>Live tracking sending queue size</source>
        <translation>Grootte verzendwachtrij live tracking</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Eenheden</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Alles deselecteren</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Selectie verwijderen</translation>
    </message>
    <message>
        <source>Do you really want to delete the selected tracks? This cannot be undone.</source>
        <translation>Wil je de geselecteerde tracks echt verwijderen? Dit kan niet ongedaan worden gemaakt.</translation>
    </message>
    <message>
        <source>Record ambient sensors</source>
        <translation>Omgevingssensoren opnemen</translation>
    </message>
    <message>
        <source>Coordinate to clipboard</source>
        <translation>Coördinaat naar klembord</translation>
    </message>
    <message>
        <source>Copying files to local storage. This can take some time depending on the file size.</source>
        <translation>Bestanden worden naar de lokale opslag gekopieerd. Afhankelijk van de bestandsgrootte kan dit even duren.</translation>
    </message>
    <message>
        <source>Error while copying file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Fout bij het kopiëren van bestand '%1'. Controleer of er genoeg vrije ruimte is.</translation>
    </message>
    <message>
        <source>Contact us</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Wijzigingen</translation>
    </message>
    <message>
        <source>Add photo waypoint</source>
        <translation>Fotowaypoint toevoegen</translation>
    </message>
    <message>
        <source>Edit bookmark</source>
        <translation>Bladwijzer bewerken</translation>
    </message>
    <message>
        <source>Import segments as tracks</source>
        <translation>Segmenten als tracks importeren</translation>
    </message>
    <message>
        <source>Importing finished.</source>
        <translation>Importeren voltooid.</translation>
    </message>
    <message>
        <source>Show top toolbar</source>
        <translation>Bovenste werkbalk tonen</translation>
    </message>
    <message>
        <source>Export app database</source>
        <translation>App-database exporteren</translation>
    </message>
    <message>
        <source>Import app database</source>
        <translation>App-database importeren</translation>
    </message>
    <message>
        <source>After you have imported an app database the app has to be restarted.</source>
        <translation>Na het importeren van een app-database moet de app opnieuw worden gestart.</translation>
    </message>
    <message>
        <source>Please restart the app now.</source>
        <translation>Start de app nu opnieuw.</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Geavanceerd</translation>
    </message>
    <message>
        <source>Enable map popup</source>
        <translation>Kaartmenu inschakelen</translation>
    </message>
    <message>
        <source>Reverse route</source>
        <translation>Route omkeren</translation>
    </message>
    <message>
        <source>Show route direction markers</source>
        <translation>Richtingpijlen van route tonen</translation>
    </message>
    <message>
        <source>Download elevation data</source>
        <translation>Hoogtegegevens downloaden</translation>
    </message>
    <message>
        <source>Successfully downloaded elevation data for the visible map region. Depending on the map type it can be necessary to reload the map.</source>
        <translation>De hoogtegegevens voor het zichtbare kaartgebied zijn gedownload. Afhankelijk van het kaarttype kan het nodig zijn de kaart opnieuw te laden.</translation>
    </message>
    <message>
        <source>Offline hillshader</source>
        <translation>Offline reliëfschaduw</translation>
    </message>
    <message>
        <source>Offline relief map</source>
        <translation>Offline reliëfkaart</translation>
    </message>
    <message>
        <source>Offline TwoWay RMap</source>
        <translation>Offline TwoWay RMap</translation>
    </message>
    <message>
        <source>Oruxmaps (SQLite)</source>
        <translation>Oruxmaps (SQLite)</translation>
    </message>
    <message>
        <source>Magnitude</source>
        <translation>Sterkte</translation>
    </message>
    <message>
        <source>Switch map</source>
        <translation>Kaart wisselen</translation>
    </message>
    <message>
        <source>Color mode</source>
        <translation>Kleurmodus</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>lineair</translation>
    </message>
    <message>
        <source>nearest</source>
        <translation>dichtstbijzijnde buur</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Kleuren</translation>
    </message>
    <message>
        <source>Navigate here</source>
        <translation>Hierheen navigeren</translation>
    </message>
    <message>
        <source>Visualize route elevation</source>
        <translation>Hoogte van route tonen</translation>
    </message>
    <message>
        <source>Interpolation overlap</source>
        <translation>Interpolatie-overlap</translation>
    </message>
    <message>
        <source>Shading algorithm</source>
        <translation>Schaduwalgoritme</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Eenvoudig</translation>
    </message>
    <message>
        <source>Diffuse (slower)</source>
        <translation>Diffuus (trager)</translation>
    </message>
    <message>
        <source>Hillshading</source>
        <translation>Reliëfschaduw</translation>
    </message>
    <message>
        <source>Skiing</source>
        <translation>Skiën</translation>
    </message>
    <message>
        <source>Backpacking</source>
        <translation>Backpacken</translation>
    </message>
    <message>
        <source>Boating</source>
        <translation>Varen</translation>
    </message>
    <message>
        <source>Canyoning</source>
        <translation>Canyoning</translation>
    </message>
    <message>
        <source>Driving</source>
        <translation>Autorijden</translation>
    </message>
    <message>
        <source>Fishing</source>
        <translation>Vissen</translation>
    </message>
    <message>
        <source>Geocaching</source>
        <translation>Geocaching</translation>
    </message>
    <message>
        <source>Paragliding</source>
        <translation>Paragliden</translation>
    </message>
    <message>
        <source>Hiking</source>
        <translation>Hiken</translation>
    </message>
    <message>
        <source>Ice skating</source>
        <translation>Schaatsen</translation>
    </message>
    <message>
        <source>Kayaking/Canoeing</source>
        <translation>Kajakken/kanoën</translation>
    </message>
    <message>
        <source>Motorcycling</source>
        <translation>Motorrijden</translation>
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
        <translation>Overig</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>Fotografie</translation>
    </message>
    <message>
        <source>Relaxation</source>
        <translation>Ontspanning</translation>
    </message>
    <message>
        <source>Road biking</source>
        <translation>Wielrennen</translation>
    </message>
    <message>
        <source>Climbing</source>
        <translation>Klimmen</translation>
    </message>
    <message>
        <source>Roller skating</source>
        <translation>Skeeleren</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Hardlopen</translation>
    </message>
    <message>
        <source>Sailing</source>
        <translation>Zeilen</translation>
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
        <translation>Sneeuwscooter</translation>
    </message>
    <message>
        <source>Snowshoeing</source>
        <translation>Sneeuwschoenwandelen</translation>
    </message>
    <message>
        <source>Trail running</source>
        <translation>Trailrunning</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>Trein</translation>
    </message>
    <message>
        <source>Trekking</source>
        <translation>Trekking</translation>
    </message>
    <message>
        <source>Walking</source>
        <translation>Wandelen</translation>
    </message>
    <message>
        <source>Drinking water</source>
        <translation>Drinkwater</translation>
    </message>
    <message>
        <source>Camp ground</source>
        <translation>Camping</translation>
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
        <translation>Informatie</translation>
    </message>
    <message>
        <source>Parking area</source>
        <translation>Parkeerplaats</translation>
    </message>
    <message>
        <source>Scenic area</source>
        <translation>Uitzichtpunt</translation>
    </message>
    <message>
        <source>Summit</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>Zwemmen</translation>
    </message>
    <message>
        <source>Tunnel</source>
        <translation>Tunnel</translation>
    </message>
    <message>
        <source>Error while creating local file. Make sure that there is sufficient free space on the target device.</source>
        <translation>Fout bij het aanmaken van het lokale bestand. Controleer of er genoeg vrije ruimte is op het doelapparaat.</translation>
    </message>
    <message>
        <source>Default Mapsforge style</source>
        <translation>Standaard Mapsforge-stijl</translation>
    </message>
    <message>
        <source>Experimental</source>
        <translation>Experimenteel</translation>
    </message>
    <message>
        <source>MBTiles map</source>
        <translation>MBTiles-kaart</translation>
    </message>
    <message>
        <source>Mapsforge multi-map</source>
        <translation>Mapsforge-multikaart</translation>
    </message>
    <message>
        <source>Online overlay map</source>
        <translation>Online overlaykaart</translation>
    </message>
    <message>
        <source>Locus SQLite map</source>
        <translation>Locus SQLite-kaart</translation>
    </message>
    <message>
        <source>Screen scaling factor</source>
        <translation>Schaalfactor scherm</translation>
    </message>
    <message>
        <source>The screen scaling factor scales all controls. This is useful for instance if you need bigger buttons. A good scaling factor for getting bigger controls is '1.5'. NOTE: the application has to be restarted after changing this setting.</source>
        <translation>De schaalfactor van het scherm schaalt alle bedieningselementen. Dit is bijvoorbeeld handig als je grotere knoppen wilt. Een goede schaalfactor voor grotere bedieningselementen is '1.5'. LET OP: na het wijzigen van deze instelling moet de app opnieuw worden gestart.</translation>
    </message>
    <message>
        <source>Always copy files to local app storage</source>
        <translation>Bestanden altijd naar lokale app-opslag kopiëren</translation>
    </message>
    <message>
        <source>If checked then the following option always copies maps, overlays, etc. into the local app storage during import.</source>
        <translation>Als deze optie is aangevinkt, worden kaarten, overlays enz. bij het importeren altijd naar de lokale app-opslag gekopieerd.</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Map toevoegen</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Nieuwe map</translation>
    </message>
    <message>
        <source>Remove folder</source>
        <translation>Map verwijderen</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be moved to the root folder.</source>
        <translation>Wil je de map echt verwijderen? Alle items in de map worden naar de hoofdmap verplaatst.</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be deleted. This cannot be undone!</source>
        <translation>Wil je de map echt verwijderen? Alle items in de map worden verwijderd. Dit kan niet ongedaan worden gemaakt!</translation>
    </message>
    <message>
        <source>Remove folder only</source>
        <translation>Alleen map verwijderen</translation>
    </message>
    <message>
        <source>Remove folder and content</source>
        <translation>Map en inhoud verwijderen</translation>
    </message>
    <message>
        <source>Getting started/Help</source>
        <translation>Aan de slag/Help</translation>
    </message>
    <message>
        <source>Do you want to open the 'Getting Started' website with detailed instructions for loading maps, and styles?</source>
        <translation>Wil je de website 'Aan de slag' openen met uitgebreide instructies voor het laden van kaarten en stijlen?</translation>
    </message>
    <message>
        <source>The database '%1' in the folder '%2' cannot be opened, so maps, tracks and waypoints can neither be shown nor saved. Make sure that the folder exists, that you may write to it and that there is sufficient free space, then start the app again.</source>
        <translation>De database '%1' in de map '%2' kan niet worden geopend, dus kaarten, tracks en waypoints kunnen niet worden getoond of opgeslagen. Controleer of de map bestaat, of u erin mag schrijven en of er voldoende vrije ruimte is, en start de app daarna opnieuw.</translation>
    </message>
    <message>
        <source>The database '%1' in the folder '%2' can be read but not changed, so nothing you change will be saved. Make sure that you may write to the file and its folder, then start the app again.</source>
        <translation>De database '%1' in de map '%2' kan worden gelezen maar niet gewijzigd, dus niets wat u wijzigt wordt opgeslagen. Controleer of u naar het bestand en de map mag schrijven, en start de app daarna opnieuw.</translation>
    </message>
    <message>
        <source>The backup '%1' in the folder '%2' was not restored: it is not a database of this version of the app, or it is damaged. Your database was left unchanged. Delete the backup or replace it with a sound one; it is tried again at every start.</source>
        <translation>De back-up '%1' in de map '%2' is niet teruggezet: het is geen database van deze versie van de app, of hij is beschadigd. Uw database is ongewijzigd gebleven. Verwijder de back-up of vervang hem door een goede; hij wordt bij elke start opnieuw geprobeerd.</translation>
    </message>
    <message>
        <source>The backup '%1' in the folder '%2' could not be put in place of your database, which was left unchanged. Make sure that you may write to the folder, then start the app again.</source>
        <translation>De back-up '%1' in de map '%2' kon uw database niet vervangen; die is ongewijzigd gebleven. Controleer of u naar de map mag schrijven, en start de app daarna opnieuw.</translation>
    </message>
    <message>
        <source>Your database was restored from the backup. The previous database was kept as '%1' in the folder '%2'.</source>
        <translation>Uw database is teruggezet uit de back-up. De vorige database is bewaard als '%1' in de map '%2'.</translation>
    </message>
    <message>
        <source>Raster maps subtile count</source>
        <translation>Aantal subtegels rasterkaarten</translation>
    </message>
    <message>
        <source>The subtile count specifies the number of lower zoom level tiles which are used for stitching non-existing higher level tiles. A higher number results in slower processing while a lower number leads to more incomplete high zoom level tiles.</source>
        <translation>Het aantal subtegels bepaalt hoeveel tegels van een lager zoomniveau worden gebruikt om ontbrekende tegels van een hoger niveau samen te stellen. Een hoger aantal maakt de verwerking trager, een lager aantal geeft meer onvolledige tegels op hoge zoomniveaus.</translation>
    </message>
    <message>
        <source>System file picker</source>
        <translation>Bestandskiezer van systeem</translation>
    </message>
    <message>
        <source>Internal file picker</source>
        <translation>Ingebouwde bestandskiezer</translation>
    </message>
    <message>
        <source>There are different means to import files into the app:</source>
        <translation>Er zijn verschillende manieren om bestanden in de app te importeren:</translation>
    </message>
    <message>
        <source>Wifi upload</source>
        <translation>Wifi-upload</translation>
    </message>
    <message>
        <source>The Wifi uploader can be used for uploading files over Wifi in the app.</source>
        <translation>Met de wifi-upload kun je bestanden via wifi naar de app uploaden.</translation>
    </message>
    <message>
        <source>iTunes File Sharing</source>
        <translation>iTunes-bestandsdeling</translation>
    </message>
    <message>
        <source>iTunes file sharing can be used for copying files to the app using iTunes.</source>
        <translation>Met iTunes-bestandsdeling kun je via iTunes bestanden naar de app kopiëren.</translation>
    </message>
    <message>
        <source>File sharing help</source>
        <translation>Help bij bestandsdeling</translation>
    </message>
    <message>
        <source>iOS Open in</source>
        <translation>iOS 'Open in'</translation>
    </message>
    <message>
        <source>The iOS open in feature allows you to import files from other apps.</source>
        <translation>Met de iOS-functie 'Open in' kun je bestanden uit andere apps importeren.</translation>
    </message>
    <message>
        <source>iOS Open in help</source>
        <translation>Help bij iOS 'Open in'</translation>
    </message>
    <message>
        <source>Load selected</source>
        <translation>Selectie laden</translation>
    </message>
    <message>
        <source>Create subfolder for segments</source>
        <translation>Submap voor segmenten maken</translation>
    </message>
    <message>
        <source>Use plain Garmin symbols</source>
        <translation>Eenvoudige Garmin-symbolen gebruiken</translation>
    </message>
    <message>
        <source>Do you really want to stop recording?</source>
        <translation>Wil je de opname echt stoppen?</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Remove selected from map</source>
        <translation>Selectie van kaart halen</translation>
    </message>
    <message>
        <source>Edit selected</source>
        <translation>Selectie bewerken</translation>
    </message>
    <message>
        <source>Export selected</source>
        <translation>Selectie exporteren</translation>
    </message>
    <message>
        <source>Merge selected</source>
        <translation>Selectie samenvoegen</translation>
    </message>
    <message>
        <source>Track export format</source>
        <translation>Exportformaat tracks</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Taal</translation>
    </message>
    <message>
        <source>It is recommended to restart the app after changing the language.</source>
        <translation>Het is aan te raden de app na het wijzigen van de taal opnieuw te starten.</translation>
    </message>
    <message>
        <source>Show route distance markers</source>
        <translation>Afstandsmarkeringen van route tonen</translation>
    </message>
    <message>
        <source>Route distance marker interval</source>
        <translation>Interval afstandsmarkeringen</translation>
    </message>
    <message>
        <source>Routing</source>
        <translation>Navigatie</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Spreeksnelheid</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Toonhoogte</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Stem</translation>
    </message>
    <message>
        <source>Voice name</source>
        <translation>Naam van stem</translation>
    </message>
    <message>
        <source>Note: voice commands are only spoken when the screen is unlocked and turned on.</source>
        <translation>Let op: gesproken aanwijzingen klinken alleen als het scherm ontgrendeld en aan is.</translation>
    </message>
    <message>
        <source>Close to waypoint '%1'.</source>
        <translation>Dicht bij waypoint '%1'.</translation>
    </message>
    <message>
        <source>Route range left!</source>
        <translation>Routecorridor verlaten!</translation>
    </message>
    <message>
        <source>Turn left in '%1'.</source>
        <translation>Over '%1' linksaf.</translation>
    </message>
    <message>
        <source>Turn right in '%1'.</source>
        <translation>Over '%1' rechtsaf.</translation>
    </message>
    <message>
        <source>Max. alert count</source>
        <translation>Max. aantal meldingen</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Inschakelen</translation>
    </message>
    <message>
        <source>Route range</source>
        <translation>Routecorridor</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Van</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Tot</translation>
    </message>
    <message>
        <source>Alert interval</source>
        <translation>Meldingsinterval</translation>
    </message>
    <message>
        <source>Turn alert distance</source>
        <translation>Afstand afslagmelding</translation>
    </message>
    <message>
        <source>Use sound</source>
        <translation>Geluid gebruiken</translation>
    </message>
    <message>
        <source>Select sound</source>
        <translation>Geluid kiezen</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Tekst</translation>
    </message>
    <message>
        <source>Turn left</source>
        <translation>Linksaf</translation>
    </message>
    <message>
        <source>Turn right</source>
        <translation>Rechtsaf</translation>
    </message>
    <message>
        <source>Range left</source>
        <translation>Corridor verlaten</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Turn detection threshold (degrees)</source>
        <translation>Drempel voor afslagdetectie (graden)</translation>
    </message>
    <message>
        <source>Use instructions stored in route</source>
        <translation>In route opgeslagen instructies gebruiken</translation>
    </message>
    <message>
        <source>No speech engine is installed: the alerts are shown as messages instead of being spoken.</source>
        <translation>Er is geen spraakengine geïnstalleerd: de meldingen worden als berichten getoond in plaats van uitgesproken.</translation>
    </message>
    <message>
        <source>Authenticating</source>
        <translation>Aanmelden</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Uploaden</translation>
    </message>
    <message>
        <source>Uploading data (%1)</source>
        <translation>Gegevens uploaden (%1)</translation>
    </message>
    <message>
        <source>The track could not be uploaded. Make sure that you are connected to the internet.</source>
        <translation>De track kon niet worden geüpload. Zorg dat je met het internet verbonden bent.</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Uploaden</translation>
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
        <translation>Clientgeheim</translation>
    </message>
    <message>
        <source>The activity upload is not configured: enter the client id and the client secret of your registration with the service.</source>
        <translation>Het uploaden van activiteiten is niet ingesteld: voer de client-ID en het clientgeheim van uw registratie bij de dienst in.</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privé</translation>
    </message>
    <message>
        <source>Commute</source>
        <translation>Woon-werkverkeer</translation>
    </message>
    <message>
        <source>Activity type</source>
        <translation>Type activiteit</translation>
    </message>
    <message>
        <source>High quality raster rendering</source>
        <translation>Rasterweergave in hoge kwaliteit</translation>
    </message>
    <message>
        <source>Import file</source>
        <translation>Bestand importeren</translation>
    </message>
    <message>
        <source>Multi-window mode (restart required)</source>
        <translation>Meervenstermodus (herstart nodig)</translation>
    </message>
    <message>
        <source>Drag to unlock</source>
        <translation>Sleep om te ontgrendelen</translation>
    </message>
    <message>
        <source>Screen lock</source>
        <translation>Schermvergrendeling</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Vergrootglas</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Gereedschap</translation>
    </message>
    <message>
        <source>User manual</source>
        <translation>Handleiding</translation>
    </message>
    <message>
        <source>Show routing dialog when recording</source>
        <translation>Navigatievenster tonen bij start opname</translation>
    </message>
    <message>
        <source>Howto videos</source>
        <translation>Instructievideo's</translation>
    </message>
    <message>
        <source>Limit map zoom level to min/max</source>
        <translation>Zoomniveau beperken tot min./max. van kaart</translation>
    </message>
    <message>
        <source>Auto controls fade out time</source>
        <translation>Bediening automatisch verbergen na</translation>
    </message>
    <message>
        <source>Auto screen lock time</source>
        <translation>Scherm automatisch vergrendelen na</translation>
    </message>
    <message>
        <source>All maps</source>
        <translation>Alle kaarten</translation>
    </message>
    <message>
        <source>Offline maps</source>
        <translation>Offline kaarten</translation>
    </message>
    <message>
        <source>Online maps</source>
        <translation>Online kaarten</translation>
    </message>
    <message>
        <source>Is overlay</source>
        <translation>Is overlay</translation>
    </message>
    <message>
        <source>Cluster overlays</source>
        <translation>Overlays clusteren</translation>
    </message>
    <message>
        <source>Moveable</source>
        <translation>Verplaatsbaar</translation>
    </message>
    <message>
        <source>Restore default settings</source>
        <translation>Standaardinstellingen herstellen</translation>
    </message>
    <message>
        <source>Track opacity</source>
        <translation>Dekking van tracks</translation>
    </message>
    <message>
        <source>Show top toolbar handle</source>
        <translation>Greep bovenste werkbalk tonen</translation>
    </message>
    <message>
        <source>Show bottom toolbar handle</source>
        <translation>Greep onderste werkbalk tonen</translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation>Licht thema</translation>
    </message>
    <message>
        <source>Theme accent color</source>
        <translation>Accentkleur</translation>
    </message>
    <message>
        <source>Front button color</source>
        <translation>Kleur van knoppen</translation>
    </message>
    <message>
        <source>Show magnetic compass</source>
        <translation>Magnetisch kompas tonen</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Gebruikersnaam</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>Pincode</translation>
    </message>
    <message>
        <source>The advanced settings should not be changed unless you want to use an existing user token or track token.</source>
        <translation>Wijzig de geavanceerde instellingen alleen als je een bestaand gebruikerstoken of tracktoken wilt gebruiken.</translation>
    </message>
    <message>
        <source>User token</source>
        <translation>Gebruikerstoken</translation>
    </message>
    <message>
        <source>Track token</source>
        <translation>Tracktoken</translation>
    </message>
    <message>
        <source>Show track on website</source>
        <translation>Track op website tonen</translation>
    </message>
    <message>
        <source>Number of retries</source>
        <translation>Aantal pogingen</translation>
    </message>
    <message>
        <source>No valid position is available at the moment.</source>
        <translation>Er is op dit moment geen geldige positie beschikbaar.</translation>
    </message>
    <message>
        <source>Current position to live tracking</source>
        <translation>Huidige positie naar live tracking</translation>
    </message>
    <message>
        <source>Live tracking mode</source>
        <translation>Live-trackingmodus</translation>
    </message>
    <message>
        <source>Sampling method</source>
        <translation>Bemonsteringsmethode</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>Submit pending now</source>
        <translation>Openstaande nu versturen</translation>
    </message>
    <message>
        <source>All pending jobs have been scheduled for upload.</source>
        <translation>Alle openstaande taken staan klaar om te uploaden.</translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation>Niet opgegeven</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Put</translation>
    </message>
    <message>
        <source>Alpine brook</source>
        <translation>Bergbeek</translation>
    </message>
    <message>
        <source>Brook</source>
        <translation>Beek</translation>
    </message>
    <message>
        <source>Water tap</source>
        <translation>Waterkraan</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>Bron</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Beoordeling</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschrijving</translation>
    </message>
    <message>
        <source>Move to top</source>
        <translation>Naar boven verplaatsen</translation>
    </message>
    <message>
        <source>Here the app settings can be exported and imported (e.g. for manual backups).</source>
        <translation>Hier kun je de instellingen van de app exporteren en importeren (bijv. voor een handmatige back-up).</translation>
    </message>
    <message>
        <source>Passwords, PINs and access tokens of the online services are not part of exported settings; an import keeps the ones stored here.</source>
        <translation>Wachtwoorden, pincodes en toegangstokens van de onlinediensten maken geen deel uit van geëxporteerde instellingen; een import behoudt de hier opgeslagen gegevens.</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Instellingen exporteren</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>Instellingen importeren</translation>
    </message>
    <message>
        <source>The settings have been successfully imported. It is recommended to restart (kill) the app now.</source>
        <translation>De instellingen zijn geïmporteerd. Het is aan te raden de app nu opnieuw te starten (afsluiten).</translation>
    </message>
    <message>
        <source>Please select your preferred settings. All settings can also be changed later in the settings menu.</source>
        <translation>Kies je gewenste instellingen. Alle instellingen kun je later ook wijzigen in het instellingenmenu.</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>Vormgeving</translation>
    </message>
    <message>
        <source>Alternative map mouse mode</source>
        <translation>Alternatieve muismodus voor kaart</translation>
    </message>
    <message>
        <source>Automatic map switching</source>
        <translation>Automatisch van kaart wisselen</translation>
    </message>
    <message>
        <source>Include for automatic map switching</source>
        <translation>Meenemen bij automatisch kaartwisselen</translation>
    </message>
    <message>
        <source>High accuracy mode (consumes much battery)</source>
        <translation>Modus hoge nauwkeurigheid (verbruikt veel batterij)</translation>
    </message>
    <message>
        <source>Use background downloader</source>
        <translation>Op de achtergrond downloaden</translation>
    </message>
    <message>
        <source>Vordanthis map package</source>
        <translation>Vordanthis-kaartpakket</translation>
    </message>
    <message>
        <source>Distance marker start</source>
        <translation>Start afstandsmarkeringen</translation>
    </message>
    <message>
        <source>Current position</source>
        <translation>Huidige positie</translation>
    </message>
    <message>
        <source>Selected position</source>
        <translation>Geselecteerde positie</translation>
    </message>
    <message>
        <source>Route start position</source>
        <translation>Startpositie route</translation>
    </message>
    <message>
        <source>Show waypoint names</source>
        <translation>Namen van waypoints tonen</translation>
    </message>
    <message>
        <source>3D Map Snapshot</source>
        <translation>3D-kaartweergave</translation>
    </message>
    <message>
        <source>Moving speed factor</source>
        <translation>Bewegingssnelheid</translation>
    </message>
    <message>
        <source>Height display factor</source>
        <translation>Hoogteoverdrijving</translation>
    </message>
    <message>
        <source>Waypoint marker size</source>
        <translation>Grootte waypointmarkering</translation>
    </message>
    <message>
        <source>New track (remove last from map)</source>
        <translation>Nieuwe track (vorige van kaart halen)</translation>
    </message>
    <message>
        <source>What's here?</source>
        <translation>Wat is hier?</translation>
    </message>
    <message>
        <source>Reverse geo-code mode</source>
        <translation>Modus omgekeerde geocodering</translation>
    </message>
    <message>
        <source>Map or provider</source>
        <translation>Kaart of aanbieder</translation>
    </message>
    <message>
        <source>Map only</source>
        <translation>Alleen kaart</translation>
    </message>
    <message>
        <source>Provider only</source>
        <translation>Alleen aanbieder</translation>
    </message>
    <message>
        <source>Reverse geo-code provider</source>
        <translation>Aanbieder omgekeerde geocodering</translation>
    </message>
    <message>
        <source>Reverse geo-code ways</source>
        <translation>Wegen omgekeerd geocoderen</translation>
    </message>
    <message>
        <source>Reverse geo-code POIs</source>
        <translation>POI's omgekeerd geocoderen</translation>
    </message>
    <message>
        <source>Show altitude data on map</source>
        <translation>Hoogtegegevens op kaart tonen</translation>
    </message>
    <message>
        <source>Stop tracking when map touched</source>
        <translation>Volgen stoppen bij aanraken kaart</translation>
    </message>
    <message>
        <source>Stop compass and tracking when in background</source>
        <translation>Kompas en volgen stoppen op de achtergrond</translation>
    </message>
    <message>
        <source>Set map center here</source>
        <translation>Kaartmidden hier instellen</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Instellen</translation>
    </message>
    <message>
        <source>Coordinate projection</source>
        <translation>Coördinatenprojectie</translation>
    </message>
    <message>
        <source>Enter the coordinate projection name:</source>
        <translation>Voer de naam van de coördinatenprojectie in:</translation>
    </message>
    <message>
        <source>The given coordinate projection was not found.</source>
        <translation>De opgegeven coördinatenprojectie is niet gevonden.</translation>
    </message>
    <message>
        <source>Map tiles could not be loaded from %1: %2.</source>
        <comment>%1 is a host name, %2 the reason (one of the failure texts below).</comment>
        <translation>Kaarttegels konden niet worden geladen van %1: %2.</translation>
    </message>
    <message>
        <source>%1 could not be loaded from %2: %3.</source>
        <comment>%1 is the overlay's name, %2 a host name, %3 the reason (one of the failure texts below).</comment>
        <translation>%1 kon niet worden geladen van %2: %3.</translation>
    </message>
    <message>
        <source>host not found</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>server niet gevonden</translation>
    </message>
    <message>
        <source>connection refused</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>verbinding geweigerd</translation>
    </message>
    <message>
        <source>time-out</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>time-out</translation>
    </message>
    <message>
        <source>HTTP error %1</source>
        <comment>Reason of a failed download, ends a sentence; %1 is the HTTP status code.</comment>
        <translation>HTTP-fout %1</translation>
    </message>
    <message>
        <source>the server answered with an error</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>de server antwoordde met een fout</translation>
    </message>
    <message>
        <source>the answer is no image</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>het antwoord is geen afbeelding</translation>
    </message>
    <message>
        <source>network error</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>netwerkfout</translation>
    </message>
    <message>
        <source>the transfer stalled</source>
        <comment>Reason of a failed download, ends a sentence: the server sent too little for too long.</comment>
        <translation>de overdracht is vastgelopen</translation>
    </message>
    <message>
        <source>Unknown file type: %1.</source>
        <comment>%1 is a file name, or several separated by commas.</comment>
        <translation>Onbekend bestandstype: %1.</translation>
    </message>
    <message>
        <source>The elevation file %1 was copied to the folder %2.</source>
        <translation>Het hoogtebestand %1 is naar de map %2 gekopieerd.</translation>
    </message>
    <message>
        <source>The elevation file %1 could not be copied to the folder %2.</source>
        <translation>Het hoogtebestand %1 kon niet naar de map %2 worden gekopieerd.</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <comment>%1 is the path of the written file.</comment>
        <translation>Opgeslagen als %1.</translation>
    </message>
    <message>
        <source>This version has no 3D map view.</source>
        <translation>Deze versie heeft geen 3D-kaartweergave.</translation>
    </message>
    <message>
        <source>%1 cannot send positions: it has no address to send them to.</source>
        <comment>%1 is the name of a live-tracking service.</comment>
        <translation>%1 kan geen posities verzenden: er is geen adres om ze naartoe te sturen.</translation>
    </message>
    <message>
        <source>%1 cannot send positions: there is no position source. Choose one in the sensor settings.</source>
        <comment>%1 is the name of a live-tracking service.</comment>
        <translation>%1 kan geen posities verzenden: er is geen positiebron. Kies er een in de sensorinstellingen.</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Serveradres</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the server's address in the field &quot;%2&quot; of its settings on the live tracking page.</source>
        <comment>%1 is the name of a live-tracking service, %2 the label of its address field.</comment>
        <translation>Er is geen adres ingesteld voor %1. Voer het adres van de server in het veld &quot;%2&quot; van de instellingen op de livetrackingpagina in.</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the server's address in the field &quot;%2&quot; of this form.</source>
        <comment>%1 is the name of the track-sharing service, %2 the label of its address field.</comment>
        <translation>Er is geen adres ingesteld voor %1. Voer het adres van de server in het veld &quot;%2&quot; van dit formulier in.</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the service's address in the field &quot;%2&quot; of the overlay's properties on the overlay page.</source>
        <comment>%1 is the name of the drinking-water service, %2 the label of its address field.</comment>
        <translation>Er is geen adres ingesteld voor %1. Voer het adres van de dienst in het veld &quot;%2&quot; van de eigenschappen van de overlay op de overlaypagina in.</translation>
    </message>
    <message>
        <source>Error while extracting file '%1': it holds more than %2 files.</source>
        <comment>%1 is a file name, %2 the most files such an archive may hold.</comment>
        <translation>Fout bij het uitpakken van bestand '%1': het bevat meer dan %2 bestanden.</translation>
    </message>
</context>
</TS>
