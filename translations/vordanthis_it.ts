<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>Translator</name>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleziona</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Operazione riuscita</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ordina</translation>
    </message>
    <message>
        <source>More</source>
        <comment>(in the sense of more functions, menu entries, etc.)</comment>
        <translation>Altro</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>Importazione</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Remove from map</source>
        <translation>Rimuovi dalla mappa</translation>
    </message>
    <message>
        <source>Remove all from map</source>
        <translation>Rimuovi tutto dalla mappa</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Duplica</translation>
    </message>
    <message>
        <source>Cloned</source>
        <translation>Duplicato</translation>
    </message>
    <message>
        <source>Error while deleting file '%1'.</source>
        <translation>Errore durante l'eliminazione del file '%1'.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Incolla</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Taglia</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icona</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Commento</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitudine</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitudine</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitudine</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>Ordina per nome</translation>
    </message>
    <message>
        <source>Sort by type</source>
        <translation>Ordina per tipo</translation>
    </message>
    <message>
        <source>Sort by date</source>
        <translation>Ordina per data</translation>
    </message>
    <message>
        <source>Sort by size</source>
        <translation>Ordina per dimensione</translation>
    </message>
    <message>
        <source>Sort by distance</source>
        <translation>Ordina per distanza</translation>
    </message>
    <message>
        <source>Sort by duration</source>
        <translation>Ordina per durata</translation>
    </message>
    <message>
        <source>asc.</source>
        <translation>cresc.</translation>
    </message>
    <message>
        <source>desc.</source>
        <translation>decresc.</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Mappe</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>Stili</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Tracce</translation>
    </message>
    <message>
        <source>Hide controls</source>
        <translation>Nascondi controlli</translation>
    </message>
    <message>
        <source>Manage maps</source>
        <translation>Gestisci mappe</translation>
    </message>
    <message>
        <source>Reload map</source>
        <translation>Ricarica mappa</translation>
    </message>
    <message>
        <source>Reload overlay</source>
        <translation>Ricarica overlay</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>Map language</source>
        <translation>Lingua della mappa</translation>
    </message>
    <message>
        <source>Overlay language</source>
        <translation>Lingua dell'overlay</translation>
    </message>
    <message>
        <source>Manage styles</source>
        <translation>Gestisci stili</translation>
    </message>
    <message>
        <source>Toggle night/day</source>
        <translation>Alterna notte/giorno</translation>
    </message>
    <message>
        <source>Map layer style</source>
        <translation>Stile del livello mappa</translation>
    </message>
    <message>
        <source>Overlay layer style</source>
        <translation>Stile del livello overlay</translation>
    </message>
    <message>
        <source>Import offline map</source>
        <translation>Importa mappa offline</translation>
    </message>
    <message>
        <source>Add multimap</source>
        <translation>Aggiungi multimappa</translation>
    </message>
    <message>
        <source>Add online map</source>
        <translation>Aggiungi mappa online</translation>
    </message>
    <message>
        <source>Add online map manually</source>
        <translation>Aggiungi mappa online manualmente</translation>
    </message>
    <message>
        <source>The map's file is missing.</source>
        <translation>Il file della mappa manca.</translation>
    </message>
    <message>
        <source>Please fill in the field '%1'.</source>
        <comment>%1 is the label of the empty field.</comment>
        <translation>Compila il campo '%1'.</translation>
    </message>
    <message>
        <source>Download maps</source>
        <translation>Scarica mappe</translation>
    </message>
    <message>
        <source>Download styles</source>
        <translation>Scarica stili</translation>
    </message>
    <message>
        <source>Import style</source>
        <translation>Importa stile</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tutti i file</translation>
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
        <translation>Immagini</translation>
    </message>
    <message>
        <source>Overlays</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>Error while loading map file '%1'. Make sure that the map format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Errore durante il caricamento del file mappa '%1'. Verifica che il formato della mappa sia supportato, che il file non sia danneggiato e che ci sia abbastanza spazio libero.</translation>
    </message>
    <message>
        <source>Extracting and importing map file. Depending on the map size this can take some time.</source>
        <translation>Estrazione e importazione del file mappa. A seconda delle dimensioni della mappa, l'operazione può richiedere un po' di tempo.</translation>
    </message>
    <message>
        <source>Do you really want to delete the map? This cannot be undone.</source>
        <translation>Vuoi davvero eliminare la mappa? L'operazione non può essere annullata.</translation>
    </message>
    <message>
        <source>Load as overlay</source>
        <translation>Carica come overlay</translation>
    </message>
    <message>
        <source>Load current position</source>
        <translation>Carica alla posizione attuale</translation>
    </message>
    <message>
        <source>Load default position</source>
        <translation>Carica alla posizione predefinita</translation>
    </message>
    <message>
        <source>Load last position</source>
        <translation>Carica all'ultima posizione</translation>
    </message>
    <message>
        <source>Clear cache</source>
        <translation>Svuota cache</translation>
    </message>
    <message>
        <source>Attribution</source>
        <translation>Attribuzione</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Min. zoom</source>
        <translation>Zoom min.</translation>
    </message>
    <message>
        <source>Max. zoom</source>
        <translation>Zoom max.</translation>
    </message>
    <message>
        <source>Cache size</source>
        <translation>Dimensione della cache</translation>
    </message>
    <message>
        <source>Cache file</source>
        <translation>File di cache</translation>
    </message>
    <message>
        <source>Bounding box</source>
        <translation>Riquadro di delimitazione</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificato</translation>
    </message>
    <message>
        <source>Map file size</source>
        <translation>Dimensione del file mappa</translation>
    </message>
    <message>
        <source>Map file name</source>
        <translation>Nome del file mappa</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Proiezione</translation>
    </message>
    <message>
        <source>Server url</source>
        <translation>URL del server</translation>
    </message>
    <message>
        <source>Server headers</source>
        <translation>Intestazioni del server</translation>
    </message>
    <message>
        <source>Select maps</source>
        <translation>Seleziona mappe</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Tasselli</translation>
    </message>
    <message>
        <source>Depending on the online map type different placeholders are used.
Online maps:
{x}/{y}/{z} represent the tile coordinates. 
WMS maps:
{minlon}/{maxlat}/{maxlon}/{minlat} hold the top-left and bottom-right coordinates of the requested bounding box.
{ts} holds the requested tile size.</source>
        <translation>A seconda del tipo di mappa online si usano segnaposto diversi.
Mappe online:
{x}/{y}/{z} rappresentano le coordinate del tassello. 
Mappe WMS:
{minlon}/{maxlat}/{maxlon}/{minlat} contengono le coordinate degli angoli in alto a sinistra e in basso a destra del riquadro di delimitazione richiesto.
{ts} contiene la dimensione del tassello richiesta.</translation>
    </message>
    <message>
        <source>Each line specifies one header, the header key and its value are separated by a colon. Example:
User-Agent: Vordanthis
Referer: www.example.org</source>
        <translation>Ogni riga indica un'intestazione; la chiave e il valore dell'intestazione sono separati da due punti. Esempio:
User-Agent: Vordanthis
Referer: www.example.org</translation>
    </message>
    <message>
        <source>Online map type</source>
        <translation>Tipo di mappa online</translation>
    </message>
    <message>
        <source>Online map</source>
        <translation>Mappa online</translation>
    </message>
    <message>
        <source>WMS online map</source>
        <translation>Mappa online WMS</translation>
    </message>
    <message>
        <source>Add map</source>
        <translation>Aggiungi mappa</translation>
    </message>
    <message>
        <source>Edit map</source>
        <translation>Modifica mappa</translation>
    </message>
    <message>
        <source>Set as map style</source>
        <translation>Imposta come stile della mappa</translation>
    </message>
    <message>
        <source>Set as overlay style</source>
        <translation>Imposta come stile dell'overlay</translation>
    </message>
    <message>
        <source>Error while loading style(s) from file '%1'. Make sure that the style format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Errore durante il caricamento degli stili dal file '%1'. Verifica che il formato dello stile sia supportato, che il file non sia danneggiato e che ci sia abbastanza spazio libero.</translation>
    </message>
    <message>
        <source>Extracting and importing style file. Depending on the style size this can take some time.</source>
        <translation>Estrazione e importazione del file di stile. A seconda delle dimensioni dello stile, l'operazione può richiedere un po' di tempo.</translation>
    </message>
    <message>
        <source>Do you really want to delete the style? This cannot be undone.</source>
        <translation>Vuoi davvero eliminare lo stile? L'operazione non può essere annullata.</translation>
    </message>
    <message>
        <source>Edit style</source>
        <translation>Modifica stile</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Livelli</translation>
    </message>
    <message>
        <source>Hillshading support</source>
        <translation>Ombreggiatura del rilievo</translation>
    </message>
    <message>
        <source>Manage tracks</source>
        <translation>Gestisci tracce</translation>
    </message>
    <message>
        <source>Draw track</source>
        <translation>Disegna traccia</translation>
    </message>
    <message>
        <source>Clear all tracks</source>
        <translation>Rimuovi tutte le tracce</translation>
    </message>
    <message>
        <source>Manage track categories</source>
        <translation>Gestisci categorie di tracce</translation>
    </message>
    <message>
        <source>Manage waypoint categories</source>
        <translation>Gestisci categorie di waypoint</translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation>Imposta come predefinito</translation>
    </message>
    <message>
        <source>Do you really want to delete the category? This cannot be undone.</source>
        <translation>Vuoi davvero eliminare la categoria? L'operazione non può essere annullata.</translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation>Modifica categoria</translation>
    </message>
    <message>
        <source>Add category</source>
        <translation>Aggiungi categoria</translation>
    </message>
    <message>
        <source>Select image</source>
        <translation>Seleziona immagine</translation>
    </message>
    <message>
        <source>Do you really want to delete the icon? This cannot be undone.</source>
        <translation>Vuoi davvero eliminare l'icona? L'operazione non può essere annullata.</translation>
    </message>
    <message>
        <source>Importing image(s).</source>
        <translation>Importazione delle immagini.</translation>
    </message>
    <message>
        <source>Error while loading one or more icons.</source>
        <translation>Errore durante il caricamento di una o più icone.</translation>
    </message>
    <message>
        <source>Import images</source>
        <translation>Importa immagini</translation>
    </message>
    <message>
        <source>Import tracks</source>
        <translation>Importa tracce</translation>
    </message>
    <message>
        <source>Importing track(s).</source>
        <translation>Importazione delle tracce.</translation>
    </message>
    <message>
        <source>Error while loading one or more tracks.</source>
        <translation>Errore durante il caricamento di una o più tracce.</translation>
    </message>
    <message>
        <source>Do you really want to delete the track? This cannot be undone.</source>
        <translation>Vuoi davvero eliminare la traccia? L'operazione non può essere annullata.</translation>
    </message>
    <message>
        <source>Edit properties</source>
        <translation>Modifica proprietà</translation>
    </message>
    <message>
        <source>Waypoints</source>
        <translation>Waypoint</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiche</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Grafico</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoria</translation>
    </message>
    <message>
        <source>Custom styling</source>
        <translation>Stile personalizzato</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Spessore linea</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Colore linea</translation>
    </message>
    <message>
        <source>Fix height</source>
        <translation>Correggi altitudine</translation>
    </message>
    <message>
        <source>Load as track</source>
        <translation>Carica come traccia</translation>
    </message>
    <message>
        <source>Load as route</source>
        <translation>Carica come percorso</translation>
    </message>
    <message>
        <source>Edit track</source>
        <translation>Modifica traccia</translation>
    </message>
    <message>
        <source>Add point</source>
        <translation>Aggiungi punto</translation>
    </message>
    <message>
        <source>Remove point</source>
        <translation>Rimuovi punto</translation>
    </message>
    <message>
        <source>Previous point</source>
        <translation>Punto precedente</translation>
    </message>
    <message>
        <source>Next point</source>
        <translation>Punto successivo</translation>
    </message>
    <message>
        <source>List of points</source>
        <translation>Elenco dei punti</translation>
    </message>
    <message>
        <source>Goto start</source>
        <translation>Vai alla partenza</translation>
    </message>
    <message>
        <source>Track name</source>
        <translation>Nome della traccia</translation>
    </message>
    <message>
        <source>Finish drawing</source>
        <translation>Termina disegno</translation>
    </message>
    <message>
        <source>The changes to '%1' could not be saved; the track shows what is stored.</source>
        <comment>%1 is the track's name; shown when an edit of its points or a height fix could not be stored.</comment>
        <translation>Non è stato possibile salvare le modifiche a '%1'; la traccia mostra ciò che è salvato.</translation>
    </message>
    <message>
        <source>The points of '%1' could not be read; its statistics and graph cannot be shown.</source>
        <comment>%1 is the track's name.</comment>
        <translation>Non è stato possibile leggere i punti di '%1'; le sue statistiche e il suo grafico non possono essere mostrati.</translation>
    </message>
    <message>
        <source>The track '%1' could not be deleted; it stays in the list.</source>
        <comment>%1 is the track's name.</comment>
        <translation>Non è stato possibile eliminare la traccia '%1'; rimane nell'elenco.</translation>
    </message>
    <message>
        <source>The track '%1' could not be cloned; the list stays as it was.</source>
        <comment>%1 is the track's name.</comment>
        <translation>Non è stato possibile clonare la traccia '%1'; l'elenco resta com'era.</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Add waypoint</source>
        <translation>Aggiungi waypoint</translation>
    </message>
    <message>
        <source>Start recording</source>
        <translation>Avvia registrazione</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Interrompi registrazione</translation>
    </message>
    <message>
        <source>points cannot be saved: %1</source>
        <comment>%1 is the reason the database gave (an English text); shown while a track is recorded.</comment>
        <translation>impossibile salvare i punti: %1</translation>
    </message>
    <message>
        <source>Track position</source>
        <translation>Segui posizione</translation>
    </message>
    <message>
        <source>New track</source>
        <translation>Nuova traccia</translation>
    </message>
    <message>
        <source>Continue track</source>
        <translation>Continua traccia</translation>
    </message>
    <message>
        <source>New segment</source>
        <translation>Nuovo segmento</translation>
    </message>
    <message>
        <source>Route waypoints</source>
        <translation>Waypoint del percorso</translation>
    </message>
    <message>
        <source>Goto route start</source>
        <translation>Vai alla partenza del percorso</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Misura</translation>
    </message>
    <message>
        <source>Measure distance</source>
        <translation>Misura distanza</translation>
    </message>
    <message>
        <source>Measure area</source>
        <translation>Misura area</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>metri</translation>
    </message>
    <message>
        <source>kilometers</source>
        <translation>chilometri</translation>
    </message>
    <message>
        <source>feet</source>
        <translation>piedi</translation>
    </message>
    <message>
        <source>miles</source>
        <translation>miglia</translation>
    </message>
    <message>
        <source>nautic miles</source>
        <translation>miglia nautiche</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Bussola</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Manual mode</source>
        <translation>Modalità manuale</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>Track points</source>
        <translation>Punti della traccia</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Rotta</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanza</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Potenza</translation>
    </message>
    <message>
        <source>Watt</source>
        <translation>Watt</translation>
    </message>
    <message>
        <source>Beats per minute</source>
        <translation>Battiti al minuto</translation>
    </message>
    <message>
        <source>Cadence</source>
        <translation>Cadenza</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Light intensity</source>
        <translation>Intensità luminosa</translation>
    </message>
    <message>
        <source>Lux</source>
        <translation>Lux</translation>
    </message>
    <message>
        <source>Heart beats</source>
        <translation>Battiti cardiaci</translation>
    </message>
    <message>
        <source>Calories</source>
        <translation>Calorie</translation>
    </message>
    <message>
        <source>KCal</source>
        <comment>short form of kilocalories</comment>
        <translation>kcal</translation>
    </message>
    <message>
        <source>Air pressure</source>
        <translation>Pressione atmosferica</translation>
    </message>
    <message>
        <source>mBar</source>
        <comment>short form of millibar</comment>
        <translation>mbar</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Passi</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Umidità</translation>
    </message>
    <message>
        <source>Hour</source>
        <comment>short form</comment>
        <translation>h</translation>
    </message>
    <message>
        <source>Min.</source>
        <comment>short form</comment>
        <translation>min</translation>
    </message>
    <message>
        <source>Sec.</source>
        <comment>short form</comment>
        <translation>s</translation>
    </message>
    <message>
        <source>Ms.</source>
        <comment>short form</comment>
        <translation>ms</translation>
    </message>
    <message>
        <source>Default source</source>
        <translation>Sorgente predefinita</translation>
    </message>
    <message>
        <source>Webserver source</source>
        <translation>Server web come sorgente</translation>
    </message>
    <message>
        <source>Error while getting location information. Make sure that the GPS device is correctly setup.</source>
        <translation>Errore durante il rilevamento della posizione. Verifica che il dispositivo GPS sia configurato correttamente.</translation>
    </message>
    <message>
        <source>Error while starting the compass. Make sure that the compass correctly setup.</source>
        <translation>Errore durante l'avvio della bussola. Verifica che la bussola sia configurata correttamente.</translation>
    </message>
    <message>
        <source>File manager</source>
        <translation>Gestione file</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>Do you really want to delete the file? This cannot be undone.</source>
        <translation>Vuoi davvero eliminare il file? L'operazione non può essere annullata.</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nome file</translation>
    </message>
    <message>
        <source>Error while renaming file. Make sure that the file is not in use.</source>
        <translation>Errore durante la ridenominazione del file. Verifica che il file non sia in uso.</translation>
    </message>
    <message>
        <source>Files</source>
        <comment>Menu entry that opens the program's own file browser.</comment>
        <translation>File</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Wifi uploader</source>
        <translation>Trasferimento Wi-Fi</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Starting error. Make sure that the port is not blocked.</source>
        <translation>Errore di avvio. Verifica che la porta non sia bloccata.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inattivo</translation>
    </message>
    <message>
        <source>This address needs the access code. Open the whole address that the Wifi uploader shows, code included.</source>
        <translation>Questo indirizzo richiede il codice di accesso. Apri l'indirizzo completo mostrato dal trasferimento Wi-Fi, codice incluso.</translation>
    </message>
    <message>
        <source>This file or page does not exist in the offline maps folder.</source>
        <translation>Questo file o questa pagina non esiste nella cartella delle mappe offline.</translation>
    </message>
    <message>
        <source>Error while exporting track.</source>
        <translation>Errore durante l'esportazione della traccia.</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Condividi</translation>
    </message>
    <message>
        <source>The image has been successfully added to the system image gallery.</source>
        <translation>L'immagine è stata aggiunta alla galleria del sistema.</translation>
    </message>
    <message>
        <source>Error while adding image to the system gallery.</source>
        <translation>Errore durante l'aggiunta dell'immagine alla galleria del sistema.</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Open in</source>
        <translation>Apri in</translation>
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
        <translation>Centra la mappa qui</translation>
    </message>
    <message>
        <source>Do you really want to delete the waypoint? This cannot be undone.</source>
        <translation>Vuoi davvero eliminare il waypoint? L'operazione non può essere annullata.</translation>
    </message>
    <message>
        <source>Sort by altitude</source>
        <translation>Ordina per altitudine</translation>
    </message>
    <message>
        <source>Distance center</source>
        <translation>Distanza dal centro</translation>
    </message>
    <message>
        <source>Distance start</source>
        <translation>Distanza dalla partenza</translation>
    </message>
    <message>
        <source>Add image</source>
        <translation>Aggiungi immagine</translation>
    </message>
    <message>
        <source>Capture photo</source>
        <translation>Scatta foto</translation>
    </message>
    <message>
        <source>Record audio</source>
        <translation>Registra audio</translation>
    </message>
    <message>
        <source>Distance to map center</source>
        <translation>Distanza dal centro della mappa</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sito web</translation>
    </message>
    <message>
        <source>Open website</source>
        <translation>Apri sito web</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visibile</translation>
    </message>
    <message>
        <source>Edit waypoint</source>
        <translation>Modifica waypoint</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Registrazioni</translation>
    </message>
    <message>
        <source>Media manager</source>
        <translation>Gestione media</translation>
    </message>
    <message>
        <source>View</source>
        <comment>in the sense of to view something</comment>
        <translation>Visualizza</translation>
    </message>
    <message>
        <source>Do you really want to delete the media file? This cannot be undone.</source>
        <translation>Vuoi davvero eliminare il file multimediale? L'operazione non può essere annullata.</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deseleziona</translation>
    </message>
    <message>
        <source>Error while starting recording. Make sure that the microphone is correctly setup.</source>
        <translation>Errore durante l'avvio della registrazione. Verifica che il microfono sia configurato correttamente.</translation>
    </message>
    <message>
        <source>Audio recorder</source>
        <translation>Registratore audio</translation>
    </message>
    <message>
        <source>Audio player</source>
        <translation>Lettore audio</translation>
    </message>
    <message>
        <source>Photo viewer</source>
        <translation>Visualizzatore foto</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Free space</source>
        <translation>Spazio libero</translation>
    </message>
    <message>
        <source>Recording space</source>
        <translation>Spazio registrazioni</translation>
    </message>
    <message>
        <source>The file '%1' lies outside the data folder: it was removed from the list and kept on disk.</source>
        <translation>Il file '%1' si trova fuori dalla cartella dei dati: è stato rimosso dall'elenco e conservato sul disco.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>x-Axis</source>
        <translation>Asse X</translation>
    </message>
    <message>
        <source>y-Axis</source>
        <translation>Asse Y</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>Pendenza</translation>
    </message>
    <message>
        <source>Route altitude profile</source>
        <translation>Profilo altimetrico del percorso</translation>
    </message>
    <message>
        <source>Max. speed</source>
        <translation>Velocità max.</translation>
    </message>
    <message>
        <source>Up</source>
        <comment>in the sense of altitude up in meters</comment>
        <translation>Dislivello +</translation>
    </message>
    <message>
        <source>Down</source>
        <comment>in the sense of altitude down in meters</comment>
        <translation>Dislivello -</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Ora di partenza</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Ora di arrivo</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>Moving duration</source>
        <translation>Tempo in movimento</translation>
    </message>
    <message>
        <source>Distance up</source>
        <translation>Distanza in salita</translation>
    </message>
    <message>
        <source>Distance down</source>
        <translation>Distanza in discesa</translation>
    </message>
    <message>
        <source>Avg. moving speed</source>
        <translation>Velocità media in movimento</translation>
    </message>
    <message>
        <source>Avg. speed</source>
        <translation>Velocità media</translation>
    </message>
    <message>
        <source>Ascent</source>
        <translation>Salita</translation>
    </message>
    <message>
        <source>Descent</source>
        <translation>Discesa</translation>
    </message>
    <message>
        <source>Min. altitude</source>
        <translation>Altitudine min.</translation>
    </message>
    <message>
        <source>Max. altitude</source>
        <translation>Altitudine max.</translation>
    </message>
    <message>
        <source>Ascent time</source>
        <translation>Tempo in salita</translation>
    </message>
    <message>
        <source>Descent time</source>
        <translation>Tempo in discesa</translation>
    </message>
    <message>
        <source>Avg. power</source>
        <translation>Potenza media</translation>
    </message>
    <message>
        <source>Min. power</source>
        <translation>Potenza min.</translation>
    </message>
    <message>
        <source>Max. power</source>
        <translation>Potenza max.</translation>
    </message>
    <message>
        <source>Total heart beats</source>
        <translation>Battiti cardiaci totali</translation>
    </message>
    <message>
        <source>Avg. BPM</source>
        <translation>BPM medi</translation>
    </message>
    <message>
        <source>Min. BPM</source>
        <translation>BPM min.</translation>
    </message>
    <message>
        <source>Max. BPM</source>
        <translation>BPM max.</translation>
    </message>
    <message>
        <source>Avg. cadence</source>
        <translation>Cadenza media</translation>
    </message>
    <message>
        <source>Max. cadence</source>
        <translation>Cadenza max.</translation>
    </message>
    <message>
        <source>Min. cadence</source>
        <translation>Cadenza min.</translation>
    </message>
    <message>
        <source>Avg. temperature</source>
        <translation>Temperatura media</translation>
    </message>
    <message>
        <source>Min. temperature</source>
        <translation>Temperatura min.</translation>
    </message>
    <message>
        <source>Max. temperature</source>
        <translation>Temperatura max.</translation>
    </message>
    <message>
        <source>Avg. light intensity</source>
        <translation>Intensità luminosa media</translation>
    </message>
    <message>
        <source>Max. light intensity</source>
        <translation>Intensità luminosa max.</translation>
    </message>
    <message>
        <source>Min. light intensity</source>
        <translation>Intensità luminosa min.</translation>
    </message>
    <message>
        <source>Avg. humidity</source>
        <translation>Umidità media</translation>
    </message>
    <message>
        <source>Max. humidity</source>
        <translation>Umidità max.</translation>
    </message>
    <message>
        <source>Min. humidity</source>
        <translation>Umidità min.</translation>
    </message>
    <message>
        <source>Avg. air pressure</source>
        <translation>Pressione atmosferica media</translation>
    </message>
    <message>
        <source>Min. air pressure</source>
        <translation>Pressione atmosferica min.</translation>
    </message>
    <message>
        <source>Max. air pressure</source>
        <translation>Pressione atmosferica max.</translation>
    </message>
    <message>
        <source>Avg. slope up</source>
        <translation>Pendenza media in salita</translation>
    </message>
    <message>
        <source>Avg. slope down</source>
        <translation>Pendenza media in discesa</translation>
    </message>
    <message>
        <source>Min. slope</source>
        <translation>Pendenza min.</translation>
    </message>
    <message>
        <source>Max. slope</source>
        <translation>Pendenza max.</translation>
    </message>
    <message>
        <source>Elevation data</source>
        <translation>Dati altimetrici</translation>
    </message>
    <message>
        <source>Missing elevation files</source>
        <translation>File altimetrici mancanti</translation>
    </message>
    <message>
        <source>These elevation files are not in the folder '%1':</source>
        <comment>Starts a message; %1 is the elevation folder, the file names follow one per line.</comment>
        <translation>Questi file di elevazione non sono nella cartella '%1':</translation>
    </message>
    <message>
        <source>Download files</source>
        <translation>Scarica file</translation>
    </message>
    <message>
        <source>Ignore and continue</source>
        <translation>Ignora e continua</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Elaborazione</translation>
    </message>
    <message>
        <source>Fixing height data...</source>
        <translation>Correzione dei dati di altitudine...</translation>
    </message>
    <message>
        <source>Error while downloading file '%1'. Make sure that there is sufficient free space available and that you are connected to the internet.</source>
        <translation>Errore durante il download del file '%1'. Verifica che ci sia abbastanza spazio libero e di essere connesso a Internet.</translation>
    </message>
    <message>
        <source>Error while downloading file '%1': %2.</source>
        <comment>%1 is a file name, %2 the reason (one of the failure texts of failed downloads).</comment>
        <translation>Errore durante il download del file '%1': %2.</translation>
    </message>
    <message>
        <source>Error while extracting file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Errore durante l'estrazione del file '%1'. Verifica che ci sia abbastanza spazio libero.</translation>
    </message>
    <message>
        <source>Error while creating file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Errore durante la creazione del file '%1'. Verifica che ci sia abbastanza spazio libero.</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Download in corso</translation>
    </message>
    <message>
        <source>Downloading file (%1)...</source>
        <translation>Download del file (%1)...</translation>
    </message>
    <message>
        <source>Extracting</source>
        <translation>Estrazione in corso</translation>
    </message>
    <message>
        <source>Extracting file '%1'.</source>
        <translation>Estrazione del file '%1'.</translation>
    </message>
    <message>
        <source>Internal maps</source>
        <translation>Mappe integrate</translation>
    </message>
    <message>
        <source>The internal maps are basic maps without elevation data.</source>
        <translation>Le mappe integrate sono mappe di base senza dati altimetrici.</translation>
    </message>
    <message>
        <source>openandromaps.org</source>
        <translation>openandromaps.org</translation>
    </message>
    <message>
        <source>OpenAndroMaps offers free great offline mapsforge maps especially suited for outdoor activities. The maps contain elevation data and should be displayed with the OpenAndroMaps Elevate or Elements styles.</source>
        <translation>OpenAndroMaps offre ottime mappe Mapsforge offline gratuite, particolarmente adatte alle attività all'aperto. Le mappe contengono dati altimetrici e vanno visualizzate con gli stili OpenAndroMaps Elevate o Elements.</translation>
    </message>
    <message>
        <source>Manual download</source>
        <translation>Download manuale</translation>
    </message>
    <message>
        <source>Insert the URL of the file you want to download (e.g. https://www.example.org/maps/region.map)</source>
        <translation>Inserisci l'URL del file da scaricare (ad es. https://www.example.org/maps/region.map)</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Error while downloading data. Make sure that you are connected to the internet.</source>
        <translation>Errore durante il download dei dati. Verifica di essere connesso a Internet.</translation>
    </message>
    <message>
        <source>Downloading map information...</source>
        <translation>Download delle informazioni sulle mappe...</translation>
    </message>
    <message>
        <source>No address is set for the map download catalogue. Enter the address of a catalogue file in the settings.</source>
        <translation>Nessun indirizzo impostato per il catalogo di download delle mappe. Inserisci l'indirizzo di un file di catalogo nelle impostazioni.</translation>
    </message>
    <message>
        <source>Map download catalogue address</source>
        <translation>Indirizzo del catalogo di download delle mappe</translation>
    </message>
    <message>
        <source>No download address is set for %1. Enter the address of its archive in the settings.</source>
        <comment>%1 is the name of a theme archive of the style download form</comment>
        <translation>Nessun indirizzo di download è impostato per %1. Inserisci l'indirizzo del suo archivio nelle impostazioni.</translation>
    </message>
    <message>
        <source>Download address of %1</source>
        <comment>%1 is the name of a theme archive; the label of its address in the settings</comment>
        <translation>Indirizzo di download di %1</translation>
    </message>
    <message>
        <source>The OpenAndroMaps styles are excellent for hiking, cycling, and other outdoor activities.</source>
        <translation>Gli stili OpenAndroMaps sono ottimi per escursionismo, ciclismo e altre attività all'aperto.</translation>
    </message>
    <message>
        <source>Manage overlays</source>
        <translation>Gestisci overlay</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>Aggiungi preferito</translation>
    </message>
    <message>
        <source>Search route</source>
        <translation>Cerca percorso</translation>
    </message>
    <message>
        <source>Search POI</source>
        <translation>Cerca POI</translation>
    </message>
    <message>
        <source>Goto coordinate</source>
        <translation>Vai alle coordinate</translation>
    </message>
    <message>
        <source>Latitude, longitude in decimal degrees:</source>
        <translation>Latitudine, longitudine in gradi decimali:</translation>
    </message>
    <message>
        <source>This is no coordinate. Enter latitude and longitude in decimal degrees, for example 47.5, 8.5.</source>
        <translation>Questa non è una coordinata. Inserisci latitudine e longitudine in gradi decimali, ad esempio 47.5, 8.5.</translation>
    </message>
    <message>
        <source>Bookmarks</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>The POI file '%1' cannot be read, so its categories cannot be shown. Your choice of categories is kept.</source>
        <comment>%1 is the path of the POI file.</comment>
        <translation>Il file POI '%1' non può essere letto, quindi le sue categorie non possono essere mostrate. La tua scelta delle categorie viene mantenuta.</translation>
    </message>
    <message>
        <source>Vordanthis</source>
        <translation>Vordanthis</translation>
    </message>
    <message>
        <source>Add bookmark overlay</source>
        <translation>Aggiungi overlay dei preferiti</translation>
    </message>
    <message>
        <source>Import overlays</source>
        <translation>Importa overlay</translation>
    </message>
    <message>
        <source>Default category</source>
        <translation>Categoria predefinita</translation>
    </message>
    <message>
        <source>Error while loading overlay(s) from file '%1'. Make sure that the overlay format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Errore durante il caricamento degli overlay dal file '%1'. Verifica che il formato dell'overlay sia supportato, che il file non sia danneggiato e che ci sia abbastanza spazio libero.</translation>
    </message>
    <message>
        <source>Extracting and importing overlay file. Depending on the overlay file size this can take some time.</source>
        <translation>Estrazione e importazione del file overlay. A seconda delle dimensioni del file, l'operazione può richiedere un po' di tempo.</translation>
    </message>
    <message>
        <source>Do you really want to delete the overlay? This cannot be undone.</source>
        <translation>Vuoi davvero eliminare l'overlay? L'operazione non può essere annullata.</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>Show bookmarks</source>
        <translation>Mostra preferiti</translation>
    </message>
    <message>
        <source>Clear search results</source>
        <translation>Cancella risultati della ricerca</translation>
    </message>
    <message>
        <source>Remove all overlays from map</source>
        <translation>Rimuovi tutti gli overlay dalla mappa</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefono</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Chiama</translation>
    </message>
    <message>
        <source>Download overlays</source>
        <translation>Scarica overlay</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Ricerca in corso...</translation>
    </message>
    <message>
        <source>Move map here</source>
        <translation>Sposta la mappa qui</translation>
    </message>
    <message>
        <source>Add as bookmark</source>
        <translation>Aggiungi ai preferiti</translation>
    </message>
    <message>
        <source>Add all to bookmarks</source>
        <translation>Aggiungi tutti ai preferiti</translation>
    </message>
    <message>
        <source>Limit to visible region</source>
        <translation>Limita all'area visibile</translation>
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
        <translation>Risultati</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Domanda</translation>
    </message>
    <message>
        <source>Do you want to add all search results as bookmarks?</source>
        <translation>Vuoi aggiungere tutti i risultati della ricerca ai preferiti?</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Dettagli</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Nessun risultato.</translation>
    </message>
    <message>
        <source>User agent</source>
        <translation>User-Agent</translation>
    </message>
    <message>
        <source>Select two or more points on the map (the markers are dragable) using the '+' button. Then press the search symbol to start route search.</source>
        <translation>Seleziona due o più punti sulla mappa con il pulsante '+' (i marcatori si possono trascinare). Poi tocca il simbolo di ricerca per calcolare il percorso.</translation>
    </message>
    <message>
        <source>Route</source>
        <translation>Percorso</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Fornitore</translation>
    </message>
    <message>
        <source>API key</source>
        <translation>Chiave API</translation>
    </message>
    <message>
        <source>Get API key</source>
        <translation>Ottieni chiave API</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>Avoid</source>
        <translation>Evita</translation>
    </message>
    <message>
        <source>Disallow</source>
        <translation>Escludi</translation>
    </message>
    <message>
        <source>Prefer</source>
        <translation>Preferisci</translation>
    </message>
    <message>
        <source>Road grade strategy</source>
        <translation>Strategia per le pendenze</translation>
    </message>
    <message>
        <source>Cycling road factor</source>
        <translation>Fattore strade (bici)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Optimized</source>
        <translation>Ottimizzato</translation>
    </message>
    <message>
        <source>No route was found. If you think that this is an error then also check the search parameters, including API keys, for validity.</source>
        <translation>Nessun percorso trovato. Se pensi che si tratti di un errore, verifica anche la validità dei parametri di ricerca, comprese le chiavi API.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Default track color</source>
        <translation>Colore predefinito delle tracce</translation>
    </message>
    <message>
        <source>Default track width</source>
        <translation>Spessore predefinito delle tracce</translation>
    </message>
    <message>
        <source>Default route color</source>
        <translation>Colore predefinito dei percorsi</translation>
    </message>
    <message>
        <source>Default route width</source>
        <translation>Spessore predefinito dei percorsi</translation>
    </message>
    <message>
        <source>Selected track color</source>
        <translation>Colore della traccia selezionata</translation>
    </message>
    <message>
        <source>Selected track width</source>
        <translation>Spessore della traccia selezionata</translation>
    </message>
    <message>
        <source>Coordinate mode</source>
        <translation>Formato delle coordinate</translation>
    </message>
    <message>
        <source>Temperature unit</source>
        <translation>Unità di temperatura</translation>
    </message>
    <message>
        <source>Distance metric</source>
        <translation>Sistema di misura</translation>
    </message>
    <message>
        <source>Map scalebar</source>
        <translation>Scala della mappa</translation>
    </message>
    <message>
        <source>Map center cross</source>
        <translation>Mirino al centro della mappa</translation>
    </message>
    <message>
        <source>Map coordinate info</source>
        <translation>Coordinate sulla mappa</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>Mantieni lo schermo acceso</translation>
    </message>
    <message>
        <source>GPS min. distance</source>
        <translation>Distanza GPS min.</translation>
    </message>
    <message>
        <source>GPS min. interval</source>
        <translation>Intervallo GPS min.</translation>
    </message>
    <message>
        <source>GPS COM port</source>
        <translation>Porta COM del GPS</translation>
    </message>
    <message>
        <source>Webserver port</source>
        <translation>Porta del server web</translation>
    </message>
    <message>
        <source>Require a token</source>
        <translation>Richiedi un token</translation>
    </message>
    <message>
        <source>Address for the sending device</source>
        <translation>Indirizzo per il dispositivo che invia</translation>
    </message>
    <message>
        <source>Min. GPS accuracy (meters)</source>
        <translation>Precisione GPS min. (metri)</translation>
    </message>
    <message>
        <source>Map direction icon</source>
        <translation>Icona di direzione</translation>
    </message>
    <message>
        <source>Overlay opacity</source>
        <translation>Opacità degli overlay</translation>
    </message>
    <message>
        <source>Max. overlay items</source>
        <translation>Elementi overlay max.</translation>
    </message>
    <message>
        <source>Max. search results</source>
        <translation>Risultati di ricerca max.</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Decimale</translation>
    </message>
    <message>
        <source>Decimal+direction</source>
        <translation>Decimale+direzione</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Gradi</translation>
    </message>
    <message>
        <source>Degrees+direction</source>
        <translation>Gradi+direzione</translation>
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
        <translation>Metrico</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Imperiale</translation>
    </message>
    <message>
        <source>Nautic</source>
        <translation>Nautico</translation>
    </message>
    <message>
        <source>Location provider</source>
        <translation>Sorgente della posizione</translation>
    </message>
    <message>
        <source>Sensor settings</source>
        <translation>Impostazioni dei sensori</translation>
    </message>
    <message>
        <source>Map tile size</source>
        <translation>Dimensione dei tasselli</translation>
    </message>
    <message>
        <source>Map scale factor</source>
        <translation>Fattore di scala della mappa</translation>
    </message>
    <message>
        <source>Mapsforge tile size</source>
        <translation>Dimensione dei tasselli Mapsforge</translation>
    </message>
    <message>
        <source>Mapsforge text scale</source>
        <translation>Scala del testo Mapsforge</translation>
    </message>
    <message>
        <source>Mapsforge user scale</source>
        <translation>Scala utente Mapsforge</translation>
    </message>
    <message>
        <source>Heart rate</source>
        <translation>Frequenza cardiaca</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>In alto</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Al centro</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>In basso</translation>
    </message>
    <message>
        <source>Poll other devices</source>
        <translation>Interroga altri dispositivi</translation>
    </message>
    <message>
        <source>Send own position</source>
        <translation>Invia la mia posizione</translation>
    </message>
    <message>
        <source>Polling interval</source>
        <translation>Intervallo di interrogazione</translation>
    </message>
    <message>
        <source>Sending interval</source>
        <translation>Intervallo di invio</translation>
    </message>
    <message>
        <source>Visualize users' paths</source>
        <translation>Mostra i tragitti degli utenti</translation>
    </message>
    <message>
        <source>Live tracking</source>
        <translation>Tracciamento live</translation>
    </message>
    <message>
        <source>Custom service</source>
        <translation>Servizio personalizzato</translation>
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
        <translation>Variabili di interrogazione:
-'{tf}': timestamp UTC dell'ultima richiesta, in secondi.

Variabili di invio:
-'{lat}': latitudine.
-'{lon}': longitudine.
-'{alt}': altitudine.
-'{cad}': cadenza.
-'{hf}': frequenza cardiaca.
-'{pt}': timestamp UTC del punto, in secondi.
-'{st}': timestamp UTC della richiesta, in secondi.
-'{cal}': calorie (kcal).
-'{course}': rotta.
-'{dst}': distanza (metri).
-'{speed}': velocità (km/h).
-'{power}': potenza (watt).
-'{temp}': temperatura (°C).
-'{lightint}': intensità luminosa (lux).
-'{hum}': umidità (%).
-'{ap}': pressione atmosferica (mbar).
-'{steps}': passi</translation>
    </message>
    <message>
        <source>Polling url</source>
        <translation>URL di interrogazione</translation>
    </message>
    <message>
        <source>Sending url</source>
        <translation>URL di invio</translation>
    </message>
    <message>
        <source>Start polling</source>
        <translation>Avvia interrogazione</translation>
    </message>
    <message>
        <source>Stop polling</source>
        <translation>Interrompi interrogazione</translation>
    </message>
    <message>
        <source>The polling address did not answer with a list of users.</source>
        <translation>L'indirizzo di interrogazione non ha risposto con un elenco di utenti.</translation>
    </message>
    <message>
        <source>Start tracking</source>
        <translation>Avvia tracciamento</translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation>Interrompi tracciamento</translation>
    </message>
    <message>
        <source>Live tracking sending interval</source>
        <translation>Intervallo di invio del tracciamento live</translation>
    </message>
    <message>
        <source>Live tracking sending queue size</source>
        <translation>Dimensione della coda di invio del tracciamento live</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Deseleziona tutto</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Elimina selezionati</translation>
    </message>
    <message>
        <source>Do you really want to delete the selected tracks? This cannot be undone.</source>
        <translation>Vuoi davvero eliminare le tracce selezionate? L'operazione non può essere annullata.</translation>
    </message>
    <message>
        <source>Record ambient sensors</source>
        <translation>Registra sensori ambientali</translation>
    </message>
    <message>
        <source>Coordinate to clipboard</source>
        <translation>Copia coordinate</translation>
    </message>
    <message>
        <source>Copying files to local storage. This can take some time depending on the file size.</source>
        <translation>Copia dei file nella memoria locale. A seconda delle dimensioni dei file, l'operazione può richiedere un po' di tempo.</translation>
    </message>
    <message>
        <source>Error while copying file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Errore durante la copia del file '%1'. Verifica che ci sia abbastanza spazio libero.</translation>
    </message>
    <message>
        <source>Contact us</source>
        <translation>Contattaci</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Novità</translation>
    </message>
    <message>
        <source>Add photo waypoint</source>
        <translation>Aggiungi waypoint con foto</translation>
    </message>
    <message>
        <source>Edit bookmark</source>
        <translation>Modifica preferito</translation>
    </message>
    <message>
        <source>Import segments as tracks</source>
        <translation>Importa i segmenti come tracce</translation>
    </message>
    <message>
        <source>Importing finished.</source>
        <translation>Importazione completata.</translation>
    </message>
    <message>
        <source>Show top toolbar</source>
        <translation>Mostra barra degli strumenti superiore</translation>
    </message>
    <message>
        <source>Export app database</source>
        <translation>Esporta database dell'app</translation>
    </message>
    <message>
        <source>Import app database</source>
        <translation>Importa database dell'app</translation>
    </message>
    <message>
        <source>After you have imported an app database the app has to be restarted.</source>
        <translation>Dopo aver importato un database, l'app deve essere riavviata.</translation>
    </message>
    <message>
        <source>Please restart the app now.</source>
        <translation>Riavvia l'app ora.</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzate</translation>
    </message>
    <message>
        <source>Enable map popup</source>
        <translation>Attiva menu contestuale della mappa</translation>
    </message>
    <message>
        <source>Reverse route</source>
        <translation>Inverti percorso</translation>
    </message>
    <message>
        <source>Show route direction markers</source>
        <translation>Mostra frecce di direzione del percorso</translation>
    </message>
    <message>
        <source>Download elevation data</source>
        <translation>Scarica dati altimetrici</translation>
    </message>
    <message>
        <source>Successfully downloaded elevation data for the visible map region. Depending on the map type it can be necessary to reload the map.</source>
        <translation>I dati altimetrici dell'area visibile della mappa sono stati scaricati. A seconda del tipo di mappa potrebbe essere necessario ricaricarla.</translation>
    </message>
    <message>
        <source>Offline hillshader</source>
        <translation>Ombreggiatura del rilievo offline</translation>
    </message>
    <message>
        <source>Offline relief map</source>
        <translation>Mappa del rilievo offline</translation>
    </message>
    <message>
        <source>Offline TwoWay RMap</source>
        <translation>TwoWay RMap offline</translation>
    </message>
    <message>
        <source>Oruxmaps (SQLite)</source>
        <translation>Oruxmaps (SQLite)</translation>
    </message>
    <message>
        <source>Magnitude</source>
        <translation>Intensità</translation>
    </message>
    <message>
        <source>Switch map</source>
        <translation>Cambia mappa</translation>
    </message>
    <message>
        <source>Color mode</source>
        <translation>Modalità colore</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>lineare</translation>
    </message>
    <message>
        <source>nearest</source>
        <translation>vicino più prossimo</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colori</translation>
    </message>
    <message>
        <source>Navigate here</source>
        <translation>Naviga fin qui</translation>
    </message>
    <message>
        <source>Visualize route elevation</source>
        <translation>Mostra altitudine del percorso</translation>
    </message>
    <message>
        <source>Interpolation overlap</source>
        <translation>Sovrapposizione dell'interpolazione</translation>
    </message>
    <message>
        <source>Shading algorithm</source>
        <translation>Algoritmo di ombreggiatura</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Semplice</translation>
    </message>
    <message>
        <source>Diffuse (slower)</source>
        <translation>Diffuso (più lento)</translation>
    </message>
    <message>
        <source>Hillshading</source>
        <translation>Ombreggiatura del rilievo</translation>
    </message>
    <message>
        <source>Skiing</source>
        <translation>Sci</translation>
    </message>
    <message>
        <source>Backpacking</source>
        <translation>Trekking con zaino</translation>
    </message>
    <message>
        <source>Boating</source>
        <translation>Barca</translation>
    </message>
    <message>
        <source>Canyoning</source>
        <translation>Torrentismo</translation>
    </message>
    <message>
        <source>Driving</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Fishing</source>
        <translation>Pesca</translation>
    </message>
    <message>
        <source>Geocaching</source>
        <translation>Geocaching</translation>
    </message>
    <message>
        <source>Paragliding</source>
        <translation>Parapendio</translation>
    </message>
    <message>
        <source>Hiking</source>
        <translation>Escursionismo</translation>
    </message>
    <message>
        <source>Ice skating</source>
        <translation>Pattinaggio su ghiaccio</translation>
    </message>
    <message>
        <source>Kayaking/Canoeing</source>
        <translation>Kayak/Canoa</translation>
    </message>
    <message>
        <source>Motorcycling</source>
        <translation>Moto</translation>
    </message>
    <message>
        <source>Mountainbiking</source>
        <translation>Mountain bike</translation>
    </message>
    <message>
        <source>Offroading</source>
        <translation>Fuoristrada</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>Fotografia</translation>
    </message>
    <message>
        <source>Relaxation</source>
        <translation>Relax</translation>
    </message>
    <message>
        <source>Road biking</source>
        <translation>Bici da strada</translation>
    </message>
    <message>
        <source>Climbing</source>
        <translation>Arrampicata</translation>
    </message>
    <message>
        <source>Roller skating</source>
        <translation>Pattinaggio a rotelle</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Corsa</translation>
    </message>
    <message>
        <source>Sailing</source>
        <translation>Vela</translation>
    </message>
    <message>
        <source>Sightseeing</source>
        <translation>Turismo</translation>
    </message>
    <message>
        <source>Skateboarding</source>
        <translation>Skateboard</translation>
    </message>
    <message>
        <source>Snowboarding</source>
        <translation>Snowboard</translation>
    </message>
    <message>
        <source>Snowmobiling</source>
        <translation>Motoslitta</translation>
    </message>
    <message>
        <source>Snowshoeing</source>
        <translation>Ciaspole</translation>
    </message>
    <message>
        <source>Trail running</source>
        <translation>Trail running</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>Treno</translation>
    </message>
    <message>
        <source>Trekking</source>
        <translation>Trekking</translation>
    </message>
    <message>
        <source>Walking</source>
        <translation>Camminata</translation>
    </message>
    <message>
        <source>Drinking water</source>
        <translation>Acqua potabile</translation>
    </message>
    <message>
        <source>Camp ground</source>
        <translation>Campeggio</translation>
    </message>
    <message>
        <source>Supermarket</source>
        <translation>Supermercato</translation>
    </message>
    <message>
        <source>Hotel</source>
        <translation>Hotel</translation>
    </message>
    <message>
        <source>Restaurant</source>
        <translation>Ristorante</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Parking area</source>
        <translation>Parcheggio</translation>
    </message>
    <message>
        <source>Scenic area</source>
        <translation>Punto panoramico</translation>
    </message>
    <message>
        <source>Summit</source>
        <translation>Vetta</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>Balneazione</translation>
    </message>
    <message>
        <source>Tunnel</source>
        <translation>Galleria</translation>
    </message>
    <message>
        <source>Error while creating local file. Make sure that there is sufficient free space on the target device.</source>
        <translation>Errore durante la creazione del file locale. Verifica che ci sia abbastanza spazio libero sul dispositivo di destinazione.</translation>
    </message>
    <message>
        <source>Default Mapsforge style</source>
        <translation>Stile Mapsforge predefinito</translation>
    </message>
    <message>
        <source>Experimental</source>
        <translation>Sperimentale</translation>
    </message>
    <message>
        <source>MBTiles map</source>
        <translation>Mappa MBTiles</translation>
    </message>
    <message>
        <source>Mapsforge multi-map</source>
        <translation>Multimappa Mapsforge</translation>
    </message>
    <message>
        <source>Online overlay map</source>
        <translation>Overlay online</translation>
    </message>
    <message>
        <source>Locus SQLite map</source>
        <translation>Mappa SQLite di Locus</translation>
    </message>
    <message>
        <source>Screen scaling factor</source>
        <translation>Fattore di scala dello schermo</translation>
    </message>
    <message>
        <source>The screen scaling factor scales all controls. This is useful for instance if you need bigger buttons. A good scaling factor for getting bigger controls is '1.5'. NOTE: the application has to be restarted after changing this setting.</source>
        <translation>Il fattore di scala dello schermo ridimensiona tutti i controlli. È utile ad esempio se servono pulsanti più grandi. Un buon fattore di scala per avere controlli più grandi è '1.5'. NOTA: dopo aver cambiato questa impostazione l'applicazione deve essere riavviata.</translation>
    </message>
    <message>
        <source>Always copy files to local app storage</source>
        <translation>Copia sempre i file nella memoria locale dell'app</translation>
    </message>
    <message>
        <source>If checked then the following option always copies maps, overlays, etc. into the local app storage during import.</source>
        <translation>Se selezionata, questa opzione copia sempre mappe, overlay, ecc. nella memoria locale dell'app durante l'importazione.</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Aggiungi cartella</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Nuova cartella</translation>
    </message>
    <message>
        <source>Remove folder</source>
        <translation>Rimuovi cartella</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be moved to the root folder.</source>
        <translation>Vuoi davvero eliminare la cartella? Tutti gli elementi contenuti verranno spostati nella cartella principale.</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be deleted. This cannot be undone!</source>
        <translation>Vuoi davvero eliminare la cartella? Tutti gli elementi contenuti verranno eliminati. L'operazione non può essere annullata!</translation>
    </message>
    <message>
        <source>Remove folder only</source>
        <translation>Elimina solo la cartella</translation>
    </message>
    <message>
        <source>Remove folder and content</source>
        <translation>Elimina la cartella e il contenuto</translation>
    </message>
    <message>
        <source>Getting started/Help</source>
        <translation>Primi passi/Aiuto</translation>
    </message>
    <message>
        <source>Do you want to open the 'Getting Started' website with detailed instructions for loading maps, and styles?</source>
        <translation>Vuoi aprire il sito web «Primi passi» con le istruzioni dettagliate per caricare mappe e stili?</translation>
    </message>
    <message>
        <source>The database '%1' in the folder '%2' cannot be opened, so maps, tracks and waypoints can neither be shown nor saved. Make sure that the folder exists, that you may write to it and that there is sufficient free space, then start the app again.</source>
        <translation>Il database '%1' nella cartella '%2' non può essere aperto, quindi mappe, tracce e waypoint non possono essere né mostrati né salvati. Assicurati che la cartella esista, di poterci scrivere e che ci sia spazio libero sufficiente, poi riavvia l'app.</translation>
    </message>
    <message>
        <source>The database '%1' in the folder '%2' can be read but not changed, so nothing you change will be saved. Make sure that you may write to the file and its folder, then start the app again.</source>
        <translation>Il database '%1' nella cartella '%2' può essere letto ma non modificato, quindi nessuna modifica verrà salvata. Assicurati di poter scrivere nel file e nella sua cartella, poi riavvia l'app.</translation>
    </message>
    <message>
        <source>The backup '%1' in the folder '%2' was not restored: it is not a database of this version of the app, or it is damaged. Your database was left unchanged. Delete the backup or replace it with a sound one; it is tried again at every start.</source>
        <translation>Il backup '%1' nella cartella '%2' non è stato ripristinato: non è un database di questa versione dell'app oppure è danneggiato. Il tuo database non è stato modificato. Elimina il backup o sostituiscilo con uno integro; viene riprovato a ogni avvio.</translation>
    </message>
    <message>
        <source>The backup '%1' in the folder '%2' could not be put in place of your database, which was left unchanged. Make sure that you may write to the folder, then start the app again.</source>
        <translation>Il backup '%1' nella cartella '%2' non ha potuto sostituire il tuo database, che non è stato modificato. Assicurati di poter scrivere nella cartella, poi riavvia l'app.</translation>
    </message>
    <message>
        <source>Your database was restored from the backup. The previous database was kept as '%1' in the folder '%2'.</source>
        <translation>Il tuo database è stato ripristinato dal backup. Il database precedente è stato conservato come '%1' nella cartella '%2'.</translation>
    </message>
    <message>
        <source>Raster maps subtile count</source>
        <translation>Numero di sottotasselli (mappe raster)</translation>
    </message>
    <message>
        <source>The subtile count specifies the number of lower zoom level tiles which are used for stitching non-existing higher level tiles. A higher number results in slower processing while a lower number leads to more incomplete high zoom level tiles.</source>
        <translation>Il numero di sottotasselli indica quanti tasselli di un livello di zoom inferiore vengono usati per comporre i tasselli mancanti dei livelli superiori. Un numero più alto rallenta l'elaborazione, mentre un numero più basso lascia più tasselli incompleti ai livelli di zoom elevati.</translation>
    </message>
    <message>
        <source>System file picker</source>
        <translation>Selettore file di sistema</translation>
    </message>
    <message>
        <source>Internal file picker</source>
        <translation>Selettore file integrato</translation>
    </message>
    <message>
        <source>There are different means to import files into the app:</source>
        <translation>Ci sono diversi modi per importare file nell'app:</translation>
    </message>
    <message>
        <source>Wifi upload</source>
        <translation>Trasferimento Wi-Fi</translation>
    </message>
    <message>
        <source>The Wifi uploader can be used for uploading files over Wifi in the app.</source>
        <translation>Con il trasferimento Wi-Fi puoi inviare file all'app tramite Wi-Fi.</translation>
    </message>
    <message>
        <source>iTunes File Sharing</source>
        <translation>Condivisione file di iTunes</translation>
    </message>
    <message>
        <source>iTunes file sharing can be used for copying files to the app using iTunes.</source>
        <translation>Con la condivisione file di iTunes puoi copiare file nell'app tramite iTunes.</translation>
    </message>
    <message>
        <source>File sharing help</source>
        <translation>Aiuto sulla condivisione file</translation>
    </message>
    <message>
        <source>iOS Open in</source>
        <translation>«Apri in» di iOS</translation>
    </message>
    <message>
        <source>The iOS open in feature allows you to import files from other apps.</source>
        <translation>La funzione «Apri in» di iOS ti permette di importare file da altre app.</translation>
    </message>
    <message>
        <source>iOS Open in help</source>
        <translation>Aiuto su «Apri in» di iOS</translation>
    </message>
    <message>
        <source>Load selected</source>
        <translation>Carica selezionati</translation>
    </message>
    <message>
        <source>Create subfolder for segments</source>
        <translation>Crea sottocartella per i segmenti</translation>
    </message>
    <message>
        <source>Use plain Garmin symbols</source>
        <translation>Usa simboli Garmin semplici</translation>
    </message>
    <message>
        <source>Do you really want to stop recording?</source>
        <translation>Vuoi davvero interrompere la registrazione?</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Remove selected from map</source>
        <translation>Rimuovi selezionati dalla mappa</translation>
    </message>
    <message>
        <source>Edit selected</source>
        <translation>Modifica selezionati</translation>
    </message>
    <message>
        <source>Export selected</source>
        <translation>Esporta selezionati</translation>
    </message>
    <message>
        <source>Merge selected</source>
        <translation>Unisci selezionati</translation>
    </message>
    <message>
        <source>Track export format</source>
        <translation>Formato di esportazione delle tracce</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>It is recommended to restart the app after changing the language.</source>
        <translation>Dopo aver cambiato la lingua si consiglia di riavviare l'app.</translation>
    </message>
    <message>
        <source>Show route distance markers</source>
        <translation>Mostra indicatori di distanza del percorso</translation>
    </message>
    <message>
        <source>Route distance marker interval</source>
        <translation>Intervallo degli indicatori di distanza</translation>
    </message>
    <message>
        <source>Routing</source>
        <translation>Navigazione</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Velocità voce</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Voce</translation>
    </message>
    <message>
        <source>Voice name</source>
        <translation>Nome della voce</translation>
    </message>
    <message>
        <source>Note: voice commands are only spoken when the screen is unlocked and turned on.</source>
        <translation>Nota: le indicazioni vocali vengono pronunciate solo quando lo schermo è acceso e sbloccato.</translation>
    </message>
    <message>
        <source>Close to waypoint '%1'.</source>
        <translation>Vicino al waypoint '%1'.</translation>
    </message>
    <message>
        <source>Route range left!</source>
        <translation>Sei uscito dal corridoio del percorso!</translation>
    </message>
    <message>
        <source>Turn left in '%1'.</source>
        <translation>Tra '%1' svolta a sinistra.</translation>
    </message>
    <message>
        <source>Turn right in '%1'.</source>
        <translation>Tra '%1' svolta a destra.</translation>
    </message>
    <message>
        <source>Max. alert count</source>
        <translation>Numero max. di avvisi</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>Route range</source>
        <translation>Corridoio del percorso</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>To</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Alert interval</source>
        <translation>Intervallo degli avvisi</translation>
    </message>
    <message>
        <source>Turn alert distance</source>
        <translation>Distanza di avviso svolta</translation>
    </message>
    <message>
        <source>Use sound</source>
        <translation>Usa suono</translation>
    </message>
    <message>
        <source>Select sound</source>
        <translation>Scegli suono</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>Turn left</source>
        <translation>Svolta a sinistra</translation>
    </message>
    <message>
        <source>Turn right</source>
        <translation>Svolta a destra</translation>
    </message>
    <message>
        <source>Range left</source>
        <translation>Fuori dal corridoio</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Turn detection threshold (degrees)</source>
        <translation>Soglia di rilevamento svolte (gradi)</translation>
    </message>
    <message>
        <source>Use instructions stored in route</source>
        <translation>Usa le indicazioni salvate nel percorso</translation>
    </message>
    <message>
        <source>No speech engine is installed: the alerts are shown as messages instead of being spoken.</source>
        <translation>Nessun motore di sintesi vocale installato: gli avvisi vengono mostrati come messaggi invece di essere pronunciati.</translation>
    </message>
    <message>
        <source>Authenticating</source>
        <translation>Autenticazione in corso</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Invio in corso</translation>
    </message>
    <message>
        <source>Uploading data (%1)</source>
        <translation>Invio dati (%1)</translation>
    </message>
    <message>
        <source>The track could not be uploaded. Make sure that you are connected to the internet.</source>
        <translation>Non è stato possibile caricare la traccia. Verifica di essere connesso a internet.</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>Strava</source>
        <translation>Strava</translation>
    </message>
    <message>
        <source>Client id</source>
        <translation>ID client</translation>
    </message>
    <message>
        <source>Client secret</source>
        <translation>Segreto client</translation>
    </message>
    <message>
        <source>The activity upload is not configured: enter the client id and the client secret of your registration with the service.</source>
        <translation>Il caricamento delle attività non è configurato: inserire l'ID client e il segreto client della propria registrazione presso il servizio.</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privato</translation>
    </message>
    <message>
        <source>Commute</source>
        <translation>Tragitto casa-lavoro</translation>
    </message>
    <message>
        <source>Activity type</source>
        <translation>Tipo di attività</translation>
    </message>
    <message>
        <source>High quality raster rendering</source>
        <translation>Rendering raster di alta qualità</translation>
    </message>
    <message>
        <source>Import file</source>
        <translation>Importa file</translation>
    </message>
    <message>
        <source>Multi-window mode (restart required)</source>
        <translation>Modalità multifinestra (richiede riavvio)</translation>
    </message>
    <message>
        <source>Drag to unlock</source>
        <translation>Trascina per sbloccare</translation>
    </message>
    <message>
        <source>Screen lock</source>
        <translation>Blocco schermo</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lente</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Strumenti</translation>
    </message>
    <message>
        <source>User manual</source>
        <translation>Manuale utente</translation>
    </message>
    <message>
        <source>Show routing dialog when recording</source>
        <translation>Mostra la navigazione all'avvio della registrazione</translation>
    </message>
    <message>
        <source>Howto videos</source>
        <translation>Video tutorial</translation>
    </message>
    <message>
        <source>Limit map zoom level to min/max</source>
        <translation>Limita lo zoom al min./max. della mappa</translation>
    </message>
    <message>
        <source>Auto controls fade out time</source>
        <translation>Scomparsa automatica dei controlli</translation>
    </message>
    <message>
        <source>Auto screen lock time</source>
        <translation>Blocco automatico dello schermo</translation>
    </message>
    <message>
        <source>All maps</source>
        <translation>Tutte le mappe</translation>
    </message>
    <message>
        <source>Offline maps</source>
        <translation>Mappe offline</translation>
    </message>
    <message>
        <source>Online maps</source>
        <translation>Mappe online</translation>
    </message>
    <message>
        <source>Is overlay</source>
        <translation>È un overlay</translation>
    </message>
    <message>
        <source>Cluster overlays</source>
        <translation>Raggruppa overlay</translation>
    </message>
    <message>
        <source>Moveable</source>
        <translation>Spostabile</translation>
    </message>
    <message>
        <source>Restore default settings</source>
        <translation>Ripristina impostazioni predefinite</translation>
    </message>
    <message>
        <source>Track opacity</source>
        <translation>Opacità delle tracce</translation>
    </message>
    <message>
        <source>Show top toolbar handle</source>
        <translation>Mostra maniglia della barra superiore</translation>
    </message>
    <message>
        <source>Show bottom toolbar handle</source>
        <translation>Mostra maniglia della barra inferiore</translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation>Tema chiaro</translation>
    </message>
    <message>
        <source>Theme accent color</source>
        <translation>Colore di evidenziazione del tema</translation>
    </message>
    <message>
        <source>Front button color</source>
        <translation>Colore dei pulsanti</translation>
    </message>
    <message>
        <source>Show magnetic compass</source>
        <translation>Mostra bussola magnetica</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>The advanced settings should not be changed unless you want to use an existing user token or track token.</source>
        <translation>Modifica le impostazioni avanzate solo se vuoi usare un token utente o un token traccia esistente.</translation>
    </message>
    <message>
        <source>User token</source>
        <translation>Token utente</translation>
    </message>
    <message>
        <source>Track token</source>
        <translation>Token traccia</translation>
    </message>
    <message>
        <source>Show track on website</source>
        <translation>Mostra la traccia sul sito web</translation>
    </message>
    <message>
        <source>Number of retries</source>
        <translation>Numero di tentativi</translation>
    </message>
    <message>
        <source>No valid position is available at the moment.</source>
        <translation>Al momento non è disponibile alcuna posizione valida.</translation>
    </message>
    <message>
        <source>Current position to live tracking</source>
        <translation>Posizione attuale al tracciamento live</translation>
    </message>
    <message>
        <source>Live tracking mode</source>
        <translation>Modalità di tracciamento live</translation>
    </message>
    <message>
        <source>Sampling method</source>
        <translation>Metodo di campionamento</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervallo</translation>
    </message>
    <message>
        <source>Submit pending now</source>
        <translation>Invia ora gli elementi in sospeso</translation>
    </message>
    <message>
        <source>All pending jobs have been scheduled for upload.</source>
        <translation>Tutti gli invii in sospeso sono stati pianificati.</translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation>Non specificato</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Pozzo</translation>
    </message>
    <message>
        <source>Alpine brook</source>
        <translation>Torrente alpino</translation>
    </message>
    <message>
        <source>Brook</source>
        <translation>Ruscello</translation>
    </message>
    <message>
        <source>Water tap</source>
        <translation>Rubinetto</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>Sorgente</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Valutazione</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Move to top</source>
        <translation>Sposta in cima</translation>
    </message>
    <message>
        <source>Here the app settings can be exported and imported (e.g. for manual backups).</source>
        <translation>Qui puoi esportare e importare le impostazioni dell'app (ad es. per backup manuali).</translation>
    </message>
    <message>
        <source>Passwords, PINs and access tokens of the online services are not part of exported settings; an import keeps the ones stored here.</source>
        <translation>Password, PIN e token di accesso dei servizi online non fanno parte delle impostazioni esportate; un'importazione mantiene quelli salvati qui.</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Esporta impostazioni</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>Importa impostazioni</translation>
    </message>
    <message>
        <source>The settings have been successfully imported. It is recommended to restart (kill) the app now.</source>
        <translation>Le impostazioni sono state importate. Si consiglia di riavviare (chiudere del tutto) l'app ora.</translation>
    </message>
    <message>
        <source>Please select your preferred settings. All settings can also be changed later in the settings menu.</source>
        <translation>Scegli le impostazioni che preferisci. Potrai cambiarle in seguito nel menu Impostazioni.</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>Aspetto</translation>
    </message>
    <message>
        <source>Alternative map mouse mode</source>
        <translation>Modalità mouse alternativa per la mappa</translation>
    </message>
    <message>
        <source>Automatic map switching</source>
        <translation>Cambio automatico della mappa</translation>
    </message>
    <message>
        <source>Include for automatic map switching</source>
        <translation>Includi nel cambio automatico della mappa</translation>
    </message>
    <message>
        <source>High accuracy mode (consumes much battery)</source>
        <translation>Modalità alta precisione (consuma molta batteria)</translation>
    </message>
    <message>
        <source>Use background downloader</source>
        <translation>Scarica in background</translation>
    </message>
    <message>
        <source>Vordanthis map package</source>
        <translation>Pacchetto mappe Vordanthis</translation>
    </message>
    <message>
        <source>Distance marker start</source>
        <translation>Inizio degli indicatori di distanza</translation>
    </message>
    <message>
        <source>Current position</source>
        <translation>Posizione attuale</translation>
    </message>
    <message>
        <source>Selected position</source>
        <translation>Posizione selezionata</translation>
    </message>
    <message>
        <source>Route start position</source>
        <translation>Partenza del percorso</translation>
    </message>
    <message>
        <source>Show waypoint names</source>
        <translation>Mostra i nomi dei waypoint</translation>
    </message>
    <message>
        <source>3D Map Snapshot</source>
        <translation>Vista 3D della mappa</translation>
    </message>
    <message>
        <source>Moving speed factor</source>
        <translation>Fattore di velocità di movimento</translation>
    </message>
    <message>
        <source>Height display factor</source>
        <translation>Fattore di esagerazione del rilievo</translation>
    </message>
    <message>
        <source>Waypoint marker size</source>
        <translation>Dimensione del marcatore dei waypoint</translation>
    </message>
    <message>
        <source>New track (remove last from map)</source>
        <translation>Nuova traccia (rimuovi l'ultima dalla mappa)</translation>
    </message>
    <message>
        <source>What's here?</source>
        <translation>Cosa c'è qui?</translation>
    </message>
    <message>
        <source>Reverse geo-code mode</source>
        <translation>Modalità di geocodifica inversa</translation>
    </message>
    <message>
        <source>Map or provider</source>
        <translation>Mappa o fornitore</translation>
    </message>
    <message>
        <source>Map only</source>
        <translation>Solo mappa</translation>
    </message>
    <message>
        <source>Provider only</source>
        <translation>Solo fornitore</translation>
    </message>
    <message>
        <source>Reverse geo-code provider</source>
        <translation>Fornitore di geocodifica inversa</translation>
    </message>
    <message>
        <source>Reverse geo-code ways</source>
        <translation>Geocodifica inversa delle strade</translation>
    </message>
    <message>
        <source>Reverse geo-code POIs</source>
        <translation>Geocodifica inversa dei POI</translation>
    </message>
    <message>
        <source>Show altitude data on map</source>
        <translation>Mostra l'altitudine sulla mappa</translation>
    </message>
    <message>
        <source>Stop tracking when map touched</source>
        <translation>Smetti di seguire la posizione al tocco della mappa</translation>
    </message>
    <message>
        <source>Stop compass and tracking when in background</source>
        <translation>Ferma bussola e tracciamento in background</translation>
    </message>
    <message>
        <source>Set map center here</source>
        <translation>Imposta qui il centro della mappa</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Imposta</translation>
    </message>
    <message>
        <source>Coordinate projection</source>
        <translation>Proiezione delle coordinate</translation>
    </message>
    <message>
        <source>Enter the coordinate projection name:</source>
        <translation>Inserisci il nome della proiezione delle coordinate:</translation>
    </message>
    <message>
        <source>The given coordinate projection was not found.</source>
        <translation>La proiezione delle coordinate indicata non è stata trovata.</translation>
    </message>
    <message>
        <source>Map tiles could not be loaded from %1: %2.</source>
        <comment>%1 is a host name, %2 the reason (one of the failure texts below).</comment>
        <translation>Impossibile caricare le tessere della mappa da %1: %2.</translation>
    </message>
    <message>
        <source>%1 could not be loaded from %2: %3.</source>
        <comment>%1 is the overlay's name, %2 a host name, %3 the reason (one of the failure texts below).</comment>
        <translation>Impossibile caricare %1 da %2: %3.</translation>
    </message>
    <message>
        <source>host not found</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>server non trovato</translation>
    </message>
    <message>
        <source>connection refused</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>connessione rifiutata</translation>
    </message>
    <message>
        <source>time-out</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>tempo scaduto</translation>
    </message>
    <message>
        <source>HTTP error %1</source>
        <comment>Reason of a failed download, ends a sentence; %1 is the HTTP status code.</comment>
        <translation>errore HTTP %1</translation>
    </message>
    <message>
        <source>the server answered with an error</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>il server ha risposto con un errore</translation>
    </message>
    <message>
        <source>the answer is no image</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>la risposta non è un'immagine</translation>
    </message>
    <message>
        <source>network error</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>errore di rete</translation>
    </message>
    <message>
        <source>the transfer stalled</source>
        <comment>Reason of a failed download, ends a sentence: the server sent too little for too long.</comment>
        <translation>il trasferimento si è bloccato</translation>
    </message>
    <message>
        <source>Unknown file type: %1.</source>
        <comment>%1 is a file name, or several separated by commas.</comment>
        <translation>Tipo di file sconosciuto: %1.</translation>
    </message>
    <message>
        <source>The elevation file %1 was copied to the folder %2.</source>
        <translation>Il file di altitudine %1 è stato copiato nella cartella %2.</translation>
    </message>
    <message>
        <source>The elevation file %1 could not be copied to the folder %2.</source>
        <translation>Impossibile copiare il file di altitudine %1 nella cartella %2.</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <comment>%1 is the path of the written file.</comment>
        <translation>Salvato in %1.</translation>
    </message>
    <message>
        <source>This version has no 3D map view.</source>
        <translation>Questa versione non ha la vista 3D della mappa.</translation>
    </message>
    <message>
        <source>%1 cannot send positions: it has no address to send them to.</source>
        <comment>%1 is the name of a live-tracking service.</comment>
        <translation>%1 non può inviare posizioni: non ha un indirizzo a cui inviarle.</translation>
    </message>
    <message>
        <source>%1 cannot send positions: there is no position source. Choose one in the sensor settings.</source>
        <comment>%1 is the name of a live-tracking service.</comment>
        <translation>%1 non può inviare posizioni: non c'è nessuna fonte di posizione. Sceglierne una nelle impostazioni dei sensori.</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Indirizzo del server</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the server's address in the field &quot;%2&quot; of its settings on the live tracking page.</source>
        <comment>%1 is the name of a live-tracking service, %2 the label of its address field.</comment>
        <translation>Nessun indirizzo impostato per %1. Inserisci l'indirizzo del server nel campo «%2» delle sue impostazioni nella pagina del tracciamento in tempo reale.</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the server's address in the field &quot;%2&quot; of this form.</source>
        <comment>%1 is the name of the track-sharing service, %2 the label of its address field.</comment>
        <translation>Nessun indirizzo impostato per %1. Inserisci l'indirizzo del server nel campo «%2» di questo modulo.</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the service's address in the field &quot;%2&quot; of the overlay's properties on the overlay page.</source>
        <comment>%1 is the name of the drinking-water service, %2 the label of its address field.</comment>
        <translation>Nessun indirizzo impostato per %1. Inserisci l'indirizzo del servizio nel campo «%2» delle proprietà del livello nella pagina dei livelli.</translation>
    </message>
    <message>
        <source>Error while extracting file '%1': it holds more than %2 files.</source>
        <comment>%1 is a file name, %2 the most files such an archive may hold.</comment>
        <translation>Errore durante l'estrazione del file '%1': contiene più di %2 file.</translation>
    </message>
</context>
</TS>
