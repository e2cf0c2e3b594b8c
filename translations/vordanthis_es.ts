<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Translator</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Éxito</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ordenar</translation>
    </message>
    <message>
        <source>More</source>
        <comment>(in the sense of more functions, menu entries, etc.)</comment>
        <translation>Más</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>Importando</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Remove from map</source>
        <translation>Quitar del mapa</translation>
    </message>
    <message>
        <source>Remove all from map</source>
        <translation>Quitar todo del mapa</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Clone</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Cloned</source>
        <translation>Duplicado</translation>
    </message>
    <message>
        <source>Error while deleting file '%1'.</source>
        <translation>Error al eliminar el archivo '%1'.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icono</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitud</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitud</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>Ordenar por nombre</translation>
    </message>
    <message>
        <source>Sort by type</source>
        <translation>Ordenar por tipo</translation>
    </message>
    <message>
        <source>Sort by date</source>
        <translation>Ordenar por fecha</translation>
    </message>
    <message>
        <source>Sort by size</source>
        <translation>Ordenar por tamaño</translation>
    </message>
    <message>
        <source>Sort by distance</source>
        <translation>Ordenar por distancia</translation>
    </message>
    <message>
        <source>Sort by duration</source>
        <translation>Ordenar por duración</translation>
    </message>
    <message>
        <source>asc.</source>
        <translation>asc.</translation>
    </message>
    <message>
        <source>desc.</source>
        <translation>desc.</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Mapas</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>Estilos</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Tracks</translation>
    </message>
    <message>
        <source>Hide controls</source>
        <translation>Ocultar controles</translation>
    </message>
    <message>
        <source>Manage maps</source>
        <translation>Gestionar mapas</translation>
    </message>
    <message>
        <source>Reload map</source>
        <translation>Recargar mapa</translation>
    </message>
    <message>
        <source>Reload overlay</source>
        <translation>Recargar superposición</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Captura de pantalla</translation>
    </message>
    <message>
        <source>Map language</source>
        <translation>Idioma del mapa</translation>
    </message>
    <message>
        <source>Overlay language</source>
        <translation>Idioma de la superposición</translation>
    </message>
    <message>
        <source>Manage styles</source>
        <translation>Gestionar estilos</translation>
    </message>
    <message>
        <source>Toggle night/day</source>
        <translation>Cambiar noche/día</translation>
    </message>
    <message>
        <source>Map layer style</source>
        <translation>Estilo de la capa del mapa</translation>
    </message>
    <message>
        <source>Overlay layer style</source>
        <translation>Estilo de la capa de superposición</translation>
    </message>
    <message>
        <source>Import offline map</source>
        <translation>Importar mapa sin conexión</translation>
    </message>
    <message>
        <source>Add multimap</source>
        <translation>Añadir multimapa</translation>
    </message>
    <message>
        <source>Add online map</source>
        <translation>Añadir mapa en línea</translation>
    </message>
    <message>
        <source>Add online map manually</source>
        <translation>Añadir mapa en línea manualmente</translation>
    </message>
    <message>
        <source>The map's file is missing.</source>
        <translation>Falta el archivo del mapa.</translation>
    </message>
    <message>
        <source>Please fill in the field '%1'.</source>
        <comment>%1 is the label of the empty field.</comment>
        <translation>Rellena el campo '%1'.</translation>
    </message>
    <message>
        <source>Download maps</source>
        <translation>Descargar mapas</translation>
    </message>
    <message>
        <source>Download styles</source>
        <translation>Descargar estilos</translation>
    </message>
    <message>
        <source>Import style</source>
        <translation>Importar estilo</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos los archivos</translation>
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
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Overlays</source>
        <translation>Superposiciones</translation>
    </message>
    <message>
        <source>Error while loading map file '%1'. Make sure that the map format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Error al cargar el archivo de mapa '%1'. Comprueba que el formato del mapa sea compatible, que el archivo no esté dañado y que haya suficiente espacio libre.</translation>
    </message>
    <message>
        <source>Extracting and importing map file. Depending on the map size this can take some time.</source>
        <translation>Extrayendo e importando el archivo de mapa. Según el tamaño del mapa, esto puede tardar un poco.</translation>
    </message>
    <message>
        <source>Do you really want to delete the map? This cannot be undone.</source>
        <translation>¿Seguro que quieres eliminar el mapa? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Load as overlay</source>
        <translation>Cargar como superposición</translation>
    </message>
    <message>
        <source>Load current position</source>
        <translation>Cargar en la posición actual</translation>
    </message>
    <message>
        <source>Load default position</source>
        <translation>Cargar en la posición predeterminada</translation>
    </message>
    <message>
        <source>Load last position</source>
        <translation>Cargar en la última posición</translation>
    </message>
    <message>
        <source>Clear cache</source>
        <translation>Vaciar caché</translation>
    </message>
    <message>
        <source>Attribution</source>
        <translation>Atribución</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Min. zoom</source>
        <translation>Zoom mín.</translation>
    </message>
    <message>
        <source>Max. zoom</source>
        <translation>Zoom máx.</translation>
    </message>
    <message>
        <source>Cache size</source>
        <translation>Tamaño de la caché</translation>
    </message>
    <message>
        <source>Cache file</source>
        <translation>Archivo de caché</translation>
    </message>
    <message>
        <source>Bounding box</source>
        <translation>Cuadro delimitador</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificado</translation>
    </message>
    <message>
        <source>Map file size</source>
        <translation>Tamaño del archivo de mapa</translation>
    </message>
    <message>
        <source>Map file name</source>
        <translation>Nombre del archivo de mapa</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Proyección</translation>
    </message>
    <message>
        <source>Server url</source>
        <translation>URL del servidor</translation>
    </message>
    <message>
        <source>Server headers</source>
        <translation>Cabeceras del servidor</translation>
    </message>
    <message>
        <source>Select maps</source>
        <translation>Seleccionar mapas</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Teselas</translation>
    </message>
    <message>
        <source>Depending on the online map type different placeholders are used.
Online maps:
{x}/{y}/{z} represent the tile coordinates. 
WMS maps:
{minlon}/{maxlat}/{maxlon}/{minlat} hold the top-left and bottom-right coordinates of the requested bounding box.
{ts} holds the requested tile size.</source>
        <translation>Según el tipo de mapa en línea se usan distintos marcadores de posición.
Mapas en línea:
{x}/{y}/{z} representan las coordenadas de la tesela. 
Mapas WMS:
{minlon}/{maxlat}/{maxlon}/{minlat} contienen las coordenadas de las esquinas superior izquierda e inferior derecha del cuadro delimitador solicitado.
{ts} contiene el tamaño de tesela solicitado.</translation>
    </message>
    <message>
        <source>Each line specifies one header, the header key and its value are separated by a colon. Example:
User-Agent: Vordanthis
Referer: www.example.org</source>
        <translation>Cada línea define una cabecera; la clave y el valor de la cabecera se separan con dos puntos. Ejemplo:
User-Agent: Vordanthis
Referer: www.example.org</translation>
    </message>
    <message>
        <source>Online map type</source>
        <translation>Tipo de mapa en línea</translation>
    </message>
    <message>
        <source>Online map</source>
        <translation>Mapa en línea</translation>
    </message>
    <message>
        <source>WMS online map</source>
        <translation>Mapa en línea WMS</translation>
    </message>
    <message>
        <source>Add map</source>
        <translation>Añadir mapa</translation>
    </message>
    <message>
        <source>Edit map</source>
        <translation>Editar mapa</translation>
    </message>
    <message>
        <source>Set as map style</source>
        <translation>Usar como estilo del mapa</translation>
    </message>
    <message>
        <source>Set as overlay style</source>
        <translation>Usar como estilo de la superposición</translation>
    </message>
    <message>
        <source>Error while loading style(s) from file '%1'. Make sure that the style format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Error al cargar los estilos del archivo '%1'. Comprueba que el formato del estilo sea compatible, que el archivo no esté dañado y que haya suficiente espacio libre.</translation>
    </message>
    <message>
        <source>Extracting and importing style file. Depending on the style size this can take some time.</source>
        <translation>Extrayendo e importando el archivo de estilo. Según el tamaño del estilo, esto puede tardar un poco.</translation>
    </message>
    <message>
        <source>Do you really want to delete the style? This cannot be undone.</source>
        <translation>¿Seguro que quieres eliminar el estilo? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Edit style</source>
        <translation>Editar estilo</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Capas</translation>
    </message>
    <message>
        <source>Hillshading support</source>
        <translation>Sombreado del relieve</translation>
    </message>
    <message>
        <source>Manage tracks</source>
        <translation>Gestionar tracks</translation>
    </message>
    <message>
        <source>Draw track</source>
        <translation>Dibujar track</translation>
    </message>
    <message>
        <source>Clear all tracks</source>
        <translation>Quitar todos los tracks</translation>
    </message>
    <message>
        <source>Manage track categories</source>
        <translation>Gestionar categorías de tracks</translation>
    </message>
    <message>
        <source>Manage waypoint categories</source>
        <translation>Gestionar categorías de waypoints</translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation>Establecer como predeterminado</translation>
    </message>
    <message>
        <source>Do you really want to delete the category? This cannot be undone.</source>
        <translation>¿Seguro que quieres eliminar la categoría? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation>Editar categoría</translation>
    </message>
    <message>
        <source>Add category</source>
        <translation>Añadir categoría</translation>
    </message>
    <message>
        <source>Select image</source>
        <translation>Seleccionar imagen</translation>
    </message>
    <message>
        <source>Do you really want to delete the icon? This cannot be undone.</source>
        <translation>¿Seguro que quieres eliminar el icono? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Importing image(s).</source>
        <translation>Importando imágenes.</translation>
    </message>
    <message>
        <source>Error while loading one or more icons.</source>
        <translation>Error al cargar uno o varios iconos.</translation>
    </message>
    <message>
        <source>Import images</source>
        <translation>Importar imágenes</translation>
    </message>
    <message>
        <source>Import tracks</source>
        <translation>Importar tracks</translation>
    </message>
    <message>
        <source>Importing track(s).</source>
        <translation>Importando tracks.</translation>
    </message>
    <message>
        <source>Error while loading one or more tracks.</source>
        <translation>Error al cargar uno o varios tracks.</translation>
    </message>
    <message>
        <source>Do you really want to delete the track? This cannot be undone.</source>
        <translation>¿Seguro que quieres eliminar el track? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Edit properties</source>
        <translation>Editar propiedades</translation>
    </message>
    <message>
        <source>Waypoints</source>
        <translation>Waypoints</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Custom styling</source>
        <translation>Estilo personalizado</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Grosor de línea</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Color de línea</translation>
    </message>
    <message>
        <source>Fix height</source>
        <translation>Corregir altitud</translation>
    </message>
    <message>
        <source>Load as track</source>
        <translation>Cargar como track</translation>
    </message>
    <message>
        <source>Load as route</source>
        <translation>Cargar como ruta</translation>
    </message>
    <message>
        <source>Edit track</source>
        <translation>Editar track</translation>
    </message>
    <message>
        <source>Add point</source>
        <translation>Añadir punto</translation>
    </message>
    <message>
        <source>Remove point</source>
        <translation>Quitar punto</translation>
    </message>
    <message>
        <source>Previous point</source>
        <translation>Punto anterior</translation>
    </message>
    <message>
        <source>Next point</source>
        <translation>Punto siguiente</translation>
    </message>
    <message>
        <source>List of points</source>
        <translation>Lista de puntos</translation>
    </message>
    <message>
        <source>Goto start</source>
        <translation>Ir al inicio</translation>
    </message>
    <message>
        <source>Track name</source>
        <translation>Nombre del track</translation>
    </message>
    <message>
        <source>Finish drawing</source>
        <translation>Terminar de dibujar</translation>
    </message>
    <message>
        <source>The changes to '%1' could not be saved; the track shows what is stored.</source>
        <comment>%1 is the track's name; shown when an edit of its points or a height fix could not be stored.</comment>
        <translation>No se pudieron guardar los cambios en '%1'; el track muestra lo que está guardado.</translation>
    </message>
    <message>
        <source>The points of '%1' could not be read; its statistics and graph cannot be shown.</source>
        <comment>%1 is the track's name.</comment>
        <translation>No se pudieron leer los puntos de '%1'; no se pueden mostrar sus estadísticas ni su gráfico.</translation>
    </message>
    <message>
        <source>The track '%1' could not be deleted; it stays in the list.</source>
        <comment>%1 is the track's name.</comment>
        <translation>No se pudo eliminar el track '%1'; sigue en la lista.</translation>
    </message>
    <message>
        <source>The track '%1' could not be cloned; the list stays as it was.</source>
        <comment>%1 is the track's name.</comment>
        <translation>No se pudo clonar el track '%1'; la lista queda como estaba.</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Add waypoint</source>
        <translation>Añadir waypoint</translation>
    </message>
    <message>
        <source>Start recording</source>
        <translation>Iniciar grabación</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Detener grabación</translation>
    </message>
    <message>
        <source>points cannot be saved: %1</source>
        <comment>%1 is the reason the database gave (an English text); shown while a track is recorded.</comment>
        <translation>no se pueden guardar los puntos: %1</translation>
    </message>
    <message>
        <source>Track position</source>
        <translation>Seguir posición</translation>
    </message>
    <message>
        <source>New track</source>
        <translation>Nuevo track</translation>
    </message>
    <message>
        <source>Continue track</source>
        <translation>Continuar track</translation>
    </message>
    <message>
        <source>New segment</source>
        <translation>Nuevo segmento</translation>
    </message>
    <message>
        <source>Route waypoints</source>
        <translation>Waypoints de la ruta</translation>
    </message>
    <message>
        <source>Goto route start</source>
        <translation>Ir al inicio de la ruta</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Medir</translation>
    </message>
    <message>
        <source>Measure distance</source>
        <translation>Medir distancia</translation>
    </message>
    <message>
        <source>Measure area</source>
        <translation>Medir área</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>metros</translation>
    </message>
    <message>
        <source>kilometers</source>
        <translation>kilómetros</translation>
    </message>
    <message>
        <source>feet</source>
        <translation>pies</translation>
    </message>
    <message>
        <source>miles</source>
        <translation>millas</translation>
    </message>
    <message>
        <source>nautic miles</source>
        <translation>millas náuticas</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Brújula</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Manual mode</source>
        <translation>Modo manual</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Track points</source>
        <translation>Puntos del track</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Rumbo</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distancia</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Potencia</translation>
    </message>
    <message>
        <source>Watt</source>
        <translation>Vatios</translation>
    </message>
    <message>
        <source>Beats per minute</source>
        <translation>Pulsaciones por minuto</translation>
    </message>
    <message>
        <source>Cadence</source>
        <translation>Cadencia</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Light intensity</source>
        <translation>Intensidad lumínica</translation>
    </message>
    <message>
        <source>Lux</source>
        <translation>Lux</translation>
    </message>
    <message>
        <source>Heart beats</source>
        <translation>Latidos</translation>
    </message>
    <message>
        <source>Calories</source>
        <translation>Calorías</translation>
    </message>
    <message>
        <source>KCal</source>
        <comment>short form of kilocalories</comment>
        <translation>kcal</translation>
    </message>
    <message>
        <source>Air pressure</source>
        <translation>Presión atmosférica</translation>
    </message>
    <message>
        <source>mBar</source>
        <comment>short form of millibar</comment>
        <translation>mbar</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Pasos</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humedad</translation>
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
        <translation>Fuente predeterminada</translation>
    </message>
    <message>
        <source>Webserver source</source>
        <translation>Servidor web como fuente</translation>
    </message>
    <message>
        <source>Error while getting location information. Make sure that the GPS device is correctly setup.</source>
        <translation>Error al obtener la ubicación. Comprueba que el dispositivo GPS esté bien configurado.</translation>
    </message>
    <message>
        <source>Error while starting the compass. Make sure that the compass correctly setup.</source>
        <translation>Error al iniciar la brújula. Comprueba que la brújula esté bien configurada.</translation>
    </message>
    <message>
        <source>File manager</source>
        <translation>Gestor de archivos</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>Do you really want to delete the file? This cannot be undone.</source>
        <translation>¿Seguro que quieres eliminar el archivo? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>Error while renaming file. Make sure that the file is not in use.</source>
        <translation>Error al cambiar el nombre del archivo. Comprueba que el archivo no esté en uso.</translation>
    </message>
    <message>
        <source>Files</source>
        <comment>Menu entry that opens the program's own file browser.</comment>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Wifi uploader</source>
        <translation>Subida por wifi</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Starting error. Make sure that the port is not blocked.</source>
        <translation>Error al iniciar. Comprueba que el puerto no esté bloqueado.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inactivo</translation>
    </message>
    <message>
        <source>This address needs the access code. Open the whole address that the Wifi uploader shows, code included.</source>
        <translation>Esta dirección necesita el código de acceso. Abre la dirección completa que muestra la subida por wifi, con el código incluido.</translation>
    </message>
    <message>
        <source>This file or page does not exist in the offline maps folder.</source>
        <translation>Este archivo o página no existe en la carpeta de mapas sin conexión.</translation>
    </message>
    <message>
        <source>Error while exporting track.</source>
        <translation>Error al exportar el track.</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>The image has been successfully added to the system image gallery.</source>
        <translation>La imagen se ha añadido correctamente a la galería del sistema.</translation>
    </message>
    <message>
        <source>Error while adding image to the system gallery.</source>
        <translation>Error al añadir la imagen a la galería del sistema.</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Open in</source>
        <translation>Abrir en</translation>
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
        <translation>Centrar el mapa aquí</translation>
    </message>
    <message>
        <source>Do you really want to delete the waypoint? This cannot be undone.</source>
        <translation>¿Seguro que quieres eliminar el waypoint? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Sort by altitude</source>
        <translation>Ordenar por altitud</translation>
    </message>
    <message>
        <source>Distance center</source>
        <translation>Distancia al centro</translation>
    </message>
    <message>
        <source>Distance start</source>
        <translation>Distancia al inicio</translation>
    </message>
    <message>
        <source>Add image</source>
        <translation>Añadir imagen</translation>
    </message>
    <message>
        <source>Capture photo</source>
        <translation>Hacer foto</translation>
    </message>
    <message>
        <source>Record audio</source>
        <translation>Grabar audio</translation>
    </message>
    <message>
        <source>Distance to map center</source>
        <translation>Distancia al centro del mapa</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Open website</source>
        <translation>Abrir sitio web</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Edit waypoint</source>
        <translation>Editar waypoint</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Grabaciones</translation>
    </message>
    <message>
        <source>Media manager</source>
        <translation>Gestor multimedia</translation>
    </message>
    <message>
        <source>View</source>
        <comment>in the sense of to view something</comment>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Do you really want to delete the media file? This cannot be undone.</source>
        <translation>¿Seguro que quieres eliminar el archivo multimedia? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deseleccionar</translation>
    </message>
    <message>
        <source>Error while starting recording. Make sure that the microphone is correctly setup.</source>
        <translation>Error al iniciar la grabación. Comprueba que el micrófono esté bien configurado.</translation>
    </message>
    <message>
        <source>Audio recorder</source>
        <translation>Grabadora de audio</translation>
    </message>
    <message>
        <source>Audio player</source>
        <translation>Reproductor de audio</translation>
    </message>
    <message>
        <source>Photo viewer</source>
        <translation>Visor de fotos</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Free space</source>
        <translation>Espacio libre</translation>
    </message>
    <message>
        <source>Recording space</source>
        <translation>Espacio de grabaciones</translation>
    </message>
    <message>
        <source>The file '%1' lies outside the data folder: it was removed from the list and kept on disk.</source>
        <translation>El archivo '%1' está fuera de la carpeta de datos: se ha quitado de la lista y se conserva en el disco.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>x-Axis</source>
        <translation>Eje X</translation>
    </message>
    <message>
        <source>y-Axis</source>
        <translation>Eje Y</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Route altitude profile</source>
        <translation>Perfil altimétrico de la ruta</translation>
    </message>
    <message>
        <source>Max. speed</source>
        <translation>Velocidad máx.</translation>
    </message>
    <message>
        <source>Up</source>
        <comment>in the sense of altitude up in meters</comment>
        <translation>Desnivel +</translation>
    </message>
    <message>
        <source>Down</source>
        <comment>in the sense of altitude down in meters</comment>
        <translation>Desnivel -</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Hora de inicio</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Hora de fin</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Moving duration</source>
        <translation>Tiempo en movimiento</translation>
    </message>
    <message>
        <source>Distance up</source>
        <translation>Distancia en subida</translation>
    </message>
    <message>
        <source>Distance down</source>
        <translation>Distancia en bajada</translation>
    </message>
    <message>
        <source>Avg. moving speed</source>
        <translation>Velocidad media en movimiento</translation>
    </message>
    <message>
        <source>Avg. speed</source>
        <translation>Velocidad media</translation>
    </message>
    <message>
        <source>Ascent</source>
        <translation>Ascenso</translation>
    </message>
    <message>
        <source>Descent</source>
        <translation>Descenso</translation>
    </message>
    <message>
        <source>Min. altitude</source>
        <translation>Altitud mín.</translation>
    </message>
    <message>
        <source>Max. altitude</source>
        <translation>Altitud máx.</translation>
    </message>
    <message>
        <source>Ascent time</source>
        <translation>Tiempo de ascenso</translation>
    </message>
    <message>
        <source>Descent time</source>
        <translation>Tiempo de descenso</translation>
    </message>
    <message>
        <source>Avg. power</source>
        <translation>Potencia media</translation>
    </message>
    <message>
        <source>Min. power</source>
        <translation>Potencia mín.</translation>
    </message>
    <message>
        <source>Max. power</source>
        <translation>Potencia máx.</translation>
    </message>
    <message>
        <source>Total heart beats</source>
        <translation>Latidos totales</translation>
    </message>
    <message>
        <source>Avg. BPM</source>
        <translation>Pulso medio</translation>
    </message>
    <message>
        <source>Min. BPM</source>
        <translation>Pulso mín.</translation>
    </message>
    <message>
        <source>Max. BPM</source>
        <translation>Pulso máx.</translation>
    </message>
    <message>
        <source>Avg. cadence</source>
        <translation>Cadencia media</translation>
    </message>
    <message>
        <source>Max. cadence</source>
        <translation>Cadencia máx.</translation>
    </message>
    <message>
        <source>Min. cadence</source>
        <translation>Cadencia mín.</translation>
    </message>
    <message>
        <source>Avg. temperature</source>
        <translation>Temperatura media</translation>
    </message>
    <message>
        <source>Min. temperature</source>
        <translation>Temperatura mín.</translation>
    </message>
    <message>
        <source>Max. temperature</source>
        <translation>Temperatura máx.</translation>
    </message>
    <message>
        <source>Avg. light intensity</source>
        <translation>Intensidad lumínica media</translation>
    </message>
    <message>
        <source>Max. light intensity</source>
        <translation>Intensidad lumínica máx.</translation>
    </message>
    <message>
        <source>Min. light intensity</source>
        <translation>Intensidad lumínica mín.</translation>
    </message>
    <message>
        <source>Avg. humidity</source>
        <translation>Humedad media</translation>
    </message>
    <message>
        <source>Max. humidity</source>
        <translation>Humedad máx.</translation>
    </message>
    <message>
        <source>Min. humidity</source>
        <translation>Humedad mín.</translation>
    </message>
    <message>
        <source>Avg. air pressure</source>
        <translation>Presión atmosférica media</translation>
    </message>
    <message>
        <source>Min. air pressure</source>
        <translation>Presión atmosférica mín.</translation>
    </message>
    <message>
        <source>Max. air pressure</source>
        <translation>Presión atmosférica máx.</translation>
    </message>
    <message>
        <source>Avg. slope up</source>
        <translation>Pendiente media en subida</translation>
    </message>
    <message>
        <source>Avg. slope down</source>
        <translation>Pendiente media en bajada</translation>
    </message>
    <message>
        <source>Min. slope</source>
        <translation>Pendiente mín.</translation>
    </message>
    <message>
        <source>Max. slope</source>
        <translation>Pendiente máx.</translation>
    </message>
    <message>
        <source>Elevation data</source>
        <translation>Datos de elevación</translation>
    </message>
    <message>
        <source>Missing elevation files</source>
        <translation>Faltan archivos de elevación</translation>
    </message>
    <message>
        <source>These elevation files are not in the folder '%1':</source>
        <comment>Starts a message; %1 is the elevation folder, the file names follow one per line.</comment>
        <translation>Estos archivos de elevación no están en la carpeta '%1':</translation>
    </message>
    <message>
        <source>Download files</source>
        <translation>Descargar archivos</translation>
    </message>
    <message>
        <source>Ignore and continue</source>
        <translation>Ignorar y continuar</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Procesando</translation>
    </message>
    <message>
        <source>Fixing height data...</source>
        <translation>Corrigiendo los datos de altitud...</translation>
    </message>
    <message>
        <source>Error while downloading file '%1'. Make sure that there is sufficient free space available and that you are connected to the internet.</source>
        <translation>Error al descargar el archivo '%1'. Comprueba que haya suficiente espacio libre y que estés conectado a internet.</translation>
    </message>
    <message>
        <source>Error while downloading file '%1': %2.</source>
        <comment>%1 is a file name, %2 the reason (one of the failure texts of failed downloads).</comment>
        <translation>Error al descargar el archivo '%1': %2.</translation>
    </message>
    <message>
        <source>Error while extracting file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Error al extraer el archivo '%1'. Comprueba que haya suficiente espacio libre.</translation>
    </message>
    <message>
        <source>Error while creating file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Error al crear el archivo '%1'. Comprueba que haya suficiente espacio libre.</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Descargando</translation>
    </message>
    <message>
        <source>Downloading file (%1)...</source>
        <translation>Descargando archivo (%1)...</translation>
    </message>
    <message>
        <source>Extracting</source>
        <translation>Extrayendo</translation>
    </message>
    <message>
        <source>Extracting file '%1'.</source>
        <translation>Extrayendo el archivo '%1'.</translation>
    </message>
    <message>
        <source>Internal maps</source>
        <translation>Mapas integrados</translation>
    </message>
    <message>
        <source>The internal maps are basic maps without elevation data.</source>
        <translation>Los mapas integrados son mapas básicos sin datos de elevación.</translation>
    </message>
    <message>
        <source>openandromaps.org</source>
        <translation>openandromaps.org</translation>
    </message>
    <message>
        <source>OpenAndroMaps offers free great offline mapsforge maps especially suited for outdoor activities. The maps contain elevation data and should be displayed with the OpenAndroMaps Elevate or Elements styles.</source>
        <translation>OpenAndroMaps ofrece estupendos mapas Mapsforge sin conexión y gratuitos, especialmente pensados para actividades al aire libre. Los mapas contienen datos de elevación y deben mostrarse con los estilos Elevate o Elements de OpenAndroMaps.</translation>
    </message>
    <message>
        <source>Manual download</source>
        <translation>Descarga manual</translation>
    </message>
    <message>
        <source>Insert the URL of the file you want to download (e.g. https://www.example.org/maps/region.map)</source>
        <translation>Introduce la URL del archivo que quieres descargar (p. ej. https://www.example.org/maps/region.map)</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Error while downloading data. Make sure that you are connected to the internet.</source>
        <translation>Error al descargar los datos. Comprueba que estés conectado a internet.</translation>
    </message>
    <message>
        <source>Downloading map information...</source>
        <translation>Descargando información de mapas...</translation>
    </message>
    <message>
        <source>No address is set for the map download catalogue. Enter the address of a catalogue file in the settings.</source>
        <translation>No hay ninguna dirección configurada para el catálogo de descarga de mapas. Introduce la dirección de un archivo de catálogo en los ajustes.</translation>
    </message>
    <message>
        <source>Map download catalogue address</source>
        <translation>Dirección del catálogo de descarga de mapas</translation>
    </message>
    <message>
        <source>No download address is set for %1. Enter the address of its archive in the settings.</source>
        <comment>%1 is the name of a theme archive of the style download form</comment>
        <translation>No se ha establecido ninguna dirección de descarga para %1. Introduce la dirección de su archivo en los ajustes.</translation>
    </message>
    <message>
        <source>Download address of %1</source>
        <comment>%1 is the name of a theme archive; the label of its address in the settings</comment>
        <translation>Dirección de descarga de %1</translation>
    </message>
    <message>
        <source>The OpenAndroMaps styles are excellent for hiking, cycling, and other outdoor activities.</source>
        <translation>Los estilos de OpenAndroMaps son excelentes para senderismo, ciclismo y otras actividades al aire libre.</translation>
    </message>
    <message>
        <source>Manage overlays</source>
        <translation>Gestionar superposiciones</translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation>Añadir favorito</translation>
    </message>
    <message>
        <source>Search route</source>
        <translation>Buscar ruta</translation>
    </message>
    <message>
        <source>Search POI</source>
        <translation>Buscar PDI</translation>
    </message>
    <message>
        <source>Goto coordinate</source>
        <translation>Ir a coordenadas</translation>
    </message>
    <message>
        <source>Latitude, longitude in decimal degrees:</source>
        <translation>Latitud, longitud en grados decimales:</translation>
    </message>
    <message>
        <source>This is no coordinate. Enter latitude and longitude in decimal degrees, for example 47.5, 8.5.</source>
        <translation>Esto no es una coordenada. Introduce la latitud y la longitud en grados decimales, por ejemplo 47.5, 8.5.</translation>
    </message>
    <message>
        <source>Bookmarks</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>The POI file '%1' cannot be read, so its categories cannot be shown. Your choice of categories is kept.</source>
        <comment>%1 is the path of the POI file.</comment>
        <translation>El archivo POI '%1' no se puede leer, por lo que no se pueden mostrar sus categorías. Tu selección de categorías se conserva.</translation>
    </message>
    <message>
        <source>Vordanthis</source>
        <translation>Vordanthis</translation>
    </message>
    <message>
        <source>Add bookmark overlay</source>
        <translation>Añadir superposición de favoritos</translation>
    </message>
    <message>
        <source>Import overlays</source>
        <translation>Importar superposiciones</translation>
    </message>
    <message>
        <source>Default category</source>
        <translation>Categoría predeterminada</translation>
    </message>
    <message>
        <source>Error while loading overlay(s) from file '%1'. Make sure that the overlay format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation>Error al cargar las superposiciones del archivo '%1'. Comprueba que el formato de la superposición sea compatible, que el archivo no esté dañado y que haya suficiente espacio libre.</translation>
    </message>
    <message>
        <source>Extracting and importing overlay file. Depending on the overlay file size this can take some time.</source>
        <translation>Extrayendo e importando el archivo de superposición. Según el tamaño del archivo, esto puede tardar un poco.</translation>
    </message>
    <message>
        <source>Do you really want to delete the overlay? This cannot be undone.</source>
        <translation>¿Seguro que quieres eliminar la superposición? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Show bookmarks</source>
        <translation>Mostrar favoritos</translation>
    </message>
    <message>
        <source>Clear search results</source>
        <translation>Borrar resultados de búsqueda</translation>
    </message>
    <message>
        <source>Remove all overlays from map</source>
        <translation>Quitar todas las superposiciones del mapa</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Llamar</translation>
    </message>
    <message>
        <source>Download overlays</source>
        <translation>Descargar superposiciones</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>Move map here</source>
        <translation>Mover el mapa aquí</translation>
    </message>
    <message>
        <source>Add as bookmark</source>
        <translation>Añadir a favoritos</translation>
    </message>
    <message>
        <source>Add all to bookmarks</source>
        <translation>Añadir todo a favoritos</translation>
    </message>
    <message>
        <source>Limit to visible region</source>
        <translation>Limitar a la zona visible</translation>
    </message>
    <message>
        <source>online</source>
        <translation>en línea</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>sin conexión</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Pregunta</translation>
    </message>
    <message>
        <source>Do you want to add all search results as bookmarks?</source>
        <translation>¿Quieres añadir todos los resultados de búsqueda a favoritos?</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>No se ha encontrado nada.</translation>
    </message>
    <message>
        <source>User agent</source>
        <translation>User-Agent</translation>
    </message>
    <message>
        <source>Select two or more points on the map (the markers are dragable) using the '+' button. Then press the search symbol to start route search.</source>
        <translation>Selecciona dos o más puntos en el mapa con el botón '+' (los marcadores se pueden arrastrar). Después pulsa el símbolo de búsqueda para calcular la ruta.</translation>
    </message>
    <message>
        <source>Route</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>API key</source>
        <translation>Clave de API</translation>
    </message>
    <message>
        <source>Get API key</source>
        <translation>Obtener clave de API</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Avoid</source>
        <translation>Evitar</translation>
    </message>
    <message>
        <source>Disallow</source>
        <translation>Prohibir</translation>
    </message>
    <message>
        <source>Prefer</source>
        <translation>Preferir</translation>
    </message>
    <message>
        <source>Road grade strategy</source>
        <translation>Estrategia de pendientes</translation>
    </message>
    <message>
        <source>Cycling road factor</source>
        <translation>Factor de carreteras (bici)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Optimized</source>
        <translation>Optimizado</translation>
    </message>
    <message>
        <source>No route was found. If you think that this is an error then also check the search parameters, including API keys, for validity.</source>
        <translation>No se ha encontrado ninguna ruta. Si crees que es un error, comprueba también que los parámetros de búsqueda, incluidas las claves de API, sean válidos.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Default track color</source>
        <translation>Color predeterminado de los tracks</translation>
    </message>
    <message>
        <source>Default track width</source>
        <translation>Grosor predeterminado de los tracks</translation>
    </message>
    <message>
        <source>Default route color</source>
        <translation>Color predeterminado de las rutas</translation>
    </message>
    <message>
        <source>Default route width</source>
        <translation>Grosor predeterminado de las rutas</translation>
    </message>
    <message>
        <source>Selected track color</source>
        <translation>Color del track seleccionado</translation>
    </message>
    <message>
        <source>Selected track width</source>
        <translation>Grosor del track seleccionado</translation>
    </message>
    <message>
        <source>Coordinate mode</source>
        <translation>Formato de coordenadas</translation>
    </message>
    <message>
        <source>Temperature unit</source>
        <translation>Unidad de temperatura</translation>
    </message>
    <message>
        <source>Distance metric</source>
        <translation>Sistema de unidades</translation>
    </message>
    <message>
        <source>Map scalebar</source>
        <translation>Escala del mapa</translation>
    </message>
    <message>
        <source>Map center cross</source>
        <translation>Cruz en el centro del mapa</translation>
    </message>
    <message>
        <source>Map coordinate info</source>
        <translation>Coordenadas en el mapa</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>Mantener la pantalla encendida</translation>
    </message>
    <message>
        <source>GPS min. distance</source>
        <translation>Distancia GPS mín.</translation>
    </message>
    <message>
        <source>GPS min. interval</source>
        <translation>Intervalo GPS mín.</translation>
    </message>
    <message>
        <source>GPS COM port</source>
        <translation>Puerto COM del GPS</translation>
    </message>
    <message>
        <source>Webserver port</source>
        <translation>Puerto del servidor web</translation>
    </message>
    <message>
        <source>Require a token</source>
        <translation>Exigir un token</translation>
    </message>
    <message>
        <source>Address for the sending device</source>
        <translation>Dirección para el dispositivo emisor</translation>
    </message>
    <message>
        <source>Min. GPS accuracy (meters)</source>
        <translation>Precisión GPS mín. (metros)</translation>
    </message>
    <message>
        <source>Map direction icon</source>
        <translation>Icono de dirección</translation>
    </message>
    <message>
        <source>Overlay opacity</source>
        <translation>Opacidad de las superposiciones</translation>
    </message>
    <message>
        <source>Max. overlay items</source>
        <translation>Elementos de superposición máx.</translation>
    </message>
    <message>
        <source>Max. search results</source>
        <translation>Resultados de búsqueda máx.</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>Decimal+direction</source>
        <translation>Decimal+dirección</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Grados</translation>
    </message>
    <message>
        <source>Degrees+direction</source>
        <translation>Grados+dirección</translation>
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
        <translation>Métrico</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>Nautic</source>
        <translation>Náutico</translation>
    </message>
    <message>
        <source>Location provider</source>
        <translation>Fuente de ubicación</translation>
    </message>
    <message>
        <source>Sensor settings</source>
        <translation>Ajustes de sensores</translation>
    </message>
    <message>
        <source>Map tile size</source>
        <translation>Tamaño de tesela</translation>
    </message>
    <message>
        <source>Map scale factor</source>
        <translation>Factor de escala del mapa</translation>
    </message>
    <message>
        <source>Mapsforge tile size</source>
        <translation>Tamaño de tesela de Mapsforge</translation>
    </message>
    <message>
        <source>Mapsforge text scale</source>
        <translation>Escala de texto de Mapsforge</translation>
    </message>
    <message>
        <source>Mapsforge user scale</source>
        <translation>Escala de usuario de Mapsforge</translation>
    </message>
    <message>
        <source>Heart rate</source>
        <translation>Frecuencia cardíaca</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Poll other devices</source>
        <translation>Consultar otros dispositivos</translation>
    </message>
    <message>
        <source>Send own position</source>
        <translation>Enviar mi posición</translation>
    </message>
    <message>
        <source>Polling interval</source>
        <translation>Intervalo de consulta</translation>
    </message>
    <message>
        <source>Sending interval</source>
        <translation>Intervalo de envío</translation>
    </message>
    <message>
        <source>Visualize users' paths</source>
        <translation>Mostrar recorridos de los usuarios</translation>
    </message>
    <message>
        <source>Live tracking</source>
        <translation>Seguimiento en directo</translation>
    </message>
    <message>
        <source>Custom service</source>
        <translation>Servicio personalizado</translation>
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
        <translation>Variables de consulta:
-'{tf}': marca de tiempo UTC de la última petición, en segundos.

Variables de envío:
-'{lat}': latitud.
-'{lon}': longitud.
-'{alt}': altitud.
-'{cad}': cadencia.
-'{hf}': frecuencia cardíaca.
-'{pt}': marca de tiempo UTC del punto, en segundos.
-'{st}': marca de tiempo UTC de la petición, en segundos.
-'{cal}': calorías (kcal).
-'{course}': rumbo.
-'{dst}': distancia (metros).
-'{speed}': velocidad (km/h).
-'{power}': potencia (vatios).
-'{temp}': temperatura (°C).
-'{lightint}': intensidad lumínica (lux).
-'{hum}': humedad (%).
-'{ap}': presión atmosférica (mbar).
-'{steps}': pasos</translation>
    </message>
    <message>
        <source>Polling url</source>
        <translation>URL de consulta</translation>
    </message>
    <message>
        <source>Sending url</source>
        <translation>URL de envío</translation>
    </message>
    <message>
        <source>Start polling</source>
        <translation>Iniciar consulta</translation>
    </message>
    <message>
        <source>Stop polling</source>
        <translation>Detener consulta</translation>
    </message>
    <message>
        <source>The polling address did not answer with a list of users.</source>
        <translation>La dirección de consulta no respondió con una lista de usuarios.</translation>
    </message>
    <message>
        <source>Start tracking</source>
        <translation>Iniciar seguimiento</translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation>Detener seguimiento</translation>
    </message>
    <message>
        <source>Live tracking sending interval</source>
        <translation>Intervalo de envío del seguimiento en directo</translation>
    </message>
    <message>
        <source>Live tracking sending queue size</source>
        <translation>Tamaño de la cola de envío del seguimiento en directo</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Deseleccionar todo</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Eliminar selección</translation>
    </message>
    <message>
        <source>Do you really want to delete the selected tracks? This cannot be undone.</source>
        <translation>¿Seguro que quieres eliminar los tracks seleccionados? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Record ambient sensors</source>
        <translation>Grabar sensores ambientales</translation>
    </message>
    <message>
        <source>Coordinate to clipboard</source>
        <translation>Copiar coordenadas</translation>
    </message>
    <message>
        <source>Copying files to local storage. This can take some time depending on the file size.</source>
        <translation>Copiando archivos al almacenamiento local. Según el tamaño de los archivos, esto puede tardar un poco.</translation>
    </message>
    <message>
        <source>Error while copying file '%1'. Make sure that there is sufficient free space available.</source>
        <translation>Error al copiar el archivo '%1'. Comprueba que haya suficiente espacio libre.</translation>
    </message>
    <message>
        <source>Contact us</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Novedades</translation>
    </message>
    <message>
        <source>Add photo waypoint</source>
        <translation>Añadir waypoint con foto</translation>
    </message>
    <message>
        <source>Edit bookmark</source>
        <translation>Editar favorito</translation>
    </message>
    <message>
        <source>Import segments as tracks</source>
        <translation>Importar segmentos como tracks</translation>
    </message>
    <message>
        <source>Importing finished.</source>
        <translation>Importación finalizada.</translation>
    </message>
    <message>
        <source>Show top toolbar</source>
        <translation>Mostrar barra de herramientas superior</translation>
    </message>
    <message>
        <source>Export app database</source>
        <translation>Exportar base de datos de la app</translation>
    </message>
    <message>
        <source>Import app database</source>
        <translation>Importar base de datos de la app</translation>
    </message>
    <message>
        <source>After you have imported an app database the app has to be restarted.</source>
        <translation>Después de importar una base de datos hay que reiniciar la app.</translation>
    </message>
    <message>
        <source>Please restart the app now.</source>
        <translation>Reinicia la app ahora.</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzado</translation>
    </message>
    <message>
        <source>Enable map popup</source>
        <translation>Activar menú emergente del mapa</translation>
    </message>
    <message>
        <source>Reverse route</source>
        <translation>Invertir ruta</translation>
    </message>
    <message>
        <source>Show route direction markers</source>
        <translation>Mostrar flechas de dirección de la ruta</translation>
    </message>
    <message>
        <source>Download elevation data</source>
        <translation>Descargar datos de elevación</translation>
    </message>
    <message>
        <source>Successfully downloaded elevation data for the visible map region. Depending on the map type it can be necessary to reload the map.</source>
        <translation>Los datos de elevación de la zona visible del mapa se han descargado correctamente. Según el tipo de mapa, puede ser necesario recargar el mapa.</translation>
    </message>
    <message>
        <source>Offline hillshader</source>
        <translation>Sombreado del relieve sin conexión</translation>
    </message>
    <message>
        <source>Offline relief map</source>
        <translation>Mapa de relieve sin conexión</translation>
    </message>
    <message>
        <source>Offline TwoWay RMap</source>
        <translation>TwoWay RMap sin conexión</translation>
    </message>
    <message>
        <source>Oruxmaps (SQLite)</source>
        <translation>Oruxmaps (SQLite)</translation>
    </message>
    <message>
        <source>Magnitude</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>Switch map</source>
        <translation>Cambiar de mapa</translation>
    </message>
    <message>
        <source>Color mode</source>
        <translation>Modo de color</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>lineal</translation>
    </message>
    <message>
        <source>nearest</source>
        <translation>vecino más próximo</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Navigate here</source>
        <translation>Navegar hasta aquí</translation>
    </message>
    <message>
        <source>Visualize route elevation</source>
        <translation>Mostrar la altitud de la ruta</translation>
    </message>
    <message>
        <source>Interpolation overlap</source>
        <translation>Solapamiento de interpolación</translation>
    </message>
    <message>
        <source>Shading algorithm</source>
        <translation>Algoritmo de sombreado</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>Diffuse (slower)</source>
        <translation>Difuso (más lento)</translation>
    </message>
    <message>
        <source>Hillshading</source>
        <translation>Sombreado del relieve</translation>
    </message>
    <message>
        <source>Skiing</source>
        <translation>Esquí</translation>
    </message>
    <message>
        <source>Backpacking</source>
        <translation>Travesía</translation>
    </message>
    <message>
        <source>Boating</source>
        <translation>Navegación</translation>
    </message>
    <message>
        <source>Canyoning</source>
        <translation>Barranquismo</translation>
    </message>
    <message>
        <source>Driving</source>
        <translation>Coche</translation>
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
        <translation>Parapente</translation>
    </message>
    <message>
        <source>Hiking</source>
        <translation>Senderismo</translation>
    </message>
    <message>
        <source>Ice skating</source>
        <translation>Patinaje sobre hielo</translation>
    </message>
    <message>
        <source>Kayaking/Canoeing</source>
        <translation>Kayak/Piragüismo</translation>
    </message>
    <message>
        <source>Motorcycling</source>
        <translation>Moto</translation>
    </message>
    <message>
        <source>Mountainbiking</source>
        <translation>Bicicleta de montaña</translation>
    </message>
    <message>
        <source>Offroading</source>
        <translation>Todoterreno</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>Fotografía</translation>
    </message>
    <message>
        <source>Relaxation</source>
        <translation>Relax</translation>
    </message>
    <message>
        <source>Road biking</source>
        <translation>Ciclismo de carretera</translation>
    </message>
    <message>
        <source>Climbing</source>
        <translation>Escalada</translation>
    </message>
    <message>
        <source>Roller skating</source>
        <translation>Patinaje</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Carrera a pie</translation>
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
        <translation>Skate</translation>
    </message>
    <message>
        <source>Snowboarding</source>
        <translation>Snowboard</translation>
    </message>
    <message>
        <source>Snowmobiling</source>
        <translation>Moto de nieve</translation>
    </message>
    <message>
        <source>Snowshoeing</source>
        <translation>Raquetas de nieve</translation>
    </message>
    <message>
        <source>Trail running</source>
        <translation>Trail</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>Tren</translation>
    </message>
    <message>
        <source>Trekking</source>
        <translation>Trekking</translation>
    </message>
    <message>
        <source>Walking</source>
        <translation>Caminata</translation>
    </message>
    <message>
        <source>Drinking water</source>
        <translation>Agua potable</translation>
    </message>
    <message>
        <source>Camp ground</source>
        <translation>Camping</translation>
    </message>
    <message>
        <source>Supermarket</source>
        <translation>Supermercado</translation>
    </message>
    <message>
        <source>Hotel</source>
        <translation>Hotel</translation>
    </message>
    <message>
        <source>Restaurant</source>
        <translation>Restaurante</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Parking area</source>
        <translation>Aparcamiento</translation>
    </message>
    <message>
        <source>Scenic area</source>
        <translation>Mirador</translation>
    </message>
    <message>
        <source>Summit</source>
        <translation>Cima</translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation>Zona de baño</translation>
    </message>
    <message>
        <source>Tunnel</source>
        <translation>Túnel</translation>
    </message>
    <message>
        <source>Error while creating local file. Make sure that there is sufficient free space on the target device.</source>
        <translation>Error al crear el archivo local. Comprueba que haya suficiente espacio libre en el dispositivo de destino.</translation>
    </message>
    <message>
        <source>Default Mapsforge style</source>
        <translation>Estilo de Mapsforge predeterminado</translation>
    </message>
    <message>
        <source>Experimental</source>
        <translation>Experimental</translation>
    </message>
    <message>
        <source>MBTiles map</source>
        <translation>Mapa MBTiles</translation>
    </message>
    <message>
        <source>Mapsforge multi-map</source>
        <translation>Multimapa de Mapsforge</translation>
    </message>
    <message>
        <source>Online overlay map</source>
        <translation>Superposición en línea</translation>
    </message>
    <message>
        <source>Locus SQLite map</source>
        <translation>Mapa SQLite de Locus</translation>
    </message>
    <message>
        <source>Screen scaling factor</source>
        <translation>Factor de escala de la pantalla</translation>
    </message>
    <message>
        <source>The screen scaling factor scales all controls. This is useful for instance if you need bigger buttons. A good scaling factor for getting bigger controls is '1.5'. NOTE: the application has to be restarted after changing this setting.</source>
        <translation>El factor de escala de la pantalla cambia el tamaño de todos los controles. Es útil, por ejemplo, si necesitas botones más grandes. Un buen factor de escala para tener controles más grandes es '1.5'. NOTA: hay que reiniciar la aplicación después de cambiar este ajuste.</translation>
    </message>
    <message>
        <source>Always copy files to local app storage</source>
        <translation>Copiar siempre los archivos al almacenamiento local de la app</translation>
    </message>
    <message>
        <source>If checked then the following option always copies maps, overlays, etc. into the local app storage during import.</source>
        <translation>Si está marcada, esta opción copia siempre los mapas, superposiciones, etc. al almacenamiento local de la app durante la importación.</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Añadir carpeta</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Nueva carpeta</translation>
    </message>
    <message>
        <source>Remove folder</source>
        <translation>Eliminar carpeta</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be moved to the root folder.</source>
        <translation>¿Seguro que quieres eliminar la carpeta? Todos sus elementos se moverán a la carpeta raíz.</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be deleted. This cannot be undone!</source>
        <translation>¿Seguro que quieres eliminar la carpeta? Todos sus elementos se eliminarán. ¡Esta acción no se puede deshacer!</translation>
    </message>
    <message>
        <source>Remove folder only</source>
        <translation>Eliminar solo la carpeta</translation>
    </message>
    <message>
        <source>Remove folder and content</source>
        <translation>Eliminar la carpeta y su contenido</translation>
    </message>
    <message>
        <source>Getting started/Help</source>
        <translation>Primeros pasos/Ayuda</translation>
    </message>
    <message>
        <source>Do you want to open the 'Getting Started' website with detailed instructions for loading maps, and styles?</source>
        <translation>¿Quieres abrir el sitio web «Primeros pasos» con instrucciones detalladas para cargar mapas y estilos?</translation>
    </message>
    <message>
        <source>The database '%1' in the folder '%2' cannot be opened, so maps, tracks and waypoints can neither be shown nor saved. Make sure that the folder exists, that you may write to it and that there is sufficient free space, then start the app again.</source>
        <translation>La base de datos '%1' de la carpeta '%2' no se puede abrir, por lo que los mapas, las rutas y los puntos de ruta no se pueden mostrar ni guardar. Asegúrese de que la carpeta existe, de que puede escribir en ella y de que hay suficiente espacio libre, y vuelva a iniciar la aplicación.</translation>
    </message>
    <message>
        <source>The database '%1' in the folder '%2' can be read but not changed, so nothing you change will be saved. Make sure that you may write to the file and its folder, then start the app again.</source>
        <translation>La base de datos '%1' de la carpeta '%2' se puede leer pero no modificar, por lo que no se guardará nada de lo que cambie. Asegúrese de que puede escribir en el archivo y en su carpeta, y vuelva a iniciar la aplicación.</translation>
    </message>
    <message>
        <source>The backup '%1' in the folder '%2' was not restored: it is not a database of this version of the app, or it is damaged. Your database was left unchanged. Delete the backup or replace it with a sound one; it is tried again at every start.</source>
        <translation>La copia de seguridad '%1' de la carpeta '%2' no se restauró: no es una base de datos de esta versión de la aplicación o está dañada. Su base de datos no se modificó. Elimine la copia o sustitúyala por una en buen estado; se vuelve a intentar en cada inicio.</translation>
    </message>
    <message>
        <source>The backup '%1' in the folder '%2' could not be put in place of your database, which was left unchanged. Make sure that you may write to the folder, then start the app again.</source>
        <translation>La copia de seguridad '%1' de la carpeta '%2' no pudo sustituir a su base de datos, que no se modificó. Asegúrese de que puede escribir en la carpeta y vuelva a iniciar la aplicación.</translation>
    </message>
    <message>
        <source>Your database was restored from the backup. The previous database was kept as '%1' in the folder '%2'.</source>
        <translation>Su base de datos se restauró a partir de la copia de seguridad. La base de datos anterior se guardó como '%1' en la carpeta '%2'.</translation>
    </message>
    <message>
        <source>Raster maps subtile count</source>
        <translation>Número de subteselas (mapas ráster)</translation>
    </message>
    <message>
        <source>The subtile count specifies the number of lower zoom level tiles which are used for stitching non-existing higher level tiles. A higher number results in slower processing while a lower number leads to more incomplete high zoom level tiles.</source>
        <translation>El número de subteselas indica cuántas teselas de un nivel de zoom inferior se usan para componer las teselas que faltan en niveles superiores. Un número mayor hace el procesamiento más lento, mientras que uno menor deja más teselas incompletas en los niveles de zoom altos.</translation>
    </message>
    <message>
        <source>System file picker</source>
        <translation>Selector de archivos del sistema</translation>
    </message>
    <message>
        <source>Internal file picker</source>
        <translation>Selector de archivos integrado</translation>
    </message>
    <message>
        <source>There are different means to import files into the app:</source>
        <translation>Hay varias formas de importar archivos en la app:</translation>
    </message>
    <message>
        <source>Wifi upload</source>
        <translation>Subida por wifi</translation>
    </message>
    <message>
        <source>The Wifi uploader can be used for uploading files over Wifi in the app.</source>
        <translation>La subida por wifi permite enviar archivos a la app a través de wifi.</translation>
    </message>
    <message>
        <source>iTunes File Sharing</source>
        <translation>Compartir archivos de iTunes</translation>
    </message>
    <message>
        <source>iTunes file sharing can be used for copying files to the app using iTunes.</source>
        <translation>Con Compartir archivos de iTunes puedes copiar archivos a la app mediante iTunes.</translation>
    </message>
    <message>
        <source>File sharing help</source>
        <translation>Ayuda de Compartir archivos</translation>
    </message>
    <message>
        <source>iOS Open in</source>
        <translation>«Abrir en» de iOS</translation>
    </message>
    <message>
        <source>The iOS open in feature allows you to import files from other apps.</source>
        <translation>La función «Abrir en» de iOS te permite importar archivos desde otras apps.</translation>
    </message>
    <message>
        <source>iOS Open in help</source>
        <translation>Ayuda de «Abrir en» de iOS</translation>
    </message>
    <message>
        <source>Load selected</source>
        <translation>Cargar selección</translation>
    </message>
    <message>
        <source>Create subfolder for segments</source>
        <translation>Crear subcarpeta para los segmentos</translation>
    </message>
    <message>
        <source>Use plain Garmin symbols</source>
        <translation>Usar símbolos Garmin simples</translation>
    </message>
    <message>
        <source>Do you really want to stop recording?</source>
        <translation>¿Seguro que quieres detener la grabación?</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Remove selected from map</source>
        <translation>Quitar la selección del mapa</translation>
    </message>
    <message>
        <source>Edit selected</source>
        <translation>Editar selección</translation>
    </message>
    <message>
        <source>Export selected</source>
        <translation>Exportar selección</translation>
    </message>
    <message>
        <source>Merge selected</source>
        <translation>Combinar selección</translation>
    </message>
    <message>
        <source>Track export format</source>
        <translation>Formato de exportación de tracks</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>It is recommended to restart the app after changing the language.</source>
        <translation>Se recomienda reiniciar la app después de cambiar el idioma.</translation>
    </message>
    <message>
        <source>Show route distance markers</source>
        <translation>Mostrar marcas de distancia de la ruta</translation>
    </message>
    <message>
        <source>Route distance marker interval</source>
        <translation>Intervalo de las marcas de distancia</translation>
    </message>
    <message>
        <source>Routing</source>
        <translation>Guiado</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Velocidad de voz</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Voz</translation>
    </message>
    <message>
        <source>Voice name</source>
        <translation>Nombre de la voz</translation>
    </message>
    <message>
        <source>Note: voice commands are only spoken when the screen is unlocked and turned on.</source>
        <translation>Nota: las indicaciones de voz solo se anuncian cuando la pantalla está encendida y desbloqueada.</translation>
    </message>
    <message>
        <source>Close to waypoint '%1'.</source>
        <translation>Cerca del waypoint '%1'.</translation>
    </message>
    <message>
        <source>Route range left!</source>
        <translation>¡Has salido del corredor de la ruta!</translation>
    </message>
    <message>
        <source>Turn left in '%1'.</source>
        <translation>En '%1', gira a la izquierda.</translation>
    </message>
    <message>
        <source>Turn right in '%1'.</source>
        <translation>En '%1', gira a la derecha.</translation>
    </message>
    <message>
        <source>Max. alert count</source>
        <translation>Número máx. de avisos</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Route range</source>
        <translation>Corredor de la ruta</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Desde</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Hasta</translation>
    </message>
    <message>
        <source>Alert interval</source>
        <translation>Intervalo de avisos</translation>
    </message>
    <message>
        <source>Turn alert distance</source>
        <translation>Distancia de aviso de giro</translation>
    </message>
    <message>
        <source>Use sound</source>
        <translation>Usar sonido</translation>
    </message>
    <message>
        <source>Select sound</source>
        <translation>Elegir sonido</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Turn left</source>
        <translation>Girar a la izquierda</translation>
    </message>
    <message>
        <source>Turn right</source>
        <translation>Girar a la derecha</translation>
    </message>
    <message>
        <source>Range left</source>
        <translation>Fuera del corredor</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Turn detection threshold (degrees)</source>
        <translation>Umbral de detección de giros (grados)</translation>
    </message>
    <message>
        <source>Use instructions stored in route</source>
        <translation>Usar las indicaciones guardadas en la ruta</translation>
    </message>
    <message>
        <source>No speech engine is installed: the alerts are shown as messages instead of being spoken.</source>
        <translation>No hay ningún motor de voz instalado: los avisos se muestran como mensajes en lugar de pronunciarse.</translation>
    </message>
    <message>
        <source>Authenticating</source>
        <translation>Autenticando</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Subiendo</translation>
    </message>
    <message>
        <source>Uploading data (%1)</source>
        <translation>Subiendo datos (%1)</translation>
    </message>
    <message>
        <source>The track could not be uploaded. Make sure that you are connected to the internet.</source>
        <translation>No se pudo subir el track. Asegúrate de estar conectado a internet.</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Strava</source>
        <translation>Strava</translation>
    </message>
    <message>
        <source>Client id</source>
        <translation>ID de cliente</translation>
    </message>
    <message>
        <source>Client secret</source>
        <translation>Secreto de cliente</translation>
    </message>
    <message>
        <source>The activity upload is not configured: enter the client id and the client secret of your registration with the service.</source>
        <translation>La subida de actividades no está configurada: introduzca el ID de cliente y el secreto de cliente de su registro en el servicio.</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privado</translation>
    </message>
    <message>
        <source>Commute</source>
        <translation>Trayecto al trabajo</translation>
    </message>
    <message>
        <source>Activity type</source>
        <translation>Tipo de actividad</translation>
    </message>
    <message>
        <source>High quality raster rendering</source>
        <translation>Renderizado ráster de alta calidad</translation>
    </message>
    <message>
        <source>Import file</source>
        <translation>Importar archivo</translation>
    </message>
    <message>
        <source>Multi-window mode (restart required)</source>
        <translation>Modo multiventana (requiere reinicio)</translation>
    </message>
    <message>
        <source>Drag to unlock</source>
        <translation>Arrastra para desbloquear</translation>
    </message>
    <message>
        <source>Screen lock</source>
        <translation>Bloqueo de pantalla</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lupa</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>User manual</source>
        <translation>Manual de usuario</translation>
    </message>
    <message>
        <source>Show routing dialog when recording</source>
        <translation>Mostrar el guiado al empezar a grabar</translation>
    </message>
    <message>
        <source>Howto videos</source>
        <translation>Vídeos tutoriales</translation>
    </message>
    <message>
        <source>Limit map zoom level to min/max</source>
        <translation>Limitar el zoom al mín./máx. del mapa</translation>
    </message>
    <message>
        <source>Auto controls fade out time</source>
        <translation>Ocultación automática de controles</translation>
    </message>
    <message>
        <source>Auto screen lock time</source>
        <translation>Bloqueo automático de pantalla</translation>
    </message>
    <message>
        <source>All maps</source>
        <translation>Todos los mapas</translation>
    </message>
    <message>
        <source>Offline maps</source>
        <translation>Mapas sin conexión</translation>
    </message>
    <message>
        <source>Online maps</source>
        <translation>Mapas en línea</translation>
    </message>
    <message>
        <source>Is overlay</source>
        <translation>Es superposición</translation>
    </message>
    <message>
        <source>Cluster overlays</source>
        <translation>Agrupar superposiciones</translation>
    </message>
    <message>
        <source>Moveable</source>
        <translation>Movible</translation>
    </message>
    <message>
        <source>Restore default settings</source>
        <translation>Restablecer ajustes predeterminados</translation>
    </message>
    <message>
        <source>Track opacity</source>
        <translation>Opacidad de los tracks</translation>
    </message>
    <message>
        <source>Show top toolbar handle</source>
        <translation>Mostrar tirador de la barra superior</translation>
    </message>
    <message>
        <source>Show bottom toolbar handle</source>
        <translation>Mostrar tirador de la barra inferior</translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation>Tema claro</translation>
    </message>
    <message>
        <source>Theme accent color</source>
        <translation>Color de acento del tema</translation>
    </message>
    <message>
        <source>Front button color</source>
        <translation>Color de los botones</translation>
    </message>
    <message>
        <source>Show magnetic compass</source>
        <translation>Mostrar brújula magnética</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>The advanced settings should not be changed unless you want to use an existing user token or track token.</source>
        <translation>No cambies los ajustes avanzados salvo que quieras usar un token de usuario o un token de track existente.</translation>
    </message>
    <message>
        <source>User token</source>
        <translation>Token de usuario</translation>
    </message>
    <message>
        <source>Track token</source>
        <translation>Token de track</translation>
    </message>
    <message>
        <source>Show track on website</source>
        <translation>Mostrar el track en el sitio web</translation>
    </message>
    <message>
        <source>Number of retries</source>
        <translation>Número de reintentos</translation>
    </message>
    <message>
        <source>No valid position is available at the moment.</source>
        <translation>En este momento no hay ninguna posición válida disponible.</translation>
    </message>
    <message>
        <source>Current position to live tracking</source>
        <translation>Posición actual al seguimiento en directo</translation>
    </message>
    <message>
        <source>Live tracking mode</source>
        <translation>Modo de seguimiento en directo</translation>
    </message>
    <message>
        <source>Sampling method</source>
        <translation>Método de muestreo</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>Submit pending now</source>
        <translation>Enviar pendientes ahora</translation>
    </message>
    <message>
        <source>All pending jobs have been scheduled for upload.</source>
        <translation>Todos los envíos pendientes se han programado.</translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation>Sin especificar</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Pozo</translation>
    </message>
    <message>
        <source>Alpine brook</source>
        <translation>Torrente de montaña</translation>
    </message>
    <message>
        <source>Brook</source>
        <translation>Arroyo</translation>
    </message>
    <message>
        <source>Water tap</source>
        <translation>Grifo</translation>
    </message>
    <message>
        <source>Spring</source>
        <translation>Manantial</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Valoración</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Move to top</source>
        <translation>Mover al principio</translation>
    </message>
    <message>
        <source>Here the app settings can be exported and imported (e.g. for manual backups).</source>
        <translation>Aquí puedes exportar e importar los ajustes de la app (p. ej. para copias de seguridad manuales).</translation>
    </message>
    <message>
        <source>Passwords, PINs and access tokens of the online services are not part of exported settings; an import keeps the ones stored here.</source>
        <translation>Las contraseñas, los PIN y los tokens de acceso de los servicios en línea no forman parte de los ajustes exportados; una importación conserva los guardados aquí.</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Exportar ajustes</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>Importar ajustes</translation>
    </message>
    <message>
        <source>The settings have been successfully imported. It is recommended to restart (kill) the app now.</source>
        <translation>Los ajustes se han importado correctamente. Se recomienda reiniciar (cerrar por completo) la app ahora.</translation>
    </message>
    <message>
        <source>Please select your preferred settings. All settings can also be changed later in the settings menu.</source>
        <translation>Elige tus ajustes preferidos. Todos los ajustes se pueden cambiar más tarde en el menú Ajustes.</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Alternative map mouse mode</source>
        <translation>Modo de ratón alternativo en el mapa</translation>
    </message>
    <message>
        <source>Automatic map switching</source>
        <translation>Cambio automático de mapa</translation>
    </message>
    <message>
        <source>Include for automatic map switching</source>
        <translation>Incluir en el cambio automático de mapa</translation>
    </message>
    <message>
        <source>High accuracy mode (consumes much battery)</source>
        <translation>Modo de alta precisión (consume mucha batería)</translation>
    </message>
    <message>
        <source>Use background downloader</source>
        <translation>Descargar en segundo plano</translation>
    </message>
    <message>
        <source>Vordanthis map package</source>
        <translation>Paquete de mapas de Vordanthis</translation>
    </message>
    <message>
        <source>Distance marker start</source>
        <translation>Inicio de las marcas de distancia</translation>
    </message>
    <message>
        <source>Current position</source>
        <translation>Posición actual</translation>
    </message>
    <message>
        <source>Selected position</source>
        <translation>Posición seleccionada</translation>
    </message>
    <message>
        <source>Route start position</source>
        <translation>Inicio de la ruta</translation>
    </message>
    <message>
        <source>Show waypoint names</source>
        <translation>Mostrar nombres de los waypoints</translation>
    </message>
    <message>
        <source>3D Map Snapshot</source>
        <translation>Vista 3D del mapa</translation>
    </message>
    <message>
        <source>Moving speed factor</source>
        <translation>Factor de velocidad de movimiento</translation>
    </message>
    <message>
        <source>Height display factor</source>
        <translation>Factor de exageración del relieve</translation>
    </message>
    <message>
        <source>Waypoint marker size</source>
        <translation>Tamaño del marcador de waypoint</translation>
    </message>
    <message>
        <source>New track (remove last from map)</source>
        <translation>Nuevo track (quitar el último del mapa)</translation>
    </message>
    <message>
        <source>What's here?</source>
        <translation>¿Qué hay aquí?</translation>
    </message>
    <message>
        <source>Reverse geo-code mode</source>
        <translation>Modo de geocodificación inversa</translation>
    </message>
    <message>
        <source>Map or provider</source>
        <translation>Mapa o proveedor</translation>
    </message>
    <message>
        <source>Map only</source>
        <translation>Solo mapa</translation>
    </message>
    <message>
        <source>Provider only</source>
        <translation>Solo proveedor</translation>
    </message>
    <message>
        <source>Reverse geo-code provider</source>
        <translation>Proveedor de geocodificación inversa</translation>
    </message>
    <message>
        <source>Reverse geo-code ways</source>
        <translation>Geocodificación inversa de vías</translation>
    </message>
    <message>
        <source>Reverse geo-code POIs</source>
        <translation>Geocodificación inversa de PDI</translation>
    </message>
    <message>
        <source>Show altitude data on map</source>
        <translation>Mostrar la altitud en el mapa</translation>
    </message>
    <message>
        <source>Stop tracking when map touched</source>
        <translation>Dejar de seguir la posición al tocar el mapa</translation>
    </message>
    <message>
        <source>Stop compass and tracking when in background</source>
        <translation>Detener brújula y seguimiento en segundo plano</translation>
    </message>
    <message>
        <source>Set map center here</source>
        <translation>Fijar el centro del mapa aquí</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>Coordinate projection</source>
        <translation>Proyección de coordenadas</translation>
    </message>
    <message>
        <source>Enter the coordinate projection name:</source>
        <translation>Introduce el nombre de la proyección de coordenadas:</translation>
    </message>
    <message>
        <source>The given coordinate projection was not found.</source>
        <translation>No se ha encontrado la proyección de coordenadas indicada.</translation>
    </message>
    <message>
        <source>Map tiles could not be loaded from %1: %2.</source>
        <comment>%1 is a host name, %2 the reason (one of the failure texts below).</comment>
        <translation>No se pudieron cargar los mosaicos del mapa desde %1: %2.</translation>
    </message>
    <message>
        <source>%1 could not be loaded from %2: %3.</source>
        <comment>%1 is the overlay's name, %2 a host name, %3 the reason (one of the failure texts below).</comment>
        <translation>No se pudo cargar %1 desde %2: %3.</translation>
    </message>
    <message>
        <source>host not found</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>servidor no encontrado</translation>
    </message>
    <message>
        <source>connection refused</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>conexión rechazada</translation>
    </message>
    <message>
        <source>time-out</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>tiempo de espera agotado</translation>
    </message>
    <message>
        <source>HTTP error %1</source>
        <comment>Reason of a failed download, ends a sentence; %1 is the HTTP status code.</comment>
        <translation>error HTTP %1</translation>
    </message>
    <message>
        <source>the server answered with an error</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>el servidor respondió con un error</translation>
    </message>
    <message>
        <source>the answer is no image</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>la respuesta no es una imagen</translation>
    </message>
    <message>
        <source>network error</source>
        <comment>Reason of a failed download, ends a sentence.</comment>
        <translation>error de red</translation>
    </message>
    <message>
        <source>the transfer stalled</source>
        <comment>Reason of a failed download, ends a sentence: the server sent too little for too long.</comment>
        <translation>la transferencia se ha estancado</translation>
    </message>
    <message>
        <source>Unknown file type: %1.</source>
        <comment>%1 is a file name, or several separated by commas.</comment>
        <translation>Tipo de archivo desconocido: %1.</translation>
    </message>
    <message>
        <source>The elevation file %1 was copied to the folder %2.</source>
        <translation>El archivo de elevación %1 se copió en la carpeta %2.</translation>
    </message>
    <message>
        <source>The elevation file %1 could not be copied to the folder %2.</source>
        <translation>El archivo de elevación %1 no se pudo copiar en la carpeta %2.</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <comment>%1 is the path of the written file.</comment>
        <translation>Guardado en %1.</translation>
    </message>
    <message>
        <source>This version has no 3D map view.</source>
        <translation>Esta versión no tiene vista de mapa 3D.</translation>
    </message>
    <message>
        <source>%1 cannot send positions: it has no address to send them to.</source>
        <comment>%1 is the name of a live-tracking service.</comment>
        <translation>%1 no puede enviar posiciones: no tiene ninguna dirección a la que enviarlas.</translation>
    </message>
    <message>
        <source>%1 cannot send positions: there is no position source. Choose one in the sensor settings.</source>
        <comment>%1 is the name of a live-tracking service.</comment>
        <translation>%1 no puede enviar posiciones: no hay ninguna fuente de posición. Elija una en los ajustes de sensores.</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Dirección del servidor</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the server's address in the field &quot;%2&quot; of its settings on the live tracking page.</source>
        <comment>%1 is the name of a live-tracking service, %2 the label of its address field.</comment>
        <translation>No hay ninguna dirección configurada para %1. Introduzca la dirección del servidor en el campo «%2» de sus ajustes en la página de seguimiento en vivo.</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the server's address in the field &quot;%2&quot; of this form.</source>
        <comment>%1 is the name of the track-sharing service, %2 the label of its address field.</comment>
        <translation>No hay ninguna dirección configurada para %1. Introduzca la dirección del servidor en el campo «%2» de este formulario.</translation>
    </message>
    <message>
        <source>No address is set for %1. Enter the service's address in the field &quot;%2&quot; of the overlay's properties on the overlay page.</source>
        <comment>%1 is the name of the drinking-water service, %2 the label of its address field.</comment>
        <translation>No hay ninguna dirección configurada para %1. Introduzca la dirección del servicio en el campo «%2» de las propiedades de la capa en la página de capas.</translation>
    </message>
    <message>
        <source>Error while extracting file '%1': it holds more than %2 files.</source>
        <comment>%1 is a file name, %2 the most files such an archive may hold.</comment>
        <translation>Error al extraer el archivo '%1': contiene más de %2 archivos.</translation>
    </message>
</context>
</TS>
