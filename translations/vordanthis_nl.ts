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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <comment>(in the sense of more functions, menu entries, etc.)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all from map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while deleting file '%1'.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>asc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>desc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Styles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide controls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload overlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlay language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage styles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle night/day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map layer style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlay layer style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import offline map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add multimap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add online map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add online map manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download styles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapsforge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while loading map file '%1'. Make sure that the map format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracting and importing map file. Depending on the map size this can take some time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the map? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load as overlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load current position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load default position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load last position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min. zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cache size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cache file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bounding box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map file size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server url</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depending on the online map type different placeholders are used.
Online maps:
{x}/{y}/{z} represent the tile coordinates. 
WMS maps:
{minlon}/{maxlat}/{maxlon}/{minlat} hold the top-left and bottom-right coordinates of the requested bounding box.
{ts} holds the requested tile size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each line specifies one header, the header key and its value are separated by a colon. Example:
User-Agent: Vordanthis
Referer: www.example.org</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online map type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WMS online map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set as map style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set as overlay style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while loading style(s) from file '%1'. Make sure that the style format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracting and importing style file. Depending on the style size this can take some time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the style? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hillshading support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage tracks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all tracks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage track categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage waypoint categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the category? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the icon? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing image(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while loading one or more icons.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import tracks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing track(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while loading one or more tracks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the track? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waypoints</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom styling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load as track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load as route</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List of points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goto start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add waypoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Route waypoints</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goto route start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kilometers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>feet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>miles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nautic miles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beats per minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cadence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light intensity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heart beats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KCal</source>
        <comment>short form of kilocalories</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Air pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mBar</source>
        <comment>short form of millibar</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour</source>
        <comment>short form</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min.</source>
        <comment>short form</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sec.</source>
        <comment>short form</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ms.</source>
        <comment>short form</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Webserver source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while getting location information. Make sure that the GPS device is correctly setup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while starting the compass. Make sure that the compass correctly setup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the file? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while renaming file. Make sure that the file is not in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wifi uploader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting error. Make sure that the port is not blocked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while exporting track.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image has been successfully added to the system image gallery.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while adding image to the system gallery.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Twitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center map here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the waypoint? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance to map center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit waypoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <comment>in the sense of to view something</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the media file? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while starting recording. Make sure that the microphone is correctly setup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio recorder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x-Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>y-Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Route altitude profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up</source>
        <comment>in the sense of altitude up in meters</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <comment>in the sense of altitude down in meters</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg. moving speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg. speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ascent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min. altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ascent time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descent time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg. power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min. power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total heart beats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg. BPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min. BPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. BPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg. cadence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. cadence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min. cadence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg. temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min. temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg. light intensity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. light intensity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min. light intensity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg. humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min. humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg. air pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min. air pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. air pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg. slope up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg. slope down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min. slope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. slope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elevation data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing elevation files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore and continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixing height data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while downloading file '%1'. Make sure that there is sufficient free space available and that you are connected to the internet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while extracting file '%1'. Make sure that there is sufficient free space available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while creating file '%1'. Make sure that there is sufficient free space available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading file (%1)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracting file '%1'.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The internal maps are basic maps without elevation data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>openandromaps.org</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenAndroMaps offers free great offline mapsforge maps especially suited for outdoor activities. The maps contain elevation data and should be displayed with the OpenAndroMaps Elevate or Elements styles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert the URL of the file you want to download (e.g. https://www.example.org/maps/region.map)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while downloading data. Make sure that you are connected to the internet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading map information...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The OpenAndroMaps styles are excellent for hiking, cycling, and other outdoor activities.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage overlays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add bookmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search route</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search POI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goto coordinate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bookmarks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vordanthis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add bookmark overlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import overlays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while loading overlay(s) from file '%1'. Make sure that the overlay format is supported, that the file is not corrupt, and that there is sufficient free space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracting and importing overlay file. Depending on the overlay file size this can take some time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the overlay? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show bookmarks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear search results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all overlays from map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download overlays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move map here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add as bookmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add all to bookmarks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit to visible region</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to add all search results as bookmarks?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User agent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select two or more points on the map (the markers are dragable) using the '+' button. Then press the search symbol to start route search.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Route</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get API key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avoid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disallow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prefer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Road grade strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycling road factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No route was found. If you think that this is an error then also check the search parameters, including API keys, for validity.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default track color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default track width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default route color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default route width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected track color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected track width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map scalebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map center cross</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map coordinate info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS min. distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS min. interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS COM port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Webserver port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min. GPS accuracy (meters)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map direction icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlay opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. overlay items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. search results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal+direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Degrees+direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nautic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location provider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map tile size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map scale factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapsforge tile size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapsforge text scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapsforge user scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heart rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poll other devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send own position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polling interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visualize users' paths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom service</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polling url</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending url</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live tracking sending interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live tracking sending queue size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the selected tracks? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record ambient sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copying files to local storage. This can take some time depending on the file size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while copying file '%1'. Make sure that there is sufficient free space available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact us</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add photo waypoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit bookmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import segments as tracks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show top toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export app database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import app database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After you have imported an app database the app has to be restarted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please restart the app now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable map popup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse route</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show route direction markers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download elevation data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully downloaded elevation data for the visible map region. Depending on the map type it can be necessary to reload the map.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline hillshader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline relief map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline TwoWay RMap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oruxmaps (SQLite)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magnitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>linear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nearest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigate here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visualize route elevation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interpolation overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shading algorithm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diffuse (slower)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hillshading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skiing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backpacking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canyoning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Driving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fishing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geocaching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paragliding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hiking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ice skating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kayaking/Canoeing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motorcycling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mountainbiking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offroading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photography</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relaxation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Road biking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Climbing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roller skating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sailing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sightseeing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skateboarding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snowboarding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snowmobiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snowshoeing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trail running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Train</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trekking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Walking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drinking water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camp ground</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supermarket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hotel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restaurant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parking area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scenic area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swimming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tunnel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while creating local file. Make sure that there is sufficient free space on the target device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Mapsforge style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Experimental</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MBTiles map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapsforge multi-map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online overlay map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locus SQLite map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen scaling factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screen scaling factor scales all controls. This is useful for instance if you need bigger buttons. A good scaling factor for getting bigger controls is '1.5'. NOTE: the application has to be restarted after changing this setting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always copy files to local app storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked then the following option always copies maps, overlays, etc. into the local app storage during import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be moved to the root folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the folder? All elements in the folder will be deleted. This cannot be undone!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove folder only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove folder and content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Getting started/Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to open the 'Getting Started' website with detailed instructions for loading maps, and styles?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raster maps subtile count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subtile count specifies the number of lower zoom level tiles which are used for stitching non-existing higher level tiles. A higher number results in slower processing while a lower number leads to more incomplete high zoom level tiles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System file picker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal file picker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are different means to import files into the app:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wifi upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Wifi uploader can be used for uploading files over Wifi in the app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iTunes File Sharing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iTunes file sharing can be used for copying files to the app using iTunes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File sharing help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iOS Open in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The iOS open in feature allows you to import files from other apps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iOS Open in help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create subfolder for segments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use plain Garmin symbols</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to stop recording?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove selected from map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track export format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is recommended to restart the app after changing the language.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show route distance markers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Route distance marker interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Routing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: voice commands are only spoken when the screen is unlocked and turned on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close to waypoint '%1'.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Route range left!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn left in '%1'.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn right in '%1'.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. alert count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Route range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alert interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn alert distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn detection threshold (degrees)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use instructions stored in route</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authenticating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading data (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strava</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activity type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High quality raster rendering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-window mode (restart required)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag to unlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show routing dialog when recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Howto videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit map zoom level to min/max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto controls fade out time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto screen lock time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is overlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cluster overlays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moveable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore default settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show top toolbar handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show bottom toolbar handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme accent color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front button color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show magnetic compass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The advanced settings should not be changed unless you want to use an existing user token or track token.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User token</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track token</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show track on website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of retries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid position is available at the moment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current position to live tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live tracking mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sampling method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit pending now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All pending jobs have been scheduled for upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unspecified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Well</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpine brook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water tap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Here the app settings can be exported and imported (e.g. for manual backups).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings have been successfully imported. It is recommended to restart (kill) the app now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select your preferred settings. All settings can also be changed later in the settings menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternative map mouse mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic map switching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include for automatic map switching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High accuracy mode (consumes much battery)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use background downloader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vordanthis map package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance marker start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Route start position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show waypoint names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D Map Snapshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving speed factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height display factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waypoint marker size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New track (remove last from map)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What's here?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse geo-code mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map or provider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provider only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse geo-code provider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse geo-code ways</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse geo-code POIs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show altitude data on map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop tracking when map touched</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop compass and tracking when in background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set map center here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate projection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the coordinate projection name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The given coordinate projection was not found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
